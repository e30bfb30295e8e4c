#pragma once

#include "animation/VellTrackManager.h"
#include "app/OrvalisViewHost.h"
#include "document/VellSceneManager.h"

// The application object: through it the shell's parts reach the scene manager and its current scene, and the
// track manager, which it makes the application's own while it runs. The OpenGL views ask it what plays and
// which frame shows.
class OrvalisApp {
public:
    OrvalisApp();
    ~OrvalisApp();
    OrvalisApp(const OrvalisApp&) = delete;
    OrvalisApp& operator=(const OrvalisApp&) = delete;

    // The application that runs, or null before it starts and after it ends.
    static OrvalisApp* instance();

    VellSceneManager& sceneManager() { return sceneManager_; }
    VellTrackManager& trackManager() { return trackManager_; }

    // Moves the current scene's outline sequences to the frame (a negative frame only re-points them); answers
    // the scene's profile count, 0 without a current scene.
    int setSequenceFrame(int frame);

    // The set-up window's menu commands by group (File 1001-1017, Edit 2001-2022, Object 3001-3013,
    // Window 5001-5099, help 6001-6003 and 1015); each answers whether it carried the item out.
    // The commands belong to parts of the application that are not here yet: none is carried out.
    bool handleFileCommand(int item);
    bool handleEditCommand(int item);
    bool handleObjectCommand(int item);
    bool handleWindowCommand(int item);
    bool handleHelpCommand(int item);
    // A notification of the frame window; the application has nothing to do on it.
    void frameWindowHook(int) {}

private:
    VellSceneManager sceneManager_;
    VellTrackManager trackManager_;
    OrvalisViewHost viewHost_{sceneManager_, trackManager_};
};
