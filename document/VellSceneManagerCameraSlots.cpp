// The scene manager's two camera-state slots.
#include "document/VellSceneManager.h"
#include "shading/Camera.h"

// Saves the view in slot A, then shows slot B's. The first call has no earlier B to show, so it
// leaves the camera alone and only raises the flag; restoreSwappedCameraState fills B on the way
// back.
void VellSceneManager::exchangeCameraView(Camera* camera) {
    if (camera == nullptr) return;
    camera->saveState(cameraStateA_, true);
    if (cameraStateBHeld_)
        camera->restoreState(cameraStateB_, true);
    else
        cameraStateBHeld_ = true;
}

void VellSceneManager::restoreSwappedCameraState(Camera* camera) {
    if (camera == nullptr || !cameraStateBHeld_) return;
    // B has to take the present view before A replaces it, or the view being left would be lost.
    camera->saveState(cameraStateB_, true);
    camera->restoreState(cameraStateA_, true);
}

void VellSceneManager::saveCameraStateB(Camera* camera) {
    if (camera != nullptr) camera->saveState(cameraStateB_, true);
}

void VellSceneManager::restoreCameraStateB(Camera* camera) {
    if (camera != nullptr) camera->restoreState(cameraStateB_, true);
}

void VellSceneManager::applyPendingCameraSettings(Camera* camera) {
    if (!cameraPending_ || camera == nullptr) return;
    camera->restoreState(pendingCamera_, true);
    cameraPending_ = false;
}
