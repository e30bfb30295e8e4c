#pragma once

#include "foundation/AString.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/PortLiveness.h"
#include "scene/PortName.h"

class OutputPort;
class Settings;

// A named input of a port, linked by member name and port name to an upstream port. The upstream pointer is
// only followed while the named member is alive and still holds that port, so a port whose upstream member
// was destroyed sees an unlinked input instead of a dangling pointer.
class PortInput {
public:
    // The name is a text that outlives the input (the ports pass constants).
    PortInput(const char* name, OutputPort* owner);
    ~PortInput();

    PortInput(const PortInput&) = delete;
    PortInput& operator=(const PortInput&) = delete;

    void link(NameRef& member, const char* portName);
    void link(NameRef& member, const PortKey& port);
    void setRequiredSettings(const Settings* settings);
    bool isInputUpToDate();
    void stampUpstream();

    // The compute protocol for one input: hand over the required settings, evaluate the upstream port and return
    // its value; null when the input is unlinked or the upstream compute failed.
    void* evaluateUpstream();

    // The linked upstream port when it is still alive, else null.
    OutputPort* upstream();
    OutputPort* owner() const { return owner_; }
    const char* name() const { return name_; }
    Settings* requiredSettings() const { return required_; }
    NameRef& member() { return member_; }

private:
    OutputPort* owner_;
    const char* name_;
    NameRef member_;
    OutputPort* upstream_ = nullptr;
    Settings* required_ = nullptr;
    // The linked port's own name, which outlives it: what the liveness test looks up again.
    const char* upstreamName_ = nullptr;
    uint32_t upstreamHash_ = 0;
    PortLiveness liveness_;
};
