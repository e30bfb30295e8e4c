#pragma once

#include "document/VellSceneManager.h"

// The application object: through it the shell's parts reach the scene manager and its current scene.
class OrvalisApp {
public:
    OrvalisApp();
    ~OrvalisApp();
    OrvalisApp(const OrvalisApp&) = delete;
    OrvalisApp& operator=(const OrvalisApp&) = delete;

    // The application that runs, or null before it starts and after it ends.
    static OrvalisApp* instance();

    VellSceneManager& sceneManager() { return sceneManager_; }

    // Moves the current scene's outline sequences to the frame (a negative frame only re-points them); answers
    // the scene's profile count, 0 without a current scene.
    int setSequenceFrame(int frame);

private:
    VellSceneManager sceneManager_;
};
