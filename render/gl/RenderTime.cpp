// How a render steps the scene's time for its sub-frames and fields.
#include "render/gl/RenderTime.h"

#include "animation/MediaTime.h"
#include "animation/VellTrackManager.h"
#include "render/gl/ViewDisplayState.h"

// Reads the frame a render starts at and moves the scene to other frames, turning frames into
// seconds by the track manager's rate: at 30 frames per second, frame 45 is 1.5 seconds.
double renderStartFrame(const ViewDisplayState& state) {
    // A frame getter without the progress callback is passed over, and the manager's frame is
    // used.
    if (state.setTimeCallback && state.getTimeCallback) return state.getTimeCallback(state.timeCallbackData);
    if (VellTrackManager* manager = applicationTrackManager()) return manager->currentFrame();
    return 0.0;
}

double renderFramesPerSecond() {
    VellTrackManager* manager = applicationTrackManager();
    return manager ? manager->framesPerSecond() : 30.0;
}

void moveRenderTime(const ViewDisplayState& state, double frame) {
    const double seconds = frame / renderFramesPerSecond();
    setMediaTime(seconds);
    if (VellTrackManager* manager = applicationTrackManager()) manager->setCurrentTime(frame, false, 0, true);
    if (state.setTimeCallback) state.setTimeCallback(seconds, state.timeCallbackData);
}
