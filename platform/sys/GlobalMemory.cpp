// GlobalMemory: movable global-memory blocks under their Win32 names.
#include "platform/sys/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

// The handle points to this record and not to the bytes, which is why it stays valid when
// GlobalReAlloc moves them. The size is the one asked for, so an empty block reports 0 although
// one byte is allocated.
struct GlobalMemoryBlock {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    int locks = 0;
};

HGLOBAL GlobalAlloc(unsigned flags, size_t bytes) {
    GlobalMemoryBlock* block = new (std::nothrow) GlobalMemoryBlock;
    if (!block) return nullptr;
    // One byte at least, so that a locked empty block still answers a pointer.
    block->bytes = static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                                                       : std::malloc(bytes ? bytes : 1));
    if (!block->bytes) {
        delete block;
        return nullptr;
    }
    block->size = bytes;
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, unsigned flags) {
    if (!block) return nullptr;
    // The result goes into its own variable because a failed realloc leaves the old bytes
    // allocated, and the block must keep pointing to them.
    unsigned char* moved = static_cast<unsigned char*>(std::realloc(block->bytes, bytes ? bytes : 1));
    if (!moved) return nullptr;
    // This needs the old size, so it comes before the update below. Growing from 10 to 16 bytes
    // clears bytes 10 to 15.
    if ((flags & GMEM_ZEROINIT) && bytes > block->size) std::memset(moved + block->size, 0, bytes - block->size);
    block->bytes = moved;
    block->size = bytes;
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes;
}

bool GlobalUnlock(HGLOBAL block) {
    // An unlock without a lock answers false, just as the last matching one does, and the count
    // never drops below zero.
    if (!block || block->locks <= 0) return false;
    return --block->locks > 0;
}

size_t GlobalSize(HGLOBAL block) {
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (block) {
        std::free(block->bytes);
        delete block;
    }
    return nullptr;
}
