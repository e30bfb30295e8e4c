#pragma once

#include "extrude/FlattenedShapeCache.h"
#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "foundation/Bounds2.h"
#include "geometry/InputProfile2.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// The outline itself. Its serial is the outline's change stamp: replacing the outline or refreshing the
// profile after an edit in place gives it a new one.
class Profile::ProfilePort : public OutputPort {
public:
    ProfilePort(const char* name, SceneMember* owner) : OutputPort(name, owner) {}

    bool compute(Settings*) override { return true; }
    void* value() override { return &outline_; }

    InputProfile2& outline() { return outline_; }
    // Copies the outline in and takes a new serial, also when the outline is unchanged.
    void setProfile(const InputProfile2& outline);
    void takeSerial() { takeNewSerial(); }

private:
    InputProfile2 outline_;
};

// The outline flattened into loops by the settings the port holds.
class Profile::FlattenedProfilePort : public OutputPort {
public:
    FlattenedProfilePort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("Profile", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &geometry_; }
    void clearValue() override { geometry_.clear(); }
    PortInput& input() { return input_; }
    // How many shapes the last flattening by tolerance flattened anew (the others' loops were kept).
    int reflattenedShapes() const { return shapes_.reflattened(); }

private:
    PortInput input_;
    ProfileGeometry geometry_;
    // The shapes' loops of the last flattening by tolerance, so that an edit re-flattens only what it moved.
    FlattenedShapeCache shapes_;
};

// The box of a flattened outline's loops.
class Profile::BoundsPort : public OutputPort {
public:
    BoundsPort(const char* name, SceneMember* owner) : OutputPort(name, owner), input_("FlattenedProfile", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &box_; }
    PortInput& input() { return input_; }

private:
    PortInput input_;
    Bounds2 box_;
};
