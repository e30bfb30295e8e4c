// The Material Docks panel: filling and emptying docks, swapping, the mapping pane and the panel's commands.
#include "panels/materials/VellPalettePanel.h"

#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "foundation/Bounds3.h"
#include "foundation/Transform.h"
#include "panels/materials/MappingSpread.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovTransform.h"
#include "toolkit/ovTwirlyPane.h"

#include <cstdio>

namespace {

// The neighbouring panels by kind.
constexpr int k3DPreview = 1;
constexpr int kMaterialEditor = 6;
constexpr int kMaterialSwatches = 8;
// The same number as VellProfilePanel::kPanelKind. isOpen and tell address a panel by its number,
// so the two must change together.
constexpr int kMaterialSplits = 12;
// Backspace, and Delete as the toolkit delivers it.
constexpr int kBackspaceKey = 8;
constexpr int kDeleteKey = 1046;
constexpr int kDeleteVirtualKey = 0x2E;

constexpr const char* kSwapNeedsTwo = "\rPrimary and secondary materials must be selected in the palette for swapping.";
constexpr const char* kSpreadQuestion = "\rWould you like to spread this mapping across all selected objects?";

} // namespace

// A callback in the context must number its answers as ovAlert is read here: 1 for the first
// choice, because onCommand takes exactly 1 as Yes.
int VellPalettePanel::ask(const char* message, const char* first, const char* second) const {
    if (context_.ask) return context_.ask(message, first, second);
    return ovAlert(nullptr, message, first, second, nullptr, 0, nullptr);
}

void VellPalettePanel::tellUser(const char* message) const {
    if (context_.tellUser)
        context_.tellUser(message);
    else
        ovAlert(nullptr, message, "OK", nullptr, nullptr, 0, nullptr);
}

// Gives an empty name when there is no scene or the scene lacks the default material. Callers hand
// the result to applyMaterial as it is, so that callback has to expect an empty name.
NameRef VellPalettePanel::defaultMaterial() const {
    SceneX* scene = context_.scene ? context_.scene() : nullptr;
    SceneMaterial* material = scene != nullptr ? scene->findMaterial(kDefaultMaterial) : nullptr;
    return material != nullptr ? material->nameRef() : NameRef();
}

void VellPalettePanel::refreshSplitsSwatch() {
    if (context_.isOpen(kMaterialSplits) && context_.refreshSplitsStyleSwatch) context_.refreshSplitsStyleSwatch();
}

// A dock number out of range or a dock not made yet is ignored. The swatch goes in before
// applyDock runs, because applyDock asks dockMaterial what the dock holds now and not what was
// passed here.
void VellPalettePanel::setDockMaterial(int dock, VellStyle* swatch, bool recordUndo) {
    if (dock < 0 || dock >= kDockCount || docks_[dock] == nullptr) return;
    docks_[dock]->setStyle(swatch, true);
    applyDock(dock, recordUndo);
}

// Carries the dock's present content over to the objects through context_.applyMaterial. The
// result tells whether the change was accepted; swapDockMaterials relies on a false to put the old
// swatch back and stop.
bool VellPalettePanel::applyDock(int dock, bool recordUndo) {
    if (dock < 0 || dock >= kDockCount || docks_[dock] == nullptr || !context_.applyMaterial) return false;
    bool applied = false;
    const NameRef material = dockMaterial(dock);
    if (!material.isEmpty()) {
        // The confirmation comes before the step is taken: a declined question leaves no empty step behind.
        applied = context_.applyMaterial(dock, material, recordUndo, true);
        // The dock already shows the new swatch at this point, so after a refusal the docks are
        // refreshed to stop them from showing a material that was not applied.
        if (!applied) refreshDocks();
    } else {
        // An empty dock means the default material, and that goes through without the question a
        // real material gets.
        applied = context_.applyMaterial(dock, defaultMaterial(), recordUndo, false);
    }
    syncModelDocks();
    context_.tell(k3DPreview, 1);
    refreshSplitsSwatch();
    return applied;
}

// Exchanges the swatches of the primary and the secondary selected dock. The docks are read
// without a null check once commandMenu_ exists, so the menu must not be there without them.
void VellPalettePanel::swapDockMaterials() {
    if (commandMenu_ == nullptr) return;
    int primary = -1, secondary = -1;
    // Takes the first dock found in each state and stops once both are known. With dock 1
    // secondary and dock 4 primary, the pass at 1 sets secondary, the pass at 4 sets primary, and
    // the loop ends there.
    for (int i = 0; i < kDockCount && (primary < 0 || secondary < 0); ++i) {
        VellStyle* swatch = docks_[i]->style();
        if (swatch == nullptr) continue;
        if (primary < 0 && swatch->displayState() == VellStyle::kPrimarySelected) primary = i;
        if (secondary < 0 && swatch->displayState() == VellStyle::kSecondarySelected) secondary = i;
    }
    if (primary < 0 || secondary < 0) {
        tellUser(kSwapNeedsTwo);
        return;
    }
    // Both styles are fetched before either dock changes; after the first setStyle the primary
    // dock no longer knows what the secondary one is to receive.
    VellStyle* first = docks_[primary]->style();
    VellStyle* second = docks_[secondary]->style();
    // One step for the whole swap: the second half goes without a step and without asking again.
    docks_[primary]->setStyle(second, true);
    if (!applyDock(primary, true)) {
        // The secondary dock has not been touched yet, so giving the primary dock its old swatch
        // back is all a refused swap has to undo.
        docks_[primary]->setStyle(first, true);
        return;
    }
    docks_[secondary]->setStyle(first, true);
    // Called directly because applyDock would ask for confirmation again for a dock that holds a
    // material. The callback is known to exist: applyDock returns false without it, and the swap
    // would have ended above.
    context_.applyMaterial(secondary, dockMaterial(secondary), false, false);
    syncModelDocks();
    refreshSplitsSwatch();
}

// Gives the default material to the part of each dock whose swatch is selected, primary or
// secondary. Docks without a swatch are passed over.
void VellPalettePanel::clearSelectedDocks() {
    if (commandMenu_ == nullptr) return;
    bool stepTaken = false;
    const NameRef fallback = defaultMaterial();
    for (int i = 0; i < kDockCount; ++i) {
        VellStyle* swatch = docks_[i]->style();
        // Undo and confirmation share one flag. With docks 0, 2 and 5 selected, dock 0 is called
        // with both true; once it is accepted, docks 2 and 5 get both false. If dock 0 is refused,
        // the flag stays false and dock 2 asks and records in its place.
        if (swatch == nullptr || swatch->displayState() == VellStyle::kNotSelected || !context_.applyMaterial) continue;
        // One step for all the docks emptied together.
        if (context_.applyMaterial(i, fallback, !stepTaken, !stepTaken)) stepTaken = true;
    }
    // The selection is dropped only after the loop, which needs the swatches' display states to
    // tell which docks to empty.
    if (context_.libraries != nullptr) context_.libraries->materials().list().select(nullptr, false);
    refreshDocks();
    if (context_.isOpen(kMaterialEditor) && context_.redrawEditorSwatch) context_.redrawEditorSwatch();
    context_.tell(k3DPreview, 1);
    refreshSplitsSwatch();
}

// Goes by what the primary object carries in each part, not by the swatches in the docks, and
// looks at the first material of the part's stack only. A material used in several parts repaints
// each of those docks; if no part uses it, the pane, preview and splits swatch are left alone.
void VellPalettePanel::refreshDocksShowingMaterial(const NameRef& material) {
    if (commandMenu_ == nullptr) return;
    Object* primary = context_.primaryObject ? context_.primaryObject() : nullptr;
    bool any = false;
    for (int i = 0; i < kDockCount; ++i) {
        MaterialStack* stack = partStack(primary, i);
        SceneMaterial* held = stack != nullptr ? stack->firstMaterial() : nullptr;
        if (held == nullptr || !(held->nameRef() == material)) continue;
        docks_[i]->invalidate();
        any = true;
    }
    if (!any) return;
    refreshMappingPane(false);
    context_.tell(k3DPreview, 1);
    refreshSplitsSwatch();
}

// Without a current dock the step is still recorded, with an empty material name.
void VellPalettePanel::takeSelectionUndo() {
    if (!context_.recordSelectionUndo) return;
    const NameRef material = currentDock_ >= 0 ? dockMaterial(currentDock_) : NameRef();
    context_.recordSelectionUndo(material);
}

// Copies the mapping pane into the stack's first item; further items stay untouched, and a stack
// without items is left as it is. The pane is the source here, so it must already show the values
// that the objects are to receive.
void VellPalettePanel::readMappingPane(MaterialStack& stack) {
    MaterialStackItem* item = stack.item(0);
    if (item == nullptr) return;
    item->mappingStyle = mappingMenu_->currentId();
    const Transform& placed = transform_->transform();
    // The order pivot, translate, rotate, scale is the one setTransform is given its four vectors
    // in; nothing but the position in the array tells them apart.
    const Vector3 placement[4] = {placed.pivot(), placed.translate(), placed.rotate(), placed.scale()};
    item->setTransform(placement);
    item->hasTransform = true;
    item->tilingStyle = tilingMenu_->currentId();
    tilingMenu_->setTitle(tilingTitle(item->tilingStyle), false, false);
    item->tilingX = tilingX_->field()->getDouble();
    item->tilingY = tilingY_->field()->getDouble();
}

// Brings the tiling fields in order and then writes the whole pane into the current dock's part of
// every selected object that has a stack there. An edit of one control therefore also gives the
// objects the pane's other values.
void VellPalettePanel::applyPaneToSelection() {
    // Tiling counts below 1 are raised before readMappingPane reads the fields: 0.25 becomes 1,
    // while 2.5 stays.
    for (ovCapEd* field : {tilingX_, tilingY_})
        if (field->field()->getDouble() < 1.0) field->setValue(1.0);
    if (tilingMenu_->currentId() == kNoTiling) {
        tilingX_->disable();
        tilingY_->disable();
    } else {
        tilingX_->enable();
        tilingY_->enable();
    }
    // The corrections to the fields above hold even when no dock is current; only the writing to
    // objects needs one.
    if (currentDock_ < 0 || !context_.selectedObjects) return;
    DynArray<Object*> selected;
    context_.selectedObjects(selected);
    for (Object* object : selected) {
        MaterialStack* stack = partStack(object, currentDock_);
        if (stack == nullptr) continue;
        readMappingPane(*stack);
        object->markAllChanged();
    }
}

// Computes the projection once for the selection and then fits it to each object. With spread set,
// the objects share one box; otherwise prepare gets the box without any bounds added.
void VellPalettePanel::spreadMapping(int mapping, bool spread) {
    if (commandMenu_ == nullptr) return;
    if (currentDock_ < 0 || !context_.selectedObjects) return;
    DynArray<Object*> selected;
    context_.selectedObjects(selected);
    Bounds3 box;
    // The box grows to the union of the world bounds: objects reaching from x 0 to 2 and from 5 to
    // 6 give a box from 0 to 6, so the mapping runs across both and the gap between them.
    if (spread)
        for (Object* object : selected) box.extendByBounds(object->worldBounds());
    MappingSpread::Frame frame;
    frame.camera = context_.sceneCamera ? context_.sceneCamera() : nullptr;
    if (context_.renderSize) context_.renderSize(frame.renderWidth, frame.renderHeight, frame.pixelAspect);
    MappingSpread result;
    // Prepared before the loop over the objects, so a failure cannot leave some of them spread and
    // others not.
    if (!MappingSpread::prepare(mapping, spread, box, frame, result)) {
        // Nothing to project through: the mapping stays as it was.
        if (context_.beep) context_.beep();
        return;
    }
    for (Object* object : selected) {
        MaterialStack* stack = partStack(object, currentDock_);
        MaterialStackItem* item = stack != nullptr ? stack->item(0) : nullptr;
        // The result is worked out in world space for all objects, so each one's world matrix is
        // needed to bring it to that object.
        if (item != nullptr) result.applyTo(*item, object->worldMatrix());
    }
}

// The dock must be in range, which the id test in onCommand ensures. An empty dock hands a null
// swatch to the list's select.
void VellPalettePanel::selectDockSwatch(int dock, bool extend) {
    VellStyle* swatch = docks_[dock]->style();
    if (context_.libraries != nullptr) context_.libraries->materials().list().select(swatch, extend);
    refreshMappingPane(true);
    if (context_.isOpen(kMaterialEditor) && context_.redrawEditorSwatch) context_.redrawEditorSwatch();
    context_.tell(kMaterialSwatches, 0);
    refreshSplitsSwatch();
}

// Central handler for the menu, the delete button, the pane controls and the docks. It answers
// true only for the start of a change; other commands end with a new layout and a message to the
// preview.
bool VellPalettePanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (commandMenu_ == nullptr) return false;
    const int id = event.commandId;
    const bool currentHasMaterial = currentDock_ >= 0 && !dockMaterial(currentDock_).isEmpty();
    // The start of a change only records the state before it; the edit itself arrives as a later
    // command. The transform control depends on this, as its id is missing from the list of
    // controls that record a step below.
    if (event.value == kChangeBegins) {
        takeSelectionUndo();
        return true;
    }
    // The dock commands take their own one step; every pane edit is one step of its own.
    if ((id == kMappingMenu || id == kTilingMenu || id == kTilingX || id == kTilingY) && currentHasMaterial)
        takeSelectionUndo();
    if (id == kCommandMenu) {
        const int value = commandMenu_->currentId();
        // A command value of swap or delete wins over the menu's current entry. The delete button
        // and the delete keys send kDeleteSelected this way, so they work whatever the menu shows.
        const int chosen = event.value == kSwapMaterials || event.value == kDeleteSelected ? event.value : value;
        if (chosen == kSwapMaterials) swapDockMaterials();
        if (chosen == kDeleteSelected) clearSelectedDocks();
        context_.tell(kMaterialSplits, 0);
        refreshSplitsSwatch();
        selectionChanged(0);
    } else if (id == kDeleteButton) {
        sendCommand(kCommandMenu, kDeleteSelected, ovControl::kNotifyKind);
    } else if (id == kMappingMenu) {
        const int mapping = mappingMenu_->currentId();
        DynArray<Object*> selected;
        if (context_.selectedObjects) context_.selectedObjects(selected);
        // When asksToSpread sees no need for the question, the mapping is spread. If it is asked,
        // any answer other than 1 maps the objects one by one.
        bool spread = true;
        if (asksToSpread(selected.count(), mapping)) spread = ask(kSpreadQuestion, "Yes", "No") == 1;
        // The pane goes in first, because readMappingPane sets the item's style, transform and
        // tiling. Run after the spread, it could write over what applyTo put into the same item.
        applyPaneToSelection();
        spreadMapping(mapping, spread);
    } else if (id == kTransform || id == kTilingMenu || id == kTilingX || id == kTilingY) {
        applyPaneToSelection();
    } else if (id >= kFirstDock && id < kFirstDock + kDockCount) {
        // Dock ids follow each other from kFirstDock, so kFirstDock + 3 selects dock 3. Shift
        // extends the selection.
        selectDockSwatch(id - kFirstDock, event.shift || ovIsShiftDown());
    }
    layOut();
    setContentHeight(contentHeight(), true);
    context_.tell(k3DPreview, 1);
    return false;
}

// A click that reaches the panel itself deselects the materials. The list is cleared before the
// mapping pane, editor swatch and swatches panel are told, so that they refresh from the new
// state.
bool VellPalettePanel::onMouseDown(ovEvent& event) {
    if (context_.libraries != nullptr) context_.libraries->materials().list().select(nullptr, false);
    refreshMappingPane(true);
    if (context_.isOpen(kMaterialEditor) && context_.redrawEditorSwatch) context_.redrawEditorSwatch();
    context_.tell(kMaterialSwatches, 0);
    VellPanelStandIn::onMouseDown(event);
    // The click goes on to the frame as well.
    return false;
}

// The delete keys take the same road as the delete button, so both share one undo step and one
// confirmation. Other keys go to the base class.
bool VellPalettePanel::onKeyDown(ovEvent& event) {
    if (event.key == kBackspaceKey || event.key == kDeleteKey || event.key == kDeleteVirtualKey) {
        sendCommand(kCommandMenu, kDeleteSelected, ovControl::kNotifyKind);
        return false;
    }
    return VellPanelStandIn::onKeyDown(event);
}
