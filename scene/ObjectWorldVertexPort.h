#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedVertex.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The final mesh's positions carried into world space by the settings' world matrix.
class Object::WorldVertexPort : public OutputPort {
public:
    WorldVertexPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &points_; }
    void clearValue() override { points_.clear(); }
    PortInput& input() { return input_; }

private:
    PortInput input_;
    DynArray<Float3> points_;
};
