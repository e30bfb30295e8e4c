// VellAnimTimelinePanel: playback of the whole range or the work area, once, looping, or looping with a pause.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovTimeline.h"

#include <cmath>

namespace {

constexpr int kPlaybackTimerId = 0;
// Looping with a pause holds the last frame this many seconds.
constexpr double kPauseSeconds = 2.0;

struct PlayPictures {
    int normal, pressed, playing, playingPressed;
};
constexpr PlayPictures kWholePictures{1042, 1031, 1053, 1054};
constexpr PlayPictures kWorkAreaPictures{1040, 1041, 1060, 1061};

void showPictures(ovPictureButton* button, const PlayPictures& pictures, bool playing) {
    if (button == nullptr) return;
    button->setNormalPicture(playing ? pictures.playing : pictures.normal);
    button->setPressedPicture(playing ? pictures.playingPressed : pictures.pressed);
    button->redraw();
}

} // namespace

bool VellAnimTimelinePanel::isPlaying() const {
    return playing_ && !isScrubbing();
}

VellAnimTimelinePanel::Playback VellAnimTimelinePanel::playback() const {
    if (!playing_) return Playback::Stopped;
    return playingWorkArea_ ? Playback::WorkArea : Playback::Whole;
}

bool VellAnimTimelinePanel::isScrubbing() const {
    return ovTimelineScrubbing();
}

void VellAnimTimelinePanel::beginScrub() {
    ovSetTimelineScrubbing(true);
}

void VellAnimTimelinePanel::endScrub() {
    ovSetTimelineScrubbing(false);
}

void VellAnimTimelinePanel::showPlaybackPictures() {
    showPictures(transportButton(kPlayWhole), kWholePictures, playing_ && !playingWorkArea_);
    showPictures(transportButton(kPlayWorkArea), kWorkAreaPictures, playing_ && playingWorkArea_);
}

void VellAnimTimelinePanel::playingRange(bool workArea, int& first, int& last) const {
    const VellTrackManager& m = *manager_;
    first = m.frameStart();
    last = m.frameEnd();
    // A new scene's work area is empty (both markers at 0): the work-area playback then plays the whole range, as
    // the space bar is expected to play something.
    if (workArea && m.workFrameEnd() > m.workFrameStart()) {
        first = m.workFrameStart();
        last = m.workFrameEnd();
    }
}

void VellAnimTimelinePanel::startPlayback(int command) {
    build();
    if (!built_) return;
    VellTrackManager& m = *manager_;
    const int s = static_cast<int>(std::trunc(m.currentFrame()));
    const bool workArea = command == kPlayWorkArea;
    // The button of the running playback only stops it; the other button switches to its own range.
    const bool start = !playing_ || workArea != playingWorkArea_;
    stopPlayback();
    if (start) playing_ = true;
    startTick_ = ovTickCount();
    startFrame_ = s;
    playingWorkArea_ = workArea;
    playingRange(workArea, rangeStart_, rangeEnd_);
    if (startFrame_ < rangeStart_ || startFrame_ >= rangeEnd_) startFrame_ = rangeStart_;
    showPlaybackPictures();
    setTime(startFrame_, false);
    pausedAtEnd_ = false;
    lastShownFrame_ = startFrame_;
    if (playing_ && nativeHandle() != nullptr)
        timerHandle_ = SetTimer(nativeHandle(), kPlaybackTimerId, kPlaybackIntervalMs, nullptr);
}

bool VellAnimTimelinePanel::playbackTick() {
    if (!playing_ || !built_) return false;
    VellTrackManager& m = *manager_;
    ovTimeline& r = *ruler();
    const uint32_t now = ovTickCount();
    // The user moved the marker: the clock starts again from it.
    if (!pausedAtEnd_ && r.currentFrame() != lastShownFrame_) {
        startTick_ = now;
        startFrame_ = r.currentFrame();
    }
    framesPerMillisecond_ = m.framesPerSecond() / 1000.0;
    int f = static_cast<int>(std::trunc(framesPerMillisecond_ * static_cast<uint32_t>(now - startTick_) + startFrame_));
    playingRange(playingWorkArea_, rangeStart_, rangeEnd_);
    if (startFrame_ < rangeStart_ || startFrame_ >= rangeEnd_) startFrame_ = rangeStart_;
    if (f > rangeEnd_) {
        const bool loop = transportButton(kLoopNoPause)->isOn();
        const bool loopWithPause = transportButton(kLoopWithPause)->isOn();
        if (loop) {
            pausedAtEnd_ = false;
            startTick_ = now;
            startFrame_ = f = rangeStart_;
        } else if (!loopWithPause) {
            setTime(rangeEnd_, false);
            pausedAtEnd_ = false;
            playing_ = false;
        } else {
            pausedAtEnd_ = true;
            if (f >= kPauseSeconds * m.framesPerSecond() + rangeEnd_) {
                pausedAtEnd_ = false;
                startTick_ = now;
                startFrame_ = f = rangeStart_;
            }
        }
    }
    if (!playing_) {
        stopPlayback();
        setTime(r.currentFrame(), false);
        return false;
    }
    if (!pausedAtEnd_) setTime(f, false);
    tracks_->invalidate();
    lastShownFrame_ = f;
    return true;
}

void VellAnimTimelinePanel::stopPlayback() {
    const bool wasPlaying = playing_;
    playing_ = false;
    showPlaybackPictures();
    if (nativeHandle() != nullptr) KillTimer(nativeHandle(), kPlaybackTimerId);
    timerHandle_ = 0;
    // The last frame shown while playing may have been evaluated in part: it is evaluated in full once more.
    if (wasPlaying) manager_->setCurrentTime(manager_->currentFrame(), true, 0, true);
}
