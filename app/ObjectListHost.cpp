// What the Object List's layer list reaches of the application.
#include "app/ObjectListHost.h"

#include "app/ObjectPanels.h"
#include "app/SetupPanelKinds.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellTextFileViewer.h"
#include "document/UndoSteps.h"
#include "panels/VellPanelStandIn.h"
#include "scene/ObjectP.h"

// Asks the manager's class rather than an instance, so this works without the null test the
// methods below need. Both undo recorders and createGroupNull take their scene from here.
SceneX* ObjectListHost::scene() {
    return VellObjectManager::scene();
}

// Null can also mean that the application has no object manager. The commands below make the same
// test and then do nothing.
Object* ObjectListHost::currentObject() {
    return app_.objectManager() != nullptr ? app_.objectManager()->currentObject() : nullptr;
}

void ObjectListHost::recordSwitchUndo(const DynArray<SceneMember*>& members) {
    recordMembersUndo(members, false);
}

// Ctrl held puts what is made on a track of its own.
bool ObjectListHost::createLatheObject(bool ctrl) {
    VellObjectManager* objects = app_.objectManager();
    // Without a manager the result is false. ctrl sits among literal booleans, so swapping two of
    // these arguments would still compile.
    return objects != nullptr && objects->createVectorOrLatheObject(true, nullptr, true, nullptr, true, ctrl, true);
}

void ObjectListHost::createNullObject(bool ctrl) {
    if (VellObjectManager* objects = app_.objectManager()) objects->createNull(nullptr, true, ctrl, true);
}

void ObjectListHost::createPrimitiveObject(bool ctrl) {
    // The new primitive starts as a sphere. The last argument is null because the made object is
    // not needed here; createGroupNull passes an address there to get it back.
    if (VellObjectManager* objects = app_.objectManager())
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, ctrl, true, nullptr, nullptr, nullptr);
}

void ObjectListHost::createTextObject(bool ctrl) {
    if (VellObjectManager* objects = app_.objectManager())
        objects->createTextObject(nullptr, nullptr, false, nullptr, ctrl);
}

void ObjectListHost::openIllustratorFile(bool ctrl) {
    if (VellObjectManager* objects = app_.objectManager())
        objects->createObjectsFromIllustratorFile(0, false, false, nullptr, ctrl);
}

void ObjectListHost::import3DModel(bool ctrl) {
    if (VellObjectManager* objects = app_.objectManager()) objects->import3DModel(nullptr, nullptr, nullptr, ctrl);
}

void ObjectListHost::convertSelectedObjects() {
    if (VellObjectManager* objects = app_.objectManager()) objects->convertSelectedObjects();
}

void ObjectListHost::deleteSelectedObjects() {
    if (VellObjectManager* objects = app_.objectManager()) objects->deleteSelectedObjects(false, true, false);
}

// Passes the same three flags as the delete callback createPanelChild gives the Object Controls
// panel, so both panels delete in the same way. deleteSelectedObjects above differs in the first
// and third.
void ObjectListHost::deleteSelectedObjectsUndoably() {
    if (VellObjectManager* objects = app_.objectManager()) objects->deleteSelectedObjects(true, true, true);
}

void ObjectListHost::deselectAll() {
    if (VellObjectManager* objects = app_.objectManager()) objects->deselectAll();
}

void ObjectListHost::syncSelection() {
    if (VellObjectManager* objects = app_.objectManager()) objects->syncSelection(false);
}

void ObjectListHost::selectObjectByName(const char* name, bool additive) {
    if (VellObjectManager* objects = app_.objectManager()) objects->selectObjectByName(name, additive);
}

void ObjectListHost::refreshPanel(int panelKind) {
    // The Object List refreshes its own rows; a refresh of it from here would run the list's refresh again.
    if (panelKind == setup_panels::kObjectList) return;
    // Reaches the panel only while it is open. For example, kObjectControls with that panel open
    // ends in its selectionChanged(0), and with it closed nothing happens.
    tellSelectionChanged(panelKind, 0);
}

// The command goes to the Animation Timeline panel, so it has no effect while that panel is
// closed.
void ObjectListHost::newObjectTrackFromTimeline() {
    constexpr int kTrackMenu = 10029, kNewObjectTrack = 10036;
    if (auto* timeline = findOpenPanel<VellPanelStandIn>(setup_panels::kAnimationTimeline))
        timeline->sendCommand(kTrackMenu, kNewObjectTrack, 21);
}

VellTrackManager* ObjectListHost::trackManager() {
    return VellObjectManager::trackManager();
}

// The leading :: is required here and in recordRenameUndo: inside the class the plain name finds
// the member, whose parameters do not match the call.
void ObjectListHost::recordSelectionUndo() {
    ::recordSelectionUndo(scene(), true);
}

void ObjectListHost::recordRenameUndo(const char* oldName, const char* newName) {
    ::recordRenameUndo(scene(), oldName, newName);
}

Object* ObjectListHost::createGroupNull() {
    VellObjectManager* objects = app_.objectManager();
    if (objects == nullptr) return VellLayerListHost::createGroupNull();
    // Starts null so that a command that makes nothing gives the caller null. The two false
    // arguments below stand where createPrimitiveObject passes ctrl and true.
    Object* made = nullptr;
    // The group goes on the track of the selection, as the Create a 3D Null button's nulls do; the list has
    // taken the undo step already.
    objects->createBasicObject(scene(), true, kPrimitiveGroupNull, false, false, nullptr, nullptr, &made);
    return made;
}

void ObjectListHost::selectDescendants(Object* object) {
    VellLayerListHost::selectDescendants(object);
    // Must follow the base call, which changes the selection; run earlier, the object manager
    // would read the selection as it was before the descendants joined it.
    syncSelection();
}

void ObjectListHost::refreshAfterObjectChange() {
    if (VellObjectManager* objects = app_.objectManager()) objects->refreshAfterObjectChange(true, true);
}

// Ends in the same call as refreshPanel with kObjectControls.
void ObjectListHost::tellObjectControls() {
    tellSelectionChanged(setup_panels::kObjectControls, 0);
}

void ObjectListHost::showTextFile(const ovRect& rect, const char* title, const char* path) {
    showTextFileModally(rect, title, path);
}
