#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "geometry/SweepEdge.h"

// The winding sums of many tests at once in O(n log^2 n) where the active list takes O(n^2) on shapes with
// many edges over one position (stars, combs).
//
// The positions where edges start or end cut the sweep into slabs, and a tree over the slabs files each edge
// at the O(log n) nodes whose whole span it covers. At a node the edges are ordered by their height in the
// middle of its span. Since edges that cover a node can only swap places there where they cross, the order
// is right to within the disorder measured at the span's two ends (none for edges that do not cross), plus
// the rounding of the heights. A test binary-searches its own height in that order: the edges clearly below
// or above by more than the same-line tolerance, the disorder and the rounding are summed from prefix sums
// of their directions, and only those in between are counted one by one, as the active list counts them. The
// sums are therefore the active list's to the last bit whatever the edges do; crossing edges only widen the
// band of edges counted one by one.
class WindingSlabs {
public:
    // Whether the slabs can sum these edges: every position, slope and intercept must be finite, since the
    // order and the bounds of the rounding mean nothing otherwise.
    static bool accepts(const DynArray<SweepEdge>& edges);

    // The edges must stay as they are while the slabs are in use.
    explicit WindingSlabs(const DynArray<SweepEdge>& edges);

    // Adds the sums of every test to sums (one per test, in their order).
    void sum(const DynArray<WindingTest>& tests, DynArray<WindingSums>& sums);

private:
    // An edge filed at a node, in the node's order.
    struct Filed {
        double slope, intercept;
        int32_t direction, record;
        double key; // height in the middle of the node's span
    };
    struct PlacedTest {
        int32_t slab, test;
    };

    // The node over slabs [lo, hi) with the edges that reach into it without covering it (pending) and its
    // tests (placed_[first, last)).
    void visit(int32_t depth, int32_t lo, int32_t hi, int32_t first, int32_t last);
    // Sums of the node's tests over the edges that cover the node.
    void sumCovering(int32_t lo, int32_t hi, int32_t first, int32_t last);
    void sumOneByOne(int32_t first, int32_t last);
    // Counts filed_[from, to) one by one for the test, whose edge has height h at its position.
    void countFiled(const WindingTest& test, double h, int32_t from, int32_t to, WindingSums& sum) const;

    const DynArray<SweepEdge>& edges_;
    DynArray<double> positions_;            // every start and end position, sorted, each once
    DynArray<int32_t> firstSlab_, endSlab_; // per edge: it covers slabs [firstSlab_, endSlab_)
    DynArray<PlacedTest> placed_;           // the tests by slab
    // Per depth of the tree: the edges of the node at hand that reach into its children without covering it.
    // Spans halve from depth to depth, so 40 depths hold any count of slabs a DynArray can index.
    static constexpr int kMaxDepth = 40;
    DynArray<int32_t> pendingAt_[kMaxDepth];
    DynArray<Filed> filed_;             // the covering edges of the node at hand
    DynArray<int32_t> directionPrefix_; // sums of the directions of filed_[0, i)
    const DynArray<WindingTest>* tests_ = nullptr;
    WindingSums* sums_ = nullptr;
};
