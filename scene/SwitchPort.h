#pragma once

#include "scene/OutputPort.h"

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

  OutputPort* target() const { return target_; }
  // Points the port at a new target, hands the target the held settings and takes a new serial.
  void switchTo(OutputPort* target);

private:
  OutputPort* target_ = nullptr;
};
