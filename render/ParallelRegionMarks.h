#pragma once

// The OpenMP run time hands work to its threads and waits for them through its own futexes, which
// ThreadSanitizer cannot see. The renderer's parallel regions state these two edges to it: the work set up
// before a region is handed over to every thread that enters it, and what each thread wrote is handed back
// before the region's caller reads it. Outside a ThreadSanitizer build the marks are nothing.
#if defined(__SANITIZE_THREAD__)
extern "C" void AnnotateHappensBefore(const char* file, int line, const volatile void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, const volatile void* address);
inline void handOverRegion(const void* token) {
    AnnotateHappensBefore(__FILE__, __LINE__, token);
}
inline void takeOverRegion(const void* token) {
    AnnotateHappensAfter(__FILE__, __LINE__, token);
}
#else
inline void handOverRegion(const void*) {}
inline void takeOverRegion(const void*) {}
#endif
