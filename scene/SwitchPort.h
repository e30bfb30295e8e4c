#pragma once

#include "foundation/NameRef.h"
#include "scene/OutputPort.h"
#include "scene/PortLiveness.h"

// A port that stands for a port of another member (a profile sequence's current member). Its owner changes
// the target and then gives the switch port a new serial, so that consumers downstream recompute.
class SwitchPort : public OutputPort {
public:
    SwitchPort(const char* name, SceneMember* owner);

    bool compute(Settings* settings) override;
    void* value() override;
    bool isUpToDate() override;
    bool hasUnlinkedInput() override;
    void setSettings(const Settings* settings) override;
    void* evaluateWith(const Settings* settings) override;
    void* evaluate() override;

    // The target while its member is alive and still holds it, else null.
    OutputPort* target() const;
    // Points the port at a new target, hands the target the held settings and takes a new serial.
    void switchTo(OutputPort* target);

private:
    // The target is followed only through its member's name, so that a target whose member was destroyed
    // reads as none instead of a dangling pointer.
    OutputPort* target_ = nullptr;
    NameRef targetMember_;
    char targetName_[64] = {};
    mutable PortLiveness liveness_;
};
