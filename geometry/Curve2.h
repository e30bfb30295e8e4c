#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/CurveBlockCache.h"
#include "geometry/CurvePoint.h"

#include <cstdint>

class CommandIO;
class NameTable;
class Matrix4;

using PointList2 = DynArray<Point2D>;

// An ordered run of points of one segment type: a polyline, one Bezier segment over all its points, or
// nothing. Paths (CompositeCurve2) chain curves; the flags say how a curve joins its neighbours.
class Curve2 : public CommandEnabler, public CurveBlockAllocated {
public:
    enum Type : int16_t { Linear = 0, Bezier = 2, Empty = 4 };
    enum Flag : uint16_t { attachedHead = 1, attachedTail = 2, closedCurve = 4 };

    uint16_t flags = 0;
    int16_t type = Linear;
    DynArray<CurvePoint> points{0, 4};
    double length = 0;
    DynArray<double> arcLengthTable{0, 10};

    // Inline, so that the loops making and freeing a path's curves by the thousand are inlined too; provided
    // rather than defaulted, so that value-initialised arrays are not zeroed before the members are set.
    Curve2() {}
    Curve2(const Curve2& other);
    Curve2& operator=(const Curve2& other);
    ~Curve2() override = default;

    // CommandEnabler
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "Curve2"; }
    bool badValuesBreakStructure() const override { return true; }

    // Copies flags, type, length and points; the target keeps its own arc-length table.
    void assign(const Curve2& source);
    void assignTranslated(const Curve2& source, double dx, double dy);

    void reset();
    void clearPoints();
    void setPointCount(int n);
    void setFlag(uint16_t mask, int on);
    bool hasFlag(uint16_t mask) const { return (flags & mask) != 0; }

    int pointCount() const { return points.count(); }
    CurvePoint& pointAt(int i) { return points[i]; }
    const CurvePoint& pointAt(int i) const { return points[i]; }
    CurvePoint& pointRefAt(int i) { return points[i]; }
    const CurvePoint& pointAtConst(int i) const { return points[i]; }
    CurvePoint& pointAtIndex(int i) { return points[i]; }
    void setPointXY(const Point2D& p, int i);
    CurvePoint* lastPoint();
    const CurvePoint* lastPoint() const;
    CurvePoint* firstPoint() { return points.count() > 0 ? &points[0] : nullptr; }
    bool ownsPoint(const CurvePoint* p) const;
    int indexOfPoint(const CurvePoint* p) const;

    bool isPointSelected(int i) const;
    void setPointSelected(int i, bool value);
    void deselectPoints();

    CurvePoint* firstAnchor();
    CurvePoint* lastAnchor();
    const CurvePoint* firstAnchor() const { return const_cast<Curve2*>(this)->firstAnchor(); }
    const CurvePoint* lastAnchor() const { return const_cast<Curve2*>(this)->lastAnchor(); }
    bool isDegenerate() const;
    bool isStub() const { return type == Bezier && points.count() == 2; }
    void startTangent(Point2D& point, Point2D& direction) const;
    void endTangent(Point2D& point, Point2D& direction) const;
    bool equals(const Curve2& other) const;

    void transform(const Matrix4& m);
    void scale(double sx, double sy);
    void scale(double s) { scale(s, s); }
    void scaleAbout(double sx, double sy, const Point2D& centre);
    void translate(double dx, double dy);
    void reverse();
    void collapseShortHandles(double limit);

    double lengthAtParameter(double t) const;
    double parameterAtLength(double d) const;
    bool locateVertex(Point2D& q, double tolerance, double& walked) const;
    bool splitNearPoint(const Point2D& p, double lo, double hi, int flagA, Curve2& first, Curve2& second,
                        int flagB) const;

    // Evaluation, measuring and flattening.
    Point2D evaluate(double t, Point2D* normal = nullptr) const;
    // A Bezier curve of at least two points at t, with the direction its normal is turned from (the
    // derivative, or the chord where the derivative nearly vanishes) when asked.
    Point2D evaluateBezier(double t, Point2D* tangent) const;
    void computeLength();
    void buildArcLengthTable(double tolerance);
    int flattenPolyline(PointList2& pts, PointList2& normals) const;
    int flattenPolylineSubdivided(int pieces, PointList2& pts, PointList2& normals, bool subdivide) const;
    int flattenUniform(unsigned steps, PointList2& pts, PointList2& normals) const;
    int flattenAdaptive(double tolerance, PointList2& pts, PointList2& normals) const;
    int flattenByTolerance(double tolerance, PointList2& pts, PointList2& normals) const;
    int flattenBySteps(int steps, PointList2& pts, PointList2& normals) const;
    Point2D pointAtX(double x, Point2D* normal) const;
    double xAtY(double y) const;
    Point2D pointAtDistanceFromEnd(const Point2D& corner, double r, bool fromStart) const;
    void appendAnchorParameters(double offset, double total, DynArray<double>& list) const;
    bool splitAt(double t, bool exactHandles, Curve2& first, Curve2& second, bool brokenHandles) const;
    bool splitAtIndex(int index, Curve2& first, Curve2& second) const;
    Point2D evaluateAtLength(double d, Point2D* normal = nullptr) const;
    Point2D evaluateAtLengthFraction(double f, Point2D* normal = nullptr) const;
    bool appendCurve(const Curve2& other);

    // Tidying and point editing.
    int removeShortSegments(int& removed);
    int appendPoint(double x, double y);
    int appendPointRecord(const CurvePoint& p);
    void insertPointAfter(const Point2D& p, int index);
    void insertPointRecordAfter(const CurvePoint& p, int index);
    void removePoint(int index);
    void normalizeToUnitSquare();

    double polylineLength() const;

private:
    static void registerKeywords(NameTable& table);
};

static_assert(alignof(Curve2) <= kCurveBlockAlignment, "outline blocks are aligned for outline types only");
