#pragma once

#include "foundation/FilePath.h"

class InstallRoot;

// The plug-in folders of installed host applications. Host generations fall into a newer (64-bit) and an older
// (32-bit) group; without restrict both are searched, newer first, with restrict only the group is64 names.

// The plug-in folder of an installed After Effects (its program folder, else its registry entry), or the
// empty path.
FilePath& findAfterEffectsPluginFolder(FilePath& out, bool is64, bool restrict);
// The plug-in folder of an installed Photoshop (registry only), or the empty path.
FilePath& findPhotoshopPluginFolder(FilePath& out, bool is64, bool restrict);
// True when base + "/" + host folder exists and can be listed; out is then that folder + "/" + plug-ins path.
bool probeHostFolder(const char* base, const char* hostFolder, const char* pluginsSubPath, FilePath& out);

// The installer's searches under an install root. After Effects: the asked generation's folders (CS5 and later,
// or the older ones) in ROOT/Program Files/Adobe, all of them, then in ROOT/Program Files (x86)/Adobe; the first
// present gives its Support Files/Plug-ins folder; failing that the generation's "PluginInstallPath" in the
// root's registry. Photoshop: the "PluginPath" of the first of the generation's keys that the root's registry
// holds. Registry values lose one trailing '\' and are mapped through the root. A result that does not fit a
// 260-byte path gives the empty path, as does every miss.
FilePath& findAfterEffectsPluginFolder(FilePath& out, bool cs5AndLater, const InstallRoot& root);
FilePath& findPhotoshopPluginFolder(FilePath& out, bool is64, const InstallRoot& root);
// The longest path, in bytes, that the installer's 260-byte paths hold.
constexpr int kInstallerPathLimit = 259;
