// Blunting of spikes: sharp doubled corners are pulled back along their edges.
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Vector2.h"
#include "geometry/LoopList.h"
#include "geometry/PolyShape2.h"

namespace {
constexpr double kDoubledPoint = 0.001;
// Points this close to a spike's tip are dropped before the spike is blunted.
constexpr double kSpikeApproach = 0.25;

void clearMarks(DynArray<uint8_t>& marks, int32_t n) {
    marks.setCount(n);
    for (int32_t i = 0; i < n; ++i) marks[i] = 0;
}

DynArray<Point2D> withoutMarked(const DynArray<Point2D>& loop, const DynArray<uint8_t>& marks) {
    DynArray<Point2D> kept;
    for (int32_t i = 0; i < loop.count(); ++i)
        if (!marks[i]) kept.append(loop[i]);
    return kept;
}
} // namespace

int PolyShape2::isSpikeCorner(const DynArray<Point2D>& p, const DynArray<uint8_t>& marks, int32_t a, double cosAngle,
                              double distance, Point2D* out1, Point2D* out2) {
    const int32_t n = p.count();
    if (n <= 3) return 0;
    a = ((a % n) + n) % n;
    const int32_t b = (a + 1) % n;
    if (marks[a] || marks[b] || (p[a] - p[b]).lengthSquared() > kDoubledPoint * kDoubledPoint) return 0;
    int32_t h = (a + n - 1) % n;
    while (marks[h] && h != b) h = (h + n - 1) % n;
    int32_t l = (b + 1) % n;
    while (marks[l] && l != a) l = (l + 1) % n;
    if (h == b || l == a || h == l) return 0;
    const Point2D d1 = p[a] - p[h], d2 = p[l] - p[b];
    const double len1 = Vector2::length(d1), len2 = Vector2::length(d2);
    // A neighbour on the corner itself gives no direction to judge the angle by.
    if (len1 == 0.0 || len2 == 0.0) return 0;
    if (d1.cross(d2) < 0.0 || -d1.dot(d2) / (len1 * len2) < cosAngle) return 0;
    if (out1) *out1 = p[a] - d1 * (distance / len1);
    if (out2) *out2 = p[a] + d2 * (distance / len2);
    return 1;
}

int PolyShape2::bluntSpikes(double angle, double distance) {
    const double c = std::cos(angle * kRadiansPerDegree);
    LoopList loops(*this);
    DynArray<uint8_t> marks;

    // First drop the points that crowd each spike's tip, so that the pulled-back points land on clean edges.
    LoopList trimmed;
    for (int32_t l = 0; l < loops.count(); ++l) {
        const DynArray<Point2D>& loop = loops[l];
        const int32_t n = loop.count();
        clearMarks(marks, n);
        for (int32_t q = 0; q < n; ++q) {
            if (!isSpikeCorner(loop, marks, q, c)) continue;
            for (int32_t i = q - 1; i >= 0; --i) {
                if ((loop[i] - loop[q]).lengthSquared() > kSpikeApproach * kSpikeApproach) break;
                marks[i] = 1;
            }
            for (int32_t step = 2; step < n; ++step) {
                const int32_t i = (q + step) % n;
                if ((loop[i] - loop[q]).lengthSquared() > kSpikeApproach * kSpikeApproach) break;
                marks[i] = 1;
            }
        }
        DynArray<Point2D> kept = withoutMarked(loop, marks);
        if (kept.count() >= 3) trimmed.append(kept);
    }

    LoopList blunted;
    Point2D out1, out2;
    for (int32_t l = 0; l < trimmed.count(); ++l) {
        const DynArray<Point2D>& loop = trimmed[l];
        const int32_t n = loop.count();
        clearMarks(marks, n);
        DynArray<Point2D> result;
        for (int32_t i = 0; i < n; ++i) {
            if (isSpikeCorner(loop, marks, i, c, distance, &out1, &out2)) {
                result.append(out1);
                result.append(out1);
                result.append(out2);
                result.append(out2);
                ++i;
            } else if (i == 0 && isSpikeCorner(loop, marks, n - 1, c)) {
                // The second half of a spike split across the loop's end: it is blunted with the last point.
            } else {
                result.append(loop[i]);
            }
        }
        blunted.append(result);
    }
    setLoops(blunted);
    return 0;
}
