#pragma once

#include "foundation/DynArray.h"
#include "geometry/SweepEdge.h"

// How the winding sums of a sweep's tests are found. Both searches give the same sums; they differ only in
// cost. The active list visits, for every test, every edge that spans its position, which is cheapest for
// glyph-sized shapes but quadratic where many edges span one position (a star's spikes, a comb's teeth). The
// slabs order the edges by height and visit only those near the tested edge.
enum class WindingSearch {
    ByCost,     // below kWindingSlabsFrom sweep edges the buckets of WindingBuckets.h where they take the shape, else
                // the active list, handing over to the slabs from kWindingSlabsFrom sweep edges on where its
                // visits, counted beforehand by buckets of positions, or once made, outgrow an eighth of
                // n log^2 n
    ActiveList, // always the active list
    Slabs,      // always the slabs
};

// Below this many sweep edges the active list costs less whatever the shape.
constexpr int32_t kWindingSlabsFrom = 512;

// The sums of every test (one per test, in their order).
void sumWindings(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, WindingSearch search,
                 DynArray<WindingSums>& sums);
