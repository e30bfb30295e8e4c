// copyFolderTree: a folder tree copied file by file, each file through a temporary name in its target folder.
#include "platform/sys/FolderTreeCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// The leading slash lets the pattern be appended straight to a folder path; mkostemp replaces the
// six X's with a unique ending.
constexpr char kTemporaryPattern[] = "/.kinemora-copy-XXXXXX";
constexpr std::size_t kCopyBlock = 1 << 16;
// The most asked of the kernel in one call, 1 GiB. Larger files take several rounds: 2.5 GiB needs
// at least three, plus the one that answers 0 at the end.
constexpr std::size_t kKernelChunk = 1 << 30;

bool writeAll(int fd, const char* bytes, ssize_t n) {
    while (n > 0) {
        const ssize_t written = write(fd, bytes, static_cast<std::size_t>(n));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        n -= written;
    }
    return true;
}

// The kernel copies between the two files itself where it can (no trip of the bytes through this process, and a
// shared extent on file systems that offer one); anything it refuses goes the plain way.
bool copyInKernel(int from, int to, bool& refused) {
    refused = false;
    for (;;) {
        // The null offsets make the kernel advance both descriptors' own positions. Each round
        // therefore continues where the last one stopped, and copyBytes can tell from the target's
        // position whether anything was written.
        const ssize_t n = copy_file_range(from, nullptr, to, nullptr, kKernelChunk, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        // These errors mean that the kernel can't do this kind of copy for this pair of files; any
        // other, such as a full disk, is a real failure that copyBytes does not retry.
        refused = errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == EBADF;
        return false;
    }
}

bool copyBytes(int from, int to) {
    bool refused = false;
    if (copyInKernel(from, to, refused)) return true;
    // Only a refusal before any byte moved falls back; a failure half-way is a failed copy.
    if (!refused || lseek(to, 0, SEEK_CUR) != 0) return false;
    char block[kCopyBlock];
    for (;;) {
        const ssize_t n = read(from, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, block, n)) return false;
    }
}

// The file's bytes under a temporary name in the target's folder, renamed over the target once complete.
bool copyOneFile(const std::string& source, const std::string& folder, const std::string& name) {
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    // The temporary has to lie in the target's folder because rename can't cross file systems;
    // within one, it replaces the old file in a single step.
    std::string temporary = folder + kTemporaryPattern;
    // mkostemp writes the chosen name back into the string, which rename and unlink use later. It
    // creates the file readable and writable by the owner only, hence the fchmod below.
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        close(from);
        return false;
    }
    bool copied = copyBytes(from, to);
    struct stat info {};
    // Only the nine permission bits carry over: a source with mode 04755 gives a copy with 0755. A
    // failure to set them does not fail the copy.
    if (copied && fstat(from, &info) == 0) fchmod(to, info.st_mode & 0777);
    // close stands first so that it runs even after a failed copy. An error it reports also
    // counts, which keeps a file with a late write error from being renamed over the target.
    copied = close(to) == 0 && copied;
    close(from);
    if (copied && rename(temporary.c_str(), (folder + "/" + name).c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat info {};
    // errno is tested first, before stat can overwrite it. A link to a folder passes as a folder,
    // because stat follows it; a plain file of that name fails.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeFolders(const std::string& path) {
    // The search starts at 1 to step over a leading slash: "/a/b/c" tries "/a", then "/a/b", and
    // the return below makes the whole path. Results for the parents are ignored, since the last
    // call fails if one of them is missing.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        makeFolder(path.substr(0, slash));
    }
    return makeFolder(path);
}

// One copier serves one whole tree: the recursion shares its visited set, the target's identity
// and the caller's report, which must outlive it.
class TreeCopier {
public:
    TreeCopier(FolderCopyReport& report, FolderIdentity target, const FolderCopyOptions& options)
        : report_(report), target_(target), options_(options) {}

    // The target folder must already exist. Files are copied while the listing is read, but
    // sub-folders are only collected and entered after closedir, so just one listing is open at a
    // time however deep the tree goes.
    void copyFolder(const std::string& source, const std::string& target) {
        struct stat info {};
        if (stat(source.c_str(), &info) != 0 || !visited_.insert({info.st_dev, info.st_ino}).second) return;
        DIR* listing = opendir(source.c_str());
        if (listing == nullptr) {
            report_.failures.push_back(source);
            return;
        }
        std::vector<std::string> folders;
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            if (options_.skipDotEntries && name.front() == '.') continue;
            copyEntry(source, target, name, folders);
        }
        closedir(listing);
        for (const std::string& name : folders) {
            const std::string from = source + "/" + name, to = target + "/" + name;
            if (makeFolder(to)) {
                copyFolder(from, to);
            } else {
                report_.failures.push_back(from);
            }
        }
    }

private:
    void copyEntry(const std::string& source, const std::string& target, const std::string& name,
                   std::vector<std::string>& folders) {
        const std::string path = source + "/" + name;
        struct stat own {};
        // lstat describes a link itself, so a link to a folder does not pass the folder test
        // below.
        if (lstat(path.c_str(), &own) != 0) {
            report_.failures.push_back(path);
            return;
        }
        if (S_ISDIR(own.st_mode)) {
            // The target's own folder, when it lies inside the source, is what is being written.
            if (FolderIdentity{own.st_dev, own.st_ino} != target_) folders.push_back(name);
            return;
        }
        struct stat named {};
        // A link to a folder is passed over without counting as a failure. A dangling link fails
        // this stat, goes on to copyOneFile and is reported when its open fails.
        if (S_ISLNK(own.st_mode) && stat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode)) return;
        if (copyOneFile(path, target, name)) {
            ++report_.filesCopied;
        } else {
            report_.failures.push_back(path);
        }
    }

    FolderCopyReport& report_;
    FolderIdentity target_;
    FolderCopyOptions options_;
    std::set<FolderIdentity> visited_;
};

} // namespace

bool copyFolderTree(const std::string& source, const std::string& target, FolderCopyReport& report,
                    const FolderCopyOptions& options) {
    struct stat from {};
    // The source is checked before makeFolders runs, so a bad source leaves no new folders behind.
    if (source.empty() || target.empty() || stat(source.c_str(), &from) != 0 || !S_ISDIR(from.st_mode) ||
        !makeFolders(target)) {
        report.failures.push_back(source);
        return false;
    }
    struct stat to {};
    stat(target.c_str(), &to);
    // Comparing device and inode rather than paths also recognises one folder under two spellings
    // or through a link.
    if (from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
        report.failures.push_back(source);
        return false;
    }
    // The report may already hold failures from an earlier copy; only those added by this one
    // decide the answer.
    const std::size_t failuresBefore = report.failures.size();
    TreeCopier(report, {to.st_dev, to.st_ino}, options).copyFolder(source, target);
    return report.failures.size() == failuresBefore;
}
