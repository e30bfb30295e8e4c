#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A uniform grid over the vertices of a set of edges, each edge filed into every cell its segment passes
// within a margin of (the segment drawn across the cells, not its box, so that long slanted edges fill few
// cells). It hands out the pairs of edges that may lie within a reach of each other, or cross, as a superset:
// no pair closer than the reach is missed. The cells hold the positions the grid was built at; vertices may
// drift from them by up to a budget and the pairs of a moved vertex's edges are still found in full, after
// which the grid must be built again.
class EdgeProximityGrid {
public:
    // from, to: each edge's vertex numbers in points, -1 for an edge that takes no part. reach: the distance
    // within which pairs are wanted, with the rounding of every measure already allowed for; drift: how far a
    // vertex may move from where the grid saw it.
    EdgeProximityGrid(const DynArray<int32_t>& from, const DynArray<int32_t>& to, const DynArray<Point2D>& points,
                      double reach, double drift);

    // Files the edges at the current positions.
    void rebuild();

    // Calls pair(e1, e2) (in no particular order, some pairs more than once) for every pair of edges sharing no
    // vertex that lie within the reach of each other at the positions the grid was built at, and, when
    // crossings is set, every pair whose segments cross.
    template <class Pair>
    void nearPairs(bool crossings, Pair pair);

    // About how many tests nearPairs takes, in units of a pair of the x sweep turned away.
    int64_t cost() const { return cost_; }

    // Records a move of vertex v; false when it has drifted beyond the budget, and the grid needs building again.
    bool vertexMoved(int32_t v);

    // Calls pair(e, other), once each, for every edge other within the reach of an edge e at vertex v, at the
    // current positions; returns the number of edges it looked at.
    template <class Pair>
    int64_t pairsAtMovedVertex(int32_t v, Pair pair);

    // The edges at vertex v: edgesAt_[firstEdgeAt_[v]] .. edgesAt_[firstEdgeAt_[v + 1] - 1].
    const int32_t* edgesAtBegin(int32_t v) const { return edgesAt_.data() + firstEdgeAt_[v]; }
    const int32_t* edgesAtEnd(int32_t v) const { return edgesAt_.data() + firstEdgeAt_[v + 1]; }

private:
    struct ChordEnd {
        double at; // along the cell's boundary
        int32_t chord;
        bool opens;
    };

    int32_t column(double x) const;
    int32_t row(double y) const;
    // Calls cell(index) for every cell within margin of the segment a-b (some more than needed, none missed).
    template <class Cell>
    void cellsNear(const Point2D& a, const Point2D& b, double margin, Cell cell) const;
    // The pairs of edges passing through cell c with no end in it whose segments cross inside it, or may.
    template <class Pair>
    void crossingChords(int32_t c, Pair pair);
    bool clipToCell(int32_t c, const Point2D& a, const Point2D& b, double* enter, double* leave) const;

    const DynArray<int32_t>* from_;
    const DynArray<int32_t>* to_;
    const DynArray<Point2D>* points_;
    double reach_, drift_;
    double margin_ = 0.0, slack_ = 0.0, drifted_ = 0.0;
    double left_ = 0.0, bottom_ = 0.0, size_ = 1.0;
    int32_t columns_ = 1, rows_ = 1;
    DynArray<Point2D> seen_; // the positions the cells were filled at
    DynArray<int32_t> firstEdgeAt_, edgesAt_;
    DynArray<int32_t> vertexCell_;                 // -1 for a vertex of no edge
    DynArray<int32_t> firstVertexIn_, verticesIn_; // the vertices of each cell
    DynArray<int32_t> firstEdgeIn_, edgesIn_;      // the edges filed in each cell
    DynArray<int32_t> stamp_;                      // per edge, the query that last offered it
    int32_t query_ = 0;
    int64_t cost_ = 0;
    DynArray<ChordEnd> chordEnds_;
    DynArray<int32_t> chordEdges_, above_, below_;
};

namespace proximity {
// The squared distance from p to the segment a-b.
inline double pointSegmentDistanceSquared(const Point2D& p, const Point2D& a, const Point2D& b) {
    const Point2D d = b - a;
    const double length2 = d.lengthSquared();
    double t = length2 > 0.0 ? d.dot(p - a) / length2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    return (p - (a + d * t)).lengthSquared();
}

// Whether the segments a-b and c-d cross or touch, by the signs of the ends' sides (a wrong sign from rounding
// only comes with an end within rounding of the other segment, which the distances catch).
inline bool segmentsMeet(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d) {
    const Point2D ab = b - a, cd = d - c;
    const double s1 = ab.cross(c - a), s2 = ab.cross(d - a);
    const double s3 = cd.cross(a - c), s4 = cd.cross(b - c);
    return ((s1 <= 0.0 && s2 >= 0.0) || (s1 >= 0.0 && s2 <= 0.0)) &&
           ((s3 <= 0.0 && s4 >= 0.0) || (s3 >= 0.0 && s4 <= 0.0));
}

// Whether the segments lie within reach of each other: they meet, or an end lies within reach of the other.
inline bool segmentsWithin(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, double reach) {
    const double reach2 = reach * reach;
    return pointSegmentDistanceSquared(c, a, b) <= reach2 || pointSegmentDistanceSquared(d, a, b) <= reach2 ||
           pointSegmentDistanceSquared(a, c, d) <= reach2 || pointSegmentDistanceSquared(b, c, d) <= reach2 ||
           segmentsMeet(a, b, c, d);
}
} // namespace proximity

template <class Cell>
void EdgeProximityGrid::cellsNear(const Point2D& a, const Point2D& b, double margin, Cell cell) const {
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const int32_t firstColumn = column(minX - margin), lastColumn = column(maxX + margin);
    for (int32_t cx = firstColumn; cx <= lastColumn; ++cx) {
        // The part of the segment whose points lie within margin of the column, then its heights grown by margin.
        const double low = std::max(minX, left_ + cx * size_ - margin);
        const double high = std::min(maxX, left_ + (cx + 1) * size_ + margin);
        double y0, y1;
        if (maxX > minX) {
            const double slope = (b.y - a.y) / (b.x - a.x);
            y0 = a.y + (low - a.x) * slope;
            y1 = a.y + (high - a.x) * slope;
        } else {
            y0 = a.y;
            y1 = b.y;
        }
        const int32_t firstRow = row(std::min(y0, y1) - margin), lastRow = row(std::max(y0, y1) + margin);
        for (int32_t cy = firstRow; cy <= lastRow; ++cy) cell(cy * columns_ + cx);
    }
}

template <class Pair>
void EdgeProximityGrid::nearPairs(bool crossings, Pair pair) {
    const DynArray<Point2D>& points = *points_;
    const int32_t cells = columns_ * rows_;
    const double reach2 = reach_ * reach_;
    for (int32_t c = 0; c < cells; ++c) {
        const int32_t* edges = edgesIn_.data() + firstEdgeIn_[c];
        const int32_t edgeCount = firstEdgeIn_[c + 1] - firstEdgeIn_[c];
        if (edgeCount < 2) continue;
        // Every pair within reach has an end within reach of the other edge, and that end's cell holds the other
        // edge; crossing pairs meet inside some cell, where at least one has an end or both pass through.
        for (int32_t k = firstVertexIn_[c]; k < firstVertexIn_[c + 1]; ++k) {
            const int32_t w = verticesIn_[k];
            const Point2D& p = points[w];
            for (int32_t i = 0; i < edgeCount; ++i) {
                const int32_t other = edges[i];
                const int32_t c0 = (*from_)[other], c1 = (*to_)[other];
                if (c0 == w || c1 == w) continue;
                const bool near = proximity::pointSegmentDistanceSquared(p, points[c0], points[c1]) <= reach2;
                for (const int32_t* e = edgesAtBegin(w); e != edgesAtEnd(w); ++e) {
                    if (near) {
                        pair(*e, other);
                        continue;
                    }
                    if (!crossings) continue;
                    const int32_t a = (*from_)[*e], b = (*to_)[*e];
                    if (a == c0 || a == c1 || b == c0 || b == c1) continue;
                    if (proximity::segmentsMeet(points[a], points[b], points[c0], points[c1])) pair(*e, other);
                }
            }
        }
        if (crossings) crossingChords(c, pair);
    }
}

template <class Pair>
void EdgeProximityGrid::crossingChords(int32_t c, Pair pair) {
    const DynArray<Point2D>& points = *points_;
    chordEnds_.setCount(0);
    chordEdges_.setCount(0);
    for (int32_t k = firstEdgeIn_[c]; k < firstEdgeIn_[c + 1]; ++k) {
        const int32_t e = edgesIn_[k];
        const int32_t a = (*from_)[e], b = (*to_)[e];
        if (vertexCell_[a] == c || vertexCell_[b] == c) continue; // paired through its end above
        double enter, leave;
        if (!clipToCell(c, points[a], points[b], &enter, &leave)) continue;
        const int32_t chord = chordEdges_.count();
        chordEdges_.append(e);
        chordEnds_.append(ChordEnd{std::min(enter, leave), chord, true});
        chordEnds_.append(ChordEnd{std::max(enter, leave), chord, false});
    }
    const int32_t chords = chordEdges_.count();
    if (chords < 2) return;
    std::sort(chordEnds_.begin(), chordEnds_.end(),
              [](const ChordEnd& p, const ChordEnd& q) { return p.at != q.at ? p.at < q.at : p.opens > q.opens; });
    auto offer = [&](int32_t chord1, int32_t chord2) {
        const int32_t e1 = chordEdges_[chord1], e2 = chordEdges_[chord2];
        const int32_t a = (*from_)[e1], b = (*to_)[e1], cc = (*from_)[e2], d = (*to_)[e2];
        if (a == cc || a == d || b == cc || b == d) return;
        pair(e1, e2);
    };
    // Ends closer along the boundary than the rounding of their places may be in either order: such chords are
    // handed out whatever the order says, around the corner where the boundary closes too.
    const int32_t ends = chordEnds_.count();
    const double perimeter = 4.0 * size_;
    for (int32_t i = 0; i < ends; ++i) {
        for (int32_t j = i + 1; j < ends && chordEnds_[j].at - chordEnds_[i].at <= slack_; ++j)
            if (chordEnds_[i].chord != chordEnds_[j].chord) offer(chordEnds_[i].chord, chordEnds_[j].chord);
        for (int32_t j = ends - 1; j > i && chordEnds_[i].at + perimeter - chordEnds_[j].at <= slack_; --j)
            if (chordEnds_[i].chord != chordEnds_[j].chord) offer(chordEnds_[i].chord, chordEnds_[j].chord);
    }
    // Two chords cross inside the cell exactly when one of them has one end between the other's ends: walking
    // the ends in order, a chord that closes crosses every chord opened after it and still open.
    above_.setCount(chords);
    below_.setCount(chords);
    int32_t top = -1;
    for (const ChordEnd& end : chordEnds_) {
        if (end.opens) {
            below_[end.chord] = top;
            above_[end.chord] = -1;
            if (top >= 0) above_[top] = end.chord;
            top = end.chord;
            continue;
        }
        for (int32_t later = above_[end.chord]; later >= 0; later = above_[later]) offer(later, end.chord);
        const int32_t up = above_[end.chord], down = below_[end.chord];
        if (up >= 0)
            below_[up] = down;
        else
            top = down;
        if (down >= 0) above_[down] = up;
    }
}

template <class Pair>
int64_t EdgeProximityGrid::pairsAtMovedVertex(int32_t v, Pair pair) {
    const DynArray<Point2D>& points = *points_;
    int64_t looked = 0;
    for (const int32_t* e = edgesAtBegin(v); e != edgesAtEnd(v); ++e) {
        const int32_t a = (*from_)[*e], b = (*to_)[*e];
        ++query_;
        stamp_[*e] = query_;
        // Both edges were filed with half the reach and twice the drift around where the grid saw them: the
        // cell of the midpoint of their nearest points holds both.
        cellsNear(seen_[a], seen_[b], margin_, [&](int32_t c) {
            looked += firstEdgeIn_[c + 1] - firstEdgeIn_[c];
            for (int32_t k = firstEdgeIn_[c]; k < firstEdgeIn_[c + 1]; ++k) {
                const int32_t other = edgesIn_[k];
                if (stamp_[other] == query_) continue;
                stamp_[other] = query_;
                const int32_t c0 = (*from_)[other], c1 = (*to_)[other];
                if (a == c0 || a == c1 || b == c0 || b == c1) continue;
                if (proximity::segmentsWithin(points[a], points[b], points[c0], points[c1], reach_)) pair(*e, other);
            }
        });
    }
    return looked;
}
