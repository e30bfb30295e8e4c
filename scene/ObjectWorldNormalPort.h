#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedVertex.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The final mesh's normals in world space: the inverse transpose of the world matrix's 3 x 3 part, not
// renormalised.
class Object::WorldNormalPort : public OutputPort {
public:
    WorldNormalPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &normals_; }
    void clearValue() override { normals_.clear(); }
    PortInput& input() { return input_; }

private:
    PortInput input_;
    DynArray<Float3> normals_;
};
