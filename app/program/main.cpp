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

// The program's command beside it (build/app/kinemora) chooses the OpenMP runtime's passive wait policy before
// this program loads (see launcher/Launcher.cpp). Started some other way, the program starts itself once more
// with the policy set, since the runtime has read its environment already; when that fails it goes on as it is.
constexpr char kLauncherName[] = "kinemora";

void startWithPassiveThreadWaits(char** argv) {
    if (std::getenv("OMP_WAIT_POLICY") != nullptr) return;
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 0) != 0) return;
    execv("/proc/self/exe", argv);
}

// The command the desktop starts for the program's files: the launcher when it lies beside the program.
std::string commandPath(const std::string& modulePath) {
    const std::string launcher = modulePath.substr(0, modulePath.find_last_of('/') + 1) + kLauncherName;
    return access(launcher.c_str(), X_OK) == 0 ? launcher : modulePath;
}

constexpr char kCannotStart[] = "\rKinemora could not start: there is not enough memory.";

// The desktop opens the program's files with it; a second start finds the files as they are and writes nothing.
void registerAssociations() {
    std::string modulePath, dataHome;
    if (!moduleFileName(nullptr, modulePath) || !userDataHome(dataHome)) return;
    registerFileTypes(commandPath(modulePath), dataHome);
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
    // From here on, what the model code has to tell the user (a refused open, a failed save, a reader's
    // refusal) shows in the OK alert; programs without windows keep it in the last-error text.
    ovInstallUserAlert();
    // The one argument is the project to open; with it open, no start-up dialog is shown.
    if (argc > 1) app.openCommandLineFile(argv[1]);
    const int result = app.runGuarded();
    releaseBuiltInResources();
    // A set-up phase that failed ends the program with a failure status; the user was told why.
    return result == 100 ? 1 : 0;
}
