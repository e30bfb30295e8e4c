#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/sys/Sanitizers.h"

// Outline blocks are aligned to this, which the outline types need, not to what any type might need.
inline constexpr std::size_t kCurveBlockAlignment = 8;

// Under the address sanitizer the arena still carves, so that its ownership is what gets checked, but every byte
// outside a live block is poisoned (with a gap after each block) and chunks go straight back to the heap, so that
// overruns, uses after a free and a chunk kept too long or given back too early are still caught.
#if defined(KINEMORA_ADDRESS_SANITIZER)
#define KINEMORA_ARENA_POISON 1
#endif
#ifndef KINEMORA_ARENA_POISON
#define KINEMORA_ARENA_POISON 0
#endif

// While an arena is open on a thread, the outline blocks that thread asks for (what allocateCurveBlock hands
// out: a curve's points, a path's curves, a glyph's paths, a reader's contours) are carved one after another out
// of large chunks instead of coming one by one from the block cache. A font builds thousands of such blocks in a
// row and frees them together: carving is a pointer bump, the blocks lie in the order they are written, and a
// chunk goes back as a whole.
//
// The blocks stay ordinary outline blocks: each may be freed on its own, on any thread, before or after the
// arena closes, and a chunk is given back once the arena has moved past it and its last block is freed. So an
// outline built under an arena may outlive the arena and whatever opened it; a copy of it takes blocks of its
// own. Arenas nest: closing one reopens the one open before it. An arena is opened and closed on one thread.
class CurveBlockArena {
public:
    CurveBlockArena() noexcept;
    ~CurveBlockArena();
    CurveBlockArena(const CurveBlockArena&) = delete;
    CurveBlockArena& operator=(const CurveBlockArena&) = delete;

    // A block of `bytes` carved from the arena open on this thread, its header word naming its chunk; null
    // when no arena is open, the block is too large to carve or memory is exhausted. Inline, since fonts carve
    // blocks by the thousand and nearly all of them fit the chunk at hand.
    static void* carveFromOpenArena(std::size_t bytes) noexcept;

private:
    struct Chunk;

    // Larger blocks (long polylines, paths of many curves) come from the cache as ever.
    static constexpr std::size_t kLargestCarved = 4096;
    static constexpr std::size_t kGapBytes = KINEMORA_ARENA_POISON ? 16 : 0;

    // What a block of `bytes` takes of a chunk: its header word, its bytes rounded up to the alignment, the gap.
    static std::size_t takenBytes(std::size_t bytes) noexcept;
    void* carve(std::size_t bytes) noexcept;
    // Leaves the current chunk to its blocks.
    void retireChunk() noexcept;

    Chunk* chunk_ = nullptr;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    // Blocks carved from the current chunk.
    uint64_t carved_ = 0;
    CurveBlockArena* outer_ = nullptr;
    // The arena open on this thread; constant-initialised, so that reading it needs no initialisation check.
    static inline thread_local constinit CurveBlockArena* open_ = nullptr;

    friend void releaseCarvedCurveBlock(void* chunk, void* block, std::size_t bytes) noexcept;
};

// Every outline block is preceded by one word: the arena chunk it was carved from, or null for a block of the
// cache or the heap.
constexpr std::size_t kCurveBlockHeaderBytes = sizeof(void*);
inline void*& curveBlockHeader(void* block) {
    return static_cast<void**>(block)[-1];
}

// Frees a carved block: its share of the chunk named by its header.
void releaseCarvedCurveBlock(void* chunk, void* block, std::size_t bytes) noexcept;

inline std::size_t CurveBlockArena::takenBytes(std::size_t bytes) noexcept {
    return ((kCurveBlockHeaderBytes + bytes + kCurveBlockAlignment - 1) & ~(kCurveBlockAlignment - 1)) + kGapBytes;
}

inline void* CurveBlockArena::carveFromOpenArena(std::size_t bytes) noexcept {
    CurveBlockArena* arena = open_;
    if (!arena || bytes > kLargestCarved) return nullptr;
    const std::size_t taken = takenBytes(bytes);
    if (KINEMORA_ARENA_POISON || std::size_t(arena->end_ - arena->next_) < taken) return arena->carve(bytes);
    unsigned char* start = arena->next_;
    arena->next_ += taken;
    ++arena->carved_;
    void* block = start + kCurveBlockHeaderBytes;
    curveBlockHeader(block) = arena->chunk_;
    return block;
}
