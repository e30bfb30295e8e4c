// GlobalBlock: the holder of one movable global-memory block, kept locked while held.
#include "foundation/GlobalBlock.h"

#include <cstdint>
#include <cstring>

GlobalBlock::GlobalBlock(GlobalBlock&& other) noexcept
    : memory_(other.memory_), block_(other.block_), bytes_(other.bytes_) {
    other.block_ = nullptr;
    other.bytes_ = nullptr;
}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
    if (this == &other) return *this;
    free();
    memory_ = other.memory_;
    block_ = other.block_;
    bytes_ = other.bytes_;
    other.block_ = nullptr;
    other.bytes_ = nullptr;
    return *this;
}

void* GlobalBlock::allocate(size_t bytes) {
    free();
    block_ = memory_->create(memory_->owner, bytes);
    if (block_ == nullptr) return nullptr;
    bytes_ = memory_->lock(memory_->owner, block_);
    if (bytes_ == nullptr) {
        memory_->dispose(memory_->owner, block_);
        block_ = nullptr;
    }
    return bytes_;
}

void* GlobalBlock::allocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        free();
        return nullptr;
    }
    if (memory_ != &globalMemory()) {
        void* bytes = allocate(count * size);
        if (bytes != nullptr) std::memset(bytes, 0, count * size);
        return bytes;
    }
    // The process's allocator hands out zeroed memory itself, lazily for big blocks, instead of writing every
    // byte.
    free();
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count * size);
    if (block_ == nullptr) return nullptr;
    bytes_ = GlobalLock(handle());
    if (bytes_ == nullptr) {
        GlobalFree(handle());
        block_ = nullptr;
    }
    return bytes_;
}

void GlobalBlock::free() {
    if (block_ == nullptr) return;
    memory_->unlock(memory_->owner, block_);
    memory_->dispose(memory_->owner, block_);
    block_ = nullptr;
    bytes_ = nullptr;
}
