// moduleVersion: the version numbers compiled into the program.
#include "app/ModuleVersion.h"

void moduleVersion(int& major, int& minor, int& build) {
    major = KINEMORA_VERSION_MAJOR;
    minor = KINEMORA_VERSION_MINOR;
    build = KINEMORA_VERSION_BUILD;
}
