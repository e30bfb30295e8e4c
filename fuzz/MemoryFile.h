#pragma once

// An input file of a fuzz target that lives in memory: readers that take a path read it through
// /proc/self/fd, so a run touches no disk and leaves no files behind, and parallel runs share nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class MemoryFile {
public:
    explicit MemoryFile(const char* name) : descriptor_(::memfd_create(name, MFD_CLOEXEC)) {
        if (descriptor_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the whole content.
    void assign(const uint8_t* data, size_t size) {
        if (::ftruncate(descriptor_, 0) != 0) std::abort();
        for (size_t done = 0; done < size;) {
            const ssize_t n = ::pwrite(descriptor_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
    }

    std::string text() const {
        std::string content;
        char chunk[65536];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(descriptor_, chunk, sizeof chunk, at);
            if (n <= 0) break;
            content.append(chunk, static_cast<size_t>(n));
            at += n;
        }
        return content;
    }

    const char* path() const { return path_.c_str(); }

private:
    int descriptor_;
    std::string path_;
};
