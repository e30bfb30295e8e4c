#pragma once

#include <cstddef>

#include "foundation/MovableMemory.h"

// The holder of one movable memory block, kept locked while held; big pixel and accumulation buffers live in
// them. The block is freed when another is allocated, on free, and when the holder goes. The blocks are the
// process's global memory unless the holder is made over another movable memory (a host's handles).
class GlobalBlock {
public:
    GlobalBlock() = default;
    explicit GlobalBlock(const MovableMemory& memory) : memory_(&memory) {}
    ~GlobalBlock() { free(); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    // The block changes holders, still locked; the holder moved from is left empty.
    GlobalBlock(GlobalBlock&& other) noexcept;
    GlobalBlock& operator=(GlobalBlock&& other) noexcept;

    // Frees any held block, then allocates one of that size and answers its bytes (locked); null on failure.
    void* allocate(size_t bytes);
    // The same for count x size bytes, zero-filled; null also when the product does not fit.
    void* allocateZeroed(size_t count, size_t size);
    // Unlocks and frees the held block, if any.
    void free();

    // The held block as a global-memory handle (meaningful for the process's global memory only).
    HGLOBAL handle() const { return static_cast<HGLOBAL>(block_); }
    void* movableHandle() const { return block_; }
    void* bytes() const { return bytes_; }
    // The held block's size in bytes, 0 without one.
    size_t size() const { return block_ ? memory_->size(memory_->owner, block_) : 0; }

private:
    const MovableMemory* memory_ = &globalMemory();
    void* block_ = nullptr;
    void* bytes_ = nullptr;
};
