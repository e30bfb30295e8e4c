// PagePrefault: fresh memory mapped in at once before it is written whole.
#include "platform/sys/PagePrefault.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

void prefaultPagesForWriting(void* bytes, size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (bytes == nullptr || size == 0) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // Only the pages the block covers whole: a page it shares with other data is left as it is.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(bytes) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + size) & ~(page - 1);
    if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}
