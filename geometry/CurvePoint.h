#pragma once

#include "foundation/Point2D.h"
#include "geometry/CurveBlockCache.h"

#include <cstdint>

// One point of an outline: an anchor the curve passes through or a control handle, with the corner
// treatment and automatic-handle tightness the outline builders read.
struct CurvePoint : CurveBlockAllocated {
    enum PointType : int8_t { ANCHOR = 0, HANDLE_FIXED = 1, HANDLE_BROKEN = 2 };
    enum CornerType : int8_t { CORNER_NONE = 0, CORNER_BEVEL = 1, CORNER_ROUND = 2, CORNER_ROUND2 = 3 };

    // Ten threes, not exactly a third: files written with six digits carry 0.333333.
    static constexpr double kDefaultTightness = 0.3333333333;

    // Fonts keep thousands of points per outline set, so the doubles come first and the roles and flags share
    // one word with the group: 48 bytes, no padding.
    double x = 0;
    double y = 0;
    double pCornerRadius = 0;
    double pPointTightness = kDefaultTightness;
    // The circle the editors show around a point (world units).
    double circleRadius = 0;
    // The editors' grouping of points.
    int32_t group = 0;
    int8_t pType = ANCHOR;
    int8_t pCornerType = CORNER_NONE;
    uint8_t selected = 0;
    // Drawn as a dot rather than a square by the editors.
    uint8_t marker = 0;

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

static_assert(sizeof(CurvePoint) == 48, "fonts store points by the thousand: keep the point small");
static_assert(alignof(CurvePoint) <= kCurveBlockAlignment, "outline blocks are aligned for outline types only");
