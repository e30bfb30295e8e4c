#pragma once

#include <cstddef>
#include <cstdint>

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
    // when no arena is open, the block is too large to carve or memory is exhausted.
    static void* carveFromOpenArena(std::size_t bytes) noexcept;

private:
    struct Chunk;

    void* carve(std::size_t bytes) noexcept;
    // Leaves the current chunk to its blocks.
    void retireChunk() noexcept;

    Chunk* chunk_ = nullptr;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    // Blocks carved from the current chunk.
    uint64_t carved_ = 0;
    CurveBlockArena* outer_ = nullptr;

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
