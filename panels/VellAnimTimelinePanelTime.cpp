// VellAnimTimelinePanel: the time marker and the scene clock, typed times, the frame range, stepping and the frame
// rate.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "extrude/ProfileSequenceClock.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/FrameRateText.h"
#include "panels/animation/TimelinePanelHost.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellLightingViewer.h"
#include "scene/SceneTiming.h"
#include "scene/SceneX.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPrompt.h"
#include "toolkit/ovTimeline.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Drops the fraction towards zero, so 104.17 gives 104 and -1.5 gives -1. The rate change uses it
// to turn scaled frames back into whole ones.
int truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

// Moves the marker to a frame and then sends kTimeSync, with notify travelling as the value 1 or
// 0. A negative frame leaves the marker where it is, but the command is still sent. Without a
// ruler the manager keeps the frame instead.
void VellAnimTimelinePanel::setTime(int frame, bool notify) {
    if (ruler() != nullptr && frame >= 0) ruler()->setCurrentFrame(frame);
    if (ruler() == nullptr && frame >= 0) manager_->storeCurrentFrame(frame);
    sendCommand(kTimeSync, notify ? 1 : 0, ovEvent::kOther);
}

// Takes the ruler as the source of the frame, the work area and the visible range, and copies all
// three to the manager. A value of 1 or more also refreshes the scroll ranges and tells the other
// panels even when the frame is unchanged.
void VellAnimTimelinePanel::synchroniseTime(int value) {
    VellTrackManager& m = *manager_;
    ovTimeline& r = *ruler();
    const int f = r.currentFrame();
    m.setCurrentTime(f, false, 0, true);
    // The profile sequence counts from the start of the range: with a start of 10, frame 25 is its
    // frame 15.
    if (SceneX* scene = m.currentScene()) setProfileSequenceFrame(scene, f - m.frameStart());
    // Media time is in seconds: frame 48 at 24 frames per second gives 2.0.
    m.setMediaTime(f / m.framesPerSecond());
    r.redraw();
    showTimeFields(f, m.frameStart(), m.frameEnd() - m.frameStart());
    m.setWorkFrameStart(r.workStart());
    m.setWorkFrameEnd(r.workEnd());
    if (r.visibleStart() != m.visibleFrameStart() || r.visibleEnd() != m.visibleFrameEnd()) {
        m.setVisibleFrameStart(r.visibleStart());
        m.setVisibleFrameEnd(r.visibleEnd());
        m.updateTimelineRanges(nullptr);
    }
    if (value >= 1) tracks_->refreshScrollRanges();
    m.updateTimelineRanges(nullptr);
    tracks_->invalidate();
    // The other panels are told only about a new frame, unless value asks for it. The manager and
    // the fields are already up to date by this point.
    if (f == lastSyncedFrame_ && value < 1) return;
    lastSyncedFrame_ = f;
    tellPanel(kPreviewPanelKind, 0);
    tellPanel(kObjectDrawingPanelKind, 0);
    aimLightEditorAtNewFrame();
}

void VellAnimTimelinePanel::aimLightEditorAtNewFrame() {
    // The light editor is aimed only while the preview panel is open as well.
    if (host() == nullptr || host()->findPanel(kPreviewPanelKind) == nullptr) return;
    ovPanelChild* lightEditor = host()->findPanel(kLightEditorPanelKind);
    if (lightEditor == nullptr) return;
    // The camera may have moved with the frame: the lighting viewer looks from its new direction.
    if (auto* editor = dynamic_cast<VellLightPanel*>(lightEditor); editor != nullptr && editor->viewer() != nullptr)
        editor->viewer()->matchLight(host()->sceneCamera());
    tellPanel(kLightEditorPanelKind, kLightEditorKeepsItsMenu);
}

void VellAnimTimelinePanel::showTimeFields(int current, int start, int duration) {
    VellTrackManager& m = *manager_;
    auto show = [&](ovEditField* field, int value) {
        if (field == nullptr) return;
        std::string text;
        if (m.displayAsFrames())
            text = std::to_string(value);
        else
            m.formatTimecode(value, text, true);
        // Playback rewrites the fields at every tick; only the time field changes then.
        char shown[ovEditField::kTextSize] = {};
        field->getText(shown, sizeof shown);
        if (text != shown) field->setText(text.c_str());
    };
    show(tracks_ != nullptr ? tracks_->timeField() : nullptr, current);
    show(startField_, start);
    show(durationField_, duration);
}

// Moves ruler and manager directly instead of through setTime. lastSyncedFrame_ stays as it was,
// so the next synchroniseTime at this frame can still count it as new.
void VellAnimTimelinePanel::goToTypedTime() {
    VellTrackManager& m = *manager_;
    char text[ovEditField::kTextSize] = {};
    tracks_->timeField()->getText(text, sizeof text);
    // Text that does not start with a number gives frame 0 when frames are displayed.
    const int f = m.displayAsFrames() ? std::atoi(text) : m.parseTimecode(text);
    m.setMediaTime(f / m.framesPerSecond());
    ovTimeline& r = *ruler();
    r.setCurrentFrame(f);
    m.setCurrentTime(r.currentFrame(), false, 0, true);
    m.setVisibleFrameStart(r.visibleStart());
    m.setVisibleFrameEnd(r.visibleEnd());
    m.updateTimelineRanges(nullptr);
    tracks_->invalidate();
    tracks_->refreshScrollRanges();
    tellPanel(kPreviewPanelKind, 0);
    showTimeFields(r.currentFrame(), m.frameStart(), m.frameEnd() - m.frameStart());
}

void VellAnimTimelinePanel::recordTimingUndo() {
    if (SceneX* scene = manager_->currentScene())
        if (scene->timing() != nullptr) recordMemberUndo(scene->timing(), false);
}

// Reads start and duration from the two fields, so a caller with a new range must write it there
// first. The visible range is saved at the top and put back after the change, which keeps the view
// where it was.
void VellAnimTimelinePanel::applyFrameRange(bool recordUndo) {
    VellTrackManager& m = *manager_;
    const int visibleStart = m.visibleFrameStart(), visibleEnd = m.visibleFrameEnd();
    char startText[ovEditField::kTextSize] = {}, durationText[ovEditField::kTextSize] = {};
    startField_->getText(startText, sizeof startText);
    durationField_->getText(durationText, sizeof durationText);
    // The wide type lets the check below see a sum beyond int: 2147483647 + 1 comes out as
    // 2147483648 and is refused.
    const long long start = m.displayAsFrames() ? std::atoll(startText) : m.parseTimecode(startText);
    const long long duration = m.displayAsFrames() ? std::atoll(durationText) : m.parseTimecode(durationText);
    // A range without frames, or one that ends past what a frame number holds, would leave the rows without a
    // span to draw: the fields show the range as it stands instead.
    if (duration < 1 || start < INT_MIN || start + duration > INT_MAX) {
        showTimeFields(rulerValue(), m.frameStart(), m.frameEnd() - m.frameStart());
        return;
    }
    // Recorded after the check, so a refused range adds no undo step. The rate change passes false
    // because its own step already holds the timing block.
    if (recordUndo) recordTimingUndo();
    m.setFrameStart(static_cast<int>(start));
    // The fields hold a duration while the manager holds an end: start 10 and duration 100 give
    // end 110.
    m.setFrameEnd(static_cast<int>(start + duration));
    if (!m.displayAsFrames()) showTimeFields(rulerValue(), m.frameStart(), m.frameEnd() - m.frameStart());
    ovTimeline& r = *ruler();
    r.setProjectStart(m.frameStart());
    r.setProjectEnd(m.frameEnd());
    m.setVisibleFrameStart(visibleStart);
    m.setVisibleFrameEnd(visibleEnd);
    r.setVisibleStart(visibleStart);
    r.setVisibleEnd(visibleEnd);
    r.redraw();
    m.updateTimelineRanges(nullptr);
    tracks_->invalidate();
    tracks_->refreshScrollRanges();
}

void VellAnimTimelinePanel::step(int command) {
    ovTimeline& r = *ruler();
    switch (command) {
    case kFirstFrame: r.setCurrentFrame(r.projectStart()); break;
    // Stepping back stops at frame 0, whatever the project start is.
    case kPreviousFrame: r.setCurrentFrame(std::max(0, r.currentFrame() - 1)); break;
    case kNextFrame: r.setCurrentFrame(r.currentFrame() + 1); break;
    case kLastFrame: r.setCurrentFrame(r.projectEnd()); break;
    default: return;
    }
    // The ruler already has the frame; this call is for the kTimeSync that follows from it.
    setTime(r.currentFrame(), false);
}

// The value is the prompt's initial text on entry and the typed rate on success. Cancelling or
// typing something that is no number returns false and leaves it untouched.
bool VellAnimTimelinePanel::askFramesPerSecond(double& value) {
    char initial[kPromptTextSize];
    std::snprintf(initial, sizeof initial, "%g", value);
    char answer[kPromptTextSize] = {};
    if (!askForText(this, "", "FPS:", 60, initial, answer)) return false;
    double typed = 0.0;
    // Text that is no number is refused: the rate and the segments stay as they are.
    if (!parseFrameRate(answer, &typed)) return false;
    value = typed;
    return true;
}

void VellAnimTimelinePanel::selectFrameRateItem(double rate) {
    const int index = frameRateItemIndex(rate);
    frameRateMenu_->setCurrentIndex(index);
    frameRateMenu_->setTitle(frameRateText(rate).c_str(), true, false);
}

void VellAnimTimelinePanel::showFrameRate() {
    if (frameRateMenu_ != nullptr) selectFrameRateItem(manager_->framesPerSecond());
}

// The Animation Controls panel's Start and End follow the display. Only a real switch converts them: bare digits
// read as time code are grouped by twos, so a field already in frames must not be read again.
void VellAnimTimelinePanel::convertControlsTimeFields(bool toFrames) {
    // The result is null when there is no host, when the panel is not open or when it is of
    // another type; nothing is converted then.
    auto* controls =
        host() != nullptr ? dynamic_cast<VellAnimControlPanel*>(host()->findPanel(kControlsPanelKind)) : nullptr;
    if (controls == nullptr) return;
    if (toFrames)
        controls->readTimesFromTimecode();
    else
        controls->showTimesAsTimecode();
}

// Handles both the display items and the rate items of the menu. A new rate rescales segments,
// range and work area by new rate over old, so they keep their length in seconds: from 24 to 30
// the ratio is 1.25 and frame 48 becomes 60.
void VellAnimTimelinePanel::changeFrameRate(int item) {
    VellTrackManager& m = *manager_;
    // One step keeps the timing block and every track, so undo also brings the segments back to their frames.
    if (SceneX* scene = m.currentScene()) {
        DynArray<SceneMember*> members(0, 10);
        m.collectTracks(members, false);
        if (scene->timing() != nullptr) members.append(scene->timing());
        recordMembersUndo(members, false);
    }
    const double old = m.framesPerSecond();
    double rate = old;
    bool showFrames = m.displayAsFrames();
    switch (item) {
    case kShowTimeCode: showFrames = false; break;
    case kShowFrames: showFrames = true; break;
    case kRateCustom:
        stopPlayback();
        // A cancelled prompt keeps the old rate, and a typed 0.5 is raised to 1.
        if (askFramesPerSecond(rate)) rate = std::max(rate, 1.0);
        break;
    default:
        if (const double preset = presetFrameRate(item); preset > 0) rate = preset;
        break;
    }
    if (rate != old) m.setFramesPerSecond(rate);
    selectFrameRateItem(m.framesPerSecond());
    // The rate is read back from the manager, so the ratio fits the rate now in force. It is
    // exactly 1.0 when only the display changed, and the segments are then left alone.
    const double ratio = m.framesPerSecond() / old;
    if (ratio != 1.0) m.scaleSegmentFrames(ratio);
    ovTimeline& r = *ruler();
    r.setShowsFrameNumbers(showFrames);
    // Must be compared before the manager takes the new setting, or no switch would ever be seen.
    const bool displaySwitched = showFrames != m.displayAsFrames();
    m.setDisplayAsFrames(showFrames);
    if (displaySwitched) convertControlsTimeFields(showFrames);
    frameRateMenu_->setCurrentIndex(showFrames ? 1 : 0);
    // The fields carry the scaled range to applyFrameRange, which reads them back. The display
    // setting has to be stored before this, so that the text is written and parsed in the same
    // format.
    showTimeFields(truncated(m.currentFrame()), truncated(m.frameStart() * ratio),
                   truncated((m.frameEnd() - m.frameStart()) * ratio));
    applyFrameRange(false);
    m.setWorkFrameStart(truncated(m.workFrameStart() * ratio));
    m.setWorkFrameEnd(truncated(m.workFrameEnd() * ratio));
    // The ruler needs the scaled markers too: synchroniseTime copies its work area to the manager
    // and would otherwise bring the old one back.
    r.setWorkStart(m.workFrameStart());
    r.setWorkEnd(m.workFrameEnd());
    r.setFrameRate(m.framesPerSecond());
    r.redraw();
    m.repairTrackStructure();
    tellPanel(kControlsPanelKind, 0);
    tellPanel(kPreviewPanelKind, 0);
}
