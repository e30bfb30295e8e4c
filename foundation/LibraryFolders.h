#pragma once

#include "foundation/AString.h"
#include "foundation/FilePath.h"

class InstallRoot;

// Where the system keeps its files: the user data folder (preferences, workspaces), the product's library
// folder in the user's documents (swatches, presets, maps, gradients, edges), and the folder beside the
// program's own module with the support files shipped with it. All paths use '/'.

constexpr int kMajorVersion = 5;
constexpr int kMinorVersion = 0;

constexpr const char* kSupportFolderName = "Support Files - Do not edit";
constexpr const char* kInstallFilesFolderName = "install files";

// The application-data folder + "/Orvalis", created when missing; then "/" and the name when one is given.
FilePath& userDataFolder(FilePath& out, const char* name);
// Documents + "/Orvalis/" + the kind's folder (versioned, except the kind "Libraries") + "/" + sub-path. With
// create, the documents root and the kind's folder are created (not the sub-path).
FilePath& documentsLibraryPath(FilePath& out, const char* kind, const char* subPath, bool create);
// The name, followed by a blank and the major version when withVersion is set.
AString& versionedFolderName(const char* name, AString& out, bool withVersion);
// "Orvalis " + product + " " + major version + " " + suffix, for example "Orvalis Kinemora 5 Prefs".
AString productFileName(const char* product, const char* suffix);

// The folder of the module holding the program's code (the executable, or a plug-in inside its host), then
// "/" + sub-folder and "/" + name, each only when given. The folder is looked up once; the empty path when it
// cannot be found or the result would not fit.
FilePath& moduleFolderPath(FilePath& out, const char* name, const char* subFolder);
// moduleFolderPath with the sub-folder "Support Files - Do not edit".
FilePath& supportFilePath(FilePath& out, const char* name);
// The executable's folder + "/install files" + "/" + sub-folder + "/" + name; used by the installer.
FilePath& installFilesPath(FilePath& out, const char* name, const char* subFolder);
// As moduleFolderPath, but for the executable file.
FilePath& programFolderPath(FilePath& out, const char* name, const char* subFolder);
// The fixed Windows program folders that the host searches start from.
FilePath& programFilesFolder(FilePath& out, bool for32BitPrograms);
// The same folders under an install root (ROOT/Program Files, ROOT/Program Files (x86)); the default folder for
// installs that name no host folder is the first.
FilePath& programFilesFolder(FilePath& out, bool for32BitPrograms, const InstallRoot& root);
FilePath& defaultProgramFilesFolder(FilePath& out, const InstallRoot& root);

// Puts the module folder somewhere else: for hosts that keep the support files apart from the module, and
// for tests. Null goes back to the module's own folder.
void setModuleFolder(const char* folder);
