#pragma once

// How the overlap perturbation walks the pairs of edges whose x ranges meet. All visit the pairs that can move a
// vertex or cross in the same order with the same positions, so they move the same vertices by the same amounts;
// they differ in cost.
enum class PairWalk {
    Near,    // only the pairs a proximity grid finds within the perturbation distance or crossing, in sweep order
    Compact, // the edges' vertices and heights kept beside them in sweep order, pairs apart in y skipped in one loop
    Direct,  // every pair handed out by the interval sweep and looked up through the edge list
};
