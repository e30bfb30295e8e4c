// The cap pieces made fit for drawing as fans: started at a corner whose fan has no flat triangle, or cut into
// triangles with an area.
#include "extrude/CapFans.h"

#include <algorithm>
#include <cmath>

namespace {

// A triangle is flat when its height over its longest side is below this share of that side: far below the
// cleaning of the caps (points within 0.001 of their neighbours' line go), far above double rounding.
constexpr double kFlatShare = 1e-7;
// A fan whose thinnest triangle is at least this high (as a share of its longest side) needs no better start.
constexpr double kWellShaped = 0.01;

double cross(const Point2D& a, const Point2D& b, const Point2D& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool isFlat(const Point2D& a, const Point2D& b, const Point2D& c) {
    const double longest = std::max({(b - a).lengthSquared(), (c - b).lengthSquared(), (a - c).lengthSquared()});
    // The height is |cross| / longest side; flat when it is below kFlatShare x the longest side.
    return !(std::fabs(cross(a, b, c)) > kFlatShare * longest);
}

struct Corners {
    const DynArray<Point2D>& points;
    const DynArray<int32_t>& list;
    const Point2D& at(int k) const {
        const int n = list.count();
        return points[list[((k % n) + n) % n]];
    }
    int count() const { return list.count(); }
};

// The least height of the fan's triangles about corner s, each over its longest side, as a share of that side;
// stops early once below the given share.
double fanLeastShare(const Corners& c, int s, double enough) {
    double least = HUGE_VAL;
    for (int k = 1; k + 1 < c.count() && least >= enough; ++k) {
        const Point2D &a = c.at(s), &b = c.at(s + k), &d = c.at(s + k + 1);
        const double longest = std::max({(b - a).lengthSquared(), (d - b).lengthSquared(), (a - d).lengthSquared()});
        least = std::min(least, longest > 0 ? std::fabs(cross(a, b, d)) / longest : 0.0);
    }
    return least;
}

// Whether q lies inside the triangle a, b, c of the given winding (on its rim counts as inside).
bool inside(const Point2D& q, const Point2D& a, const Point2D& b, const Point2D& c, double sign) {
    return sign * cross(a, b, q) >= 0 && sign * cross(b, c, q) >= 0 && sign * cross(c, a, q) >= 0;
}

void appendTriangle(DynArray<int32_t>& out, int32_t a, int32_t b, int32_t c) {
    out.append(3);
    out.append(a);
    out.append(b);
    out.append(c);
}

// Ear clipping that only cuts off ears with an area: a corner turning the polygon's way whose triangle holds no
// other corner. Corners on a straight run are kept until an ear next to them takes them along.
void clipEars(const DynArray<Point2D>& points, DynArray<int32_t> ring, DynArray<int32_t>& out) {
    double area = 0.0;
    for (int k = 0; k < ring.count(); ++k) {
        const Point2D& a = points[ring[k]];
        const Point2D& b = points[ring[(k + 1) % ring.count()]];
        area += a.x * b.y - a.y * b.x;
    }
    const double sign = area >= 0 ? 1.0 : -1.0;
    while (ring.count() > 3) {
        const int n = ring.count();
        int ear = -1;
        for (int k = 0; k < n && ear < 0; ++k) {
            const Point2D& a = points[ring[(k + n - 1) % n]];
            const Point2D& b = points[ring[k]];
            const Point2D& c = points[ring[(k + 1) % n]];
            if (sign * cross(a, b, c) <= 0 || isFlat(a, b, c)) continue;
            bool empty = true;
            for (int j = 0; j < n && empty; ++j) {
                if (j == k || j == (k + n - 1) % n || j == (k + 1) % n) continue;
                const Point2D& q = points[ring[j]];
                if (q.x == a.x && q.y == a.y) continue;
                if (q.x == c.x && q.y == c.y) continue;
                empty = !inside(q, a, b, c, sign);
            }
            if (empty) ear = k;
        }
        // Only flat corners are left: what remains has no area.
        if (ear < 0) return;
        appendTriangle(out, ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]);
        ring.removeAt(ear, 1);
    }
    if (!isFlat(points[ring[0]], points[ring[1]], points[ring[2]])) appendTriangle(out, ring[0], ring[1], ring[2]);
}

} // namespace

namespace capfans {

void fanSafePolygons(const DynArray<Point2D>& points, const DynArray<int32_t>& corners, DynArray<int32_t>& out) {
    const Corners c{points, corners};
    const int n = c.count();
    if (n < 3) return;
    // The first corner whose fan is well shaped; failing that the corner whose thinnest triangle is the least thin,
    // when that one has an area. Long pieces look no further than the first few corners that serve.
    int best = -1;
    double bestShare = 0.0;
    for (int s = 0; s < n; ++s) {
        const double share = fanLeastShare(c, s, bestShare);
        if (share > bestShare) best = s, bestShare = share;
        if (bestShare > kWellShaped) break;
    }
    if (best >= 0 && bestShare > kFlatShare) {
        out.append(n);
        for (int k = 0; k < n; ++k) out.append(corners[(best + k) % n]);
        return;
    }
    clipEars(points, corners, out);
}

} // namespace capfans
