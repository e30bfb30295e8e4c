// NamedViews: the View menu's commands and the save-view dialog.
#include "views/NamedViews.h"

#include <cstring>

#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovPrompt.h"
#include "views/VellSceneView.h"

namespace {
// The camera manager's standard view code of each of the ten standard items, from 10512 on.
constexpr int kStandardCodes[] = {0, 1, 5, 7, 6, 8, 2, 3, 4, 10};
// A standard command's place in the table is its distance from this one, so the table's order must
// follow the commands' order.
constexpr int kFirstStandard = VellCameraManager::kFrontCommand;
constexpr int kStandardCount = sizeof(kStandardCodes) / sizeof(kStandardCodes[0]);
// Named view i is the manager's code 11 + i: the command less this.
constexpr int kNamedViewCodeOffset = VellCameraManager::kSavedViewCommandBase - 11;

// Null when the view's context has no scene manager; callers check the result before using it.
VellCameraManager* camerasOf(VellSceneView& view) {
    return view.context().scenes ? view.context().scenes->cameraManager() : nullptr;
}

// Found by name on each call, so no pointer is kept to a camera that may go away. Null without a
// current scene, or when the member of that name is not a camera.
Camera* cameraOf(VellSceneView& view) {
    SceneX* scene = view.context().currentScene();
    return scene ? dynamic_cast<Camera*>(scene->findMember(view.cameraName())) : nullptr;
}
} // namespace

// Standard views are tested first, then fitting and saving, and last the saved views. Commands
// that match none of these do nothing.
void applyViewCommand(VellSceneView& view, int command) {
    if (command < 0) return;
    VellCameraManager* cameras = camerasOf(view);
    if (command >= kFirstStandard && command < kFirstStandard + kStandardCount) {
        if (cameras) cameras->setStandardView(kStandardCodes[command - kFirstStandard], true, cameraOf(view), true);
    } else if (command == VellCameraManager::kFitAllCommand) {
        view.fitView(false, nullptr, false);
    } else if (command == VellCameraManager::kFitSelectedCommand) {
        view.fitView(true, nullptr, false);
    } else if (command == VellCameraManager::kSaveViewCommand) {
        saveNamedView(view, toolkitNamedViewQuestions(view));
    } else if (command > VellCameraManager::kSavedViewCommandBase && cameras &&
               command - VellCameraManager::kSavedViewCommandBase < cameras->viewCount()) {
        // The command just after the base is saved view 1 and becomes code 12. The base itself is
        // not accepted, since entry 0 is the current-view record, and an index at or past
        // viewCount is ignored.
        cameras->setStandardView(command - kNamedViewCodeOffset, true, cameraOf(view), false);
    }
}

// The questions hold the view by reference and must not be called after it is gone.
NamedViewQuestions toolkitNamedViewQuestions(VellSceneView& view) {
    NamedViewQuestions questions;
    questions.askName = [&view](std::string& name) {
        // The buffer carries the suggested name in and the typed name out; a cancelled prompt
        // leaves the caller's name untouched.
        char buffer[kPromptTextSize] = "My View";
        if (!askForText(&view, "View Name", "Enter View Name:", 0, buffer, buffer)) return false;
        name = buffer;
        return true;
    };
    questions.confirmReplace = [&view](const char* message) {
        // Only answer 1 allows the replacement; any other result keeps the existing view.
        return ovAlert(&view, message, "Yes", "No", nullptr, 0, "") == 1;
    };
    return questions;
}

// Returns false with the saved views unchanged when there is no camera manager, no name question,
// a cancelled prompt or an empty name. The question is tested before it is called because calling
// an empty std::function throws.
bool saveNamedView(VellSceneView& view, const NamedViewQuestions& questions) {
    VellCameraManager* cameras = camerasOf(view);
    std::string name;
    if (!cameras || !questions.askName || !questions.askName(name) || name.empty()) return false;
    if (cameras->findView(name.c_str())) {
        // Without a confirm question, a name already in use is refused rather than replaced.
        if (!questions.confirmReplace ||
            !questions.confirmReplace("\rThat name is in use. Do you want to replace this view?"))
            return false;
        cameras->removeView(name.c_str());
    }
    // Entry 0 is the current-view record: a view saved before the camera ever changed must not take its place.
    cameras->currentView();
    return cameras->addView(name.c_str(), cameraOf(view)) != nullptr;
}
