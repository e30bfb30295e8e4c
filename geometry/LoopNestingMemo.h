#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/IndexPair.h"

// The nesting of a shape's loops found last, kept beside an exact copy of the edges and points it was found for,
// so that the next question about the same loops (the proof of the overlap resolution's fast path, the
// orientation after it) is answered without walking them again. The shape's edges and points are open to every
// caller, so whether the copy still matches is compared, never assumed.
//
// The depths may have been measured before the orientation turned whole loops. Turning a loop changes which way
// its edges run, and with it the rounding of where a ray crosses them, but no crossing that lies clearly off the
// tested point: the depths hold wherever the loops keep a distance from each other, and only a question that has
// shown that may read them.
class LoopNestingMemo {
public:
    LoopNestingMemo() = default;
    LoopNestingMemo(const LoopNestingMemo& other);
    LoopNestingMemo& operator=(const LoopNestingMemo& other);
    LoopNestingMemo(LoopNestingMemo&&) noexcept = default;
    LoopNestingMemo& operator=(LoopNestingMemo&&) noexcept = default;

    // A new record: forget() first, then fill starts() and depths() with the nesting, then keep() it for the
    // edges and points it describes. oriented: the orientation by nesting would turn none of these loops.
    void forget() { kept_ = false; }
    DynArray<int32_t>& starts() { return starts_; }
    DynArray<int32_t>& depths() { return depths_; }
    void keep(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points, bool oriented);
    // Whether what is kept was found for exactly these edges and points.
    bool describes(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points) const;
    void markOriented() { oriented_ = true; }
    bool oriented() const { return oriented_; }
    // One start edge per loop and the depth of each, as the shape's nesting lists them.
    const DynArray<int32_t>& starts() const { return starts_; }
    const DynArray<int32_t>& depths() const { return depths_; }

private:
    size_t keptBytes() const;
    // The copy's block, grown to at least bytes.
    unsigned char* roomFor(size_t bytes);
    // The edges' bytes, then the points', in a block reused while it is large enough (left uninitialised
    // beyond what is copied, unlike a growable array's).
    std::unique_ptr<unsigned char[]> copy_;
    size_t room_ = 0;
    int32_t edgeCount_ = 0, pointCount_ = 0;
    DynArray<int32_t> starts_, depths_;
    bool kept_ = false;
    bool oriented_ = false;
};
