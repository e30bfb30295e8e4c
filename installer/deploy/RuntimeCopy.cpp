// RuntimeCopy: the run-time library put into a system folder, never replacing one.
#include "installer/deploy/RuntimeCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kChunk = 1 << 16;

bool copyBytes(int from, int to) {
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

} // namespace

RuntimeCopyResult copyRuntimeFile(const std::string& source, const std::string& targetFolder,
                                  const std::string& fileName) {
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return errno == ENOENT ? RuntimeCopyResult::SourceMissing : RuntimeCopyResult::Failed;
    struct stat info {};
    if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(from);
        return RuntimeCopyResult::Failed;
    }
    const std::string target = targetFolder + "/" + fileName;
    struct stat present {};
    if (lstat(target.c_str(), &present) == 0) {
        close(from);
        return RuntimeCopyResult::TargetPresent;
    }
    std::error_code error;
    std::filesystem::create_directories(targetFolder, error);
    std::string temporary = targetFolder + "/." + fileName + ".XXXXXX";
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        close(from);
        return RuntimeCopyResult::Failed;
    }
    const bool copied = copyBytes(from, to) && fchmod(to, 0644) == 0 && fsync(to) == 0;
    close(from);
    const bool closed = close(to) == 0;
    RuntimeCopyResult result = RuntimeCopyResult::Failed;
    if (copied && closed) {
        if (link(temporary.c_str(), target.c_str()) == 0)
            result = RuntimeCopyResult::Copied;
        else if (errno == EEXIST)
            result = RuntimeCopyResult::TargetPresent;
    }
    unlink(temporary.c_str());
    return result;
}
