// SegmentSeparation: whether the segments of a shape keep a distance from each other.
#include "geometry/SegmentSeparation.h"

#include "geometry/ColumnMap.h"
#include "geometry/SegmentProximity.h"

#include <algorithm>
#include <cmath>

namespace {

// Pairs looked at (their grown boxes compared) and pairs measured, per segment, before the question gives up.
constexpr int64_t kLooksPerSegment = 64;
constexpr int64_t kPairsPerSegment = 32;

struct GrownBox {
    double left, right, bottom, top;
};

// A segment's box and ends, kept in the filed order, so that the pairs looked at are read one after another.
struct FiledSegment {
    GrownBox box;
    int32_t from, to;
};

// Above this the working arrays would outgrow what an array may hold.
constexpr int32_t kMostSegments = static_cast<int32_t>(UINT32_MAX / sizeof(FiledSegment));

// Whether c and d lie on one side of the line through a and b, each by more than the rounding of the sides.
bool oneSide(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, double rounding) {
    const Point2D ab = b - a;
    const double sideC = ab.cross(c - a), sideD = ab.cross(d - a);
    return (sideC > rounding && sideD > rounding) || (sideC < -rounding && sideD < -rounding);
}

} // namespace

bool segmentsLieApart(const int32_t* from, const int32_t* to, int32_t n, const DynArray<Point2D>& points, double apart,
                      double largest) {
    if (n <= 0) return true;
    if (n > kMostSegments) return false;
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
    // Swept along the longer side of all the boxes: each box is filed once, in the column of its low end, and
    // meets only boxes filed after it up to the column of its high end, or before it, which met it first.
    const bool alongX = all.right - all.left >= all.top - all.bottom;
    auto low = [alongX](const GrownBox& box) { return alongX ? box.left : box.bottom; };
    auto high = [alongX](const GrownBox& box) { return alongX ? box.right : box.top; };
    const ColumnMap map(alongX ? all.left : all.bottom, alongX ? all.right : all.top, n);
    DynArray<int32_t> block; // each box's column, then the columns' starts
    block.setCount(2 * n + 1);
    int32_t* const columnOf = block.data();
    int32_t* const firstIn = columnOf + n;
    for (int32_t i = 0; i < n; ++i) columnOf[i] = map.column(low(boxes[i]));
    DynArray<FiledSegment> inOrder;
    inOrder.setCount(n);
    FiledSegment* const sorted = inOrder.data();
    const GrownBox* const boxAt = boxes.data();
    fileByColumn(
        n, n, [columnOf](int32_t i) { return columnOf[i]; }, firstIn,
        [sorted, boxAt, from, to](int32_t place, int32_t i) {
            sorted[place] = FiledSegment{boxAt[i], from[i], to[i]};
        });

    const double reach2 = reach * reach;
    int64_t looks = kLooksPerSegment * n, budget = kPairsPerSegment * n;
    for (int32_t p = 0; p < n; ++p) {
        const FiledSegment& one = sorted[p];
        const int32_t va = one.from, vb = one.to;
        const int32_t end = firstIn[map.column(high(one.box)) + 1];
        for (int32_t q = p + 1; q < end; ++q) {
            if (--looks < 0) return false;
            const FiledSegment& other = sorted[q];
            if (one.box.right < other.box.left || other.box.right < one.box.left || one.box.top < other.box.bottom ||
                other.box.top < one.box.bottom)
                continue;
            const int32_t vc = other.from, vd = other.to;
            if (va == vc || va == vd || vb == vc || vb == vd) continue;
            if (--budget < 0) return false;
            const Point2D &a = points[va], &b = points[vb], &c = points[vc], &d = points[vd];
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
    return true;
}
