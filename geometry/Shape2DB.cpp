// Shape2DB: the two-dimensional shape store: flattened outlines as loops over shared positions.
#include "geometry/Shape2DB.h"

#include <cmath>

#include "foundation/Vector2.h"
#include "geometry/PolygonKind.h"

namespace {
constexpr int32_t kElementGrowStep = 20;
constexpr int32_t kLoopGrowStep = 4;
constexpr int32_t kAddedListGrowStep = 1024;
// Segments shorter than this (squared) are measured from their start only.
constexpr double kShortSegmentSquared = 0.001;

// A count of zero or less gives an empty list and `from` is not read, so a loop without normals or
// texture coordinates needs no array for them.
DynArray<int32_t> copiedList(int32_t count, const int32_t* from) {
    DynArray<int32_t> list(count > 0 ? count : 0, kAddedListGrowStep);
    for (int32_t i = 0; i < count; ++i) list.append(from[i]);
    return list;
}

// A list too long for the caller's buffer is reported as empty rather than with a count the buffer does not
// hold.
void copyOut(const DynArray<int32_t>& list, int32_t* count, int32_t* buffer) {
    *count = list.count() > Geo2Interface::kMaxCopiedIndices ? 0 : list.count();
    // Runs to the reported count, so a list too long to copy leaves the buffer untouched.
    for (int32_t i = 0; i < *count; ++i) buffer[i] = list[i];
}
} // namespace

Shape2DB::Shape2DB()
    : positions_(0, kElementGrowStep), normals_(0, kElementGrowStep), texCoords_(0, kElementGrowStep),
      loops_(0, kLoopGrowStep) {}

Shape2DB::~Shape2DB() = default;

// Loops refer to the three element arrays by index, so all four are emptied together; indices and
// rows handed out earlier no longer mean anything.
void Shape2DB::clear() {
    positions_.setCount(0);
    normals_.setCount(0);
    texCoords_.setCount(0);
    loops_.setCount(0);
}

// Equal points are not merged: each call adds an entry, and the returned index is what the lists
// given to addLoop refer to.
int32_t Shape2DB::addPosition(const Point2D& p) {
    return positions_.append(p);
}
int32_t Shape2DB::addNormal(const Point2D& n) {
    return normals_.append(n);
}
int32_t Shape2DB::addTexCoord(const Point2D& t) {
    return texCoords_.append(t);
}

// Adds `count` corners in one go; each of the six arrays must hold `count` entries. With 10
// positions and 4 normals stored, a count of 3 gives position indices 10, 11, 12 and normal
// indices 4, 5, 6.
void Shape2DB::addCorners(int32_t count, const Point2D* positions, const Point2D* normals, const Point2D* texCoords,
                          int32_t* positionIndices, int32_t* normalIndices, int32_t* texCoordIndices) {
    if (count <= 0) return;
    // Read before appending, since the old counts are the indices of the first new elements.
    const int32_t firstPosition = positions_.count(), firstNormal = normals_.count(),
                  firstTexCoord = texCoords_.count();
    positions_.appendN(positions, count);
    normals_.appendN(normals, count);
    texCoords_.appendN(texCoords, count);
    for (int32_t i = 0; i < count; ++i) {
        positionIndices[i] = firstPosition + i;
        normalIndices[i] = firstNormal + i;
        texCoordIndices[i] = firstTexCoord + i;
    }
}

// Copies the index lists, so the caller may reuse its arrays; the indices are not checked against
// the store. The length starts at 0, and until computeLoopLength has run on the row, loopRange
// refuses it and nearestFractionOnLoop answers 0.
int32_t Shape2DB::addLoop(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                          int32_t normalCount, const int32_t* normals, int32_t texCoordCount,
                          const int32_t* texCoords) {
    const Loop loop{0.0,
                    kind,
                    material,
                    copiedList(positionCount, positions),
                    copiedList(normalCount, normals),
                    copiedList(texCoordCount, texCoords)};
    return loops_.append(loop);
}

namespace {
void copyMoved(const DynArray<int32_t>& from, int32_t offset, DynArray<int32_t>& to) {
    to.setCount(from.count());
    for (int32_t i = 0; i < from.count(); ++i) to[i] = from[i] + offset;
}
} // namespace

void Shape2DB::appendStore(const Shape2DB& other) {
    const int32_t firstPosition = positions_.count(), firstNormal = normals_.count(),
                  firstTexCoord = texCoords_.count(), firstLoop = loops_.count();
    positions_.appendN(other.positions_.data(), other.positions_.count());
    normals_.appendN(other.normals_.data(), other.normals_.count());
    texCoords_.appendN(other.texCoords_.data(), other.texCoords_.count());
    // The new loops are filled where they stand, so each index list is allocated once.
    loops_.setCount(firstLoop + other.loops_.count());
    for (int32_t i = 0; i < other.loops_.count(); ++i) {
        const Loop& from = other.loops_[i];
        // Taken only after loops_ has its final size, because growing the array could move its
        // records.
        Loop& to = loops_[firstLoop + i];
        to.length = from.length;
        to.kind = from.kind;
        to.material = from.material;
        // Each list moves by the old count of its own element array, as the three counts can
        // differ.
        copyMoved(from.positions, firstPosition, to.positions);
        copyMoved(from.normals, firstNormal, to.normals);
        copyMoved(from.texCoords, firstTexCoord, to.texCoords);
    }
}

int32_t Shape2DB::positionCount() {
    return positions_.count();
}
int32_t Shape2DB::texCoordCount() {
    return texCoords_.count();
}
int32_t Shape2DB::normalCount() {
    return normals_.count();
}
int32_t Shape2DB::loopCount() {
    return loops_.count();
}
// The reference allows changes in place. Moving a position affects every loop that lists it, and
// their stored lengths stay as they were until computeLoopLength runs again.
Point2D& Shape2DB::position(int32_t index) {
    return positions_[index];
}
Point2D& Shape2DB::texCoord(int32_t index) {
    return texCoords_[index];
}
Point2D& Shape2DB::normal(int32_t index) {
    return normals_[index];
}

void Shape2DB::loop(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t* positions,
                    int32_t* normalCount, int32_t* normals, int32_t* texCoordCount, int32_t* texCoords) {
    const Loop& loop = loops_[index];
    *kind = loop.kind;
    *material = loop.material;
    // Without positions the other lists are of no use, so all three are reported empty. A normal
    // or texture coordinate list that alone is too long is emptied by copyOut, and the rest are
    // still delivered.
    if (loop.positions.count() > kMaxCopiedIndices) {
        *positionCount = 0;
        *normalCount = 0;
        *texCoordCount = 0;
        return;
    }
    copyOut(loop.positions, positionCount, positions);
    copyOut(loop.normals, normalCount, normals);
    copyOut(loop.texCoords, texCoordCount, texCoords);
}

Bounds2 Shape2DB::loopBounds(int32_t row) const {
    Bounds2 box;
    const Loop& loop = loops_[row];
    for (int32_t k = 0; k < loop.positions.count(); ++k) box.extendByPoint(positions_[loop.positions[k]]);
    return box;
}

// Sums the segments between consecutive corners, so four corners of a unit square give 3, not 4. A
// bad row is ignored, and a loop of kind kPolygonOther keeps the length it had.
void Shape2DB::computeLoopLength(int32_t row) {
    if (row < 0 || row >= loops_.count()) return;
    Loop& loop = loops_[row];
    if (loop.kind == kPolygonOther) return;
    double length = 0.0;
    for (int32_t k = 1; k < loop.positions.count(); ++k)
        length += Vector2::length(positions_[loop.positions[k]] - positions_[loop.positions[k - 1]]);
    loop.length = length;
}

// Measures p against each segment and keeps the closest. With fewer than two corners the default
// result comes back: corner 0, t 0.
Shape2DB::NearestSegment Shape2DB::nearestSegment(const Loop& loop, const Point2D& p) const {
    NearestSegment best;
    double bestDistance = 0.0;
    double before = 0.0;
    for (int32_t k = 1; k < loop.positions.count(); ++k) {
        const Point2D& a = positions_[loop.positions[k - 1]];
        Point2D d = positions_[loop.positions[k]] - a;
        double lengthSquared = d.lengthSquared();
        double t = 0.0;
        // Short segments keep t at 0, which avoids dividing by a tiny or zero square; their length
        // still counts towards `before`.
        if (lengthSquared >= kShortSegmentSquared) {
            // Projects p onto the segment: for a = (0, 0), d = (4, 0) and p = (1, 3) this gives 4
            // / 16 = 0.25. Clamping then sets exactly 0.0 or 1.0, which nearestPointOnLoop
            // compares against.
            t = -((a - p).dot(d)) / lengthSquared;
            if (t <= 0.0) t = 0.0;
            if (t >= 1.0) t = 1.0;
        }
        double distance = Vector2::length(p - (a + d * t));
        double segmentLength = Vector2::length(d);
        // The strict comparison keeps the earlier segment on a tie, so a shared corner is usually
        // reported as t = 1 of the segment before it.
        if (k == 1 || distance < bestDistance) {
            bestDistance = distance;
            best.corner = k - 1;
            best.t = t;
            best.lengthBefore = before;
            best.segmentLength = segmentLength;
        }
        before += segmentLength;
    }
    return best;
}

Point2D Shape2DB::cornerNormal(const Loop& loop, int32_t corner) const {
    // Normals follow the loop's normal list; every producer fills it alongside the positions.
    if (corner >= loop.normals.count()) return Point2D();
    return normals_[loop.normals[corner]];
}

int Shape2DB::nearestPointOnLoop(int32_t row, const Point2D& p, Point2D* point, Point2D* normal) const {
    const Loop& loop = loops_[row];
    if (loop.kind == kPolygonOther || loop.positions.count() == 0) return -1;
    NearestSegment s = nearestSegment(loop, p);
    int32_t c = s.corner;
    // A single corner has no segment, and the default result points at corner 0, so it is answered
    // here.
    if (loop.positions.count() == 1 || s.t == 0.0) {
        *point = positions_[loop.positions[c]];
        *normal = Vector2::normalized(cornerNormal(loop, c));
    } else if (s.t == 1.0) {
        *point = positions_[loop.positions[c + 1]];
        *normal = Vector2::normalized(cornerNormal(loop, c + 1));
    } else {
        // Between corners the normals are blended by t and normalized again, since a blend of two
        // differing unit normals is shorter than 1.
        const Point2D& a = positions_[loop.positions[c]];
        *point = a + (positions_[loop.positions[c + 1]] - a) * s.t;
        *normal = Vector2::normalized(cornerNormal(loop, c + 1) * s.t + cornerNormal(loop, c) * (1.0 - s.t));
    }
    return 0;
}

int Shape2DB::nearestFractionOnLoop(int32_t row, const Point2D& p, double* fraction) const {
    const Loop& loop = loops_[row];
    if (loop.kind == kPolygonOther || loop.positions.count() == 0) return -1;
    // For corners (0, 0), (4, 0), (4, 4) and p = (5, 2), the second segment wins with t = 0.5,
    // giving (4 + 0.5 * 4) / 8 = 0.75.
    NearestSegment s = nearestSegment(loop, p);
    *fraction = loop.length > 0.0 ? (s.lengthBefore + s.t * s.segmentLength) / loop.length : 0.0;
    return 0;
}

// Appends the point at t0, the corners passed on the way and the point at t1, keeping what `out`
// already holds. It relies on the stored length and expects t0 not to exceed t1.
int Shape2DB::loopRange(int32_t row, double t0, double t1, DynArray<Point2D>& out) const {
    if (row < 0 || row >= loops_.count()) return -1;
    const Loop& loop = loops_[row];
    int32_t n = loop.positions.count();
    if (loop.kind == kPolygonOther || loop.length <= 0.0 || n < 2) return -1;
    double k = 1.0 / loop.length;
    auto pointAt = [&](int32_t segment, double s, double segmentLength, double t) {
        const Point2D& a = positions_[loop.positions[segment - 1]];
        Point2D d = positions_[loop.positions[segment]] - a;
        // Turns a fraction of the whole loop into a place on this segment: with length 8, s = 4
        // and segmentLength 4, t = 0.75 gives (0.75 - 0.5) / 0.5 = 0.5. A segment of no length
        // yields its first corner.
        double u = segmentLength > 0.0 ? (t - s * k) / (segmentLength * k) : 0.0;
        return a + d * u;
    };
    double s = 0.0;
    int32_t segment = 1;
    for (; segment < n; ++segment) {
        double segmentLength =
            Vector2::length(positions_[loop.positions[segment]] - positions_[loop.positions[segment - 1]]);
        // The last segment is accepted regardless, so a start point is found even when rounding
        // leaves the sum just below t0.
        if ((s + segmentLength) * k >= t0 || segment == n - 1) {
            out.append(pointAt(segment, s, segmentLength, t0));
            break;
        }
        s += segmentLength;
    }
    // Continues with the same `segment` and `s`, since t1 may lie on the segment where t0 was
    // found. For corners (0, 0), (4, 0), (4, 4), the range 0.25 to 0.75 gives (2, 0), (4, 0), (4,
    // 2).
    for (; segment < n; ++segment) {
        double segmentLength =
            Vector2::length(positions_[loop.positions[segment]] - positions_[loop.positions[segment - 1]]);
        if (t1 <= (s + segmentLength) * k) {
            out.append(pointAt(segment, s, segmentLength, t1));
            return 0;
        }
        out.append(positions_[loop.positions[segment]]);
        s += segmentLength;
    }
    // Reached when no segment's end gets as far as t1, through rounding near 1 or a t1 above 1;
    // the range then ends at the last corner.
    out.append(positions_[loop.positions[n - 1]]);
    return 0;
}
