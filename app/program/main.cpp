// The standalone application's entry point: one application object, started, run guarded and shut down.
#include "app/FileAssociations.h"
#include "app/OrvalisApp.h"
#include "document/BuiltInResources.h"
#include "panels/VellTextDialog.h"
#include "panels/VellTextWindow.h"
#include "platform/sys/ModuleFile.h"
#include "platform/sys/XdgFolders.h"
#include "toolkit/ovAlert.h"

#include <string>

#include <cstdlib>

#include <unistd.h>

namespace {

// The renderer's worker threads are to sleep as soon as their share of a frame is done, rather than spin for
// milliseconds at every barrier and after every frame while the user edits. The OpenMP runtime reads its wait
// policy from the environment once, while it is loaded, before main runs (and the C library restores the
// environment it was started with after any earlier hook), so the program starts itself once more with the
// policy set. A policy the user sets keeps its value; when the restart fails the program goes on as it is.
void startWithPassiveThreadWaits(char** argv) {
    if (std::getenv("OMP_WAIT_POLICY") != nullptr) return;
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 0) != 0) return;
    execv("/proc/self/exe", argv);
}

constexpr char kCannotStart[] = "\rKinemora could not start: there is not enough memory.";

// The desktop opens the program's files with it; a second start finds the files as they are and writes nothing.
void registerAssociations() {
    std::string modulePath, dataHome;
    if (!moduleFileName(nullptr, modulePath) || !userDataHome(dataHome)) return;
    registerFileTypes(modulePath, dataHome);
}

} // namespace

int main(int argc, char** argv) {
    startWithPassiveThreadWaits(argv);
    registerAssociations();
    OrvalisApp app(AppRole::Standalone);
    // The 3D Text window's run is the window with the text block editor.
    VellTextDialog::setRunHook(VellTextWindow::run);
    if (!app.initialize(true)) {
        // Nothing half-built is left: the application tore down what it had made.
        ovMessageBox(kCannotStart, nullptr);
        return 1;
    }
    // The one argument is the project to open; with it open, no start-up dialog is shown.
    if (argc > 1) app.openCommandLineFile(argv[1]);
    const int result = app.runGuarded();
    releaseBuiltInResources();
    // A set-up phase that failed ends the program with a failure status; the user was told why.
    return result == 100 ? 1 : 0;
}
