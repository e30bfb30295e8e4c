// Routines on one closed contour of an outline: the u coordinate, vertex normals and the repaired mitred offset.
#include "extrude/ContourRoutines.h"

#include "extrude/ContourEdgeGrid.h"
#include "extrude/OutlineProximity.h"

#include <cmath>
#include <cstdlib>

namespace contour {

namespace {

constexpr double kThirtyDegrees = 0.5235987833333333;
constexpr double kTenDegrees = 0.1745329277777778;

Point2D unit(const Point2D& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? Point2D(v.x / length, v.y / length) : v;
}

double cross(const Point2D& a, const Point2D& b) {
    return a.x * b.y - a.y * b.x;
}
double dot(const Point2D& a, const Point2D& b) {
    return a.x * b.x + a.y * b.y;
}
double distance(const Point2D& a, const Point2D& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The unit left normal of an edge; (1, 0) for an edge without length.
Point2D leftNormal(const Line2D& edge) {
    const Point2D& d = edge.direction;
    if (d.x * d.x + d.y * d.y <= 0.00001) return Point2D(1, 0);
    return unit(Point2D(-d.y, d.x));
}

// The crossing of the two edges each moved by d to the right; false when they are parallel.
bool movedCrossing(const Line2D& before, const Line2D& after, double d, Point2D* at) {
    const Point2D a = before.origin - leftNormal(before) * d;
    const Point2D b = after.origin - leftNormal(after) * d;
    const double denominator = cross(before.direction, after.direction);
    if (std::fabs(denominator) < 0.00001) return false;
    const double s = cross(b - a, after.direction) / denominator;
    *at = a + before.direction * s;
    return true;
}

Point2D plainOffset(const Line2D& edge, const Point2D& from, double d) {
    return from - leftNormal(edge) * d;
}

// The bisection towards the contour: the last point of from -> to that stays clear of it. The edge reported
// by the last full test is tried first; h keeps the index plus one of the last edge a full test reported.
Point2D approach(const DynArray<Point2D>& points, const ContourEdgeGrid& grid, const Point2D& from, const Point2D& to,
                 double t, int* h) {
    double lo = 0, hi = 1;
    int reported = -1;
    while (hi - lo > 0.001) {
        const double m = (lo + hi) / 2;
        const Point2D x = from * (1 - m) + to * m;
        bool colliding = reported >= 0 && outlineproximity::isNearEdge(reported, points, x, t);
        int k;
        if (!colliding && grid.findNearEdge(x, &k)) {
            colliding = true;
            reported = k;
            *h = k + 1;
        }
        if (colliding)
            hi = m;
        else
            lo = m;
    }
    return from * (1 - lo) + to * lo;
}

} // namespace

int arcParameters(const DynArray<Point2D>& points, bool closed, DynArray<double>& u) {
    const int n = points.count();
    u.setCount(0);
    if (n == 0) return -1;
    u.append(0.0);
    for (int i = 1; i < n; ++i) {
        const Point2D d = points[i] - points[i - 1];
        const double squared = d.x * d.x + d.y * d.y;
        u.append(u[i - 1] + (squared > 0 ? std::sqrt(squared) : 0.0));
    }
    double total = u[n - 1];
    if (closed) total += distance(points[0], points[n - 1]);
    if (!(total > 0)) return -1;
    for (int i = 1; i < n; ++i) u[i] /= total;
    return 0;
}

void vertexNormals(const DynArray<Point2D>& points, DynArray<Point2D>& normals) {
    const int n = points.count();
    normals.setCount(0);
    for (int i = 0; i < n; ++i) {
        Point2D in = points[i] - points[(i - 1 + n) % n];
        Point2D out = points[(i + 1) % n] - points[i];
        if (std::hypot(in.x, in.y) > 0.001) in = unit(in);
        if (std::hypot(out.x, out.y) > 0.001) out = unit(out);
        const Point2D t = unit(in + out);
        normals.append(Point2D(t.y, -t.x));
    }
}

void offsetContour(const DynArray<Point2D>& P, double d, int repairMode, SharpCorners rule, DynArray<Point2D>& Q) {
    const int n = P.count();
    Q.setCount(0);
    if (rule == SharpCorners::AgainstOffset && d < 0) {
        // A face drawn in is its contour run backwards and moved out. Its corners against the offset take the
        // plain offset along one edge, which overshoots the other moved edge: only the repair of points that come
        // too close to the contour draws them back, and it works from the side the contour is moved to.
        DynArray<Point2D> reversed, moved;
        for (int i = n - 1; i >= 0; --i) reversed.append(P[i]);
        offsetContour(reversed, -d, repairMode, rule, moved);
        for (int i = n - 1; i >= 0; --i) Q.append(moved[i]);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const Line2D before = outlineproximity::incomingEdge(i, P);
        const Line2D after = outlineproximity::outgoingEdge(i, P);
        const Point2D ua = unit(before.direction), ub = unit(after.direction);
        // Most corners of a flattened curve turn by a few degrees, plainly within thirty either way (at most 24
        // for these sine and cosine): only the others need the angle itself.
        const double turnSine = cross(ua, ub), turnCosine = dot(ua, ub);
        const bool smallTurn = std::fabs(turnSine) <= 0.4 && turnCosine > 0.9;
        const double turn = smallTurn ? 0.0 : std::atan2(turnSine, turnCosine);
        const bool sharp = rule == SharpCorners::Clockwise
                               ? turn < -kThirtyDegrees
                               : (d >= 0 && turn < -kThirtyDegrees) || (d < 0 && turn > kThirtyDegrees);
        if (sharp) {
            if (distance(P[(i - 1 + n) % n], P[i]) < 0.01) {
                Q.append(plainOffset(after, P[i], d));
                continue;
            }
            if (distance(P[(i + 1) % n], P[i]) < 0.01) {
                Q.append(plainOffset(before, P[i], d));
                continue;
            }
        }
        Point2D at;
        if (dot(ua, ub) > 0.9999 || !movedCrossing(before, after, d, &at)) at = plainOffset(after, after.origin, d);
        Q.append(at);
    }
    if (repairMode == 0 || n == 0 || !(d > 0)) return;

    const double t = 0.999 * d;
    const ContourEdgeGrid grid(P, t);
    auto collides = [&grid](const Point2D& p) { return grid.findNearEdge(p, nullptr); };
    DynArray<uint8_t> flag, mid;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        flag.append(collides(Q[i]) ? 1 : 0);
        if (!flag[i] && first < 0) first = i;
    }
    if (first < 0) {
        for (int i = 0; i < n; ++i) {
            const Line2D before = outlineproximity::incomingEdge(i, P);
            const Line2D after = outlineproximity::outgoingEdge(i, P);
            const Point2D ua = unit(before.direction), ub = unit(after.direction);
            Point2D x;
            if (cross(ua, ub) < std::sin(-kTenDegrees) && distance(P[(i + 1) % n], P[i]) < 0.01 &&
                dot(ua, ub) <= 0.9999 && movedCrossing(before, after, d, &x) && !collides(x)) {
                Q[i] = Q[(i + 1) % n] = x;
                flag[i] = flag[(i + 1) % n] = 0;
                first = i;
            }
        }
        if (first < 0) {
            Point2D centroid(0, 0);
            for (int i = 0; i < n; ++i) centroid = centroid + P[i];
            centroid = centroid * (1.0 / n);
            for (int i = 0; i < n; ++i) Q[i] = centroid;
            return;
        }
    }
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        mid.append(flag[k] && flag[next] && collides((Q[k] + Q[next]) * 0.5) ? 1 : 0);
    }
    int h = 0;
    for (int l = first; l < first + n; ++l) {
        const int v = l % n, u = (l - 1 + n) % n;
        if (!flag[v]) continue;
        Point2D a;
        if (flag[u]) {
            if (mid[u]) continue;
            a = (Q[u] + Q[v]) * 0.5;
        } else {
            a = Q[u];
        }
        const Point2D f = approach(P, grid, a, Q[v], t, &h);
        int m = l + 1;
        if (flag[m % n]) {
            int k = l + n;
            for (int steps = 0; steps < n && mid[k % n] && flag[m % n]; ++steps) ++m, ++k;
        }
        if (repairMode == 1) {
            for (; l < m; ++l) Q[l % n] = f;
            --l;
        } else {
            // The distance between the run's end and the edge met, counted around the contour: a run that ends just
            // past the start of the point list is as near its edge as any other.
            int g = std::abs(m - h) % n;
            if (n - g < g) g = n - g;
            // A run ending far from the edge it met is left unfanned: fanning it would sweep across the contour.
            if (g > 5) continue;
            for (int j = l; j < m; ++j) Q[j % n] = f;
            l = m - 1;
        }
    }
}

} // namespace contour
