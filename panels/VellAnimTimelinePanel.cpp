// VellAnimTimelinePanel: construction, layout, refresh, keys and the routing of the panel's commands.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/TimelinePanelHost.h"
#include "panels/animation/TimelineResources.h"
#include "scene/SceneX.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kShortHelp[] = "This is where you set the timing\rof the animation";
constexpr char kLongHelp[] =
    "Double click in the timeline to create Poses.\r\rA Transition is automatically created\rbetween two "
    "Poses.\r\rOnce a Pose or Transition is created, click\ron the bar in the timeline, then adjust the\rcontrols "
    "in the Animation Controls panel to\rmake your animation.\r\rClick the TRY button to choose a preset\ranimation "
    "at random.";

// Takes a position and a size, while ovRect wants edges: box(200, 7, 160, 25) becomes ovRect(200,
// 7, 360, 32).
ovRect box(int x, int y, int w, int h) {
    return ovRect(x, y, x + w, y + h);
}

// The transport and display buttons, left to right.
struct TransportButton {
    // Serves both as the id the button sends and as the key transportButton() searches for, so it
    // has to be unique in the table.
    int command;
    int x;
    int normalPicture;
    // Used for the pressed and the switched-on look alike.
    int pressedPicture;
    const char* tip;
    // May be null, in which case build() sets no help text and the button has only its tip.
    const char* help;
};
// Entry i describes transport_[i], so the number of entries must agree with kTransportCount in the
// header. Within a group the x values step by 36, the button width; a new group starts 13 further
// on, as from 380 + 36 = 416 to 429.
constexpr TransportButton kTransport[] = {
    {VellAnimTimelinePanel::kFirstFrame, 200, 1029, 1030, "Jump To First Frame", nullptr},
    {VellAnimTimelinePanel::kPreviousFrame, 236, 1039, 1065, "Previous Frame", nullptr},
    {VellAnimTimelinePanel::kPlayWorkArea, 272, 1040, 1041, "Play Work Area",
     "Use the Green and Red markers on the\rTimeline to set the work area."},
    {VellAnimTimelinePanel::kPlayWhole, 308, 1042, 1031, "Play / Stop",
     "Plays to end of Timeline.\r\rIgnores Green and Red\rworkspace markers."},
    {VellAnimTimelinePanel::kNextFrame, 344, 1032, 1033, "Next Frame", nullptr},
    {VellAnimTimelinePanel::kLastFrame, 380, 1034, 1035, "Jump To Last Frame", nullptr},
    {VellAnimTimelinePanel::kLoopNoPause, 429, 1036, 1037, "Loop animation with no pause.", nullptr},
    {VellAnimTimelinePanel::kLoopWithPause, 465, 1050, 1043, "Loop animation. Pause between loops.", nullptr},
    {VellAnimTimelinePanel::kMotionPaths, 514, 1200, 1199, "Show/Hide Motion Paths", nullptr},
};
constexpr int kTransportY = 37;

// The ids routed to the panel's command handler; the others are not the panel's.
bool routedToPanel(int id) {
    // onCommand() asks this before handleCommand(), so a new command needs its id here as well as
    // a case in the switch. Some ids pass without having a case, such as 10011, and end in the
    // default branch. Menu items such as kRate24 are not listed because they arrive as the value
    // of their menu's command.
    return (id >= 10011 && id <= 10016) || id == 10018 || id == 10019 || id == 10022 || id == 10029 || id == 10043 ||
           id == 10049 || id == 10050 || id == 10053 || id == 10054 || (id >= 10057 && id <= 10059) || id == 10069 ||
           id == 10071 || id == 10072 || (id >= 10079 && id <= 10089) || (id >= 10279 && id <= 10282) || id == 10285;
}

constexpr char kObjectPresetsTip[] = "This menu contains animation presets\rfor Objects";
constexpr char kObjectPresetsHelp[] =
    "A preset is applied to all objects on a\rsingle animation track.\r\rOnce a preset is applied the Pose and\r"
    "Transition controls can be changed to\rcustomize the animation.\r\rIf you have tweaked your objects be sure\r"
    "to use the \u201cSet As Starting Position\u201d\rcommand from this menu before applying\ra preset.\r\rIf an "
    "Object Animation looks off-center,\rdelete the camera track and re-apply the\rObject Animation.";
constexpr char kObjectTryHelp[] =
    "Pressing this button chooses a preset at\rrandom from the list of Object Animations.\r\rHolding Option/Alt "
    "when clicking TRY will\rstep in reverse through the animations\rpreviously selected by the TRY button.";
constexpr char kCameraPresetsTip[] = "This menu contains animation presets for\rthe Camera";
constexpr char kCameraPresetsHelp[] =
    "It\u2019s best not to mix Camera Animation\rpresets with Object Animation presets.\r\rCamera Poses are usually "
    "one frame long.\r\rYou can easily select one-frame poses by\rselecting a transition segment next to the\r"
    "target pose, and then using the left/right\rarrow keys on your keyboard to step the\rselection to the left or "
    "right.";
constexpr char kCameraTryHelp[] =
    "Pressing this button chooses a preset at\rrandom from the list of Camera Animations.\r\rHolding Option/Alt "
    "when clicking TRY will\rstep in reverse through the animations\rpreviously selected by the TRY button.";

// WM_TIMER carries this id in wParam; onOtherMessage() compares against it and the destructor
// kills the timer by it, so the timer must be started with the same id.
constexpr int kPlaybackTimerId = 0;
// Zero in spaceDownTime_ means the bar is up, so a press has to be reported with a nonzero tick
// count.
constexpr uint32_t kKeyUp = 0;

} // namespace

// Creates no controls, since they need a native window; build() makes them later. What is settled
// here is the track manager, which the other methods dereference without a check.
VellAnimTimelinePanel::VellAnimTimelinePanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                             std::unique_ptr<TimelinePanelHost> host)
    : VellPanelStandIn(bounds, parent, title, "VellAnimTimelinePanel"), host_(std::move(host)) {
    // Borrowed from the host, which keeps ownership; host_ is the member to test because the
    // parameter has already been moved from.
    manager_ = host_ != nullptr ? host_->trackManager() : nullptr;
    if (manager_ == nullptr) {
        // Covers both a missing host and a host without a manager, so manager_ is not null from
        // here on.
        ownManager_ = std::make_unique<VellTrackManager>();
        manager_ = ownManager_.get();
    }
    setToolTip(kShortHelp);
    setHelpText(kLongHelp);
}

// The body runs before the members are destroyed, so the track manager still exists while the
// track control, which was built on a reference to it, goes away.
VellAnimTimelinePanel::~VellAnimTimelinePanel() {
    if (timerHandle_ != 0 && nativeHandle() != nullptr) KillTimer(nativeHandle(), kPlaybackTimerId);
    // The controls are the panel's: the window base only unlinks its children.
    tracks_.reset();
    // If build() never ran, these pointers are still null and deleting them does nothing, so no
    // test of built_ is needed.
    delete trackCommandsMenu_;
    delete objectPresets_.menu;
    delete objectTry_;
    delete cameraPresets_.menu;
    delete cameraTry_;
    delete setWarpTarget_;
    delete frameRateMenu_;
    delete startCaption_;
    delete startField_;
    delete durationCaption_;
    delete durationField_;
    for (ovPictureButton* button : transport_) delete button;
}

// Can be called at any time and as often as wanted: it returns at once while there is no native
// window or when the controls exist. onSize(), refresh() and handleCommand() each call it first,
// so whichever comes first after the window is created builds the panel.
void VellAnimTimelinePanel::build() {
    if (built_ || nativeHandle() == nullptr) return;
    // Set before the work, not after it: layout() below returns early without it, and refresh()
    // below calls build() again, which would otherwise start a second set of controls.
    built_ = true;
    registerTimelineResources();
    ovRect client;
    getClientRect(client);
    // The controls on the right are placed from this width. With the floor of 975 the Start
    // caption begins no further left than 655, clear of the last transport button, which ends at
    // 550; a narrow window cuts them off instead of overlapping the two groups.
    const int w = std::max(client.width(), 975);
    trackCommandsMenu_ = new ovMenu(box(10, 39, 130, 17), this, kTrackCommands, 0, nullptr, false);
    trackCommandsMenu_->setToolTip("Contains commands that\roperate on the Timeline");
    objectPresets_.menu = new ovMenu(box(200, 7, 160, 25), this, kObjectPresets, 0, nullptr, false);
    objectPresets_.menu->setTitle(objectPresets_.name, false, false);
    objectPresets_.menu->setToolTip(kObjectPresetsTip);
    objectPresets_.menu->setHelpText(kObjectPresetsHelp);
    objectTry_ = new ovButton(box(370, 7, 35, 25), this, "TRY", kObjectTry, false, nullptr);
    objectTry_->setToolTip("The Object Animation TRY button");
    objectTry_->setHelpText(kObjectTryHelp);
    cameraPresets_.menu = new ovMenu(box(429, 7, 160, 25), this, kCameraPresets, 0, nullptr, false);
    cameraPresets_.menu->setTitle(cameraPresets_.name, false, false);
    cameraPresets_.menu->setToolTip(kCameraPresetsTip);
    cameraPresets_.menu->setHelpText(kCameraPresetsHelp);
    cameraTry_ = new ovButton(box(599, 7, 35, 25), this, "TRY", kCameraTry, false, nullptr);
    cameraTry_->setToolTip("The Camera Animation TRY button");
    cameraTry_->setHelpText(kCameraTryHelp);
    setWarpTarget_ = new ovButton(box(658, 7, 160, 25), this, "Set Warp Target", kSetWarpTarget, false, nullptr);
    // Stays disabled until refresh() finds a warp track as the first selected track.
    setWarpTarget_->disable();
    // The bounds given here to the time captions and fields hold only until layout(true) at the
    // end of build(), which sets slightly different ones.
    startCaption_ = new ovCaption(box(w - 320, 39, 28, 12), this, "Start", 0, ovCaption::kLeftTop);
    startField_ = new ovEditField(box(w - 290, 37, 60, 17), this, kStartField);
    startField_->setToolTip("Set the start time for\rthe animation timeline.");
    addTabStop(startField_);
    durationCaption_ = new ovCaption(box(w - 218, 39, 45, 12), this, "Duration", 0, ovCaption::kLeftTop);
    durationField_ = new ovEditField(box(w - 174, 37, 60, 17), this, kDurationField);
    durationField_->setToolTip("Set the duration of the\ranimation timeline.");
    addTabStop(durationField_);
    for (int i = 0; i < kTransportCount; ++i) {
        const TransportButton& t = kTransport[i];
        transport_[i] = new ovPictureButton(box(t.x, kTransportY, 36, 22), this, t.command, 0);
        transport_[i]->setNormalPicture(t.normalPicture);
        transport_[i]->setPressedPicture(t.pressedPicture);
        // A switched-on button keeps its pressed look, which is how the loop modes and motion
        // paths show their state.
        transport_[i]->setOnPicture(t.pressedPicture);
        transport_[i]->setToolTip(t.tip);
        if (t.help != nullptr) transport_[i]->setHelpText(t.help);
    }
    // Loop with no pause and the motion paths start on.
    transportButton(kLoopNoPause)->setOn();
    transportButton(kMotionPaths)->setOn();
    frameRateMenu_ = new ovMenu(box(w - 100, 37, 82, 17), this, kFrameRate, 0, nullptr, false);
    frameRateMenu_->addItem("Show Time Code", kShowTimeCode);
    frameRateMenu_->addItem("Show Frames", kShowFrames);
    frameRateMenu_->addSeparator();
    frameRateMenu_->addItem("15 FPS", kRate15);
    frameRateMenu_->addItem("24 FPS", kRate24);
    frameRateMenu_->addItem("25 FPS", kRate25);
    frameRateMenu_->addItem("29.97 FPS", kRate2997);
    frameRateMenu_->addItem("30 FPS", kRate30);
    frameRateMenu_->addItem("Custom...", kRateCustom);
    // With the separator counted as entry 2, the rates begin at index 3 and 30 FPS is index 7. The
    // two calls below thus choose one entry on each side of the split: time code, then 30 FPS.
    frameRateMenu_->setSplitIndex(3);
    frameRateMenu_->setCurrentIndex(0);
    frameRateMenu_->setCurrentIndex(7);
    frameRateMenu_->setToolTip("Choose the Timebase in Frames Per Second");
    // The string table leaves the button's first text unset: it starts with the rate's own text.
    showFrameRate();
    // ruler() returns null until this exists, and refresh() dereferences the ruler, so the control
    // must be made before the refresh below.
    tracks_ = std::make_unique<VellMultiTrackControl>(*manager_, "Tracks", box(0, 68, 951, 104), this, 0);
    tracks_->setStopPlayback([this] { stopPlayback(); });
    // The hooks capture this panel, which owns the track control and destroys it first in its
    // destructor, so they do not outlive what they point to. Those that need the host test for it,
    // because the panel also works without one.
    VellMultiTrackControl::Hooks hooks;
    hooks.syncSelection = [this](bool forced) {
        if (host() != nullptr) host()->syncSelection(forced);
    };
    hooks.deselectAllObjects = [this] {
        if (host() != nullptr && host()->scene() != nullptr) host()->scene()->clearSelection(true);
    };
    // The controls panel hears of the new selection before the timeline refreshes itself. The
    // refresh passes false, so it neither invalidates the track area nor sets the time again.
    hooks.selectionChanged = [this] {
        tellPanel(kControlsPanelKind, 0);
        refresh(false);
    };
    hooks.setTime = [this](int frame) { setTime(frame, true); };
    hooks.frameKeyDown = [this](ovEvent& event) { onKeyDown(event); };
    hooks.scrap = [this]() -> ObjectScrap* { return host() != nullptr ? host()->objectScrap() : nullptr; };
    hooks.message = [this](const char* text) { message(text); };
    tracks_->setHooks(std::move(hooks));
    if (host() != nullptr) tracks_->setListHost(host()->makeLayerListHost());
    rebuildTrackCommandsMenu();
    rebuildPresetMenus();
    layout(true);
    refresh(false);
    // Read after refresh() has moved the marker to the manager's frame, so the panel starts out in
    // step with it.
    lastSyncedFrame_ = rulerValue();
}

// Finds the button by its place in kTransport. The result is null for a command outside the table
// and also before build() has filled transport_; callers here use it only once the panel is built,
// with ids from the table.
ovPictureButton* VellAnimTimelinePanel::transportButton(int command) const {
    for (int i = 0; i < kTransportCount; ++i)
        if (kTransport[i].command == command) return transport_[i];
    return nullptr;
}

ovTimeline* VellAnimTimelinePanel::ruler() const {
    return tracks_ != nullptr ? tracks_->ruler() : nullptr;
}

// The marker's frame once the ruler exists, before that the manager's frame cut to a whole number:
// 12.9 gives 12.
int VellAnimTimelinePanel::rulerValue() const {
    return ruler() != nullptr ? ruler()->currentFrame() : static_cast<int>(std::trunc(manager_->currentFrame()));
}

int VellAnimTimelinePanel::shownFrame() const {
    return rulerValue();
}

// The first size event with a native window builds the panel. build() then runs layout(true)
// itself, and the layout(false) here follows on the finished controls.
bool VellAnimTimelinePanel::onSize(ovEvent&) {
    build();
    layout(false);
    return true;
}

// Moves only what depends on the window size: the track area, the time fields and the frame-rate
// menu. The preset row and the transport buttons keep the positions build() gave them.
void VellAnimTimelinePanel::layout(bool initial) {
    if (!built_) return;
    if (parent() != nullptr) setContentHeight(kMinimumHeight, false);
    ovRect client;
    getClientRect(client);
    // The track area may shrink to 350 wide, while the controls above it count on 975. A client
    // area of 600 by 100 gives tracks of 600 by 75 (143 - 68), and the Start field at x = 680,
    // outside the visible part.
    const int width = std::max(client.width(), 350), height = std::max(client.height(), kMinimumHeight);
    tracks_->setBounds(box(0, 68, width, height - 68));
    tracks_->layout(initial);
    const int w = std::max(client.width(), 975);
    frameRateMenu_->setBounds(box(w - 100, 37, 82, 17));
    if (startCaption_ != nullptr) {
        startCaption_->setBounds(box(w - 325, 39, 28, 15));
        startField_->setBounds(box(w - 295, 37, 70, 17));
        durationCaption_->setBounds(box(w - 218, 39, 45, 15));
        durationField_->setBounds(box(w - 174, 37, 70, 17));
    }
}

void VellAnimTimelinePanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    refresh(false);
}

void VellAnimTimelinePanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    refresh(true);
}

// Copies the manager's state into the controls, in one direction only. With selectionChanged it
// also invalidates the track area and sets the time again, unless another panel's control is
// pressed.
void VellAnimTimelinePanel::refresh(bool selectionChanged) {
    if (sliderDrag_.dragging) {
        sliderDrag_.refreshHeldBack = true;
        // Accumulates over the drag: a refresh(true) followed by a refresh(false) still leaves
        // true, so a selection change is not lost behind a later plain refresh.
        sliderDrag_.heldSelectionChange |= selectionChanged;
        return;
    }
    // If this is the call that builds the panel, build() runs a refresh(false) of its own; the
    // nested call finds built_ set and does not build again.
    build();
    if (!built_) return;
    VellTrackManager& m = *manager_;
    AnimTrack* selected = m.firstSelectedTrack(false);
    if (selected != nullptr && selected->trackType() == AnimTrack::kWarpTrack)
        setWarpTarget_->enable();
    else
        setWarpTarget_->disable();
    // The camera presets follow the lock state of row 0. The count is tested first so that
    // track(0) is not asked for in an empty list.
    const bool cameraLocked = m.trackCount() > 0 && m.trackLockState(m.track(0)) == 2;
    if (cameraLocked) {
        cameraPresets_.menu->disable();
        cameraTry_->disable();
    } else {
        cameraPresets_.menu->enable();
        cameraTry_->enable();
    }
    ovPictureButton* paths = transportButton(kMotionPaths);
    // Mode 4 is the one that counts as hidden; without a host the paths count as shown, matching
    // the state build() starts the button in.
    const bool pathsShown = host() == nullptr || host()->motionPathMode() != 4;
    if (pathsShown != paths->isOn()) pathsShown ? paths->setOn() : paths->setOff();
    // Indices 0 and 1 are Show Time Code and Show Frames, in the order build() added them.
    frameRateMenu_->setCurrentIndex(m.displayAsFrames() ? 1 : 0);
    showFrameRate();
    ovTimeline& r = *ruler();
    r.setCurrentFrame(static_cast<int>(std::trunc(m.currentFrame())));
    r.setShowsFrameNumbers(m.displayAsFrames());
    r.setFrameRate(m.framesPerSecond());
    r.setProjectStart(m.frameStart());
    r.setProjectEnd(m.frameEnd());
    r.setVisibleStart(m.visibleFrameStart());
    r.setVisibleEnd(m.visibleFrameEnd());
    r.setWorkStart(m.workFrameStart());
    r.setWorkEnd(m.workFrameEnd());
    r.redraw();
    // The third value is a length, not an end: a range from 30 to 120 shows a duration of 90. The
    // current frame is read back from the ruler, so the field agrees with the marker.
    showTimeFields(r.currentFrame(), m.frameStart(), m.frameEnd() - m.frameStart());
    tracks_->refreshScrollRanges();
    tracks_->syncRows();
    if (!isHidden()) tracks_->show();
    // A pressed control of another panel holds the rows where they are until it is released.
    if (selectionChanged && !controlPressed_) {
        // Counts the passes that got this far; those held back by a drag or a pressed control are
        // not included.
        ++trackLayouts_;
        tracks_->invalidate();
        // Sets the frame the manager already has, without asking for notification.
        setTime(static_cast<int>(std::trunc(m.currentFrame())), false);
    }
    rebuildTrackCommandsMenu();
}

void VellAnimTimelinePanel::rebuildRowLabels() {
    if (tracks_ != nullptr) manager_->refreshTimelineLayers();
}

void VellAnimTimelinePanel::resetState() {
    VellPanelStandIn::resetState();
    spaceDownTime_ = 0;
    playing_ = false;
    // This flag is not a member of the panel, so clearing playing_ alone would leave scrubbing
    // switched on.
    ovSetTimelineScrubbing(false);
    playWorkAreaPending_ = false;
    // With the paths empty, neither preset menu has a last-chosen preset to list again under its
    // fixed items.
    objectPresets_.recentPath.clear();
    cameraPresets_.recentPath.clear();
}

void VellAnimTimelinePanel::setSpaceDownTime(uint32_t ticks) {
    // Only a change between up and down gets through. If the bar went down at tick 5000 and a
    // repeat reports 5033, the call returns and 5000 stays as the start of the press.
    if ((spaceDownTime_ == kKeyUp) == (ticks == kKeyUp)) return;
    spaceDownTime_ = ticks;
    // The scene view's tool state follows the space bar.
    tellPanel(kPreviewPanelKind, 0);
}

void VellAnimTimelinePanel::onIdle() {
    if (!playWorkAreaPending_) return;
    // Cleared before the command is sent, so another idle pass during that command does not start
    // playback a second time.
    playWorkAreaPending_ = false;
    sendCommand(kPlayWorkArea, 0, ovEvent::kOther);
}

// A timer message may still be queued after its timer was killed; with timerHandle_ at 0 it goes
// to the base class and does not advance playback. A tick that arrives during scrubbing is dropped
// here, not passed on.
bool VellAnimTimelinePanel::onOtherMessage(ovEvent& event) {
    // The playback timer fires on the panel's own window, so the tick reaches this panel without any lookup.
    if (event.message == WM_TIMER && event.wParam == kPlaybackTimerId && timerHandle_ != 0) {
        if (!isScrubbing()) playbackTick();
        return false;
    }
    return VellPanelStandIn::onOtherMessage(event);
}

// The timeline's own keys are tried first and end the call; whatever is left goes to the host. The
// tests include selection and modifiers, so key 8 with no segment selected, or 1038 without
// Control, still reaches the host.
bool VellAnimTimelinePanel::onKeyDown(ovEvent& event) {
    VellTrackManager& m = *manager_;
    const int key = event.key;
    if ((key == 8 || key == 1046) && m.firstRowWithSelectedSegment(nullptr) >= 0) {
        m.deleteSelectedSegments(true);
        return false;
    }
    if (key == 1036) {
        // Shift chooses the start of the work area over the start of the whole range.
        setTime(event.shift ? m.workFrameStart() : m.frameStart(), false);
        return false;
    }
    if ((key == 1038 || key == 1040) && event.control) {
        const int step = event.shift ? 10 : 1;
        const double current = m.currentFrame();
        // The step stops at the ends of the range: from frame 4 with a start of 0, a step back of
        // 10 gives max(0, -6) = 0. Fractions are cut afterwards, so one step back from 12.7 lands
        // on 11.
        const double frame = key == 1038 ? std::max<double>(m.frameStart(), current - step)
                                         : std::min<double>(m.frameEnd(), current + step);
        setTime(static_cast<int>(std::trunc(frame)), false);
        return false;
    }
    if (host() != nullptr) host()->frameKeyDown(event);
    return false;
}

bool VellAnimTimelinePanel::onKeyUp(ovEvent& event) {
    if (host() != nullptr) host()->frameKeyUp(event);
    return false;
}

bool VellAnimTimelinePanel::onCommand(ovEvent& event) {
    // Tab from a field moves the focus on and is no edit.
    if (event.value == ovControl::kTabSeen && (event.commandId == kStartField || event.commandId == kDurationField)) {
        // Goes straight to ovTabbedWindow, passing over VellPanelStandIn and handleCommand(), so
        // tabbing out of Start or Duration does not run applyFrameRange().
        ovTabbedWindow::onCommand(event);
        return true;
    }
    // The time synchronisation is the panel's own echo of every marker move, not a command given to it.
    if (event.commandId != kTimeSync) VellPanelStandIn::onCommand(event);
    // The base class has already seen the command by now, so ids that are not the panel's are
    // still reported to it before being dropped here.
    if (!routedToPanel(event.commandId)) return true;
    handleCommand(event);
    return true;
}

// Translates a command id into one call. For menus event.value is the chosen item, for fields the
// kind of edit event. The result is false on every path and onCommand() ignores it.
bool VellAnimTimelinePanel::handleCommand(ovEvent& event) {
    build();
    if (!built_) return false;
    const int id = event.commandId;
    switch (id) {
    case kZoomIn:
    case kZoomOut:
    case kZoomFit: zoom(id, event.shift); break;
    case kTimeSync: synchroniseTime(event.value); break;
    case kScrollFrames: scrollFrames(event); break;
    case kScrollRows: scrollRows(event); break;
    case kTrackCommands: trackCommand(event.value); break;
    case kMotionPaths: toggleMotionPaths(); break;
    case kAddPose: addPose(event.value); break;
    case kAddTransition: addTransition(); break;
    case kSetStartingPosition: setAsStartingPosition(); break;
    case kReverseArch: reverseArchDirection(); break;
    case kFrameRate:
        // kChangeStarts arrives in the same value as the item ids, so it is filtered out before
        // the value is taken as a rate or display choice.
        if (event.value != ovControl::kChangeStarts) changeFrameRate(event.value);
        break;
    case kConvertTrack: convertTrack(); break;
    case kTypedTime:
        if (event.value == ovControl::kActionDone) goToTypedTime();
        break;
    case kStartField:
    case kDurationField:
        // Either field applies the whole range, since the end frame depends on both start and
        // duration. Other field events are ignored until the edit is done.
        if (event.value == ovControl::kActionDone) applyFrameRange();
        break;
    case kFirstFrame:
    case kPreviousFrame:
    case kNextFrame:
    case kLastFrame: step(id); break;
    case kPlayWhole:
    case kPlayWorkArea: startPlayback(id); break;
    case kLoopNoPause:
    case kLoopWithPause: {
        // Switching one loop mode on switches the other off.
        ovPictureButton* pressed = transportButton(id);
        ovPictureButton* other = transportButton(id == kLoopNoPause ? kLoopWithPause : kLoopNoPause);
        // Pressing the mode that is on switches it off and leaves both off. From no pause on, a
        // press of the pause button swaps the two, and a second press of it turns looping off
        // altogether.
        pressed->isOn() ? pressed->setOff() : pressed->setOn();
        if (pressed->isOn()) other->setOff();
        break;
    }
    case kSetWarpTarget: setWarpTarget(); break;
    case kObjectPresets:
    case kCameraPresets:
        handlePresetCommand(event.value, id == kObjectPresets ? objectPresets_ : cameraPresets_);
        // Done for any value the preset menus send, after the item has been handled.
        if (host() != nullptr) host()->focusFrameWindow();
        break;
    case kObjectTry: tryObjectPreset(event.alt); break;
    case kCameraTry: tryCameraPreset(event.alt); break;
    default: break;
    }
    return false;
}

// Does nothing without a host or when the host finds no panel of that kind: the cast of a null
// pointer is null and the second test fails too. A panel that is not a VellPanelStandIn is told
// without the mode, as its selectionChanged() is called with no argument.
void VellAnimTimelinePanel::tellPanel(int kind, int mode) {
    if (host() == nullptr) return;
    ovPanelChild* panel = host()->findPanel(kind);
    if (auto* standIn = dynamic_cast<VellPanelStandIn*>(panel))
        standIn->selectionChanged(mode);
    else if (panel != nullptr)
        panel->selectionChanged();
}
