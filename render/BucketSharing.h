#pragma once

#include "render/RasterBucket.h"
#include "render/RasterScene.h"
#include "render/RenderPoll.h"

// Shares the buckets of a raster scene among the threads of the enclosing parallel region: one bucket position at
// a time in the scene's order (bucket costs differ widely), none once the render is aborted. Each bucket is
// rasterized, handed to the work (bucket, position, count) and released at once, so memory holds only the
// buckets in progress; then the progress is polled with the position, or with (0, 0) when asked.
template <class Work>
void shareBuckets(RasterScene& raster, bool pollZero, Work&& work) {
    const int count = raster.bucketCount();
#pragma omp for schedule(dynamic, 1) nowait
    for (int position = 0; position < count; ++position) {
        if (renderAborted()) continue;
        RasterBucket* bucket = raster.rasterizeBucket(position);
        if (bucket == nullptr) continue;
        work(*bucket, position, count);
        raster.releaseBucket(position);
        pollZero ? pollRenderAbort(0, 0) : pollRenderAbort(position, count);
    }
}
