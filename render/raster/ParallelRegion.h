#pragma once

#include "foundation/SerialCore.h"
#include "render/raster/RenderPoll.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void AnnotateHappensBefore(const char* file, int line, const volatile void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, const volatile void* address);
#endif

// Runs the body on every thread of one OpenMP parallel region (the calling thread among them) and returns when
// all have finished. Every thread polls the render poll of the calling thread, so that the workers stop with
// their own render and no other.
//
// The OpenMP run time hands a region its shared data and waits for its threads through futexes that
// ThreadSanitizer cannot see. In a ThreadSanitizer build the region therefore reaches the body through a static
// (so the run time copies nothing of the caller's in or out) and states the two edges: what the caller set up
// before the region is handed to every thread entering it, and what each thread wrote is handed back before the
// caller goes on. The renderer runs one such region at a time. A serial core (a plug-in on its host's thread) runs
// the region as a team of the calling thread alone: no worker starts, and the buckets go in turn.
template <class Body>
void runParallelRegion(Body& body) {
    RenderPoll& poll = currentRenderPoll();
    auto polled = [&poll, &body] {
        RenderPollScope scope(poll);
        body();
    };
#if defined(__SANITIZE_THREAD__)
    static decltype(polled)* current = nullptr;
    static char edges[2];
    current = &polled;
    AnnotateHappensBefore(__FILE__, __LINE__, &edges[0]);
#pragma omp parallel if (!serialCore())
    {
        AnnotateHappensAfter(__FILE__, __LINE__, &edges[0]);
        (*current)();
        AnnotateHappensBefore(__FILE__, __LINE__, &edges[1]);
    }
    AnnotateHappensAfter(__FILE__, __LINE__, &edges[1]);
#else
#pragma omp parallel if (!serialCore())
    polled();
#endif
}

// A barrier inside a region run by runParallelRegion that ThreadSanitizer sees as well: what every thread wrote
// before it is seen by every thread after it.
inline void regionBarrier() {
#if defined(__SANITIZE_THREAD__)
    static char edge;
    AnnotateHappensBefore(__FILE__, __LINE__, &edge);
#pragma omp barrier
    AnnotateHappensAfter(__FILE__, __LINE__, &edge);
#else
#pragma omp barrier
#endif
}
