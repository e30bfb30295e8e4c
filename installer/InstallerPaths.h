#pragma once

#include <string>

#include "foundation/AString.h"
#include "foundation/FilePath.h"

class InstallRoot;

// The installer's path services. Its paths hold at most 259 bytes with '/' separators, as the package's Windows
// form does; a path that does not fit is the empty path, which the window shows as "<not set>".

constexpr char kInstallerProgramName[] = "plantaro";
constexpr char kDeploymentHelperName[] = "sendavo";

// The installer program's own folder, which holds "install files" and the deployment helper; found once per
// process, the empty path when it cannot be found.
FilePath& installerProgramFolder(FilePath& out);
// ROOT/ProgramData/Orvalis/Libraries/ignore.txt, making the two folders (existing ones are fine).
FilePath& libraryProbeFilePath(FilePath& out, const InstallRoot& root);
// Whether the installer may write there: the probe file is created anew (never through a link, never over
// anything in its place) and unlinked at once. Something already at the probe's name is left alone and the
// folder's own permission answers instead.
bool probeWriteAccess(const char* probePath);

// The 64-bit Photoshop folder derived from a 32-bit one: " (x86)" dropped, " (64 Bit)" put before "/Plug-ins".
// Answers whether " (x86)" was found.
bool photoshop64PluginPath(std::string& out, const std::string& location);
// The last components of the path that fit in 48 characters, ".../" in front when some were left out.
AString shortenedDisplayPath(const char* path);
// Whether a path fits the installer's 260-byte paths.
bool fitsInstallerPath(const std::string& path);
