// Installation of the shipped libraries, workspace files and preferences into the user's product folders.
#include "foundation/LibraryInstaller.h"

#include <initializer_list>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "foundation/AFile.h"
#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "foundation/FilePath.h"
#include "foundation/FileReplacement.h"
#include "foundation/FolderOperations.h"
#include "foundation/LibraryFolders.h"
#include "foundation/UserAlert.h"

namespace {

constexpr const char* kInstallFailed =
    "An error occurred while copying files. Make sure you have Administrator permissions when installing this "
    "software.";

enum class EntryKind { File, Folder, Other };

// Symbolic links to folders are not entered, so a link cycle in a shipped tree cannot make the copy endless.
EntryKind kindOf(const char* path) {
    struct stat st {};
    if (lstat(path, &st) != 0) return EntryKind::Other;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISLNK(st.st_mode) && stat(path, &st) == 0 && S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

bool isFolder(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies beside the target first and renames over it, so a failed copy leaves an older file whole.
bool copyFileReplacing(const char* source, const char* target) {
    FileReplacement replacement;
    if (replacement.begin(target) != 0) return false;
    if (!copyFile(source, replacement.temporaryPath())) return false;
    return replacement.commit() == 0;
}

void copyFolderContents(const FilePath& source, const FilePath& target, bool replace) {
    DynArray<FilePath> folders;
    bool found = false;
    for (int n = 1;; ++n) {
        char* entry = directoryEntryPath(source.text(), n, &found);
        if (entry == nullptr) break;
        FilePath entryPath;
        entryPath.assign(entry);
        delete[] entry;
        char name[255];
        entryPath.fileName(name, sizeof name);
        if (name[0] == '\0' || name[0] == '.') continue;
        switch (kindOf(entryPath.text())) {
        case EntryKind::Folder: folders.append(FilePath().setNormalized(name)); break;
        case EntryKind::File: {
            FilePath copy;
            target.joinTo(copy, name);
            copyFileReplacing(entryPath.text(), copy.text());
            break;
        }
        case EntryKind::Other: break;
        }
    }
    for (const FilePath& folder : folders) {
        FilePath from, to;
        source.joinTo(from, folder.text());
        target.joinTo(to, folder.text());
        installLibraryFolder(nullptr, nullptr, from.text(), to.text(), replace);
    }
}

void installSupportFileIfWanted(const char* product, const char* role, bool overwrite) {
    const AString name = productFileName(product, role);
    FilePath target;
    userDataFolder(target, name.cString());
    if (target.isEmpty() || (!overwrite && target.exists())) return;
    FilePath source;
    supportFilePath(source, name.cString());
    if (source.isEmpty()) return;
    copyFileReplacing(source.text(), target.text());
}

} // namespace

bool isLibraryFolderWritable(const char* product) {
    FilePath probe;
    documentsLibraryPath(probe, product, "_test file XXXXXX", false);
    if (probe.isEmpty()) return false;
    // A name of its own, so that a file the user happens to keep under the probe's name is never touched.
    char name[FilePath::size];
    probe.copyTo(name, sizeof name);
    const int fd = mkstemp(name);
    if (fd < 0) return false;
    close(fd);
    unlink(name);
    return true;
}

void installLibraryFolder(const char* product, const char* library, const char* source, const char* target,
                          bool replace) {
    FilePath from, to;
    if (source != nullptr) {
        from.setNormalized(source);
    } else {
        supportFilePath(from, library);
    }
    if (target != nullptr) {
        to.setNormalized(target);
    } else {
        documentsLibraryPath(to, product, library, true);
    }
    if (from.isEmpty() || to.isEmpty()) return;

    const bool existed = to.exists();
    if (existed && replace) {
        // The old library goes to the trash, where the user can restore it; never delete it outright. When no
        // trash takes it, the user's files stay as they are and the user is told that the install failed.
        if (!moveToRecycleBin(to.text(), false)) {
            showUserAlert(kInstallFailed);
            return;
        }
        rmdir(to.text());
    } else if (existed) {
        return;
    }
    to.createDirectory();
    if (!isFolder(to.text())) return;
    copyFolderContents(from, to, replace);
}

void installLibraryFile(const char* source, const char* target, bool replace) {
    if (source == nullptr || target == nullptr || *source == 0 || *target == 0) return;
    FilePath from, to;
    from.assign(source);
    to.assign(target);
    if (!from.exists() || (!replace && to.exists())) return;
    copyFileReplacing(source, target);
}

void createLibraryHome(const char* product) {
    if (isLibraryFolderWritable(product)) return;
    FilePath folder;
    documentsLibraryPath(folder, product, nullptr, true);
}

void createLibraryFolders(const char* product, const LibraryInstallOptions& options) {
    createLibraryHome(product);
    const struct {
        const char* name;
        bool replace;
    } libraries[] = {{"Orvalis Swatches", options.replaceLibraries},
                     {"Animator Presets", options.replaceAnimatorPresets},
                     {"Orvalis Environments", options.replaceLibraries},
                     {"Orvalis Maps", options.replaceLibraries},
                     {"Custom Edges", false},
                     {"Orvalis Gradients", options.replaceGradients}};
    for (const auto& library : libraries)
        installLibraryFolder(product, library.name, nullptr, nullptr, library.replace);

    for (const char* set : {"Button Workspaces", "System Workspaces", "User Workspaces"}) {
        installSupportFileIfWanted(product, set, options.overwriteWorkspaces);
    }
    installSupportFileIfWanted(product, "Prefs", options.overwritePrefs);
}
