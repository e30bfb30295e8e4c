// Convex decomposition: oriented loops taken apart into convex pieces, one piece per call.
#include <cstdio>

#include "foundation/Bounds2.h"
#include "geometry/PolyShape2.h"

namespace {
constexpr int32_t kGridCells = 50;
constexpr int32_t kMaxChainLines = 256;
constexpr int32_t kMaxEdgesForDiagonals = 10240;
constexpr double kMinCandidateDistanceSquared = 0.001;
}  // namespace

int PolyShape2::buildVertexGrid() {
    gridEdges.setCount(0);
    DynArray<Point2D> gridPoints;
    for (int32_t i = 0; i < prec.count(); ++i) {
        if (!isLive(i) || prec[i].next < 0) continue;
        gridEdges.append(i);
        gridPoints.append(vertexPoint(i));
    }
    grid.build(gridPoints, kGridCells, kGridCells);
    return 0;
}

void PolyShape2::addDiagonal(int32_t a, int32_t b) {
    const int32_t p = findPredecessor(b);
    if (p < 0) return;
    const int32_t aCopy = appendEdge(prec[a].vertexID, prec[a].next);
    prec[a].next = b;
    const int32_t bCopy = appendEdge(prec[b].vertexID, aCopy);
    prec[p].next = bCopy;
}

int PolyShape2::extractConvexPiece(DynArray<int32_t>& out, int32_t maxCount) {
    int64_t work = 0;
    auto exhausted = [&work]() { return work > kConvexWorkBound; };
    DynArray<int32_t> chain;
    DynArray<Line2D> lines;
    DynArray<int32_t> found;

    for (int32_t s = 0; s < prec.count(); ++s) {
        if (exhausted()) return 0;
        // A diagonal splits the loop or joins a hole into it; the walk then starts again from s.
        bool walkAgain = true;
        int32_t n = 0;
        while (walkAgain) {
            walkAgain = false;
            int32_t first = s;
            while (first < prec.count() && prec[first].vertexID < 0) {
                ++first;
                ++work;
            }
            if (first >= prec.count() || exhausted()) return 0;
            chain.setCount(0);
            lines.setCount(0);
            chain.append(first);
            const Point2D e = vertexPoint(first);
            Bounds2 box;
            box.extendByPoint(e);

            int32_t index = prec[first].next;
            bool dropLast = false;
            for (;;) {
                ++work;
                if (index == first) break;  // the whole loop
                if (index < 0 || index >= prec.count() || !isLive(index)) {
                    std::printf("ASSERTION: prec list contains deleted entry.\n");
                    return -1;
                }
                chain.append(index);
                const int32_t p = chain.count();
                const Point2D q = vertexPoint(index);
                box.extendByPoint(q);
                bool convex = true;
                for (int32_t k = 0; k < lines.count() && convex; ++k) convex = lines[k].isInFront(q);
                work += lines.count();
                if (!convex) {
                    dropLast = true;
                    break;
                }
                const Point2D m = vertexPoint(chain[p - 2]);
                if ((m - q).lengthSquared() > 0.0 && p > 2) {
                    if (exhausted()) break;
                    if ((m - e).cross(q - e) == 0.0) {
                        dropLast = true;
                        break;
                    }
                    Bounds2 triangle;
                    triangle.extendByPoint(e);
                    triangle.extendByPoint(m);
                    triangle.extendByPoint(q);
                    grid.query(triangle.xmin, triangle.xmax, triangle.ymin, triangle.ymax, found);
                    work += found.count();
                    const Line2D em(e, m), mq(m, q), qe(q, e);
                    const Line2D& last = lines[lines.count() - 1];
                    int32_t winner = -1;
                    double winnerDistance = 0.0;
                    for (int32_t k = 0; k < found.count(); ++k) {
                        const int32_t edge = gridEdges[found[k]];
                        if (!isLive(edge)) continue;
                        const Point2D& c = vertexPoint(edge);
                        if (c.x < box.xmin || c.x > box.xmax || c.y < box.ymin || c.y > box.ymax) continue;
                        if ((c - m).lengthSquared() < kMinCandidateDistanceSquared ||
                            (c - q).lengthSquared() < kMinCandidateDistanceSquared ||
                            (c - e).lengthSquared() < kMinCandidateDistanceSquared)
                            continue;
                        if (!em.isInFront(c) || !mq.isInFront(c) || !qe.isInFront(c)) continue;
                        const double distance = last.signedDistance(c);
                        if (winner < 0 || distance < winnerDistance) {
                            winner = edge;
                            winnerDistance = distance;
                        }
                    }
                    if (winner >= 0) {
                        addDiagonal(chain[p - 2], winner);
                        walkAgain = prec.count() < kMaxEdgesForDiagonals;
                        break;
                    }
                }
                if (prec[index].next == chain[0] || p >= maxCount) break;
                lines.append(Line2D(m, q));
                if (lines.count() > kMaxChainLines) {
                    dropLast = true;
                    break;
                }
                index = prec[index].next;
            }
            if (dropLast) chain.setCount(chain.count() - 1);
            n = chain.count();
        }

        if (n == 2) {
            const int32_t a = chain[0], b = chain[1];
            if (prec[a].next == b && prec[b].next == a) {
                deleteEdge(a);
                deleteEdge(b);
            }
            s = chain[0];
            continue;
        }
        out.setCount(0);
        for (int32_t k = 0; k < n; ++k) out.append(prec[chain[k]].vertexID);
        if (prec[chain[n - 1]].next == chain[0]) {
            for (int32_t k = 0; k < n; ++k) deleteEdge(chain[k]);
        } else {
            prec[chain[0]].next = chain[n - 1];
            for (int32_t k = 1; k < n - 1; ++k) deleteEdge(chain[k]);
        }
        return 1;
    }
    return 0;
}

int PolyShape2::extractChain(int32_t current, DynArray<int32_t>& out, int32_t maxCount) {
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
