#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/LoopList.h"
#include "geometry/PolyShape2.h"

// Shared helpers of the polygon tests: building shapes from plain point lists and reading their loops back.
namespace polytest {

using Ring = std::vector<Point2D>;

inline DynArray<Point2D> toArray(const Ring& ring) {
    DynArray<Point2D> out;
    for (const Point2D& p : ring) out.append(p);
    return out;
}

inline void addRing(PolyShape2& shape, const Ring& ring) {
    shape.addLoop(toArray(ring));
}

inline double signedArea(const Ring& ring) {
    double sum = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) sum += ring[i].cross(ring[(i + 1) % ring.size()]);
    return sum / 2.0;
}

inline std::vector<Ring> loopsOf(const PolyShape2& shape) {
    LoopList list(shape);
    std::vector<Ring> rings;
    for (int i = 0; i < list.count(); ++i) rings.push_back(Ring(list[i].begin(), list[i].end()));
    return rings;
}

// Sum of signed areas: the area of the region when outer loops run counter-clockwise and holes clockwise.
inline double totalArea(const PolyShape2& shape) {
    double sum = 0.0;
    for (const Ring& r : loopsOf(shape)) sum += signedArea(r);
    return sum;
}

inline Ring square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline Ring reversed(Ring r) {
    std::reverse(r.begin(), r.end());
    return r;
}

// The ring rotated so that it starts at its lexicographically smallest point, for order-free comparison.
inline Ring canonical(Ring r) {
    auto less = [](const Point2D& a, const Point2D& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::rotate(r.begin(), std::min_element(r.begin(), r.end(), less), r.end());
    return r;
}

inline bool sameRing(const Ring& a, const Ring& b, double tolerance = 1e-9) {
    if (a.size() != b.size()) return false;
    Ring ca = canonical(a), cb = canonical(b);
    for (size_t i = 0; i < ca.size(); ++i)
        if (std::fabs(ca[i].x - cb[i].x) > tolerance || std::fabs(ca[i].y - cb[i].y) > tolerance) return false;
    return true;
}

} // namespace polytest
