// The Animation Timeline panel's playback state, frame and space-bar time.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/VellTrackManager.h"
#include "panels/TimelineConvertTrack.h"
#include "toolkit/ovEvent.h"

VellAnimTimelinePanel::VellAnimTimelinePanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellPanelStandIn(bounds, parent, title, "VellAnimTimelinePanel") {}

bool VellAnimTimelinePanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (event.commandId == kConvertTrackCommand) {
        if (VellTrackManager* manager = applicationTrackManager()) convertSelectedTrack(*manager);
        return true;
    }
    const Playback asked = event.commandId == kPlayWholeCommand      ? Playback::Whole
                           : event.commandId == kPlayWorkAreaCommand ? Playback::WorkArea
                                                                     : Playback::Stopped;
    if (asked == Playback::Stopped) return true;
    playback_ = playback_ == asked ? Playback::Stopped : asked;
    return true;
}
