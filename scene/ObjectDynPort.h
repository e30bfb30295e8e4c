#pragma once

#include "geometry/PackedObjDB.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"
#include "scene/PortValue.h"

// The object's final mesh: a copy of the subclass's built mesh with the object's warps applied.
class Object::ObjectDynPort : public OutputPort {
public:
    ObjectDynPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &mesh_.get(); }
    void clearValue() override {
        if (PackedObjDB* mesh = mesh_.ifMade()) mesh->clear();
    }
    PortInput& input() { return input_; }
    PackedObjDB& mesh() { return mesh_.get(); }

private:
    PortInput input_;
    PortValue<PackedObjDB> mesh_;
};
