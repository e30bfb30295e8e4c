// CurveBlockCache: the recycled small blocks of outlines (a curve's points, a path's curves, a glyph's paths).
#include "geometry/CurveBlockCache.h"

#include <cstdlib>
#include "platform/sys/Sanitizers.h"

namespace {

// Under the address sanitizer every block comes from the heap, so that overruns and leaks are still caught.
#if defined(KINEMORA_ADDRESS_SANITIZER)
#define KINEMORA_CURVE_BLOCK_CACHE 0
#endif
#ifndef KINEMORA_CURVE_BLOCK_CACHE
#define KINEMORA_CURVE_BLOCK_CACHE 1
#endif

// Blocks are sized in steps of kStep bytes, so every block of a size class fits every request of that class.
// Larger blocks (long polylines, paths of many curves) go straight to the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;
// What one thread keeps at most; the rest is given back to the heap as it is freed.
constexpr std::size_t kMaxCachedBytes = std::size_t(4) << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised and trivially destructible, so that blocks freed while the thread's other objects
// are destroyed (after the drain below) still find it: they go back to the heap.
struct BlockCache {
    FreeBlock* lists[kClasses];
    std::size_t cachedBytes;
    bool closed;
};

thread_local BlockCache cache = {};

// Gives the cached blocks back when the thread ends.
struct BlockCacheDrain {
    bool armed = false;
    ~BlockCacheDrain() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = cache.lists[c]) {
                cache.lists[c] = block->next;
                std::free(block);
            }
        }
        cache.cachedBytes = 0;
        cache.closed = true;
    }
};

thread_local BlockCacheDrain drain;

// 0 for blocks the cache does not hold.
std::size_t sizeClass(std::size_t bytes) {
    if (!KINEMORA_CURVE_BLOCK_CACHE || cache.closed) return 0;
    std::size_t c = (bytes + kStep - 1) / kStep;
    return c < kClasses ? c : 0;
}

// A block of the cache or the heap of `bytes` bytes, header word included.
void* takeBlock(std::size_t bytes) noexcept {
    const std::size_t c = sizeClass(bytes);
    if (c == 0) return std::malloc(bytes);
    if (FreeBlock* block = cache.lists[c]) {
        // Blocks are taken by the thousand in a row and the list's links lie in blocks that left the caches
        // long ago: the next block is fetched now, so that the next request does not wait for its link.
        FreeBlock* next = block->next;
        if (next) __builtin_prefetch(next, 1);
        cache.lists[c] = next;
        cache.cachedBytes -= c * kStep;
        return block;
    }
    drain.armed = true; // the first use registers the drain for this thread
    return std::malloc(c * kStep);
}

void giveBlock(void* block, std::size_t bytes) noexcept {
    const std::size_t c = sizeClass(bytes);
    if (c == 0 || cache.cachedBytes + c * kStep > kMaxCachedBytes) {
        std::free(block);
        return;
    }
    drain.armed = true;
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = cache.lists[c];
    cache.lists[c] = freed;
    cache.cachedBytes += c * kStep;
}

} // namespace

void* allocateUncarvedCurveBlock(std::size_t bytes) noexcept {
    void* start = takeBlock(kCurveBlockHeaderBytes + bytes);
    if (!start) return nullptr;
    void* block = static_cast<unsigned char*>(start) + kCurveBlockHeaderBytes;
    curveBlockHeader(block) = nullptr;
    return block;
}

void releaseUncarvedCurveBlock(void* block, std::size_t bytes) noexcept {
    giveBlock(static_cast<unsigned char*>(block) - kCurveBlockHeaderBytes, kCurveBlockHeaderBytes + bytes);
}

void* CurveBlockAllocated::operator new[](std::size_t bytes) {
    if (void* block = allocateCurveBlock(bytes)) return block;
    throw std::bad_alloc();
}

void CurveBlockAllocated::operator delete[](void* block, const std::nothrow_t&) noexcept {
    // Only reached when a constructor throws inside a nothrow array new, whose size is not known here: a block of
    // the cache is a heap block all the same.
    if (!block) return;
    if (void* chunk = curveBlockHeader(block)) {
        releaseCarvedCurveBlock(chunk, block, 0);
        return;
    }
    std::free(static_cast<unsigned char*>(block) - kCurveBlockHeaderBytes);
}
