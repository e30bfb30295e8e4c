// CurveBlockArena: outline blocks carved in a row out of large chunks, each chunk freed with its last block.
#include "geometry/CurveBlockArena.h"

#include "geometry/CurveBlockCache.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if KINEMORA_ARENA_POISON
#include <sanitizer/asan_interface.h>
#define KINEMORA_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define KINEMORA_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define KINEMORA_POISON(at, bytes) ((void)(at), (void)(bytes))
#define KINEMORA_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

// A chunk counts its live blocks. While the arena carves from it, the count carries a bias far above any number
// of blocks, so that blocks freed meanwhile (on any thread) never bring it to zero; retiring the chunk takes the
// bias off less the blocks carved, and whoever brings the count to zero frees the chunk.
struct CurveBlockArena::Chunk {
    std::atomic<uint64_t> live;
    // Keeps the carved blocks after the chunk's head 8-byte aligned, whatever the atomic's size.
    uint64_t unused;
};

namespace {

constexpr std::size_t kChunkBytes = std::size_t(64) << 10;
constexpr uint64_t kCarvingBias = uint64_t(1) << 62;
// Freed chunks a thread keeps for the next font: about what two large fonts take.
constexpr int kSpareChunks = 32;

// Constant-initialised and trivially destructible, so that chunks freed while the thread's other objects are
// destroyed (after the drain below) still find it: they go back to the heap.
struct SpareChunks {
    void* chunks[kSpareChunks];
    int count;
    bool closed;
};

thread_local SpareChunks spares = {};

// Gives the spare chunks back when the thread ends.
struct SpareChunkDrain {
    bool armed = false;
    ~SpareChunkDrain() {
        while (spares.count > 0) std::free(spares.chunks[--spares.count]);
        spares.closed = true;
    }
};

thread_local SpareChunkDrain drain;

void* takeChunkMemory() noexcept {
    if (spares.count > 0) return spares.chunks[--spares.count];
    return std::malloc(kChunkBytes);
}

void giveChunkMemory(void* memory) noexcept {
    KINEMORA_UNPOISON(memory, kChunkBytes);
    if (KINEMORA_ARENA_POISON || spares.closed || spares.count == kSpareChunks) {
        std::free(memory);
        return;
    }
    drain.armed = true; // the first use registers the drain for this thread
    spares.chunks[spares.count++] = memory;
}

template <class Chunk>
void dropShares(Chunk* chunk, uint64_t shares) noexcept {
    if (chunk->live.fetch_sub(shares, std::memory_order_acq_rel) == shares) {
        chunk->~Chunk();
        giveChunkMemory(chunk);
    }
}

} // namespace

CurveBlockArena::CurveBlockArena() noexcept : outer_(open_) {
    open_ = this;
}

CurveBlockArena::~CurveBlockArena() {
    retireChunk();
    open_ = outer_;
}

void* CurveBlockArena::carve(std::size_t bytes) noexcept {
    const std::size_t taken = takenBytes(bytes);
    if (!chunk_ || std::size_t(end_ - next_) < taken) {
        retireChunk();
        void* memory = takeChunkMemory();
        if (!memory) return nullptr;
        chunk_ = new (memory) Chunk{{kCarvingBias}, 0};
        next_ = static_cast<unsigned char*>(memory) + sizeof(Chunk);
        end_ = static_cast<unsigned char*>(memory) + kChunkBytes;
        carved_ = 0;
        KINEMORA_POISON(next_, std::size_t(end_ - next_));
    }
    unsigned char* start = next_;
    next_ += taken;
    ++carved_;
    KINEMORA_UNPOISON(start, kCurveBlockHeaderBytes + bytes);
    void* block = start + kCurveBlockHeaderBytes;
    curveBlockHeader(block) = chunk_;
    return block;
}

void CurveBlockArena::retireChunk() noexcept {
    if (!chunk_) return;
    Chunk* chunk = chunk_;
    chunk_ = nullptr;
    next_ = end_ = nullptr;
    dropShares(chunk, kCarvingBias - carved_);
}

void releaseCarvedCurveBlock(void* chunk, void* block, std::size_t bytes) noexcept {
    KINEMORA_POISON(block, bytes);
    (void)block;
    (void)bytes;
    dropShares(static_cast<CurveBlockArena::Chunk*>(chunk), 1);
}
