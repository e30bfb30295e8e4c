// The standalone application's entry point: one application object, started, run guarded and shut down.
#include "app/OrvalisApp.h"
#include "toolkit/ovAlert.h"

#include <cstdio>

namespace {

constexpr char kCannotStart[] = "\rKinemora could not start: there is not enough memory.";

} // namespace

int main() {
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(true)) {
        // Nothing half-built is left: the application tore down what it had made.
        ovMessageBox(kCannotStart, nullptr);
        std::fprintf(stderr, "%s\n", kCannotStart + 1);
        return 1;
    }
    const int result = app.runGuarded();
    if (result == 0 && app.sceneManager().currentScene() == nullptr) {
        std::fprintf(stderr,
                     "Kinemora %s started and stopped: the start-up dialog and the set-up window are not "
                     "built yet.\n",
                     KINEMORA_VERSION_TEXT);
    }
    // A set-up phase that failed ends the program with a failure status; the user was told why.
    return result == 100 ? 1 : 0;
}
