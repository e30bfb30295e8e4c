// The Object Controls panel's command handler: the panel-level commands, the undo step before a change, the
// walk that applies a page command to every selected object, and the refresh of the other panels after it.
#include "panels/objects/VellObjectPanel.h"

#include "animation/AnimTrack.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "extrude/ObjectX.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

constexpr int kScaleLock = 32;
constexpr int kPerimMenu = 46;
constexpr int kHoleMenu = 50;
constexpr int kLastBevelChoice = 9999;
// The scene purge's flag that counts every object and track as used, so that what they use stays too.
constexpr int kKeepObjectsAndTracks = 1;
constexpr int kEditCommitted = 1;
constexpr int kEditDone = 0;
constexpr int kLongestName = 64;
constexpr const char* kTrackSuffix = "_AnimTrack";
constexpr int kWarpTrack = 3;

// The discrete controls whose every event is one change of the selected objects and the tracks.
// Menus send no first event, so their choice is the step.
constexpr int kSelectionStepIds[] = {23,  27,  31,  32,  36,  37,  203, 204, 205, 301, 305, 306, 307, 308,
                                     309, 310, 603, 606, 607, 608, 612, 616, 617, 619, 621, 631, 632};
// The discrete controls that change styles, which extruded objects share.
constexpr int kStyleStepIds[] = {49, 51, 52, 56, 57, 58, 59, 701, 703, 705};
// The dragged controls that change styles.
constexpr int kStyleDragIds[] = {47, 48, 53, 54, 55, 702, 704, 706};

template <size_t N>
bool among(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool isEditControl(ovControl* control) {
    return dynamic_cast<ovEditField*>(control) != nullptr || dynamic_cast<ovCapEd*>(control) != nullptr;
}

bool isTransformCommand(int id) {
    return (id >= 20 && id <= 31) || (id >= 33 && id <= 36);
}

AnimTrack* trackNamedAfter(SceneX* scene, const char* name) {
    const std::string trackName = std::string(name) + kTrackSuffix;
    return dynamic_cast<AnimTrack*>(scene->findTrack(trackName.c_str()));
}

// Whether an ancestor of the object below the scene root is selected too, text-block nulls not counted.
bool hasSelectedAncestor(Object* object, const std::unordered_set<Object*>& selected) {
    for (DAGNode* node = object->parent(); node != nullptr && !node->isRoot(); node = node->parent()) {
        auto* ancestor = dynamic_cast<Object*>(node);
        if (ancestor != nullptr && !isTextBlockNullObject(ancestor) && selected.count(ancestor) != 0) return true;
    }
    return false;
}

} // namespace

// ---- the controls by id

double VellObjectPanel::fieldNumber(int id) const {
    ovControl* control = findPageControl(id);
    if (auto* slider = dynamic_cast<ovSlider*>(control)) return slider->value();
    if (auto* pair = dynamic_cast<ovCapEd*>(control)) return pair->field()->getDouble();
    if (auto* field = dynamic_cast<ovEditField*>(control)) return field->getDouble();
    return 0;
}

void VellObjectPanel::setFieldNumber(int id, double value) {
    ovControl* control = findPageControl(id);
    if (auto* slider = dynamic_cast<ovSlider*>(control))
        slider->setValue(value);
    else if (auto* pair = dynamic_cast<ovCapEd*>(control))
        pair->setValue(value);
    else if (auto* field = dynamic_cast<ovEditField*>(control))
        field->setDouble(value);
}

bool VellObjectPanel::checkState(int id) const {
    auto* box = dynamic_cast<ovCheckbox*>(findPageControl(id));
    return box != nullptr && box->isChecked();
}

void VellObjectPanel::setCheckState(int id, bool on) {
    auto* box = dynamic_cast<ovCheckbox*>(findPageControl(id));
    if (box == nullptr || box->isChecked() == on) return;
    if (on)
        box->check();
    else
        box->uncheck();
}

void VellObjectPanel::enableControl(int id, bool enabled) {
    ovControl* control = findPageControl(id);
    if (control == nullptr) return;
    if (enabled)
        control->enable();
    else
        control->disable();
}

// ---- the handler

bool VellObjectPanel::onCommand(ovEvent& event) {
    // The panes' own restack requests, which showing a page sends, are not what the panel was last asked.
    if (event.commandId != kRestackCommand) VellPanelStandIn::onCommand(event);
    if (ovTabbedWindow::onCommand(event)) return true;
    buildInside();
    if (!built_ || host_ == nullptr) {
        if (event.commandId == kDeleteObjectsCommand && deleteObjects_) deleteObjects_();
        return true;
    }
    CommandState state;
    const int id = event.commandId;
    ovEvent applied = event;
    if (id >= 1 && id <= kLastPanelCommand && id != 4 && id != 9) {
        state.apply = false;
        if (event.value != kChangeBegins) doPanelCommand(event, state);
        finishCommand(event, state);
        return true;
    }
    // An edit-field commit arrives as three events; the undo step is taken at the first, the change made at the
    // second, and the third repeats the second. A change noticed only when the field loses the focus arrives
    // alone and is taken as a whole commit.
    ovControl* control = findPageControl(id);
    if (isEditControl(control)) {
        if (event.value == kEditCommitted) committedField_ = id;
        if (event.value == kEditDone) {
            if (committedField_ == id) {
                committedField_ = 0;
                return true;
            }
            recordUndoBeforeApplying(applied);
            applied.value = kEditCommitted;
        }
    }
    if (event.value == kChangeBegins) {
        recordUndoBeforeApplying(event);
        if (among(kSelectionStepIds, id) || among(kStyleStepIds, id)) {
            // A discrete control's first event is its change.
        } else {
            finishCommand(event, state);
            return true;
        }
    } else if (!isEditControl(control) || event.value == kEditDone) {
        if (among(kSelectionStepIds, id) || among(kStyleStepIds, id)) recordUndoBeforeApplying(event);
    }
    // A bevel chosen from a menu is one change of the styles; the menus' library commands change no object.
    if ((id == kPerimMenu || id == kHoleMenu) && event.value <= kLastBevelChoice) host_->recordExtrudedObjectsUndo();
    if (id == kScaleLock) {
        scaleLocked_ = !scaleLocked_;
        if (auto* lock = dynamic_cast<ovPictureButton*>(findPageControl(kScaleLock))) {
            if (scaleLocked_)
                lock->setOn();
            else
                lock->setOff();
        }
    }
    if (!(applied.value == kEditCommitted && layerCyclingValueRefused(applied))) applyToSelection(applied, state);
    finishCommand(event, state);
    return true;
}

void VellObjectPanel::recordUndoBeforeApplying(const ovEvent& event) {
    const int id = event.commandId;
    if (among(kStyleStepIds, id) || (event.value == kChangeBegins && among(kStyleDragIds, id)))
        host_->recordExtrudedObjectsUndo();
    else
        host_->recordSelectedObjectsUndo();
}

bool VellObjectPanel::doPanelCommand(const ovEvent& event, CommandState& state) {
    DynArray<Object*> selected;
    host_->selectedObjects(selected);
    Object* first = selected.isEmpty() ? nullptr : selected[0];
    if (auto* extruded = dynamic_cast<ObjectX*>(first)) state.lastStyle = extruded->style();
    switch (event.commandId) {
    case kRestackCommand:
        restackPages();
        state.refreshOthers = false;
        return true;
    case kSelectCommand:
        if (event.value == kSelectAllVisible)
            host_->selectAllObjects(true);
        else if (event.value == kSelectAllHidden)
            host_->selectAllObjects(false);
        else if (event.value == kDeselectAll)
            host_->deselectAll();
        state.resync = true;
        return true;
    case kCreateCommand:
        createObjectOfKind(event.value);
        state.resync = true;
        return true;
    case kClearObjectsCommand: state.resync = host_->clearObjects(); return true;
    case kClearSceneCommand: state.resync = host_->clearScene(); return true;
    case kResetTweaksCommand:
    case kMoveToCenterCommand:
        if (tweakWarningShown()) return true;
        if (event.commandId == kResetTweaksCommand)
            host_->resetTweaks();
        else
            host_->moveToCenter();
        if (host_->hasTrackManager()) {
            host_->applyObjectPoseEdit();
            host_->setCurrentTimeAgain();
        }
        return true;
    case kDeleteObjectsCommand:
        if (deleteObjects_)
            deleteObjects_();
        else
            host_->deleteSelected();
        state.resync = true;
        return true;
    case kDuplicateCommand:
        host_->duplicateSelected();
        state.resync = true;
        return true;
    case kNameCommand:
        if (event.value == kEditDone && first != nullptr) renameFromField();
        return true;
    case kSelectChildrenCommand:
        if (event.value == 0 && first != nullptr) {
            host_->selectChildren(first);
            host_->syncSelection();
        }
        return true;
    case kReloadCommand:
        if (host_->reloadFromIllustrator() != 0)
            ovMessageBox(dynamic_cast<ObjectP*>(first) != nullptr
                             ? "Unable to reload the selected object(s)."
                             : "You can only \"Reload\" object(s) that have been created with the \"Open as "
                               "Layers\" option turned on.",
                         nullptr);
        state.resync = true;
        return true;
    case kReplaceCommand: {
        const bool extruded = std::any_of(selected.begin(), selected.end(),
                                          [](Object* object) { return dynamic_cast<ObjectX*>(object) != nullptr; });
        int result = 0;
        if (extruded)
            result = host_->replaceFromIllustrator();
        else if (dynamic_cast<ObjectP*>(first) != nullptr)
            result = host_->replaceImportedModel();
        else
            result = 204;
        if (result == 202) ovMessageBox("You can only replace a single object at a time.", nullptr);
        if (result == 203) ovMessageBox("Select an object to be replaced.", nullptr);
        if (result == 204) ovMessageBox("Selected type of object cannot be replaced.", nullptr);
        state.resync = true;
        return true;
    }
    case kEditTextCommand:
        if (first != nullptr && TextBlock::textBlockOfObject(first) != nullptr) host_->editTextOfObject(first);
        return true;
    case kConvertToOutlinesCommand: convertToOutlines(); return true;
    default: return false;
    }
}

bool VellObjectPanel::tweakWarningShown() {
    if (!host_->hasTrackManager() || !host_->claimTweakWarning()) return false;
    ovMessageBox("You are about to Tweak something. Using Tweaks may make it difficult to make changes or apply the "
                 "animation to other objects. We recommend that you use the Pose controls for positioning objects. "
                 "\r\r\r\rSee the User Guide for more about Tweaks.",
                 nullptr);
    return true;
}

void VellObjectPanel::createObjectOfKind(int value) {
    if (value >= 1 && value <= 10) host_->createObjectOfKind(value);
}

void VellObjectPanel::renameFromField() {
    DynArray<Object*> selected;
    host_->selectedObjects(selected);
    SceneX* scene = host_->scene();
    if (selected.isEmpty() || scene == nullptr) return;
    Object* object = selected[0];
    char name[kLongestName + 1] = {};
    nameField_->getText(name, sizeof name);
    // An emptied field is no name: the object keeps its own.
    if (name[0] == 0 || std::strcmp(name, object->name()) == 0) return;
    AnimTrack* track = object->isTopLevel() ? trackNamedAfter(scene, object->name()) : nullptr;
    if (track != nullptr && track->trackType() == kWarpTrack) return;
    if (scene->findMember(name) != nullptr) {
        ovMessageBox("That name already exists. Please choose another.", nullptr);
        return;
    }
    const std::string oldName = object->name();
    recordRenameUndo(scene, oldName.c_str(), name);
    object->rename(name);
    if (track != nullptr) track->rename((std::string(name) + kTrackSuffix).c_str());
    host_->refreshAfterObjectChange();
    host_->syncSelection();
}

void VellObjectPanel::convertToOutlines() {
    DynArray<Object*> selected;
    host_->selectedObjects(selected);
    auto* null = selected.isEmpty() ? nullptr : dynamic_cast<ObjectP*>(selected[0]);
    if (null == nullptr || !null->isTextBlockNull()) {
        ovMessageBox("Only text objects can be converted.\r\rPlease select a text object or a text block and try "
                     "again.",
                     nullptr);
        return;
    }
    if (ovAlert(this,
                "The text in this block will no longer be editable as text and the Text Block Object will be "
                "removed.\r\rWould you like to proceed?",
                "Yes", "No", nullptr, 0, nullptr) != 1)
        return;
    SceneX* scene = host_->scene();
    TextBlock* block = nullptr;
    if (scene != nullptr) {
        // A text null carries its block's official name; older scenes named it after the block member.
        block = dynamic_cast<TextBlock*>(scene->findTextBlockByOfficialName(null->name()));
        if (block == nullptr) block = dynamic_cast<TextBlock*>(scene->findTextBlock(null->name()));
    }
    if (block == nullptr) {
        ovMessageBox("An error occurred. This operation has been cancelled. Please contact Orvalis Support.", nullptr);
        return;
    }
    // The step keeps the text block and its glyphs whole, so that Undo brings the editable text back.
    host_->recordWholeSceneUndo();
    DynArray<Object*> glyphs;
    block->appendGlyphObjects(glyphs);
    for (Object* glyph : glyphs)
        if (auto* extruded = dynamic_cast<ObjectX*>(glyph)) extruded->convertGlyph();
    scene->destroyMember(block);
    null->setNullType(0);
    host_->rebuildObjectListRows();
    host_->reevaluateTracks();
    // What the objects and tracks use stays: only the text's own members, which nothing uses now, go.
    scene->purgeUnused(kKeepObjectsAndTracks, true);
    host_->refreshAfterObjectChange();
    host_->setCurrentTimeAgain();
}

// ---- applying to the selection

void VellObjectPanel::applyToSelection(const ovEvent& event, CommandState& state) {
    DynArray<Object*> selected;
    host_->selectedObjects(selected);
    const std::unordered_set<Object*> walked(selected.begin(), selected.end());
    for (Object* object : selected) {
        if (!state.apply) break;
        if (isTextBlockNullObject(object)) continue;
        applyToObject(event, object, hasSelectedAncestor(object, walked), state);
    }
    // Loaded once, from the last primitive handled, rather than after each of them.
    if (state.lastPrimitive != nullptr) showPrimitiveObject(state.lastPrimitive);
    // Every sequence follows the one clock, so one evaluation at the current frame shows all the changes.
    if (state.reevaluate && host_->hasTrackManager()) host_->setCurrentTimeAgain();
}

void VellObjectPanel::applyToObject(const ovEvent& event, Object* object, bool ancestorSelected, CommandState& state) {
    const int id = event.commandId;
    if (isTransformCommand(id) && ancestorSelected) return;
    if (id >= 19 && id <= 45) {
        applyInfoCommand(event, object, ancestorSelected);
        if (auto* extruded = dynamic_cast<ObjectX*>(object)) state.lastStyle = extruded->style();
        return;
    }
    if (id >= 46 && id <= 59)
        if (auto* extruded = dynamic_cast<ObjectX*>(object)) applyExtrudeCommand(event, extruded, state);
    if (id >= 200 && id <= 207)
        if (auto* extruded = dynamic_cast<ObjectX*>(object);
            extruded != nullptr && applyLayerCyclingCommand(event, extruded))
            state.reevaluate = true;
    if (id >= 700 && id <= 707)
        if (auto* extruded = dynamic_cast<ObjectX*>(object)) applyLatheCommand(event, extruded);
    if (id >= 600 && id <= 633)
        if (auto* flag = dynamic_cast<FlagCluster*>(object)) applyFlagCommand(event, flag);
    if (id >= 300 && id <= 311)
        if (auto* primitive = dynamic_cast<ObjectP*>(object);
            primitive != nullptr && applyPrimitiveCommand(event, primitive))
            state.lastPrimitive = primitive;
}

void VellObjectPanel::finishCommand(const ovEvent& event, const CommandState& state) {
    if (state.resync) {
        host_->syncSelection();
        host_->tellObjectDrawingOfSelection();
    }
    if (state.lastStyle != nullptr) host_->refreshStyleSwatch(state.lastStyle);
    if (state.refreshOthers && event.commandId != 0 && event.value != kChangeBegins) host_->refreshPanelsAfterCommand();
}
