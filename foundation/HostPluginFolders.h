#pragma once

#include "foundation/FilePath.h"

// The plug-in folders of installed host applications. Host generations fall into a newer (64-bit) and an older
// (32-bit) group; without restrict both are searched, newer first, with restrict only the group is64 names.

// The plug-in folder of an installed After Effects (its program folder, else its registry entry), or the
// empty path.
FilePath& findAfterEffectsPluginFolder(FilePath& out, bool is64, bool restrict);
// The plug-in folder of an installed Photoshop (registry only), or the empty path.
FilePath& findPhotoshopPluginFolder(FilePath& out, bool is64, bool restrict);
// True when base + "/" + host folder exists and can be listed; out is then that folder + "/" + plug-ins path.
bool probeHostFolder(const char* base, const char* hostFolder, const char* pluginsSubPath, FilePath& out);
