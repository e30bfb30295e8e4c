// Smooth normals of the packed mesh: corners that meet at one position within the hard shading angle share an
// averaged normal, corners across a harder edge get vertices of their own.

#include "geometry/CreaseFan.h"
#include "geometry/MeshHelpers.h"
#include "geometry/PackedObjDB.h"

#include "geometry/ParallelSort.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

// Vertices closer than this share a position.
constexpr double kSamePosition = 0.0001;

struct CornerRecord {
    int representative;
    int polygon;
    int corner;
};

// Orders by representative, then corner number; the polygon index only makes the order of otherwise equal
// records repeatable.
bool cornerBefore(const CornerRecord& a, const CornerRecord& b) {
    if (a.representative != b.representative) return a.representative < b.representative;
    if (a.corner != b.corner) return a.corner < b.corner;
    return a.polygon < b.polygon;
}

float sortableX(float x) { return std::isnan(x) ? INFINITY : x; }

float floatDistance(const PackedVertex& a, const PackedVertex& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    return squared > 0 ? std::sqrt(squared) : 0.0f;
}

// Finds the vertices near a position through cells twice as large as the search radius's diameter, so that
// the vertices within kSamePosition of any point lie in the 2 x 2 x 2 cells nearest it. Used where many
// vertices share nearly one x and the window of the x order grows long; it holds only the vertices of such
// windows.
class PositionGrid {
public:
    void add(const PackedVertex& p, int vertex) {
        int64_t cell[3];
        if (cellOf(p, cell)) cells_[key(cell)].push_back(vertex);
    }

    // Calls visit(g) for the vertices g in the cells near p; visit answers whether g is still to be kept in
    // the grid (a vertex that has found its representative is no longer looked for, so many vertices at one
    // point cost one visit each instead of one per pair).
    template <class Visit>
    void visitNear(const PackedVertex& p, Visit visit) {
        const double point[3] = {p.x, p.y, p.z};
        int64_t base[3], step[3];
        for (int axis = 0; axis < 3; ++axis) {
            const double scaled = point[axis] / kCell;
            if (!std::isfinite(scaled) || std::fabs(scaled) > kLimit) return;
            const double floorValue = std::floor(scaled);
            base[axis] = static_cast<int64_t>(floorValue);
            step[axis] = scaled - floorValue < 0.5 ? -1 : 1;
        }
        for (int corner = 0; corner < 8; ++corner) {
            const int64_t cell[3] = {base[0] + ((corner & 1) ? step[0] : 0), base[1] + ((corner & 2) ? step[1] : 0),
                                     base[2] + ((corner & 4) ? step[2] : 0)};
            const auto found = cells_.find(key(cell));
            if (found == cells_.end()) continue;
            std::vector<int>& members = found->second;
            size_t kept = 0;
            for (int g : members)
                if (visit(g)) members[kept++] = g;
            members.resize(kept);
        }
    }

private:
    static constexpr double kCell = 5 * 0.0001;
    static constexpr double kLimit = 1e15;

    static bool cellOf(const PackedVertex& p, int64_t cell[3]) {
        const double point[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            const double scaled = point[axis] / kCell;
            if (!std::isfinite(scaled) || std::fabs(scaled) > kLimit) return false;
            cell[axis] = static_cast<int64_t>(std::floor(scaled));
        }
        return true;
    }
    static uint64_t key(const int64_t cell[3]) {
        uint64_t h = static_cast<uint64_t>(cell[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(cell[1]) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
        h ^= static_cast<uint64_t>(cell[2]) * 0x165667B19E3779F9ull + (h >> 31);
        return h;
    }

    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

// Whether g lies beyond the x window of f: its x exceeds f's by more than kSamePosition (computed in floats),
// or either is NaN (a NaN position is never near anything).
bool beyondWindow(const PackedVertex& g, const PackedVertex& f) {
    const float difference = g.x - f.x;
    return !(difference <= kSamePosition);
}

// Gives every vertex the representative of its position: vertices are taken in increasing x, each one still
// without representative becomes its own, and passes its representative on to the later vertices within
// kSamePosition of it that have none yet.
std::vector<int> positionRepresentatives(const PackedVertex* vertices, int count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [vertices](int a, int b) {
        const float xa = sortableX(vertices[a].x), xb = sortableX(vertices[b].x);
        return xa != xb ? xa < xb : a < b;
    });
    std::vector<int> rank(count);
    for (int i = 0; i < count; ++i) rank[order[i]] = i;

    // The end of each vertex's window in x order; x only grows along the order, so the ends do too.
    std::vector<int> windowEnd(count);
    for (int i = 0, end = 0; i < count; ++i) {
        if (end <= i) end = i + 1;
        while (end < count && !beyondWindow(vertices[order[end]], vertices[order[i]])) ++end;
        windowEnd[i] = end;
    }

    // Long windows (many vertices at nearly one x) are searched through a grid of the vertices they hold.
    constexpr int kLongWindow = 48;
    PositionGrid grid;
    for (int i = 0, covered = 0; i < count; ++i) {
        if (windowEnd[i] - i <= kLongWindow) continue;
        for (int j = std::max(covered, i); j < windowEnd[i]; ++j) grid.add(vertices[order[j]], order[j]);
        covered = std::max(covered, windowEnd[i]);
    }

    std::vector<int> representative(count, -1);
    for (int i = 0; i < count; ++i) {
        const int f = order[i];
        if (representative[f] == -1) representative[f] = f;
        const PackedVertex& pf = vertices[f];
        auto consider = [&](int g) {
            if (representative[g] != -1 || rank[g] <= i || rank[g] >= windowEnd[i]) return;
            if (floatDistance(vertices[g], pf) < kSamePosition) representative[g] = representative[f];
        };
        if (windowEnd[i] - i <= kLongWindow) {
            for (int j = i + 1; j < windowEnd[i]; ++j) consider(order[j]);
        } else {
            // Every vertex up to f in the order has its representative by now.
            grid.visitNear(pf, [&](int g) {
                consider(g);
                return representative[g] == -1;
            });
        }
    }
    return representative;
}

// The corner records sorted by representative, then corner number, then polygon: a counting sort by
// representative, the few records of one position then ordered in place.
std::vector<CornerRecord> sortedCorners(std::vector<CornerRecord>&& records, int vertexTotal) {
    std::vector<int> start(static_cast<size_t>(vertexTotal) + 1, 0);
    for (const CornerRecord& r : records) ++start[r.representative + 1];
    for (int v = 0; v < vertexTotal; ++v) start[v + 1] += start[v];
    std::vector<CornerRecord> sorted(records.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const CornerRecord& r : records) sorted[next[r.representative]++] = r;
    for (int v = 0; v < vertexTotal; ++v) std::sort(sorted.begin() + start[v], sorted.begin() + start[v + 1], cornerBefore);
    return sorted;
}

}  // namespace

void PackedObjDB::splitByShadingAngle(double angle) {
    const int vertexTotal = vertices.count();
    const int polygonTotal = polygons.count();
    const std::vector<int> representative = positionRepresentatives(vertices.data(), vertexTotal);

    shadingGroups.setCount(vertexTotal);
    for (int i = 0; i < vertexTotal; ++i) shadingGroups[i] = i;

    const double limit = creaseLimit(angle);

    std::vector<Vector3> faceNormals(polygonTotal);
    std::vector<int64_t> firstRecord(polygonTotal + 1, 0);
    for (int p = 0; p < polygonTotal; ++p) firstRecord[p + 1] = firstRecord[p] + polygons[p].vertexCount;
    std::vector<CornerRecord> records(firstRecord[polygonTotal]);

#pragma omp parallel for schedule(static) if (polygonTotal > kParallelThreshold)
    for (int p = 0; p < polygonTotal; ++p) {
        faceNormals[p] = polygonPlane(p).normal();
        const PackedPolygon& record = polygons[p];
        for (int c = 0; c < record.vertexCount; ++c)
            records[firstRecord[p] + c] = CornerRecord{representative[indices[record.firstIndex + c]], p, c};
    }
    records = sortedCorners(std::move(records), vertexTotal);

    // Copies made at the current position: a corner split off a vertex joins an earlier copy of that vertex
    // whose face lies within the angle of its own, instead of always getting a copy of its own.
    struct Copy {
        int original, copy;
        Vector3 faceNormal;
    };
    std::vector<Copy> copies;

    const size_t recordTotal = records.size();
    auto cornerSlot = [this](const CornerRecord& r) -> int& { return indices[polygons[r.polygon].firstIndex + r.corner]; };
    auto isZero = [](const Vector3& n) { return n.x == 0 && n.y == 0 && n.z == 0; };
    std::vector<size_t> shaded;  // the records of one position whose faces have a normal
    for (size_t begin = 0, end; begin < recordTotal; begin = end) {
        for (end = begin + 1; end < recordTotal && records[end].representative == records[begin].representative;) ++end;
        copies.clear();

        // Positions shared by many faces smooth throughout (a fan's centre, a pole) take the outcome of all
        // pairs at once; the pairwise walk below would grow with the square of their number.
        constexpr size_t kLargeFan = 32;
        if (end - begin > kLargeFan) {
            shaded.clear();
            for (size_t r = begin; r < end; ++r)
                if (!isZero(faceNormals[records[r].polygon])) shaded.push_back(r);
            if (allPairsSmooth(int(shaded.size()), [&](int i) { return faceNormals[records[shaded[i]].polygon]; },
                               limit)) {
                // The first corner's group spreads to every later corner, and no corner is split.
                if (shaded.empty()) continue;
                const int group = shadingGroups[cornerSlot(records[shaded[0]])];
                for (size_t i = 1; i < shaded.size(); ++i) shadingGroups[cornerSlot(records[shaded[i]])] = group;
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

int PackedObjDB::computeSmoothNormals() {
    const int vertexTotal = vertices.count();
    if (vertexTotal != shadingGroups.count()) return 0;
    const int polygonTotal = polygons.count();

    std::vector<Vector3> faceNormals(polygonTotal);
#pragma omp parallel for schedule(static) if (polygonTotal > kParallelThreshold)
    for (int p = 0; p < polygonTotal; ++p) faceNormals[p] = polygonPlane(p).normal();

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
    splitByShadingAngle(angle);
    computeSmoothNormals();
    return 1;
}
