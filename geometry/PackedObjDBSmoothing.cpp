// Smooth normals of the packed mesh: corners that meet at one position within the hard shading angle share an
// averaged normal, corners across a harder edge get vertices of their own.

#include "foundation/Plane.h"
#include "geometry/CreaseFan.h"
#include "geometry/CreaseFanWalk.h"
#include "geometry/MeshHelpers.h"
#include "geometry/PackedObjDB.h"
#include "geometry/ParallelSort.h"
#include "geometry/PositionRepresentatives.h"

#include <algorithm>
#include <vector>

namespace {

struct CornerRecord {
    int representative;
    int polygon;
    int corner;
    int slot; // the corner's place in the index list
};

// A record for every corner of every polygon, sorted by representative, then corner number, then polygon (the
// polygon index only makes the order of otherwise equal records repeatable): a counting sort by
// representative straight from the polygons, the few records of one position then ordered in place.
// Meshes of polygons of at most this many corners (triangles and quadrilaterals) are sorted by representative and
// corner number at once, each pair a bucket of its own.
constexpr int kFewCornersEach = 4;

// The records of a mesh of polygons of at most `cornersEach` corners, by one counting sort over (representative,
// corner number): the polygons come in order, so each bucket keeps them so.
std::vector<CornerRecord> sortedFewCorners(const DynArray<PackedPolygon>& polygons, const DynArray<int>& indices,
                                           const std::vector<int>& representative, int cornersEach) {
    const size_t buckets = representative.size() * static_cast<size_t>(cornersEach);
    std::vector<int> start(buckets + 1, 0);
    for (const PackedPolygon& record : polygons)
        for (int c = 0; c < record.vertexCount; ++c)
            ++start[static_cast<size_t>(representative[indices[record.firstIndex + c]]) * cornersEach + c + 1];
    for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<CornerRecord> sorted(start[buckets]);
    for (int p = 0; p < polygons.count(); ++p) {
        const PackedPolygon& record = polygons[p];
        for (int c = 0; c < record.vertexCount; ++c) {
            const int slot = record.firstIndex + c;
            const int r = representative[indices[slot]];
            sorted[start[static_cast<size_t>(r) * cornersEach + c]++] = CornerRecord{r, p, c, slot};
        }
    }
    return sorted;
}

std::vector<CornerRecord> sortedCorners(const DynArray<PackedPolygon>& polygons, const DynArray<int>& indices,
                                        const std::vector<int>& representative) {
    int cornersEach = 0;
    for (const PackedPolygon& record : polygons) cornersEach = std::max<int>(cornersEach, record.vertexCount);
    if (cornersEach <= kFewCornersEach) return sortedFewCorners(polygons, indices, representative, cornersEach);

    const size_t vertexTotal = representative.size();
    std::vector<int> start(vertexTotal + 1, 0);
    for (const PackedPolygon& record : polygons)
        for (int c = 0; c < record.vertexCount; ++c) ++start[representative[indices[record.firstIndex + c]] + 1];
    for (size_t v = 0; v < vertexTotal; ++v) start[v + 1] += start[v];
    std::vector<CornerRecord> sorted(start[vertexTotal]);
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int p = 0; p < polygons.count(); ++p) {
        const PackedPolygon& record = polygons[p];
        for (int c = 0; c < record.vertexCount; ++c) {
            const int slot = record.firstIndex + c;
            const int r = representative[indices[slot]];
            sorted[next[r]++] = CornerRecord{r, p, c, slot};
        }
    }
    // The records of a position come in polygon order, so a stable sort by corner number finishes them; at a
    // fan's centre they are in order already. Most positions hold a handful of corners, which an insertion
    // sort orders in place, where a stable sort would take a buffer for each.
    const auto byCorner = [](const CornerRecord& a, const CornerRecord& b) { return a.corner < b.corner; };
    constexpr int kFewCorners = 16;
    for (size_t v = 0; v < vertexTotal; ++v) {
        const auto first = sorted.begin() + start[v], last = sorted.begin() + start[v + 1];
        if (last - first < 2) continue; // nothing to order (and no first + 1 past an empty list)
        if (last - first > kFewCorners) {
            if (!std::is_sorted(first, last, byCorner)) std::stable_sort(first, last, byCorner);
            continue;
        }
        for (auto next = first + 1; next < last; ++next) {
            const CornerRecord moving = *next;
            auto place = next;
            for (; place > first && byCorner(moving, *(place - 1)); --place) *place = *(place - 1);
            *place = moving;
        }
    }
    return sorted;
}

} // namespace

std::vector<Vector3> PackedObjDB::faceNormals() const {
    const int polygonTotal = polygons.count();
    std::vector<Vector3> normals(polygonTotal);
#pragma omp parallel for schedule(static) if (polygonTotal > kParallelThreshold)
    for (int p = 0; p < polygonTotal; ++p) {
        const PackedPolygon& record = polygons[p];
        normals[p] = Plane::indexedPolygonNormal(reinterpret_cast<const float*>(vertices.data()),
                                                 indices.data() + record.firstIndex, record.vertexCount);
    }
    return normals;
}

void PackedObjDB::splitByShadingAngle(double angle) {
    splitByShadingAngle(angle, faceNormals());
}

int PackedObjDB::computeSmoothNormals() {
    return computeSmoothNormals(faceNormals());
}

void PackedObjDB::splitByShadingAngle(double angle, const std::vector<Vector3>& faceNormals) {
    const int vertexTotal = vertices.count();
    const std::vector<int> representative = positionRepresentatives(vertices.data(), vertexTotal);

    shadingGroups.setCount(vertexTotal);
    for (int i = 0; i < vertexTotal; ++i) shadingGroups[i] = i;

    const double limit = creaseLimit(angle);

    const std::vector<CornerRecord> records = sortedCorners(polygons, indices, representative);

    // Copies made at the current position: a corner split off a vertex joins an earlier copy of that vertex
    // whose face lies within the angle of its own, instead of always getting a copy of its own.
    struct Copy {
        int original, copy;
        Vector3 faceNormal;
    };
    std::vector<Copy> copies;

    const size_t recordTotal = records.size();
    auto cornerSlot = [this](const CornerRecord& r) -> int& { return indices[r.slot]; };
    auto isZero = [](const Vector3& n) { return n.x == 0 && n.y == 0 && n.z == 0; };
    std::vector<size_t> shaded; // the records of one position whose faces have a normal
    std::vector<int> fanVertices;
    std::vector<Vector3> fanNormals;
    CreaseFanOutcome fan;
    for (size_t begin = 0, end; begin < recordTotal; begin = end) {
        for (end = begin + 1; end < recordTotal && records[end].representative == records[begin].representative;) ++end;
        copies.clear();

        // Positions whose faces smooth throughout (most of a mesh, and a fan's centre or a pole) take the
        // outcome of all pairs at once: one look at each face against their mean direction, where the pairwise
        // walk below compares every pair, and for many faces grows with the square of their number.
        shaded.clear();
        for (size_t r = begin; r < end; ++r)
            if (!isZero(faceNormals[records[r].polygon])) shaded.push_back(r);
        if (allPairsSmooth(
                int(shaded.size()), [&](int i) { return faceNormals[records[shaded[i]].polygon]; }, limit)) {
            // The first corner's group spreads to every later corner, and no corner is split.
            if (shaded.empty()) continue;
            const int group = shadingGroups[cornerSlot(records[shaded[0]])];
            for (size_t i = 1; i < shaded.size(); ++i) shadingGroups[cornerSlot(records[shaded[i]])] = group;
            continue;
        }
        constexpr size_t kLargeFan = 32;
        if (end - begin > kLargeFan) {
            // Creases among the faces: the same outcome, followed vertex by vertex through grids of normals.
            // Only faces with a normal take part in the walk.
            fanVertices.resize(shaded.size());
            fanNormals.resize(shaded.size());
            for (size_t i = 0; i < shaded.size(); ++i) {
                fanVertices[i] = cornerSlot(records[shaded[i]]);
                fanNormals[i] = faceNormals[records[shaded[i]].polygon];
            }
            if (walkCreaseFan(fanVertices, fanNormals, limit, vertices.count(), fan)) {
                for (const int source : fan.copiedFrom) {
                    const PackedVertex duplicate = vertices[source];
                    shadingGroups.append(vertices.append(duplicate));
                }
                for (size_t i = 0; i < shaded.size(); ++i) cornerSlot(records[shaded[i]]) = fan.vertexOf[i];
                for (const auto& [v, group] : fan.shadingGroups) shadingGroups[v] = group;
                continue;
            }
        }

        for (size_t r = begin; r < end; ++r) {
            const Vector3& normalR = faceNormals[records[r].polygon];
            if (isZero(normalR)) continue;
            for (size_t q = r + 1; q < end; ++q) {
                const Vector3& normalQ = faceNormals[records[q].polygon];
                if (isZero(normalQ)) continue;
                const int vr = cornerSlot(records[r]);
                const int vq = cornerSlot(records[q]);
                if (normalQ.dot(normalR) < limit) {
                    if (vr != vq) continue;
                    int target = -1;
                    for (const Copy& c : copies)
                        if (c.original == vq && c.faceNormal.dot(normalQ) >= limit) {
                            target = c.copy;
                            break;
                        }
                    if (target < 0) {
                        const PackedVertex duplicate = vertices[vq];
                        target = vertices.append(duplicate);
                        shadingGroups.append(target);
                        copies.push_back(Copy{vq, target, normalQ});
                    }
                    cornerSlot(records[q]) = target;
                } else if (shadingGroups[vq] != shadingGroups[vr]) {
                    shadingGroups[vq] = shadingGroups[vr];
                }
            }
        }
    }
}

int PackedObjDB::computeSmoothNormals(const std::vector<Vector3>& faceNormals) {
    const int vertexTotal = vertices.count();
    if (vertexTotal != shadingGroups.count()) return 0;
    const int polygonTotal = polygons.count();

    PackedVertex* v = vertices.data();
    for (int i = 0; i < vertexTotal; ++i) v[i].nx = v[i].ny = v[i].nz = 0;
    for (int p = 0; p < polygonTotal; ++p) {
        const PackedPolygon& record = polygons[p];
        const Vector3& n = faceNormals[p];
        for (int c = 0; c < record.vertexCount; ++c) {
            PackedVertex& target = v[shadingGroups[indices[record.firstIndex + c]]];
            target.nx += static_cast<float>(n.x);
            target.ny += static_cast<float>(n.y);
            target.nz += static_cast<float>(n.z);
        }
    }
    for (int i = 0; i < vertexTotal; ++i) {
        const PackedVertex& source = v[shadingGroups[i]];
        v[i].nx = source.nx;
        v[i].ny = source.ny;
        v[i].nz = source.nz;
    }
#pragma omp parallel for schedule(static) if (vertexTotal > kParallelThreshold)
    for (int i = 0; i < vertexTotal; ++i) normalizeVec3f(&v[i].nx, &v[i].nx, nullptr);
    flags |= kHasNormals;
    return 1;
}

int PackedObjDB::smoothNormals(double angle) {
    hardShadingAngle = angle;
    // Splitting moves corners only to copies of their vertices, so the faces keep their normals.
    const std::vector<Vector3> normals = faceNormals();
    splitByShadingAngle(angle, normals);
    computeSmoothNormals(normals);
    return 1;
}
