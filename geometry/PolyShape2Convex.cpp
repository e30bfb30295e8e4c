// Convex decomposition: oriented loops taken apart into convex pieces, one piece per call.
#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Bounds2.h"
#include "geometry/PolyShape2.h"

namespace {
// The grid has at most 50 x 50 cells; small outlines get about one vertex per cell, so that a query does not
// walk hundreds of empty cells.
constexpr int32_t kMaxGridCells = 50;
// From this many grid points on, the obstacle search goes through the tree of boxes; below it the grid walk is
// cheaper (glyph outlines hold a few hundred points at most; combs, stars and rough rings cross between 500 and
// 1,500 reflex points).
constexpr int32_t kObstacleTreeFromPoints = 1024;
constexpr int32_t kMaxChainLines = 256;
// Only the triangle's own corners are no obstacle: a separate vertex even a hair away from one of them can
// still lie inside the triangle, where the cut-off piece would cover it.
constexpr double kMinCandidateDistanceSquared = 1e-18;
// A vertex this close outside the triangle still blocks it. Crossing vertices of the overlap resolution lie on
// the lines of the edges they split, so a diagonal often passes through one of them within rounding; letting
// it pass would leave a loop that turns back on itself.
constexpr double kOnTriangleEdge = 1e-7;
// A vertex this close outside the diagonal that closes a piece blocks it too. Loops of a face that touch along a
// line (a counter whose straight side is the stem of the next letter) come out of the offset a few millionths
// apart; a piece closed past such a vertex would leave a sliver of no area between its diagonal and the touching
// loop, which no polygon can cover without a T-junction.
constexpr double kNearClosingDiagonal = 1e-5;
// The work of a walk that stops at its second corner: one step to each of the next two edges and one test
// against the line of the first edge.
constexpr int64_t kSecondCornerStopWork = 3;
// After this many remembered stops stepped over in one call, the shape is one where the same long runs of them
// come back call after call, and the index that steps over them in bulk is started. Below it, keeping the
// index up to date would cost more than the steps it saves.
constexpr int32_t kStopsBeforeBulkSteps = 1024;

// The line of a chain edge. A plain line takes the normal (1, 0) for a direction shorter than about 0.003, which
// would make the convexity test and the obstacle ranking meaningless on small or finely divided outlines; a
// chain edge keeps its true normal at any length above zero.
// Worked out here rather than through Line2D::set and a correction: the walk sets up one line per step, and
// inline its square root and division overlap the tests around them. The values are the plain line's wherever
// that one keeps its true normal. Written in place, as the walk keeps its lines in one block.
void setChainLine(Line2D& line, const Point2D& from, const Point2D& to) {
    line.origin = from;
    line.direction = to - from;
    const double lengthSquared = line.direction.lengthSquared();
    line.normal = lengthSquared > 0.0 ? line.direction.leftNormal() / std::sqrt(lengthSquared) : Point2D(1.0, 0.0);
    line.c = -line.normal.dot(from);
}
// Whether every vertex of a chain lies within kNearClosingDiagonal of the diagonal that would close it: a piece
// of no area, whose diagonal runs along its own middle vertices. Its neighbours would meet those vertices in
// T-junctions.
bool flatChain(const PolyShape2& shape, const int32_t* chain, int32_t n) {
    const Point2D& from = shape.points[shape.prec[chain[0]].vertexID];
    const Point2D direction = shape.points[shape.prec[chain[n - 1]].vertexID] - from;
    const double limit = kNearClosingDiagonal * kNearClosingDiagonal * direction.lengthSquared();
    for (int32_t k = 1; k + 1 < n; ++k) {
        const double cross = direction.cross(shape.points[shape.prec[chain[k]].vertexID] - from);
        if (cross * cross > limit) return false;
    }
    return true;
}

// The block of the array with room for one element past the first count, which it keeps.
template <class T>
T* roomForOneMore(DynArray<T>& block, int32_t count) {
    block.setCount(count);
    block.ensureRoom(count + 1);
    return block.data();
}

// Whether the segments a-b and c-d cross at a point inside both.
bool segmentsCross(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d) {
    const double c1 = (b - a).cross(c - a), c2 = (b - a).cross(d - a);
    const double c3 = (d - c).cross(a - c), c4 = (d - c).cross(b - c);
    return ((c1 > 0.0 && c2 < 0.0) || (c1 < 0.0 && c2 > 0.0)) && ((c3 > 0.0 && c4 < 0.0) || (c3 < 0.0 && c4 > 0.0));
}

// Whether p lies strictly inside the counter-clockwise triangle a, b, c.
bool strictlyInside(const Point2D& p, const Point2D& a, const Point2D& b, const Point2D& c) {
    return (b - a).cross(p - a) > 0.0 && (c - b).cross(p - b) > 0.0 && (a - c).cross(p - c) > 0.0;
}
} // namespace

inline void PolyShape2::linkAtVertex(int32_t edge) {
    const int32_t v = prec[edge].vertexID;
    if (v < 0 || v >= firstAtVertex_.count()) return;
    while (nextAtVertex_.count() <= edge) nextAtVertex_.append(-1);
    nextAtVertex_[edge] = firstAtVertex_[v];
    firstAtVertex_[v] = edge;
}

int PolyShape2::buildVertexGrid() {
    // The counts and blocks are read once: every store below goes through an int32_t pointer, which the
    // compiler would otherwise have to assume may change the arrays' own counts, reloading them per element.
    const int32_t edgeCount = prec.count(), pointCount = points.count();
    const IndexPair* edges = prec.data();
    const Point2D* at = points.data();
    const LiveTest live = liveTest();
    vertexUse_.setCount(pointCount);
    int32_t* use = vertexUse_.data();
    std::fill_n(use, pointCount, 0);
    // The diagonals append edges: these indexes, as long as the edges' block, then grow only when that grows.
    predOf_.ensureRoom(prec.capacity());
    nextAtVertex_.ensureRoom(prec.capacity());
    // Only a vertex where its loop turns right (or runs straight on) can lie inside a triangle of the walk
    // nearer to the chain's last edge than every other vertex inside it: the boundary that enters a triangle
    // turns away from that edge at a reflex vertex. Convex vertices are left out of the grid; they could never
    // win the search.
    predOf_.setCount(edgeCount);
    int32_t* predecessor = predOf_.data();
    std::fill_n(predecessor, edgeCount, -1);
    firstAtVertex_.setCount(pointCount);
    int32_t* firstAt = firstAtVertex_.data();
    std::fill_n(firstAt, pointCount, -1);
    nextAtVertex_.setCount(edgeCount);
    int32_t* nextAt = nextAtVertex_.data();
    for (int32_t i = edgeCount - 1; i >= 0; --i) {
        nextAt[i] = -1;
        if (!live(i) || !live(edges[i].next)) continue;
        predecessor[edges[i].next] = i;
        // Linked at its vertex, as linkAtVertex does.
        const int32_t v = edges[i].vertexID;
        nextAt[i] = firstAt[v];
        firstAt[v] = i;
    }
    indexedEdges_ = edgeCount;
    gridEdges.setCount(edgeCount);
    gridVertices_.setCount(edgeCount);
    DynArray<Point2D>& gridPoints = gridPoints_;
    gridPoints.setCount(edgeCount);
    int32_t* entryEdge = gridEdges.data();
    int32_t* entryVertex = gridVertices_.data();
    Point2D* entryPoint = gridPoints.data();
    int32_t entries = 0;
    for (int32_t i = 0; i < edgeCount; ++i) {
        if (!live(i) || edges[i].next < 0) continue;
        const int32_t vertex = edges[i].vertexID;
        ++use[vertex];
        const int32_t before = predecessor[i], after = edges[i].next;
        const Point2D& v = at[vertex];
        if (before >= 0 && live(after) && (v - at[edges[before].vertexID]).cross(at[edges[after].vertexID] - v) > 0.0)
            continue;
        entryEdge[entries] = i;
        entryVertex[entries] = vertex;
        entryPoint[entries] = v;
        ++entries;
    }
    gridEdges.setCount(entries);
    gridVertices_.setCount(entries);
    gridPoints.setCount(entries);
    const int32_t cells =
        std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(gridPoints.count()))), 1, kMaxGridCells);
    grid.build(gridPoints, cells, cells);
    const DynArray<int32_t>& visitOrder = grid.visitOrder();
    gridByVisit_.setCount(visitOrder.count());
    for (int32_t k = 0; k < visitOrder.count(); ++k)
        gridByVisit_[k] = GridEntry{gridPoints[visitOrder[k]], gridVertices_[visitOrder[k]]};
    obstaclesByTree_ = gridPoints.count() >= kObstacleTreeFromPoints;
    if (obstaclesByTree_) {
        gridRanks_.setCount(gridPoints.count());
        for (int32_t k = 0; k < visitOrder.count(); ++k) gridRanks_[visitOrder[k]] = k;
        obstacleTree_.build(gridPoints, gridRanks_);
    }
    chainMarks_.setCount(pointCount);
    std::fill_n(chainMarks_.data(), pointCount, 0);
    chainStamp_ = 0;
    liveSkip_.setCount(0);
    secondCornerStops_.setCount(0);
    settledPrefix_ = 0;
    stopScanLive_ = false;
    // One piece may spend kConvexWorkBound; the whole decomposition may spend twice that, or what a walk
    // over every pair of edges costs, whichever is more. Legitimate shapes stay far below it; a degenerate one
    // that keeps yielding pieces without progress ends like one that ran out of work.
    const int64_t wideEdgeCount = edgeCount;
    decompositionWork_ = 0;
    decompositionWorkBound_ = std::max<int64_t>(2 * kConvexWorkBound, 1000 * wideEdgeCount * wideEdgeCount);
    walkMemo_.clear();
    returnedVertices_ = 0;
    return 0;
}

// Inline, as is the predecessor look-up below: every edge of every piece passes through both, and a call
// would cost more than their few tests.
inline void PolyShape2::releaseEdge(int32_t edge) {
    // Edges are released only with the rest of their piece or along the chain cut off behind its first edge,
    // whose walk is unsettled before it changes: the walks that read this edge are those of the piece itself.
    settledPrefix_ = std::min(settledPrefix_, edge);
    const int32_t v = prec[edge].vertexID;
    if (v >= 0 && v < vertexUse_.count()) --vertexUse_[v];
    deleteEdge(edge);
    if (stopScanLive_) stopScan_.erase(edge);
}

void PolyShape2::addDiagonal(int32_t a, int32_t b) {
    const int32_t p = predecessorOf(b);
    if (p < 0) return;
    unsettle(a);
    unsettle(p);
    const int32_t afterA = prec[a].next;
    const int32_t aCopy = appendEdge(prec[a].vertexID, afterA);
    prec[a].next = b;
    const int32_t bCopy = appendEdge(prec[b].vertexID, aCopy);
    prec[p].next = bCopy;
    for (int32_t v : {prec[a].vertexID, prec[b].vertexID})
        if (v < vertexUse_.count() && vertexUse_[v]++ == 0) ++returnedVertices_;
    if (predOf_.count() > 0) {
        predOf_.setCount(prec.count());
        predOf_[aCopy] = bCopy;
        predOf_[b] = a;
        predOf_[bCopy] = p;
        if (afterA >= 0 && afterA < predOf_.count()) predOf_[afterA] = aCopy;
    }
    linkAtVertex(aCopy);
    linkAtVertex(bCopy);
    if (indexedEdges_ == prec.count() - 2) indexedEdges_ = prec.count();
}

inline int32_t PolyShape2::predecessorOf(int32_t edge) const {
    // The index follows every link the decomposition changes, so an edge it gives no live predecessor has
    // none (a broken loop); only an unindexed shape needs the search.
    if (indexedEdges_ == prec.count() && edge >= 0 && edge < predOf_.count()) {
        const int32_t p = predOf_[edge];
        return isLive(p) && prec[p].next == edge ? p : -1;
    }
    return findPredecessor(edge);
}

void PolyShape2::dropEdgeIndexes() {
    predOf_.setCount(0);
    firstAtVertex_.setCount(0);
    nextAtVertex_.setCount(0);
    indexedEdges_ = -1;
    liveSkip_.setCount(0);
    secondCornerStops_.setCount(0);
    settledPrefix_ = 0;
    stopScanLive_ = false;
    walkMemo_.clear();
}

void PolyShape2::unsettle(int32_t edge) {
    // The stop scan's index is kept only while the edge indexes are, so that finding the edges before costs
    // no search.
    if (stopScanLive_ && indexedEdges_ != prec.count()) stopScanLive_ = false;
    if (settledPrefix_ == 0 && !stopScanLive_) return;
    const int32_t before = predecessorOf(edge), twoBefore = before >= 0 ? predecessorOf(before) : -1;
    if (stopScanLive_) {
        if (before < 0 || twoBefore < 0) {
            stopScanLive_ = false;
        } else {
            for (const int32_t read : {edge, before, twoBefore}) stopScan_.touch(read);
        }
    }
    if (settledPrefix_ == 0) return;
    if (before < 0 || twoBefore < 0) {
        settledPrefix_ = 0;
        return;
    }
    settledPrefix_ = std::min({settledPrefix_, edge, before, twoBefore});
}

void PolyShape2::startStopScan() {
    // Nothing is verified yet, so the index holds from any state on: only the live edges are read.
    if (stopScanLive_ || !obstaclesByTree_ || indexedEdges_ != prec.count()) return;
    const auto deleted = [](const void* shape, int32_t e) {
        return static_cast<const PolyShape2*>(shape)->prec[e].vertexID < 0;
    };
    stopScan_.reset(prec.count(), deleted, this);
    stopScanLive_ = true;
}

template <class Visit>
void PolyShape2::forEachEdgeAt(int32_t v, Visit visit) const {
    // Indexed while a shape is taken apart; otherwise every edge is looked at.
    if (indexedEdges_ == prec.count() && v >= 0 && v < firstAtVertex_.count()) {
        // A list never holds more entries than there are edges; a longer walk would be going round a loop.
        int32_t steps = 0;
        for (int32_t e = firstAtVertex_[v]; e >= 0 && steps <= prec.count(); e = nextAtVertex_[e], ++steps) {
            ++scanWork_;
            if (prec[e].vertexID == v && isLive(prec[e].next) && visit(e)) return;
        }
        return;
    }
    scanWork_ += prec.count();
    for (int32_t e = 0; e < prec.count(); ++e)
        if (prec[e].vertexID == v && isLive(prec[e].next) && visit(e)) return;
}

bool PolyShape2::connected(int32_t v, int32_t w) const {
    bool found = false;
    auto leadsTo = [this, &found](int32_t target) {
        return [this, &found, target](int32_t e) { return found = prec[prec[e].next].vertexID == target; };
    };
    forEachEdgeAt(v, leadsTo(w));
    if (!found) forEachEdgeAt(w, leadsTo(v));
    return found;
}

int32_t PolyShape2::singleLiveEdgeAt(int32_t v) const {
    if (indexedEdges_ != prec.count() || v < 0 || v >= firstAtVertex_.count()) return -1;
    int32_t live = -1, liveCount = 0, entries = 0, steps = 0;
    bool liveIsLast = false;
    for (int32_t e = firstAtVertex_[v]; e >= 0 && steps <= prec.count(); e = nextAtVertex_[e], ++steps) {
        ++entries;
        liveIsLast = prec[e].vertexID == v && isLive(prec[e].next);
        if (liveIsLast) {
            live = e;
            ++liveCount;
        }
    }
    if (liveCount != 1 || !liveIsLast) return -1;
    // The charge of a walk over the whole list, which is what forEachEdgeAt takes whether or not the visit
    // stops at the last entry.
    scanWork_ += entries;
    return live;
}

int32_t PolyShape2::edgeFacing(int32_t v, const Point2D& from) const {
    // The only live edge at v is the answer whether or not the direction enters its wedge, so the angles are
    // worked out only where v has more.
    const int32_t single = singleLiveEdgeAt(v);
    if (single >= 0) return single;
    int32_t only = -1, count = 0, facing = -1;
    const Point2D& at = points[v];
    const double toward = std::atan2(from.y - at.y, from.x - at.x);
    forEachEdgeAt(v, [&](int32_t e) {
        ++count;
        only = e;
        const int32_t pred = predecessorOf(e);
        if (pred < 0) return false;
        // The region lies left of the edges: its wedge turns counter-clockwise from the outgoing edge to the
        // incoming one.
        const Point2D& out = vertexPoint(prec[e].next);
        const Point2D& in = vertexPoint(pred);
        const double start = std::atan2(out.y - at.y, out.x - at.x);
        auto turn = [start](double angle) {
            double t = std::fmod(angle - start, 2.0 * kExactPi);
            return t < 0.0 ? t + 2.0 * kExactPi : t;
        };
        const double wedge = turn(std::atan2(in.y - at.y, in.x - at.x));
        if (turn(toward) >= (wedge == 0.0 ? 2.0 * kExactPi : wedge)) return false;
        facing = e;
        return true;
    });
    if (facing >= 0) return facing;
    return count == 1 ? only : -1;
}

int32_t PolyShape2::findObstacle(const Point2D& e, const Point2D& m, const Point2D& q, const Bounds2& chainBox,
                                 const Line2D& lastLine, int64_t* work) const {
    Bounds2 triangle;
    triangle.extendByPoint(e);
    triangle.extendByPoint(m);
    triangle.extendByPoint(q);
    // Outside by more than the tolerance on the right of a side; compared squared, as this runs for every
    // candidate of every step.
    const auto side = [](const Point2D& from, const Point2D& to, double tolerance) {
        const Point2D direction = to - from;
        return NearestInTriangleTree::Side{from, direction, tolerance * tolerance * direction.lengthSquared()};
    };
    const NearestInTriangleTree::Side sides[3] = {side(e, m, kOnTriangleEdge), side(m, q, kOnTriangleEdge),
                                                  side(q, e, kNearClosingDiagonal)};
    // A vertex used up by earlier pieces or lying on the chain is no obstacle, nor is one at a corner of the
    // triangle.
    const auto usable = [&](int32_t vertex) { return vertexUse_[vertex] > 0 && chainMarks_[vertex] != chainStamp_; };
    const auto awayFromCorners = [&](const Point2D& c) {
        return !((c - m).lengthSquared() < kMinCandidateDistanceSquared ||
                 (c - q).lengthSquared() < kMinCandidateDistanceSquared ||
                 (c - e).lengthSquared() < kMinCandidateDistanceSquared);
    };
    const auto isCandidate = [&](int32_t k) { return usable(gridVertices_[k]) && awayFromCorners(gridPoints_[k]); };
    if (obstaclesByTree_) {
        // The triangle's box, grown by the tolerance of its sides, within the chain's box.
        const double grow =
            std::max(kNearClosingDiagonal, kOnTriangleEdge * std::sqrt(std::max({sides[0].direction.lengthSquared(),
                                                                                 sides[1].direction.lengthSquared(),
                                                                                 sides[2].direction.lengthSquared()})));
        const double minX = std::max(triangle.xmin - grow, chainBox.xmin);
        const double maxX = std::min(triangle.xmax + grow, chainBox.xmax);
        const double minY = std::max(triangle.ymin - grow, chainBox.ymin);
        const double maxY = std::min(triangle.ymax + grow, chainBox.ymax);
        const auto test = [](const void* context, int32_t k) {
            return (*static_cast<const decltype(isCandidate)*>(context))(k);
        };
        const int32_t found = obstacleTree_.nearest(sides, minX, maxX, minY, maxY, lastLine, test, &isCandidate, work);
        if (found != -2) return found < 0 ? -1 : gridVertices_[found];
    }

    // A small shape, or a distance that is not a number: the first candidate in the grid's order stays the
    // winner, as a walk over the cells finds it. The entries are kept in that order, with their vertices.
    int32_t winner = -1;
    double winnerDistance = 0.0;
    const GridEntry* entries = gridByVisit_.data();
    const auto considerRun = [&](int32_t begin, int32_t end) {
        for (int32_t i = begin; i < end; ++i) {
            // Used vertices and those of the chain are the cheapest to rule out, and nearly half of all.
            const int32_t vertex = entries[i].vertex;
            if (!usable(vertex)) continue;
            const Point2D& c = entries[i].at;
            if ((c.x < chainBox.xmin) | (c.x > chainBox.xmax) | (c.y < chainBox.ymin) | (c.y > chainBox.ymax)) continue;
            if (sides[0].outside(c) || sides[1].outside(c) || sides[2].outside(c) || !awayFromCorners(c)) continue;
            const double distance = lastLine.signedDistance(c);
            if (winner < 0 || distance < winnerDistance) {
                winner = vertex;
                winnerDistance = distance;
            }
        }
    };
    *work +=
        grid.forEachRunNear(triangle.xmin - kNearClosingDiagonal, triangle.xmax + kNearClosingDiagonal,
                            triangle.ymin - kNearClosingDiagonal, triangle.ymax + kNearClosingDiagonal, considerRun);
    return winner;
}

inline void PolyShape2::stampChain(const int32_t* chain, int32_t count, Bounds2* box) {
    // Vertices of the chain itself are never obstacles: the chain is convex, so they lie on or beyond the
    // triangle's edge from E to M, and a diagonal to one of them would only retrace the chain.
    ++chainStamp_;
    *box = Bounds2();
    for (int32_t k = 0; k < count; ++k) {
        chainMarks_[prec[chain[k]].vertexID] = chainStamp_;
        box->extendByPoint(vertexPoint(chain[k]));
    }
}

int32_t PolyShape2::skipDeletedEdges(int32_t from, int64_t* work) {
    // Edges are only deleted or appended while a shape is taken apart, so a run found deleted stays deleted:
    // liveSkip_[k] = j records that the edges k .. j - 1 are all deleted, and every search shortens its path.
    const int32_t n = prec.count();
    if (liveSkip_.count() < n) {
        // As long as the edges' block, so that the diagonals grow this one only when they grow that.
        liveSkip_.ensureRoom(std::max(n, prec.capacity()));
        const int32_t old = liveSkip_.count();
        liveSkip_.setCount(n);
        int32_t* skip = liveSkip_.data();
        for (int32_t k = old; k < n; ++k) skip[k] = k;
    }
    auto step = [this](int32_t k) { return liveSkip_[k] > k ? liveSkip_[k] : k + 1; };
    int32_t live = from;
    while (live < n && prec[live].vertexID < 0) {
        live = step(live);
        ++*work;
    }
    bool shortened = false;
    for (int32_t k = from; k < live && k < n;) {
        const int32_t next = step(k);
        shortened = shortened || liveSkip_[k] != live;
        liveSkip_[k] = live;
        k = next;
    }
    // A later step to the live edge hops differently and is charged differently.
    if (shortened && live < n) touchStopScan(live);
    return live;
}

void PolyShape2::rememberSecondCornerStop(int32_t first, int32_t second, int32_t third) {
    if (secondCornerStops_.count() <= first) {
        // Grown to every edge at once: the first edges of the stops mostly rise, so growing to each one in turn
        // would grow the array at nearly every stop.
        const int32_t old = secondCornerStops_.count();
        secondCornerStops_.ensureRoom(prec.capacity());
        secondCornerStops_.setCount(std::max(first + 1, prec.count()));
        CornerStop* stops = secondCornerStops_.data();
        for (int32_t k = old; k < secondCornerStops_.count(); ++k) stops[k] = CornerStop();
    }
    secondCornerStops_[first] = CornerStop{second, third};
    touchStopScan(first);
}

inline bool PolyShape2::stopsAtSecondCorner(int32_t first) const {
    // The stop depends only on the positions of the three vertices, so it holds as long as the same two live
    // edges still follow the first one.
    if (first >= secondCornerStops_.count()) return false;
    const CornerStop& stop = secondCornerStops_[first];
    return stop.second >= 0 && prec[first].next == stop.second && isLive(stop.second) &&
           prec[stop.second].next == stop.third && isLive(stop.third);
}

int32_t PolyShape2::stepOverRememberedWalk(int32_t first, int32_t entering, int32_t maxCount, Bounds2* box,
                                           int64_t* work) {
    const ConvexWalkMemo::Walk* walk = walkMemo_.find(first);
    if (walk == nullptr || walk->entering != entering || walk->maxCount != maxCount ||
        walk->returnedVertices != returnedVertices_ || *work + walk->work > kConvexWorkBound)
        return -1;
    if (walk->enteringVertex != (entering >= 0 ? prec[entering].vertexID : -1)) return -1;
    // The same links as then, each step again to a live edge short of the first one, and the last step again
    // not closing the loop: every test of those steps gives what it gave.
    const int32_t* edges = walkMemo_.edges(*walk);
    for (int32_t k = 0; k < walk->steps; ++k)
        if (prec[edges[k]].next != edges[k + 1] || !isLive(edges[k + 1]) || edges[k + 1] == first) return -1;
    if (prec[edges[walk->steps]].next == first) return -1;
    if (chainScratch_.capacity() <= walk->steps) chainScratch_.ensureRoom(walk->steps + 1);
    if (linesScratch_.capacity() < walk->steps) linesScratch_.ensureRoom(walk->steps);
    int32_t* const chain = chainScratch_.data();
    Line2D* const lines = linesScratch_.data();
    chain[0] = first;
    for (int32_t k = 1; k <= walk->steps; ++k) {
        chain[k] = edges[k];
        setChainLine(lines[k - 1], vertexPoint(edges[k - 1]), vertexPoint(edges[k]));
    }
    stampChain(chain, walk->steps + 1, box);
    *work += walk->work;
    return walk->steps;
}

int PolyShape2::extractConvexPiece(DynArray<int32_t>& out, int32_t maxCount) {
    if (decompositionWorkBound_ > 0 && decompositionWork_ > decompositionWorkBound_) return 0;
    int64_t work = 0;
    struct ChargeOnReturn {
        int64_t& total;
        const int64_t& work;
        ~ChargeOnReturn() { total += work; }
    } charge{decompositionWork_, work};
    auto exhausted = [&work]() { return work > kConvexWorkBound; };
    // The chain and its lines are written through plain pointers into the scratch blocks, with counts of their
    // own: the arrays' own counts would be stored and loaded again at every step, as the compiler cannot tell
    // them apart from the edge numbers written beside them. The blocks grow only when a chain outgrows them.
    int32_t* chain = chainScratch_.data();
    Line2D* lines = linesScratch_.data();
    int32_t chainRoom = chainScratch_.capacity(), lineRoom = linesScratch_.capacity();
    if (chainMarks_.count() < points.count()) {
        const int32_t old = chainMarks_.count();
        chainMarks_.setCount(points.count());
        for (int32_t v = old; v < points.count(); ++v) chainMarks_[v] = 0;
    }
    if (vertexUse_.count() < points.count()) {
        // Never gridded: nothing can block a triangle.
        const int32_t old = vertexUse_.count();
        vertexUse_.setCount(points.count());
        for (int32_t v = old; v < points.count(); ++v) vertexUse_[v] = 0;
    }

    // Remembered stops serve only pieces of more than two vertices. settledUpTo: the first edge of this call
    // whose walk did more than step over a deleted edge or a remembered stop.
    const bool useStops = maxCount > 2;
    int32_t settledUpTo = -1, stopsStepped = 0;
    for (int32_t s = useStops ? settledPrefix_ : 0; s < prec.count(); ++s) {
        if (exhausted()) return 0;
        if (stopsStepped == kStopsBeforeBulkSteps) startStopScan();
        // Only a step from just past a live edge is the one the index knows: it begins where the deleted edges
        // before its live edge begin.
        const bool stepFromLive = useStops && stopScanLive_ && (s == 0 || isLive(s - 1));
        if (stepFromLive) {
            int64_t charged = 0;
            s = stopScan_.skipVerified(s, kConvexWorkBound - work, &charged);
            work += charged;
            if (s >= prec.count()) return 0;
        }
        const int64_t workBefore = work, reportsBefore = stopScan_.reports();
        const int32_t first = nextLiveEdge(s, &work);
        if (first >= prec.count()) {
            if (useStops && settledUpTo < 0) settledPrefix_ = prec.count();
            return 0;
        }
        if (exhausted()) return 0;
        // Every call looks again from the first live edge past the settled ones, so most walks that stop at once
        // have stopped the same way before. Such a walk takes two steps and one convexity test and is charged
        // that work; the settled edges before are not charged again, which only lets a call on a huge shape go
        // further before the work bound stops it.
        if (useStops && work + kSecondCornerStopWork <= kConvexWorkBound && stopsAtSecondCorner(first)) {
            work += kSecondCornerStopWork;
            ++stopsStepped;
            if (stepFromLive && stopScan_.reports() == reportsBefore) stopScan_.verify(s, first, work - workBefore);
            s = first;
            continue;
        }
        if (useStops && settledUpTo < 0) {
            settledUpTo = first;
            settledPrefix_ = first;
        }
        if (chainRoom == 0) {
            chain = roomForOneMore(chainScratch_, 0);
            chainRoom = chainScratch_.capacity();
        }
        chain[0] = first;
        int32_t chainCount = 1, lineCount = 0;
        const Point2D e = vertexPoint(first);
        // The edge that comes into E, from X. Where E is a corner the loop passes more than once (a diagonal
        // ends there), that edge can run into the piece's triangles from E itself, past every obstacle test.
        const int32_t entering = predecessorOf(first);
        const int32_t xVertex = entering >= 0 ? prec[entering].vertexID : -1;
        const Point2D x = entering >= 0 ? vertexPoint(entering) : e;
        Bounds2 box;
        stampChain(chain, chainCount, &box);

        // The steps so far that met no obstacle, and their work: a walk that takes no piece is remembered up to
        // there. Only the tree's shapes are large enough to walk the same long chains again and again.
        const bool rememberWalks = obstaclesByTree_ && useStops;
        const int64_t walkStart = work;
        bool plain = rememberWalks;
        ConvexWalkMemo::Walk walked;
        if (rememberWalks) {
            walked.entering = entering;
            walked.enteringVertex = xVertex;
            walked.maxCount = maxCount;
            walked.returnedVertices = returnedVertices_;
            const int32_t stepped = stepOverRememberedWalk(first, entering, maxCount, &box, &work);
            chain = chainScratch_.data();
            lines = linesScratch_.data();
            chainRoom = chainScratch_.capacity();
            lineRoom = linesScratch_.capacity();
            if (stepped >= 0) {
                chainCount = stepped + 1;
                lineCount = stepped;
                walked.steps = stepped;
                walked.work = work - walkStart;
            }
        }
        const auto rememberOrForget = [&](bool tookNothing) {
            if (!rememberWalks) return;
            if (tookNothing && walked.steps >= 2)
                walkMemo_.remember(walked, chain);
            else
                walkMemo_.forget(first);
        };

        // M, the vertex the chain ends at before each step, carried from step to step rather than looked up
        // again through the chain's last edge.
        Point2D m = chainCount > 1 ? vertexPoint(chain[chainCount - 1]) : e;
        int32_t index = prec[chain[chainCount - 1]].next;
        bool dropLast = false;
        for (;;) {
            ++work;
            if (index == first) break; // the whole loop
            // A deleted entry in the loop means the list is broken: the decomposition fails.
            if (!isLive(index)) return -1;
            if (chainCount == chainRoom) {
                chain = roomForOneMore(chainScratch_, chainCount);
                chainRoom = chainScratch_.capacity();
            }
            chain[chainCount++] = index;
            const int32_t p = chainCount;
            const Point2D q = vertexPoint(index);
            box.extendByPoint(q);
            chainMarks_[prec[index].vertexID] = chainStamp_;
            bool convex = true;
            for (int32_t k = 0; k < lineCount && convex; ++k) convex = lines[k].isInFront(q);
            work += lineCount;
            if (!convex) {
                if (p == 3) rememberSecondCornerStop(first, chain[1], index);
                dropLast = true;
                break;
            }
            if ((m - q).lengthSquared() > 0.0 && p > 2) {
                if (exhausted()) break;
                // A convex piece keeps every later vertex strictly left of its diagonal from E to M. A vertex on
                // or right of it passes the edge lines only when it returns onto the chain (a copy of an
                // earlier vertex at the same place): a piece taken there would have no area, and the diagonal
                // it leaves behind would bring the same piece back again and again.
                if ((m - e).cross(q - e) <= 0.0) {
                    if (p == 3) rememberSecondCornerStop(first, chain[1], index);
                    dropLast = true;
                    break;
                }
                int32_t obstacle = findObstacle(e, m, q, box, lines[lineCount - 1], &work);
                plain = plain && obstacle < 0;
                // The piece's angle at E runs from its first edge to Q; the edge from X may lie inside it.
                const Point2D firstEdge = vertexPoint(chain[1]) - e;
                const bool enteringInAngle = firstEdge.cross(x - e) > 0.0 && (x - e).cross(q - e) > 0.0;
                if (enteringInAngle && obstacle >= 0 && segmentsCross(m, points[obstacle], x, e)) {
                    // The diagonal to the obstacle would cross the edge from X: it goes to the vertex nearest to
                    // the chain's line within the triangle E, M, X instead, or to X itself.
                    if (!strictlyInside(x, e, m, q)) {
                        dropLast = true;
                        break;
                    }
                    const int32_t nearer = findObstacle(e, m, x, box, lines[lineCount - 1], &work);
                    obstacle = nearer >= 0 ? nearer : xVertex;
                }
                const int32_t target = obstacle >= 0 ? edgeFacing(obstacle, m) : -1;
                // The edges looked at while finding the obstacle's edge count as work too.
                work += scanWork_;
                scanWork_ = 0;
                const bool joined = target >= 0 && connected(prec[chain[p - 2]].vertexID, obstacle);
                work += scanWork_;
                scanWork_ = 0;
                if (joined) {
                    // An edge between M and the obstacle exists already: the obstacle is only on the triangle's
                    // rim (collinear vertices), and a second diagonal there would make no progress.
                    dropLast = true;
                    break;
                }
                if (target >= 0) {
                    // No cap on the edge count here: the work bound already limits the effort, and a chain
                    // emitted past a diagonal just added would cut the loop apart wrongly.
                    addDiagonal(chain[p - 2], target);
                    // Walking again from the first edge would retrace the same chain up to M; the walk goes on
                    // from M along the new diagonal instead.
                    chainCount = p - 1;
                    stampChain(chain, chainCount, &box);
                    index = prec[chain[p - 2]].next;
                    continue;
                }
                if (enteringInAngle) {
                    // No vertex stands in the triangle, yet the edge from X runs through it: the piece ends at M.
                    dropLast = true;
                    break;
                }
            }
            if (prec[index].next == chain[0] || p >= maxCount) break;
            if (lineCount == lineRoom) {
                lines = roomForOneMore(linesScratch_, lineCount);
                lineRoom = linesScratch_.capacity();
            }
            setChainLine(lines[lineCount++], m, q);
            if (lineCount > kMaxChainLines) {
                dropLast = true;
                break;
            }
            if (plain) {
                walked.steps = p - 1;
                walked.work = work - walkStart;
            }
            m = q;
            index = prec[index].next;
        }
        if (dropLast) --chainCount;

        const int32_t n = chainCount;
        if (n > 2 && flatChain(*this, chain, n)) {
            // A flat piece is left for a later walk that takes its vertices into a piece with an area; a loop
            // that is nothing but such a piece bounds nothing.
            const bool closes = prec[chain[n - 1]].next == chain[0];
            rememberOrForget(!closes);
            if (closes)
                for (int32_t k = 0; k < n; ++k) releaseEdge(chain[k]);
            s = chain[0];
            continue;
        }
        if (n == 2) {
            const int32_t a = chain[0], b = chain[1];
            const bool closes = prec[a].next == b && prec[b].next == a;
            rememberOrForget(!closes);
            if (closes) {
                releaseEdge(a);
                releaseEdge(b);
            }
            s = chain[0];
            continue;
        }
        rememberOrForget(false);
        out.setCount(n);
        int32_t* const piece = out.data();
        for (int32_t k = 0; k < n; ++k) piece[k] = prec[chain[k]].vertexID;
        if (prec[chain[n - 1]].next == chain[0]) {
            for (int32_t k = 0; k < n; ++k) releaseEdge(chain[k]);
        } else {
            unsettle(chain[0]);
            prec[chain[0]].next = chain[n - 1];
            if (chain[n - 1] < predOf_.count()) predOf_[chain[n - 1]] = chain[0];
            for (int32_t k = 1; k < n - 1; ++k) releaseEdge(chain[k]);
        }
        return 1;
    }
    return 0;
}

int PolyShape2::extractChain(int32_t current, DynArray<int32_t>& out, int32_t maxCount) {
    settledPrefix_ = 0;
    stopScanLive_ = false;
    out.setCount(0);
    for (int32_t k = 0; k < maxCount; ++k) {
        if (current < 0 || current >= prec.count() || prec[current].vertexID < 0) {
            chainCursorActive_ = false;
            return 1;
        }
        out.append(prec[current].vertexID);
        const int32_t next = prec[current].next;
        prec[current].vertexID = -1;
        current = next;
    }
    chainCursorActive_ = true;
    chainCursor_ = current;
    return 1;
}

int PolyShape2::extractNextChain(DynArray<int32_t>& out, int32_t maxCount) {
    int32_t start = -1;
    if (chainCursorActive_) {
        start = chainCursor_;
    } else {
        for (int32_t i = 0; i < prec.count() && start < 0; ++i)
            if (prec[i].vertexID != -1) start = i;
        if (start < 0) return 0;
    }
    if (start < 0) return 0;
    return extractChain(start, out, maxCount);
}

int PolyShape2::extractChainFrom(int32_t start, DynArray<int32_t>& out, int32_t maxCount) {
    return extractChain(start, out, maxCount);
}
