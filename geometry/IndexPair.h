#pragma once

#include <cstdint>

// Two indices. The polygon shapes read them as an edge record: the vertex the edge starts at and the edge
// that follows it.
struct IndexPair {
    int32_t vertexID = 0;
    int32_t next = 0;
};
