#pragma once
// The table that welds packed vertices by value. Each mesh owns its own, so that two meshes can be welded at
// the same time on different threads.
//
// Meshes arrive face by face, so a vertex is mostly looked for again soon after it was made. A small table of
// the vertices entered or found last, which stays in the processor's caches, answers those look-ups; only the
// others reach the main table, which outgrows the caches at millions of vertices. Beside each slot of the main
// table a byte holds seven bits of its hash (0 for an empty slot): a look-up walks these eight times smaller
// bytes and reads a slot only where its byte matches, so that a vertex not yet entered is found absent
// without touching the slots.

#include "geometry/PackedVertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VertexHash {
public:
    // The hash of a vertex; vertices that compare equal (PackedVertex::equals) hash alike.
    static uint32_t hashOf(const PackedVertex& vertex);

    // The index of an entered vertex of vertices equal to vertex, or -1.
    int find(const PackedVertex* vertices, const PackedVertex& vertex, uint32_t hash);
    // Enters vertex index with its hash; the caller has checked that no equal vertex is entered.
    void insert(int index, uint32_t hash);
    // Forgets every entry, keeping the storage for the next build.
    void clear();
    int size() const { return used_; }

private:
    struct Slot {
        uint32_t hash;
        int32_t index; // -1 for an empty entry of the recent table (the main table marks empty slots by tag)
    };
    void grow();
    static uint8_t tagOf(uint32_t hash) { return static_cast<uint8_t>(0x80 | (hash >> 25)); }
    Slot& recentSlot(uint32_t hash) { return recent_[(hash >> 7) & (recent_.size() - 1)]; }

    static constexpr std::size_t kMostRecent = 1 << 14;

    std::vector<Slot> slots_;
    std::vector<uint8_t> tags_; // one per slot
    std::vector<Slot> recent_;  // direct-mapped by hash, a quarter of the main table up to kMostRecent
    int used_ = 0;
};
