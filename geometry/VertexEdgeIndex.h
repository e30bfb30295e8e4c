// VertexEdgeIndex: the edges at each vertex of a set of edges, each vertex's edges in the edges' own order.
#pragma once

#include <cstdint>

#include "foundation/DynArray.h"

class VertexEdgeIndex {
public:
    // Files edges 0 .. edgeCount - 1 under their end vertices, by counting sort. ends(e, from, to) gives edge e's
    // ends; an edge whose from is negative is left out, and an edge whose ends are one vertex is filed once.
    template <class Ends>
    void build(int32_t edgeCount, int32_t vertexCount, Ends ends) {
        first_.setCount(vertexCount + 1);
        for (int32_t v = 0; v <= vertexCount; ++v) first_[v] = 0;
        int32_t from = 0, to = 0;
        for (int32_t e = 0; e < edgeCount; ++e) {
            ends(e, from, to);
            if (from < 0) continue;
            ++first_[from];
            if (to != from) ++first_[to];
        }
        // Counts to ends of runs, then filled from the back so that each vertex's edges keep their order.
        int32_t total = 0;
        for (int32_t v = 0; v <= vertexCount; ++v) {
            total += first_[v];
            first_[v] = total;
        }
        edges_.setCount(total);
        for (int32_t e = edgeCount - 1; e >= 0; --e) {
            ends(e, from, to);
            if (from < 0) continue;
            edges_[--first_[from]] = e;
            if (to != from) edges_[--first_[to]] = e;
        }
    }

    const int32_t* begin(int32_t v) const { return edges_.data() + first_[v]; }
    const int32_t* end(int32_t v) const { return edges_.data() + first_[v + 1]; }
    bool empty(int32_t v) const { return first_[v] == first_[v + 1]; }

private:
    DynArray<int32_t> first_; // vertex v's edges are edges_[first_[v]] .. edges_[first_[v + 1] - 1]
    DynArray<int32_t> edges_;
};
