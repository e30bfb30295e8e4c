#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"

// An open 2D polyline whose points also carry their arc length from the first point: each element is
// (x, y, s). Every operation keeps s consistent by computing it as points are appended.
class ArcPolyline : public DynArray<Vector3> {
public:
    ArcPolyline() : DynArray<Vector3>(0, 10) {}

    // Count 0; the storage stays.
    void clear() { setCount(0); }
    void appendPoint(const Point2D& p);
    void recomputeLengths();

    // The first point and then every point farther than minDistance from the last one kept.
    static ArcPolyline fromPointsWithMinSpacing(const DynArray<Point2D>& points, double minDistance);

    // Points first..last (clamped to the polyline) with their lengths unchanged, or restarting at 0.
    void slice(ArcPolyline& out, int32_t first, int32_t last) const;
    void sliceWithLengths(ArcPolyline& out, int32_t first, int32_t last) const;
    void copy(ArcPolyline& out) const { out = *this; }

    // One straight midpoint per segment.
    void subdivideMidpoints(ArcPolyline& out) const;
    // One midpoint per segment on the quadratic or cubic through the neighbouring points.
    void smoothSubdivide(ArcPolyline& out) const;
    // Every inner point replaced by the mean position over an arc-length window of the given width.
    void smoothByWindow(ArcPolyline& out, double width) const;
    // The mean position of the polyline over [s0, s1] (clipped to the polyline), walking out from segment i.
    Point2D windowAverage(int32_t i, double s0, double s1) const;
    // From start, the nearest local maximum of the projection on (dx, dy).
    int32_t extremeIndex(int32_t start, double dx, double dy) const;

    Point2D point(int32_t i) const { return Point2D((*this)[i].x, (*this)[i].y); }
    double lengthAt(int32_t i) const { return (*this)[i].z; }
};

// The point at arc length t of the polynomial through the points (x, y at their own s): degree 2 through
// three points, degree 3 through four. Points sharing an arc length leave no such polynomial; the point is
// then taken on the straight segment between the two points around t.
Point2D interpolateQuadratic(double t, const Vector3& p0, const Vector3& p1, const Vector3& p2);
Point2D interpolateCubic(double t, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
