// VellObjectManager: deleting the selected objects, after the track question and before the panels refresh.
#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/SetupPanelKinds.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "panels/VellObjectPanels.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"

namespace kinds = setup_panels;

namespace {

// The units and everything under them, parents before their children.
void collectDoomed(const DynArray<SceneMember*>& units, DynArray<SceneMember*>& out) {
    for (SceneMember* unit : units) {
        if (out.indexOf(unit) >= 0) continue;
        out.append(unit);
        auto* node = dynamic_cast<DAGNode*>(unit);
        if (node == nullptr) continue;
        DynArray<DAGNode*> below;
        node->collectDescendants(below, true);
        for (DAGNode* child : below)
            if (out.indexOf(child) < 0) out.append(child);
    }
}

} // namespace

int VellObjectManager::deleteSelectedObjects(bool withTracks, bool, bool recordUndo) {
    SceneX* current = scene();
    VellTrackManager* tracks = trackManager();
    if (current != nullptr && current->selectionCount() > 0) {
        DynArray<SceneMember*> units;
        expandSelectionToObjects(units, current, false);
        const bool agreed = !withTracks || tracks == nullptr || tracks->confirmTrackRemoval(-1, units, true);
        if (agreed && !units.isEmpty()) {
            // The undo step comes after the question, so a No leaves the history as it was.
            if (recordUndo) recordSelectionUndoAlt(current, true);
            DynArray<SceneMember*> doomed;
            collectDoomed(units, doomed);
            current->clearSelection(false);
            clearCurrent();
            if (tracks != nullptr) tracks->removeObjectsFromTracks(doomed);
            for (int i = doomed.count() - 1; i >= 0; --i)
                if (current->holdsMember(doomed[i])) delete doomed[i];
            if (tracks != nullptr) tracks->removeEmptyTracks(withTracks);
        }
    }
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->rebuildTrackRows();
    refreshAfterObjectChange(true);
    return syncSelection(false);
}
