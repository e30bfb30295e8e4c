// FileReplacement: a save that replaces a file only once it is complete.
#include "foundation/FileReplacement.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/ReplacingSave.h"

int FileReplacement::begin(const char* path) {
    abandon();
    if (!path) return -1;
    std::string target = resolveSaveTarget(path);
    if (target.empty()) return -1;
    // What could not be opened for writing is not replaced either: a folder, or a file that may not be written.
    struct stat info;
    if (::stat(target.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return -1;
    const int descriptor = createSaveTemporary(target, &temporaryPath_);
    if (descriptor < 0) return -1;
    ::close(descriptor);
    targetPath_ = std::move(target);
    return 0;
}

int FileReplacement::commit() {
    if (!active()) return -1;
    const int result = finishSave(temporaryPath_, targetPath_);
    temporaryPath_.clear();
    targetPath_.clear();
    return result;
}

void FileReplacement::abandon() {
    if (active()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    targetPath_.clear();
}

FILE* ReplacingStream::open(const char* path) {
    close();
    if (replacement_.begin(path) != 0) return nullptr;
    stream_ = std::fopen(replacement_.temporaryPath(), "w");
    if (!stream_) replacement_.abandon();
    return stream_;
}

int ReplacingStream::close() {
    if (!stream_) return 0;
    const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        replacement_.abandon();
        return -1;
    }
    return replacement_.commit();
}

int ReplacingStream::redirect(FILE*& target, FILE* standard, const char* path) {
    target = standard;
    FILE* opened = path ? open(path) : nullptr;
    if (!opened) {
        close();
        return -1;
    }
    target = opened;
    return 0;
}
