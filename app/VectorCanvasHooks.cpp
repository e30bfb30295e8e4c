// The outline canvas's links into the application around it.
#include "app/VectorCanvasHooks.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellTransformDialog.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "toolkit/ovMessageLoop.h"

#include <memory>

namespace kinds = setup_panels;

namespace {

constexpr int kTransformDialogWidth = 300;
constexpr int kTransformDialogHeight = 167;
// Where a dialog that was never placed stands: the toolkit centres it.
constexpr int kNeverPlaced = -10000;

VellFrameWindow* setupWindowOf(OrvalisApp* app) {
    return app->frameManager() != nullptr ? app->frameManager()->setupWindow() : nullptr;
}

// The modal "Transform" window at the place it was last left, loaded with the request's values and parts; the
// accepted values go back into the request.
bool runTransformDialog(TransformDialogRequest& request) {
    // Both pointers are needed for a remembered place, but only x is compared with the
    // never-placed mark. A place of 40, 60 gives a rectangle from 40, 60 to 340, 227.
    const bool placed = request.x != nullptr && request.y != nullptr && *request.x != kNeverPlaced;
    const int left = placed ? *request.x : 0, top = placed ? *request.y : 0;
    auto dialog = std::make_unique<VellTransformDialog>(
        ovRect(left, top, left + kTransformDialogWidth, top + kTransformDialogHeight), "Transform",
        VellTransformDialogOptions{});
    dialog->loadTransform(request.values, VellTransformParts{request.translate, request.rotate, request.scale});
    // The loop returns when the dialog is finished. The unique_ptr still owns it then, so its
    // bounds and values can be read below.
    ovRunModalLoop(dialog.get());
    ovRect at;
    dialog->getBounds(at);
    // The place is stored before the accepted test, so a cancelled dialog is remembered where it
    // was left too, while the request's values stay as they were.
    if (request.x != nullptr && request.y != nullptr) {
        *request.x = at.left();
        *request.y = at.top();
    }
    if (!dialog->accepted()) return false;
    dialog->readTransform(request.values, nullptr, false);
    return true;
}

void tellPreviewAndObjectList() {
    tellSelectionChanged(kinds::k3DPreview, 1);
    tellSelectionChanged(kinds::kObjectList, 1);
}

} // namespace

// Without an application the hooks come back in their default state. Otherwise the lambdas keep
// the bare pointer and scrap points into the application's own actions, so the application must
// outlive the hooks. The set-up window and the object manager are looked up at each call because
// either may be missing; most commands then do nothing.
VectorViewHooks vectorCanvasHooks(OrvalisApp* app) {
    VectorViewHooks hooks;
    if (app == nullptr) return hooks;
    hooks.scrap = &app->setupActions().objectScrap();
    hooks.pasteObjects = [app](bool onNewLayer) {
        if (VellFrameWindow* window = setupWindowOf(app)) window->paste(false, onNewLayer);
    };
    hooks.copyObjects = [app] {
        if (VellFrameWindow* window = setupWindowOf(app)) window->copy();
    };
    hooks.duplicateObjects = [app] {
        if (VellFrameWindow* window = setupWindowOf(app)) window->duplicate(false);
    };
    // Differs from duplicateObjects only in the flag passed to the window's duplicate.
    hooks.duplicateCommand = [app] {
        if (VellFrameWindow* window = setupWindowOf(app)) window->duplicate(true);
    };
    hooks.deleteSelectedObjects = [app] {
        if (app->objectManager() != nullptr) app->objectManager()->deleteSelectedObjects(true, true, true);
    };
    // The objects are synchronised first and the timeline after them. The timeline step runs even
    // without an object manager.
    hooks.syncSelection = [app] {
        if (app->objectManager() != nullptr) app->objectManager()->syncSelection(false);
        app->trackManager().syncTimelineWithSelection();
    };
    hooks.selectionChanged = tellPreviewAndObjectList;
    hooks.transformDialog = runTransformDialog;
    // The matrix is not used: the track manager gets an edit with its default values and the
    // message turned off.
    hooks.objectsMoved = [app](const Matrix4&) {
        VellTrackManager::PoseEdit edit;
        edit.showMessage = false;
        app->trackManager().applyPoseEdit(edit);
    };
    hooks.refreshObjectList = [] { tellSelectionChanged(kinds::kObjectList, 1); };
    hooks.editText = [app] {
        VellObjectManager* objects = app->objectManager();
        SceneX* scene = app->sceneManager().currentScene();
        // The count is tested before the first entry is read. Only that first selected member is
        // edited, and nothing happens when it is not an Object.
        if (objects == nullptr || scene == nullptr || scene->selectionCount() == 0) return;
        if (auto* object = dynamic_cast<Object*>(scene->selectionAt(0))) objects->editTextOfObject(object);
    };
    return hooks;
}
