// SegmentSeparation: whether the segments of a shape keep a distance from each other.
#include "geometry/SegmentSeparation.h"

#include <algorithm>

namespace {

// Pairs measured per segment before the sweep gives up.
constexpr int64_t kPairsPerSegment = 16;

struct GrownBox {
    double left, right, bottom, top;
    int32_t segment;
};

// Whether p lies farther than reach from the segment a-b.
bool farFromSegment(const Point2D& p, const Point2D& a, const Point2D& b, double reach) {
    const Point2D ab = b - a;
    const double length2 = ab.lengthSquared();
    const double t = length2 > 0.0 ? std::clamp((p - a).dot(ab) / length2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).lengthSquared() > reach * reach;
}

// Whether c and d lie on one side of the line through a and b, each by more than the rounding of the sides.
bool oneSide(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, double rounding) {
    const Point2D ab = b - a;
    const double sideC = ab.cross(c - a), sideD = ab.cross(d - a);
    return (sideC > rounding && sideD > rounding) || (sideC < -rounding && sideD < -rounding);
}

} // namespace

bool segmentsLieApart(const DynArray<int32_t>& from, const DynArray<int32_t>& to, const DynArray<Point2D>& points,
                      double apart, double largest) {
    const int32_t n = from.count();
    const double half = apart / 2.0;
    // Far beyond the rounding of a distance or a side among coordinates of this size.
    const double reach = apart + 1e-9 * (1.0 + largest);
    const double sideRounding = 1e-12 * (1.0 + largest) * (1.0 + largest);
    DynArray<GrownBox> boxes;
    boxes.setCount(n);
    for (int32_t i = 0; i < n; ++i) {
        const Point2D& a = points[from[i]];
        const Point2D& b = points[to[i]];
        boxes[i] = GrownBox{std::min(a.x, b.x) - half, std::max(a.x, b.x) + half, std::min(a.y, b.y) - half,
                            std::max(a.y, b.y) + half, i};
    }
    std::sort(boxes.begin(), boxes.end(), [](const GrownBox& p, const GrownBox& q) { return p.left < q.left; });
    DynArray<int32_t> active;
    int64_t budget = kPairsPerSegment * n;
    for (int32_t k = 0; k < n; ++k) {
        const GrownBox& current = boxes[k];
        int32_t kept = 0;
        for (int32_t j = 0; j < active.count(); ++j) {
            const GrownBox& earlier = boxes[active[j]];
            if (earlier.right < current.left) continue;
            active[kept++] = active[j];
            if (earlier.top < current.bottom || current.top < earlier.bottom) continue;
            const int32_t s = earlier.segment, t = current.segment;
            const int32_t va = from[s], vb = to[s], vc = from[t], vd = to[t];
            if (va == vc || va == vd || vb == vc || vb == vd) continue;
            if (--budget < 0) return false;
            const Point2D &a = points[va], &b = points[vb], &c = points[vc], &d = points[vd];
            if (!farFromSegment(c, a, b, reach) || !farFromSegment(d, a, b, reach) || !farFromSegment(a, c, d, reach) ||
                !farFromSegment(b, c, d, reach))
                return false;
            // Segments whose ends all lie far from the other one either cross or lie apart: apart, one of them
            // lies wholly on one side of the other's line.
            if (!oneSide(a, b, c, d, sideRounding) && !oneSide(c, d, a, b, sideRounding)) return false;
        }
        active.setCount(kept);
        active.append(k);
    }
    return true;
}
