// VellProfileMPanel: the sequence profile tab page.
#include "panels/object_tabs/VellProfileMPanel.h"

#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "panels/object_tabs/ObjectTabControls.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovInputDialog.h"
#include "toolkit/ovMenu.h"

#include <climits>
#include <string>

namespace {

// Each number is also its menu item's id, so kCustomItem must differ from all of them.
constexpr int kChangeEveryNumbers[] = {1, 2, 3, 4, 5, 7, 10, 12, 15, 20, 24, 25, 30};

// The option is the menu item's id, so the value of a menu event can go straight to
// setCycleOption.
struct CycleItem {
    const char* text;
    int option;
};
constexpr CycleItem kCycleItems[] = {
    {"Play Once", ProfileM::kPlayOnce},
    {"Play Once, Hold", ProfileM::kPlayThenHold},
    {"Loop", ProfileM::kLoop},
    {"Ping Pong", ProfileM::kPingPong},
    {"Randomize", ProfileM::kRandomize},
    {"Reverse Once", ProfileM::kReversePlayOnce},
    {"Reverse, Hold", ProfileM::kReversePlayThenHold},
    {"Reverse Loop", ProfileM::kReverseLoop},
};

constexpr const char* kStartFrameRefused = "\rStart frame must be between 1 and Total number of frames.";
constexpr const char* kSeedRefused = "\rRandom seed must be greater than 0.";
constexpr int kOneLinePrompt = 172;
constexpr int kPromptText = 1004;
constexpr int kPromptEdit = 1003;
constexpr int kFieldText = 32;

// The text is returned as a string of its own. Callers pass its c_str() straight to
// parseWholeNumber, which is sound because the temporary lives until the end of that expression.
std::string fieldText(const ovEditField& field) {
    char text[kFieldText] = {};
    field.getText(text, sizeof text);
    return text;
}

void setNumber(ovEditField& field, int value) {
    field.setText(std::to_string(value).c_str());
}

// Committed edits of a field: Return, Tab and leaving it; the start of a change is no value yet.
bool isCommit(int value) {
    return value == ovControl::kActionDone || value == ovControl::kTabSeen;
}

} // namespace

VellProfileMPanel::VellProfileMPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host)
    : VellBasePanel(rect, pane, host) {
    // The option does not replace parseWholeNumber, which still has to refuse an empty field and a
    // number out of range.
    const ovEditFieldOptions digits{.digitsOnly = true};
    addCaption(pageBox(10, 8, 60, 16), this, "Total Frames", 0, {}, nullptr);
    totalFrames_ = std::make_unique<ovEditField>(pageBox(117, 8, 35, 16), this, kTotalFramesId, digits);
    addCaption(pageBox(10, 30, 80, 16), this, "Start Frame", 0, {}, nullptr);
    startFrame_ = std::make_unique<ovEditField>(pageBox(117, 32, 35, 16), this, kStartFrameId, digits);
    showBeforeStart_ = std::make_unique<ovCheckbox>(pageBox(10, 50, 144, 16), this, "Show before Start",
                                                    kShowBeforeStartId, ovCheckbox::Style{});
    addCaption(pageBox(10, 67, 63, 16), this, "Change every", 0, {}, nullptr);
    changeEvery_ = std::make_unique<ovMenu>(pageBox(81, 70, 72, 17), this, kChangeEveryId, 0, nullptr, false);
    for (int number : kChangeEveryNumbers) changeEvery_->addItem(std::to_string(number).c_str(), number);
    changeEvery_->addSeparator();
    changeEvery_->addItem("Custom...", kCustomItem);
    addCaption(pageBox(10, 87, 45, 16), this, "Sequence", 0, {}, nullptr);
    sequence_ = std::make_unique<ovMenu>(pageBox(57, 90, 96, 17), this, kSequenceId, 0, nullptr, false);
    for (const CycleItem& item : kCycleItems) sequence_->addItem(item.text, item.option);
    addCaption(pageBox(10, 108, 70, 16), this, "Random seed", 0, {}, nullptr);
    randomSeed_ = std::make_unique<ovEditField>(pageBox(117, 110, 35, 16), this, kRandomSeedId, digits);
}

VellProfileMPanel::~VellProfileMPanel() {
    totalFrames_.reset();
    startFrame_.reset();
    showBeforeStart_.reset();
    changeEvery_.reset();
    sequence_.reset();
    randomSeed_.reset();
}

// Null unless the current object is an ObjectX whose face is a ProfileM. A missing object or face
// needs no test of its own, since dynamic_cast gives null for null.
ProfileM* VellProfileMPanel::currentSequence() const {
    auto* extruded = host() != nullptr ? dynamic_cast<ObjectX*>(host()->currentObject()) : nullptr;
    return extruded != nullptr ? dynamic_cast<ProfileM*>(extruded->faceProfile()) : nullptr;
}

// A counter the menu offers selects its own item, as 7 does; another, such as 8, selects
// "Custom...". The number itself then appears only as the starting text of the input dialog.
void VellProfileMPanel::showChangeCounter(int counter) {
    changeEvery_->selectItem(changeEvery_->indexOfId(counter) >= 0 ? counter : kCustomItem);
}

// Any other profile, or none, disables the controls and leaves their old contents standing.
void VellProfileMPanel::updateForProfile(Profile* profile) {
    auto* sequence = dynamic_cast<ProfileM*>(profile);
    ovControl* controls[] = {totalFrames_.get(), startFrame_.get(), showBeforeStart_.get(),
                             changeEvery_.get(), sequence_.get(),   randomSeed_.get()};
    for (ovControl* control : controls) enableControl(control, sequence != nullptr);
    if (sequence == nullptr) return;
    SceneX* scene = host() != nullptr ? host()->scene() : nullptr;
    // The total comes from the scene's clock, not from the profile like the other values.
    if (scene != nullptr) setNumber(*totalFrames_, scene->sequenceClock().frameCount);
    // The profile counts frames from 0 and the page from 1: a stored 4 is shown as 5, and
    // setStartFrame takes the 1 off again.
    setNumber(*startFrame_, sequence->startFrame() + 1);
    setNumber(*randomSeed_, sequence->randomSeed());
    if (sequence->showBeforeStart() != 0)
        showBeforeStart_->check();
    else
        showBeforeStart_->uncheck();
    sequence_->selectItem(sequence->cycleOption());
    showChangeCounter(sequence->changeCounter());
}

// False for a cancelled dialog or an empty answer, with the caller's buffer untouched. The answer
// is still plain text, and the caller has to check that it is a number in range.
bool VellProfileMPanel::askCustomValue(int current, char* answer, int size) {
    ovInputDialog dialog(kOneLinePrompt, nullptr, "Set value:", kPromptText, kPromptEdit,
                         std::to_string(current).c_str(), "");
    char text[ovInputDialog::kTextSize] = {};
    if (dialog.askText(text) != 0 || text[0] == 0) return false;
    std::snprintf(answer, static_cast<std::size_t>(size), "%s", text);
    return true;
}

// Changes the scene's clock, so it takes no profile. Text that is refused brings no message: the
// last line just writes the clock's count back. It also tidies accepted text, so "007" becomes 7.
void VellProfileMPanel::setTotalFrames() {
    SceneX* scene = host()->scene();
    int count = 0;
    if (scene != nullptr && parseWholeNumber(fieldText(*totalFrames_).c_str(), 1, kMostProfileSequenceFrames, &count)) {
        setProfileSequenceFrameCount(scene, count);
        setProfileSequenceFrame(scene, -1);
        host()->refreshTimeline();
    }
    if (scene != nullptr) setNumber(*totalFrames_, scene->sequenceClock().frameCount);
}

// The clock's frame count is the upper limit; without a scene only frame 1 is accepted. With 30
// frames, 30 is stored as 29 and shown as 30 again, while 31 brings the message and the old frame
// returns to the field.
void VellProfileMPanel::setStartFrame(ProfileM& profile) {
    SceneX* scene = host()->scene();
    const int frames = scene != nullptr ? scene->sequenceClock().frameCount : 1;
    int frame = 0;
    if (!parseWholeNumber(fieldText(*startFrame_).c_str(), 1, frames, &frame)) {
        ovMessageBox(kStartFrameRefused, nullptr);
    } else {
        // The undo step is recorded before the change, so that it holds the old value; the other
        // edits of the profile keep the same order.
        recordMemberUndo(&profile, true);
        profile.setStartFrame(frame - 1);
    }
    setNumber(*startFrame_, profile.startFrame() + 1);
}

void VellProfileMPanel::setRandomSeed(ProfileM& profile) {
    int seed = 0;
    // The upper limit makes sure that an accepted seed fits an int: 2147483648 is refused just as
    // 0 is.
    if (!parseWholeNumber(fieldText(*randomSeed_).c_str(), 1, INT_MAX, &seed)) {
        ovMessageBox(kSeedRefused, nullptr);
    } else {
        recordMemberUndo(&profile, true);
        profile.setRandomSeed(seed);
    }
    setNumber(*randomSeed_, profile.randomSeed());
}

// A number from the menu is used as it is, while "Custom..." asks for one. Both end in the same
// undo step and change.
void VellProfileMPanel::chooseChangeCounter(int value, ProfileM& profile) {
    int counter = value;
    if (value == kCustomItem) {
        char answer[ovInputDialog::kTextSize] = {};
        // A cancel, an empty answer, garbage or a number past the clock's frames changes nothing.
        if (!askCustomValue(profile.changeCounter(), answer, sizeof answer) ||
            !parseWholeNumber(answer, 1, kMostProfileSequenceFrames, &counter)) {
            // The menu already stands at "Custom...", so it is set back to match the counter the
            // profile kept.
            showChangeCounter(profile.changeCounter());
            return;
        }
    } else if (changeEvery_->indexOfId(value) < 0) {
        return;
    }
    recordMemberUndo(&profile, true);
    profile.setChangeCounter(counter);
    showChangeCounter(profile.changeCounter());
}

// The result says whether the command was handled, not whether anything changed: a refused number
// or a cancelled dialog still gives true. An uncommitted field edit gives false, so half-typed
// numbers are neither read nor refused.
bool VellProfileMPanel::apply(int id, int value, ProfileM& profile) {
    switch (id) {
    case kTotalFramesId:
        if (!isCommit(value)) return false;
        setTotalFrames();
        return true;
    case kStartFrameId:
        if (!isCommit(value)) return false;
        setStartFrame(profile);
        return true;
    case kRandomSeedId:
        if (!isCommit(value)) return false;
        setRandomSeed(profile);
        return true;
    case kShowBeforeStartId:
        recordMemberUndo(&profile, true);
        // The new state is read from the checkbox itself, not from the event's value.
        profile.setShowBeforeStart(showBeforeStart_->isChecked() ? 1 : 0);
        return true;
    case kChangeEveryId: chooseChangeCounter(value, profile); return true;
    case kSequenceId:
        // A value that is not one of the menu's items is turned away before an undo step is
        // recorded.
        if (sequence_->indexOfId(value) < 0) return false;
        recordMemberUndo(&profile, true);
        profile.setCycleOption(value);
        return true;
    default: return false;
    }
}

// The profile is looked up anew for each command, so an edit goes to the object that is current
// now, not to the one last shown. A profile found also proves that there is a host, which the
// lines below rely on.
bool VellProfileMPanel::onCommand(ovEvent& event) {
    ProfileM* profile = currentSequence();
    if (profile == nullptr || !apply(event.commandId, event.value, *profile)) return false;
    // The sequences show their member for the frame at once.
    setProfileSequenceFrame(host()->scene(), -1);
    host()->refreshPreview();
    return true;
}
