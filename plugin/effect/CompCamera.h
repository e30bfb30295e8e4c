#pragma once

#include "platform/hostsdk/HostSuites.h"

#include <cstdint>

class Camera;
class VellTrackManager;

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
// The scene camera's lens for that field of view, worked out without the angle; a field of view the camera
// refuses leaves its lens as it was.
void setCompCameraLens(Camera& camera, double imagePlaneWidth, double pixelAspect, double zoom);

// The longest recording of the composition's camera, in frames.
inline constexpr int64_t kMostRecordedCameraFrames = 100000;
// Records the composition's camera into the track manager for the set-up window: for each frame from 0 while
// below the track manager's frame end (at most kMostRecordedCameraFrames), the camera at that frame of the
// effect's layer places the scene camera (its zoom setting the field of view over the layer's width), whose lens
// and transform are appended. A frame without a camera, or whose camera cannot be read, is skipped. Recording
// is switched on with the layer's frame format. The last host error of a skipped frame, or 0.
int recordCompCamera(const hostsdk::HostCallData& inData, Camera& camera, VellTrackManager& tracks);
