#pragma once

#include <cstdint>

#include "platform/sys/ModuleFile.h"

// The module holding the program's own code: the executable, or the plug-in library inside its host. Null when
// the loader cannot tell.
HMODULE moduleInstance();
// Opens a document or address with the user's associated program; answers whether it could be started.
bool openWithShell(const char* target);
// The physical memory still available, in bytes.
uint64_t availablePhysicalMemory();
