// VellObjectManager: taking the scene's selection as the truth and bringing the open panels in line.
#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/VellCameraManager.h"
#include "extrude/ObjectX.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellObjectPanels.h"
#include "scene/SceneX.h"

namespace kinds = setup_panels;

namespace {

// Passed for each descendant that syncSelection adds to the selection.
constexpr SelectionOptions kNotifyAndResolve{.notify = true, .useTarget = true, .expand = true};
// The view a new object is shown in when the creation asks for a fit: the 50 mm lens and standard view 5.
constexpr int kFiftyMillimetreLens = 3;
constexpr int kCreationView = 5;

// Order counts as well as membership: the same members selected in another order are a difference.
// A null scene counts as an empty selection, so it matches only an empty record.
bool sameSelection(SceneX* scene, const DynArray<SceneMember*>& synced) {
    const int count = scene != nullptr ? scene->selectionCount() : 0;
    // Equal counts are settled first, so the loop below never reads past the end of the record.
    if (count != synced.count()) return false;
    for (int i = 0; i < count; ++i)
        if (scene->selectionAt(i) != synced[i]) return false;
    return true;
}

} // namespace

// Works out the current object and style from the scene, compares them and the selection with what
// the panels were last told, and returns early when nothing differs. The force flag skips that
// comparison. The result is 0 on every path.
int VellObjectManager::syncSelection(bool force) {
    SceneX* current = scene();
    // Cleared first, so no style of an earlier selection survives when nothing is selected or the
    // representative is not of class code 2, the one code for which the cast to ObjectX is made.
    currentStyle_ = nullptr;
    currentObject_ = firstSelectedObject();
    if (currentObject_ != nullptr) {
        Object* representative = currentRepresentativeObject();
        if (representative != nullptr && representative->classCode() == 2)
            currentStyle_ = static_cast<ObjectX*>(representative)->style();
        DynArray<DAGNode*> descendants;
        currentObject_->collectDescendants(descendants, true);
        // The descendants were gathered into their own array, so the selection can grow during
        // this loop. They are added before the comparison below, which therefore sees the extended
        // selection.
        for (DAGNode* node : descendants) current->addToSelection(node, kNotifyAndResolve);
    }
    // The first call has no earlier state to compare with, so it always goes through to the
    // panels.
    if (!synchronised_) {
        synchronised_ = true;
        force = true;
    }
    if (!force && currentObject_ == syncedObject_ && currentStyle_ == syncedStyle_ &&
        sameSelection(current, syncedSelection_))
        return 0;
    if (currentObject_ != nullptr) {
        syncedSelection_.setCount(0);
        for (int i = 0; i < current->selectionCount(); ++i) syncedSelection_.append(current->selectionAt(i));
    }
    // The record is brought up to date before any panel is told. With an object selected, a panel
    // that calls back here unforced then finds no difference and returns at once.
    syncedObject_ = currentObject_;
    syncedStyle_ = currentStyle_;
    tellPanelsOfSelection();
    return tellAnimationControls();
}

// Needs currentStyle_ to be settled already, since the splits and drawing panels take it from
// here, null included. The drawing panel is looked up once and told in three steps: the selection,
// then the style, then the redraw that shows both.
void VellObjectManager::tellPanelsOfSelection() {
    auto* drawing = findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing);
    if (drawing != nullptr) drawing->selectionChanged(0);
    tellSelectionChanged(kinds::kObjectList, 3);
    if (auto* splits = findOpenPanel<VellProfilePanel>(kinds::kMaterialSplits)) splits->setEditedObject(currentStyle_);
    if (drawing != nullptr) drawing->setStyle(currentStyle_);
    tellSelectionChanged(kinds::kObjectControls, 0);
    if (drawing != nullptr) drawing->refreshDrawing();
    tellSelectionChanged(kinds::k3DPreview, 0);
    tellSelectionChanged(kinds::kMaterialDocks, 0);
    tellSelectionChanged(kinds::kMaterialSplits, 0);
    tellSelectionChanged(kinds::kAnimationTimeline, 0);
}

int VellObjectManager::tellAnimationControls() {
    auto* controls = findOpenPanel<VellAnimControlPanel>(kinds::kAnimationControls);
    if (controls == nullptr) return 0;
    controls->selectionChanged(0);
    return 0;
}

// Brings the list rows, the tracks, the preview and the timeline in line after objects came, went
// or changed, and ends with an unforced syncSelection. The second argument is ignored.
int VellObjectManager::refreshAfterObjectChange(bool checkTracks, bool) {
    auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList);
    if (list != nullptr) {
        list->rebuildTrackRows();
        if (auto* controls = findOpenPanel<VellAnimControlPanel>(kinds::kAnimationControls))
            controls->selectionChanged(0);
    }
    VellTrackManager* tracks = trackManager();
    bool removed = false;
    if (checkTracks) {
        if (list != nullptr) removed = list->removeVanishedRows();
        // Runs when the list is closed or removed no row; when the list did remove rows, this step
        // is skipped and the rows are rebuilt instead.
        if (tracks != nullptr && !removed) tracks->removeEmptyTracks(false);
    }
    if (removed && list != nullptr) list->rebuildTrackRows();
    tellSelectionChanged(kinds::k3DPreview, 0);
    if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline)) timeline->refresh(true);
    syncSelection(false);
    if (tracks != nullptr) tracks->setCurrentTime(tracks->currentFrame(), true, 0, false);
    return 0;
}

// The camera is touched only when a fit is asked for and no lock override is set. The text command
// passes false twice, so for it this only tells the two panels and syncs the timeline.
void VellObjectManager::finishObjectCreation(bool fitView, bool drawingMode) {
    tellSelectionChanged(kinds::kObjectControls, 0);
    tellSelectionChanged(kinds::kObjectDrawing, drawingMode ? 2 : 0);
    OrvalisApp* app = OrvalisApp::instance();
    VellCameraManager* cameras = app != nullptr ? app->sceneManager().cameraManager() : nullptr;
    if (fitView && cameras != nullptr && !cameras->cameraLockOverride()) {
        cameras->setLensPreset(kFiftyMillimetreLens, false, nullptr);
        cameras->setStandardView(kCreationView, false, nullptr, drawingMode);
    }
    if (VellTrackManager* tracks = trackManager()) tracks->syncTimelineWithSelection();
}
