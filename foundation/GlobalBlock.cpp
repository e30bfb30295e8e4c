// GlobalBlock: the holder of one movable global-memory block, kept locked while held.
#include "foundation/GlobalBlock.h"

#include <cstdint>
#include <cstring>

GlobalBlock::GlobalBlock(GlobalBlock&& other) noexcept : block_(other.block_), bytes_(other.bytes_) {
    other.block_ = nullptr;
    other.bytes_ = nullptr;
}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
    if (this == &other) return *this;
    free();
    block_ = other.block_;
    bytes_ = other.bytes_;
    other.block_ = nullptr;
    other.bytes_ = nullptr;
    return *this;
}

void* GlobalBlock::allocate(size_t bytes) {
    free();
    block_ = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block_ == nullptr) return nullptr;
    bytes_ = GlobalLock(block_);
    if (bytes_ == nullptr) free();
    return bytes_;
}

void* GlobalBlock::allocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        free();
        return nullptr;
    }
    // The allocator hands out zeroed memory itself, lazily for big blocks, instead of writing every byte.
    free();
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count * size);
    if (block_ == nullptr) return nullptr;
    bytes_ = GlobalLock(block_);
    if (bytes_ == nullptr) free();
    return bytes_;
}

void GlobalBlock::free() {
    if (block_ == nullptr) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
    block_ = nullptr;
    bytes_ = nullptr;
}
