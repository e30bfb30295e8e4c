#pragma once

#include "foundation/DynArray.h"
#include "geometry/SweepEdge.h"

// How the winding sums of a sweep's tests are found. Both searches give the same sums; they differ only in
// cost. The active list visits, for every test, every edge that spans its position, which is cheapest for
// glyph-sized shapes but quadratic where many edges span one position (a star's spikes, a comb's teeth). The
// slabs order the edges by height and visit only those near the tested edge.
enum class WindingSearch {
    BySize,     // the active list below kWindingSlabsFrom sweep edges, the slabs from there on
    ActiveList, // always the active list
    Slabs,      // always the slabs
};

// From this many sweep edges on, the slabs cost less than the active list.
constexpr int32_t kWindingSlabsFrom = 512;

// The sums of every test (one per test, in their order).
void sumWindings(const DynArray<SweepEdge>& edges, const DynArray<WindingTest>& tests, WindingSearch search,
                 DynArray<WindingSums>& sums);
