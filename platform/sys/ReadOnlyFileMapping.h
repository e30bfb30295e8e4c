#pragma once

#include <cstddef>

// A whole file mapped read-only into memory, so that a reader walks it without copying it first. The size is
// the file's size when it was mapped and no read may go past it. A file that another program cuts short
// while it is mapped cannot fault the process: the pages that no longer exist read as zeros, which the
// reader then finds damaged like any other bad data.
class ReadOnlyFileMapping {
public:
    // An empty mapping when the file cannot be opened, is empty, is larger than maxSize or cannot be mapped
    // (the caller then reads the file the ordinary way).
    ReadOnlyFileMapping(const char* path, size_t maxSize);
    ~ReadOnlyFileMapping();

    ReadOnlyFileMapping(const ReadOnlyFileMapping&) = delete;
    ReadOnlyFileMapping& operator=(const ReadOnlyFileMapping&) = delete;

    bool mapped() const { return data_ != nullptr; }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    int slot_ = -1;
};
