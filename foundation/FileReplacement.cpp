#include "foundation/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save should finally replace: the target of a symbolic link rather than the link itself.
std::string finalTarget(const char* path)
{
    struct stat info;
    if (::lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path, nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// Creates an empty, new file beside `path` with the default permissions, and answers its name (empty when
// none could be made).
std::string createTemporaryBeside(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

int FileReplacement::begin(const char* path)
{
    abandon();
    if (!path)
        return -1;
    std::string target = finalTarget(path);
    // What could not be opened for writing is not replaced either: a folder, or a file that may not be written.
    struct stat info;
    if (::stat(target.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return -1;
    temporaryPath_ = createTemporaryBeside(target);
    if (temporaryPath_.empty())
        return -1;
    targetPath_ = std::move(target);
    return 0;
}

int FileReplacement::commit()
{
    if (!active())
        return -1;
    // Keep the permissions of the file being replaced.
    struct stat info;
    if (::stat(targetPath_.c_str(), &info) == 0)
        ::chmod(temporaryPath_.c_str(), info.st_mode & 07777);
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        abandon();
        return -1;
    }
    temporaryPath_.clear();
    targetPath_.clear();
    return 0;
}

void FileReplacement::abandon()
{
    if (active())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    targetPath_.clear();
}

FILE* ReplacingStream::open(const char* path)
{
    close();
    if (replacement_.begin(path) != 0)
        return nullptr;
    stream_ = std::fopen(replacement_.temporaryPath(), "w");
    if (!stream_)
        replacement_.abandon();
    return stream_;
}

int ReplacingStream::close()
{
    if (!stream_)
        return 0;
    const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        replacement_.abandon();
        return -1;
    }
    return replacement_.commit();
}

int ReplacingStream::redirect(FILE*& target, FILE* standard, const char* path)
{
    target = standard;
    FILE* opened = path ? open(path) : nullptr;
    if (!opened) {
        close();
        return -1;
    }
    target = opened;
    return 0;
}
