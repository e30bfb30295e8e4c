/*
 * Opens, checks, locks and maps a file in the constructor, and the destructor undoes it. The
 * members are set only after the last step, so an early return leaves an empty object that holds
 * nothing.
 */
#include "foundation/MappedFile.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::MappedFile(const char* path)
{
    if (path == nullptr)
        return;
    // Opened without blocking so that a named pipe given as a file cannot hang the open.
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > INT32_MAX || ::flock(descriptor, LOCK_SH | LOCK_NB) != 0) {
        ::close(descriptor);
        return;
    }
    void* block = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (block == MAP_FAILED) {
        ::close(descriptor);
        return;
    }
    data_ = static_cast<const unsigned char*>(block);
    size_ = int32_t(info.st_size);
    descriptor_ = descriptor;
}

MappedFile::~MappedFile()
{
    if (data_)
        ::munmap(const_cast<unsigned char*>(data_), size_t(size_));
    // Closing the descriptor also gives up the shared lock, so it comes after the unmapping.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}
