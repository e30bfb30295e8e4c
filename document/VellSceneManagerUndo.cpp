// The scene manager's Edit > Undo and Edit > Redo, the refresh of what a step changed, and the ring's size.
#include "document/DocumentPanelHooks.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "scene/MemberKind.h"

namespace {

// The small wait cursor at once, the arrow again at the end.
struct WaitCursor {
    WaitCursor() : busy(true, false) {}
    ~WaitCursor() { restoreArrowCursor(); }
    BusyCursor busy;
};

void beep(const DocumentPanelHooks& hooks) {
    if (hooks.beep)
        hooks.beep();
    else
        warningBeep();
}

} // namespace

int undoRefreshGroup(int resultCode) {
    switch (resultCode) {
    case kMemberObject:
    case kMemberObjectStyle:
    case kMemberCamera:
    case kMemberGroup:
    case kMemberImageMap:
    case kMemberMaterial:
    case kMemberProfile: return kRefreshObjects;
    case kMemberLight: return kRefreshLight;
    case kMemberAnimGlobals: return kRefreshTime;
    case kMemberTrack: return kRefreshTracks;
    case kMemberTextBlock: return kRefreshText;
    default: return kRefreshNothing;
    }
}

int VellSceneManager::undo() {
    WaitCursor wait;
    int position = 0;
    undoPositionAndCount(currentScene_, &position, nullptr);
    if (position < 1) {
        beep(panelHooks_);
        return -1;
    }
    const int code = undoSceneStep(currentScene_, &panelHooks_.undo);
    if (code >= 0 && panelHooks_.objects.relayoutTextBlocks) panelHooks_.objects.relayoutTextBlocks();
    refreshAfterUndo(code);
    return code;
}

int VellSceneManager::redo() {
    WaitCursor wait;
    if (undoPositionAndCount(currentScene_, nullptr, nullptr) < 1) {
        beep(panelHooks_);
        return -1;
    }
    const int code = redoSceneStep(currentScene_, &panelHooks_.undo);
    if (code >= 0 && panelHooks_.objects.relayoutTextBlocks) panelHooks_.objects.relayoutTextBlocks();
    refreshAfterUndo(code);
    return code;
}

void VellSceneManager::refreshAfterUndo(int code) {
    // Any step may have changed the edited material (a rename, a whole-scene step, the material itself).
    if (code >= 0 && panelHooks_.materialEditorAfterUndo) panelHooks_.materialEditorAfterUndo();
    const int group = undoRefreshGroup(code);
    if (group == kRefreshNothing) return;
    if (panelHooks_.refreshGroup) panelHooks_.refreshGroup(group);
    if (panelHooks_.refreshPanel) panelHooks_.refreshPanel(kPanel3DPreview, false);
    // A forces step: the Forces panel shows the values it restored.
    if (code == kMemberAnimGlobals && panelHooks_.refreshPanel) panelHooks_.refreshPanel(kPanelForces, false);
}

void VellSceneManager::setUndoCapacity(int n) {
    ::setUndoCapacity(currentScene_, n);
}

void VellSceneManager::setNumberUndos(int n) {
    preferences_.numberUndos = n < 0 ? 0 : (n > UndoHistory::kMostSteps ? UndoHistory::kMostSteps : n);
    ::setUndoCapacity(currentScene_, preferences_.numberUndos);
}

void VellSceneManager::applyUndoPreference() {
    ::setUndoCapacity(currentScene_, preferences_.numberUndos);
}
