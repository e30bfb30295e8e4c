#pragma once

#include <string>

#include "foundation/InstallRoot.h"

// The installer's and the deployment helper's settings, kept in the registry stand-in under
// HKEY_CURRENT_USER\Software\Orvalis\Plantaro:
//   InstallRoot  (string)  the root used when the command line names none
//   RuntimeFile  (string)  the parallel run-time library the helper deploys, by default "libgomp.so.1"
//   WordSize     (number)  32 takes the 32-bit road (the installer copies "SysWOW64" itself); anything else is
//                          the build's own 64-bit road (the helper is started)
struct InstallerSettings {
    static constexpr char kDefaultRuntimeFile[] = "libgomp.so.1";

    std::string installRoot;
    std::string runtimeFile = kDefaultRuntimeFile;
    bool thirtyTwoBitRoad = false;
};

InstallerSettings readInstallerSettings();

// The root named by the command line (--root DIR), else by the setting, else the user's own prefix
// $HOME/.local, so that nothing is written under "/" unless a root says so. Empty when none can be had (no
// home folder). A relative root is taken from the current folder.
std::string chooseInstallRootFolder(const char* commandLineRoot, const InstallerSettings& settings);

// The value after "--root" among the arguments ("--root DIR" or "--root=DIR"), or null.
const char* commandLineRoot(int argc, char** argv);
