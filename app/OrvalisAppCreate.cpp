// What the Object menu and the start-up dialog create: the objects the object manager makes itself are made
// here; the others go to the object panel as its creation command.
#include "app/OrvalisApp.h"

#include "app/VellObjectManager.h"
#include "app/VellStartupDialog.h"
#include "document/VellCameraManager.h"
#include "scene/ObjectP.h"

namespace {

// The object panel's creation values.
enum CreationValue {
    kIllustratorObjects = 1,
    kIllustratorLayers = 2,
    kTextObject = 3,
    kPrimitive = 4,
    kModelImport = 5,
    kModelExport = 6,
    kFlagObject = 7,
    kVectorObject = 8,
    kLatheObject = 9,
    kNullObject = 10,
};

// Every caller makes a flag of this size; the flag's own set-up takes over from there.
constexpr double kNewFlagSize = 10.0;

// The view a scene made at start-up shows its new objects from.
constexpr int kStartupStandardView = 5;

int creationValueOfStartupChoice(int choice) {
    switch (choice) {
    case VellStartupDialog::kIllustratorFile: return kIllustratorObjects;
    case VellStartupDialog::kIllustratorSecondOption: return kIllustratorLayers;
    case VellStartupDialog::kImport3DModels: return kModelImport;
    case VellStartupDialog::k3DText: return kTextObject;
    case VellStartupDialog::kPrimitive: return kPrimitive;
    case VellStartupDialog::kLatheObject: return kLatheObject;
    default: return -1;
    }
}

} // namespace

int OrvalisApp::createObjectOfKind(int value, bool* made) {
    *made = objectManager_ != nullptr;
    if (objectManager_ == nullptr) return -1;
    VellObjectManager& objects = *objectManager_;
    switch (value) {
    case kIllustratorObjects:
    case kIllustratorLayers:
        return objects.createObjectsFromIllustratorFile(0, value == kIllustratorLayers, false, nullptr, false);
    case kModelImport: return objects.import3DModel(nullptr, nullptr, nullptr, false);
    case kTextObject: objects.createTextObject(nullptr, nullptr, false, nullptr, false); return 0;
    case kPrimitive:
        return objects.createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    case kModelExport: return objects.export3DObjects();
    case kFlagObject: return objects.createFlagObject(nullptr, true, false, kNewFlagSize, nullptr);
    case kVectorObject:
    case kLatheObject:
        return objects.createVectorOrLatheObject(value == kLatheObject, nullptr, true, nullptr, true, false, true) !=
                       nullptr
                   ? 0
                   : -1;
    case kNullObject: return objects.createNull(nullptr, true, false, true);
    default: *made = false; return -1;
    }
}

int OrvalisApp::createStartupObjects(int choice) {
    const int value = creationValueOfStartupChoice(choice);
    bool made = false;
    const int result = value < 0 ? -1 : createObjectOfKind(value, &made);
    if (!made) return -1;
    if (result == 0)
        if (VellCameraManager* cameras = sceneManager_.cameraManager())
            cameras->setStandardView(kStartupStandardView, false, nullptr, true);
    sceneManager_.refreshAllPanels();
    return result;
}

bool OrvalisApp::claimTweakWarning() {
    if (tweakWarningShown_ || !sceneManager_.preferences().alertAboutTweaks) return false;
    tweakWarningShown_ = true;
    return true;
}
