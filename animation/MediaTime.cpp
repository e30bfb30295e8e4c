// MediaTime: the current time in seconds of the application's track manager.
#include "animation/MediaTime.h"

#include "animation/VellTrackManager.h"

namespace {
// The time of a program without a track manager (a tool, a test that renders one frame).
double withoutManager = 0.0;
} // namespace

double mediaTime() {
    if (const VellTrackManager* manager = applicationTrackManager()) return manager->mediaTime();
    return withoutManager;
}

void setMediaTime(double seconds) {
    if (VellTrackManager* manager = applicationTrackManager())
        manager->setMediaTime(seconds);
    else
        withoutManager = seconds;
}
