// Trash: moves a file or folder into the user's trash by the freedesktop.org trash layout.
#include "platform/sys/Trash.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/sys/PercentEncoding.h"
#include "platform/sys/XdgFolders.h"

namespace {

struct TrashTarget {
    std::string files;    // where the item goes
    std::string info;     // where its .trashinfo goes
    std::string pathBase; // prefix removed from the recorded path (empty: the absolute path is recorded)
};

bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Creates every missing folder of an absolute path.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!makeFolder(path.substr(0, slash))) return false;
    }
    return makeFolder(path);
}

bool isRealFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool prepareTrash(const std::string& root, TrashTarget& target) {
    if (!makeFolder(root) || !isRealFolder(root)) return false;
    target.files = root + "/files";
    target.info = root + "/info";
    return makeFolder(target.files) && makeFolder(target.info) && isRealFolder(target.files) &&
           isRealFolder(target.info);
}

dev_t deviceOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_dev : static_cast<dev_t>(-1);
}

// The top folder of the file system that holds path: walk up while the device stays the same.
std::string topFolderOf(const std::string& path) {
    const dev_t device = deviceOf(path);
    std::string top = path;
    while (top != "/") {
        const size_t slash = top.find_last_of('/');
        const std::string parent = slash == 0 ? "/" : top.substr(0, slash);
        if (deviceOf(parent) != device) break;
        top = parent;
    }
    return top;
}

bool chooseTrash(const std::string& absolute, TrashTarget& target) {
    std::string dataHome;
    if (userDataHome(dataHome) && makeFolders(dataHome) && deviceOf(dataHome) == deviceOf(absolute)) {
        // The home trash serves its own file system; when it cannot be made there is no other place.
        target.pathBase.clear();
        return prepareTrash(dataHome + "/Trash", target);
    }
    const std::string top = topFolderOf(absolute);
    const std::string topPrefix = top == "/" ? "" : top;
    const std::string uid = std::to_string(getuid());
    // A shared .Trash must be a real folder with the sticky bit; otherwise use the per-user .Trash-<uid>.
    struct stat shared {};
    const std::string sharedTrash = topPrefix + "/.Trash";
    if (lstat(sharedTrash.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) &&
        prepareTrash(sharedTrash + "/" + uid, target)) {
        target.pathBase = topPrefix + "/";
        return true;
    }
    if (prepareTrash(topPrefix + "/.Trash-" + uid, target)) {
        target.pathBase = topPrefix + "/";
        return true;
    }
    return false;
}

// The absolute path of the item itself: its folder resolved, a final symbolic link left as it is.
bool absoluteItemPath(const char* path, std::string& out) {
    std::string text = path;
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const size_t slash = text.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : text.substr(0, slash));
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return false;
    const std::string base = resolved;
    out = (base == "/" ? "" : base) + "/" + name;
    return true;
}

std::string localDeletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Claims a free name in the trash by creating its info file exclusively, as the layout requires.
int claimInfoFile(const TrashTarget& target, const std::string& name, std::string& chosen) {
    for (int n = 1; n < 10000; ++n) {
        chosen = n == 1 ? name : name + "." + std::to_string(n);
        const std::string info = target.info + "/" + chosen + ".trashinfo";
        const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

} // namespace

bool moveToTrash(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::string absolute;
    if (!absoluteItemPath(path, absolute)) return false;
    struct stat item {};
    if (lstat(absolute.c_str(), &item) != 0) return false;

    TrashTarget target;
    if (!chooseTrash(absolute, target)) return false;
    // Never move a trash into itself.
    if (target.files.compare(0, absolute.size() + 1, absolute + "/") == 0 || target.files == absolute) return false;

    const std::string name = absolute.substr(absolute.find_last_of('/') + 1);
    std::string chosen;
    const int fd = claimInfoFile(target, name, chosen);
    if (fd < 0) return false;
    std::string recorded = absolute;
    if (!target.pathBase.empty() && recorded.compare(0, target.pathBase.size(), target.pathBase) == 0) {
        recorded = recorded.substr(target.pathBase.size());
    }
    const std::string info =
        "[Trash Info]\nPath=" + percentEncoded(recorded, "/") + "\nDeletionDate=" + localDeletionDate() + "\n";
    const bool written = write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    const bool closed = close(fd) == 0;
    const std::string infoPath = target.info + "/" + chosen + ".trashinfo";
    if (!written || !closed || rename(absolute.c_str(), (target.files + "/" + chosen).c_str()) != 0) {
        unlink(infoPath.c_str());
        return false;
    }
    return true;
}
