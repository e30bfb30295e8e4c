#pragma once

#include "geometry/CurveBlockArena.h"

#include <cstddef>
#include <new>

// Outlines are made of many small blocks (a curve's points, a path's curves, a glyph's paths) that are built
// and freed together by the thousand when a font is built or freed. These blocks are recycled through a
// per-thread cache of freed blocks, so that most of them never reach the general heap, or carved out of the
// chunks of a CurveBlockArena while one is open on the thread. A block may be freed on any thread; a thread's
// cache is bounded and given back to the heap when the thread ends. Blocks are aligned to kCurveBlockAlignment.
//
// Carving and freeing a carved block are inline, since a font makes and frees its blocks by the thousand and
// nearly all of them are carved; the cache's own paths take a call.

// A block of the cache or the heap, header word included; null when memory is exhausted.
void* allocateUncarvedCurveBlock(std::size_t bytes) noexcept;
// Frees a block of the cache or the heap.
void releaseUncarvedCurveBlock(void* block, std::size_t bytes) noexcept;

// A block of at least `bytes` bytes, or null when memory is exhausted.
inline void* allocateCurveBlock(std::size_t bytes) noexcept {
    if (void* carved = CurveBlockArena::carveFromOpenArena(bytes)) return carved;
    return allocateUncarvedCurveBlock(bytes);
}

// Frees a block from allocateCurveBlock; `bytes` is the size it was asked for.
inline void releaseCurveBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (void* chunk = curveBlockHeader(block))
        releaseCarvedCurveBlock(chunk, block, bytes);
    else
        releaseUncarvedCurveBlock(block, bytes);
}

// Base of the element types of outline arrays (points, curves, paths): their array blocks come from this
// cache. The sized delete makes every array carry its length, so a block is freed with the size it was made for.
struct CurveBlockAllocated {
    static void* operator new[](std::size_t bytes);
    static void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocateCurveBlock(bytes); }
    static void operator delete[](void* block, std::size_t bytes) noexcept { releaseCurveBlock(block, bytes); }
    static void operator delete[](void* block, const std::nothrow_t&) noexcept;
};

// The same blocks for standard containers of outline data (the contours a font reader hands over per glyph).
template <class T>
struct CurveBlockAllocator {
    using value_type = T;
    CurveBlockAllocator() = default;
    template <class U>
    CurveBlockAllocator(const CurveBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= kCurveBlockAlignment);
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        if (void* block = allocateCurveBlock(count * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t count) noexcept { releaseCurveBlock(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const CurveBlockAllocator<U>&) const noexcept {
        return true;
    }
};
