#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/Line2D.h"

// A partition of the plane by lines: each node splits space by its line, front being the side of positive
// signed distance. A node either carries a segment (its identifier is the segment's) or only splits (its
// identifier is -1). Segments crossing a node's line are split there. Answers the nearest segment to a point.
//
// Segments are filed when the tree is next read, a batch at a time: a large batch is first divided by free
// lines through the median of its segments' middles, so that segments inserted in order (parallel strokes,
// the edges of one convex outline) cannot grow a path as long as their number. Small sets are filed one by one,
// each new segment becoming a node below the earlier ones. Reading the tree therefore changes it: a tree is
// not to be read from two threads at once.
class SegmentTree {
public:
    struct Node {
        Line2D line;
        int32_t id = -1;
        int32_t front = -1;
        int32_t back = -1;
    };

    SegmentTree() = default;

    void insert(int32_t id, const Point2D& p, const Point2D& q);
    // 1 with the identifier of the nearest segment closer than maxDistance; 0 when none is (or the tree is
    // empty).
    int nearest(const Point2D& p, double maxDistance, int32_t* id) const;

    int32_t nodeCount() const;
    const Node& node(int32_t i) const;

private:
    struct Segment {
        Point2D p, q;
        int32_t id;
    };

    // Files every segment inserted since the last read.
    void settle() const;
    void build(DynArray<Segment>& segments, int32_t depth, int32_t* at) const;
    void fileOneByOne(const DynArray<Segment>& segments, int32_t* at) const;
    void file(const Segment& segment, int32_t* at) const;
    int32_t addNode(int32_t id, const Point2D& p, const Point2D& q) const;

    mutable DynArray<Node> nodes_;
    // Every segment inserted, and how many of them the nodes hold.
    mutable DynArray<Segment> segments_;
    mutable int32_t filed_ = 0;
};
