// ReplacingSave: the steps of a save that replaces a file whole.
#include "platform/sys/ReplacingSave.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxLinkHops = 40;

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rule by which the kernel's protected-symlinks setting refuses to follow a link: in a sticky folder that
// everybody may write, a link is followed only when the follower or the folder's owner owns it.
bool plantedByAnotherUser(const std::string& link, const struct stat& linkInfo) {
    struct stat folder;
    if (::stat(folderOf(link).c_str(), &folder) != 0) return true;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folder.st_uid;
}

bool syncPath(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// The process a temporary file "<name>.tmp<pid>-<n>" of the target was made by, or 0 for another name.
pid_t creatorOf(const std::string& entry, const std::string& prefix) {
    if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = entry.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '-' || pid <= 0 || pid > INT_MAX) return 0;
    for (const char* rest = end + 1; *rest; ++rest)
        if (*rest < '0' || *rest > '9') return 0;
    return end[1] != '\0' ? static_cast<pid_t>(pid) : 0;
}

} // namespace

std::string resolveSaveTarget(const char* path) {
    if (!path || !path[0]) return {};
    std::string current = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        if (plantedByAnotherUser(current, info)) return {};
        char text[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), text, sizeof text - 1);
        if (length <= 0) return {};
        const std::string pointed(text, static_cast<size_t>(length));
        current = pointed[0] == '/' ? pointed : folderOf(current) + "/" + pointed;
    }
    return {};
}

void removeStaleSaveTemporaries(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    const std::string folder = folderOf(target);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp";
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t creator = creatorOf(entry->d_name, prefix);
        if (creator == 0 || creator == ::getpid()) continue;
        if (::kill(creator, 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        ::unlink(path.c_str());
    }
    ::closedir(listing);
}

int createSaveTemporary(const std::string& target, std::string* temporary) {
    static std::atomic<unsigned> counter{0};
    removeStaleSaveTemporaries(target);
    struct stat replaced;
    const bool replacing = ::stat(target.c_str(), &replaced) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        // Created with the mode a new file gets (0666 under the umask), then given the replaced file's.
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (replacing) {
            // Ownership can only be kept where the user may give it (the group among the user's own, or as root);
            // otherwise the new file belongs to the saving user.
            if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0)
                (void)::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid);
            if (::fchmod(descriptor, replaced.st_mode & 07777) != 0) {
                ::close(descriptor);
                ::unlink(name.c_str());
                return -1;
            }
        }
        *temporary = std::move(name);
        return descriptor;
    }
    return -1;
}

int finishSave(const std::string& temporary, const std::string& target) {
    if (!syncPath(temporary, O_NOFOLLOW) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return -1;
    }
    return syncPath(folderOf(target), O_DIRECTORY) ? 0 : -1;
}
