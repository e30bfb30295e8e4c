#pragma once

#include <cstdint>

#include "panels/VellPanelStandIn.h"

// The Animation Timeline panel as far as the set-up window's keys and the panels' controls reach it:
// the frame it shows, whether it plays the whole range or the work area, the time the space bar
// went down, and the hold on its track layout while a control is pressed.
class VellAnimTimelinePanel : public VellPanelStandIn {
public:
    static constexpr int kPlayWholeCommand = 10084;
    static constexpr int kPlayWorkAreaCommand = 10089;
    // Also the Animation Controls panel's button for tracks of the old animation format.
    static constexpr int kConvertTrackCommand = 10072;
    enum class Playback { Stopped, Whole, WorkArea };

    VellAnimTimelinePanel(const ovRect& bounds, ovWindow* parent, const char* title);

    // A play command starts its mode; the command of the mode that is playing stops it.
    bool onCommand(ovEvent& event) override;
    bool isPlaying() const { return playback_ != Playback::Stopped; }
    bool isPlayingWorkArea() const { return playback_ == Playback::WorkArea; }
    Playback playback() const { return playback_; }
    void stopPlayback() { playback_ = Playback::Stopped; }
    void goToFrame(int frame, bool) { frame_ = frame; }
    int shownFrame() const { return frame_; }
    uint32_t spaceDownTime() const { return spaceDownTime_; }
    void setSpaceDownTime(uint32_t ticks) { spaceDownTime_ = ticks; }
    // While a control is pressed the timeline does not lay its track rows out again.
    void beginControlPress() { controlPressed_ = true; }
    void endControlPress() { controlPressed_ = false; }
    bool controlPressed() const { return controlPressed_; }
    // Lays the track rows out again after a selection change, unless a control is pressed.
    void relayoutTracks() {
        noteCall("relayoutTracks", 0);
        if (!controlPressed_) ++trackLayouts_;
    }
    int trackLayouts() const { return trackLayouts_; }
    // Brings the current frame to the selected track segment; the segments are not built yet, so
    // only the request is counted.
    void showSelectedSegmentFrame() { ++segmentFrameRequests_; }
    int segmentFrameRequests() const { return segmentFrameRequests_; }

private:
    bool controlPressed_ = false;
    int trackLayouts_ = 0;
    int segmentFrameRequests_ = 0;
    Playback playback_ = Playback::Stopped;
    int frame_ = 0;
    uint32_t spaceDownTime_ = 0;
};
