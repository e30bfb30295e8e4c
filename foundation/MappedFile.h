#pragma once

#include <cstdint>

// A regular file mapped read-only into memory, held under a shared lock so that our own writers, which
// lock it exclusively, cannot truncate it while it is mapped. Only the pages that are read are loaded.
class MappedFile {
public:
    // Maps the file, or leaves the object empty (isOpen() false) when it is no regular file, is empty,
    // is larger than 2 GB, is locked by a writer or cannot be mapped.
    explicit MappedFile(const char* path);
    ~MappedFile();

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return data_ != nullptr; }
    const unsigned char* data() const { return data_; }
    int32_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    int32_t size_ = 0;
    int descriptor_ = -1;
};
