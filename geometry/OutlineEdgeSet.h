#pragma once

#include "foundation/DynArray.h"
#include "foundation/RecordPool.h"
#include "geometry/PackedVertex.h"

#include <cstdint>

class GeometryInterface;

// The edges that bound the camera-facing part of a mesh: its visible outline and its open borders. Every
// facing fan triangle adds its three directed edges between welded positions, and an edge whose reverse a
// neighbouring facing triangle already added cancels out. The software renderer asks it whether a line it
// draws lies on the outline, so that the thick line can be moved off the surface by half its width.
//
// Nodes live in a hash of bucketCount heads keyed by the sum of the two welded indices and come from blocks
// of 1024, reused through a free list, so toggling allocates nothing once the pool has grown.
class OutlineEdgeSet {
public:
    static constexpr int kDefaultBucketCount = 4096;
    static constexpr int kBlockSize = 1024;

    // A count of 0 creates the buckets on first use with the default count.
    explicit OutlineEdgeSet(int bucketCount = 0);
    ~OutlineEdgeSet();
    OutlineEdgeSet(const OutlineEdgeSet&) = delete;
    OutlineEdgeSet& operator=(const OutlineEdgeSet&) = delete;

    // Empties the set and frees the node blocks; the bucket count and the weld remap stay.
    void clear();
    // Welds the mesh's positions (its own coordinates, 1e-4 apart at most) and toggles the edges of every fan
    // triangle that faces the camera; projected holds one (screen x, screen y, depth) per mesh position.
    void build(GeometryInterface& mesh, const DynArray<Float3>& projected);
    // Inserts the directed edge between the welded positions of a and b, or cancels its reverse.
    void toggleEdge(int32_t a, int32_t b);
    // Whether the set holds the edge between the welded positions of a and b, in either direction.
    bool contains(int32_t a, int32_t b) const;
    // The edges held, a directed edge added twice counting twice.
    int count() const { return count_; }

    // The position that stands for the given one after the last build's welding.
    int32_t welded(int32_t index) const { return index >= 0 && index < remap_.count() ? remap_[index] : index; }

private:
    struct Node {
        int32_t first;
        int32_t second;
        Node* next;
    };

    void weld(GeometryInterface& mesh);
    void ensureBuckets();
    Node*& bucketOf(int32_t a, int32_t b);

    RecordPool<Node, kBlockSize> nodes_;
    DynArray<Node*> buckets_{0, 10};
    Node* freeList_ = nullptr;
    int bucketCount_ = 0;
    DynArray<int32_t> remap_{0, 10};
    int count_ = 0;
};
