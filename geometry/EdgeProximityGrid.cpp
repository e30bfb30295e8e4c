// EdgeProximityGrid: the pairs of edges within a reach of each other or crossing, from a grid the edges are drawn
// across.
#include "geometry/EdgeProximityGrid.h"

namespace {
// Cells per vertex, about: fewer cells keep long edges in fewer of them, more keep each cell's vertices few.
constexpr double kCellsPerVertex = 1.0;
// About how many tests a crowded cell takes per vertex and edge once split.
constexpr int64_t kSplitTestsPerElement = 16;
// A crowded cell is split into kQuarterParts by kQuarterParts, or where its vertices spread, into about one part
// per vertex, at most kMostParts a side, none narrower than kLeastPartInMargins margins.
constexpr int32_t kQuarterParts = 4;
constexpr int32_t kMostParts = 64;
constexpr double kLeastPartInMargins = 8.0;
// Vertices are spread when at least one part in this many holds one.
constexpr int32_t kSpreadShare = 4;
// Where vertices lie along curves, cells are made at least as large as a quarter of the mean edge, so that each
// edge is filed into a few only.
constexpr double kFilingsPerEdge = 4.0;
} // namespace

EdgeProximityGrid::EdgeProximityGrid(const DynArray<int32_t>& from, const DynArray<int32_t>& to,
                                     const DynArray<Point2D>& points, double reach, double drift)
    : from_(&from), to_(&to), points_(&points), reach_(reach), drift_(drift) {
    const int32_t n = from.count(), vertexCount = points.count();
    edgesAt_.build(n, vertexCount, [&from, &to](int32_t e, int32_t& first, int32_t& second) {
        first = from[e];
        second = to[e];
    });
    stamp_.setCount(n);
    for (int32_t e = 0; e < n; ++e) stamp_[e] = 0;
    rebuild();
}

void EdgeProximityGrid::rebuild() {
    const DynArray<Point2D>& points = *points_;
    const int32_t vertexCount = points.count(), n = from_->count();
    seen_.setCount(vertexCount);
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0, largest = 0.0;
    int32_t used = 0;
    for (int32_t v = 0; v < vertexCount; ++v) {
        seen_[v] = points[v];
        if (edgesAt_.empty(v)) continue;
        const Point2D& p = points[v];
        if (used++ == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        largest = std::max(largest, std::max(std::fabs(p.x), std::fabs(p.y)));
    }
    double spans = 0.0;
    int32_t live = 0;
    for (int32_t e = 0; e < n; ++e) {
        if ((*from_)[e] < 0) continue;
        const Point2D d = points[(*to_)[e]] - points[(*from_)[e]];
        spans += std::fabs(d.x) + std::fabs(d.y);
        ++live;
    }
    // Room for the rounding of every place computed here, far above it and far below any reach.
    slack_ = 1e-9 * (1.0 + largest);
    // Filed with half the reach and twice the drift, but never less than the reach, so that an end within reach
    // of an edge lies in one of the edge's cells.
    margin_ = std::max(reach_, 0.5 * reach_ + drift_) + slack_;
    drifted_ = 0.0;
    const double pad = margin_ + slack_;
    frame_.left = minX - pad;
    frame_.bottom = minY - pad;
    const double width = maxX - minX + 2.0 * pad, height = maxY - minY + 2.0 * pad;
    const double cells = std::max(1.0, kCellsPerVertex * used);
    frame_.size = std::max({std::sqrt(width * height / cells), std::max(width, height) / cells, 4.0 * margin_});
    frame_.columns = static_cast<int32_t>(std::min(width / frame_.size + 1.0, cells + 1.0));
    frame_.rows = static_cast<int32_t>(std::min(height / frame_.size + 1.0, cells + 1.0));
    // Edges much longer than the cells are filed into many of them. Where the vertices lie along a few curves
    // (a star's tips), most of those cells hold no vertex: coarser cells, split only where vertices crowd, file
    // each long edge into few. Where the vertices spread (a rough outline's), every cell holds some, and the fine
    // cells are best.
    double filingSize = live > 0 ? spans / (kFilingsPerEdge * live) : 0.0;
    if (!std::isfinite(filingSize)) filingSize = 0.0;
    if (filingSize > frame_.size) {
        DynArray<int32_t> usedVertices;
        usedVertices.ensureRoom(used);
        for (int32_t v = 0; v < vertexCount; ++v)
            if (!edgesAt_.empty(v)) usedVertices.append(v);
        if (spreadOver(frame_, usedVertices.data(), used)) filingSize = 0.0;
    }
    if (filingSize > frame_.size) {
        frame_.size = filingSize;
        frame_.columns = static_cast<int32_t>(std::min(width / frame_.size + 1.0, cells + 1.0));
        frame_.rows = static_cast<int32_t>(std::min(height / frame_.size + 1.0, cells + 1.0));
    }
    const int32_t cellCount = frame_.columns * frame_.rows;

    vertexCell_.setCount(vertexCount);
    leafOf_.setCount(vertexCount);
    firstVertexIn_.setCount(cellCount + 1);
    for (int32_t c = 0; c <= cellCount; ++c) firstVertexIn_[c] = 0;
    for (int32_t v = 0; v < vertexCount; ++v) {
        vertexCell_[v] = -1;
        leafOf_[v] = 0;
        if (edgesAt_.empty(v)) continue;
        vertexCell_[v] = frame_.row(points[v].y) * frame_.columns + frame_.column(points[v].x);
        ++firstVertexIn_[vertexCell_[v]];
    }
    for (int32_t c = 0, sum = 0; c <= cellCount; ++c) {
        sum += firstVertexIn_[c];
        firstVertexIn_[c] = sum;
    }
    verticesIn_.setCount(firstVertexIn_[cellCount]);
    for (int32_t v = vertexCount - 1; v >= 0; --v)
        if (vertexCell_[v] >= 0) verticesIn_[--firstVertexIn_[vertexCell_[v]]] = v;

    // Counted, then filled from the back: each cell's edges in edge order.
    firstEdgeIn_.setCount(cellCount + 1);
    for (int32_t c = 0; c <= cellCount; ++c) firstEdgeIn_[c] = 0;
    for (int32_t e = 0; e < n; ++e) {
        if ((*from_)[e] < 0) continue;
        cellsNear(frame_, points[(*from_)[e]], points[(*to_)[e]], margin_, [this](int32_t c) { ++firstEdgeIn_[c]; });
    }
    int64_t filed = 0;
    for (int32_t c = 0; c <= cellCount; ++c) {
        filed += firstEdgeIn_[c];
        firstEdgeIn_[c] = static_cast<int32_t>(filed);
    }
    edgesIn_.setCount(static_cast<int32_t>(filed));
    // Each end against each edge of its cell, two tests each, besides the filing; crowded cells are split, which
    // keeps them to some tests per vertex and edge.
    cost_ = filed;
    for (int32_t c = 0; c < cellCount; ++c) {
        const int64_t vertices = firstVertexIn_[c + 1] - firstVertexIn_[c],
                      edges = firstEdgeIn_[c + 1] - firstEdgeIn_[c];
        cost_ += 2 * std::min(vertices * edges, kSplitTestsPerElement * (vertices + edges));
    }
    for (int32_t e = n - 1; e >= 0; --e) {
        if ((*from_)[e] < 0) continue;
        cellsNear(frame_, points[(*from_)[e]], points[(*to_)[e]], margin_,
                  [this, e](int32_t c) { edgesIn_[--firstEdgeIn_[c]] = e; });
    }
}

bool EdgeProximityGrid::spreadOver(const Frame& frame, const int32_t* vertices, int32_t vertexCount) {
    const int32_t cells = frame.columns * frame.rows;
    cellTaken_.setCount(cells);
    for (uint8_t& taken : cellTaken_) taken = 0;
    int32_t taken = 0;
    for (int32_t k = 0; k < vertexCount; ++k) {
        const Point2D& p = (*points_)[vertices[k]];
        uint8_t& cell = cellTaken_[frame.row(p.y) * frame.columns + frame.column(p.x)];
        taken += cell == 0;
        cell = 1;
    }
    return taken * kSpreadShare >= std::min(vertexCount, cells);
}

int32_t EdgeProximityGrid::partsFor(const Frame& frame, int32_t c, const int32_t* vertices, int32_t vertexCount) {
    // Parts smaller than a few margins would hold every edge near them all the same.
    const double finest = std::min(double(kMostParts), frame.size / (kLeastPartInMargins * margin_));
    if (vertexCount <= kQuarterParts || finest < kQuarterParts) return 0;
    const int32_t even = static_cast<int32_t>(std::min(finest, std::ceil(std::sqrt(kCellsPerVertex * vertexCount))));
    if (even <= kQuarterParts) return kQuarterParts;
    // Vertices spread over the cell (a rough outline's) are best met with about one part each, at once; vertices
    // along a few curves (a star's tips) leave most such parts empty while the edges are filed into all of
    // them, and the cell is quartered over and over instead, only where the vertices are.
    return spreadOver(frame.within(c, even), vertices, vertexCount) ? even : kQuarterParts;
}

bool EdgeProximityGrid::vertexMoved(int32_t v) {
    const double moved = std::sqrt(((*points_)[v] - seen_[v]).lengthSquared());
    drifted_ = std::max(drifted_, moved);
    return drifted_ <= drift_;
}

// Liang and Barsky's clipping of the segment to the cell's box, the ends it keeps measured along the boundary
// counter-clockwise from the lower left corner.
bool EdgeProximityGrid::clipToCell(const Frame& frame, int32_t c, const Point2D& a, const Point2D& b, double* enter,
                                   double* leave) const {
    // Grown by the slack so that the cells of a split one, whose sides are computed apart from it, leave no gap.
    const int32_t cx = c % frame.columns, cy = c / frame.columns;
    const double x0 = frame.left + cx * frame.size - slack_, x1 = frame.left + (cx + 1) * frame.size + slack_;
    const double y0 = frame.bottom + cy * frame.size - slack_, y1 = frame.bottom + (cy + 1) * frame.size + slack_;
    const double side = frame.size + 2.0 * slack_;
    const Point2D d = b - a;
    double t0 = 0.0, t1 = 1.0;
    auto clip = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-d.x, a.x - x0) || !clip(d.x, x1 - a.x) || !clip(-d.y, a.y - y0) || !clip(d.y, y1 - a.y)) return false;
    auto along = [&](const Point2D& p) {
        const double toLeft = std::fabs(p.x - x0), toRight = std::fabs(x1 - p.x);
        const double toBottom = std::fabs(p.y - y0), toTop = std::fabs(y1 - p.y);
        const double nearest = std::min({toLeft, toRight, toBottom, toTop});
        auto within = [side](double v) { return std::min(side, std::max(0.0, v)); };
        if (nearest == toBottom) return within(p.x - x0);
        if (nearest == toRight) return side + within(p.y - y0);
        if (nearest == toTop) return 2.0 * side + within(x1 - p.x);
        return 3.0 * side + within(y1 - p.y);
    };
    *enter = along(a + d * t0);
    *leave = along(a + d * t1);
    return true;
}
