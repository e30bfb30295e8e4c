#pragma once

#include <cstdint>

#include "panels/VellPanelStandIn.h"

// The Animation Timeline panel as far as the set-up window's keys reach it: the frame it shows,
// whether it plays the whole range or the work area, and the time the space bar went down.
class VellAnimTimelinePanel : public VellPanelStandIn {
public:
    static constexpr int kPlayWholeCommand = 10084;
    static constexpr int kPlayWorkAreaCommand = 10089;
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
    // Lays the track rows out again after a selection change.
    void relayoutTracks() { noteCall("relayoutTracks", 0); }

private:
    Playback playback_ = Playback::Stopped;
    int frame_ = 0;
    uint32_t spaceDownTime_ = 0;
};
