// LoopList: the loops of a shape as plain point lists, each in loop order without a repeated closing point.
#include "geometry/LoopList.h"

#include "geometry/PolyShape2.h"

// Follows a shape's next links into one point list per loop, and thins such lists by distance. A
// loop is added only once its walk has ended, so an error leaves whole loops behind. The thinning
// fills a second list and assigns it back at the end.
int LoopList::setFromShape(const PolyShape2& shape) {
    setCount(0);
    const int32_t n = shape.prec.count();
    DynArray<uint8_t> visited;
    visited.setCount(n);
    for (int32_t i = 0; i < n; ++i) visited[i] = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (visited[i] || shape.prec[i].vertexID < 0 || shape.prec[i].next < 0) continue;
        DynArray<Point2D> loop;
        // With next = 1, 2, 0 the walk from 0 takes 0, 1, 2 and stops on meeting 0 again; 1 and 2
        // then start no loop of their own.
        for (int32_t e = i; e >= 0 && e < n && !visited[e]; e = shape.prec[e].next) {
            int32_t v = shape.prec[e].vertexID;
            if (v < 0 || v >= shape.points.count()) return -1;
            visited[e] = 1;
            loop.append(shape.points[v]);
        }
        append(loop);
    }
    return 0;
}

void LoopList::removeClosePoints(double d, bool keepCorners) {
    const double d2 = d * d;
    LoopList kept;
    for (int32_t l = 0; l < count(); ++l) {
        const DynArray<Point2D>& loop = (*this)[l];
        if (loop.count() == 0) continue;
        DynArray<Point2D> out;
        out.append(loop[0]);
        for (int32_t i = 1; i < loop.count(); ++i) {
            const Point2D last = out[out.count() - 1];
            // Measured from the last kept point, so small steps add up: for d = 1 and x = 0, 0.6,
            // 1.2 the 0.6 goes and the 1.2 stays.
            if ((loop[i] - last).lengthSquared() > d2) {
                out.append(loop[i]);
                continue;
            }
            // A dropped point after a long edge marks a corner: the corner point is doubled.
            if (keepCorners && out.count() >= 2 && (last - out[out.count() - 2]).lengthSquared() > d2) out.append(last);
        }
        // The pass above never compares the last point with the first, so that gap is checked
        // here.
        if (out.count() >= 3 && (out[out.count() - 1] - out[0]).lengthSquared() < d2) {
            if (!keepCorners) {
                out.setCount(out.count() - 1);
            } else if ((out[1] - out[0]).lengthSquared() < d2) {
                out.setCount(out.count() - 1);
                if (out.count() >= 2 && (out[out.count() - 1] - out[out.count() - 2]).lengthSquared() < d2)
                    out.setCount(out.count() - 1);
            }
        }
        if (out.count() >= 4) kept.append(out);
    }
    *this = kept;
}
