// PortInput: a named input of a port, linked by member name and port name to an upstream port.
#include "scene/PortInput.h"

#include "foundation/LastErrorText.h"
#include "scene/OutputPort.h"
#include "scene/SceneMember.h"
#include "scene/Settings.h"

#include <cstdio>
#include <cstring>

PortInput::PortInput(const char* name, OutputPort* owner) : owner_(owner), name_(name) {
    owner->addInput(this);
}

PortInput::~PortInput() {
    delete required_;
}

OutputPort* PortInput::upstream() {
    if (upstream_ == nullptr) return nullptr;
    const bool alive = liveness_.isAlive([this] {
        auto* member = static_cast<SceneMember*>(member_.target());
        return member != nullptr && member->findPort(upstreamName_, upstreamHash_) == upstream_;
    });
    return alive ? upstream_ : nullptr;
}

void PortInput::link(NameRef& memberRef, const char* portName) {
    link(memberRef, PortKey(portName));
}

void PortInput::link(NameRef& memberRef, const PortKey& key) {
    auto* member = static_cast<SceneMember*>(memberRef.target());
    if (member == nullptr) {
        owner_->markDirty();
        owner_->clearValue();
        return;
    }
    OutputPort* port = member->findPort(key.name, key.hash);
    if (port == nullptr) {
        setLastErrorText("bad link");
        return;
    }
    // A port is entered in its member's table once, under its own name, so the same member and port mean the link
    // stands as it is: nothing to mark.
    if (upstream_ == port && member_.equals(memberRef)) {
        liveness_.note(true);
        return;
    }
    member_ = memberRef;
    upstream_ = port;
    upstreamName_ = port->name();
    upstreamHash_ = port->nameHash();
    liveness_.note(true);
    owner_->markDirty();
    owner_->clearValue();
}

void PortInput::setRequiredSettings(const Settings* settings) {
    if (settings == nullptr) return;
    if (required_ == nullptr) {
        required_ = settings->clone();
    } else if (required_->differsFrom(*settings)) {
        Settings* copy = settings->clone();
        delete required_;
        required_ = copy;
    } else {
        return;
    }
    // The owner port is not marked dirty, but its next freshness test must compare these settings.
    OutputPort::noteGraphChange();
}

bool PortInput::isInputUpToDate() {
    OutputPort* up = upstream();
    if (up == nullptr) return false;
    if (required_ != nullptr) {
        if (up->settings() == nullptr) return false;
        if (required_->differsFrom(*up->settings())) return false;
    }
    if (!(owner_->serial() > up->serial())) return false;
    return up->isUpToDate();
}

void PortInput::stampUpstream() {
    if (OutputPort* up = upstream()) up->stamp();
}

void* PortInput::evaluateUpstream() {
    OutputPort* up = upstream();
    if (up == nullptr) return nullptr;
    if (required_ != nullptr) up->setSettings(required_);
    return up->evaluate();
}
