// Smoothing groups, vertex normals, the far-to-near sort and the dicing of the indexed mesh.

#include "foundation/Matrix4.h"
#include "foundation/SlicePolygon.h"
#include "geometry/CreaseFan.h"
#include "geometry/MeshHelpers.h"
#include "geometry/NearNormalSets.h"
#include "geometry/NormalCapIndex.h"
#include "geometry/ObjDB.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

struct CornerRecord {
    int position;
    int polygon;
    int corner;
    bool done;
};

// Every corner of every polygon, sorted so that the corners at one position are contiguous (by position
// index, then corner number; the polygon index keeps the order of otherwise equal records repeatable): a
// counting sort by position, then a stable sort by corner number of each position's records, which come in
// polygon order.
std::vector<CornerRecord> sortedCorners(const DynArray<ObjDB::PolygonRecord>& polygons, int positionTotal) {
    std::vector<size_t> start(static_cast<size_t>(positionTotal) + 1, 0);
    for (const ObjDB::PolygonRecord& record : polygons)
        for (int c = 0; c < record.count; ++c) ++start[record.positions[c] + 1];
    for (int v = 0; v < positionTotal; ++v) start[v + 1] += start[v];
    std::vector<CornerRecord> records(start[positionTotal]);
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (int p = 0; p < polygons.count(); ++p)
        for (int c = 0; c < polygons[p].count; ++c) {
            const int position = polygons[p].positions[c];
            records[next[position]++] = CornerRecord{position, p, c, false};
        }
    const auto byCorner = [](const CornerRecord& a, const CornerRecord& b) { return a.corner < b.corner; };
    for (int v = 0; v < positionTotal; ++v) {
        const auto first = records.begin() + start[v], last = records.begin() + start[v + 1];
        if (!std::is_sorted(first, last, byCorner)) std::stable_sort(first, last, byCorner);
    }
    return records;
}

// Follows parent links to the root of a group.
int rootOf(std::vector<int>& parent, int p) {
    while (parent[p] != p) {
        parent[p] = parent[parent[p]];
        p = parent[p];
    }
    return p;
}

void linkRoots(std::vector<int>& parent, int a, int b) {
    const int rootA = rootOf(parent, a), rootB = rootOf(parent, b);
    if (rootA < rootB)
        parent[rootB] = rootA;
    else if (rootB < rootA)
        parent[rootA] = rootB;
}

struct DiceTarget {
    ObjDB* target;
};

void addDicedPiece(void* context, const SlicePolygon& piece) {
    ObjDB& target = *static_cast<DiceTarget*>(context)->target;
    const int n = piece.vertexCount();
    std::vector<int> positionIndices(n), texCoordIndices(piece.texCoordCount()), normalIndices(piece.normalCount());
    for (int c = 0; c < n; ++c) positionIndices[c] = target.addPosition(piece.positions[c]);
    for (int c = 0; c < piece.texCoordCount(); ++c) texCoordIndices[c] = target.addTexCoord(piece.texCoords[c]);
    for (int c = 0; c < piece.normalCount(); ++c) normalIndices[c] = target.addNormal(piece.normals[c]);
    target.addPolygon(0, piece.material, n, positionIndices.data(), piece.texCoordCount(), texCoordIndices.data(),
                      piece.normalCount(), normalIndices.data(), -1);
}

} // namespace

std::vector<Vector3> ObjDB::unitFaceNormals() const {
    std::vector<Vector3> faceNormals(polygons.count());
    for (int p = 0; p < polygons.count(); ++p) Vector3::normalize(faceNormals[p], polygonNormal(p));
    return faceNormals;
}

void ObjDB::computeSmoothingGroups(double angle) {
    const double limit = creaseLimit(angle);
    const std::vector<Vector3> faceNormals = unitFaceNormals();
    const std::vector<CornerRecord> records = sortedCorners(polygons, positions.count());

    std::vector<int> parent(polygons.count());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t begin = 0, end; begin < records.size(); begin = end) {
        for (end = begin + 1; end < records.size() && records[end].position == records[begin].position;) ++end;
        // A group is the smallest polygon index of its linked set whatever the order of the links, so faces at
        // a position smooth throughout (a fan's centre, a pole) are all linked at once instead of pair by pair.
        constexpr size_t kLargeFan = 32;
        const auto normalAt = [&](int i) { return faceNormals[records[begin + i].polygon]; };
        if (end - begin > kLargeFan && allPairsSmooth(int(end - begin), normalAt, limit)) {
            for (size_t q = begin + 1; q < end; ++q) linkRoots(parent, records[begin].polygon, records[q].polygon);
            continue;
        }
        // Other large fans (a cone's tip, faces meeting across creases) are linked through a grid of their
        // normals, which makes the same sets with few comparisons.
        if (end - begin > kLargeFan) {
            std::vector<Vector3> normals(end - begin);
            for (size_t r = begin; r < end; ++r) normals[r - begin] = faceNormals[records[r].polygon];
            const auto polygonOf = [&](int i) { return records[begin + i].polygon; };
            if (linkNearNormals(
                    normals, limit, [&](int i, int j) { linkRoots(parent, polygonOf(i), polygonOf(j)); },
                    [&](int i, int j) { return rootOf(parent, polygonOf(i)) == rootOf(parent, polygonOf(j)); }))
                continue;
        }
        for (size_t r = begin; r < end; ++r)
            for (size_t q = r + 1; q < end; ++q)
                if (faceNormals[records[r].polygon].dot(faceNormals[records[q].polygon]) >= limit)
                    linkRoots(parent, records[r].polygon, records[q].polygon);
    }
    for (int p = 0; p < polygons.count(); ++p) polygons[p].group = rootOf(parent, p);
}

void ObjDB::computeVertexNormals(double angle, int allSmooth) {
    const double limit = creaseLimit(angle);
    const std::vector<Vector3> faceNormals = unitFaceNormals();
    std::vector<CornerRecord> records = sortedCorners(polygons, positions.count());

    for (PolygonRecord& record : polygons) {
        if (!record.normals && record.count > 0) record.normals = pool_.allocate(record.positions, record.count);
        for (int c = 0; c < record.count; ++c) record.normals[c] = -1;
    }
    normals.setCount(0);

    // Corners at one position gather round seeds in order: the first corner not yet gathered is a seed, and every
    // later one within the angle of it joins it. Many corners at one position (a cone's tip with many creases)
    // find their seed's company through a grid of their normals; the sums still add in corner order.
    NormalCapIndex capIndex;
    std::vector<Vector3> fanNormals;
    std::vector<int> gathered;
    const auto gather = [&](size_t seed, auto&& forEachJoining) {
        Vector3 sum = faceNormals[records[seed].polygon];
        const int index = normals.append(sum);
        polygons[records[seed].polygon].normals[records[seed].corner] = index;
        records[seed].done = true;
        forEachJoining([&](CornerRecord& joining) {
            sum += faceNormals[joining.polygon];
            polygons[joining.polygon].normals[joining.corner] = index;
            joining.done = true;
        });
        normals[index] = sum;
    };
    for (size_t begin = 0, end; begin < records.size(); begin = end) {
        for (end = begin + 1; end < records.size() && records[end].position == records[begin].position;) ++end;
        constexpr size_t kLargeFan = 32;
        bool indexed = false;
        if (!allSmooth && end - begin > kLargeFan) {
            fanNormals.resize(end - begin);
            for (size_t r = begin; r < end; ++r) fanNormals[r - begin] = faceNormals[records[r].polygon];
            indexed = capIndex.build(fanNormals, limit);
        }
        for (size_t r = begin; r < end; ++r) {
            if (records[r].done) continue;
            if (indexed) {
                gathered.clear();
                capIndex.takeCap(int(r - begin), gathered);
                gather(r, [&](auto&& join) {
                    for (const int k : gathered) join(records[begin + k]);
                });
                continue;
            }
            const Vector3& seedNormal = faceNormals[records[r].polygon];
            gather(r, [&](auto&& join) {
                for (size_t q = r + 1; q < end; ++q) {
                    if (records[q].done) continue;
                    if (!allSmooth && seedNormal.dot(faceNormals[records[q].polygon]) < limit) continue;
                    join(records[q]);
                }
            });
        }
    }
    for (Vector3& n : normals) Vector3::normalize(n, n);
}

void ObjDB::clearSortKeys() {
    for (PolygonRecord& record : polygons) record.sortKey = -1.0;
}

void ObjDB::sortPolygonsByDistance(const Vector3& eye, const Matrix4& matrix) {
    clearSortKeys();
    for (PolygonRecord& record : polygons) {
        if (record.count == 0) {
            record.sortKey = 0;
            continue;
        }
        Vector3 sum;
        for (int c = 0; c < record.count; ++c) {
            Vector3 transformed;
            Matrix4::transformPoint(transformed, matrix, positions[record.positions[c]]);
            sum += transformed;
        }
        const Vector3 centre = sum / record.count;
        const double key = std::sqrt(Vector3::distanceSquared(centre, eye));
        // NaN keys go last so that the comparison stays a strict weak order.
        record.sortKey = std::isnan(key) ? -INFINITY : key;
    }
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const PolygonRecord& a, const PolygonRecord& b) { return a.sortKey > b.sortKey; });
}

void ObjDB::diceFaces(ObjDB& target, const double cellSize[3], const double origin[3]) const {
    target.positions.reserve(2 * positions.count());
    target.texCoords.reserve(2 * texCoords.count());
    target.normals.reserve(2 * normals.count());
    target.polygons.reserve(2 * polygons.count());

    const Vector3 cell(cellSize[0], cellSize[1], cellSize[2]);
    const Vector3 gridOrigin(origin[0], origin[1], origin[2]);
    DiceTarget context{&target};
    SlicePolygon work;
    for (const PolygonRecord& record : polygons) {
        if (record.kind != 0) continue;
        work.material = record.material;
        work.group = record.group;
        work.clearVertices();
        for (int c = 0; c < record.count; ++c) {
            work.positions.push_back(positions[record.positions[c]]);
            if (record.texCoords) work.texCoords.push_back(texCoords[record.texCoords[c]]);
            if (record.normals) work.normals.push_back(normals[record.normals[c]]);
        }
        slicePolygonByGrid(0, work, cell, gridOrigin, addDicedPiece, &context);
    }
}
