// Replaces the global operator new and delete of the test program with counting ones: each block carries its
// size in a header of its own alignment.
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The pointer handed out lies this far behind malloc's own, so the distance must be a multiple of
// the strictest ordinary alignment. The size alone would need less room.
constexpr size_t kHeader = alignof(std::max_align_t);
// Both start as constants, so allocations made while other globals are being constructed are
// counted too.
std::atomic<size_t> held{0}, peak{0};

void* allocate(size_t size) noexcept {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) return nullptr;
    *static_cast<size_t*>(block) = size;
    // fetch_add answers the value before the addition.
    const size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    size_t top = peak.load(std::memory_order_relaxed);
    // A failed exchange loads the current peak into top, so the loop ends once another thread has
    // stored a higher one.
    while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {}
    return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - kHeader;
    // The header tells the size, so the deletes that are given one can ignore it.
    held.fetch_sub(*static_cast<size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

void* allocateOrThrow(size_t size) {
    // The counting is shared; the nothrow forms hand out the null pointer instead.
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}

} // namespace

size_t markHeapPeak() {
    const size_t now = held.load();
    peak.store(now);
    return now;
}

size_t heapPeakSinceMark() {
    return peak.load();
}

void* operator new(size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](size_t size) {
    return allocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, size_t) noexcept {
    release(p);
}
void operator delete[](void* p, size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
