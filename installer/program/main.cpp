// The installer's entry point: it shows its window on the X display (or the headless one when asked for by
// name) and installs from the "install files" folder beside it into the root of its command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "installer/PlantaroStartup.h"
#include "platform/win/DisplayBackend.h"

int main(int argc, char** argv) {
    const char* wanted = std::getenv("KINEMORA_DISPLAY");
    const bool headless = wanted != nullptr && std::strcmp(wanted, "headless") == 0;
    if (!kinemora::win::selectDisplay(headless ? "headless" : "x11")) {
        std::fprintf(stderr, "plantaro: there is no X display to show the installer on; run it on a private X "
                             "server: scripts/with-xvfb.sh build/installer/plantaro --root DIR\n");
        return 1;
    }
    return runPlantaro(argc, argv);
}
