// PrivateScratchFile: a private temporary file that is removed with its object.
#include "foundation/PrivateScratchFile.h"

#include <unistd.h>

#include <cstdlib>

// Makes a temporary file, lets it be filled either by one write call or through a stream, and
// unlinks it on destruction. One descriptor passes from the constructor to write or stream, and
// finish closes whichever holds it. An empty path_ marks a file that was not made, so the
// destructor has nothing to unlink.
PrivateScratchFile::PrivateScratchFile(const char* prefix) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") + "/" + prefix + "XXXXXX";
    // mkstemp opens with O_CREAT | O_EXCL and mode 0600.
    descriptor_ = mkstemp(path_.data());
    if (descriptor_ < 0) path_.clear();
}

PrivateScratchFile::~PrivateScratchFile() {
    finish();
    if (!path_.empty()) unlink(path_.c_str());
}

bool PrivateScratchFile::write(const std::string& text) {
    if (descriptor_ < 0 || stream_ != nullptr) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(descriptor_, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // finish stands first so that the file is closed even after a short write.
    return finish() && done == text.size();
}

std::FILE* PrivateScratchFile::stream() {
    if (stream_ == nullptr && descriptor_ >= 0) {
        stream_ = fdopen(descriptor_, "w");
        // The stream owns the descriptor from now on.
        if (stream_ != nullptr) descriptor_ = -1;
    }
    return stream_;
}

bool PrivateScratchFile::finish() {
    bool ok = true;
    if (stream_ != nullptr) {
        // The error flag must be read before fclose, which ends the stream.
        ok = std::ferror(stream_) == 0;
        ok = std::fclose(stream_) == 0 && ok;
        stream_ = nullptr;
    }
    if (descriptor_ >= 0) {
        ok = close(descriptor_) == 0 && ok;
        descriptor_ = -1;
    }
    return ok;
}
