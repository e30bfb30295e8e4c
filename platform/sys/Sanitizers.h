#pragma once

// KINEMORA_ADDRESS_SANITIZER is defined where AddressSanitizer instruments the file being compiled: g++ says so with
// a macro, clang through __has_feature. Code that keeps memory of its own (arenas, caches) hands it to the heap
// there, so that the checker sees every block, and tests that are too slow or that meet a library's own fault
// under the checker skip.
#if defined(__SANITIZE_ADDRESS__)
#define KINEMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINEMORA_ADDRESS_SANITIZER 1
#endif
#endif
