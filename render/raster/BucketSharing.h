#pragma once

#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "render/raster/RenderPoll.h"

// Shares the buckets of a raster scene among the threads of the enclosing parallel region: one bucket at a time in
// the scene's schedule, heaviest first (bucket costs differ widely), none once the render is aborted. Each bucket
// is rasterized, handed to the work (bucket, buckets handed out before it, count) and released at once, so memory
// holds only the buckets in progress; then the progress is polled with that number, or with (0, 0) when asked.
template <class Work>
void shareBuckets(RasterScene& raster, bool pollZero, Work&& work) {
    const int count = raster.bucketCount();
#pragma omp for schedule(dynamic, 1) nowait
    for (int handed = 0; handed < count; ++handed) {
        if (renderAborted()) continue;
        const int position = raster.scheduledPosition(handed);
        RasterBucket* bucket = raster.rasterizeBucket(position);
        if (bucket == nullptr) continue;
        work(*bucket, handed, count);
        raster.releaseBucket(position);
        pollZero ? pollRenderAbort(0, 0) : pollRenderAbort(handed, count);
    }
}
