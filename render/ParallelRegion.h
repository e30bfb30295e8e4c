#pragma once

#if defined(__SANITIZE_THREAD__)
extern "C" void AnnotateHappensBefore(const char* file, int line, const volatile void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, const volatile void* address);
#endif

// Runs the body on every thread of one OpenMP parallel region (the calling thread among them) and returns when
// all have finished.
//
// The OpenMP run time hands a region its shared data and waits for its threads through futexes that
// ThreadSanitizer cannot see. In a ThreadSanitizer build the region therefore reaches the body through a static
// (so the run time copies nothing of the caller's in or out) and states the two edges: what the caller set up
// before the region is handed to every thread entering it, and what each thread wrote is handed back before the
// caller goes on. The renderer runs one such region at a time.
template <class Body>
void runParallelRegion(Body& body) {
#if defined(__SANITIZE_THREAD__)
    static Body* current = nullptr;
    static char edges[2];
    current = &body;
    AnnotateHappensBefore(__FILE__, __LINE__, &edges[0]);
#pragma omp parallel
    {
        AnnotateHappensAfter(__FILE__, __LINE__, &edges[0]);
        (*current)();
        AnnotateHappensBefore(__FILE__, __LINE__, &edges[1]);
    }
    AnnotateHappensAfter(__FILE__, __LINE__, &edges[1]);
#else
#pragma omp parallel
    body();
#endif
}
