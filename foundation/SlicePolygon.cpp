// SlicePolygon: one polygon on its way through the grid slicer, and each piece handed on by it.
#include "foundation/SlicePolygon.h"

#include <cmath>

namespace {

// Corners closer than this (squared) to the previous one are taken as repeats.
constexpr double kRepeatDistanceSquared = 0.001;
// The work of one slicing, in corners visited over all the slabs walked: a polygon far larger than its cells
// (a cell size far too small for it) stops there and the slicing reports the failure, instead of stalling
// the build. Real dicing stays far below it.
constexpr int64_t kMaxSliceWork = int64_t(1) << 26;

struct SliceRun {
    const Vector3& cell;
    const Vector3& origin;
    SliceCallback callback;
    void* context;
    int64_t workLeft = kMaxSliceWork;
    bool exceeded = false;
};

void sliceAxis(int axis, const SlicePolygon& polygon, SliceRun& run);

double coordinate(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

double distanceSquared(const Vector3& a, const Vector3& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

bool repeatsLast(const SlicePolygon& piece, const Vector3& p) {
    return !piece.positions.empty() && distanceSquared(piece.positions.back(), p) < kRepeatDistanceSquared;
}

Vector3 lerp(const Vector3& a, const Vector3& b, double s) {
    return Vector3{(1 - s) * a.x + s * b.x, (1 - s) * a.y + s * b.y, (1 - s) * a.z + s * b.z};
}

Vector3 unitOrZero(const Vector3& v) {
    const double lengthSquared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(lengthSquared > 0)) return v;
    const double length = std::sqrt(lengthSquared);
    return Vector3{v.x / length, v.y / length, v.z / length};
}

void handOn(int axis, const SlicePolygon& piece, SliceRun& run) {
    if (axis >= 2)
        run.callback(run.context, piece);
    else
        sliceAxis(axis + 1, piece, run);
}

// Walks the edges (prev, curr), starting with the edge from the last corner to the first, and keeps the part
// of the polygon inside the slab lo <= coordinate < hi.
void clipToSlab(int axis, const SlicePolygon& polygon, int count, double lo, double hi, SlicePolygon& piece) {
    for (int i = 0; i < count; ++i) {
        const int prevIndex = (i + count - 1) % count;
        const double prev = coordinate(polygon.positions[prevIndex], axis);
        const double curr = coordinate(polygon.positions[i], axis);
        if (prev < lo) {
            if (curr >= lo) {
                appendEdgeCrossing(axis, piece, polygon, prevIndex, lo);
                if (curr >= hi) appendEdgeCrossing(axis, piece, polygon, prevIndex, hi);
            }
        } else if (prev < hi) {
            appendSliceVertex(piece, polygon, prevIndex);
            if (curr >= hi)
                appendEdgeCrossing(axis, piece, polygon, prevIndex, hi);
            else if (curr < lo)
                appendEdgeCrossing(axis, piece, polygon, prevIndex, lo);
        } else {
            if (curr < hi) {
                appendEdgeCrossing(axis, piece, polygon, prevIndex, hi);
                if (curr < lo) appendEdgeCrossing(axis, piece, polygon, prevIndex, lo);
            }
        }
    }
}

} // namespace

void SlicePolygon::clearVertices() {
    positions.clear();
    texCoords.clear();
    normals.clear();
}

void SlicePolygon::appendVertex(const Vector3& p, const Vector3& t, const Vector3& n) {
    positions.push_back(p);
    texCoords.push_back(t);
    normals.push_back(n);
}

void SlicePolygon::removeLastVertex() {
    positions.pop_back();
    if (!texCoords.empty()) texCoords.pop_back();
    if (!normals.empty()) normals.pop_back();
}

void appendSliceVertex(SlicePolygon& piece, const SlicePolygon& polygon, int i) {
    const Vector3& p = polygon.positions[i];
    if (repeatsLast(piece, p)) return;
    piece.positions.push_back(p);
    if (polygon.hasTexCoords()) piece.texCoords.push_back(polygon.texCoords[i]);
    if (polygon.hasNormals()) piece.normals.push_back(polygon.normals[i]);
}

void appendEdgeCrossing(int axis, SlicePolygon& piece, const SlicePolygon& polygon, int i, double plane) {
    const int j = (i + 1) % polygon.vertexCount();
    const double from = coordinate(polygon.positions[i], axis);
    const double to = coordinate(polygon.positions[j], axis);
    if (from == to) return;
    const double s = (plane - from) / (to - from);
    const Vector3 p = lerp(polygon.positions[i], polygon.positions[j], s);
    if (repeatsLast(piece, p)) return;
    piece.positions.push_back(p);
    if (polygon.hasTexCoords()) piece.texCoords.push_back(lerp(polygon.texCoords[i], polygon.texCoords[j], s));
    if (polygon.hasNormals()) piece.normals.push_back(unitOrZero(lerp(polygon.normals[i], polygon.normals[j], s)));
}

namespace {

void sliceAxis(int axis, const SlicePolygon& polygon, SliceRun& run) {
    int count = polygon.vertexCount();
    if (count < 3 || run.exceeded) return;
    if (distanceSquared(polygon.positions[count - 1], polygon.positions[0]) < kRepeatDistanceSquared) {
        // A closing corner that repeats the first: pass on a copy without it.
        SlicePolygon trimmed = polygon;
        trimmed.removeLastVertex();
        if (trimmed.vertexCount() < 3) return;
        sliceAxis(axis, trimmed, run);
        return;
    }

    const double size = coordinate(run.cell, axis);
    if (size == 0) {
        handOn(axis, polygon, run);
        return;
    }

    double low = coordinate(polygon.positions[0], axis), high = low;
    for (int i = 1; i < count; ++i) {
        const double c = coordinate(polygon.positions[i], axis);
        if (c < low) low = c;
        if (c > high) high = c;
    }
    const double start = coordinate(run.origin, axis);
    const double firstCell = std::trunc((low - start) / size - 1);
    const double lastCell = std::trunc((high - start) / size);
    // A range that cannot be walked cell by cell (non-finite corners, cell numbers beyond 2^52, which doubles
    // cannot count one by one) leaves the polygon uncut on this axis.
    const bool walkable = std::isfinite(firstCell) && std::isfinite(lastCell) && std::fabs(firstCell) < 0x1p52 &&
                          std::fabs(lastCell) < 0x1p52;
    if (!walkable) {
        handOn(axis, polygon, run);
        return;
    }
    // Every slab walked visits every corner: a walk beyond the work left is not started.
    const double work = (lastCell - firstCell + 1) * count;
    if (work > double(run.workLeft)) {
        run.exceeded = true;
        return;
    }
    run.workLeft -= int64_t(work);

    SlicePolygon piece;
    piece.material = polygon.material;
    piece.group = polygon.group;
    piece.positions.reserve(count + 4);
    for (double k = firstCell; k <= lastCell && !run.exceeded; k += 1) {
        const double lo = k * size + start;
        const double hi = lo + size;
        piece.clearVertices();
        clipToSlab(axis, polygon, count, lo, hi, piece);
        if (piece.vertexCount() > 2) handOn(axis, piece, run);
    }
}

} // namespace

bool slicePolygonByGrid(int axis, const SlicePolygon& polygon, const Vector3& cell, const Vector3& origin,
                        SliceCallback callback, void* context) {
    SliceRun run{cell, origin, callback, context};
    sliceAxis(axis, polygon, run);
    return !run.exceeded;
}
