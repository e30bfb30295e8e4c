#pragma once

#include <cstdint>

// The bytes the calling thread has taken from the heap through operator new and not given back, counted by the
// program's own operator new and delete. Reading it costs nothing, where asking the C library walks every free
// block of every arena. Differences are what count: a block freed on another thread than the one that took it
// moves the figure of both.
namespace thread_heap_bytes {

// False where the program's operator new is another's (a test or benchmark that counts its own, a sanitizer's):
// the figure then stays 0 and callers measure the heap another way.
bool counted();
int64_t current();

} // namespace thread_heap_bytes
