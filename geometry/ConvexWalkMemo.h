#pragma once
// The convex decomposition looks again, in every call, from the first unsettled edge on, and walks again from
// every start whose walk last ended without taking a piece (a chain of no area, or two edges). Along a large
// shape whose loop runs nearly straight those walks get one edge longer with every piece taken further on, and
// each is paid for again, step by step, in every call. This memo keeps for such a start the edges its walk
// passed without meeting an obstacle and the work those steps were charged, so that a later walk along the same
// links steps over them at once and is charged the same work: what the walk finds, and where the work bound
// stops it, stay as they were.

#include <cstddef>
#include <cstdint>
#include <vector>

class ConvexWalkMemo {
public:
    // What a remembered walk read besides its own edges: the edge into its first one, the piece size it was
    // asked for and how many vertices had become obstacles again before it (a step that met no obstacle meets
    // none while no vertex comes back into use).
    struct Walk {
        int32_t entering = -1, enteringVertex = -1, maxCount = 0;
        int64_t returnedVertices = 0;
        int64_t work = 0;  // charged for the steps to the edges after the first
        int32_t steps = 0; // edges after the first
        int32_t begin = 0; // the first edge and those after it in edges_
        int32_t room = 0;
    };

    void clear();
    // The walk remembered for the first edge, or null.
    const Walk* find(int32_t first) const;
    // The first edge and the steps edges after it.
    const int32_t* edges(const Walk& walk) const { return edges_.data() + walk.begin; }
    // Remembers walk for chain[0] with chain[0 .. walk.steps].
    void remember(Walk walk, const int32_t* chain);
    void forget(int32_t first);

private:
    // Past this many remembered edges the memo starts again empty: walks are only stepped through once more.
    static constexpr size_t kMaxEdges = size_t(1) << 22;
    std::vector<int32_t> walkOf_; // per first edge, its place in walks_, or -1
    std::vector<Walk> walks_;
    std::vector<int32_t> edges_;
};
