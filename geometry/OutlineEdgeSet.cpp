// The outline edge set: the directed edges between welded positions that bound the facing part of a mesh.
#include "geometry/OutlineEdgeSet.h"

#include "foundation/Plane.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PositionWelder.h"

#include <algorithm>
#include <vector>

namespace {

// Positions at most this far apart (in the mesh's own units) are one vertex of the outline.
constexpr double kWeldHalfWidth = 0.0001;

} // namespace

OutlineEdgeSet::OutlineEdgeSet(int bucketCount) : bucketCount_(std::max(bucketCount, 0)) {}

OutlineEdgeSet::~OutlineEdgeSet() = default;

void OutlineEdgeSet::clear() {
    freeList_ = nullptr;
    nodes_.releaseAll();
    for (Node*& head : buckets_) head = nullptr;
    count_ = 0;
}

void OutlineEdgeSet::ensureBuckets() {
    if (bucketCount_ > 0 && buckets_.count() >= bucketCount_) return;
    if (bucketCount_ == 0) bucketCount_ = kDefaultBucketCount;
    buckets_.setCount(bucketCount_);
    clear();
}

OutlineEdgeSet::Node*& OutlineEdgeSet::bucketOf(int32_t a, int32_t b) {
    // Welded indices are non-negative, so the sum's remainder is a valid bucket; the sum is taken wide so
    // that meshes near the 32-bit limit cannot overflow it.
    return buckets_[static_cast<int>((static_cast<int64_t>(a) + b) % bucketCount_)];
}

void OutlineEdgeSet::toggleEdge(int32_t a, int32_t b) {
    if (a < 0 || b < 0) return;
    ensureBuckets();
    const int32_t from = welded(a), to = welded(b);
    Node*& head = bucketOf(from, to);
    for (Node** link = &head; *link != nullptr; link = &(*link)->next) {
        Node* node = *link;
        if (node->first == to && node->second == from) {
            *link = node->next;
            node->next = freeList_;
            freeList_ = node;
            --count_;
            return;
        }
    }
    Node* node = freeList_;
    if (node != nullptr)
        freeList_ = node->next;
    else
        node = nodes_.allocate();
    *node = Node{from, to, head};
    head = node;
    ++count_;
}

bool OutlineEdgeSet::contains(int32_t a, int32_t b) const {
    if (a < 0 || b < 0 || a >= remap_.count() || b >= remap_.count() || bucketCount_ == 0 ||
        buckets_.count() < bucketCount_)
        return false;
    const int32_t from = remap_[a], to = remap_[b];
    for (const Node* node = buckets_[static_cast<int>((static_cast<int64_t>(from) + to) % bucketCount_)];
         node != nullptr; node = node->next) {
        if ((node->first == from && node->second == to) || (node->first == to && node->second == from)) return true;
    }
    return false;
}

void OutlineEdgeSet::weld(GeometryInterface& mesh) {
    const int32_t n = std::max(mesh.positionCount(), 0);
    std::vector<Vector3> positions(n);
    for (int32_t i = 0; i < n; ++i) positions[i] = mesh.position(i);
    // Pairs within the half width in x, in the order of a sweep over x, each moving the later position onto the
    // earlier one's representative (chains are not followed further). The welder visits only the pairs close
    // enough to merge, so a mesh lying in a plane of one x welds as fast as any other.
    const std::vector<int32_t> representatives = PositionWelder::representatives(positions, kWeldHalfWidth);
    remap_.setCount(n);
    for (int32_t i = 0; i < n; ++i) remap_[i] = representatives[i];
}

void OutlineEdgeSet::build(GeometryInterface& mesh, const DynArray<Float3>& projected) {
    clear();
    weld(mesh);
    const int32_t pointCount = projected.count();
    const int32_t polygons = mesh.polygonCount();
    for (int32_t p = 0; p < polygons; ++p) {
        int32_t kind = 0, material = 0, length = 0, texCount = 0, normalCount = 0, group = 0;
        const int32_t *m = nullptr, *texCoords = nullptr, *normals = nullptr;
        mesh.polygonRef(p, &kind, &material, &length, &m, &texCount, &texCoords, &normalCount, &normals, &group);
        for (int32_t j = 2; j < length; ++j) {
            const int32_t i0 = m[0], i1 = m[j - 1], i2 = m[j];
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= pointCount || i1 >= pointCount || i2 >= pointCount) continue;
            const Float3 &s0 = projected[i0], &s1 = projected[i1], &s2 = projected[i2];
            Plane plane;
            plane.fromPoints(Vector3{s0.x, s0.y, s0.z}, Vector3{s1.x, s1.y, s1.z}, Vector3{s2.x, s2.y, s2.z});
            if (plane.c > 0.0) {
                toggleEdge(i0, i1);
                toggleEdge(i1, i2);
                toggleEdge(i2, i0);
            }
        }
    }
}
