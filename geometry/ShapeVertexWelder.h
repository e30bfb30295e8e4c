#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/GridCellTable.h"
#include "geometry/IndexPair.h"

// Decides which vertices the edges of a 2D shape weld to. Edges whose x intervals [x - tolerance, x +
// tolerance] overlap are paired in the order of a sweep over the intervals' low ends (ties in edge order);
// a pair whose two current vertices lie within the tolerance welds, the edge with the larger vertex number
// taking the smaller one. Each decision sees the vertices earlier decisions gave, so the order is kept
// exactly. Only pairs that can weld are visited: a grid over the edges' current positions finds them, so
// vertices that share one x cost what their neighbourhoods cost, not the square of their number.
class ShapeVertexWelder {
public:
    // Renumbers the vertices of the live edges (vertex in range) in place. Coordinates must be finite and the
    // tolerance finite and positive.
    static void weld(DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance);

private:
    ShapeVertexWelder(DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance);

    void run();
    const Point2D& positionOf(int32_t edge) const { return points_[edges_[edge].vertexID]; }
    int64_t cellOf(double v) const;
    void reachOf(double v, int64_t& first, int64_t& last) const;
    void insert(int32_t edge);
    void remove(int32_t edge);
    // The swept edges after rank `after` whose interval meets current's and whose vertex lies within the
    // tolerance of `query`, in sweep order.
    void gather(int32_t current, const Point2D& query, int32_t after);
    void sweepOne(int32_t current);

    DynArray<IndexPair>& edges_;
    const DynArray<Point2D>& points_;
    const double tolerance_;
    const double limit_;
    double cellWidth_ = 1;
    std::vector<Point2D> intervals_;
    std::vector<int32_t> rank_;
    GridCellTable cells_;
    std::vector<int32_t> heads_;
    std::vector<int32_t> cellOf_, previous_, next_;
    std::vector<int32_t> found_;
};
