#pragma once

#include "scene/DisplayGeometry.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"

// What the drawers draw: the final mesh itself, or a processed copy with outlines, silhouette, cartoon
// coordinates or depth order as the drawer's settings ask.
class Object::DisplayGeometryPort : public OutputPort {
public:
  DisplayGeometryPort(const char* name, SceneMember* owner)
      : OutputPort(name, owner), input_("GeometryInput", this) {}

  bool compute(Settings* settings) override;
  void* value() override { return &display_; }
  void clearValue() override;
  PortInput& input() { return input_; }

private:
  void computeOutlines();

  PortInput input_;
  DisplayGeometry display_;
};
