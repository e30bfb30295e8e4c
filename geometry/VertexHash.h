#pragma once
// The table that welds packed vertices by value. Each mesh owns its own, so that two meshes can be welded at
// the same time on different threads.

#include "geometry/PackedVertex.h"

#include <cstdint>
#include <vector>

class VertexHash {
public:
    // The hash of a vertex; vertices that compare equal (PackedVertex::equals) hash alike.
    static uint32_t hashOf(const PackedVertex& vertex);

    // The index of an entered vertex of vertices equal to vertex, or -1.
    int find(const PackedVertex* vertices, const PackedVertex& vertex, uint32_t hash) const;
    // Enters vertex index with its hash; the caller has checked that no equal vertex is entered.
    void insert(int index, uint32_t hash);
    // Forgets every entry, keeping the storage for the next build.
    void clear();
    int size() const { return used_; }

private:
    struct Slot {
        uint32_t hash;
        int32_t index;  // -1 when empty
    };
    void grow();

    std::vector<Slot> slots_;
    int used_ = 0;
};
