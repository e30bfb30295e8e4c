/*
 * Resets the object manager's record of the selection and gives access to the current scene, track
 * manager and frame manager, looking the application up afresh on each call and returning null
 * when there is none.
 */
#include "app/VellObjectManager.h"

#include "app/OrvalisApp.h"
#include "panels/text/VellTextDialog.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

VellObjectManager::VellObjectManager() = default;

VellObjectManager::~VellObjectManager() = default;

void VellObjectManager::resetSelectionState() {
    synchronised_ = false;
    selectionSnapshot_.construct(0, 10);
    clearCurrent();
}

void VellObjectManager::releaseRetainedTextScrap() {
    retainedTextScrap_.reset();
}

SceneX* VellObjectManager::scene() {
    OrvalisApp* app = OrvalisApp::instance();
    return app != nullptr ? app->sceneManager().currentScene() : nullptr;
}

VellTrackManager* VellObjectManager::trackManager() {
    OrvalisApp* app = OrvalisApp::instance();
    // The address of a reference, so null here means only that no application exists.
    return app != nullptr ? &app->trackManager() : nullptr;
}

VellFrameManager* VellObjectManager::frameManager() {
    OrvalisApp* app = OrvalisApp::instance();
    return app != nullptr ? app->frameManager() : nullptr;
}
