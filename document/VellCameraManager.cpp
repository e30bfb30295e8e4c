// The camera views of the document and the view commands' camera operations.
#include "document/VellCameraManager.h"

#include "document/StandardViews.h"
#include "document/UndoSteps.h"
#include "document/VellCameraView.h"
#include "document/VellSceneManager.h"
#include "foundation/CommandIO.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kOutputCameraName = "dflt_cam";
constexpr const char* kLightingCameraName = "lighting_cam";
constexpr const char* kProfileCameraName = "profile_cam";
constexpr int kLightingLensPreset = 4;
constexpr int kDefaultViewerSide = 100;

// setStandardView's types 0 .. 10 in the standard views' numbering.
constexpr int kStandardViewOfType[kStandardViewCount] = {0, 8, 1, 2, 3, 4, 5, 6, 7, 10, 9};

// The views menu's ten standard views: command kFrontCommand + i, labelled by string 79 + i.
constexpr int kFirstViewLabel = 79;
constexpr int kFitAllLabel = 89;
constexpr int kFitSelectedLabel = 90;
constexpr int kSaveViewLabel = 91;
constexpr int kStandardMenuItems = 10;

// The block hook hands back the owner pointer it was registered with, which the constructor sets
// to the manager itself, so the cast holds only for that registration.
CommandEnabler* openViewBlock(void* owner) {
    return static_cast<VellCameraManager*>(owner)->openReadView();
}

int writeViewBlocks(void* owner, CommandIO* io) {
    return static_cast<VellCameraManager*>(owner)->writeViews(io);
}

// Null for a null scene, so callers test only the result. The cast is unchecked and relies on
// findCamera finding nothing but Camera members.
Camera* namedCamera(SceneX* scene, const char* name) {
    return scene != nullptr ? static_cast<Camera*>(scene->findCamera(name)) : nullptr;
}

} // namespace

// The hook keeps a bare pointer to this manager. The view list starts empty; entry 0, the current
// view, is made by the first currentView call.
VellCameraManager::VellCameraManager(VellSceneManager* scenes) : scenes_(scenes), views_(0, 10) {
    if (scenes_ != nullptr)
        scenes_->registerBlockHook(ProjectBlockHook{"VellCameraView", openViewBlock, writeViewBlocks, this, true});
}

VellCameraManager::~VellCameraManager() {
    // Registers the block name again without callbacks or owner, before the views are deleted,
    // since the first registration points at this object.
    if (scenes_ != nullptr) scenes_->registerBlockHook(ProjectBlockHook{"VellCameraView"});
    for (VellCameraView* view : views_) delete view;
}

// The current scene's camera 0, looked up anew on each call because the current scene may change.
// Null without a scene manager, a scene or a camera.
Camera* VellCameraManager::sceneCamera() const {
    SceneX* scene = scenes_ != nullptr ? scenes_->currentScene() : nullptr;
    return scene != nullptr && scene->cameraCount() > 0 ? static_cast<Camera*>(scene->cameraAt(0)) : nullptr;
}

Camera* VellCameraManager::cameraOr(Camera* camera) const {
    return camera != nullptr ? camera : sceneCamera();
}

// Entry 0 stands for the current view by its index, not its name: setStandardView and
// viewsMenuItems both skip it and count saved views from 1.
VellCameraView* VellCameraManager::currentView() {
    if (views_.count() == 0) views_.append(new VellCameraView(this, sceneCamera(), kCurrentViewName));
    return views_[0];
}

bool VellCameraManager::captureView(VellCameraView* view) {
    Camera* camera = sceneCamera();
    if (camera == nullptr || view == nullptr) return false;
    view->capture(*camera);
    return true;
}

// The argument is evaluated first, so entry 0 exists afterwards even when there is no camera and
// the answer is false.
bool VellCameraManager::captureCurrentView() {
    return captureView(currentView());
}

void VellCameraManager::refreshCurrentView() {
    if (Camera* camera = sceneCamera()) {
        char lensType[Camera::kLensTypeSize];
        // Works from a copy, so that applyLensText does not read its text from the camera it is
        // changing.
        std::snprintf(lensType, sizeof lensType, "%s", camera->lensType());
        applyLensText(camera, lensType);
    }
    captureCurrentView();
}

// The manager owns the new view; the pointer is good until the view is removed or the list is
// reset. Names are not checked for duplicates, and findView and removeView act on the first match.
VellCameraView* VellCameraManager::addView(const char* name, Camera* camera) {
    auto* view = new VellCameraView(this, camera, name);
    views_.append(view);
    return view;
}

VellCameraView* VellCameraManager::findView(const char* name) const {
    for (VellCameraView* view : views_)
        if (name != nullptr && std::strcmp(view->name(), name) == 0) return view;
    return nullptr;
}

void VellCameraManager::removeView(const char* name) {
    for (int i = 0; i < views_.count(); ++i) {
        if (name == nullptr || std::strcmp(views_[i]->name(), name) != 0) continue;
        delete views_[i];
        // Later views move down one index, and their menu commands with them: with the current
        // view, A and B in the list, removing A gives B index 1 and thus A's former command.
        views_.removeAt(i, 1, true);
        return;
    }
}

// Must run before the camera is changed, because the step keeps the state it finds.
void VellCameraManager::recordUndo(Camera* camera) {
    if (camera != nullptr) recordMemberUndo(camera, false);
}

// Entry 0 mirrors the scene camera alone; a change to another camera leaves it as it was.
void VellCameraManager::afterChange(Camera* camera) {
    if (camera != nullptr && camera == sceneCamera()) captureCurrentView();
}

void VellCameraManager::applyView(VellCameraView* view, Camera* camera) {
    camera = cameraOr(camera);
    if (camera == nullptr || view == nullptr) return;
    recordUndo(camera);
    view->applyTo(*camera);
    applyLensText(camera, view->lensType());
    afterChange(camera);
}

// Types below kStandardViewCount go through the table: type 1 applies standard view 8, type 10
// applies view 9. Higher types pick saved views by index, so type 12 is views_[1]; types past the
// list do nothing. Saved views go through applyView, which records its own undo step, and fit has
// no effect on them.
void VellCameraManager::setStandardView(int type, bool recordUndoStep, Camera* camera, bool fit) {
    camera = cameraOr(camera);
    if (camera == nullptr || type < 0) return;
    if (type < kStandardViewCount) {
        if (recordUndoStep) recordUndo(camera);
        applyStandardCameraView(camera, kStandardViewOfType[type], ViewFit{fit, true, false, false});
        afterChange(camera);
        return;
    }
    // Type 11 is the current-view record itself: applying it would change nothing.
    const int index = type - kCurrentViewType;
    if (index >= 1 && index < views_.count()) applyView(views_[index], camera);
}

void VellCameraManager::setLensPreset(int preset, bool recordUndoStep, Camera* camera) {
    camera = cameraOr(camera);
    if (camera == nullptr) return;
    if (recordUndoStep) recordUndo(camera);
    applyLensPreset(camera, preset);
    afterChange(camera);
}

void VellCameraManager::setCustomLens(int millimetres, bool recordUndoStep, Camera* camera) {
    camera = cameraOr(camera);
    if (camera == nullptr) return;
    if (recordUndoStep) recordUndo(camera);
    char text[16];
    // 35 gives "#35". Sixteen characters hold the sign, any 32-bit int with its minus, and the
    // terminator.
    std::snprintf(text, sizeof text, "%c%d", '#', millimetres);
    applyLensText(camera, text);
    afterChange(camera);
}

// The undo step covers the camera only, not the deleted views. The list ends empty, and the next
// currentView call makes entry 0 again.
void VellCameraManager::resetViews() {
    if (Camera* camera = sceneCamera()) {
        recordUndo(camera);
        applyLensPreset(camera, 3);
        captureCurrentView();
    }
    for (VellCameraView* view : views_) delete view;
    views_.removeAt(0, views_.count(), true);
    reading_.reset();
}

// Hands ownership to the caller: the pointers are appended to out and dropped here without being
// deleted. A view still being read is discarded.
void VellCameraManager::takeViews(DynArray<VellCameraView*>& out) {
    for (VellCameraView* view : views_) out.append(view);
    views_.removeAt(0, views_.count(), true);
    reading_.reset();
}

void VellCameraManager::putBackViews(DynArray<VellCameraView*>& views) {
    for (VellCameraView* view : views_) delete view;
    views_.removeAt(0, views_.count(), true);
    for (VellCameraView* view : views) views_.append(view);
    // Empties the caller's list, so each view has a single owner again.
    views.removeAt(0, views.count(), true);
    reading_.reset();
}

double VellCameraManager::cameraLens(Camera* camera) const {
    camera = cameraOr(camera);
    return camera != nullptr ? camera->lens() : 0.0;
}

void VellCameraManager::setOutputAspect(int width, int height) {
    SceneX* scene = scenes_ != nullptr ? scenes_->currentScene() : nullptr;
    // A zero height leaves the output camera's aspect alone, while the lighting camera is still
    // set up below.
    if (Camera* output = namedCamera(scene, kOutputCameraName); output != nullptr && height != 0)
        output->setAspect(static_cast<double>(width) / height);
    if (Camera* lighting = namedCamera(scene, kLightingCameraName)) {
        applyStandardCameraView(lighting, kViewLightingCloseUp, ViewFit{false, true, false, false});
        applyLensPreset(lighting, kLightingLensPreset);
    }
}

void VellCameraManager::fitProfileCamera(int width, int height, bool redraw) {
    const DocumentPanelHooks* hooks = scenes_ != nullptr ? &scenes_->panelHooks() : nullptr;
    // Only when both sides are 0 is the panel asked for its size. With one side 0, as in 300 by 0,
    // or no size to be had, both become 100 and the aspect is 1.
    if (width == 0 || height == 0) {
        int w = 0, h = 0;
        if (width == 0 && height == 0 && hooks != nullptr && hooks->viewerSize &&
            hooks->viewerSize(kPanelMaterialSplits, &w, &h)) {
            width = w, height = h;
        } else {
            width = height = kDefaultViewerSide;
        }
    }
    // The height can still be 0 here when the panel itself reported it.
    const double aspect = height != 0 ? static_cast<double>(width) / height : 1.0;
    if (Camera* profile = namedCamera(scenes_ != nullptr ? scenes_->currentScene() : nullptr, kProfileCameraName))
        profile->setAspect(aspect);
    if (redraw && hooks != nullptr && hooks->refreshPanel) hooks->refreshPanel(kPanelMaterialSplits, true);
}

std::vector<ViewsMenuItem> VellCameraManager::viewsMenuItems(bool withSavedViews) const {
    std::vector<ViewsMenuItem> items;
    for (int i = 0; i < kStandardMenuItems; ++i) items.push_back({kFrontCommand + i, kFirstViewLabel + i, {}, false});
    // A count of 1 means only the current view exists, so neither a separator nor saved items are
    // added.
    if (withSavedViews && views_.count() > 1) {
        items.push_back({0, 0, {}, true});
        for (int i = 1; i < views_.count(); ++i)
            items.push_back({kSavedViewCommandBase + i, 0, views_[i]->name(), false});
    }
    items.push_back({0, 0, {}, true});
    if (withSavedViews) {
        items.push_back({kFitAllCommand, kFitAllLabel, {}, false});
        items.push_back({kFitSelectedCommand, kFitSelectedLabel, {}, false});
        items.push_back({kSaveViewCommand, kSaveViewLabel, {}, false});
    } else {
        // The short menu has no Fit All: its one fit item fits the selection and is labelled so.
        items.push_back({kFitSelectedCommand, kFitSelectedLabel, {}, false});
    }
    return items;
}

// The manager holds the view in reading_ until adoptReadView takes it into the list; opening
// another one first destroys it.
VellCameraView* VellCameraManager::openReadView() {
    reading_ = std::make_unique<VellCameraView>(this, nullptr, nullptr);
    return reading_.get();
}

void VellCameraManager::adoptReadView(VellCameraView* view) {
    // Only the view opened last is accepted. A second call with the same pointer does nothing, as
    // reading_ is empty by then, so no view enters the list twice.
    if (view == nullptr || view != reading_.get()) return;
    views_.append(reading_.release());
}

// Writes entry 0 first, so reading the blocks in order into an empty list gives the current view
// its index back. Stops at the first failure.
int VellCameraManager::writeViews(CommandIO* io) {
    for (VellCameraView* view : views_)
        if (view->writeBlock(io) != 0) return -1;
    return 0;
}
