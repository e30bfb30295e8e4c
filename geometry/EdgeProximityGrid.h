#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/SegmentProximity.h"
#include "geometry/VertexEdgeIndex.h"

// A uniform grid over the vertices of a set of edges, each edge filed into every cell its segment passes
// within a margin of (the segment drawn across the cells, not its box, so that long slanted edges fill few
// cells). Cells crowded with vertices and edges are split further; where long edges join vertices that lie
// along a few curves, the cells are coarse and only the crowded ones are split, down to where the vertices
// are. It hands out the pairs of edges that may lie within a reach of each other, or cross, as a superset:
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

    // The edges at vertex v, in edge order.
    const int32_t* edgesAtBegin(int32_t v) const { return edgesAt_.begin(v); }
    const int32_t* edgesAtEnd(int32_t v) const { return edgesAt_.end(v); }

private:
    // A grid of square cells: columns by rows from the lower left corner.
    struct Frame {
        double left = 0.0, bottom = 0.0, size = 1.0;
        int32_t columns = 1, rows = 1;
        int32_t column(double x) const {
            const double at = std::floor((x - left) / size);
            return at < 0.0 ? 0 : at >= columns ? columns - 1 : static_cast<int32_t>(at);
        }
        int32_t row(double y) const {
            const double at = std::floor((y - bottom) / size);
            return at < 0.0 ? 0 : at >= rows ? rows - 1 : static_cast<int32_t>(at);
        }
        // The frame splitting cell c into parts by parts.
        Frame within(int32_t c, int32_t parts) const {
            return Frame{left + (c % columns) * size, bottom + (c / columns) * size, size / parts, parts, parts};
        }
    };
    struct ChordEnd {
        double at; // along the cell's boundary
        int32_t chord;
        bool opens;
    };

    // Calls cell(index) for every cell of the frame within margin of the segment a-b (some more than needed,
    // none missed; the outermost cells stand for everything beyond them).
    template <class Cell>
    static void cellsNear(const Frame& frame, const Point2D& a, const Point2D& b, double margin, Cell cell);
    // The pairs of cell c of the frame, its vertices and the edges filed in it given; a cell holding many of both
    // is split into smaller ones first.
    template <class Pair>
    void cellPairs(const Frame& frame, int32_t c, const int32_t* vertices, int32_t vertexCount, const int32_t* edges,
                   int32_t edgeCount, bool crossings, Pair pair, int depth);
    // How many parts a side crowded cell c of the frame is split into, its vertices given; 0 where its parts
    // would be too small against the margin, or it holds too few vertices to gain from a split.
    int32_t partsFor(const Frame& frame, int32_t c, const int32_t* vertices, int32_t vertexCount);
    // Whether the vertices take up a good share of the cells of the frame.
    bool spreadOver(const Frame& frame, const int32_t* vertices, int32_t vertexCount);
    // The pairs of edges passing through cell c with no end in it whose segments cross inside it, or may.
    template <class Pair>
    void crossingChords(const Frame& frame, int32_t c, const int32_t* edges, int32_t edgeCount, Pair pair);
    // Clips the segment to the cell grown by the slack, its ends measured along the boundary.
    bool clipToCell(const Frame& frame, int32_t c, const Point2D& a, const Point2D& b, double* enter,
                    double* leave) const;

    const DynArray<int32_t>* from_;
    const DynArray<int32_t>* to_;
    const DynArray<Point2D>* points_;
    double reach_, drift_;
    double margin_ = 0.0, slack_ = 0.0, drifted_ = 0.0;
    Frame frame_;
    DynArray<Point2D> seen_; // the positions the cells were filled at
    VertexEdgeIndex edgesAt_;
    DynArray<int32_t> vertexCell_; // -1 for a vertex of no edge
    DynArray<int32_t> leafOf_;     // per vertex, the last cell whose pairs it took part in
    int32_t leaf_ = 0;
    DynArray<int32_t> firstVertexIn_, verticesIn_; // the vertices of each cell
    DynArray<int32_t> firstEdgeIn_, edgesIn_;      // the edges filed in each cell
    DynArray<int32_t> stamp_;                      // per edge, the query that last offered it
    int32_t query_ = 0;
    int64_t cost_ = 0;
    DynArray<ChordEnd> chordEnds_;
    DynArray<uint8_t> cellTaken_;
    DynArray<int32_t> chordEdges_, above_, below_;
};

template <class Cell>
void EdgeProximityGrid::cellsNear(const Frame& frame, const Point2D& a, const Point2D& b, double margin, Cell cell) {
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const int32_t firstColumn = frame.column(minX - margin), lastColumn = frame.column(maxX + margin);
    for (int32_t cx = firstColumn; cx <= lastColumn; ++cx) {
        // The part of the segment whose points lie within margin of the column, then its heights grown by margin;
        // the outermost columns reach out to the segment's ends.
        const double low = cx == 0 ? minX : std::max(minX, frame.left + cx * frame.size - margin);
        const double high =
            cx == frame.columns - 1 ? maxX : std::min(maxX, frame.left + (cx + 1) * frame.size + margin);
        double y0, y1;
        if (maxX > minX) {
            const double slope = (b.y - a.y) / (b.x - a.x);
            y0 = a.y + (low - a.x) * slope;
            y1 = a.y + (high - a.x) * slope;
        } else {
            y0 = a.y;
            y1 = b.y;
        }
        const int32_t firstRow = frame.row(std::min(y0, y1) - margin), lastRow = frame.row(std::max(y0, y1) + margin);
        for (int32_t cy = firstRow; cy <= lastRow; ++cy) cell(cy * frame.columns + cx);
    }
}

template <class Pair>
void EdgeProximityGrid::nearPairs(bool crossings, Pair pair) {
    const int32_t cells = frame_.columns * frame_.rows;
    for (int32_t c = 0; c < cells; ++c) {
        const int32_t edgeCount = firstEdgeIn_[c + 1] - firstEdgeIn_[c];
        if (edgeCount < 2) continue;
        cellPairs(frame_, c, verticesIn_.data() + firstVertexIn_[c], firstVertexIn_[c + 1] - firstVertexIn_[c],
                  edgesIn_.data() + firstEdgeIn_[c], edgeCount, crossings, pair, 0);
    }
}

template <class Pair>
void EdgeProximityGrid::cellPairs(const Frame& frame, int32_t c, const int32_t* vertices, int32_t vertexCount,
                                  const int32_t* edges, int32_t edgeCount, bool crossings, Pair pair, int depth) {
    const DynArray<Point2D>& points = *points_;
    constexpr int64_t kSplitAbove = 512;
    constexpr int kDeepest = 8;
    const int32_t split = int64_t(vertexCount) * edgeCount > kSplitAbove && depth < kDeepest
                              ? partsFor(frame, c, vertices, vertexCount)
                              : 0;
    if (split > 0) {
        // Where vertices crowd (the tips of a star, the ends of many edges), smaller cells keep each vertex
        // against few edges; the edges are filed again, with the same margin, into the parts.
        const Frame parts = frame.within(c, split);
        const int32_t cells = split * split;
        DynArray<int32_t> firstVertex, inVertex, firstEdge, inEdge, partOf;
        firstVertex.setCount(cells + 1);
        firstEdge.setCount(cells + 1);
        for (int32_t k = 0; k <= cells; ++k) firstVertex[k] = firstEdge[k] = 0;
        partOf.setCount(vertexCount);
        for (int32_t k = 0; k < vertexCount; ++k) {
            const Point2D& p = points[vertices[k]];
            partOf[k] = parts.row(p.y) * split + parts.column(p.x);
            ++firstVertex[partOf[k]];
        }
        for (int32_t k = 0; k < edgeCount; ++k)
            cellsNear(parts, points[(*from_)[edges[k]]], points[(*to_)[edges[k]]], margin_,
                      [&](int32_t part) { ++firstEdge[part]; });
        for (int32_t k = 0, vertexSum = 0, edgeSum = 0; k <= cells; ++k) {
            vertexSum += firstVertex[k];
            edgeSum += firstEdge[k];
            firstVertex[k] = vertexSum;
            firstEdge[k] = edgeSum;
        }
        inVertex.setCount(firstVertex[cells]);
        inEdge.setCount(firstEdge[cells]);
        for (int32_t k = vertexCount - 1; k >= 0; --k) inVertex[--firstVertex[partOf[k]]] = vertices[k];
        for (int32_t k = edgeCount - 1; k >= 0; --k)
            cellsNear(parts, points[(*from_)[edges[k]]], points[(*to_)[edges[k]]], margin_,
                      [&](int32_t part) { inEdge[--firstEdge[part]] = edges[k]; });
        for (int32_t part = 0; part < cells; ++part) {
            if (firstEdge[part + 1] - firstEdge[part] < 2) continue;
            cellPairs(parts, part, inVertex.data() + firstVertex[part], firstVertex[part + 1] - firstVertex[part],
                      inEdge.data() + firstEdge[part], firstEdge[part + 1] - firstEdge[part], crossings, pair,
                      depth + 1);
        }
        return;
    }
    const double reach2 = reach_ * reach_;
    ++leaf_;
    // Every pair within reach has an end within reach of the other edge, and that end's cell holds the other
    // edge; crossing pairs meet inside some cell, where at least one has an end or both pass through.
    for (int32_t k = 0; k < vertexCount; ++k) {
        const int32_t w = vertices[k];
        leafOf_[w] = leaf_;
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
    if (crossings) crossingChords(frame, c, edges, edgeCount, pair);
}

template <class Pair>
void EdgeProximityGrid::crossingChords(const Frame& frame, int32_t c, const int32_t* edges, int32_t edgeCount,
                                       Pair pair) {
    const DynArray<Point2D>& points = *points_;
    chordEnds_.setCount(0);
    chordEdges_.setCount(0);
    for (int32_t k = 0; k < edgeCount; ++k) {
        const int32_t e = edges[k];
        const int32_t a = (*from_)[e], b = (*to_)[e];
        if (leafOf_[a] == leaf_ || leafOf_[b] == leaf_) continue; // paired through its end above
        double enter, leave;
        if (!clipToCell(frame, c, points[a], points[b], &enter, &leave)) continue;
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
    const double perimeter = 4.0 * (frame.size + 2.0 * slack_), close = 4.0 * slack_;
    for (int32_t i = 0; i < ends; ++i) {
        for (int32_t j = i + 1; j < ends && chordEnds_[j].at - chordEnds_[i].at <= close; ++j)
            if (chordEnds_[i].chord != chordEnds_[j].chord) offer(chordEnds_[i].chord, chordEnds_[j].chord);
        for (int32_t j = ends - 1; j > i && chordEnds_[i].at + perimeter - chordEnds_[j].at <= close; --j)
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
        cellsNear(frame_, seen_[a], seen_[b], margin_, [&](int32_t c) {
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
