// SystemUtilities: the program's own module, opening documents with the user's program, and free memory.
#include "foundation/SystemUtilities.h"

#include <unistd.h>

#include "platform/sys/ShellOpen.h"

HMODULE moduleInstance() {
    // Every window asks at its making; the module a function lies in does not change while the program runs, and
    // finding it walks the loaded objects.
    static const HMODULE self = moduleContaining(reinterpret_cast<const void*>(&moduleInstance));
    return self;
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
