// Overlap resolution: overlapping and self-intersecting loops become the boundary of their union.
#include <algorithm>
#include <cmath>
#include <random>

#include "geometry/EdgePairSweep.h"
#include "geometry/EdgeWinding.h"
#include "geometry/IntervalSweep.h"
#include "geometry/NearPairWalk.h"
#include "geometry/PolyShape2.h"
#include "geometry/Ranges.h"

namespace {
constexpr double kPerturbDistance = 0.001;
// Passes of the perturbation; a vertex that keeps landing near an edge gives up after this many.
constexpr int kMaxPerturbPasses = 64;
constexpr int32_t kUnclassified = -999;

bool nearBox(const Point2D& p, const Point2D& a, const Point2D& b, double d) {
    return p.x >= std::min(a.x, b.x) - d && p.x <= std::max(a.x, b.x) + d && p.y >= std::min(a.y, b.y) - d &&
           p.y <= std::max(a.y, b.y) + d;
}

// Whether the segments a-b and c-d lie apart in y by more than d, as nearBox sees it in both directions: then
// no end of one lies within d of the other, and their boxes do not meet, so they cannot cross either.
bool apartInY(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& dd, double d) {
    const double low1 = std::min(a.y, b.y), high1 = std::max(a.y, b.y);
    const double low2 = std::min(c.y, dd.y), high2 = std::max(c.y, dd.y);
    return (high2 < low1 - d && low1 > high2 + d) || (high1 < low2 - d && low2 > high1 + d);
}

// Whether p and q lie on one side of the line through a and b by far more than any rounding of the lines'
// signed distances, without setting the lines up: then the segments cannot cross as Line2D::intersectSegment
// finds it (both signed distances have one sign, which puts the crossing outside the segment). Lines too short
// for a direction of their own are left to the full test. largest: the largest magnitude among the four points'
// coordinates, which sets the allowance.
inline bool clearlyApartWithin(const Point2D& a, const Point2D& b, const Point2D& p, const Point2D& q, double largest) {
    const Point2D d = b - a;
    const double length2 = d.lengthSquared();
    if (!(length2 > 2e-5)) return false;
    const double sideP = d.cross(p - a), sideQ = d.cross(q - a);
    const double scale = 1.0 + largest;
    // |signed distance| = |side| / |d|, against an allowance of 1e-12 x scale: squared on both sides.
    const double allowance2 = 1e-24 * scale * scale * length2;
    return ((sideP > 0.0) == (sideQ > 0.0)) && sideP * sideP > allowance2 && sideQ * sideQ > allowance2;
}

// clearlyApartWithin, the largest magnitude found here.
bool clearlyApart(const Point2D& a, const Point2D& b, const Point2D& p, const Point2D& q) {
    return clearlyApartWithin(a, b, p, q,
                              std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(p.x),
                                        std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)}));
}

// nearBox on a record of the pair walk, whose box holds the same minima and maxima.
inline bool nearBox(const Point2D& p, const EdgePairSweep::Edge& e, double d) {
    return p.x >= e.left - d && p.x <= e.right + d && p.y >= e.bottom - d && p.y <= e.top + d;
}

// False only where findCrossing would turn the pair (sharing no vertex) away by its box in y or by clearlyApart,
// with the same arithmetic on the same positions.
inline bool mayCross(const EdgePairSweep::Edge& e1, const EdgePairSweep::Edge& e2) {
    if (e1.top < e2.bottom || e2.top < e1.bottom) return false;
    const double largest = std::max(e1.largest, e2.largest);
    return !clearlyApartWithin(e1.start, e1.end, e2.start, e2.end, largest) &&
           !clearlyApartWithin(e2.start, e2.end, e1.start, e1.end, largest);
}

// Whether every end of either edge lies farther than d from the other's line, as Line2D measures it, with room
// to spare for the rounding of both measures (a few units in the last place of the largest coordinate): then none
// of the pair's nudges moves anything, and no line needs setting up. Lines too short for a direction of their own,
// and coordinates large enough to overflow the squares, are left to the nudges themselves.
inline bool farFromLines(const EdgePairSweep::Edge& e1, const EdgePairSweep::Edge& e2, double d) {
    const double largest = std::max(e1.largest, e2.largest);
    if (!(largest < 1e15)) return false;
    const double reach = d + 1e-10 * (1.0 + largest);
    auto far = [reach](const Point2D& a, const Point2D& b, const Point2D& p) {
        const Point2D direction = b - a;
        const double length2 = direction.lengthSquared();
        if (!(length2 > 2e-5)) return false;
        const double side = direction.cross(p - a);
        return side * side > reach * reach * length2;
    };
    return far(e1.start, e1.end, e2.start) && far(e1.start, e1.end, e2.end) && far(e2.start, e2.end, e1.start) &&
           far(e2.start, e2.end, e1.end);
}

// The records of the pair walk compare maxima found in another order than the direct tests', which only
// agrees for numbers.
bool allFinite(const DynArray<Point2D>& points) {
    for (const Point2D& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// Beyond this the rounding of the grid's distances outgrows the perturbation distance, and the near walk's
// allowance would take in every pair: the compact walk is cheaper there.
constexpr double kLargestForNearWalk = 1e8;

double largestMagnitude(const DynArray<Point2D>& points) {
    double largest = 0.0;
    for (const Point2D& p : points) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    return largest;
}

// The edge numbers in order of their vertex, those of one vertex in their own order: a counting sort where the
// vertex numbers lie within a few times the edge count of each other, as they do after any edit of a shape,
// and the stable sort it stands for otherwise.
void edgesByVertex(const DynArray<IndexPair>& edges, DynArray<int32_t>& order) {
    const int32_t n = edges.count();
    order.setCount(n);
    if (n == 0) return;
    int32_t lowest = edges[0].vertexID, highest = lowest;
    for (const IndexPair& e : edges) {
        lowest = std::min(lowest, e.vertexID);
        highest = std::max(highest, e.vertexID);
    }
    constexpr int64_t kKeysPerEdge = 4;
    if (static_cast<int64_t>(highest) - lowest >= kKeysPerEdge * n + 16) {
        for (int32_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&edges](int32_t a, int32_t b) { return edges[a].vertexID < edges[b].vertexID; });
        return;
    }
    DynArray<int32_t> firstAt;
    const int32_t keys = highest - lowest + 1;
    firstAt.setCount(keys + 1);
    for (int32_t k = 0; k <= keys; ++k) firstAt[k] = 0;
    for (const IndexPair& e : edges) ++firstAt[e.vertexID - lowest + 1];
    for (int32_t k = 0; k < keys; ++k) firstAt[k + 1] += firstAt[k];
    for (int32_t i = 0; i < n; ++i) order[firstAt[edges[i].vertexID - lowest]++] = i;
}

struct CutNode {
    int32_t edge;
    double t;
    int32_t vertex;
};
} // namespace

void PolyShape2::edgeXRanges(DynArray<Point2D>& ranges) const {
    const int32_t n = prec.count();
    ranges.setCount(n);
    for (int32_t i = 0; i < n; ++i) {
        ranges[i] = kEmptyRange;
        if (!isLive(i) || !isLive(prec[i].next)) continue;
        const double x0 = vertexPoint(i).x, x1 = vertexPoint(prec[i].next).x;
        ranges[i] = Point2D(std::min(x0, x1), std::max(x0, x1));
    }
}

// The crossing of the segments of edges e1 and e2, as the splitting finds it: false when they share a vertex,
// their boxes do not meet in y, or the segments do not cross.
bool PolyShape2::findCrossing(int32_t e1, int32_t e2, CrossingFound* found) const {
    const int32_t a = prec[e1].vertexID, b = prec[prec[e1].next].vertexID;
    const int32_t c = prec[e2].vertexID, d = prec[prec[e2].next].vertexID;
    if (a == b || a == c || a == d || b == c || b == d || c == d) return false;
    // Segments whose boxes do not meet in y cannot cross.
    if (std::max(points[a].y, points[b].y) < std::min(points[c].y, points[d].y) ||
        std::max(points[c].y, points[d].y) < std::min(points[a].y, points[b].y))
        return false;
    if (clearlyApart(points[a], points[b], points[c], points[d]) ||
        clearlyApart(points[c], points[d], points[a], points[b]))
        return false;
    const Line2D l1(points[a], points[b]), l2(points[c], points[d]);
    double t1;
    if (!l1.intersectSegment(l2, &t1)) return false;
    const Point2D x = l1.pointAt(t1);
    *found = CrossingFound{e1, e2, a, b, t1, l2.paramOf(x), x};
    return true;
}

int PolyShape2::perturbVertices(double d, PairWalk pairWalk) {
    perturbAndFindCrossings(d, nullptr, pairWalk);
    return 0;
}

bool PolyShape2::perturbAndFindCrossings(double d, DynArray<CrossingFound>* crossings, PairWalk pairWalk) {
    dropEdgeIndexes(); // what the decomposition remembers about corners holds only for the old positions
    // A generator of its own per call: the result does not depend on what else drew random numbers, and
    // shapes can be cleaned on several threads at once.
    std::minstd_rand random(1);
    auto draw = [&random]() {
        return static_cast<double>(random() - random.min()) / (random.max() - random.min() + 1.0);
    };
    DynArray<Point2D> ranges;
    DynArray<int32_t> from, to;
    for (int pass = 0; pass < kMaxPerturbPasses; ++pass) {
        edgeXRanges(ranges);
        bool moved = false;
        // The pass that moves nothing walks the very pairs the splitting would walk, over the same positions:
        // the crossings are found on the way rather than in a sweep of their own.
        if (crossings) crossings->setCount(0);
        EdgePairSweep* compact = nullptr;
        NearPairWalk* near = nullptr;
        // The nudges of a pair whose ends lie near the other's box.
        auto nudgeNear = [&](int32_t a, int32_t b, int32_t c, int32_t dd) {
            const Line2D l1(points[a], points[b]), l2(points[c], points[dd]);
            auto nudge = [&](const Line2D& line, int32_t v) {
                const double t = line.paramOf(points[v]);
                if (std::fabs(line.signedDistance(points[v])) >= d || t < 0.0 || t > 1.0) return;
                const double r1 = draw(), r2 = draw();
                points[v] += Point2D((r1 - 0.5) * 2.0 * d, (r2 - 0.5) * 2.0 * d);
                moved = true;
                if (near)
                    near->vertexMoved(v);
                else if (compact)
                    compact->vertexMoved(v);
            };
            nudge(l1, c);
            nudge(l1, dd);
            nudge(l2, a);
            nudge(l2, b);
        };
        const bool records = pairWalk != PairWalk::Direct && allFinite(points);
        if (records) {
            const int32_t n = prec.count();
            from.setCount(n);
            to.setCount(n);
            for (int32_t i = 0; i < n; ++i) {
                const bool takesPart = isLive(i) && isLive(prec[i].next);
                from[i] = takesPart ? prec[i].vertexID : -1;
                to[i] = takesPart ? prec[prec[i].next].vertexID : -1;
            }
            EdgePairSweep sweep(ranges, from, to, points);
            compact = &sweep;
            // The same tests as the direct walk's below, on the records: each one that turns a pair away here
            // would have turned it away there.
            auto visit = [&](const EdgePairSweep::Edge& e1, const EdgePairSweep::Edge& e2) {
                const int32_t a = e1.from, b = e1.to, c = e2.from, dd = e2.to;
                const bool shared = a == b || a == c || a == dd || b == c || b == dd || c == dd;
                if (crossings && !moved && !shared && mayCross(e1, e2)) {
                    CrossingFound found;
                    if (findCrossing(e1.edge, e2.edge, &found)) crossings->append(found);
                }
                if (shared) return;
                if (!nearBox(e2.start, e1, d) && !nearBox(e2.end, e1, d) && !nearBox(e1.start, e2, d) &&
                    !nearBox(e1.end, e2, d))
                    return;
                if (farFromLines(e1, e2, d)) return;
                nudgeNear(a, b, c, dd);
            };
            const double largest = largestMagnitude(points);
            if (pairWalk == PairWalk::Near && largest < kLargestForNearWalk) {
                // Every pair that nudges has an end within d of the other edge (as Line2D measures it, rounding
                // aside), and every pair that crosses meets: the rest would be turned away by the tests above.
                NearPairWalk walk(sweep, ranges, from, to, points, d * (1.0 + 1e-9) + 2e-9 * (1.0 + largest),
                                  crossings != nullptr, d);
                near = &walk;
                walk.walk(visit);
                near = nullptr;
            } else {
                sweep.walk(d, visit);
            }
        } else {
            IntervalSweep sweep(&ranges);
            int32_t e1, e2;
            while (sweep.nextPair(&e1, &e2)) {
                const int32_t a = prec[e1].vertexID, b = prec[prec[e1].next].vertexID;
                const int32_t c = prec[e2].vertexID, dd = prec[prec[e2].next].vertexID;
                // The sweep pairs edges that overlap in x; most of them lie apart in y and end here, where
                // neither the crossing nor the nudges could find anything.
                if (apartInY(points[a], points[b], points[c], points[dd], d)) continue;
                if (crossings && !moved) {
                    CrossingFound found;
                    if (findCrossing(e1, e2, &found)) crossings->append(found);
                }
                if (a == b || a == c || a == dd || b == c || b == dd || c == dd) continue;
                // A point within d of a segment lies in the segment's box grown by d: most pairs end here,
                // before any line is set up.
                if (!nearBox(points[c], points[a], points[b], d) && !nearBox(points[dd], points[a], points[b], d) &&
                    !nearBox(points[a], points[c], points[dd], d) && !nearBox(points[b], points[c], points[dd], d))
                    continue;
                nudgeNear(a, b, c, dd);
            }
        }
        if (!moved) return true;
    }
    return false;
}

int PolyShape2::splitAtIntersections() {
    DynArray<Point2D> ranges;
    edgeXRanges(ranges);
    DynArray<CrossingFound> crossings;
    IntervalSweep sweep(&ranges);
    int32_t e1, e2;
    while (sweep.nextPair(&e1, &e2)) {
        CrossingFound found;
        if (findCrossing(e1, e2, &found)) crossings.append(found);
    }
    splitAtCrossings(crossings);
    return 0;
}

void PolyShape2::splitAtCrossings(const DynArray<CrossingFound>& crossings) {
    DynArray<CutNode> nodes;
    for (const CrossingFound& found : crossings) {
        const int32_t vx = appendPointOnEdge(found.at, found.from, found.to, found.t1);
        nodes.append(CutNode{found.e1, found.t1, vx});
        nodes.append(CutNode{found.e2, found.t2, vx});
    }
    // Along each edge in order of the parameter; equal parameters keep the order they were found in.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const CutNode& p, const CutNode& q) { return p.edge != q.edge ? p.edge < q.edge : p.t < q.t; });
    int32_t current = -1, owner = -1;
    for (int32_t k = 0; k < nodes.count(); ++k) {
        if (nodes[k].edge != owner) owner = current = nodes[k].edge;
        const int32_t split = appendEdge(nodes[k].vertex, prec[current].next);
        prec[current].next = split;
        current = split;
    }
}

int PolyShape2::classifyEdges(DynArray<int32_t>& values, WindingSearch search) const {
    const int32_t n = prec.count();
    values.setCount(n);
    for (int32_t i = 0; i < n; ++i) values[i] = kUnclassified;
    DynArray<SweepEdge> records;
    DynArray<WindingTest> tests;
    DynArray<WindingSums> sums;
    for (int sweepPass = 0; sweepPass < 2; ++sweepPass) {
        // The second sweep runs in the frame turned a quarter turn, where steep edges become flat.
        auto position = [sweepPass](const Point2D& p) { return sweepPass == 0 ? p.x : -p.y; };
        auto height = [sweepPass](const Point2D& p) { return sweepPass == 0 ? p.y : p.x; };
        // At most one record and one test per edge: sized at once and written in place, field by field,
        // rather than built aside and copied in.
        records.setCount(n);
        tests.setCount(n);
        SweepEdge* record = records.data();
        WindingTest* test = tests.data();
        int32_t recordCount = 0, testCount = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!isLive(i) || !isLive(prec[i].next)) continue;
            const Point2D& q = vertexPoint(i);
            const Point2D& p = vertexPoint(prec[i].next);
            const double pq = position(q), pp = position(p);
            if (pq == pp) continue;
            SweepEdge& r = record[recordCount];
            r.min = std::min(pq, pp);
            r.max = std::max(pq, pp);
            r.direction = pp < pq ? 1 : -1;
            r.slope = (height(p) - height(q)) / (pp - pq);
            r.intercept = height(q) - r.slope * pq;
            r.edge = i;
            const int32_t id = recordCount++;
            if (sweepPass == 0 ? std::fabs(r.slope) <= 1.0 : values[i] == kUnclassified)
                test[testCount++] = WindingTest{id, (r.min + r.max) / 2.0};
        }
        records.setCount(recordCount);
        tests.setCount(testCount);
        sumWindings(records, tests, search, sums);
        for (int32_t t = 0; t < testCount; ++t) {
            const SweepEdge& r = records[tests[t].record];
            const int32_t above = sums[t].above, below = sums[t].below;
            // An edge with nothing counted on either side has nothing above it.
            int32_t value;
            if (above == 0)
                value = std::min(r.direction, 0);
            else if (below == 0)
                value = std::min(-r.direction, 0);
            else
                value = r.direction == -1 ? -below : above;
            values[r.edge] = value;
        }
    }
    return 0;
}

bool PolyShape2::hasCrossingEdges() const {
    DynArray<Point2D> ranges;
    edgeXRanges(ranges);
    IntervalSweep sweep(&ranges);
    int32_t e1 = 0, e2 = 0;
    CrossingFound found;
    // Ends that touch (a loop closed through a repeated point, loops meeting at a corner) are no crossing.
    constexpr double kInside = 1e-9;
    while (sweep.nextPair(&e1, &e2)) {
        if (!isLive(e1) || !isLive(e2) || !isLive(prec[e1].next) || !isLive(prec[e2].next)) continue;
        if (findCrossing(e1, e2, &found) && found.t1 > kInside && found.t1 < 1 - kInside && found.t2 > kInside &&
            found.t2 < 1 - kInside)
            return true;
    }
    return false;
}

int PolyShape2::resolveOverlaps(PairWalk pairWalk) {
    // Most outlines of glyphs already are the boundary of their union: then only the clean-up has work to do.
    if (resolutionKeepsEveryEdge(kPerturbDistance))
        dropEdgeIndexes();
    else
        cutAndDropInnerEdges(pairWalk);
    removeCollinear(0.001);
    compact();
    return 0;
}

void PolyShape2::cutAndDropInnerEdges(PairWalk pairWalk) {
    DynArray<CrossingFound> crossings;
    if (perturbAndFindCrossings(kPerturbDistance, &crossings, pairWalk))
        splitAtCrossings(crossings);
    else
        splitAtIntersections();
    DynArray<int32_t> values;
    classifyEdges(values);
    const int32_t n = prec.count();
    for (int32_t i = 0; i < n; ++i)
        if (values[i] != 0) prec[i].next = -1;

    // Where two edges start at one crossing vertex, the one its predecessor still points at takes over the
    // successor of the boundary edge that leaves the crossing.
    DynArray<int32_t> byVertex;
    edgesByVertex(prec, byVertex);
    for (int32_t k = 0; k + 1 < n; ++k) {
        const int32_t a = byVertex[k], b = byVertex[k + 1];
        const int32_t v = prec[a].vertexID;
        if (v < 0 || v != prec[b].vertexID) continue;
        const bool aNext = prec[a].next >= 0, bNext = prec[b].next >= 0;
        // Two live entries on one vertex stay as they are: merging them would join two loops.
        if (aNext && !bNext) {
            prec[b].next = prec[a].next;
            prec[a].next = -1;
        } else if (!aNext && bNext) {
            prec[a].next = prec[b].next;
            prec[b].next = -1;
        }
    }
    for (int32_t i = 0; i < n; ++i)
        if (prec[i].next < 0) deleteEdge(i);
    // A chain that leads into a deleted edge cannot close (only numerically inconsistent input leaves one):
    // drop it rather than hand broken loops to the orientation and decomposition.
    bool dropped = true;
    while (dropped) {
        dropped = false;
        for (int32_t i = 0; i < n; ++i) {
            if (prec[i].vertexID >= 0 && !isLive(prec[i].next)) {
                deleteEdge(i);
                dropped = true;
            }
        }
    }
}
