// SegmentSeparation: whether the segments of a shape keep a distance from each other.
#include "geometry/SegmentSeparation.h"

#include "geometry/SegmentProximity.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells a segment is filed in and pairs measured, per segment, before the question gives up.
constexpr int64_t kFilingsPerSegment = 16;
constexpr int64_t kPairsPerSegment = 32;

struct GrownBox {
    double left, right, bottom, top;
};

struct CellRange {
    int32_t firstColumn, lastColumn, firstRow, lastRow;
};

// Whether c and d lie on one side of the line through a and b, each by more than the rounding of the sides.
bool oneSide(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, double rounding) {
    const Point2D ab = b - a;
    const double sideC = ab.cross(c - a), sideD = ab.cross(d - a);
    return (sideC > rounding && sideD > rounding) || (sideC < -rounding && sideD < -rounding);
}

// Square cells over the boxes, about one per segment; the cell of a coordinate is monotone in it, so a point of
// a box lies in one of the cells the box is filed in.
class CellMap {
public:
    CellMap(const GrownBox& all, int32_t segments) : left_(all.left), bottom_(all.bottom) {
        const double width = all.right - all.left, height = all.top - all.bottom;
        // Never more than one cell per segment along either side, so that a long thin shape gets few cells too.
        const double side = std::max(std::sqrt(width * height / segments), std::max(width, height) / segments);
        if (side > 0.0 && std::isfinite(side)) scale_ = 1.0 / side;
        columns_ = cellsAlong(width);
        rows_ = cellsAlong(height);
    }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    int32_t column(double x) const { return along(x - left_, columns_); }
    int32_t row(double y) const { return along(y - bottom_, rows_); }

private:
    int32_t cellsAlong(double extent) const {
        const double cells = std::floor(extent * scale_) + 1.0;
        return cells < 1.0 ? 1 : cells > 1e6 ? 1000000 : static_cast<int32_t>(cells);
    }
    int32_t along(double offset, int32_t cells) const {
        return static_cast<int32_t>(std::min(std::max(offset * scale_, 0.0), cells - 1.0));
    }
    double left_, bottom_;
    double scale_ = 0.0;
    int32_t columns_ = 1, rows_ = 1;
};

} // namespace

bool segmentsLieApart(const DynArray<int32_t>& from, const DynArray<int32_t>& to, const DynArray<Point2D>& points,
                      double apart, double largest) {
    const int32_t n = from.count();
    if (n == 0) return true;
    const double half = apart / 2.0;
    // Far beyond the rounding of a distance or a side among coordinates of this size.
    const double reach = apart + 1e-9 * (1.0 + largest);
    const double sideRounding = 1e-12 * (1.0 + largest) * (1.0 + largest);
    DynArray<GrownBox> boxes;
    boxes.setCount(n);
    GrownBox all{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (int32_t i = 0; i < n; ++i) {
        const Point2D& a = points[from[i]];
        const Point2D& b = points[to[i]];
        const GrownBox box{std::min(a.x, b.x) - half, std::max(a.x, b.x) + half, std::min(a.y, b.y) - half,
                           std::max(a.y, b.y) + half};
        boxes[i] = box;
        all = GrownBox{std::min(all.left, box.left), std::max(all.right, box.right), std::min(all.bottom, box.bottom),
                       std::max(all.top, box.top)};
    }
    const CellMap map(all, n);
    const int64_t cells = static_cast<int64_t>(map.columns()) * map.rows();
    if (cells > kFilingsPerSegment * n) return false;
    // The cells of each box, from the lower left one to the upper right one.
    DynArray<CellRange> ranges;
    ranges.setCount(n);
    int64_t filings = 0;
    for (int32_t i = 0; i < n; ++i) {
        const GrownBox& box = boxes[i];
        const CellRange range{map.column(box.left), map.column(box.right), map.row(box.bottom), map.row(box.top)};
        ranges[i] = range;
        filings +=
            static_cast<int64_t>(range.lastColumn - range.firstColumn + 1) * (range.lastRow - range.firstRow + 1);
    }
    if (filings > kFilingsPerSegment * n) return false;
    // Counted per cell, summed into where each cell ends, then filled from the ends down, which leaves each
    // entry at the start of its cell and the segments of a cell in their order.
    DynArray<int32_t> firstOf, filed;
    firstOf.setCount(static_cast<int32_t>(cells) + 1);
    for (int32_t& f : firstOf) f = 0;
    filed.setCount(static_cast<int32_t>(filings));
    const int32_t columns = map.columns();
    auto fileAll = [&ranges, n, columns](auto file) {
        for (int32_t i = n - 1; i >= 0; --i) {
            const CellRange& range = ranges[i];
            for (int32_t r = range.firstRow; r <= range.lastRow; ++r)
                for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c) file(i, r * columns + c);
        }
    };
    fileAll([&firstOf](int32_t, int32_t cell) { ++firstOf[cell]; });
    for (int64_t k = 1; k < cells; ++k) firstOf[k] += firstOf[k - 1];
    firstOf[static_cast<int32_t>(cells)] = static_cast<int32_t>(filings);
    fileAll([&firstOf, &filed](int32_t i, int32_t cell) { filed[--firstOf[cell]] = i; });

    int64_t budget = kPairsPerSegment * n;
    for (int32_t cell = 0; cell < cells; ++cell) {
        const int32_t end = firstOf[cell + 1];
        for (int32_t p = firstOf[cell]; p < end; ++p) {
            const int32_t s = filed[p];
            const int32_t va = from[s], vb = to[s];
            const GrownBox& one = boxes[s];
            for (int32_t q = p + 1; q < end; ++q) {
                const int32_t t = filed[q];
                const int32_t vc = from[t], vd = to[t];
                if (va == vc || va == vd || vb == vc || vb == vd) continue;
                const GrownBox& other = boxes[t];
                if (one.right < other.left || other.right < one.left || one.top < other.bottom ||
                    other.top < one.bottom)
                    continue;
                // Measured once, in the cell of the lower left corner where the boxes meet (the cells are
                // monotone in the coordinates, so that is the later of their first cells along each side).
                if (std::max(ranges[s].firstRow, ranges[t].firstRow) * columns +
                        std::max(ranges[s].firstColumn, ranges[t].firstColumn) !=
                    cell)
                    continue;
                if (--budget < 0) return false;
                const Point2D &a = points[va], &b = points[vb], &c = points[vc], &d = points[vd];
                const double reach2 = reach * reach;
                if (!(proximity::pointSegmentDistanceSquared(c, a, b) > reach2) ||
                    !(proximity::pointSegmentDistanceSquared(d, a, b) > reach2) ||
                    !(proximity::pointSegmentDistanceSquared(a, c, d) > reach2) ||
                    !(proximity::pointSegmentDistanceSquared(b, c, d) > reach2))
                    return false;
                // Segments whose ends all lie far from the other one either cross or lie apart: apart, one of
                // them lies wholly on one side of the other's line.
                if (!oneSide(a, b, c, d, sideRounding) && !oneSide(c, d, a, b, sideRounding)) return false;
            }
        }
    }
    return true;
}
