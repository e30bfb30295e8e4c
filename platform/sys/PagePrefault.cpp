// PagePrefault: fresh memory mapped in at once before it is written whole, and freed memory kept for reuse.
#include "platform/sys/PagePrefault.h"

#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The huge page size of x86-64 and arm64 kernels with 4 KB pages.
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;

// Asks for huge pages over the whole huge pages the block covers: one fault and one charge per 2 MB instead of
// per 4 KB, which for a block written from end to end is most of what mapping it in costs.
void adviseHugePageRange(uintptr_t begin, uintptr_t end) {
#ifdef MADV_HUGEPAGE
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = end & ~(kHugePage - 1);
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)end;
#endif
}

} // namespace

void prefaultPagesForWriting(void* bytes, size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (bytes == nullptr || size == 0) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // Only the pages the block covers whole: a page it shares with other data is left as it is.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(bytes) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + size) & ~(page - 1);
    if (end <= begin) return;
    adviseHugePageRange(begin, end);
    (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}

void adviseHugePages(void* bytes, size_t size) {
    if (bytes == nullptr) return;
    adviseHugePageRange(reinterpret_cast<uintptr_t>(bytes), reinterpret_cast<uintptr_t>(bytes) + size);
}

void keepFreedHeapBlocks() {
    // Blocks below this size come from the heap and go back to it; larger ones are mapped on their own.
    constexpr int kMappedBlockBytes = 32 << 20;
    // The free memory at the heap's top that stays with the process.
    constexpr int kKeptTopBytes = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}
