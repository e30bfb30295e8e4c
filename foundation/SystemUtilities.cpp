// SystemUtilities: the program's own module, opening documents with the user's program, and free memory.
#include "foundation/SystemUtilities.h"

#include <unistd.h>

#include "platform/sys/ShellOpen.h"

HMODULE moduleInstance() {
    return moduleContaining(reinterpret_cast<const void*>(&moduleInstance));
}

bool openWithShell(const char* target) {
    return shellOpen(target);
}

uint64_t availablePhysicalMemory() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
