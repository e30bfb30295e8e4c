// Whether overlap resolution would keep every edge of a shape: loops that neither cross nor come near each other
// or themselves, turned the way their nesting asks, are already the boundary of their union.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "geometry/PolyShape2.h"
#include "geometry/SegmentSeparation.h"
#include "geometry/SweepEdge.h"

namespace {

// Beyond these the question costs more than it spares, or the rounding of the sweep's lines outgrows the
// distances it is asked about.
constexpr int32_t kMostEdges = 1024;
constexpr double kLargestCoordinate = 1e6;
constexpr double kLargestLineRounding = 1e-4;
// Four times the squared length below which a line gets a fixed normal and measures distances across the x axis.
constexpr double kShortSquared = 4e-5;

// The record of edge q -> p in the frame of one sweep of the classification, computed as the classification
// computes it; false where the edge spans no positions there.
bool frameLine(const Point2D& q, const Point2D& p, int frame, SweepEdge* r) {
    auto position = [frame](const Point2D& v) { return frame == 0 ? v.x : -v.y; };
    auto height = [frame](const Point2D& v) { return frame == 0 ? v.y : v.x; };
    const double pq = position(q), pp = position(p);
    if (pq == pp) return false;
    r->min = std::min(pq, pp);
    r->max = std::max(pq, pp);
    r->direction = pp < pq ? 1 : -1;
    r->slope = (height(p) - height(q)) / (pp - pq);
    r->intercept = height(q) - r->slope * pq;
    return true;
}

} // namespace

bool PolyShape2::resolutionKeepsEveryEdge(double distance) {
    const int32_t n = prec.count();
    if (n == 0 || n > kMostEdges) return false;
    // The edges must form closed loops of three edges or more, each vertex starting one edge.
    // Each edge's predecessor, the two ends of every live edge and a mark per vertex that starts one, in one
    // block.
    const int32_t pointCount = points.count();
    if (pointCount > INT32_MAX - 3 * kMostEdges) return false;
    DynArray<int32_t> block;
    block.setCount(3 * n + pointCount);
    int32_t* const predecessor = block.data();
    int32_t* const from = predecessor + n;
    int32_t* const to = from + n;
    int32_t* const starts = to + n;
    std::fill_n(predecessor, n, -1);
    std::fill_n(starts, pointCount, 0);
    const IndexPair* const edges = prec.data();
    const Point2D* const at = points.data();
    int32_t segments = 0;
    double largest = 0.0;
    // The steepest line either sweep sets up: the larger side of an edge's box over the smaller.
    double steepest = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = edges[i].vertexID;
        if (v == -1) continue;
        // Both this edge and its next live: starting at a point. Each range is one unsigned comparison, past
        // which a negative number wraps.
        const int32_t next = edges[i].next;
        if (static_cast<uint32_t>(v) >= static_cast<uint32_t>(pointCount) ||
            static_cast<uint32_t>(next) >= static_cast<uint32_t>(n))
            return false;
        const int32_t w = edges[next].vertexID;
        if (static_cast<uint32_t>(w) >= static_cast<uint32_t>(pointCount) || next == i || edges[next].next == i)
            return false;
        if (predecessor[next] >= 0 || starts[v]) return false;
        predecessor[next] = i;
        starts[v] = 1;
        const Point2D& a = at[v];
        const Point2D& b = at[w];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        const Point2D side = b - a;
        if (!(side.lengthSquared() > kShortSquared)) return false;
        largest = std::max({largest, std::fabs(a.x), std::fabs(a.y)});
        const double across = std::min(std::fabs(side.x), std::fabs(side.y));
        if (across > 0.0) steepest = std::max(steepest, std::max(std::fabs(side.x), std::fabs(side.y)) / across);
        from[segments] = v;
        to[segments] = w;
        ++segments;
    }
    if (!(largest < kLargestCoordinate)) return false;
    // Every live edge is the next of one live edge: as many live edges as successors, each named once.
    for (int32_t i = 0; i < n; ++i)
        if (edges[i].vertexID != -1 && predecessor[i] < 0) return false;

    // How far the heights of the sweeps' lines may lie from the true ones: the rounding of a slope, an intercept
    // and a height, carried over positions and heights within the largest magnitude, for the steepest line.
    const double rounding = 4.0 * DBL_EPSILON * ((9.0 * steepest + 3.0) * largest + 1.0);
    if (!(rounding < kLargestLineRounding)) return false;
    // Edges that share no vertex: farther apart than the perturbation reaches, and than the classification could
    // mistake for one line, at every position either sweep tests.
    if (!segmentsLieApart(from, to, segments, points, std::max(distance, kSameLine) + 2.0 * rounding, largest))
        return false;

    // Separate simple loops: each is the boundary of the union exactly when the even depths of nesting run
    // counter-clockwise and the odd ones clockwise. Loops that lie apart as shown above keep the depths the
    // orientation found for them, even where it turned them since. The loops hold every edge: each live edge is
    // the next of exactly one other.
    const bool known = nesting_.describes(prec, points);
    if (!known) {
        nesting_.forget();
        nestLoops(nesting_.starts(), nesting_.depths(), false);
    }
    const DynArray<int32_t>& loopStarts = nesting_.starts();
    const DynArray<int32_t>& depths = nesting_.depths();

    // Edges that meet at a vertex: where one spans the position at which the classification tests the other, their
    // heights there lie clearly apart, so that it counts the one on its true side of the other. Each edge is tested
    // against both its neighbours, met pair by pair on the walk around its loop.
    const double clearance = kSameLine + 4.0 * rounding;
    struct TestedEdge {
        int frame;
        double position, height;
    };
    // The first sweep tests the flat edges, the second those left over. An edge is flat where its slope in the
    // first frame is at most 1, which holds exactly where its rise is at most its run.
    auto tested = [](const Point2D& q, const Point2D& p) {
        const int frame = q.x != p.x && std::fabs(p.y - q.y) <= std::fabs(p.x - q.x) ? 0 : 1;
        SweepEdge r;
        frameLine(q, p, frame, &r);
        const double m = (r.min + r.max) / 2.0;
        return TestedEdge{frame, m, heightAt(r.slope, r.intercept, m)};
    };
    // Whether the edge a -> b, where it spans the tested edge's position, passes clearly off it there.
    auto passesClear = [clearance](const TestedEdge& t, const Point2D& a, const Point2D& b) {
        const double start = t.frame == 0 ? a.x : -a.y, end = t.frame == 0 ? b.x : -b.y;
        if (!(std::min(start, end) <= t.position && t.position < std::max(start, end))) return true;
        SweepEdge s;
        frameLine(a, b, t.frame, &s);
        return std::fabs(heightAt(s.slope, s.intercept, t.position) - t.height) > clearance;
    };
    for (int32_t l = 0; l < loopStarts.count(); ++l) {
        const int32_t first = loopStarts[l];
        const Point2D* q = &at[edges[first].vertexID];
        const Point2D* p = &at[edges[edges[first].next].vertexID];
        const TestedEdge firstTested = tested(*q, *p);
        TestedEdge current = firstTested;
        double sum = 0.0, magnitude = 0.0;
        int32_t length = 0, e = first;
        do {
            // Edge e runs from q to p, the next one from p to b.
            const int32_t next = edges[e].next;
            const Point2D& b = at[edges[edges[next].next].vertexID];
            const TestedEdge following = next == first ? firstTested : tested(*p, b);
            if (!passesClear(current, *p, b) || !passesClear(following, *q, *p)) return false;
            sum += p->x * q->y - p->y * q->x;
            magnitude += std::fabs(p->x * q->y) + std::fabs(p->y * q->x);
            ++length;
            e = next;
            q = p;
            p = &b;
            current = following;
        } while (e != first);
        if (!(std::fabs(sum) > 2.0 * DBL_EPSILON * (length + 2) * magnitude)) return false;
        const bool clockwise = sum > 0.0;
        if (clockwise != (depths[l] % 2 == 1)) return false;
    }
    // The sums above are the orientation's own, clear of their rounding: it would turn none of these loops.
    if (known)
        nesting_.markOriented();
    else
        nesting_.keep(prec, points, true);
    return true;
}
