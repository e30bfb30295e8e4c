// The program's operator new and delete: the C library's allocator, with each block's usable size added to and
// taken from the calling thread's count. Only the plain forms (and the sized delete, which the compiler asks for) are
// replaced; the library's array and nothrow forms call them. The definitions are weak, so that a program with a counting operator new of its own
// keeps it whole.
#include "foundation/ThreadHeapBytes.h"

#include "platform/sys/Sanitizers.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

thread_local int64_t threadBytes = 0;
std::atomic<bool> ownAllocator{false};

} // namespace

namespace thread_heap_bytes {

bool counted() {
    return ownAllocator.load(std::memory_order_relaxed);
}

int64_t current() {
    return threadBytes;
}

} // namespace thread_heap_bytes

// The sanitizers bring an operator new of their own, which checks what this one could not.
#if !defined(KINEMORA_ADDRESS_SANITIZER) && !defined(__SANITIZE_THREAD__)

__attribute__((weak)) void* operator new(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            threadBytes += static_cast<int64_t>(malloc_usable_size(block));
            if (!ownAllocator.load(std::memory_order_relaxed)) ownAllocator.store(true, std::memory_order_relaxed);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

__attribute__((weak)) void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    threadBytes -= static_cast<int64_t>(malloc_usable_size(block));
    std::free(block);
}

__attribute__((weak)) void operator delete(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#endif
