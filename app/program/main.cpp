// The standalone application's entry point: one application object, started, run guarded and shut down.
#include "app/OrvalisApp.h"
#include "document/BuiltInResources.h"

#include <cstdio>

int main() {
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize()) {
        std::fprintf(stderr, "Kinemora could not start: there is not enough memory.\n");
        return 1;
    }
    const int result = app.runGuarded();
    if (result == 0 && app.sceneManager().currentScene() == nullptr) {
        std::fprintf(stderr,
                     "Kinemora %s started and stopped: the start-up dialog and the set-up window are not "
                     "built yet.\n",
                     KINEMORA_VERSION_TEXT);
    }
    releaseBuiltInResources();
    // A set-up phase that failed ends the program with a failure status; the user was told why.
    return result == 100 ? 1 : 0;
}
