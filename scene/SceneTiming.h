#pragma once

#include "scene/SceneMember.h"

// The timing block every scene holds directly: its modified flag decides whether the scene writer writes it.
// The frame rate, the range and the other animation settings live with the animation.
class SceneTiming : public SceneMember {
public:
    using SceneMember::SceneMember;

    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }

private:
    bool modified_ = false;
};
