// VertexSpacing: whether the edges of a shape start apart from each other.
#include "geometry/VertexSpacing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/ColumnMap.h"

namespace {

// A column at least this many tolerances wide holds every start within tolerance of a start in it, or the next
// column does, with room to spare for the rounding of the column numbers.
constexpr double kColumnWidthInTolerances = 4.0;
constexpr int64_t kPairsPerEdge = 16;

struct FiledStart {
    Point2D at;
    int32_t vertex, column;
};

// Above this the working block or the filed starts would outgrow what an array may hold; such a shape is left to
// the sweep.
constexpr int32_t kMostEdges =
    static_cast<int32_t>(std::min((UINT32_MAX / sizeof(int32_t) - 1) / 3, UINT32_MAX / sizeof(FiledStart)));

} // namespace

bool edgeStartsLieApart(const DynArray<IndexPair>& edges, const DynArray<Point2D>& points, double tolerance) {
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) return false;
    // The vertices of the live edges, each one's column, then the columns' starts, in one block: at most one
    // entry of each per edge, and one column per vertex.
    const int32_t most = edges.count();
    if (most > kMostEdges) return false;
    DynArray<int32_t> block;
    block.setCount(3 * most + 1);
    int32_t* const vertices = block.data();
    int32_t* const columnOf = vertices + most;
    int32_t* const firstIn = columnOf + most;
    const Point2D* const at = points.data();
    const int32_t pointCount = points.count();
    int32_t n = 0;
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (const IndexPair& e : edges) {
        // One unsigned comparison, past which a negative number wraps.
        if (static_cast<uint32_t>(e.vertexID) >= static_cast<uint32_t>(pointCount)) continue;
        const Point2D& p = at[e.vertexID];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        vertices[n++] = e.vertexID;
    }
    if (n < 2) return true;
    if (!((right - left) / n > kColumnWidthInTolerances * tolerance)) return false;
    const ColumnMap map(left, right, n);
    for (int32_t i = 0; i < n; ++i) columnOf[i] = map.column(at[vertices[i]].x);
    // The starts filed by column, each with its position, so that the pairs compared are read one after another.
    DynArray<FiledStart> inOrder;
    inOrder.setCount(n);
    FiledStart* const filed = inOrder.data();
    fileByColumn(
        n, n, [columnOf](int32_t i) { return columnOf[i]; }, firstIn,
        [filed, vertices, at, columnOf](int32_t place, int32_t i) {
            filed[place] = FiledStart{at[vertices[i]], vertices[i], columnOf[i]};
        });
    const double tolerance2 = tolerance * tolerance;
    int64_t budget = kPairsPerEdge * n;
    for (int32_t p = 0; p < n; ++p) {
        const FiledStart& one = filed[p];
        const int32_t end = firstIn[std::min(one.column + 2, n)];
        for (int32_t q = p + 1; q < end; ++q) {
            if (--budget < 0) return false;
            const FiledStart& other = filed[q];
            if (other.vertex != one.vertex && !((other.at - one.at).lengthSquared() > tolerance2)) return false;
        }
    }
    return true;
}
