#pragma once

#include "foundation/Bounds3.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The box of the object's final mesh: a mesh without positions gives the zero box at the origin.
class Object::BoundsPort : public OutputPort {
public:
    BoundsPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &box_; }
    PortInput& input() { return input_; }
    const Bounds3& box() const { return box_; }

private:
    PortInput input_;
    Bounds3 box_;
};
