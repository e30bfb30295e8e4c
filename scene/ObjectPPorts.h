#pragma once

#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The generated mesh of a primitive (the primitive mesh generator is its compute).
class ObjectP::PrimitivePort : public OutputPort {
public:
    PrimitivePort(const char* name, SceneMember* owner) : OutputPort(name, owner) {}

    bool compute(Settings* settings) override;
    void* value() override { return &mesh_; }
    void clearValue() override { mesh_.clear(); }
    PackedObjDB& mesh() { return mesh_; }

private:
    PackedObjDB mesh_;
};

// The imported mesh kept with the object; its compute rebuilds the derived data in place.
class ObjectP::CustomGeometryPort : public OutputPort {
public:
    CustomGeometryPort(const char* name, SceneMember* owner) : OutputPort(name, owner) {}

    bool compute(Settings* settings) override;
    void* value() override { return &mesh_; }
    void clearValue() override { mesh_.clear(); }
    PackedObjDB& mesh() { return mesh_; }
    void touch() { takeNewSerial(); }

private:
    PackedObjDB mesh_;
};

// Gathers what the element interpolation reads: the mesh, world vertices and normals and gradients.
class ObjectP::ElementInterpPort : public OutputPort {
public:
    ElementInterpPort(const char* name, SceneMember* owner)
        : OutputPort(name, owner), geometry_("GeometryInput", this), worldVertices_("WorldVerticesInput", this),
          worldNormals_("WorldNormalsInput", this), gradients_("GradientsInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &value_; }
    PortInput& geometry() { return geometry_; }
    PortInput& worldVertices() { return worldVertices_; }
    PortInput& worldNormals() { return worldNormals_; }
    PortInput& gradients() { return gradients_; }

private:
    PortInput geometry_;
    PortInput worldVertices_;
    PortInput worldNormals_;
    PortInput gradients_;
    ElementInterpValue value_;
};
