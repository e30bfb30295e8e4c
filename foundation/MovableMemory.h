#pragma once

#include <cstddef>

#include "platform/sys/GlobalMemory.h"

// The six operations on movable memory blocks behind opaque handles: the process's own global-memory blocks, or
// the blocks a compositing host lends a plug-in through its handle callbacks. The memory classes (GlobalBlock,
// MemCmdIO) work through one of these tables, so the same stream writes a clipboard block or a host's sequence
// data. `owner` is handed back to every operation (the host's call data, say).
struct MovableMemory {
    void* (*create)(void* owner, size_t bytes);
    // The block's bytes, counting a lock; null when the handle is null or cannot be locked.
    void* (*lock)(void* owner, void* handle);
    void (*unlock)(void* owner, void* handle);
    void (*dispose)(void* owner, void* handle);
    size_t (*size)(void* owner, void* handle);
    // Resizes the block keeping its first bytes; false (the block unchanged) when it cannot.
    bool (*resize)(void* owner, void* handle, size_t bytes);
    void* owner;
};

// The process's global-memory blocks (GlobalAlloc and its kin); a handle is an HGLOBAL.
const MovableMemory& globalMemory();
