// LibraryFolders: where the system keeps its files: the user data folder (preferences, workspaces).
#include "foundation/LibraryFolders.h"

#include "foundation/InstallRoot.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/sys/ModuleFile.h"
#include "platform/sys/XdgFolders.h"

namespace {

// The path is valid only when `computed` is set, and the flag is set after the path is filled. A
// failed lookup leaves it false, so the next call tries again.
struct CachedFolder {
    bool computed = false;
    char path[FilePath::size] = {};
};

CachedFolder moduleFolder;
CachedFolder executableFolder;
CachedFolder installFilesFolder;

// Creates every missing folder of an absolute path; failures are left to the callers' later opens.
void createFolders(const std::string& path) {
    // The search starts at 1 to step over the leading '/'. For "/a/b/c" the loop makes "/a" and
    // "/a/b", and the call after it makes "/a/b/c". A folder that exists already just makes its
    // mkdir fail; new ones are open to the owner only.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
    }
    mkdir(path.c_str(), 0700);
}

// folder + "/" + sub-folder + "/" + name, each part only when given; the empty path when it would not fit.
FilePath& joinParts(FilePath& out, const char* folder, const char* subFolder, const char* name) {
    std::string joined = folder;
    if (subFolder != nullptr && subFolder[0] != '\0') joined += std::string("/") + subFolder;
    if (name != nullptr && name[0] != '\0') joined += std::string("/") + name;
    // A path that is too long becomes empty instead of being cut, because a cut path could name a
    // different file.
    if (joined.size() > static_cast<size_t>(FilePath::maxLength)) joined.clear();
    out.setNormalized(joined.c_str());
    return out;
}

// The folder of a module's file: the name cut after ".aex" (a plug-in inside its host's folder tree), then at
// its last '/'. False when there is no such folder or it does not fit.
bool folderOfModule(HMODULE module, CachedFolder& cache) {
    // Once filled, the cache answers without looking at `module`, so each cache has to stay with
    // one module.
    if (cache.computed) return true;
    std::string name;
    if (!moduleFileName(module, name)) return false;
    if (name.size() > 255) name.resize(255);
    // The first ".aex" counts, which steps out of a bundle folder: "/host/A.aex/bin/a.so" is cut
    // to "/host/A.aex" and then to "/host".
    const size_t aex = name.find(".aex");
    if (aex != std::string::npos) name.resize(aex + 4);
    const size_t slash = name.find_last_of("/\\");
    // A slash at position 0 would leave an empty folder name, so it counts as not found.
    if (slash == std::string::npos || slash == 0) return false;
    name.resize(slash);
    if (name.size() >= sizeof cache.path) return false;
    FilePath normalized;
    normalized.setNormalized(name.c_str());
    std::strcpy(cache.path, normalized.text());
    cache.computed = true;
    return true;
}

// The address of a function compiled into this code identifies the module that holds it; inside a
// host this gives the plug-in and not the host's executable.
HMODULE ownModule() {
    return moduleContaining(reinterpret_cast<const void*>(&moduleFolderPath));
}

} // namespace

// The folder is created on every call, but the named file is only joined to the path. The result
// is empty when the system folder is not found or the whole does not fit.
FilePath& userDataFolder(FilePath& out, const char* name) {
    std::string config;
    if (!specialFolderPath(CSIDL_APPDATA, config)) {
        out.assign("");
        return out;
    }
    const std::string folder = config + "/Orvalis";
    createFolders(folder);
    return joinParts(out, folder.c_str(), nullptr, name);
}

AString& versionedFolderName(const char* name, AString& out, bool withVersion) {
    out.assignCString(name != nullptr ? name : "");
    if (withVersion) {
        out.appendCString(" ");
        out.appendCString(AString::fromInt(kMajorVersion).cString());
    }
    return out;
}

// With kMajorVersion 5, the kind "Kinemora" and the sub-path "Custom Edges" give documents +
// "/Orvalis/Kinemora 5/Custom Edges", whereas the kind "Libraries" keeps its plain name. The path
// is answered whether or not creating the folders succeeded, so a caller that needs the folder has
// to check for it.
FilePath& documentsLibraryPath(FilePath& out, const char* kind, const char* subPath, bool create) {
    std::string documents;
    if (!specialFolderPath(CSIDL_PERSONAL, documents)) {
        out.assign("");
        return out;
    }
    const std::string root = documents + "/Orvalis";
    AString kindFolder;
    const bool versioned = kind == nullptr || std::strcmp(kind, "Libraries") != 0;
    versionedFolderName(kind, kindFolder, versioned);
    const std::string folder = root + "/" + kindFolder.cString();
    if (create) createFolders(folder);
    return joinParts(out, folder.c_str(), nullptr, subPath);
}

// A null part is left out but its blanks stay, so a null product with the suffix "Prefs" gives
// "Orvalis  5 Prefs" with two blanks.
AString productFileName(const char* product, const char* suffix) {
    AString name = AString::fromCString("Orvalis ");
    name.appendCString(product != nullptr ? product : "");
    name.appendCString(" ");
    name.appendCString(AString::fromInt(kMajorVersion).cString());
    name.appendCString(" ");
    name.appendCString(suffix != nullptr ? suffix : "");
    return name;
}

void setModuleFolder(const char* folder) {
    // Reset before the checks, so a folder too long for the cache has the same effect as null: the
    // next moduleFolderPath looks up the module's own folder again.
    moduleFolder = CachedFolder();
    if (folder == nullptr || std::strlen(folder) >= sizeof moduleFolder.path) return;
    FilePath normalized;
    normalized.setNormalized(folder);
    std::strcpy(moduleFolder.path, normalized.text());
    moduleFolder.computed = true;
}

FilePath& moduleFolderPath(FilePath& out, const char* name, const char* subFolder) {
    if (!folderOfModule(ownModule(), moduleFolder)) {
        out.assign("");
        return out;
    }
    return joinParts(out, moduleFolder.path, subFolder, name);
}

FilePath& supportFilePath(FilePath& out, const char* name) {
    return moduleFolderPath(out, name, kSupportFolderName);
}

FilePath& programFolderPath(FilePath& out, const char* name, const char* subFolder) {
    // The null module stands for the executable, as in the Win32 call; it has a cache of its own,
    // so setModuleFolder does not move this folder.
    if (!folderOfModule(nullptr, executableFolder)) {
        out.assign("");
        return out;
    }
    return joinParts(out, executableFolder.path, subFolder, name);
}

FilePath& installFilesPath(FilePath& out, const char* name, const char* subFolder) {
    if (!installFilesFolder.computed) {
        FilePath folder;
        programFolderPath(folder, nullptr, kInstallFilesFolderName);
        // Only a folder that was found is cached; after a failure the next call asks
        // programFolderPath again.
        if (folder.isEmpty()) {
            out.assign("");
            return out;
        }
        std::strcpy(installFilesFolder.path, folder.text());
        installFilesFolder.computed = true;
    }
    return joinParts(out, installFilesFolder.path, subFolder, name);
}

FilePath& programFilesFolder(FilePath& out, bool for32BitPrograms) {
    out.assign(for32BitPrograms ? "C:/Program Files (x86)" : "C:/Program Files");
    return out;
}

FilePath& programFilesFolder(FilePath& out, bool for32BitPrograms, const InstallRoot& root) {
    out.setNormalized(root.programFiles(for32BitPrograms).c_str());
    return out;
}

FilePath& defaultProgramFilesFolder(FilePath& out, const InstallRoot& root) {
    return programFilesFolder(out, false, root);
}
