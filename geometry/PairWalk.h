#pragma once

// How the overlap perturbation walks the pairs of edges whose x ranges meet. Both visit the same pairs in the
// same order with the same positions, so they move the same vertices by the same amounts; they differ in cost.
enum class PairWalk {
    Compact, // the edges' vertices and heights kept beside them in sweep order, pairs apart in y skipped in one loop
    Direct,  // every pair handed out by the interval sweep and looked up through the edge list
};
