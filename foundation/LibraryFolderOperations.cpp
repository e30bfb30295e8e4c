// Making, recycling and filling the product's library folders.
#include "foundation/LibraryFolderOperations.h"

#include <sys/stat.h>

#include <cstring>

#include "foundation/AFile.h"
#include "foundation/FilePath.h"
#include "foundation/FileReplacement.h"
#include "foundation/FolderOperations.h"
#include "foundation/LibraryFolders.h"

namespace {

// Follows symbolic links, so a link to a folder counts as one; an empty path and a failed stat
// both answer false.
bool isFolder(const FilePath& path) {
    struct stat info {};
    return !path.isEmpty() && stat(path.text(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Keeps a joined name directly inside its folder: "a/b" and ".." are refused, while "..a" passes
// because only the exact dot names are compared.
bool isOneFileName(const char* name) {
    return name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

} // namespace

bool createLibraryFolder(const char* product) {
    FilePath folder;
    documentsLibraryPath(folder, product, nullptr, true);
    // Folder creation reports no failures, so success is judged by looking at the path afterwards;
    // an empty path answers false too.
    return isFolder(folder);
}

bool recycleLibraryFolder(const char* product) {
    FilePath folder;
    documentsLibraryPath(folder, product, nullptr, false);
    return isFolder(folder) && moveToRecycleBin(folder.text(), false);
}

bool installSupportFile(const char* product, const char* name, SupportFileHome home) {
    if (!isOneFileName(name)) return false;
    FilePath target;
    if (home == SupportFileHome::UserData) {
        // The product plays no part for this home: the user data folder is shared by name only.
        userDataFolder(target, name);
    } else {
        documentsLibraryPath(target, product, name, true);
    }
    if (target.isEmpty()) return false;
    // Tested before the source is looked up, so a file already in place counts as success even
    // when the support folder has no such file.
    if (target.exists()) return true;
    FilePath source;
    supportFilePath(source, name);
    if (source.isEmpty() || !source.exists()) return false;
    // Copied beside the target and renamed, so an interrupted copy never stands under the name.
    FileReplacement replacement;
    if (replacement.begin(target.text()) != 0) return false;
    if (!copyFile(source.text(), replacement.temporaryPath())) return false;
    return replacement.commit() == 0;
}
