// The application's side of the set-up window's keys and edit commands.
#include "app/AppSetupActions.h"

#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "scene/ObjectP.h"

SceneX* AppSetupActions::currentScene() {
    return app_.sceneManager().currentScene();
}

bool AppSetupActions::plugIn() const {
    return !app_.standalone();
}

void AppSetupActions::fileCommand(int command) {
    app_.handleFileCommand(command);
}

void AppSetupActions::editCommand(int command) {
    app_.handleEditCommand(command);
}

void AppSetupActions::saveScene() {
    app_.saveScene();
}

void AppSetupActions::setViewerMode(int mode) {
    app_.sceneManager().setViewerMode(mode);
}

void AppSetupActions::setViewerTool(int tool) {
    app_.sceneManager().setViewerTool(tool);
}

SetupWindowActions::FrameRange AppSetupActions::frameRange() {
    FrameRange range;
    VellTrackManager& tracks = app_.trackManager();
    // Both ends take the track manager's last frame; the range's other members keep their
    // defaults.
    range.end = range.workEnd = tracks.frameEnd();
    range.current = tracks.currentFrame();
    return range;
}

void AppSetupActions::selectNeighbourSegment(bool next, bool extend) {
    VellTrackManager& tracks = app_.trackManager();
    // The step is undone as one, so Undo gives back the selection the keys left.
    DynArray<SceneMember*> recorded;
    // The tracks are recorded before the selection changes, since a record made afterwards would
    // hold the new selection.
    tracks.collectTracks(recorded, false);
    recordMembersUndo(recorded, false);
    // Stays -1 when the manager reports no current segment, which leads to the fallback below.
    int row = -1;
    tracks.currentSegmentControl(&row);
    // Without a current one, the row of the first selected segment.
    if (row < 0) row = tracks.firstRowWithSelectedSegment(nullptr);
    // No current and no selected segment means there is nothing to step from, so the selection
    // stays as it is.
    if (row < 0) return;
    if (next)
        tracks.selectNextSegment(row, extend);
    else
        tracks.selectPreviousSegment(row, extend);
}

void AppSetupActions::deleteSelectedSegments() {
    VellTrackManager& tracks = app_.trackManager();
    DynArray<SceneMember*> recorded;
    tracks.collectTracks(recorded, false);
    // Recording has to come before the deletion, or Undo would have no segments to bring back. The
    // tracks are evaluated again last, so that the result follows from the segments that remain.
    recordMembersUndo(recorded, false);
    tracks.deleteSelectedSegments(true);
    tracks.reevaluateTracks();
}

int AppSetupActions::deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo) {
    VellObjectManager* objects = app_.objectManager();
    // Without an object manager nothing is deleted and the count is 0.
    return objects != nullptr ? objects->deleteSelectedObjects(withTracks, checkText, recordUndo) : 0;
}

void AppSetupActions::objectCommand(ObjectCommand command) {
    VellObjectManager* objects = app_.objectManager();
    // Every command here needs the object manager, so without one they are all ignored.
    if (objects == nullptr) return;
    // Only the sphere command uses this scene; the other calls are not given one.
    SceneX* scene = app_.sceneManager().currentScene();
    switch (command) {
    case ObjectCommand::Sphere:
        objects->createBasicObject(scene, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        break;
    case ObjectCommand::Lathe:
        objects->createVectorOrLatheObject(true, nullptr, true, nullptr, true, false, true);
        break;
    case ObjectCommand::IllustratorArt:
        objects->createObjectsFromIllustratorFile(0, false, false, nullptr, false);
        break;
    case ObjectCommand::Import3DModel: objects->import3DModel(nullptr, nullptr, nullptr, false); break;
    case ObjectCommand::ObjectStats: objects->showObjectStats(); break;
    case ObjectCommand::Export: objects->export3DObjects(); break;
    // Listed so that the switch names the command, but nothing is done for it here.
    case ObjectCommand::Text: break;
    }
}

void AppSetupActions::undo() {
    app_.sceneManager().undo();
}

void AppSetupActions::redo() {
    app_.sceneManager().redo();
}

bool AppSetupActions::duplicateSelectedTrack() {
    // The manager answers 0 for success, so the comparison turns its code into true; any other
    // code becomes false and its value is lost to the caller.
    return app_.trackManager().duplicateSelectedTrack() == 0;
}
