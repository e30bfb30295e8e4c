#pragma once

#include "extrude/ObjectX.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolyShape2.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The filled face of the outline: one region per face, built from the flattened outline of the face profile.
class ObjectX::FacePort : public OutputPort {
public:
    FacePort(const char* name, SceneMember* owner) : OutputPort(name, owner), outline_("FlattenedProfileInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &faces_; }
    void clearValue() override { faces_.setCount(0); }
    PortInput& outline() { return outline_; }
    DynArray<PolyShape2>& faces() { return faces_; }

private:
    DynArray<PolyShape2> faces_{0, 10};
    PortInput outline_;
};

// The front and back caps cut from the face.
class ObjectX::FrontBackGeometryPort : public OutputPort {
public:
    FrontBackGeometryPort(const char* name, SceneMember* owner) : OutputPort(name, owner), face_("FaceInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &mesh_; }
    void clearValue() override { mesh_.clear(); }
    PortInput& face() { return face_; }

    // The open ends of a lathe's revolved section: per open shape its lower and its upper end anchor.
    struct OpenEnds {
        DynArray<Point2D> lower, upper;
    };

    // Builds the caps of the front face and the back face into the mesh; a lathe's caps are fitted to the open
    // ends of its section.
    static int buildCaps(const FrontBackGeometrySettings& settings, int kind, PolyShape2& front, PolyShape2& back,
                         PackedObjDB& mesh, const OpenEnds* ends = nullptr);

private:
    PackedObjDB mesh_;
    PortInput face_;
};

// The whole extruded mesh: the caps with the sides swept along the face's contours, materials mapped.
class ObjectX::GeometryPort : public OutputPort {
public:
    GeometryPort(const char* name, SceneMember* owner)
        : OutputPort(name, owner), hole_("FlattenedHoleProfileInput", this),
          perimeter_("FlattenedPerimeterProfileInput", this), face_("FaceInput", this),
          frontBack_("FrontBackGeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &mesh_; }
    void clearValue() override { mesh_.clear(); }
    PortInput& hole() { return hole_; }
    PortInput& perimeter() { return perimeter_; }
    PortInput& face() { return face_; }
    PortInput& frontBack() { return frontBack_; }

private:
    // Appends two loose vertices at the corners of the outline's box, so that the flat preview's bounds cover the
    // whole outline even where no polygon reaches.
    void addOutlineCorners();

    PackedObjDB mesh_;
    PortInput hole_;
    PortInput perimeter_;
    PortInput face_;
    PortInput frontBack_;
};
