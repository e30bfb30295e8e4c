#pragma once

#include "scene/Gradients.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The surface directions in which the final mesh's texture coordinates grow, per texture coordinate.
class Object::GradientsPort : public OutputPort {
public:
    GradientsPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &gradients_; }
    void clearValue() override {
        gradients_.u.clear();
        gradients_.v.clear();
    }
    PortInput& input() { return input_; }

private:
    PortInput input_;
    Gradients gradients_;
};
