#include "scene/SwitchPort.h"

SwitchPort::SwitchPort(const char* name, SceneMember* owner) : OutputPort(name, owner) {}

// A switch port never holds a value of its own; consumers reach the target's value through evaluate.
bool SwitchPort::compute(Settings*) { return false; }
void* SwitchPort::value() { return nullptr; }

bool SwitchPort::isUpToDate() { return target_ ? target_->isUpToDate() : true; }
bool SwitchPort::hasUnlinkedInput() { return target_ ? target_->hasUnlinkedInput() : true; }

void SwitchPort::setSettings(const Settings* settings) {
  OutputPort::setSettings(settings);
  if (target_) target_->setSettings(settings);
}

void* SwitchPort::evaluateWith(const Settings* settings) {
  if (!target_) return nullptr;
  target_->setSettings(settings);
  return target_->evaluate();
}

void* SwitchPort::evaluate() { return target_ ? target_->evaluate() : nullptr; }

void SwitchPort::switchTo(OutputPort* target) {
  target_ = target;
  if (target_ && settings()) target_->setSettings(settings());
  takeNewSerial();
}
