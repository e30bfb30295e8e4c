#pragma once

#include <cstddef>

#include "platform/sys/GlobalMemory.h"

// The holder of one movable global-memory block, kept locked while held; big pixel and accumulation buffers
// live in them. The block is freed when another is allocated, on free, and when the holder goes.
class GlobalBlock {
public:
    GlobalBlock() = default;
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

    HGLOBAL handle() const { return block_; }
    void* bytes() const { return bytes_; }
    // The held block's size in bytes, 0 without one.
    size_t size() const { return GlobalSize(block_); }

private:
    HGLOBAL block_ = nullptr;
    void* bytes_ = nullptr;
};
