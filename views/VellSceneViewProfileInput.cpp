// The bevel canvas's input: presses that first offer a copy of a locked bevel, the edges' grip, the keys, and
// materials dragged onto a bevel.
#include "views/VellSceneViewProfile.h"

#include "document/NameValidation.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovAlert.h"
#include "foundation/BusyCursor.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovInputDialog.h"
#include "views/ToolShelfIds.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kYes = 1;
constexpr int kOneLineTemplate = 172;
constexpr int kPromptControl = 1004;
constexpr int kEditControl = 1003;
constexpr int kSwatchDrag = 1;
constexpr int kDockButtonDrag = 2;

constexpr const char* kLockedQuestion =
    "\rThis bevel is locked.\r\rWould you like to create a copy that you can modify?";
constexpr const char* kTakenName = "\rThat name is taken. Please try another.";
constexpr const char* kUnusableName =
    "\rA bevel name cannot hold \"/\", \"..\" or control characters. Please try another.";

// The name becomes the bevel's file and layer values: it must not walk out of a folder or hold control codes.
bool isUsableBevelName(const char* name) {
    if (name[0] == '\0' || std::strstr(name, "..") != nullptr || std::strchr(name, '/') != nullptr) return false;
    // The cast keeps bytes above 127, such as those of accented UTF-8 letters, out of the control
    // range: where char is signed, 0xC3 would read as -61 and be refused as below 32.
    for (const char* p = name; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) < 32 || *p == 127) return false;
    return true;
}

// Cuts the text to kNameBufferSize - 1 characters and ends it with a zero, so `to` must hold
// kNameBufferSize bytes.
void copyText(char* to, const char* from) {
    std::snprintf(to, kNameBufferSize, "%s", from);
}

} // namespace

// A missing scene, an empty hook or a library that is not there counts as holding no names, so
// with neither present every name is free.
bool VellSceneViewProfile::nameIsTaken(SceneX* scene, const char* name) const {
    SceneX* library = bevelHooks_.userBevels ? bevelHooks_.userBevels() : nullptr;
    return (scene != nullptr && scene->findMember(name) != nullptr) ||
           (library != nullptr && library->findMember(name) != nullptr);
}

// "Based on " and the bevel's name, or a free variant of it.
bool VellSceneViewProfile::proposeBevelName(Profile* locked, char* name) {
    // The caller's buffer must hold kNameBufferSize bytes. A bevel called "Round" is proposed as
    // "Based on Round", and makeFreeName changes that only when the scene or the library already
    // holds it.
    SceneX* scene = context().currentScene();
    std::snprintf(name, kNameBufferSize, "Based on %s", locked->name());
    makeFreeName(scene, name);
    return true;
}

void VellSceneViewProfile::makeFreeName(SceneX* scene, char* name) {
    SceneX* library = bevelHooks_.userBevels ? bevelHooks_.userBevels() : nullptr;
    // The name is tested against both holders after each change, so the loop ends only on a name
    // free in both. Without a library only the scene can have made the name taken, which is why
    // the scene needs no null test in the else branch.
    while (nameIsTaken(scene, name)) {
        if (library != nullptr)
            library->makeUniqueName(scene, name);
        else
            scene->makeUniqueName(name);
    }
}

bool VellSceneViewProfile::offerCopyOfLockedBevel(const ovEvent& event) {
    ObjectX* object = currentObject();
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    // With no style to protect, or with a long extrusion, there is nothing to ask and the press
    // goes on.
    if (style == nullptr || style->isLongExtrusion()) return true;
    const SceneViewBevelSwitches& s = bevelSwitches();
    double unitsPerPixel = 1.0;
    const Vector3 at = screenToCanvas(event.position.x(), event.position.y(), &unitsPerPixel);
    bool perim = true;
    // The side of the canvas's middle picks the bevel: a press at x = -20 asks about the perim
    // bevel, one at x = 20 about the hole bevel. When the hole bevel is hidden or not editable,
    // the right side stands for the perim bevel too.
    if (at.x < 0.0) {
        if (!s.perimeterShown) return true;
    } else {
        perim = !(s.holeShown && s.holeEditable);
    }
    Profile* bevel = perim ? style->perimProfile() : style->holeProfile();
    if (!isLockedBevel(bevel)) {
        commitTempProfiles(false);
        return true;
    }
    clearSelection(true);
    // Shared way out when the user declines or cancels. The forced sync reloads the temporary
    // bevels from the style, and the false keeps the press from editing them.
    auto refuse = [this] {
        syncTempProfiles(true);
        invalidate();
        return false;
    };
    if (ovAlert(nullptr, kLockedQuestion, "Yes", "No", nullptr, 0, nullptr) != kYes) return refuse();

    SceneX* scene = context().currentScene();
    char name[kNameBufferSize];
    proposeBevelName(bevel, name);
    // Runs until the dialog is cancelled or gives a name that is both usable and free. Nothing is
    // created before that, so cancelling after several tries leaves the scene and the library
    // unchanged.
    for (;;) {
        ovInputDialog dialog(kOneLineTemplate, nullptr, "Set bevel name:", kPromptControl, kEditControl, name,
                             "Bevel Name");
        char answer[ovInputDialog::kTextSize] = {};
        if (dialog.askText(answer) != 0) return refuse();
        if (!isUsableBevelName(answer)) {
            ovMessageBox(kUnusableName, nullptr);
            continue;
        }
        if (nameIsTaken(scene, answer)) {
            // Asked again with a free variant of the name typed.
            ovMessageBox(kTakenName, nullptr);
            copyText(name, answer);
            makeFreeName(scene, name);
            continue;
        }
        copyText(name, answer);
        break;
    }

    // One copy for the project and one for the user's library, both remembering their name as file and layer.
    SceneX* library = bevelHooks_.userBevels ? bevelHooks_.userBevels() : nullptr;
    // One name serves both copies because nameIsTaken has just found it free in both places. The
    // shape comes from the locked bevel itself, which stays unchanged.
    for (SceneX* target : {scene, library}) {
        if (target == nullptr) continue;
        auto* copy = new ProfileI(target, name);
        if (bevel->inputProfile() != nullptr) copy->profilePort().setProfile(*bevel->inputProfile());
        copy->refreshInputProfile();
        copy->setFilePath(name);
        copy->setLayerName(name);
    }
    // The new bevel goes to every selected extruded object, not only to the one shown here. The
    // kind and class code are tested first because the static casts check nothing themselves. The
    // styles are given only the name, so the copies have to exist by now.
    for (int i = 0; i < scene->selectionCount(); ++i) {
        SceneMember* member = scene->selectionAt(i);
        if (member == nullptr || member->memberKind() != kMemberObject ||
            static_cast<Object*>(member)->classCode() != 2)
            continue;
        ObjectXStyle* selected = static_cast<ObjectX*>(member)->style();
        if (selected == nullptr) continue;
        if (perim)
            selected->setPerimProfileByName(name);
        else
            selected->setHoleProfileByName(name);
    }
    // The object is still the same one, so only a forced sync brings its new bevel onto the
    // canvas.
    syncTempProfiles(true);
    if (bevelHooks_.refreshBevelMenus) bevelHooks_.refreshBevelMenus();
    if (bevelHooks_.saveUserBevels) bevelHooks_.saveUserBevels();
    commitTempProfiles(false);
    // The press that raised the question is used up even after a copy was made; the next press
    // finds an unlocked bevel and edits it.
    return false;
}

void VellSceneViewProfile::afterBevelEdit() {
    // The commit comes first, so that whoever hears bevelsChanged finds the edit already in the
    // style.
    commitTempProfiles(false);
    refreshSelection(false);
    if (bevelHooks_.bevelsChanged) bevelHooks_.bevelsChanged();
}

bool VellSceneViewProfile::onMouseDown(ovEvent& event) {
    int corner = -1;
    // gripAt answers 0 for no grip, 1 for an edge and 2 for a corner. A grip is tried before
    // anything else, so resizing the canvas never raises the locked-bevel question.
    const int edge = gripAt(event.position, &corner);
    if (edge != 0) {
        grip_.active = true;
        grip_.corner = edge == 2;
        grip_.cornerIndex = corner;
        ovRect inParent;
        getBounds(inParent);
        grip_.start = inParent;
        // The press in the outline canvas's coordinates, so the rectangle follows however it moves.
        grip_.press = ovPoint(event.position.x() + inParent.left(), event.position.y() + inParent.top());
        return true;
    }
    const int tool = currentTool();
    const bool navigating = tool >= ToolShelfId::kTumble + 1 && tool <= ToolShelfId::kArrow - 1;
    // Moving the view edits nothing, so it skips the question. A refused press is reported as
    // handled and does not reach the vector canvas's tools.
    if (!navigating && !inputState().spaceNavigating && !offerCopyOfLockedBevel(event)) return true;
    return VellSceneViewVector::onMouseDown(event);
}

bool VellSceneViewProfile::onMouseMove(ovEvent& event) {
    if (grip_.active) {
        ovRect inParent;
        getBounds(inParent);
        showGripCursor(grip_.corner ? kCornerCursor : kEdgeCursor);
        // Event positions are relative to this canvas, which itself moves during the drag. With
        // its left edge at 100, an event at x = 5 gives 105; once the edge has moved to 110 the
        // same pointer reads -5 and still gives 105, so it compares directly with grip_.press.
        followGrip(ovPoint(event.position.x() + inParent.left(), event.position.y() + inParent.top()));
        return VellSceneViewVector::onMouseMove(event);
    }
    int corner = -1;
    const int edge = gripAt(event.position, &corner);
    showGripCursor(edge == 2 ? kCornerCursor : edge == 1 ? kEdgeCursor : 0);
    return VellSceneViewVector::onMouseMove(event);
}

bool VellSceneViewProfile::onMouseUp(ovEvent& event) {
    if (grip_.active) {
        // Clearing the whole grip makes the next move look for an edge afresh. The vector canvas
        // did not see the press, so it is not told of the release either.
        grip_ = Grip();
        showGripCursor(0);
        return true;
    }
    commitTempProfiles(false);
    const bool handled = VellSceneViewVector::onMouseUp(event);
    // A pencil stroke is committed again once the vector canvas has handled the release, and the
    // other panels are told.
    if (currentTool() == ToolShelfId::kPencil) afterBevelEdit();
    return handled;
}

bool VellSceneViewProfile::onKeyDown(ovEvent& event) {
    // Both keys are taken even with nothing selected, so the vector canvas's own deletion never
    // runs from here. Unlike cut, this passes true for keepJoined.
    if (event.key == kBackspace || event.key == kKeyDelete) {
        deleteSelectedBevelPoints(true);
        return true;
    }
    if (event.key == kBackquote) {
        toggleMaximised();
        return true;
    }
    const bool handled = VellSceneViewVector::onKeyDown(event);
    if (handled) commitTempProfiles(false);
    return handled;
}

// ---- materials dropped on a bevel ----

int VellSceneViewProfile::dockSlotForDrag(ovDragCtl* source) {
    // Gives the dock slot whose material the drag carries, or -1 when it carries none that can be
    // used. A dock button's slot follows from its control id: 10809 - 10807 is slot 2. Other ids
    // can give numbers outside 0 to 5, which dragEnter turns away.
    if (source == nullptr) return -1;
    if (source->dragKind() == kDockButtonDrag) return source->id() - kFirstDockButton;
    const auto* swatch = dynamic_cast<const SwatchDragSource*>(source);
    if (source->dragKind() != kSwatchDrag || swatch == nullptr) return -1;
    const SwatchDragPayload payload = swatch->swatch();
    const int held = bevelHooks_.dockSlotOf ? bevelHooks_.dockSlotOf(payload) : -1;
    const int empty = bevelHooks_.firstEmptyDockSlot ? bevelHooks_.firstEmptyDockSlot() : -1;
    // A material in no slot borrows the first empty one for the drag; one in a slot uses its own.
    if (held < 0 && empty >= 0 && bevelHooks_.fillDockSlot) {
        bevelHooks_.fillDockSlot(empty, payload);
        borrowedDockSlot_ = empty;
        return empty;
    }
    // Still -1 when the material is in no slot and none could be borrowed, which makes dragEnter
    // refuse the drag.
    return held;
}

bool VellSceneViewProfile::dragEnter(ovDragCtl* source, ovEvent& event) {
    // The object and style are tested before the slot is looked up, because that lookup may fill
    // an empty dock slot; a drag refused here leaves the docks as they were.
    ObjectX* object = currentObject();
    if (object == nullptr || object->style() == nullptr) return false;
    const int slot = dockSlotForDrag(source);
    if (slot < 0 || slot >= kDockSlots) return false;
    dropState_ = 1;
    dropSlot_ = slot;
    ovRect client;
    getBounds(client);
    // The drag is played to the profile state as a mouse gesture: the press here, the moves in
    // dragOver and the release in drop. The camera, style, pick mode and material have to be set
    // before the press.
    profileState_.attach(dynamic_cast<Camera*>(cameraMember()), 0, client.width(), client.height(), 0);
    profileState_.setEditedStyle(object->style(), false);
    profileState_.resetPick(ProfileViewState::kEditMarkers);
    profileState_.setCurrentMaterial(slot);
    profileState_.press(event.position.x(), event.position.y(), false);
    invalidate();
    return true;
}

void VellSceneViewProfile::dragOver(ovDragCtl*, ovEvent& event, bool&) {
    if (dropState_ != 1) return;
    profileState_.drag(event.position.x(), event.position.y());
    invalidate();
}

void VellSceneViewProfile::dragLeave(ovDragCtl*, ovEvent&) {
    dropState_ = 0;
    invalidate();
    // Only a slot filled for this drag is emptied; a material that already had a slot keeps it.
    // Setting the number to -1 stops a later leave from emptying the slot again.
    if (borrowedDockSlot_ >= 0 && bevelHooks_.emptyDockSlot) bevelHooks_.emptyDockSlot(borrowedDockSlot_);
    borrowedDockSlot_ = -1;
}

void VellSceneViewProfile::drop(ovDragCtl*, ovEvent&) {
    if (dropState_ != 1) {
        borrowedDockSlot_ = -1;
        return;
    }
    dropState_ = 0;
    // The gesture is ended before the row and kind it picked are read.
    profileState_.release();
    int row = -1, kind = 0, mark = -1;
    profileState_.selectionInfo(&row, &kind, &mark);
    ObjectX* object = currentObject();
    if (object != nullptr && object->style() != nullptr && bevelHooks_.applyStyleSetting)
        bevelHooks_.applyStyleSetting(object->style(), row, kind);
    profileState_.resetPick(ProfileViewState::kEditSplits);
    // The filled slot stays: the dropped material now stands in the docks.
    borrowedDockSlot_ = -1;
    if (bevelHooks_.bevelsChanged) bevelHooks_.bevelsChanged();
    invalidate();
}
