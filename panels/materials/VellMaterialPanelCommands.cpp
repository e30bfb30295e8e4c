// The Material Editor's commands: row messages, applying and propagating edits, styles, renaming and the
// Material Commands menu.
#include "panels/materials/VellMaterialPanel.h"

#include "document/NameValidation.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/UndoSteps.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellSceneManager.h"
#include "panels/materials/VellMaterialChannelKinds.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellSwatchControl.h"
#include "platform/win/WinUser.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"

#include <cstring>
#include <string>
#include <memory>

namespace {

// Turns control messages into edits of the current material and spreads them to the swatch, the
// other panels and the library files. onCommand sorts messages by control id; those of the rows go
// on to onRowMessage, which writes the row into its channel through applyRow. Row, style and
// option edits then reach propagateEdit, which marks a library write as pending, and onIdle does
// that write once the left mouse button is up. Undo steps have to be recorded before the material
// changes. Renaming and undo also rename the swatch's file, so that file and material keep the
// same name.
constexpr const char* kMenuTitle = "Material Commands";
constexpr const char* kRenameFailed = "\rThe swatch file could not be renamed, so the material keeps its name.";
// The panels the editor refreshes.
enum PanelKind : int {
    k3DPreview = 1,
    kMaterialDocks = 7,
    kMaterialSwatches = 8,
    kObjectDrawing = 14,
    kObjectList = 15,
};
// The geometry change of an object whose material changed its shading style.
constexpr uint32_t kGeometryChanged = 1;

} // namespace

// Call this while the material still holds its old values. Without a current material nothing is
// recorded.
void VellMaterialPanel::recordUndo() {
    if (MaterialX* material = currentMaterial()) recordMemberUndo(material, false);
}

bool VellMaterialPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    // Until a swatch is loaded and the controls are built, only the base class handles the event;
    // the cases below use current_ and menu_ without checking them.
    if (current_ == nullptr || !built_) return false;
    const int id = event.commandId;
    // The name field's commit records its own step with the rename.
    if (event.value == kChangeBegins && id != kNameField) {
        // This message announces a change and carries no new value, so nothing is applied yet and
        // the step holds the state before the gesture.
        recordUndo();
        return true;
    }
    // Ids 100 to 109 map to rows 0 to 9. onRowMessage updates the command menu itself, so
    // returning here skips nothing.
    if (id >= kFirstRow && id <= kLastRow) {
        onRowMessage(id - kFirstRow, event.value);
        return true;
    }
    switch (id) {
    case kSwatch:
        if (event.value == kChangeBegins) return true;
        libraries()->materials().list().select(current_, event.shift);
        redrawSwatch();
        context_.tell(kMaterialDocks, 0);
        context_.tell(kMaterialSwatches, 0);
        break;
    case kNameField:
        // Only value 0 starts a rename; other values, kChangeBegins among them, just refresh the
        // swatches panel.
        if (event.value == 0) rename();
        context_.tell(kMaterialSwatches, 0);
        break;
    case kCommandsMenu:
        // A positive value is the chosen command itself, so 6 copies the selection; otherwise the
        // menu is asked for its current item.
        onMaterialCommand(event.value > 0 ? event.value : menu_->currentId());
        menu_->setTitle(kMenuTitle, false, false);
        break;
    case kOptionsButton:
        if (MaterialX* material = currentMaterial(); material != nullptr && context_.openStyleOptions) {
            // The options are handed the material itself to edit, so the step must come first.
            recordUndo();
            context_.openStyleOptions(*material, current_->materialStyle());
        }
        showMaterialStyle();
        untouched_ = false;
        propagateEdit();
        context_.tell(kMaterialSwatches, 0);
        break;
    case kPreviewTextureButton:
        if (MaterialX* material = currentMaterial(); material != nullptr && context_.openPreviewTexture) {
            recordUndo();
            // The shader textures are released only when the call answers true.
            if (context_.openPreviewTexture(*material) && context_.releaseShaderTextures)
                context_.releaseShaderTextures(*material);
        }
        showMaterialStyle();
        untouched_ = false;
        propagateEdit();
        context_.tell(kMaterialSwatches, 0);
        break;
    default:
        // Ids 6 to 13 are the eight style boxes, tested as a range here instead of as eight case
        // labels.
        if (id >= kFirstStyleBox && id <= kLastStyleBox) {
            onStyleBox(id);
            untouched_ = false;
            propagateEdit();
            context_.tell(kMaterialSwatches, 0);
        }
        break;
    }
    updateCommandMenu();
    return false;
}

void VellMaterialPanel::onRowMessage(int index, int value) {
    if (refreshingRows_ && value == VellMaterialChannel::kHeightChanged) {
        // Only noted, so that refreshing the rows does not run a layout for each of them. Other
        // messages still go through.
        heightChangedWhileRefreshing_ = true;
        return;
    }
    VellMaterialChannel* row = rows_[index];
    switch (value) {
    case VellMaterialChannel::kThumbnailClicked: clearAllThumbnailSelections(); break;
    case VellMaterialChannel::kLayersChanged:
        // The row settles its own height first; layoutRows at the end then places the rows by it.
        row->setOpenHeight(row->openHeight());
        row->relayout(true);
        applyRow(index);
        break;
    case VellMaterialChannel::kValuesChanged: applyRow(index); break;
    default: break;
    }
    if (value == VellMaterialChannel::kLayersChanged || value == VellMaterialChannel::kValuesChanged) {
        untouched_ = false;
        propagateEdit();
        context_.tell(kMaterialSwatches, 0);
    }
    updateCommandMenu();
    layoutRows(true);
}

// Writes one row into the channel with the same index: first the part common to all rows, then the
// values that depend on the row's class. Without a material or channel nothing is changed or
// redrawn.
void VellMaterialPanel::applyRow(int index) {
    MaterialX* material = currentMaterial();
    if (material == nullptr) return;
    VellMaterialChannel* row = rows_[index];
    MaterialChannel* channel = material->channel(index);
    if (channel == nullptr) return;
    row->storeToChannel(channel);
    row->relinkToScene(scene());
    channel->active = row->isActive();
    // The ten channels are two sets of five kinds in the same order, so rows 2 and 7 both give 2.
    // The static casts below rely on the row's class and the channel's class agreeing at each
    // index, so a change to the order of either must be made in both.
    const int set = index % 5;
    if (auto* color = dynamic_cast<VellMaterialChannelColor*>(row)) {
        auto& model = static_cast<MaterialChannelColor&>(*channel);
        model.useBaseColor = color->baseColorOn();
        model.color = color->baseColor();
    } else if (auto* twin = dynamic_cast<VellMaterialChannelDoubleSlider*>(row)) {
        auto& model = static_cast<MaterialChannelSpecular&>(*channel);
        model.sharpness = twin->sliderValue(0);
        // The second slider counts in percent, so 50 is stored as 0.5, while sharpness is taken
        // over undivided.
        model.brightness = twin->sliderValue(1) / 100.0;
    } else if (auto* single = dynamic_cast<VellMaterialChannelSingleSlider*>(row)) {
        // Also percent: 35 becomes 0.35. One row class serves three kinds of channel, and set
        // tells which of them gets the amount.
        const double amount = single->sliderValue() / 100.0;
        if (set == MaterialX::kBump) static_cast<MaterialChannelBump&>(*channel).amount = amount;
        if (set == MaterialX::kTransparency) static_cast<MaterialChannelTransparency&>(*channel).amount = amount;
        if (set == MaterialX::kReflectivity) static_cast<MaterialChannelReflectivity&>(*channel).amount = amount;
    }
    row->renderThumbnail();
    current_->setThumbnailDirty(true);
    // Done ahead of the redraws and panel notices below, so that they find the new values.
    material->refreshTextures();
    // Slider drags show their effect at once, not at the next idle walk.
    swatch_->invalidate();
    swatch_->redrawNow(true);
    redrawNow(true);
    context_.tell(k3DPreview, 0);
    context_.tell(kMaterialDocks, 0);
    context_.tell(kMaterialSwatches, 0);
    context_.tell(kObjectDrawing, 1);
    context_.tell(kObjectList, 1);
}

// Call this after the material has changed: the thumbnail is remade first, then the views that
// show it are told.
void VellMaterialPanel::propagateEdit() {
    if (current_ != nullptr) {
        current_->setThumbnailDirty(true);
        current_->refreshThumbnail();
    }
    redrawSwatch();
    context_.tell(kMaterialDocks, 0);
    context_.tell(kMaterialSwatches, 0);
    context_.tell(k3DPreview, 1);
    if (current_ != nullptr && current_->material() != nullptr && context_.refreshStyleSwatchesUsing)
        context_.refreshStyleSwatchesUsing(*current_->material());
    // A slider drag propagates at every step: the files are written once, after the gesture.
    pendingWrite_ = true;
    // Without this callback the write waits for whichever comes first, an idle pass or a call of
    // flushPendingWrites.
    if (context_.requestIdle) context_.requestIdle();
}

void VellMaterialPanel::onIdle() {
    VellPanelStandIn::onIdle();
    // The request stays set until both the controls and a scene exist. A saved state that names a
    // material is restored; otherwise loadMaterial is called without a swatch.
    if (reloadPending_ && built_ && scene() != nullptr) {
        reloadPending_ = false;
        const VellMaterialPanelUIState* state = context_.savedState ? context_.savedState() : nullptr;
        if (state != nullptr && !state->materialName.isEmpty())
            restoreUIState(*state);
        else
            loadMaterial(nullptr);
    }
    if (!pendingWrite_) return;
    // The high bit says the button is down now, so a drag is still going on and the write stays
    // pending for a later idle pass.
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) return;
    flushPendingWrites();
}

void VellMaterialPanel::flushPendingWrites() {
    if (!pendingWrite_) return;
    // Cleared before the save, so that an edit arriving during it sets the flag again and is not
    // lost.
    pendingWrite_ = false;
    writeLibrary(current_);
}

void VellMaterialPanel::writeLibrary(VellStyle* swatch) {
    if (libraries() != nullptr) libraries()->sceneManager().saveMaterialSwatches(swatch, false);
}

void VellMaterialPanel::onStyleBox(int id) {
    const int style = styleOfBox(id);
    if (style < 0) return;
    // Read before the change, because leaving the cartoon style also has to mark the objects.
    const int before = current_->materialStyle();
    // The swatch records the material's undo step before it changes the style.
    current_->setMaterialStyle(style);
    showMaterialStyle();
    if (style == MaterialX::kCartoon || style == MaterialX::kFresnel || before == MaterialX::kCartoon)
        markObjectsUsingMaterial();
}

void VellMaterialPanel::markObjectsUsingMaterial() {
    MaterialX* material = currentMaterial();
    SceneX* s = scene();
    if (material == nullptr || s == nullptr) return;
    for (int i = 0; i < s->objectCount(); ++i) {
        Object* object = s->objectAt(i);
        bool uses = false;
        for (bool front : {true, false}) {
            // The list belongs to the caller, so the unique_ptr frees it on each round; null means
            // there is none for this side.
            std::unique_ptr<DynArray<NameRef>> used(object->materialsUsed(front));
            if (used == nullptr) continue;
            for (const NameRef& ref : *used)
                if (ref.entry() == material->nameRef().entry()) uses = true;
        }
        // Marked after both sides are looked at, so an object using the material front and back is
        // marked once.
        if (uses) object->markChanged(kGeometryChanged);
    }
    material->refreshTextures();
}

// The file is renamed first and the material second, and a failure at either stage leaves both
// with the old name. The field is then refreshed to show the name that holds.
void VellMaterialPanel::rename() {
    char text[64] = {};
    nameField_->getText(text, sizeof text);
    // An empty or unchanged name ends here, before any file is touched.
    if (text[0] == '\0' || std::strcmp(text, current_->name()) == 0) return;
    char name[kNameBufferSize] = {};
    // The buffer starts zeroed and the copy leaves its last byte alone, so the name is terminated
    // even when it is cut short.
    std::strncpy(name, text, sizeof name - 1);
    if (!validateNewName(scene(), name, kSwatchMaterial)) {
        nameField_->takeFocus();
        return;
    }
    // The file is renamed under the name it was last written with.
    flushPendingWrites();
    // A copy of its own: the library's path making reuses the strings' scratch text.
    const std::string oldName = current_->name();
    VellSceneManager& manager = libraries()->sceneManager();
    const bool hasFile = current_->hasBin();
    if (hasFile && manager.renameSwatchFile(kSwatchMaterial, oldName.c_str(), name) != 0) {
        refreshNameField(true);
        libraries()->tell(kRenameFailed);
        return;
    }
    if (!current_->rename(name)) {
        // The material refused the name, so the file goes back: after a failed change from Oak to
        // Pine, Pine is renamed to Oak again.
        if (hasFile) manager.renameSwatchFile(kSwatchMaterial, name, oldName.c_str());
        refreshNameField(true);
        return;
    }
    refreshNameField(true);
    swatch_->updateToolTip();
    // Written at once under the new name, not left to the idle pass.
    writeLibrary(current_);
}

// shownName_ must still hold the name from before the undo when the file is handled, so the name
// field is refreshed only afterwards. When a rename from Oak to Pine is undone, Pine is still
// shown, the swatch is called Oak again, and the file goes from Pine to Oak.
void VellMaterialPanel::refreshAfterUndo() {
    if (current_ == nullptr || !built_) return;
    // A rename taken back: the swatch's file follows the name the material has again.
    if (shownName_ != current_->name() && current_->hasBin())
        libraries()->sceneManager().renameSwatchFile(kSwatchMaterial, shownName_.c_str(), current_->name());
    showMaterialStyle();
    refreshNameField(true);
    swatch_->updateToolTip();
    propagateEdit();
}

void VellMaterialPanel::onMaterialCommand(int value) {
    SwatchList& list = libraries()->materials().list();
    switch (value) {
    case kNewMaterial:
        loadMaterial(nullptr);
        // current_ is read after loadMaterial, so the swatch now shown is the one written.
        writeLibrary(current_);
        break;
    case kDuplicateMaterial: {
        auto* copy = static_cast<VellMaterialStyle*>(list.makeCopy(current_, false));
        // When no copy can be made, the editor stays on the swatch it has.
        if (copy == nullptr) break;
        if (MaterialX* material = copy->material()) material->setKeep(1);
        loadMaterial(copy);
        writeLibrary(current_);
        context_.tell(kMaterialSwatches, 0);
        break;
    }
    case kSaveMaterialToBin:
        // A swatch that already has a bin is not added a second time.
        if (!current_->hasBin()) {
            list.add(current_, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            writeLibrary(current_);
        }
        context_.tell(kMaterialSwatches, 0);
        break;
    case kDeleteSelectedBlock:
        // updateCommandMenu disables this item without a selected layer, but the selection is
        // checked again when the command arrives.
        if (selectionKind() == kLayerSelected)
            deleteSelectedBlock();
        else
            context_.warn();
        break;
    case kDuplicateSelectedBlock:
        if (selectionKind() == kLayerSelected)
            duplicateSelectedBlock();
        else
            context_.warn();
        break;
    case kCopySelection: copy(); break;
    case kPasteSelection: paste(); break;
    default: break;
    }
}

bool VellMaterialPanel::onMouseDown(ovEvent& event) {
    if (libraries() != nullptr) {
        // Selecting null clears the material list's selection. current_ is left alone here, so the
        // editor goes on showing its material.
        libraries()->materials().list().select(nullptr, false);
        redrawSwatch();
        context_.tell(kMaterialSwatches, 0);
        context_.tell(kMaterialDocks, 0);
    }
    VellPanelStandIn::onMouseDown(event);
    return false;
}
