// SwitchPort: a port that stands for a port of another member (a profile sequence's current member).
#include "scene/SwitchPort.h"

#include "scene/SceneMember.h"

#include <cstdio>

SwitchPort::SwitchPort(const char* name, SceneMember* owner) : OutputPort(name, owner) {}

// A switch port never holds a value of its own; consumers reach the target's value through evaluate.
bool SwitchPort::compute(Settings*) {
    return false;
}
void* SwitchPort::value() {
    return nullptr;
}

// The stored pointer is only compared, not followed, until the member found through its name shows
// the same port under the stored port name. A member created anew with a different port therefore
// reads as no target.
OutputPort* SwitchPort::target() const {
    if (target_ == nullptr) return nullptr;
    const bool alive = liveness_.isAlive([this] {
        auto* member = static_cast<SceneMember*>(targetMember_.target());
        return member != nullptr && member->findPort(targetName_) == target_;
    });
    return alive ? target_ : nullptr;
}

// Without a target there is nothing to recompute, so the port counts as current.
bool SwitchPort::isUpToDate() {
    OutputPort* live = target();
    return live ? live->isUpToDate() : true;
}

bool SwitchPort::hasUnlinkedInput() {
    OutputPort* live = target();
    return live ? live->hasUnlinkedInput() : true;
}

// The base class keeps the settings too, so that switchTo can pass them to a later target.
void SwitchPort::setSettings(const Settings* settings) {
    OutputPort::setSettings(settings);
    if (OutputPort* live = target()) live->setSettings(settings);
}

void* SwitchPort::evaluateWith(const Settings* settings) {
    OutputPort* live = target();
    if (!live) return nullptr;
    // The settings stay on the target after this call.
    live->setSettings(settings);
    return live->evaluate();
}

void* SwitchPort::evaluate() {
    OutputPort* live = target();
    return live ? live->evaluate() : nullptr;
}

void SwitchPort::switchTo(OutputPort* target) {
    target_ = target;
    // What was found out about the former target must not answer for the new one.
    liveness_.forget();
    if (target_ != nullptr) {
        targetMember_ = target_->owner()->nameRef();
        // Port names must fit 63 characters, since target() looks the port up by this copy.
        std::snprintf(targetName_, sizeof targetName_, "%s", target_->name());
    } else {
        targetMember_.release();
        targetName_[0] = 0;
    }
    if (target_ && settings()) target_->setSettings(settings());
    takeNewSerial();
}
