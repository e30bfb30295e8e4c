// FolderOperations: deleting and listing folders.
#include "foundation/FolderOperations.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/OutOfMemory.h"
#include "platform/sys/Trash.h"

namespace {

// Deletes the contents of the open folder `folder`, entering real subfolders only.
void deleteContentsAt(int folder) {
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            const int sub = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) deleteContentsAt(sub);
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
    ::closedir(listing);
}

// The listing of the last folder asked for, so that enumerating n = 1, 2, 3 ... reads the folder once.
struct CachedListing {
    std::string folder;
    std::vector<std::string> names;
    int lastN = 0;
};

thread_local CachedListing cache;

bool listFolder(const char* folder, std::vector<std::string>& names) {
    DIR* listing = ::opendir(folder);
    if (!listing) return false;
    names.clear();
    while (dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return true;
}

} // namespace

bool moveToRecycleBin(const char* path, bool permanent) {
    if (!path || !path[0]) return false;
    struct stat info;
    if (::lstat(path, &info) != 0) return false;
    if (!permanent) return moveToTrash(path);
    FilePath target;
    target.assign(path);
    target.deleteFileOrTree();
    return ::lstat(path, &info) != 0;
}

void deleteFolderContents(const char* folder) {
    if (!folder) return;
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) deleteContentsAt(descriptor);
}

char* directoryEntryPath(const char* folder, int n, bool* found) {
    if (found) *found = false;
    if (!folder || n < 1) return nullptr;
    // A fresh listing unless this continues an enumeration of the same folder.
    if (n != cache.lastN + 1 || cache.folder != folder) {
        if (!listFolder(folder, cache.names)) {
            cache = CachedListing();
            return nullptr;
        }
        cache.folder = folder;
    }
    cache.lastN = n;
    if (found) *found = true;
    if (n > static_cast<int>(cache.names.size())) return nullptr;
    char* path = new (std::nothrow) char[FilePath::size];
    if (!path) throwOutOfMemory();
    std::snprintf(path, FilePath::size, "%s/%s", folder, cache.names[static_cast<size_t>(n - 1)].c_str());
    for (char* p = path; *p; ++p)
        if (*p == '\\') *p = '/';
    return path;
}

bool recycleFolder(const char* folder) {
    if (!moveToRecycleBin(folder, false)) return false;
    ::rmdir(folder); // gone already when the trash took the folder whole
    return true;
}
