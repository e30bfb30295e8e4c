// The cut of a lathe's contour to its sweep range: the part outside the range goes, and the points of the two
// flat cut faces are added, in all five parallel arrays at once.
#include "extrude/ContourRoutines.h"

#include "extrude/Profile.h"
#include "geometry/SectorAngles.h"

#include <cmath>

namespace contour {

namespace {

constexpr double kRayLength = 10000.0;
constexpr double kDegrees = 0.01745329278;

// The angle brought into [0, 360) by whole turns, in one step whatever its size.
double withinTurn(double angle) {
    if (!std::isfinite(angle)) return 0.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) angle += 360.0;
    return angle < 360.0 ? angle : 0.0;
}

// b - a as the shorter turn, in (-180, 180]: bearings either side of straight up are a few degrees apart, not
// nearly a whole turn.
double turnBetween(double a, double b) {
    const double d = std::remainder(b - a, 360.0);
    return d <= -180.0 ? d + 360.0 : d;
}

template <typename T>
T blend(const T& a, const T& b, double c) {
    return a + (b - a) * c;
}

Vector3 blend3(const Vector3& a, const Vector3& b, double c) {
    return Vector3(a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c);
}

template <typename T>
void insertAt(DynArray<T>& list, int index, const T& value) {
    list.insertAfter(value, index - 1);
}

// One entry of every array, to move entries about.
struct Entry {
    Point2D base, ring;
    double u;
    Vector3 normal, tangent;
};

Entry entryAt(const SweepArrays& a, int i) {
    return Entry{a.base[i], a.ring[i], a.u[i], a.normals[i], a.tangents[i]};
}

void appendEntry(SweepArrays& a, const Entry& e) {
    a.base.append(e.base);
    a.ring.append(e.ring);
    a.u.append(e.u);
    a.normals.append(e.normal);
    a.tangents.append(e.tangent);
}

void clearAll(SweepArrays& a) {
    a.base.setCount(0);
    a.ring.setCount(0);
    a.u.setCount(0);
    a.normals.setCount(0);
    a.tangents.setCount(0);
}

Point2D unit(const Point2D& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? Point2D(v.x / length, v.y / length) : v;
}

// The sense of the contour at its start: whether the bearings grow from the first point (a clockwise run).
bool startsClockwise(const DynArray<Point2D>& base, const Point2D& centre) {
    if (base.count() == 0) return true;
    const double first = bearingFrom(base[0], centre);
    for (int i = 1; i < base.count(); ++i) {
        const double turn = turnBetween(first, bearingFrom(base[i], centre));
        if (std::fabs(turn) > 10.0) return turn >= 0.0;
    }
    return first <= 0.0;
}

} // namespace

int insertAngleCrossing(double angle, const Point2D& centre, SweepArrays arrays) {
    const int n = arrays.base.count();
    if (n < 2) return 0;
    // The ray turned clockwise from +y by the angle.
    const Point2D far(centre.x + kRayLength * std::sin(angle * kDegrees),
                      centre.y + kRayLength * std::cos(angle * kDegrees));
    for (int k = n - 1; k >= 0; --k) {
        const Point2D& from = arrays.base[k];
        const Point2D& to = arrays.base[k == 0 ? n - 1 : k - 1];
        Point2D at;
        if (!Profile::segmentIntersection(from, to, centre, far, &at)) continue;
        const Point2D edge = to - from;
        const double length2 = edge.x * edge.x + edge.y * edge.y;
        if (length2 < 0.0001 * 0.0001) continue;
        const double c = ((at.x - from.x) * edge.x + (at.y - from.y) * edge.y) / length2;
        if (!(c > 0.001 && c < 0.999)) continue;
        const int before = k == 0 ? n - 1 : k - 1;
        insertAt(arrays.base, k, blend(arrays.base[k], arrays.base[before], c));
        // The arrays have grown by one at k in base only so far: the old entries are still at k and before.
        insertAt(arrays.ring, k, blend(arrays.ring[k], arrays.ring[before], c));
        insertAt(arrays.u, k, blend(arrays.u[k], arrays.u[before], c));
        insertAt(arrays.normals, k, blend3(arrays.normals[k], arrays.normals[before], c));
        insertAt(arrays.tangents, k, blend3(arrays.tangents[k], arrays.tangents[before], c));
        return 0;
    }
    return 0;
}

int cutToBuildAngles(bool closed, double start, double end, SweepArrays arrays) {
    if (start == end) {
        clearAll(arrays);
        return -1;
    }
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    for (const Point2D& p : arrays.base) {
        xmin = std::fmin(xmin, p.x), xmax = std::fmax(xmax, p.x);
        ymin = std::fmin(ymin, p.y), ymax = std::fmax(ymax, p.y);
    }
    const Point2D centre((xmin + xmax) / 2, (ymin + ymax) / 2);
    const double startTurn = withinTurn(start), endTurn = withinTurn(end);
    insertAngleCrossing(startTurn, centre, arrays);
    insertAngleCrossing(endTurn, centre, arrays);

    const int n = arrays.base.count();
    const bool ascending = (start <= end) == startsClockwise(arrays.base, centre);
    int s = -1, e = -1;
    for (int step = 0; step < n; ++step) {
        const int i = ascending || step == 0 ? step : n - step;
        const double angle = bearingFrom(arrays.base[i], centre);
        if (std::fabs(turnBetween(startTurn, angle)) < 0.001) s = i;
        if (e < 0 && std::fabs(turnBetween(endTurn, angle)) < 0.001) e = i;
    }
    if (s < 0 || e < 0) return -1;

    // The points from the neighbour of s on to e go; what remains runs from s (ascending) or ends at s.
    DynArray<uint8_t> removed;
    removed.setCount(n);
    for (int i = 0; i < n; ++i) removed[i] = 0;
    const int stepBy = ascending ? n - 1 : 1;
    for (int i = (s + stepBy) % n, guard = 0; i != e && guard < n; i = (i + stepBy) % n, ++guard) removed[i] = 1;
    const int first = ascending ? s : (s + 1) % n;
    DynArray<Entry> kept;
    for (int j = 0; j < n; ++j) {
        const int i = (first + j) % n;
        if (!removed[i]) kept.append(entryAt(arrays, i));
    }
    clearAll(arrays);
    if (kept.count() == 0) return 0;

    const Entry head = kept[0], tail = kept[kept.count() - 1];
    const Point2D a = unit(centre - head.ring), b = unit(tail.ring - centre);
    const Vector3 startNormal(-a.y, a.x, 0), startTangent(a.x, a.y, 0);
    const Vector3 endNormal(-b.y, b.x, 0), endTangent(b.x, b.y, 0);
    Entry headFace = head, tailFace = tail;
    headFace.normal = startNormal, headFace.tangent = startTangent;
    tailFace.normal = endNormal, tailFace.tangent = endTangent;
    if (closed) {
        appendEntry(arrays, headFace);
        appendEntry(arrays, headFace);
    } else {
        appendEntry(arrays, Entry{centre, centre, head.u, startNormal, startTangent});
        appendEntry(arrays, headFace);
    }
    for (const Entry& entry : kept) appendEntry(arrays, entry);
    if (closed) {
        appendEntry(arrays, tailFace);
        appendEntry(arrays, tailFace);
    } else {
        appendEntry(arrays, tailFace);
        appendEntry(arrays, Entry{centre, centre, tail.u, endNormal, endTangent});
    }
    return 0;
}

} // namespace contour
