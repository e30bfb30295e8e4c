// LoopNestingMemo: the nesting of a shape's loops found last, with the edges and points it describes.
#include "geometry/LoopNestingMemo.h"

#include <cstring>

// Stores edges and points as raw bytes in one block and compares later input with them. keep()
// writes the block and its counts, describes() checks both, and the copy assignment, which this
// constructor runs on freshly initialised members, rebuilds the same layout. keep() leaves starts_
// and depths_ alone, so the caller must have filled them by then.
LoopNestingMemo::LoopNestingMemo(const LoopNestingMemo& other) {
    *this = other;
}

LoopNestingMemo& LoopNestingMemo::operator=(const LoopNestingMemo& other) {
    if (this == &other) return *this;
    // Cleared before the block is touched, so that an allocation that throws leaves a memo that
    // describes nothing.
    kept_ = false;
    const size_t bytes = other.kept_ ? other.keptBytes() : 0;
    if (bytes > 0) std::memcpy(roomFor(bytes), other.copy_.get(), bytes);
    edgeCount_ = other.edgeCount_;
    pointCount_ = other.pointCount_;
    starts_ = other.starts_;
    depths_ = other.depths_;
    oriented_ = other.oriented_;
    kept_ = other.kept_;
    return *this;
}

unsigned char* LoopNestingMemo::roomFor(size_t bytes) {
    if (room_ < bytes) {
        // The old block is freed first, so its contents are lost; room_ is 0 meanwhile, which
        // stays true if new throws.
        copy_.reset();
        room_ = 0;
        copy_.reset(new unsigned char[bytes]);
        room_ = bytes;
    }
    return copy_.get();
}

size_t LoopNestingMemo::keptBytes() const {
    return static_cast<size_t>(edgeCount_) * sizeof(IndexPair) + static_cast<size_t>(pointCount_) * sizeof(Point2D);
}

void LoopNestingMemo::keep(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points, bool oriented) {
    kept_ = false;
    const size_t edgeBytes = static_cast<size_t>(edges.count()) * sizeof(IndexPair);
    const size_t pointBytes = static_cast<size_t>(points.count()) * sizeof(Point2D);
    unsigned char* copy = roomFor(edgeBytes + pointBytes);
    // With no edges and no points the block may still be null, hence the size checks around the
    // copies.
    if (edgeBytes > 0) std::memcpy(copy, edges.data(), edgeBytes);
    if (pointBytes > 0) std::memcpy(copy + edgeBytes, points.data(), pointBytes);
    edgeCount_ = edges.count();
    pointCount_ = points.count();
    oriented_ = oriented;
    kept_ = true;
}

// Compared bit for bit: a position that compares equal yet differs in its bits (0 and -0) only costs a search.
bool LoopNestingMemo::describes(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points) const {
    // Equal counts put the points at the same offset and keep both comparisons inside the copied
    // bytes.
    if (!kept_ || edges.count() != edgeCount_ || points.count() != pointCount_) return false;
    const size_t edgeBytes = static_cast<size_t>(edges.count()) * sizeof(IndexPair);
    const size_t pointBytes = static_cast<size_t>(points.count()) * sizeof(Point2D);
    return (edgeBytes == 0 || std::memcmp(copy_.get(), edges.data(), edgeBytes) == 0) &&
           (pointBytes == 0 || std::memcmp(copy_.get() + edgeBytes, points.data(), pointBytes) == 0);
}
