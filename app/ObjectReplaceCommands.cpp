// Replace and Reload of the Object Controls panel, with the messages of their results.
#include "app/ObjectReplaceCommands.h"

#include "app/VellObjectManager.h"
#include "scene/Object.h"
#include "toolkit/ovAlert.h"

namespace {

// The object classes that come from files: imported geometry and extruded outlines.
constexpr int kImportedGeometryClass = 1;
// These class codes decide which static_cast is valid, so they have to agree with the numbers
// classCode() returns.
constexpr int kExtrudedClass = 2;

constexpr const char* kOnlyOneAtATime = "\rYou can only replace a single object at a time.";
constexpr const char* kSelectAnObject = "\rSelect an object to be replaced.";
constexpr const char* kCannotBeReplaced = "\rSelected type of object cannot be replaced.";
constexpr const char* kOnlyLayerObjectsReload =
    "\rYou can only \"Reload\" object(s) that have been created with the \"Open as Layers\" option turned on.";
constexpr const char* kUnableToReload = "\rUnable to reload the selected object(s).";

// A null message means silence, which lets callers pass the result of a message lookup straight in
// without testing it.
void tell(const char* message) {
    if (message != nullptr) ovMessageBox(message, nullptr);
}

} // namespace

// Just three refusals have a text. Every other code, kDone and kDialogCancelled among them, falls
// to the default and shows nothing.
const char* replaceResultMessage(int result) {
    switch (result) {
    case VellObjectManager::kMoreThanOneSelected: return kOnlyOneAtATime;
    case VellObjectManager::kNothingToActOn: return kSelectAnObject;
    case VellObjectManager::kWrongKind: return kCannotBeReplaced;
    default: return nullptr;
    }
}

// Unlike Replace, every result except done and cancelled gives a message. The class of the current
// object picks the wording, not the result code.
const char* reloadResultMessage(int result, bool currentIsExtruded) {
    if (result == VellObjectManager::kDone || result == VellObjectManager::kDialogCancelled) return nullptr;
    return currentIsExtruded ? kOnlyLayerObjectsReload : kUnableToReload;
}

void replaceCurrentObject(VellObjectManager& objects) {
    const Object* current = objects.currentObject();
    // With no current object kind is -1, which passes the class test below and goes on to
    // replaceWithIllustratorFile. That returns kNothingToActOn, so the user is told to select an
    // object.
    const int kind = current != nullptr ? current->classCode() : -1;
    if (current != nullptr && kind != kExtrudedClass && kind != kImportedGeometryClass) {
        tell(kCannotBeReplaced);
        return;
    }
    const int result =
        kind == kImportedGeometryClass ? objects.replaceWithModelFile() : objects.replaceWithIllustratorFile();
    tell(replaceResultMessage(result));
}

void reloadSelectedObjects(VellObjectManager& objects) {
    const Object* current = objects.currentObject();
    // The class is read before the reload runs, so the wording follows the object that was current
    // when the command began.
    const bool extruded = current != nullptr && current->classCode() == kExtrudedClass;
    tell(reloadResultMessage(objects.reloadSelectedFromSourceFiles(), extruded));
}
