// VellObjectManager: the model import and export dialogs, the dispatch of a file to the reader or writer of its
// format, and the re-reading of imported geometry from its source file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/ExchangeNotesAlert.h"
#include "app/ModelFileChoices.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/ObjectFiles.h"
#include "document/UndoSteps.h"
#include "exchange/C4DImport.h"
#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/FactImport.h"
#include "exchange/Import3DS.h"
#include "exchange/LwoImport.h"
#include "exchange/ObjImport.h"
#include "foundation/BusyCursor.h"
#include "foundation/UserAlert.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovTextField.h"

namespace {

// The one %s takes the extension, dot included; chooseModelFile fills it in.
constexpr char kUnknownExtension[] = "\rUnable to open file with extension: %s\r\rBe sure to select the correct file "
                                     "type\rin the import dialog.\r";
constexpr char kImportTitle[] = "Select 3D Object to Import";
constexpr char kExportPrompt[] = "Export 3D Objects to:";
// Holds the longest label, "Unknown": seven characters and the terminator. A caller's typeLabel
// buffer must have at least this size.
constexpr int kTypeLabelSize = 8;
// Object class of the imported-geometry objects.
constexpr int kImportedGeometryClass = 1;

// The scene root scaled for the time of an export, so that the world matrices the writers read carry the
// scale; the scale the root had comes back however the export ends, a writer that throws included.
class RootScaleGuard {
public:
    // The factor multiplies the scale the root already has: a root at (2, 2, 2) exported with
    // factor 0.5 stands at (1, 1, 1) meanwhile. A null root makes the whole guard do nothing.
    RootScaleGuard(Root* root, double factor) : root_(root) {
        if (root_ == nullptr) return;
        saved_ = root_->transform().scale();
        root_->transform().setScale(Vector3(saved_.x * factor, saved_.y * factor, saved_.z * factor));
    }
    // Puts back the saved values instead of dividing by the factor, so a factor of 0 or rounding
    // cannot alter the root for good.
    ~RootScaleGuard() {
        if (root_ != nullptr) root_->transform().setScale(saved_);
    }
    // A copy would restore the scale a second time, perhaps after the root had been changed again,
    // so copying is ruled out.
    RootScaleGuard(const RootScaleGuard&) = delete;
    RootScaleGuard& operator=(const RootScaleGuard&) = delete;

private:
    Root* root_;
    Vector3 saved_;
};

// One hidden ancestor hides the object, so the walk climbs from the object itself up to the root,
// whose own visibility is not asked.
bool visibleWithAncestors(Object* object) {
    for (DAGNode* node = object; node != nullptr && !node->isRoot(); node = node->parent())
        if (!node->isVisible(false)) return false;
    return true;
}

// The objects an export of the scope writes: the top-level nodes carry the tracks; their contents are exported,
// they are not.
void collectExportedObjects(SceneX* scene, int scope, DynArray<Object*>& out) {
    constexpr int kSelected = 1, kVisible = 2;
    // Scope 1 walks the selection; any other scope walks all the scene's objects, and scope 2 then
    // filters them by visibility.
    const int count = scope == kSelected ? scene->selectionCount() : scene->objectCount();
    for (int i = 0; i < count; ++i) {
        // A selected member that is not an Object casts to null and is skipped below.
        Object* object = scope == kSelected ? dynamic_cast<Object*>(scene->selectionAt(i)) : scene->objectAt(i);
        if (object == nullptr) continue;
        if (scope == kVisible && !visibleWithAncestors(object)) continue;
        DAGNode* parent = object->parent();
        if (parent == nullptr || parent->isRoot()) continue;
        out.append(object);
    }
}

// Exports take the angle from the preferences, or 40 degrees when there is no application or no
// preferences; readModelFile uses the Object default instead.
float preferredHardShadingAngle() {
    OrvalisApp* app = OrvalisApp::instance();
    return static_cast<float>(app != nullptr && app->prefs() != nullptr ? app->prefs()->settings().hardShadingAngle
                                                                        : 40.0);
}

// Appends what the file holds to objects and returns the reader's answer. The target must not be
// null, since the own format asks it for its scene; importModelFile checks this first. Codes
// without a reader, such as kModelFbx and kModelAllFormats, end in kFailed.
int readModelFile(int formatCode, const char* path, SceneMember* target, DynArray<Object*>& objects,
                  ExchangeNotes& notes) {
    const float angle = static_cast<float>(Object::defaultHardShadingAngle());
    switch (formatCode) {
    case kModelOwnObjects: return importObjectFile(target->scene(), path, target, &objects);
    case kModelFact: return importFACT(path, target, objects, &notes);
    case kModelC4D: return importC4D(path, target, objects, &notes);
    case kModelObj: return importOBJ(path, target, objects, &notes);
    case kModelDxf: return importDXF(path, target, objects, &notes);
    case kModelLwo: return importLWO(path, target, objects, &angle, &notes);
    case kModel3ds: return import3DS(path, target, objects, &angle, &notes);
    default: return VellObjectManager::kFailed;
    }
}

} // namespace

// An empty writer brings back the built-in writeModelFile, because export3DObjects tests
// modelWriter_ before each use.
void VellObjectManager::setModelFileWriter(ModelFileWriter writer) {
    modelWriter_ = std::move(writer);
}

// The path and formatCode are written only when the answer is kDone. The path buffer must hold
// ovFileSpec::kTextSize characters.
int VellObjectManager::chooseModelFile(char* path, int& formatCode) {
    ovFileSpec spec;
    if (!spec.chooseModelToImport(modelChoices_.importCode, &modelChoices_.importScale, &modelChoices_.moveToCentre,
                                  kImportTitle))
        return kDialogCancelled;
    const char* extension = modelFileExtension(spec.path());
    // The format comes from the chosen file's extension, whatever row the dialog stood on. An .fbx
    // file passes here with code 7 and fails later, in readModelFile.
    const int code = modelFormatOfImportExtension(extension);
    if (code < 0) {
        char message[512];
        std::snprintf(message, sizeof message, kUnknownExtension, extension);
        ovMessageBox(message, nullptr);
        return kWrongKind;
    }
    // Remembered only once the extension is known, so the next import dialog opens on the format
    // last accepted.
    modelChoices_.importCode = code;
    formatCode = code;
    ovCopyTextField(path, ovFileSpec::kTextSize, spec.path());
    return kDone;
}

// The label is written before the read, so the caller has it even when the import fails. A null
// typeLabel skips it, and a null target fails without opening the file.
int VellObjectManager::importModelFile(int formatCode, char* typeLabel, const char* path, SceneMember* target,
                                       DynArray<Object*>& objects) {
    if (typeLabel != nullptr) ovCopyTextField(typeLabel, kTypeLabelSize, modelTypeLabel(formatCode));
    ExchangeNotes notes;
    const int result = target != nullptr ? readModelFile(formatCode, path, target, objects, notes) : kFailed;
    // Shown whatever the result, since a failed read may also have left messages.
    showExchangeNotes(notes);
    // The class code is tested first because the static_cast does no checking. The loop covers the
    // whole list, including objects the caller had in it before this call.
    for (Object* object : objects)
        if (object != nullptr && object->classCode() == kImportedGeometryClass)
            static_cast<ObjectP*>(object)->ensureSphericalTexCoords();
    return result;
}

// A cancelled dialog answers kDone, so the caller has no failure to report. An unknown extension
// answers kFailed, and an empty scope answers kNothingToActOn, as a missing scene does.
int VellObjectManager::export3DObjects() {
    SceneX* current = scene();
    if (current == nullptr) return kNothingToActOn;
    ModelFileChoices& choices = modelChoices_;
    ovFileSpec spec;
    const bool bestAndDraft = trackManager() != nullptr;
    // The dialog gets the addresses of the remembered choices, so what it writes there is kept for
    // the next export.
    if (!spec.chooseModelToExport(kExportPrompt, &choices.exportCode, &choices.exportScope, &choices.exportQuality,
                                  &choices.bakeTransforms, &choices.exportScale, bestAndDraft))
        return kDone;
    // The extension decides the writer and replaces the format chosen in the dialog: a name ending
    // in .dxf is written as DXF even if OBJ was picked.
    const int code = modelFormatOfExportExtension(modelFileExtension(spec.path()));
    if (code < 0) return kFailed;
    choices.exportCode = code;

    BusyCursor busy(true, false);
    // Must stand before the writer runs and live until it returns. It restores the root on each
    // way out below, the early return for an empty list included.
    RootScaleGuard scaled(current->root(), choices.exportScale);
    DynArray<Object*> objects;
    collectExportedObjects(current, choices.exportScope, objects);
    if (objects.count() == 0) return kNothingToActOn;

    ModelExportRequest request;
    request.formatCode = code;
    request.scene = current;
    request.path = spec.path();
    // The two numberings run opposite ways: quality 0 (best) becomes variant 1, render geometry,
    // and quality 1 (draft) becomes variant 0.
    request.variant = choices.exportQuality == 0 ? 1 : 0;
    request.bakeTransforms = choices.bakeTransforms;
    request.hardShadingAngle = preferredHardShadingAngle();
    ExchangeNotes notes;
    request.notes = &notes;
    int result = kFailed;
    try {
        // The list is not read after this call, so the writer is free to empty it.
        result = modelWriter_ ? modelWriter_(request, objects) : writeModelFile(request, objects);
    } catch (...) {
        // A writer that runs out of memory or meets a fault it cannot report answers as a failed write.
        result = kFailed;
    }
    showExchangeNotes(notes);
    return result;
}

// The caller keeps cacheScene between calls, so several objects from one file cost one read: with
// three objects from a.obj and then one from b.obj, the files are read twice. Since typeLabel is
// filled during a read, it stays untouched when the cached scene is used.
int VellObjectManager::reloadImportedGeometry(std::unique_ptr<SceneX>& cacheScene, char* typeLabel, ObjectP* object) {
    if (object == nullptr) return kFailed;
    const char* source = object->sourceFile();
    if (!cacheScene || std::strcmp(cacheScene->sceneName(), source) != 0) {
        // The scene is named after its source, which is what the comparison above relies on. It
        // stays cached even when the read fails, so the next object of that file goes straight to
        // the look-up.
        cacheScene = std::make_unique<SceneX>(source);
        DynArray<Object*> read;
        // What the file holds is judged by the look-up below, not by the reader's answer.
        importModelFile(object->fileType(), typeLabel, source, cacheScene->root(), read);
    }
    // OBJ files keep no item names: their objects are found by the names the file gave them.
    const char* item = object->origName()[0] != 0 ? object->origName() : object->name();
    auto* found = dynamic_cast<ObjectP*>(cacheScene->findObject(item));
    if (found == nullptr || found->classCode() != kImportedGeometryClass) return kFailed;
    // Recorded after the look-up succeeded, so a failed reload leaves no undo step, and before the
    // copy, while the object still has its old geometry.
    recordMemberUndo(object, false);
    object->copyGeometryFrom(found);
    return kDone;
}

// Takes the first object of the source whatever its name. The class test makes the static_cast
// valid, and no undo step is recorded here.
int VellObjectManager::copyGeometryFromFirstObject(SceneX* source, ObjectP* object) {
    Object* first = source != nullptr && source->objectCount() > 0 ? source->objectAt(0) : nullptr;
    if (first == nullptr || first->classCode() != kImportedGeometryClass || object == nullptr) return kNoUsablePath;
    object->copyGeometryFrom(static_cast<ObjectP*>(first));
    return kDone;
}
