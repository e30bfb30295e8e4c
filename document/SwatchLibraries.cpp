// The four swatch libraries of the document and the panel model their gestures act on.
#include "document/SwatchLibraries.h"

#include "document/SwatchStudio.h"
#include "document/VellLightManager.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellObjectStyleManager.h"
#include "document/VellSceneManager.h"
#include "toolkit/ovAlert.h"

// Ties the four swatch libraries, their studio and the panel model together for one scene manager.
// The libraries are built on a reference to this object and reach the others through it, while the
// panel model holds bare pointers to records it does not own. Questions, messages and panel
// refreshes go out through installed callbacks, with the toolkit's alerts as the fallback for the
// first two. Records must therefore leave the panel model before they are deleted.
int SwatchPanelModel::dockOf(const VellStyle* record) const {
    if (record == nullptr) return -1;
    for (int i = 0; i < kDockCount; ++i)
        if (docks[i] == record) return i;
    return -1;
}

// Compares pointers only and deletes nothing. The loop runs through the docks to the end because
// one record may sit in several.
void SwatchPanelModel::forget(const VellStyle* record) {
    for (VellStyle*& docked : docks)
        if (docked == record) docked = nullptr;
    if (materialEditor == record) materialEditor = nullptr;
    if (lightEditor == record) lightEditor = nullptr;
}

// Members are built in the order of their declaration, so the studio and the panel model exist
// before the libraries. A library gets this object while later ones are still null, and must not
// reach for those in its constructor.
SwatchLibraries::SwatchLibraries(VellSceneManager& manager)
    : manager_(manager), studio_(std::make_unique<SwatchStudio>(manager)),
      materials_(std::make_unique<VellMaterialManager>(*this)),
      objectStyles_(std::make_unique<VellObjectStyleManager>(*this)),
      lights_(std::make_unique<VellLightManager>(*this)),
      lightingStyles_(std::make_unique<VellLightingStyleManager>(*this)) {}

SwatchLibraries::~SwatchLibraries() {
    // Unregisters only itself, so libraries installed in its place stay registered.
    if (manager_.swatchLibraries() == this) manager_.setSwatchLibraries(nullptr);
    lightingStyles_.reset();
    lights_.reset();
    objectStyles_.reset();
    materials_.reset();
}

VellSwatchManager& SwatchLibraries::manager(SwatchKind kind) {
    switch (kind) {
    case kSwatchObjectStyle: return *objectStyles_;
    case kSwatchLight: return *lights_;
    case kSwatchLightingStyle: return *lightingStyles_;
    case kSwatchMaterial: break;
    }
    // Doubles as the answer for a number that is no kind, since a reference has to be returned.
    return *materials_;
}

SceneX* SwatchLibraries::currentScene() {
    return manager_.currentScene();
}

int SwatchLibraries::ask(const char* message, const char* first, const char* second, const char* third) {
    if (question_) return question_(message, first, second, third);
    return ovAlert(nullptr, message, first, second, third, 0, "");
}

void SwatchLibraries::tell(const char* message) {
    if (message_) {
        message_(message);
        return;
    }
    ovMessageBox(message, nullptr);
}

void SwatchLibraries::refreshPanel(int kind) {
    // False for a closed panel as well as for a kind outside the model's range.
    if (!panels_.isOpen(kind)) return;
    auto& refresh = manager_.panelHooks().refreshPanel;
    if (refresh) refresh(kind, false);
}

void SwatchLibraries::releaseRecords() {
    // The docks and editors are emptied before the lists let their records go, so no panel pointer
    // outlives its record. The open flags and applyDock stay as they are.
    for (VellStyle*& docked : panels_.docks) docked = nullptr;
    panels_.materialEditor = nullptr;
    panels_.lightEditor = nullptr;
    lightingStyles_->list().clear();
    lights_->clearList();
    objectStyles_->list().clear();
    materials_->list().clear();
}
