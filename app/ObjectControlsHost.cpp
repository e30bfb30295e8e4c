// What the Object Controls panel reaches of the application, through the object manager, the scene manager,
// the track manager, the preferences and the frame manager's open panels.
#include "app/ObjectControlsHost.h"

#include "app/ObjectReplaceCommands.h"

#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/ObjectSceneEdits.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/UndoRecording.h"
#include "document/UndoSteps.h"
#include "extrude/ProfileI.h"
#include "panels/VellObjectPanels.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>
#include <cstring>

namespace kinds = setup_panels;

namespace {

// A missing library counts as empty, so index checks and loops over it need no null test of their
// own.
int profileCount(SceneX* library) {
    return library != nullptr ? library->profileCount() : 0;
}

// Gives null for a negative index, one past the end, a missing library or a profile of another
// class. The range is tested before profileAt is called.
ProfileI* libraryBevel(SceneX* library, int index) {
    return index >= 0 && index < profileCount(library) ? dynamic_cast<ProfileI*>(library->profileAt(index)) : nullptr;
}

// The scene's copy of a library bevel takes the library's outline again.
void copyOutline(SceneX* scene, const char* name, ProfileI* source) {
    // The copy is found by name alone. Nothing happens when the scene has no such bevel, when the
    // search finds the source itself, or when the source has no outline to give.
    auto* copy = dynamic_cast<ProfileI*>(scene->findMember(name));
    if (copy == nullptr || copy == source || source->inputProfile() == nullptr) return;
    // The new outline goes in first, since the refresh works from the port's profile.
    copy->profilePort().setProfile(*source->inputProfile());
    copy->refreshInputProfile();
}

} // namespace

SceneX* ObjectControlsHost::scene() {
    return VellObjectManager::scene();
}

// The list is emptied before anything else, so a caller never sees old entries when there is no
// object manager or scene.
void ObjectControlsHost::selectedObjects(DynArray<Object*>& out) {
    out.clear();
    VellObjectManager* objects = app_.objectManager();
    if (objects == nullptr || scene() == nullptr) return;
    // The cursor holds the place of the walk between calls, so each walk needs a fresh one; the
    // walk ends at the first null.
    SelectionCursor walk;
    while (Object* object = objects->nextSelectedObject(walk)) out.append(object);
}

void ObjectControlsHost::setPrimaryObject(Object* object) {
    if (VellObjectManager* objects = app_.objectManager()) objects->setPrimaryObject(object);
}

ObjectXStyle* ObjectControlsHost::currentStyle() {
    return app_.objectManager() != nullptr ? app_.objectManager()->currentStyle() : nullptr;
}

// The buffer is made an empty string first, so it can be read even when the answer is false.
bool ObjectControlsHost::primarySourceFileName(char* out) {
    out[0] = 0;
    return app_.objectManager() != nullptr && app_.objectManager()->currentSourceFileName(out);
}

bool ObjectControlsHost::hasTrackManager() {
    return VellObjectManager::trackManager() != nullptr;
}

void ObjectControlsHost::applyObjectPoseEdit() {
    if (VellTrackManager* tracks = VellObjectManager::trackManager()) tracks->applyPoseEdit({});
}

// Sets the frame that is already current, so the time does not move and the call serves to apply
// that frame again.
void ObjectControlsHost::setCurrentTimeAgain() {
    if (VellTrackManager* tracks = VellObjectManager::trackManager())
        tracks->setCurrentTime(tracks->currentFrame(), true, 0, false);
}

void ObjectControlsHost::reevaluateTracks() {
    if (VellTrackManager* tracks = VellObjectManager::trackManager()) tracks->reevaluateTracks();
}

void ObjectControlsHost::recordSelectedObjectsUndo() {
    if (app_.objectManager() != nullptr) app_.objectManager()->recordSelectedObjectsUndo();
}

void ObjectControlsHost::recordExtrudedObjectsUndo() {
    // The objects the panel changes are those of its walk, which goes down into selected text nulls and groups
    // (a text on its track is selected by its null): their styles are what the step keeps.
    DynArray<Object*> walked;
    selectedObjects(walked);
    // The collector takes scene members, so the walked objects are copied into a list of that
    // type; recorded then receives what it picks out.
    DynArray<SceneMember*> members, recorded;
    for (Object* object : walked) members.append(object);
    collectExtrudedObjectsWithStyles(members, recorded);
    // Without an extruded object there is nothing to keep, and an empty undo step is avoided.
    if (recorded.isEmpty()) return;
    recordMembersUndo(recorded, true);
}

// Keeps everything the collector finds in the scene, whatever is selected. clearObjects calls it
// before deleting.
void ObjectControlsHost::recordWholeSceneUndo() {
    SceneX* current = scene();
    if (current == nullptr) return;
    DynArray<SceneMember*> everything;
    collectWholeScene(current, everything);
    recordMembersUndo(everything, false);
}

void ObjectControlsHost::selectAllObjects(bool visible) {
    if (app_.objectManager() != nullptr) app_.objectManager()->selectAllObjects(visible, false);
}

void ObjectControlsHost::deselectAll() {
    if (app_.objectManager() != nullptr) app_.objectManager()->deselectAll();
}

// The function has to be given a flag to fill, but the panel has no use for the answer and it is
// dropped.
void ObjectControlsHost::createObjectOfKind(int value) {
    bool made = false;
    app_.createObjectOfKind(value, &made);
}

// Returns true only when the objects were deleted. The scene and manager are checked before the
// question, so the user is not asked about something that cannot be done.
bool ObjectControlsHost::clearObjects() {
    SceneX* current = scene();
    VellObjectManager* objects = app_.objectManager();
    if (current == nullptr || objects == nullptr) return false;
    if (ovAlert(nullptr, "Are you sure you want to delete all objects in the scene?", "Yes", "No", nullptr, 0,
                nullptr) != 1)
        return false;
    // One step of the whole scene, so that Undo brings back the objects with their text blocks and tracks.
    recordWholeSceneUndo();
    // The deletion works on the selection, so the selection is rebuilt to hold just the top-level
    // objects. Without the clearing, other selected members would be deleted too.
    current->clearSelection(false);
    for (int i = 0; i < current->objectCount(); ++i)
        if (auto* object = dynamic_cast<Object*>(current->objectAt(i)); object != nullptr && object->isTopLevel())
            current->addToSelection(object, {});
    objects->deleteSelectedObjects(false, false, false);
    objects->refreshAfterObjectChange(true);
    return true;
}

// The second question, confirmCloseScene, is asked only after a Yes to the first. Either refusal
// returns false with the scene untouched.
bool ObjectControlsHost::clearScene() {
    if (ovAlert(nullptr, "Are you sure you want to delete everything in the scene?", "Yes", "No", nullptr, 0,
                nullptr) != 1 ||
        !app_.confirmCloseScene())
        return false;
    // Saved while the old scene is still open, before openNewScene replaces it.
    app_.sceneManager().savePrefs();
    app_.openNewScene();
    return true;
}

bool ObjectControlsHost::claimTweakWarning() {
    return app_.claimTweakWarning();
}

void ObjectControlsHost::resetTweaks() {
    if (app_.objectManager() != nullptr) app_.objectManager()->resetSelectedTransforms();
}

void ObjectControlsHost::moveToCenter() {
    if (app_.objectManager() != nullptr) app_.objectManager()->centerSelectedObjects(false);
}

// True means that the request reached the object manager, not that something was selected to
// delete.
bool ObjectControlsHost::deleteSelected() {
    if (app_.objectManager() == nullptr) return false;
    app_.objectManager()->deleteSelectedObjects(true, true, true);
    return true;
}

void ObjectControlsHost::duplicateSelected() {
    if (app_.objectManager() != nullptr) app_.objectManager()->duplicateSelection(nullptr);
}

void ObjectControlsHost::selectChildren(Object* parent) {
    if (app_.objectManager() != nullptr) app_.objectManager()->selectWithDescendants(parent, true);
}

// Reload and Replace tell the user their own results (app/ObjectReplaceCommands), so the panel has nothing more
// to say once they ran.
int ObjectControlsHost::reloadFromIllustrator() {
    if (app_.objectManager() == nullptr) return -1;
    reloadSelectedObjects(*app_.objectManager());
    return 0;
}

// The answer -1 stands for a missing object manager; 0 says the command ran, whether or not it
// replaced anything.
int ObjectControlsHost::replaceImportedModel() {
    if (app_.objectManager() == nullptr) return -1;
    replaceCurrentObject(*app_.objectManager());
    return 0;
}

// Takes the same route as an imported model, so a change to replaceImportedModel affects both
// commands.
int ObjectControlsHost::replaceFromIllustrator() {
    return replaceImportedModel();
}

void ObjectControlsHost::editTextOfObject(Object* object) {
    if (app_.objectManager() != nullptr) app_.objectManager()->editTextOfObject(object);
}

void ObjectControlsHost::refreshAfterObjectChange() {
    if (app_.objectManager() != nullptr) app_.objectManager()->refreshAfterObjectChange(false);
}

void ObjectControlsHost::syncSelection() {
    if (app_.objectManager() != nullptr) app_.objectManager()->syncSelection(false);
}

// Goes through the general selection message, while redrawObjectDrawing calls the open panel
// directly to draw again.
void ObjectControlsHost::tellObjectDrawingOfSelection() {
    tellSelectionChanged(kinds::kObjectDrawing, 3);
}

void ObjectControlsHost::redrawObjectDrawing() {
    if (auto* drawing = findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing)) drawing->refreshDrawing();
}

void ObjectControlsHost::refreshStyleSwatch(ObjectXStyle*) {
    // The Object Style Swatches re-render their thumbnails when told of the selection.
    tellSelectionChanged(kinds::kObjectStyles, 1);
}

// The object list is told of the selection before its preview is framed, so the framing follows
// the refreshed list. The other panels are told last, at level 0.
void ObjectControlsHost::refreshPanelsAfterCommand() {
    tellSelectionChanged(kinds::kObjectList, 1);
    // The command may have changed the objects' shapes: the list's preview frames them again while auto-fit is on.
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->fitPreview(false);
    for (int kind : {kinds::k3DPreview, kinds::kObjectDrawing, kinds::kMaterialDocks, kinds::kMaterialSplits,
                     kinds::kAnimationControls})
        tellSelectionChanged(kind, 0);
}

void ObjectControlsHost::rebuildObjectListRows() {
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->rebuildTrackRows();
}

void ObjectControlsHost::refreshRowsOfMembers(Object*) {
    // The timeline's rows are the tracks themselves: it draws them again from what they hold.
    tellSelectionChanged(kinds::kAnimationTimeline, 0);
    // A flag's members stand beside it under its track's node, where the list shows them: the rows are built
    // again from the tracks, which now list the members the rebuild made.
    if (auto* list = findOpenPanel<VellObjectListPanel>(kinds::kObjectList)) list->rebuildTrackRows();
}

// Empty lists and a missing track manager are ignored. The list of taken members is required by
// the call but not used afterwards, and the owner is not needed here.
void ObjectControlsHost::takeMembersOffTracks(Object*, const DynArray<SceneMember*>& members) {
    VellTrackManager* tracks = VellObjectManager::trackManager();
    if (tracks == nullptr || members.isEmpty()) return;
    DynArray<SceneMember*> taken;
    tracks->takeObjectsOffTracks(members, taken);
}

// The counterpart of takeMembersOffTracks: puts members back on the track that holds their owner.
// If the owner is on no track, the index is negative and the members are left as they are.
void ObjectControlsHost::relistMembers(Object* owner, const DynArray<SceneMember*>& members) {
    VellTrackManager* tracks = VellObjectManager::trackManager();
    if (tracks == nullptr || members.isEmpty()) return;
    const int index = tracks->trackIndexOfObject(owner);
    // Placed as the program places a new flag's members: under the track's node, after the flag.
    if (index >= 0) tracks->moveObjectsToTrack(index, members, owner, true, false);
}

// The leading :: picks the free function of the same name; without it the method would call itself
// without end.
void ObjectControlsHost::markStyleForUpdate(ObjectXStyle* style) {
    ::markStyleForUpdate(style);
}

int ObjectControlsHost::customEdgeCount() {
    return app_.prefs() != nullptr ? profileCount(app_.prefs()->customEdges()) : 0;
}

// The buffer must have room for at least one character, as it is emptied first. An index outside
// the library leaves it empty.
void ObjectControlsHost::customEdgeLabel(int index, char* out, int size) {
    out[0] = 0;
    ProfileI* edge = libraryBevel(app_.prefs() != nullptr ? app_.prefs()->customEdges() : nullptr, index);
    if (edge == nullptr) return;
    char label[256];
    sourceFileItemLabel(edge, label);
    // Cuts a label that is too long and still terminates it: a size of 8 keeps seven characters.
    std::snprintf(out, size, "%s", label);
}

int ObjectControlsHost::userDrawnBevelCount() {
    return app_.prefs() != nullptr ? profileCount(app_.prefs()->userDrawnBevels()) : 0;
}

// An index outside the library gives an empty string, not null. Otherwise the bevel's own name is
// passed on uncopied, so copy it before the bevel is deleted.
const char* ObjectControlsHost::userDrawnBevelName(int index) {
    ProfileI* bevel = libraryBevel(app_.prefs() != nullptr ? app_.prefs()->userDrawnBevels() : nullptr, index);
    return bevel != nullptr ? bevel->layerName() : "";
}

void ObjectControlsHost::reloadCustomEdges() {
    if (app_.prefs() != nullptr) app_.prefs()->loadCustomEdges();
}

// An index outside the library deletes nothing. This does not save the library;
// saveUserDrawnBevels is a separate call. Any pointer to the bevel taken earlier is invalid
// afterwards.
void ObjectControlsHost::deleteUserDrawnBevel(int index) {
    SceneX* library = app_.prefs() != nullptr ? app_.prefs()->userDrawnBevels() : nullptr;
    if (ProfileI* bevel = libraryBevel(library, index)) delete bevel;
}

void ObjectControlsHost::saveUserDrawnBevels() {
    if (app_.prefs() != nullptr) app_.prefs()->saveUserDrawnBevels();
}

// Brings the scene's copies into line with both libraries, matched by name. Drawn bevels go first
// and custom edges second, so if one of each is called "Round", the scene's "Round" ends with the
// custom edge's outline.
void ObjectControlsHost::relinkLibraryBevels() {
    SceneX* current = scene();
    VellPrefs* prefs = app_.prefs();
    if (current == nullptr || prefs == nullptr) return;
    for (int i = 0; i < userDrawnBevelCount(); ++i)
        if (ProfileI* bevel = libraryBevel(prefs->userDrawnBevels(), i))
            copyOutline(current, bevel->layerName(), bevel);
    // Custom edges are looked up under the label built from their source file, not under
    // layerName, so the scene's copies must carry that same label to be found.
    for (int i = 0; i < customEdgeCount(); ++i)
        if (ProfileI* edge = libraryBevel(prefs->customEdges(), i)) {
            char label[256];
            sourceFileItemLabel(edge, label);
            copyOutline(current, label, edge);
        }
}

// The index is a menu index, which the object manager resolves with the current scene; it is not a
// position in either library. Without a manager the answer is null.
Profile* ObjectControlsHost::bevelProfileForIndex(int index) {
    return app_.objectManager() != nullptr ? app_.objectManager()->edgeProfileForMenuIndex(scene(), index) : nullptr;
}
