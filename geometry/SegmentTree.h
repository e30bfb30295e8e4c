#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/Line2D.h"

// A partition of the plane by segments: each node splits space by its segment's line, front being the side
// of positive signed distance. Segments crossing a node's line are split there. Answers the nearest segment
// to a point.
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

    int32_t nodeCount() const { return nodes_.count(); }
    const Node& node(int32_t i) const { return nodes_[i]; }

private:
    int32_t addNode(int32_t id, const Point2D& p, const Point2D& q);
    void search(int32_t node, const Point2D& p, double* bound, int32_t* id, int* found) const;

    DynArray<Node> nodes_;
};
