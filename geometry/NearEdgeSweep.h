#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/VertexEdgeIndex.h"

// The pairs of edges that lie within a reach of each other, from two sweeps (across x, then across y) that keep
// the edges under the sweep line in their order along it. With no two edges crossing, that order holds all along,
// and the edges near a vertex are found by looking up its height in it: an edge within the reach of a vertex, no
// steeper than a diagonal in the sweep's frame, passes the vertex's sweep line within one and a half reaches of
// it, or has an end within two reaches of it across and one along. The sweep across x orders every edge that is
// not upright and, as Shamos and Hoey's test for crossings does, checks every two edges that come next to each
// other, and each upright edge against those passing it: the pairs are complete only when no two edges cross or
// come within rounding of each other, and the sweep gives up at the first two that might. The sweep across y
// then orders only the edges steeper than a diagonal. Its cost grows as n log n whatever the lengths of the
// edges, where a grid's grows with the edges each cell holds.
class NearEdgeSweep {
public:
    struct EdgePair {
        int32_t first, second;
    };

    // from, to: each edge's vertex numbers in points, -1 for an edge that takes no part; reach: the distance
    // within which pairs are wanted, with the rounding of every measure already allowed for.
    NearEdgeSweep(const DynArray<int32_t>& from, const DynArray<int32_t>& to, const DynArray<Point2D>& points,
                  double reach);

    // Fills pairs with every pair of edges sharing no vertex that lie within the reach of each other (some more
    // than once, some a little farther apart) and answers true; false when two edges may cross, or more than most
    // pairs would be handed out (edges crowding within a few reaches), where the pairs are incomplete.
    bool nearPairs(DynArray<EdgePair>& pairs, int64_t most);

private:
    struct Frame;
    bool sweep(const Frame& frame, DynArray<EdgePair>& pairs, int64_t most);
    bool pairsOfCloseVertices(DynArray<EdgePair>& pairs, int64_t most) const;
    // The pairs of the edges at vertex v with the edge other, those sharing a vertex left out.
    void pairsAt(int32_t v, int32_t other, DynArray<EdgePair>& pairs) const;

    const DynArray<int32_t>* from_;
    const DynArray<int32_t>* to_;
    const DynArray<Point2D>* points_;
    double reach_, slack_ = 0.0;
    VertexEdgeIndex edgesAt_;
};
