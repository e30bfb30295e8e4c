// PageBlock: whole pages mapped from the system and unmapped with the block.
#include "platform/sys/PageBlock.h"

#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

PageBlock::PageBlock(size_t bytes) {
    // mmap refuses a length of zero, so an empty request stays an empty block with a null pointer.
    if (bytes == 0) return;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Keeps the rounding sum below from wrapping round to a small size. With 4096-byte pages, 5000
    // bytes become 8192 and 4096 stay 4096.
    if (bytes > ~size_t(0) - page) throw std::bad_alloc();
    const size_t size = (bytes + page - 1) / page * page;
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    bytes_ = mapped;
    size_ = size;
}

PageBlock::~PageBlock() {
    if (bytes_ != nullptr) munmap(bytes_, size_);
}

// The source is left null and empty, so its destructor does not unmap pages that now belong to
// this block.
PageBlock::PageBlock(PageBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
    if (this != &other) {
        if (bytes_ != nullptr) munmap(bytes_, size_);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}
