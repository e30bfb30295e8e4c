#pragma once

#include "platform/hostsdk/HostSuites.h"

// The composition camera's depth of field at the composition time: whether it is on and, when it is, the
// focus distance and the blur level (percent); both 0 when it is off. 0, or the host's error.
struct CompCameraFocus {
    bool depthOfField = false;
    double focusDistance = 0.0;
    double blurLevel = 0.0;
};
int readCompCameraFocus(const hostsdk::CompositionSuiteV1& comp, void* effectRef, int32_t cameraLayer, int64_t compTime,
                        CompCameraFocus& out);
// The horizontal field of view in degrees of a camera of this zoom looking at an image plane this wide.
double compCameraFieldOfView(double imagePlaneWidth, double pixelAspect, double zoom);
