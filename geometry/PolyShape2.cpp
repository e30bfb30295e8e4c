// PolyShape2: a flat, possibly holed, possibly self-overlapping region.
#include "geometry/PolyShape2.h"

#include <algorithm>

#include "foundation/Bounds2.h"
#include "geometry/LoopList.h"

namespace {
constexpr int32_t kPrecGrowStep = 20;
constexpr int32_t kPointGrowStep = 20;
} // namespace

PolyShape2::PolyShape2()
    : gridEdges(0, 10), prec(0, kPrecGrowStep), points(0, kPointGrowStep), attributes(0, kPointGrowStep) {}

int32_t PolyShape2::appendEdge(int32_t vertex, int32_t next) {
    IndexPair e;
    e.vertexID = vertex;
    e.next = next;
    return prec.append(e);
}

void PolyShape2::deleteEdge(int32_t edge) {
    prec[edge].vertexID = -1;
    prec[edge].next = -1;
}

int32_t PolyShape2::appendPointOnEdge(const Point2D& at, int32_t va, int32_t vb, double fraction) {
    int32_t index = points.append(at);
    if (attributes.count() > 0) {
        // Keep the attributes as long as the points; interpolate when both ends have one.
        Point2D value;
        if (va < attributes.count() && vb < attributes.count())
            value = attributes[va] * (1.0 - fraction) + attributes[vb] * fraction;
        attributes.setCount(points.count());
        attributes[index] = value;
    }
    return index;
}

int PolyShape2::clear() {
    dropEdgeIndexes();
    prec.setCount(0);
    points.setCount(0);
    attributes.setCount(0);
    chainCursorActive_ = false;
    return 0;
}

void PolyShape2::addLoop(const DynArray<Point2D>& loopPoints) {
    const int32_t n = loopPoints.count();
    if (n == 0) return;
    const int32_t e = prec.count(), v = points.count();
    // One allocation per loop rather than one per grow step, and the new entries written in place.
    points.setCount(v + n);
    prec.setCount(e + n);
    for (int32_t i = 0; i < n; ++i) {
        points[v + i] = loopPoints[i];
        prec[e + i].vertexID = v + i;
        prec[e + i].next = e + i + 1;
    }
    prec[e + n - 1].next = e;
}

void PolyShape2::setLoops(const LoopList& loops) {
    clear();
    for (int32_t i = 0; i < loops.count(); ++i) addLoop(loops[i]);
}

bool PolyShape2::collectLoop(int32_t start, DynArray<int32_t>& edges, int32_t limit) const {
    edges.setCount(0);
    int32_t e = start;
    do {
        if (!isLive(e) || edges.count() >= limit) return false;
        edges.append(e);
        e = prec[e].next;
    } while (e != start);
    return true;
}

int PolyShape2::isClockwise(int32_t start) const {
    if (start < 0 || start >= prec.count() || prec[start].next < 0) return 1;
    double sum = 0.0;
    int32_t e = start;
    // Bounded by the edge count, so a corrupt list that cycles elsewhere cannot hang the walk.
    for (int32_t steps = 0; steps <= prec.count(); ++steps) {
        int32_t next = prec[e].next;
        if (!isLive(e) || !isLive(next)) return 1;
        const Point2D& r = vertexPoint(e);
        const Point2D& q = vertexPoint(next);
        sum += q.x * r.y - q.y * r.x;
        e = next;
        if (e == start) return sum > 0.0 ? 1 : 0;
    }
    return 1;
}

int PolyShape2::loopContainsPoint(int32_t start, int32_t vertex) const {
    const Point2D& p = points[vertex];
    int right = 0, left = 0;
    int32_t e = start;
    // A loop has at most as many edges as the list, so a walk bounded by the edge count sees every loop whole
    // and still ends on a corrupt list that cycles elsewhere.
    for (int32_t steps = 0; steps <= prec.count(); ++steps) {
        if (!isLive(e)) break;
        int32_t next = prec[e].next;
        if (!isLive(next)) break;
        const Point2D& r = vertexPoint(e);
        const Point2D& q = vertexPoint(next);
        if (q.y != r.y && std::min(r.y, q.y) <= p.y && p.y < std::max(r.y, q.y)) {
            double x = r.x + (p.y - r.y) / (q.y - r.y) * (q.x - r.x);
            if (x > p.x)
                ++right;
            else
                ++left;
        }
        e = next;
        if (e == start) break;
    }
    // An odd count of crossings means the ray met the loop where it touches itself: outside is the safe answer.
    if ((right + left) % 2 != 0) return 0;
    return (right % 2 == 1 && left % 2 == 1) ? 1 : 0;
}

namespace {

// Turns every link of the loop through start, which is known to close.
void turnClosedLoop(DynArray<IndexPair>& edges, int32_t start) {
    int32_t previous = start;
    int32_t e = edges[start].next;
    while (e != start) {
        const int32_t next = edges[e].next;
        edges[e].next = previous;
        previous = e;
        e = next;
    }
    edges[start].next = previous;
}

} // namespace

void PolyShape2::reverseLoop(int32_t start) {
    dropEdgeIndexes();
    // Walked once to see that the loop closes (a broken one is left as it is), then turned link by link on a
    // second walk, which needs no list of its edges.
    int32_t e = start, length = 0;
    do {
        if (!isLive(e) || length > prec.count()) return;
        ++length;
        e = prec[e].next;
    } while (e != start);
    turnClosedLoop(prec, start);
}

int32_t PolyShape2::nestLoops(DynArray<int32_t>& starts, DynArray<int32_t>& depths, bool orient) {
    starts.setCount(0);
    const int32_t n = prec.count();
    // Each edge's loop, then the loops in order of their boxes' areas (at most one loop per edge), in one block.
    DynArray<int32_t> block;
    block.setCount(2 * n);
    int32_t* const mark = block.data();
    std::fill_n(mark, n, -1);
    // Each loop's box, and whether it runs clockwise as isClockwise finds it, summed on the walk that finds the
    // loop where that walk comes back to its start; a loop that does not close asks isClockwise itself.
    constexpr int32_t kAskLater = -1;
    struct LoopFound {
        Bounds2 box;
        int32_t clockwise;
    };
    DynArray<LoopFound> found;
    const IndexPair* const edges = prec.data();
    const Point2D* const at = points.data();
    const LiveTest live = liveTest();
    for (int32_t i = 0; i < n; ++i) {
        if (mark[i] >= 0 || !live(i) || edges[i].next < 0) continue;
        const int32_t loop = starts.append(i);
        LoopFound f;
        // The terms of isClockwise's sum in its order: each edge's is added on reaching the edge after it.
        double sum = 0.0;
        const Point2D* r = nullptr;
        int32_t e = i;
        for (int32_t steps = 0; steps <= n && live(e) && mark[e] < 0; ++steps) {
            mark[e] = loop;
            const Point2D& q = at[edges[e].vertexID];
            f.box.extendByPoint(q);
            if (r) sum += q.x * r->y - q.y * r->x;
            r = &q;
            e = edges[e].next;
        }
        if (e == i) {
            const Point2D& q = at[edges[i].vertexID];
            sum += q.x * r->y - q.y * r->x;
        }
        f.clockwise = e == i ? (sum > 0.0 ? 1 : 0) : kAskLater;
        found.append(f);
    }
    const int32_t loops = starts.count();
    int32_t* const order = mark + n;
    for (int32_t l = 0; l < loops; ++l) order[l] = l;
    auto area = [&](int32_t l) {
        const Bounds2& b = found[l].box;
        return (b.xmax - b.xmin) * (b.ymax - b.ymin);
    };
    // By area, equal areas in loop order. Few loops, none of NaN area, sort in place as the stable sort would,
    // without its buffer.
    constexpr int32_t kFewLoops = 16;
    bool ordered = loops <= kFewLoops;
    for (int32_t l = 0; l < loops && ordered; ++l) ordered = area(l) == area(l);
    if (ordered) {
        for (int32_t k = 1; k < loops; ++k) {
            const int32_t l = order[k];
            int32_t j = k;
            for (; j > 0 && area(l) < area(order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = l;
        }
    } else {
        std::stable_sort(order, order + loops, [&](int32_t a, int32_t b) { return area(a) < area(b); });
    }

    depths.setCount(loops);
    for (int32_t k = 0; k < loops; ++k) {
        const int32_t l = order[k];
        const Bounds2& inner = found[l].box;
        int32_t depth = 0;
        for (int32_t m = k + 1; m < loops; ++m) {
            const Bounds2& outer = found[order[m]].box;
            if (outer.xmin <= inner.xmin && outer.xmax >= inner.xmax && outer.ymin <= inner.ymin &&
                outer.ymax >= inner.ymax && loopContainsPoint(starts[order[m]], prec[starts[l]].vertexID))
                ++depth;
        }
        depths[l] = depth;
    }
    int32_t turned = 0;
    if (orient) {
        // Turning one loop leaves the links of every other loop as they were, and so their sums.
        for (int32_t l = 0; l < loops; ++l) {
            const bool closed = found[l].clockwise != kAskLater;
            const int clockwise = closed ? found[l].clockwise : isClockwise(starts[l]);
            if ((depths[l] % 2 == 0) != (clockwise == 1)) continue;
            if (closed) {
                if (turned == 0) dropEdgeIndexes();
                turnClosedLoop(prec, starts[l]);
            } else {
                reverseLoop(starts[l]);
            }
            ++turned;
        }
    }
    return turned;
}

int PolyShape2::findLoops(DynArray<int32_t>& starts, DynArray<int32_t>& depths, bool orient) {
    nestLoops(starts, depths, orient);
    return 0;
}

int PolyShape2::orientLoopsByNesting() {
    // Loops that the last orientation left as they were, or that the proof of the resolution's fast path found
    // turned as their nesting asks, would not be turned now while they stay as they are.
    if (nesting_.oriented() && nesting_.describes(prec, points)) return 0;
    nesting_.forget();
    const int32_t turned = nestLoops(nesting_.starts(), nesting_.depths(), true);
    nesting_.keep(prec, points, turned == 0);
    return 0;
}

int32_t PolyShape2::findPredecessor(int32_t edge) const {
    for (int32_t i = 0; i < prec.count(); ++i)
        if (prec[i].vertexID >= 0 && prec[i].next == edge) return i;
    return -1;
}
