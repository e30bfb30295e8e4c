// The Object Controls panel's "Layer Cycling Settings" pane: when and how fast the profiles of a layer-cycling
// object take turns, loaded from its profile sequence and applied to each selected layer-cycling object.
#include "panels/objects/VellObjectPanel.h"

#include "extrude/ObjectX.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/BusyCursor.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/SceneX.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTwirlyPane.h"

#include <cmath>

namespace {

// Start frame, show-before-start, change interval, sequence and seed belong to each object's
// profile sequence, while the total frame count belongs to the scene's sequence clock. That split
// explains why kTotalFrames is loaded, checked and applied differently from the other ids.
constexpr int kStartFrame = 201;
constexpr int kTotalFrames = 202;
constexpr int kShowBeforeStart = 203;
constexpr int kChangeEvery = 204;
constexpr int kSequence = 205;
constexpr int kRandomSeed = 206;

constexpr int kPaneHeight = 124;
constexpr int kMenuWidth = 135;
constexpr int kTotalFramesAtStart = 100;
// The clock sizes the random order by its length, so the length is kept to what a title plausibly needs.
constexpr int kMostTotalFrames = 100000;

struct MenuItem {
    const char* text;
    int id;
};
// The item id is the frame count itself, not a position: "7 Frames" has id 7 although it is the
// sixth entry. It is passed unchanged to setChangeCounter(), so text and id must agree.
constexpr MenuItem kChangeItems[] = {{"1 Frame", 1},    {"2 Frames", 2},   {"3 Frames", 3},   {"4 Frames", 4},
                                     {"5 Frames", 5},   {"7 Frames", 7},   {"10 Frames", 10}, {"12 Frames", 12},
                                     {"15 Frames", 15}, {"20 Frames", 20}, {"24 Frames", 24}, {"25 Frames", 25},
                                     {"30 Frames", 30}};
// These ids are the cycle options handed to setCycleOption() and read back by cycleOption().
// Entries can be moved within the list, but a changed id would select another option.
constexpr MenuItem kSequenceItems[] = {{"Play Once", ProfileM::kPlayOnce},
                                       {"Play Once, Hold", 2},
                                       {"Loop", ProfileM::kLoop},
                                       {"Ping Pong", 4},
                                       {"Randomize", 5},
                                       {"Reverse Once", 6},
                                       {"Reverse, Hold", 7},
                                       {"Reverse Loop", 8}};

// The table's length is deduced from the array, so the two tables can differ in size and grow
// without a count to keep in step.
template <size_t N>
ovMenu* addItemMenu(ovTwirlyPane* pane, int x, int y, int id, const MenuItem (&items)[N]) {
    ovMenu* menu = pane->addMenu(x, y, id, kMenuWidth);
    for (const MenuItem& item : items) menu->addItem(item.text, item.id);
    return menu;
}

// Decides what counts as a layer-cycling object here: one whose face profile is a ProfileM. It
// gives null for a null object or any other profile, and the callers take null as nothing to do.
ProfileM* sequenceOf(ObjectX* object) {
    return object != nullptr ? dynamic_cast<ProfileM*>(object->faceProfile()) : nullptr;
}

} // namespace

// Adds the info panes, then the extrude pane, then this one. The number fields join the tab order
// as they are created, so moving these lines also changes the order in which Tab visits them.
void VellObjectPanel::buildLayerCyclingPages(int list) {
    InfoPaneOptions info;
    info.meshing = info.smoothness = info.hardShading = true;
    buildInfoPanes(list, info);
    buildExtrudePane(list);
    ovTwirlyPane* pane = addPane(list, kPaneHeight, "Layer Cycling Settings", true);
    addTabStop(pane->addCapEd(75, 21, 70, kStartFrame, "Start Frame", 0, 1, 10));
    addTabStop(pane->addCapEd(75, 57, 70, kTotalFrames, "Total Frames", kTotalFramesAtStart, 1, 10));
    pane->addCheckbox(5, 84, kShowBeforeStart, "Show before Start frame", true);
    pane->addCaption(170, 3, "Change every");
    addItemMenu(pane, 175, 21, kChangeEvery, kChangeItems);
    pane->addCaption(170, 39, "Sequence");
    addItemMenu(pane, 175, 57, kSequence, kSequenceItems)->selectItem(ProfileM::kLoop);
    addTabStop(pane->addCapEd(251, 85, 81, kRandomSeed, "Random Seed", 0, 1, 10));
}

// Leaves the pane as it is when the object has no profile sequence. A missing scene only leaves
// out the total frame count, since the other values come from the sequence.
void VellObjectPanel::refreshLayerCyclingPane(ObjectX* object) {
    ProfileM* sequence = sequenceOf(object);
    SceneX* scene = host_ != nullptr ? host_->scene() : nullptr;
    if (sequence == nullptr) return;
    // Frames are stored from 0 and shown from 1: a stored 0 appears as 1, and
    // applyLayerCyclingCommand subtracts the 1 again.
    setFieldNumber(kStartFrame, sequence->startFrame() + 1);
    if (scene != nullptr) setFieldNumber(kTotalFrames, scene->sequenceClock().frameCount);
    setCheckState(kShowBeforeStart, sequence->showBeforeStart() != 0);
    if (auto* change = dynamic_cast<ovMenu*>(findPageControl(kChangeEvery)))
        change->selectItem(sequence->changeCounter());
    if (auto* order = dynamic_cast<ovMenu*>(findPageControl(kSequence))) order->selectItem(sequence->cycleOption());
    setFieldNumber(kRandomSeed, sequence->randomSeed());
}

// Tests a typed start frame or total before it is applied, and must run before
// applyLayerCyclingCommand, which does not check ranges itself. With a total of 100, start frames
// 1 and 100 pass while 0 and 101 are refused; a total of 100000 passes and 100001 is refused. True
// means the value was refused and the field has been given back a stored one.
bool VellObjectPanel::layerCyclingValueRefused(const ovEvent& event) {
    const int id = event.commandId;
    SceneX* scene = host_->scene();
    if ((id != kStartFrame && id != kTotalFrames) || scene == nullptr) return false;
    // Fields hold doubles, so the value is rounded to the nearest frame, 12.6 to 13, in the same
    // way as when it is applied. Both places must round alike, or the value tested would not be
    // the value stored.
    const int typed = static_cast<int>(std::lround(fieldNumber(id)));
    const int frames = scene->sequenceClock().frameCount;
    // Checked once for the selection, so that no object takes the value shown again after a refusal.
    const bool refused = id == kStartFrame ? typed < 1 || typed > frames : typed < 1 || typed > kMostTotalFrames;
    if (!refused) return false;
    warningBeep();
    if (id == kTotalFrames) {
        setFieldNumber(kTotalFrames, frames);
        return true;
    }
    // The start frame belongs to the objects, so the field is restored from the first selected
    // object that has a profile sequence. Others in the selection may hold different start frames,
    // but the field can show just one.
    DynArray<Object*> selected;
    host_->selectedObjects(selected);
    for (Object* object : selected)
        if (ProfileM* sequence = sequenceOf(dynamic_cast<ObjectX*>(object))) {
            setFieldNumber(kStartFrame, sequence->startFrame() + 1);
            break;
        }
    return true;
}

// Applies one command to one object and returns true when a setting was passed on. False means
// that the object has no profile sequence, that there is no scene, or that the id is not one of
// this pane's.
bool VellObjectPanel::applyLayerCyclingCommand(const ovEvent& event, ObjectX* object) {
    ProfileM* sequence = sequenceOf(object);
    SceneX* scene = host_->scene();
    if (sequence == nullptr || scene == nullptr) return false;
    const int id = event.commandId;
    const int typed = static_cast<int>(std::lround(fieldNumber(id)));
    switch (id) {
    case kStartFrame: sequence->setStartFrame(typed - 1); break;
    // This sets the scene's count, not the object's, so with several objects selected the same
    // total is simply set again for each.
    case kTotalFrames: setProfileSequenceFrameCount(scene, typed); break;
    case kShowBeforeStart: sequence->setShowBeforeStart(checkState(kShowBeforeStart) ? 1 : 0); break;
    case kChangeEvery: sequence->setChangeCounter(event.value); break;
    case kSequence: sequence->setCycleOption(event.value); break;
    case kRandomSeed: sequence->setRandomSeed(typed); break;
    default: return false;
    }
    return true;
}
