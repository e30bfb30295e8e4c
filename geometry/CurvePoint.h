#pragma once

#include "foundation/Point2D.h"
#include "geometry/CurveBlockCache.h"

#include <cstdint>

// One point of an outline: an anchor the curve passes through or a control handle, with the corner
// treatment and automatic-handle tightness the outline builders read.
struct CurvePoint : CurveBlockAllocated {
    enum PointType : int16_t { ANCHOR = 0, HANDLE_FIXED = 1, HANDLE_BROKEN = 2 };
    enum CornerType : int16_t { CORNER_NONE = 0, CORNER_BEVEL = 1, CORNER_ROUND = 2, CORNER_ROUND2 = 3 };

    // Ten threes, not exactly a third: files written with six digits carry 0.333333.
    static constexpr double kDefaultTightness = 0.3333333333;

    double x = 0;
    double y = 0;
    int16_t pType = ANCHOR;
    uint8_t selected = 0;
    int16_t pCornerType = CORNER_NONE;
    double pCornerRadius = 0;
    double pPointTightness = kDefaultTightness;
    // Drawn as a dot rather than a square by the editors.
    uint8_t marker = 0;
    // The editors' grouping of points and the circle they show around a point (world units).
    int32_t group = 0;
    double circleRadius = 0;

    CurvePoint() = default;
    CurvePoint(double px, double py) : x(px), y(py) {}
    explicit CurvePoint(const Point2D& p) : x(p.x), y(p.y) {}

    void assign(const CurvePoint& other) { *this = other; }
    bool nearlyEquals(const CurvePoint& other) const;

    bool isAnchor() const { return pType == ANCHOR; }
    bool isHandle() const { return pType != ANCHOR; }
    bool hasCornerTreatment() const { return pCornerType != CORNER_NONE && pCornerRadius > 0; }
    Point2D position() const { return Point2D(x, y); }
    void setPosition(const Point2D& p) {
        x = p.x;
        y = p.y;
    }
    void moveTo(const CurvePoint& other) {
        x = other.x;
        y = other.y;
    }
};

static_assert(alignof(CurvePoint) <= kCurveBlockAlignment, "outline blocks are aligned for outline types only");
