// The scene's placements in the host's terms: the origin moves from the frame centre to the top-left corner,
// y and z are reversed, and x is divided by the pixel aspect (the inverse of the effect's host matrix).
#pragma once

#include <cstdint>

#include "foundation/Vector3.h"

struct HostFrame {
    double width = 640.0;
    double height = 480.0;
    double pixelAspect = 1.0;
};

inline Vector3 sceneToHostPoint(const Vector3& point, const HostFrame& frame) {
    return {point.x * (1.0 / frame.pixelAspect) + frame.width * 0.5, frame.height * 0.5 - point.y, -point.z};
}

// The host's frame rate in hundredths: trunc(r x 100 + 0.5).
inline int32_t frameRateHundredths(double framesPerSecond) {
    return static_cast<int32_t>(framesPerSecond * 100.0 + 0.5);
}
