// The standalone application's entry point: one application object, started, run guarded and shut down.
#include "app/FileAssociations.h"
#include "app/OrvalisApp.h"
#include "document/BuiltInResources.h"
#include "platform/sys/ModuleFile.h"
#include "platform/sys/XdgFolders.h"
#include "platform/win/DisplayBackend.h"
#include "toolkit/ovAlert.h"

#include <string>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The program is for people, so it shows its windows on an X display; the headless display, where nobody could
// see or answer it, is for the tests and for programs that ask for it by name (KINEMORA_DISPLAY=headless).
bool openDisplay() {
    const char* wanted = std::getenv("KINEMORA_DISPLAY");
    if (wanted != nullptr && std::strcmp(wanted, "headless") == 0) return kinemora::win::selectDisplay("headless");
    return kinemora::win::selectDisplay("x11");
}

void sayThereIsNoDisplay() {
    const char* named = std::getenv("DISPLAY");
    if (named == nullptr || *named == 0)
        std::fprintf(stderr, "kinemora: DISPLAY is not set, so there is no X display to show the program on; "
                             "without one, run it on a private X server: scripts/with-xvfb.sh build/app/kinemora\n");
    else
        std::fprintf(stderr,
                     "kinemora: the X display \"%s\" cannot be opened; without one, run the program on a "
                     "private X server: scripts/with-xvfb.sh build/app/kinemora\n",
                     named);
}

} // namespace

int main(int argc, char** argv) {
    startWithPassiveThreadWaits(argv);
    if (!openDisplay()) {
        sayThereIsNoDisplay();
        return 1;
    }
    registerAssociations();
    OrvalisApp app(AppRole::Standalone);
    // The 3D Text window's run is the window with the text block editor.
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
