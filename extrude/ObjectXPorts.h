#pragma once

#include "extrude/ObjectX.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolyShape2.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"
#include "scene/PortValue.h"

struct SweepSegment;
class Transform;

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
    void* value() override { return &mesh_.get(); }
    void clearValue() override {
        if (PackedObjDB* mesh = mesh_.ifMade()) mesh->clear();
    }
    PortInput& face() { return face_; }

    // The open ends of a lathe's revolved section: per open shape its lower and its upper end anchor.
    struct OpenEnds {
        DynArray<Point2D> lower, upper;
    };

    // Builds the caps of the front face and the back face into the mesh; a lathe's caps are fitted to the open
    // ends of its section.
    static int buildCaps(const FrontBackGeometrySettings& settings, int kind, PolyShape2& front, PolyShape2& back,
                         PackedObjDB& mesh, const OpenEnds* ends = nullptr);
    // Appends one flat cap of the shape at the height z, facing back (-z) or front (+z), its points kept as they
    // are (they meet walls point for point), numbered by tile when meshing.
    static void appendFlatCap(PolyShape2& shape, double z, bool back, int material, bool meshing,
                              const double (&tileResolution)[2], PackedObjDB& mesh);

private:
    PortValue<PackedObjDB> mesh_;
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
    void* value() override { return &mesh_.get(); }
    void clearValue() override {
        if (PackedObjDB* mesh = mesh_.ifMade()) mesh->clear();
    }
    PortInput& hole() { return hole_; }
    PortInput& perimeter() { return perimeter_; }
    PortInput& face() { return face_; }
    PortInput& frontBack() { return frontBack_; }

    // Sweeps the style's bevel cross-sections along the outer contours and holes of the first face outline and
    // appends the walls (and a lathe's end caps) to the mesh. 1 when everything was built; 0 when something
    // could not be, which problems() then names (the rest is built all the same).
    int buildSides(const GeometrySettings& settings, DynArray<PolyShape2>* faces);
    // One cross-section shape of the perim (or hole) profile as a sweep segment: 0, 1 when its material
    // intervals stopped short (the rest takes the last one), -1 when it could not be made (then empty).
    int prepareSweepSegment(const GeometrySettings& settings, bool perim, int shape, double xScale, bool lathe,
                            SweepSegment& out);
    // Closes one open end of a lathe with the style's end-cap shape: 1 when built, else 0.
    int buildEndCap(const GeometrySettings& settings, const PolyShape2& outline, bool back, const Transform& placement);
    // Appends the band polygons between two rings of one contour (its point count and end points say how many).
    static void stitchRings(const DynArray<Point2D>& contour, int material, int previousRing, int ring,
                            PackedObjDB& mesh);
    // What the last build could not make, one line each; empty when all was built.
    const AString& problems() const { return problems_; }

private:
    // The flattening both cross-section inputs ask for (with or without the profiles' point modification).
    void requireFlattening(const GeometrySettings& settings, bool pointModification);
    void bringProfilesUpToDate(const GeometrySettings& settings);
    void addProblem(const char* text);

    // Appends two loose vertices at the corners of the outline's box, so that the flat preview's bounds cover the
    // whole outline even where no polygon reaches.
    void addOutlineCorners();

    PortValue<PackedObjDB> mesh_;
    PortInput hole_;
    PortInput perimeter_;
    PortInput face_;
    PortInput frontBack_;
    AString problems_;
};
