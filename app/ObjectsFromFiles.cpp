// VellObjectManager: the commands that make objects from Illustrator and 3D model files, and the object panel's
// Replace and Reload, which give the current object a new outline or new geometry from a file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "animation/VellTrackManager.h"
#include "app/CommandMemory.h"
#include "app/ObjectPanels.h"
#include "app/ObjectSceneEdits.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "foundation/BusyCursor.h"
#include "foundation/Transform.h"
#include "foundation/UserAlert.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneGrowthMark.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovTextField.h"

namespace kinds = setup_panels;

namespace {

constexpr char kIllustratorPrompt[] = "\rSelect an Illustrator format vector file.";
// The %s in this prompt and the next two takes the object's name. replaceWithIllustratorFile picks
// one of the three by the kind of face profile.
constexpr char kReplaceCyclePrompt[] = "\rSelect a new Illustrator file to Replace the Layer Cycling 0bject: %s";
constexpr char kReplaceLayerPrompt[] = "\rSelect a new Illustrator file to Replace the Layer Object: %s";
constexpr char kReplaceObjectPrompt[] = "\rSelect a new Illustrator file to Replace the Object: %s";
constexpr char kLocateIllustratorPrompt[] = "\rPlease locate Adobe Illustrator file: %s";
constexpr char kLocateFilePrompt[] = "\rPlease locate the file: %s";
constexpr char kReplaceSceneName[] = "TempReplaceScene";
constexpr char kReloadCacheName[] = "";
// This and the next are ids for uiString, not sizes.
constexpr int kNoValidObjectsText = 260;
constexpr int kNotImportedText = 261;
constexpr int kIllustratorFileKind = 14;
constexpr int kAnyFileKind = 34;
constexpr int kTypeLabelBuffer = 64;
constexpr int kImportedGeometryClass = 1;
constexpr int kExtrudedClass = 2;

// Where the track manager puts new objects: the track of the object selected first and its carrier.
struct TrackTarget {
    // Stays -1 when there is no track manager; placeOnTracks takes a negative index as no track.
    int index = -1;
    SceneMember* carrier = nullptr;
};

// Has to be called before the selection is cleared, since the answer depends on what is selected.
// Both creating commands keep the result until their objects exist.
TrackTarget currentTrackTarget() {
    TrackTarget target;
    if (VellTrackManager* tracks = VellObjectManager::trackManager())
        tracks->currentTrackControl(&target.index, &target.carrier, false, true);
    return target;
}

// The objects made from one file go onto the track of the selection, or onto a new track when there is none
// or one is asked for; Shift held at that moment gives each of them a track of its own instead.
void placeOnTracks(const TrackTarget& start, const DynArray<Object*>& made, bool newTrack) {
    VellTrackManager* tracks = VellObjectManager::trackManager();
    if (tracks == nullptr || made.count() == 0) return;
    DynArray<SceneMember*> placed;
    for (Object* object : made) placed.append(object);
    int target = start.index;
    // With index 3 and newTrack false, the objects move to track 3 and Shift is not looked at.
    // With index -1, a track is added first and Shift is read.
    const bool madeTrack = target < 0 || newTrack;
    if (madeTrack) target = addEmptyObjectTrack(*tracks);
    const bool onePerObject = madeTrack && ovIsShiftDown();
    // An added track takes the objects through moveObjectsToTrack only when newTrack is false,
    // Shift is up and adding it gave a valid index. In the other cases createTracksForObjects does
    // the work, with its flag asking for one track per object.
    if (target < 0 || newTrack || onePerObject)
        tracks->createTracksForObjects(placed, onePerObject);
    else
        tracks->moveObjectsToTrack(target, placed, start.carrier, true, false);
}

void showFormatted(const char* format, const char* value) {
    char message[1024];
    // A null format falls back to showing the value alone, because uiString's result is handed in
    // untested. Text beyond 1023 characters is cut.
    std::snprintf(message, sizeof message, format != nullptr ? format : "%s", value);
    ovMessageBox(message, nullptr);
}

// Tests by opening for reading, so a file that exists but cannot be read counts as missing too.
// The handle is closed again at once.
bool fileOpens(const char* path) {
    if (path == nullptr || path[0] == 0) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// The result points into the given path and lives no longer than it: "art/logo.ai" gives
// "logo.ai", and a path without a slash is returned whole.
const char* namePart(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The file behind an object as a reload sees it, the user asked for it when it does not open; false when the
// object has no file or the user skipped it.
bool locateSourceFile(char (&path)[ovFileSpec::kTextSize], bool illustrator) {
    // The path is left alone when it opens, and is overwritten only after the user has chosen
    // another file. The reload skips objects with an empty path before calling this.
    if (fileOpens(path)) return true;
    // The 64 extra bytes cover the fixed words. The longer prompt has 39 characters besides the
    // name, so even a name that fills the path buffer fits.
    char prompt[ovFileSpec::kTextSize + 64];
    std::snprintf(prompt, sizeof prompt, illustrator ? kLocateIllustratorPrompt : kLocateFilePrompt, namePart(path));
    const int kind = illustrator ? kIllustratorFileKind : kAnyFileKind;
    ovFileSpec spec;
    if (!spec.chooseOpenFile(1, &kind, prompt) || spec.path()[0] == 0) return false;
    ovCopyTextField(path, sizeof path, spec.path());
    return true;
}

// The members are looked up by name in the cycle's scene, in order. A name that finds no profile,
// or a profile of another class, gives null from dynamic_cast and is passed over. Null comes back
// when no member fits.
ProfileI* firstFileMember(ProfileM* cycle) {
    for (int i = 0; i < cycle->memberCount(); ++i)
        if (auto* member = dynamic_cast<ProfileI*>(cycle->scene()->findProfile(cycle->memberName(i)))) return member;
    return nullptr;
}

// The creation's undo step around a command with several ways out, finished on each of them.
class CreationStep {
public:
    // A null scene makes both ends do nothing, so begin and finish stay paired.
    CreationStep(VellObjectManager& objects, SceneX* scene) : objects_(objects), scene_(scene) {
        if (scene_ != nullptr) objects_.beginCreationStep(scene_);
    }
    ~CreationStep() {
        if (scene_ != nullptr) objects_.finishCreationStep(scene_);
    }
    // A copy would finish the same step a second time from its own destructor.
    CreationStep(const CreationStep&) = delete;
    CreationStep& operator=(const CreationStep&) = delete;

private:
    VellObjectManager& objects_;
    SceneX* scene_;
};

} // namespace

// Asks for a file, imports its paths, then puts the new objects on tracks and refreshes the
// panels. Cancelling returns before the selection is touched.
int VellObjectManager::createObjectsFromIllustratorFile(int, bool openAsLayers, bool forceCenter, ovWindow* owner,
                                                        bool newTrack) {
    SceneX* current = scene();
    if (current == nullptr) return kFailed;
    // Declared before the dialog and the import, so its destructor finishes the step on every
    // return below, after the last refresh.
    const CreationStep step(*this, current);
    // Read here because clearSelection further down would lose the track the new objects should go
    // to.
    const TrackTarget start = currentTrackTarget();
    IllustratorOpenChoices choices;
    choices.showLayerCycle = true;
    choices.openAsLayers = openAsLayers;
    choices.openAsLayerCycle = openAsLayers;
    choices.prompt = kIllustratorPrompt;
    char path[ovFileSpec::kTextSize] = {};
    if (const int chosen = chooseFile(path, choices, owner); chosen != kDone) return chosen;
    current->clearSelection(true);
    clearCurrent();

    DynArray<Object*> made;
    IllustratorImportOptions options;
    // Copied from choices only after chooseFile has returned done. The values set above are the
    // dialog's starting state.
    options.openAsLayers = choices.openAsLayers;
    options.layerCycle = choices.openAsLayerCycle;
    options.useColors = choices.useIllustratorColors;
    options.dismantleGroups = choices.dismantleGroups;
    // The caller's forceCenter can turn centring on but cannot turn it off.
    options.centre = choices.moveToCentre || forceCenter;
    // By now the old selection is already cleared, so a failed import leaves nothing selected by
    // this command.
    if (importIllustratorPaths(path, options, made) != kDone) return kFailed;
    finishObjectCreation(false, false);
    placeOnTracks(start, made, newTrack);
    refreshAfterObjectChange(true);
    finishObjectCreation(false, false);
    syncSelection(false);
    return kDone;
}

// Has two uses. Without a target it adds the model to the current scene, with selection, scaling
// and tracks. With a target, as replaceWithModelFile calls it, it only reads the objects into that
// scene and returns early. Either way the current scene's selection is cleared once a file is
// chosen.
int VellObjectManager::import3DModel(SceneX* target, char* pathOut, int* formatOut, bool newTrack) {
    SceneX* current = scene();
    SceneX* destination = target != nullptr ? target : current;
    if (destination == nullptr) return kFailed;
    // The model's objects are moved and scaled by edits that record steps of their own: the whole scene is kept.
    if (current != nullptr) recordSelectionUndo(current, true);
    char path[ovFileSpec::kTextSize] = {};
    int code = kModelAllFormats;
    const int chosen = chooseModelFile(path, code);
    // Taken after the dialog but before the selection is cleared, since the target track comes
    // from the selection.
    const TrackTarget start = currentTrackTarget();
    if (chosen != kDone) return chosen;
    if (pathOut != nullptr) ovCopyTextField(pathOut, ovFileSpec::kTextSize, path);
    BusyCursor busy(true, false);
    if (current != nullptr) current->clearSelection(true);
    clearCurrent();

    char label[kTypeLabelBuffer] = {};
    DynArray<Object*> made;
    int read = kFailed;
    // An import only adds members: when memory runs out half-way, what it added is taken back.
    SceneGrowthMark before(destination);
    try {
        read = importModelFile(code, label, path, destination->root(), made);
    } catch (const std::bad_alloc&) {
        // The pointers are dropped before takeBack removes the members they refer to, so none is
        // left dangling.
        made.clear();
        before.takeBack();
        reportCommandOutOfMemory();
        return kFailed;
    }
    // Written even when the read fails or yields no objects. A caller should look at it only after
    // kDone.
    if (formatOut != nullptr) *formatOut = code;
    if (read != kDone) {
        showFormatted(uiString(kNotImportedText), label);
        return read;
    }
    if (made.count() == 0) {
        if (const char* text = uiString(kNoValidObjectsText)) ovMessageBox(text, nullptr);
        return kFailed;
    }
    // Objects read into a given scene only lend their meshes (Replace): nothing else is done with them, and
    // no undo step may hold members of a scene that is about to go.
    if (target != nullptr) return kDone;
    // Here target is null, so destination was the current scene, and current cannot be null from
    // this line on.
    current->clearSelection(true);
    for (Object* object : made) {
        // The class test makes the cast to ObjectP valid. Objects of other classes, and all
        // objects of a kModelOwnObjects file, keep the file type they came with.
        if (code != kModelOwnObjects && object->classCode() == kImportedGeometryClass)
            static_cast<ObjectP*>(object)->setFileType(code);
        current->addToSelection(object, {.notify = true});
    }
    // Works on the selection, which is why the loop above selects the new objects first. It also
    // has to precede the scaling, which starts from the centred positions.
    if (modelChoices_.moveToCentre) centerSelectedObjects(false);
    const double s = modelChoices_.importScale;
    if (s != 1.0) {
        // Each object gets a fresh transform with its own pivot and rotation, and with scale and
        // world pivot multiplied. With s = 2, a scale of 1 becomes 2 and a world pivot at (10, 0,
        // 5) gives the translation (20, 0, 10). The gaps between the objects so grow by the same
        // factor as the objects.
        for (Object* object : made) {
            Transform scaled;
            scaled.setPivot(object->transform().pivot());
            scaled.setRotate(object->transform().rotate());
            const Vector3& scale = object->transform().scale();
            scaled.setScale(Vector3(scale.x * s, scale.y * s, scale.z * s));
            // Measured before applyTransformToObjects changes this object.
            const Vector3 pivot = worldPivot(object);
            scaled.setTranslate(Vector3(pivot.x * s, pivot.y * s, pivot.z * s));
            applyTransformToObjects(scaled, object);
        }
    }
    placeOnTracks(start, made, newTrack);
    linkTextBlocks();
    refreshAfterObjectChange(true);
    finishObjectCreation(false, false);
    syncSelection(false);
    return kDone;
}

// Every refusal comes before the file dialog, so the user is not asked for a file that could not
// be used. replaceResultMessage turns these codes into text.
int VellObjectManager::replaceWithIllustratorFile() {
    if (currentObject_ == nullptr) return kNothingToActOn;
    if (countSelectedObjects() > 1) return kMoreThanOneSelected;
    auto* object = dynamic_cast<ObjectX*>(currentObject_);
    Profile* face = object != nullptr ? object->faceProfile() : nullptr;
    if (face == nullptr) return kWrongKind;

    IllustratorOpenChoices choices;
    // The dialog's options are locked because the existing face decides them: a cycle opens as a
    // layer cycle, a profile with a file path as layers, and one without a path as neither.
    choices.optionsDisabled = true;
    const char* format = nullptr;
    auto* cycle = dynamic_cast<ProfileM*>(face);
    if (cycle != nullptr) {
        choices.openAsLayers = choices.openAsLayerCycle = true;
        format = kReplaceCyclePrompt;
    } else if (auto* stored = dynamic_cast<ProfileI*>(face)) {
        const bool fromFile = stored->filePath().text()[0] != 0;
        choices.openAsLayers = fromFile;
        format = fromFile ? kReplaceLayerPrompt : kReplaceObjectPrompt;
    } else {
        return kWrongKind;
    }
    char prompt[512];
    std::snprintf(prompt, sizeof prompt, format, object->name());
    choices.prompt = prompt;
    char path[ovFileSpec::kTextSize] = {};
    if (const int chosen = chooseFile(path, choices, nullptr); chosen != kDone) return chosen;
    // A layer cycle is refilled in place, while a single outline is exchanged for a new profile.
    return cycle != nullptr ? loadLayerCycle(path, cycle) : replaceFaceFromIllustratorFile(path);
}

int VellObjectManager::replaceFaceFromIllustratorFile(const char* path) {
    if (currentObject_ == nullptr) return kNothingToActOn;
    auto* object = dynamic_cast<ObjectX*>(currentObject_);
    if (object == nullptr) return kWrongKind;
    Profile* old = object->faceProfile();
    if (old == nullptr) return kNoFaceProfile;
    // The name is copied out because the old profile is deleted before its name is given to the
    // new one.
    char faceName[256];
    ovCopyTextField(faceName, sizeof faceName, old->name());
    const int result = replaceFaceFromIllustrator(path, object);
    // On failure the old profile is kept. It is deleted only after the import has reported done.
    if (result != kDone) return result;
    delete old;
    if (Profile* fresh = object->faceProfile()) fresh->rename(faceName);
    tellSelectionChanged(kinds::kObjectControls, 0);
    syncSelection(false);
    return kDone;
}

int VellObjectManager::replaceWithModelFile() {
    if (currentObject_ == nullptr) return kNothingToActOn;
    if (countSelectedObjects() > 1) return kMoreThanOneSelected;
    if (currentObject_->classCode() != kImportedGeometryClass) return kWrongKind;
    // The object is held in a local because import3DModel calls clearCurrent, after which
    // currentObject_ can no longer be relied on.
    auto* object = static_cast<ObjectP*>(currentObject_);
    // The model is read into a scene of its own that lives until this method returns. The current
    // scene so gains no new objects, and the one being replaced keeps its identity.
    auto replacement = std::make_unique<SceneX>(kReplaceSceneName);
    char path[ovFileSpec::kTextSize] = {};
    int code = kModelAllFormats;
    int result = import3DModel(replacement.get(), path, &code, false);
    if (result == kDone) {
        // Recorded after the import has succeeded and before the geometry is overwritten, so the
        // step holds the object as it was.
        recordMemberUndo(object, false);
        if (SceneX* current = scene()) current->clearSelection(true);
        result = copyGeometryFromFirstObject(replacement.get(), object);
        if (result == kDone) {
            object->setFileType(code);
            object->setSourceFile(path);
            object->setOrigName(replacement->objectAt(0)->name());
            // import3DModel and the line above cleared the selection, so the object is selected
            // again once it has its new geometry.
            if (SceneX* current = scene()) current->addToSelection(object, {.notify = true});
        }
    }
    // Runs after a cancelled or failed import too, since the selection or the current object may
    // have changed by then.
    syncSelection(false);
    return result;
}

// The current object only decides whether the command may start. The loop then covers every
// selected object, whatever its class, and skips those that have no file.
int VellObjectManager::reloadSelectedFromSourceFiles() {
    if (currentObject_ == nullptr) return kNothingToActOn;
    const int currentClass = currentObject_->classCode();
    if (currentClass == kExtrudedClass && static_cast<ObjectX*>(currentObject_)->faceProfile() == nullptr)
        return kWrongKind;
    if (currentClass != kExtrudedClass && currentClass != kImportedGeometryClass) return kWrongKind;

    // One scratch scene is handed to every reloadImportedGeometry call of this command, and is
    // released before the panels are told.
    std::unique_ptr<SceneX> cache = std::make_unique<SceneX>(kReloadCacheName);
    // Holds the result of the latest object tried. Skipped objects leave it alone, so a selection
    // without files ends as kWrongKind.
    int last = kWrongKind;
    int reloaded = 0;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk)) {
        char path[ovFileSpec::kTextSize] = {};
        if (auto* extruded = dynamic_cast<ObjectX*>(object)) {
            Profile* face = extruded->faceProfile();
            auto* cycle = dynamic_cast<ProfileM*>(face);
            auto* stored = dynamic_cast<ProfileI*>(face);
            // A cycle has no file path of its own here, so the first member that is a ProfileI
            // supplies it.
            ProfileI* source = cycle != nullptr ? firstFileMember(cycle) : stored;
            if (source == nullptr || source->filePath().text()[0] == 0) continue;
            ovCopyTextField(path, sizeof path, source->filePath().text());
            if (!locateSourceFile(path, true)) continue;
            if (cycle != nullptr) {
                last = loadLayerCycle(path, cycle);
            } else {
                // In this branch cycle is null and source is not, so stored is the same profile as
                // source and cannot be null. The path is kept in it because the user may just have
                // located the file elsewhere.
                stored->setFilePath(path);
                last = replaceOutlineFromIllustratorLayer(path, extruded, stored->layerName());
            }
        } else if (object->classCode() == kImportedGeometryClass) {
            auto* imported = static_cast<ObjectP*>(object);
            // Primitives are imported-geometry objects without a file: nothing to read again.
            if (imported->sourceFile()[0] == 0) continue;
            ovCopyTextField(path, sizeof path, imported->sourceFile());
            if (!locateSourceFile(path, false)) continue;
            imported->setSourceFile(path);
            char label[kTypeLabelBuffer] = {};
            last = reloadImportedGeometry(cache, label, imported);
        } else {
            continue;
        }
        if (last == kDone) ++reloaded;
    }
    cache.reset();
    // When nothing was reloaded the answer is kWrongKind, whatever code the last attempt gave, and
    // the panels are not refreshed.
    if (reloaded == 0) return kWrongKind;
    tellSelectionChanged(kinds::kObjectControls, 0);
    syncSelection(false);
    return last;
}
