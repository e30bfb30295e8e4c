#pragma once

#include <cstddef>

// Movable global-memory blocks under their Win32 names: a handle stays valid while the block behind it moves on
// reallocation; a pointer to the bytes is valid between a lock and its unlock.
struct GlobalMemoryBlock;
using HGLOBAL = GlobalMemoryBlock*;

constexpr unsigned GMEM_FIXED = 0x0000;
constexpr unsigned GMEM_MOVEABLE = 0x0002;
constexpr unsigned GMEM_ZEROINIT = 0x0040;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT), or null when memory runs out.
HGLOBAL GlobalAlloc(unsigned flags, size_t bytes);
// Resizes the block, keeping its first bytes (new bytes are zero with GMEM_ZEROINIT); answers the handle, or
// null when the block cannot be resized, which leaves it as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, unsigned flags);
// The bytes of the block (null for a null handle); counts a lock.
void* GlobalLock(HGLOBAL block);
// Drops a lock; answers whether locks remain.
bool GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Frees the block; answers null.
HGLOBAL GlobalFree(HGLOBAL block);
