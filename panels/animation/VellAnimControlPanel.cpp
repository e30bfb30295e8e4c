// The Animation Controls panel's construction, its two modes, the layout of its containers and the routing of
// its commands.
#include "panels/animation/VellAnimControlPanel.h"

#include "toolkit/ovPrompt.h"

#include "animation/VellTrackManager.h"
#include "foundation/UserAlert.h"
#include "panels/animation/AnimControlColours.h"
#include "panels/animation/VellAnimPane.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"

#include <algorithm>

namespace {

// In these texts \r marks a line break inside a tool tip or help balloon, so the wording is broken
// by hand to keep the lines short.
constexpr const char* kDescription = "This panel contains all of the controls for\rposing and moving objects, and "
                                     "warping\robjects.";
constexpr const char* kHelp = "Setting Camera poses must be done in the\r3D preview window.\r\rObjects can be posed "
                              "by dragging them in\rthe 3D preview window, but that's called\rtweaking and we "
                              "recommend against that.";
constexpr const char* kParentingHelp = "Choosing a parent locks this track\rto the motion of the parent object.\r\r"
                                       "Parenting can be changed at every segment.\rHold Shift to parent for a "
                                       "single segment.";
constexpr const char* kTransitionParentingHelp = "Choosing a parent locks this track to the\rmotion of the parent "
                                                 "object.\r\rParenting can be changed at every segment.\rHold Shift "
                                                 "to parent for a single segment.";
constexpr const char* kResetTweaksTip = "Removes any custom tweaks that have\rbeen applied to objects in the 3D "
                                        "preview\rwindow.";
constexpr const char* kResetTweaksHelp =
    "Use this feature to remove tweaks but still\rkeep the Pose settings.\r\rTweaks are applied when you use "
    "the\rmanipulation tools in the 3D Preview window\rto change an object's position.\r\rIf you are creating an "
    "Object Animation\rPreset do NOT use tweaks or else objects\rwill not end up in the correct positions.";
constexpr const char* kResetPoseTip = "Remove tweaks and returns all Pose\rsettings to their default state.";
constexpr const char* kSelectedPosesHelp = "Works only on the selected Pose(s).";
constexpr const char* kResetAllTip = "Removes tweaks, sets the Pose to default\rstate, and returns objects to their "
                                     "Original\rStarting Positions.";
constexpr const char* kResetAllHelp =
    "Works only on the selected Pose(s).\r\rThe Original Starting Position is where an\robject was located before "
    "using the Set As\rStarting Position command. This is usually\rwhere objects were located when they were\r"
    "created.";
constexpr const char* kResetTransitionTip = "Sets all transition controls back\rto default values.";
constexpr const char* kConvertNotice = "This track needs to be converted to the new animation format in order to "
                                       "edit it.\rConversion may cause slight changes in position.";

// The three separator greys.
constexpr int kBarGrey = 117;
// The light and dark greys are drawn as two touching one-pixel lines by addLinePair, which gives a
// two-tone separator.
constexpr int kLineLight = 153;
constexpr int kLineDark = 102;
constexpr int kBarGap = 5;

// Turns a position and a size into the edge coordinates that ovRect takes: at(15, 1, 43, 16) gives
// left 15, top 1, right 58, bottom 17. The layout code in this file therefore reads as x, y,
// width, height.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// Looks up interface text by its number and uses the built-in English only when the lookup returns
// null. A string that is found but empty is returned as it is, without the fallback.
const char* text(int number, const char* fallback) {
    const char* found = uiString(number);
    return found != nullptr ? found : fallback;
}

// The command ids each handler takes, as ranges (a single id is a range of one).
struct IdRange {
    // Both ends are inclusive, so {10073, 10074} takes two ids and {10076, 10076} takes one.
    int first, last;
};
// This table is consulted late in onCommand, after the control groups have been asked about the
// id. An id listed here that a group also claims never reaches handlePoseCommand through the
// table.
constexpr IdRange kPoseCommands[] = {{10073, 10074}, {10076, 10076}, {10078, 10078}, {10184, 10185},
                                     {10187, 10187}, {10195, 10195}, {10210, 10214}, {10217, 10217},
                                     {10219, 10225}, {10227, 10227}, {10233, 10234}, {10236, 10239},
                                     {10253, 10262}, {10267, 10267}, {10286, 10287}, {10304, 10322}};
// Covers the advanced ids of TransitionControls, for example 10132 to 10137 for overshoot,
// flattening, twist and cascade. An id that neither a control group nor one of these tables claims
// goes on towards the parent window, so a new transition control needs its id covered here.
constexpr IdRange kTransitionCommands[] = {
    {10075, 10075}, {10077, 10077}, {10107, 10109}, {10120, 10121}, {10124, 10124}, {10127, 10127},
    {10129, 10130}, {10132, 10137}, {10139, 10142}, {10145, 10145}, {10148, 10149}, {10159, 10165},
    {10176, 10176}, {10178, 10178}, {10183, 10183}, {10277, 10278}, {10288, 10289}};
// Ids matched here are swallowed without any action. The table keeps easy ids that no control
// group claimed from travelling on to the parent window.
constexpr IdRange kEasyCommands[] = {{10110, 10110}, {10122, 10122}, {10125, 10125}, {10128, 10128}, {10131, 10131},
                                     {10138, 10138}, {10143, 10143}, {10186, 10186}, {10188, 10188}, {10218, 10218},
                                     {10226, 10226}, {10228, 10232}, {10235, 10235}, {10299, 10303}};
// The four ids are the camera window's start smoothing, end smoothing, ease and ease amount, the
// same values as the kCamera constants of TransitionControls.
constexpr IdRange kCameraTransitionCommands[] = {{10123, 10123}, {10126, 10126}, {10144, 10144}, {10146, 10146}};

// The array length is deduced from the argument, so a table can grow without a separate count to
// keep in step. The scan is linear and does not need the ranges to be sorted.
template <size_t N>
bool inRanges(const IdRange (&ranges)[N], int id) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

} // namespace

// Sets only the panel's own tip and help text. Every control pointer stays unusable until
// ensureBuilt has run, so methods that can be called earlier have to check built_ or the pointer.
VellAnimControlPanel::VellAnimControlPanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellPanelStandIn(bounds, parent, title, "VellAnimControlPanel") {
    setToolTip(kDescription);
    setHelpText(kHelp);
}

// Controls go first, then the panes that parent them. The control groups put their controls into
// the same controls_ list, so this one loop frees those too, and a group must not delete them
// itself.
VellAnimControlPanel::~VellAnimControlPanel() {
    // The callback registered in ensureBuilt captures this, so it is cleared before anything is
    // torn down. Otherwise a later preset change would call into a destroyed panel.
    if (presetMenus_ != nullptr && tracks() != nullptr) tracks()->setPresetMenusChanged(nullptr);
    for (ovControl* control : controls_) delete control;
    // The section windows and strips before the main pane that holds some of them.
    for (int i = kContainerCount - 1; i >= 0; --i) delete containers_[i];
}

// The controls need the panel's native window, which the frame makes after constructing the panel; the first
// refresh, size or command builds them.
void VellAnimControlPanel::ensureBuilt() {
    // Without a native handle the method returns with built_ still false, so the next size or
    // command event tries again. Once built, further calls cost only this test.
    if (built_ || nativeHandle() == nullptr) return;
    // Set before the building starts, so that an event raised while controls are being created
    // cannot start a second build. It also has to be true by the time layoutPanes is called at the
    // end, since that returns early otherwise.
    built_ = true;
    buildModeBoxes();
    // The containers must exist before the builders and control groups below, because those take
    // their parent panes from containers_.
    buildContainers();
    buildLeftColumn();
    buildConvertNotice();
    buildStripButtons();
    buildCameraPoseWindow();
    // The group receives controls_ by reference and adds what it creates, which leaves deletion to
    // the panel. A missing host is allowed here and passes a null direction factory.
    positioning_ =
        std::make_unique<PosePositioningControls>(containers_[kObjectPoseWindow], containers_[kObjectPoseStrip],
                                                  controls_, host_ != nullptr ? host_->directionFactory() : nullptr);
    actions_ = std::make_unique<PoseActionControls>(containers_[kObjectPoseWindow], controls_);
    warp_ = std::make_unique<WarpPoseControls>(containers_[kWarpPoseWindow], containers_[kWarpPoseStrip], controls_);
    buildTransitionControls();
    presetMenus_ = std::make_unique<SegmentPresetMenus>(containers_[kObjectPoseWindow],
                                                        containers_[kObjectTransitionWindow], controls_);
    // Fills the menus once by hand, as the callback registered next only reports later changes.
    // Both need presetMenus_ to have been created first.
    rebuildPresetMenus();
    if (tracks() != nullptr) tracks()->setPresetMenusChanged([this] { rebuildPresetMenus(); });
    // Without a host the panel starts in easy mode. The boxes must be set before layoutPanes,
    // which works out the height from them.
    setModeBoxes(host_ != nullptr && host_->advancedMode());
    containers_[kMainPane]->show();
    // Visibility is recorded beside the actual show call, so the two have to be changed together.
    containerShown_[kMainPane] = true;
    layoutPanes();
}

void VellAnimControlPanel::buildModeBoxes() {
    ovCheckbox::Style radio;
    // The radio style is applied to each box separately; setModeBoxes is what keeps exactly one of
    // the two checked.
    radio.radio = true;
    easyBox_ = new ovCheckbox(at(15, 1, 43, 16), this, text(275, "Easy"), kEasyBox, radio);
    easyBox_->setToolTip("Show a limited set of controls");
    advancedBox_ = new ovCheckbox(at(83, 1, 68, 16), this, text(276, "Advanced"), kAdvancedBox, radio);
    advancedBox_->setToolTip("Show the complete set of controls");
    controls_.push_back(easyBox_);
    controls_.push_back(advancedBox_);
}

// The main pane is created first because the section windows are its children, while the strips
// are children of the panel itself. Hiding the main pane therefore hides the windows with it, but
// not the strips.
void VellAnimControlPanel::buildContainers() {
    containers_[kMainPane] = new VellAnimPane(at(0, kModeBoxHeight, kPanelWidth, kAdvancedHeight), this);
    // The loops walk the container indices, so the strips and the windows must each stay
    // contiguous in the enumeration, with these names at the ends. The strip height of 55 is
    // provisional, as layoutPanes later gives the strips new bounds.
    for (int strip = kConvertStrip; strip <= kTransitionStrip; ++strip)
        containers_[strip] = new VellAnimPane(at(0, kModeBoxHeight, kPanelWidth, 55), this);
    for (int window = kConvertWindow; window <= kCameraTransitionWindow; ++window)
        containers_[window] = new VellAnimPane(at(110, 0, 835, 240), containers_[kMainPane]);
    // Everything starts hidden; ensureBuilt then shows the main pane alone.
    for (int i = 0; i < kContainerCount; ++i) containers_[i]->hide();
}

// Draws two bars, each 2 wide, whose left edges are kBarGap apart. For x = 99 they cover 99 to 101
// and 104 to 106, which ends just before the section windows at 110.
void VellAnimControlPanel::addBarPair(ovWindow* parent, int x) {
    // Multiplying by 257 stretches an 8-bit grey to the 16-bit channel range by repeating the
    // byte: 117 becomes 30069, and 255 would become 65535.
    const ovColor grey(kBarGrey * 257, kBarGrey * 257, kBarGrey * 257);
    for (int bar = 0; bar < 2; ++bar)
        controls_.push_back(new ovFill(at(x + bar * kBarGap, 5, 2, 210), parent, grey, false));
}

// The dark line starts one pixel right of the light one, so the two touch and read as a single
// two-pixel separator.
void VellAnimControlPanel::addLinePair(ovWindow* parent, int x) {
    const ovColor light(kLineLight * 257, kLineLight * 257, kLineLight * 257);
    const ovColor dark(kLineDark * 257, kLineDark * 257, kLineDark * 257);
    controls_.push_back(new ovFill(at(x, 5, 1, 46), parent, light, false));
    controls_.push_back(new ovFill(at(x + 1, 5, 1, 46), parent, dark, false));
}

// Builds the time fields and both sets of lower controls, one for poses and one for transitions.
// The two sets occupy the same part of the column, so they are kept in columnControls_ to be shown
// and hidden by index.
void VellAnimControlPanel::buildLeftColumn() {
    VellAnimPane* pane = containers_[kMainPane];
    const ovColor grey = animControlColour(AnimControlColour::CaptionGrey);
    caption_ = new ovCaption(at(8, 6, 85, 45), pane, text(337, "Segment\rTime"), 1, ovCaption::kCentred, &grey, true);
    controls_.push_back(caption_);
    controls_.push_back(new ovCaption(at(15, 61, 70, 12), pane, text(315, "Start"), 0, 0, &grey, true));
    startField_ = new ovEditField(at(11, 77, 77, 17), pane, kStartField, {});
    startField_->setText("0");
    startField_->setToolTip("The time when this animation\rsegment begins.");
    controls_.push_back(startField_);
    controls_.push_back(new ovCaption(at(15, 100, 70, 12), pane, text(316, "End"), 0, 0, &grey, true));
    endField_ = new ovEditField(at(11, 116, 77, 17), pane, kEndField, {});
    endField_->setText("50");
    endField_->setToolTip("The time when this animation\rsegment ends.");
    controls_.push_back(endField_);
    // The tab stops are added in reading order, start before end.
    pane->addTabStop(startField_);
    pane->addTabStop(endField_);

    poseParentMenu_ = new ovMenu(at(8, 140, 84, 17), pane, kPoseParentMenu, 0, nullptr, false);
    poseParentMenu_->setToolTip("Parenting Menu");
    poseParentMenu_->setHelpText(kParentingHelp);
    auto* resetTweaks = new ovButton(at(8, 160, 84, 17), pane, text(320, "Reset Tweaks"), kResetTweaks, false, nullptr);
    resetTweaks->setToolTip(kResetTweaksTip);
    resetTweaks->setHelpText(kResetTweaksHelp);
    resetPoseButton_ = new ovButton(at(8, 179, 84, 17), pane, text(322, "Reset Pose"), kResetPose, false, nullptr);
    resetPoseButton_->setToolTip(kResetPoseTip);
    resetPoseButton_->setHelpText(kSelectedPosesHelp);
    auto* resetAll = new ovButton(at(8, 198, 84, 17), pane, text(323, "Reset All"), kResetAll, false, nullptr);
    resetAll->setToolTip(kResetAllTip);
    resetAll->setHelpText(kResetAllHelp);
    // This menu covers y 156 to 173 and so overlaps the pose menu (140 to 157) and Reset Tweaks
    // (160 to 177). The pose set and the transition set must not be visible together.
    transitionParentMenu_ = new ovMenu(at(8, 156, 84, 17), pane, kTransitionParentMenu, 0, nullptr, false);
    transitionParentMenu_->setToolTip("Parenting Menu");
    transitionParentMenu_->setHelpText(kTransitionParentingHelp);
    auto* resetTransition =
        new ovButton(at(8, 176, 84, 17), pane, text(321, "Reset Transition"), kResetTransition, false, nullptr);
    resetTransition->setToolTip(kResetTransitionTip);
    columnControls_[kPoseParentControl] = poseParentMenu_;
    columnControls_[kResetTweaksControl] = resetTweaks;
    columnControls_[kResetPoseControl] = resetPoseButton_;
    columnControls_[kResetAllControl] = resetAll;
    columnControls_[kTransitionParentControl] = transitionParentMenu_;
    columnControls_[kResetTransitionControl] = resetTransition;
    // Hands the column's controls over for deletion and hides them. The loop stops short of
    // kConvertWindowButton, whose slot is still unfilled here; buildConvertNotice fills it and
    // registers that button itself. The index must therefore stay after the six set above.
    for (int i = 0; i < kConvertWindowButton; ++i) {
        controls_.push_back(columnControls_[i]);
        columnControls_[i]->hide();
    }
    addBarPair(pane, 99);
}

// Builds the notice twice, once on the strip and once in the section window. Both buttons send
// kConvertTrack, so onCommand needs a single route for them.
void VellAnimControlPanel::buildConvertNotice() {
    VellAnimPane* strip = containers_[kConvertStrip];
    addLinePair(strip, 150);
    controls_.push_back(new ovCaption(at(170, 5, 582, 40), strip, kConvertNotice, 0, 0));
    controls_.push_back(
        new ovButton(at(35, 20, 84, 17), strip, text(319, "Convert Track"), kConvertTrack, false, nullptr));
    VellAnimPane* window = containers_[kConvertWindow];
    controls_.push_back(new ovCaption(at(20, 5, 582, 40), window, kConvertNotice, 0, 0));
    auto* button = new ovButton(at(20, 47, 84, 17), window, text(319, "Convert Track"), kConvertTrack, false, nullptr);
    controls_.push_back(button);
    // Only the window's button gets a column slot; the strip's button simply shows and hides with
    // its strip.
    columnControls_[kConvertWindowButton] = button;
}

// The strip buttons reuse the command ids of the left column's buttons, so a click in either place
// runs the same reset code.
void VellAnimControlPanel::buildStripButtons() {
    auto* objectReset = new ovButton(at(35, 20, 84, 17), containers_[kObjectPoseStrip], text(322, "Reset Pose"),
                                     kResetPose, false, nullptr);
    objectReset->setToolTip(kResetPoseTip);
    objectReset->setHelpText(kSelectedPosesHelp);
    auto* warpReset = new ovButton(at(35, 20, 84, 17), containers_[kWarpPoseStrip], text(322, "Reset Pose"), kResetPose,
                                   false, nullptr);
    warpReset->setToolTip("Resets the Pose to default state.");
    warpReset->setHelpText(kSelectedPosesHelp);
    auto* transitionReset = new ovButton(at(35, 20, 84, 17), containers_[kTransitionStrip],
                                         text(321, "Reset Transition"), kResetTransition, false, nullptr);
    transitionReset->setToolTip(kResetTransitionTip);
    // The casts give the braced list one element type; with plain ovButton pointers the loop
    // variable would still convert, but the list is written for ovControl, the type controls_
    // holds.
    for (ovControl* control : {static_cast<ovControl*>(objectReset), static_cast<ovControl*>(warpReset),
                               static_cast<ovControl*>(transitionReset)})
        controls_.push_back(control);
    for (int strip : {kObjectPoseStrip, kWarpPoseStrip, kTransitionStrip}) addLinePair(containers_[strip], 150);
    const ovColor cameraColour = animControlColour(AnimControlColour::CameraPose);
    controls_.push_back(new ovCaption(at(150, 15, 582, 26), containers_[kCameraPoseStrip],
                                      text(350, "     Use the tools in the Scene Preview window to set camera poses."),
                                      0, 0, &cameraColour, true));
}

// The window is static text and separators and sends no commands, as camera poses are set in the
// preview window.
void VellAnimControlPanel::buildCameraPoseWindow() {
    VellAnimPane* window = containers_[kCameraPoseWindow];
    const ovColor colour = animControlColour(AnimControlColour::CameraPose);
    controls_.push_back(
        new ovCaption(at(3, 5, 582, 26), window, text(349, "     Pose Positioning"), 1, 0, &colour, true));
    controls_.push_back(new ovCaption(at(3, 45, 582, 26), window,
                                      text(350, "     Use the tools in the Scene Preview window to set camera poses."),
                                      0, 0));
    addBarPair(window, 591);
    controls_.push_back(new ovCaption(at(604, 5, 229, 26), window, "", 1, 0, &colour, true));
}

// Both groups build into the object transition window and share controls_, while
// TransitionControls also fills the transition strip and the camera window.
void VellAnimControlPanel::buildTransitionControls() {
    transitions_ =
        std::make_unique<TransitionControls>(containers_[kObjectTransitionWindow], containers_[kTransitionStrip],
                                             containers_[kCameraTransitionWindow], controls_);
    pathActions_ = std::make_unique<PathActionControls>(containers_[kObjectTransitionWindow], controls_);
}

// ---- modes and layout

void VellAnimControlPanel::setModeBoxes(bool advanced) {
    // Before the build there are no boxes to set, and the requested mode is dropped; ensureBuilt
    // asks the host for it again.
    if (easyBox_ == nullptr) return;
    if (advanced) {
        advancedBox_->check();
        easyBox_->uncheck();
    } else {
        easyBox_->check();
        advancedBox_->uncheck();
    }
}

// The checkbox is the panel's own record of the mode. Before the build this answers false, so the
// panel then counts as easy.
bool VellAnimControlPanel::isAdvanced() const {
    return advancedBox_ != nullptr && advancedBox_->isChecked();
}

// The height of the panes alone. Callers that size the whole panel add kModeBoxHeight for the row
// of mode boxes above them.
int VellAnimControlPanel::preferredHeight() const {
    return isAdvanced() ? kAdvancedHeight : kEasyHeight;
}

// Gives the main pane and the strips one common rectangle, so they lie on top of each other and
// visibility decides which is seen.
void VellAnimControlPanel::layoutPanes() {
    if (!built_) return;
    ovRect client;
    getClientRect(client);
    // A client area narrower than the panel does not shrink the panes; they keep kPanelWidth and
    // are cut off, while a wider one stretches them.
    const int width = std::max(client.width(), kPanelWidth);
    // The requested size tells the workspace frame how much room the mode wants; the frame is re-laid out by the
    // callers that change the mode, not here, since layout runs inside the frame's own layout too.
    setContentWidth(kPanelWidth, false);
    setContentHeight(preferredHeight() + kModeBoxHeight, false);
    const ovRect paneRect = at(0, kModeBoxHeight, width, preferredHeight());
    for (int pane = kMainPane; pane <= kTransitionStrip; ++pane) containers_[pane]->setBounds(paneRect);
}

bool VellAnimControlPanel::onSize(ovEvent&) {
    // The first size event may be what builds the panel. If the native window is still missing,
    // layoutPanes returns without touching the containers.
    ensureBuilt();
    layoutPanes();
    return true;
}

// ---- routing

bool VellAnimControlPanel::onCommand(ovEvent& event) {
    // The base class sees every command first and its result is ignored, whereas a command taken
    // by the tabbed window ends here.
    VellPanelStandIn::onCommand(event);
    if (ovTabbedWindow::onCommand(event)) return true;
    ensureBuilt();
    // With no controls built there is nothing to apply the command to, so it is reported as
    // handled.
    if (!built_) return true;
    // This copy keeps the id as it arrived. The mirrorEasy calls below can turn the event into the
    // advanced twin's, after which event.commandId and id differ.
    const int id = event.commandId;
    if (id == kEasyBox || id == kAdvancedBox || id == kStartField || id == kEndField)
        return handleModeAndTimeCommand(event);
    if (PosePositioningControls::isEasyCommand(id)) {
        // The easy twin hands its value to the advanced control, whose edit it then is.
        const bool oneShot = PosePositioningControls::isOneShot(id) || id == PosePositioningControls::kEasyShuffle;
        // The one-shot flag was worked out from the easy id before the event is rewritten. When
        // mirrorEasy returns false there is nothing to apply, yet the command still counts as
        // handled.
        if (positioning_ != nullptr && positioning_->mirrorEasy(event)) handlePositioningCommand(event, oneShot);
        return true;
    }
    if (PosePositioningControls::isAdvancedCommand(id)) {
        handlePositioningCommand(event, PosePositioningControls::isOneShot(id));
        return true;
    }
    if (PoseActionControls::isTabCommand(id) || PoseActionControls::isActionCommand(id) ||
        PoseActionControls::isVisibilityCommand(id)) {
        handleActionCommand(event);
        return true;
    }
    if (WarpPoseControls::isEasyCommand(id)) {
        // WarpPoseControls::isOneShot is asked about the easy id here, since id is not updated by
        // the mirroring.
        if (warp_ != nullptr && warp_->mirrorEasy(event)) handleWarpCommand(event, WarpPoseControls::isOneShot(id));
        return true;
    }
    if (WarpPoseControls::isAdvancedCommand(id)) {
        handleWarpCommand(event, WarpPoseControls::isOneShot(id));
        return true;
    }
    // The handler below reads the id from the event, so it sees the twin: kEasyArch (10128)
    // arrives there as kArch (10127).
    if (TransitionControls::isEasyCommand(id)) {
        // The easy twin hands its values to the advanced control, whose edit it then is.
        if (transitions_ != nullptr && transitions_->mirrorEasy(event)) handleTransitionCommand(event);
        return true;
    }
    if (TransitionControls::isCameraCommand(id)) {
        handleCameraTransitionCommand(event);
        return true;
    }
    if (PathActionControls::isTabCommand(id) || PathActionControls::isActionCommand(id) ||
        PathActionControls::isVisibilityCommand(id)) {
        handlePathActionCommand(event);
        return true;
    }
    // The tables are the fallback for ids no control group claimed, such as the resets and the
    // parenting menus, so they have to stay below the group tests.
    if (inRanges(kPoseCommands, id)) return handlePoseCommand(event);
    if (inRanges(kTransitionCommands, id)) return handleTransitionCommand(event);
    // The easy strips' and the camera transition's own controls come with their sections.
    if (inRanges(kEasyCommands, id) || inRanges(kCameraTransitionCommands, id)) return true;
    // What remains belongs to someone else. Events with a negative value stop here and are
    // reported as handled; the others go to the host or the parent.
    if (event.value >= 0) {
        // Convert Track is the timeline's command: the panel only passes it on.
        if (id == kConvertTrack && host_ != nullptr) {
            host_->sendTimelineCommand(kConvertTrack, event.value);
            return true;
        }
        // Reached also by Convert Track when there is no host.
        if (parent() != nullptr) return parent()->onCommand(event);
    }
    return true;
}

bool VellAnimControlPanel::handleModeAndTimeCommand(ovEvent& event) {
    switch (event.commandId) {
    case kEasyBox:
    case kAdvancedBox: {
        if (event.value != ovControl::kActionDone) return true;
        // The order below matters: the boxes are set first because preferredHeight reads them, and
        // the host is told before the segment is refreshed.
        const bool advanced = event.commandId == kAdvancedBox;
        setModeBoxes(advanced);
        if (host_ != nullptr) host_->setAdvancedMode(advanced);
        refreshSegment();
        // The workspace frame takes the mode's height.
        setContentHeight(preferredHeight() + kModeBoxHeight, true);
        // The height request above passes true where layoutPanes passes false, and the parent then
        // applies its bounds again. Doing this from layoutPanes would re-enter the frame's layout.
        if (parent() != nullptr) parent()->reapplyBounds();
        return true;
    }
    case kStartField:
    case kEndField:
        // Other notifications from the field, such as those during typing, change nothing; the
        // flag tells the handler whether the end or the start was edited.
        if (event.value == ovEditField::kCommitted) handleTimeField(event.commandId == kEndField);
        return true;
    default: return true;
    }
}

bool VellAnimControlPanel::handlePoseCommand(ovEvent& event) {
    // Preset commands are tested before the switch, whose default would otherwise swallow them
    // silently.
    if (SegmentPresetMenus::isPresetCommand(event.commandId)) {
        handlePresetCommand(event);
        return true;
    }
    switch (event.commandId) {
    case kResetTweaks:
        if (event.value == ovControl::kActionDone) resetTweaks();
        return true;
    // Parenting receives the whole event, unlike the resets, which run only on kActionDone. The
    // flag is false for a pose and true for a transition.
    case kPoseParentMenu: handleParenting(event, false); return true;
    case kResetPose:
        if (event.value == ovControl::kActionDone) resetPose();
        return true;
    case kResetAll:
        if (event.value == ovControl::kActionDone) resetAll();
        return true;
    // An id that is in the pose table but has no case is consumed here and does not reach the
    // parent window.
    default: return true;
    }
}

bool VellAnimControlPanel::handleTransitionCommand(ovEvent& event) {
    if (SegmentPresetMenus::isPresetCommand(event.commandId)) {
        handlePresetCommand(event);
        return true;
    }
    // The timing and path controls get their turn before the switch; a false result leaves the id
    // to the parenting and reset cases.
    if (handleTransitionControlCommand(event)) return true;
    switch (event.commandId) {
    case kTransitionParentMenu: handleParenting(event, true); return true;
    case kResetTransition:
        if (event.value == ovControl::kActionDone) resetTransition();
        return true;
    default: return true;
    }
}
