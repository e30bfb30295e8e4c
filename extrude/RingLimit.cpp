// The limit of a bevel's reach where a feature is narrower than the bevel, so that the walls never cross.
#include "extrude/RingLimit.h"

#include "geometry/IntervalSweep.h"
#include "geometry/Ranges.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Each pass halves the reach of the points it finds at fault; below the least share a point stays on its contour
// (a sliver of a band would be left otherwise), and a point still at fault after the passes does too. A stroke or
// a counter narrower than the bevel all along gives way point by point, each point drawn back making its
// neighbours' edges steeper, so the passes are enough for that to settle.
constexpr int kPasses = 64;
constexpr double kLeastShare = 1.0 / 16;
// The rings between the contour and the full reach that are checked for crossings, as shares of the reach.
constexpr double kCheckedShares[] = {0.5, 1.0};
constexpr int kCheckedShareCount = 2;

// A point that meets an edge within this share of its ends, or this near in share to the start or the end of the
// way, is left to the tests at the checked shares: loops that touch where they start, and points the offset's
// repair draws onto one point, meet there without crossing.
constexpr double kPassingEnds = 1e-6;

struct Edge {
    int contour, point; // the edge from point to point + 1
};

double cross(const Point2D& a, const Point2D& b) {
    return a.x * b.y - a.y * b.x;
}

// Whether the segments a-b and c-d cross or touch, unless they share an end or one has no length.
bool segmentsMeet(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d) {
    // Points drawn onto one point by the offset's repair meet there without crossing.
    const auto same = [](const Point2D& p, const Point2D& q) { return p.x == q.x && p.y == q.y; };
    if (same(a, b) || same(c, d) || same(a, c) || same(a, d) || same(b, c) || same(b, d)) return false;
    const Point2D r = b - a, s = d - c;
    const double denominator = cross(r, s);
    if (std::fabs(denominator) <= 1e-300) return false; // parallel: the forward test catches overruns
    const double t = cross(c - a, s) / denominator, u = cross(c - a, r) / denominator;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

// Whether the point moving from p0 to p1 meets the inside of the edge whose ends move from a0 to a1 and from b0 to
// b1, all at one pace, on the way (its start and its end, where the checked shares look, left out).
bool pointMeetsEdge(const Point2D& p0, const Point2D& p1, const Point2D& a0, const Point2D& a1, const Point2D& b0,
                    const Point2D& b1) {
    // The point is on the edge's line where cross(b - a, p - a), a quadratic in the share, is zero.
    const Point2D e0 = b0 - a0, de = (b1 - a1) - e0, q0 = p0 - a0, dq = (p1 - a1) - q0;
    const double c = cross(e0, q0), bq = cross(e0, dq) + cross(de, q0), aq = cross(de, dq);
    const double scale = std::max({std::fabs(c), std::fabs(bq), std::fabs(aq)});
    if (!(scale > 0.0)) return false; // on the line all the way: the forward test catches overruns
    double roots[2];
    int count = 0;
    if (std::fabs(aq) <= 1e-12 * scale) {
        if (std::fabs(bq) > 1e-12 * scale) roots[count++] = -c / bq;
    } else {
        const double disc = bq * bq - 4.0 * aq * c;
        if (disc < 0.0) return false;
        const double r = std::sqrt(disc);
        const double h = -0.5 * (bq + (bq < 0.0 ? -r : r));
        roots[count++] = h / aq;
        if (h != 0.0) roots[count++] = c / h;
    }
    for (int i = 0; i < count; ++i) {
        const double t = roots[i];
        if (!(t > kPassingEnds && t < 1.0 - kPassingEnds)) continue;
        const Point2D a = a0 + (a1 - a0) * t, b = b0 + (b1 - b0) * t, p = p0 + (p1 - p0) * t;
        const Point2D along = b - a;
        const double length2 = along.lengthSquared();
        if (!(length2 > 0.0)) continue;
        const double u = ((p.x - a.x) * along.x + (p.y - a.y) * along.y) / length2;
        if (u > kPassingEnds && u < 1.0 - kPassingEnds) return true;
    }
    return false;
}

class Limiter {
public:
    explicit Limiter(DynArray<ringlimit::Reach>& contours) : contours_(contours) {
        for (int c = 0; c < contours_.count(); ++c) {
            const int n = pointCount(c);
            share_.emplace_back(std::max(n, 0), 1.0);
            faulty_.emplace_back(std::max(n, 0), 0);
        }
    }

    bool folds(DynArray<uint8_t>& folded) {
        const bool any = markFaults();
        folded.setCount(contours_.count());
        for (int c = 0; c < contours_.count(); ++c)
            folded[c] = std::find(faulty_[c].begin(), faulty_[c].end(), 1) != faulty_[c].end() ? 1 : 0;
        return any;
    }

    bool run() {
        bool limited = false;
        for (int pass = 0; markFaults(); ++pass) {
            limited = true;
            const bool last = pass + 1 >= kPasses;
            for (size_t c = 0; c < share_.size(); ++c)
                for (size_t i = 0; i < share_[c].size(); ++i)
                    if (faulty_[c][i]) share_[c][i] = !last && share_[c][i] > kLeastShare ? share_[c][i] * 0.5 : 0.0;
            if (last) break;
        }
        for (int c = 0; c < contours_.count(); ++c) {
            DynArray<double>& share = *contours_[c].share;
            const int n = pointCount(c);
            share.setCount(contours_[c].contour->count());
            for (int i = 0; i < share.count(); ++i) share[i] = n > 0 ? share_[c][i % n] : 1.0;
        }
        return limited;
    }

private:
    // The distinct points of a contour (its closing repeat left out).
    int pointCount(int c) const {
        const DynArray<Point2D>& points = *contours_[c].contour;
        if (points.count() != contours_[c].reach->count()) return 0;
        return points.count() > 1 ? points.count() - 1 : 0;
    }
    Point2D moved(int c, int i, double share) const {
        return (*contours_[c].contour)[i] + (*contours_[c].reach)[i] * (share * share_[c][i]);
    }

    bool markFaults() {
        any_ = false;
        for (auto& flags : faulty_) std::fill(flags.begin(), flags.end(), 0);
        auto mark = [&](const Edge& e) {
            const int n = static_cast<int>(faulty_[e.contour].size());
            markPoint(e.contour, e.point);
            markPoint(e.contour, (e.point + 1) % n);
        };
        // Edges that run backwards at the full reach (they did not at none, and the test is linear between).
        std::vector<Edge> edges;
        for (int c = 0; c < contours_.count(); ++c) {
            const int n = pointCount(c);
            const DynArray<Point2D>& points = *contours_[c].contour;
            for (int i = 0; i < n; ++i) {
                const Point2D along = points[(i + 1) % n] - points[i];
                const double length2 = along.lengthSquared();
                if (!(length2 > 0.0)) continue;
                edges.push_back({c, i});
                // The offset's repair draws runs of points onto (nearly) one point: only a reversed edge folds.
                const Point2D ring = moved(c, (i + 1) % n, 1.0) - moved(c, i, 1.0);
                const double forward = ring.x * along.x + ring.y * along.y;
                if (forward < 0.0) mark({c, i});
            }
        }
        if (any_) return true;
        for (int checked = 0; checked < kCheckedShareCount; ++checked) markCrossings(edges, checked, mark);
        if (!any_) markPassings(edges);
        return any_;
    }

    // Rings that run into each other and right through between the checked shares (a counter or a stroke
    // narrower than both bevels together, crossed all along at once) cross nowhere at the shares checked. Their
    // crossing starts where a point, moving with its share, first meets another ring edge, so every point is
    // followed against the edges near it over the whole way out and blamed when it meets one.
    void markPassings(const std::vector<Edge>& edges) {
        const int m = static_cast<int>(edges.size());
        std::vector<Point2D> from(m), to(m), fromOut(m), toOut(m), heights(m);
        DynArray<Point2D> ranges;
        ranges.setCount(m);
        for (int k = 0; k < m; ++k) {
            const Edge& e = edges[k];
            const int next = (e.point + 1) % static_cast<int>(share_[e.contour].size());
            from[k] = moved(e.contour, e.point, 0.0);
            to[k] = moved(e.contour, next, 0.0);
            fromOut[k] = moved(e.contour, e.point, 1.0);
            toOut[k] = moved(e.contour, next, 1.0);
            ranges[k] = Point2D(std::min({from[k].x, to[k].x, fromOut[k].x, toOut[k].x}),
                                std::max({from[k].x, to[k].x, fromOut[k].x, toOut[k].x}));
            heights[k] = Point2D(std::min({from[k].y, to[k].y, fromOut[k].y, toOut[k].y}),
                                 std::max({from[k].y, to[k].y, fromOut[k].y, toOut[k].y}));
        }
        IntervalSweep sweep(&ranges);
        int32_t a = 0, b = 0;
        while (sweep.nextPair(&a, &b)) {
            // A point can only meet an edge inside the ground both sweep over, so edges whose ways out lie apart
            // in height cannot meet.
            if (heights[a].x > heights[b].y || heights[b].x > heights[a].y) continue;
            const Edge &p = edges[a], &q = edges[b];
            if (neighbours(p, q)) continue;
            for (int side = 0; side < 2; ++side) {
                const int mover = side == 0 ? a : b, edge = side == 0 ? b : a;
                const Edge& e = edges[mover];
                const int n = static_cast<int>(share_[e.contour].size());
                if (pointMeetsEdge(from[mover], fromOut[mover], from[edge], fromOut[edge], to[edge], toOut[edge]))
                    markPoint(e.contour, e.point);
                if (pointMeetsEdge(to[mover], toOut[mover], from[edge], fromOut[edge], to[edge], toOut[edge]))
                    markPoint(e.contour, (e.point + 1) % n);
            }
        }
    }

    // Whether two edges are one or follow each other round their contour (they meet at their shared point).
    bool neighbours(const Edge& p, const Edge& q) const {
        if (p.contour != q.contour) return false;
        const int n = static_cast<int>(share_[p.contour].size());
        return p.point == q.point || (p.point + 1) % n == q.point || (q.point + 1) % n == p.point;
    }

    // A corner split in two for its shading is one point: its halves give way together, or its wall would twist.
    void markPoint(int c, int i) {
        const DynArray<Point2D>& points = *contours_[c].contour;
        const int n = static_cast<int>(faulty_[c].size());
        const auto same = [&](int a, int b) { return points[a].x == points[b].x && points[a].y == points[b].y; };
        faulty_[c][i] = 1;
        for (int k = (i + 1) % n; k != i && same(k, i); k = (k + 1) % n) faulty_[c][k] = 1;
        for (int k = (i + n - 1) % n; k != i && same(k, i); k = (k + n - 1) % n) faulty_[c][k] = 1;
        any_ = true;
    }

    // What the last look at one checked share found: the shares the points had then and the edge pairs that met.
    // A later pass looks again only at the pairs with an edge whose points have moved since, and at the pairs
    // that met (they mark their points again); every other pair is where it was and met nothing.
    struct CrossingMemo {
        bool taken = false;
        std::vector<std::vector<double>> shares;
        std::vector<std::pair<int32_t, int32_t>> met;
        int64_t sweptPairs = 0; // what the last whole sweep listed, the measure of its cost
    };

    template <typename Mark>
    void markCrossings(const std::vector<Edge>& edges, int checked, Mark& mark) {
        const double share = kCheckedShares[checked];
        CrossingMemo& memo = memo_[checked];
        const int m = static_cast<int>(edges.size());
        std::vector<Point2D> from(m), to(m);
        DynArray<Point2D> ranges;
        ranges.setCount(m);
        std::vector<char> moves(memo.taken ? m : 0, 0);
        int movedCount = 0;
        for (int k = 0; k < m; ++k) {
            const Edge& e = edges[k];
            const int n = static_cast<int>(share_[e.contour].size());
            const int next = (e.point + 1) % n;
            from[k] = moved(e.contour, e.point, share);
            to[k] = moved(e.contour, next, share);
            ranges[k] = Point2D(std::min(from[k].x, to[k].x), std::max(from[k].x, to[k].x));
            if (memo.taken && (memo.shares[e.contour][e.point] != share_[e.contour][e.point] ||
                               memo.shares[e.contour][next] != share_[e.contour][next])) {
                moves[k] = 1;
                ++movedCount;
            }
        }
        std::vector<std::pair<int32_t, int32_t>> met;
        const auto look = [&](int32_t a, int32_t b) {
            if (crossingMarked(edges, from, to, a, b, share, mark)) met.emplace_back(a, b);
        };
        // Looking at each moved edge against all costs more than the whole sweep once many edges have moved.
        const bool sweepAll = !memo.taken || int64_t{movedCount} * m > 4 * (memo.sweptPairs + m);
        if (sweepAll) {
            IntervalSweep sweep(&ranges);
            int32_t a = 0, b = 0;
            memo.sweptPairs = 0;
            while (sweep.nextPair(&a, &b)) {
                ++memo.sweptPairs;
                look(a, b);
            }
        } else {
            for (const auto& [a, b] : memo.met)
                if (!moves[a] && !moves[b]) look(a, b);
            for (int32_t a = 0; a < m; ++a) {
                if (!moves[a]) continue;
                // The pairs the sweep would list: x ranges that meet; a pair of two moved edges once.
                for (int32_t b = 0; b < m; ++b)
                    if (b != a && (!moves[b] || b > a) && rangeOverlaps(ranges[a], ranges[b])) look(a, b);
            }
        }
        memo.taken = true;
        memo.shares = share_;
        memo.met = std::move(met);
    }

    // Tests one pair of ring edges at one share and marks the points to blame; answers whether they met.
    template <typename Mark>
    bool crossingMarked(const std::vector<Edge>& edges, const std::vector<Point2D>& from,
                        const std::vector<Point2D>& to, int32_t a, int32_t b, double share, Mark& mark) {
        const Edge &p = edges[a], &q = edges[b];
        if (neighbours(p, q)) return false;
        if (!segmentsMeet(from[a], to[a], from[b], to[b])) return false;
        // Blame the points whose own way out ran over the other ring edge: a stem's side keeps its bevel
        // while the curve that runs into it gives way. Without such a point both edges give way.
        bool blamed = false;
        for (int side = 0; side < 2; ++side) {
            const Edge& e = side == 0 ? p : q;
            const int other = side == 0 ? b : a;
            const int n = static_cast<int>(share_[e.contour].size());
            for (int end = 0; end < 2; ++end) {
                const int i = (e.point + end) % n;
                if (segmentsMeet((*contours_[e.contour].contour)[i], moved(e.contour, i, share), from[other],
                                 to[other])) {
                    markPoint(e.contour, i);
                    blamed = true;
                }
            }
        }
        if (!blamed) {
            mark(p);
            mark(q);
        }
        return true;
    }

    DynArray<ringlimit::Reach>& contours_;
    std::vector<std::vector<double>> share_;
    std::vector<std::vector<char>> faulty_;
    bool any_ = false;
    CrossingMemo memo_[kCheckedShareCount];
};

} // namespace

namespace ringlimit {

bool limitReaches(DynArray<Reach>& contours) {
    return Limiter(contours).run();
}

bool findFolds(DynArray<Reach>& contours, DynArray<uint8_t>& folded) {
    return Limiter(contours).folds(folded);
}

} // namespace ringlimit
