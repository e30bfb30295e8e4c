// The timeline's Convert Track command.
#include "panels/TimelineConvertTrack.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "toolkit/ovAlert.h"

#include <cmath>

namespace {

// The alert's result for its first button, "Yes"; anything else leaves the track as it is.
constexpr int kYes = 1;

} // namespace

bool convertSelectedTrack(VellTrackManager& manager) {
    const int row = manager.firstSelectedTrackIndex(true);
    AnimTrack* track = row >= 0 ? manager.trackControl(row) : nullptr;
    if (track == nullptr) {
        ovMessageBox("\rPlease select an object track first.", nullptr);
        return false;
    }
    if (ovAlert(nullptr, "\rAre you sure you want to convert this track?\rThis cannot be undone.", "Yes", "Cancel",
                nullptr, 0, nullptr) != kYes)
        return false;
    manager.convertTracksToNewFormat(track);
    // Drops the fraction of the current frame, so a playhead at 12.7 goes to 12 after the
    // conversion.
    manager.setCurrentTime(std::trunc(manager.currentFrame()), true);
    // The manager can be without a timeline; the conversion counts as done all the same.
    if (manager.timeline() != nullptr) manager.timeline()->refresh();
    return true;
}
