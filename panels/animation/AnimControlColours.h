#pragma once

#include "toolkit/ovColor.h"

// The colours of the Animation Controls panel's section captions, one per kind of section.
enum class AnimControlColour {
    CaptionGrey,
    ObjectPose,
    CameraPose,
    Warp,
    ObjectTransition,
    CameraTransition,
    WarpTransition
};

ovColor animControlColour(AnimControlColour colour);
