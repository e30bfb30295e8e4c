// Parametric shapes: generating a path's curves from its shape fields, and the editor's slider mapping.

#include "foundation/Angles.h"
#include "geometry/CompositeCurve2.h"

#include "foundation/AString.h"
#include "foundation/Matrix4.h"
#include "geometry/CurveBuilders.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the outline of a parametric shape and converts its parameters to and from slider
// positions. regenerateShape picks a generator by shape type, runs it on a temporary path, then
// turns and moves the resulting curves and copies them into its own path. A generator clears its
// path, appends its curves in drawing order and calls detectClosedCurves last, once the points are
// in place. The slider methods touch only the parameters, so the outline follows only when
// regenerateShape is called afterwards.
constexpr double kKappa = 0.55228474983;
// The system converts degrees with this value of pi throughout.

// Counts come from files and sliders alike; these bounds keep a corrupt count from dividing by zero or
// generating millions of curves.
constexpr int kMinPolygonSides = 1;
constexpr int kMinStarPoints = 1;
constexpr int kMinGearTeeth = 1;
constexpr int kMaxShapeCount = 1000;

int clampCount(double value, int lo) {
    if (!(value >= lo)) return lo;
    if (value > kMaxShapeCount) return kMaxShapeCount;
    return static_cast<int>(value);
}

// The point at radius r and angle t (degrees): (0, r) turned counter-clockwise by t.
Point2D polar(double r, double t) {
    return Point2D{-r * std::sin(t * kDegreesToRadians), r * std::cos(t * kDegreesToRadians)};
}

// Turns counter-clockwise like polar, so rotated({0, r}, t) is the point polar(r, t). The star
// handles rely on this to stay aligned with their vertex.
Point2D rotated(const Point2D& v, double t) {
    double c = std::cos(t * kDegreesToRadians), s = std::sin(t * kDegreesToRadians);
    return Point2D{v.x * c - v.y * s, v.x * s + v.y * c};
}

CurvePoint anchorAt(const Point2D& p) {
    return CurvePoint(p);
}

CurvePoint handleAt(const Point2D& p) {
    CurvePoint h(p);
    h.pType = CurvePoint::HANDLE_FIXED;
    return h;
}

void appendBezier(CompositeCurve2& path, const Point2D& a, const Point2D& h1, const Point2D& h2, const Point2D& b) {
    path.curves.append(curvebuild::bezierOf(anchorAt(a), handleAt(h1), handleAt(h2), anchorAt(b)));
}

// The straight outlines that keep all four control points as anchors.
void appendBezierOfAnchors(CompositeCurve2& path, const Point2D& a, const Point2D& b, const Point2D& c,
                           const Point2D& d) {
    path.curves.append(curvebuild::bezierOf(anchorAt(a), anchorAt(b), anchorAt(c), anchorAt(d)));
}

// The whole polyline becomes one curve: n points give n - 1 edges, and a closed outline has to
// repeat its first point at the end.
void appendLinear(CompositeCurve2& path, const Point2D* pts, int n) {
    Curve2 c;
    c.type = Curve2::Linear;
    c.points.reserve(n);
    for (int i = 0; i < n; ++i) c.points.append(anchorAt(pts[i]));
    path.curves.append(c);
}

void appendSegment(CompositeCurve2& path, const Point2D& a, const Point2D& b) {
    const Point2D pts[2] = {a, b};
    appendLinear(path, pts, 2);
}

// Generators start from an empty path but leave the shape fields, the type included, to the caller.
void clearForGenerator(CompositeCurve2& path) {
    // Held across clear() and put back, so a path marked STAR is still a STAR when its generator
    // runs.
    const int32_t type = path.shapeType;
    path.clear();
    path.shapeType = type;
}

// Shapes built on a circle of radius 1 are stretched to the shape's width and height.
Point2D stretched(const Point2D& p, double w, double h) {
    // Halved because the unit circle is 2 across: with w = 10 the point (1, 0) moves to (5, 0).
    return Point2D{p.x * w / 2, p.y * h / 2};
}

} // namespace

// The generators clear the path they run on, so they work on a temporary one while p still points
// at this path's parameters. Only the curves are copied back.
void CompositeCurve2::regenerateShape() {
    CompositeCurve2 generated;
    double w = shapeWidth, h = shapeHeight;
    const double* p = shapeParams;
    // A zero, negative or NaN size takes the other branch, which leaves a single default curve
    // instead of an empty list.
    if (w > 0 && h > 0) {
        switch (shapeType) {
        case ROUND_RECT: generated.makeRoundRect(w, h, p[0]); break;
        case CIRCLE:
        case ELLIPSE: generated.makeEllipse(w, h); break;
        case POLY: generated.makePolygon(w, h, clampCount(p[0], kMinPolygonSides)); break;
        case STAR: generated.makeStar(w, h, clampCount(p[0], kMinStarPoints), p[1], p[2], p[3]); break;
        case PLUS: generated.makePlus(w, h, p[0], p[1], p[2], p[3]); break;
        case GEAR: generated.makeGear(w, h, clampCount(p[0], kMinGearTeeth), p[1], p[2], p[3]); break;
        // RECT, SQUARE, CUSTOM and unknown codes all end up as a plain rectangle.
        default: generated.makeRect(w, h); break;
        }
    } else {
        generated.curves.append(Curve2());
    }
    Matrix4 rotation, translation;
    rotation.makeEulerRotation(0, 0, rotAngle);
    translation.makeTranslation(shapeX, shapeY, 0);
    // The order of the factors matters: swapping them changes whether the offset (shapeX, shapeY)
    // is itself turned by rotAngle.
    Matrix4 placement = rotation * translation;
    for (Curve2& c : generated.curves) c.transform(placement);
    curves = generated.curves;
}

void CompositeCurve2::makeRect(double w, double h) {
    clearForGenerator(*this);
    const Point2D pts[5] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    appendLinear(*this, pts, 5);
    detectClosedCurves();
}

void CompositeCurve2::makeRoundRect(double w, double h, double roundness) {
    double W = std::fabs(w), H = std::fabs(h);
    // The radius is a share of the longer side, capped at half the shorter one. For 100 x 40, a
    // roundness of 0.1 gives 10, while 0.5 gives 50, cut to 20.
    double r = std::min(roundness * std::max(W, H), std::min(W, H) / 2);
    // Also true for a NaN radius, so such a roundness falls back to the plain rectangle.
    if (!(r > 0)) {
        makeRect(W, H);
        return;
    }
    clearForGenerator(*this);
    double hx = W / 2 - r, hy = H / 2 - r, k = r * kKappa;
    appendBezier(*this, {-W / 2, hy}, {-W / 2, hy + k}, {-hx - k, H / 2}, {-hx, H / 2});
    // When the radius reaches half of a side, that side has no straight part left; the test avoids
    // a segment of zero length.
    if (hx > 0) appendSegment(*this, {-hx, H / 2}, {hx, H / 2});
    appendBezier(*this, {hx, H / 2}, {hx + k, H / 2}, {W / 2, hy + k}, {W / 2, hy});
    if (hy > 0) appendSegment(*this, {W / 2, hy}, {W / 2, -hy});
    appendBezier(*this, {W / 2, -hy}, {W / 2, -hy - k}, {hx + k, -H / 2}, {hx, -H / 2});
    if (hx > 0) appendSegment(*this, {hx, -H / 2}, {-hx, -H / 2});
    appendBezier(*this, {-hx, -H / 2}, {-hx - k, -H / 2}, {-W / 2, -hy - k}, {-W / 2, -hy});
    if (hy > 0) appendSegment(*this, {-W / 2, -hy}, {-W / 2, hy});
    detectClosedCurves();
}

void CompositeCurve2::makeEllipse(double w, double h) {
    clearForGenerator(*this);
    // Handles of kKappa times the radius make a cubic Bezier follow a quarter circle closely: its
    // midpoint lies at (4 + 3 x 0.55228) / 8 = 0.7071 of the radius on both axes, which is on the
    // circle.
    double rx = w / 2, ry = h / 2, kx = rx * kKappa, ky = ry * kKappa;
    appendBezier(*this, {0, ry}, {kx, ry}, {rx, ky}, {rx, 0});
    appendBezier(*this, {rx, 0}, {rx, -ky}, {kx, -ry}, {0, -ry});
    appendBezier(*this, {0, -ry}, {-kx, -ry}, {-rx, -ky}, {-rx, 0});
    appendBezier(*this, {-rx, 0}, {-rx, ky}, {-kx, ry}, {0, ry});
    detectClosedCurves();
}

void CompositeCurve2::makePolygon(double w, double h, int sides) {
    clearForGenerator(*this);
    int n = std::clamp(sides, kMinPolygonSides, kMaxShapeCount);
    double step = 360.0 / n;
    // An even count is turned by half a step so that a flat side faces up: 4 sides put the first
    // corner at 45 degrees. An odd count starts with a corner at the top.
    double offset = n % 2 == 0 ? step / 2 : 0;
    Curve2 c;
    c.type = Curve2::Linear;
    c.points.reserve(n + 1);
    // The last point reuses angle 0 instead of 360, whose sine is not exactly zero in floating
    // point, so it equals the first point exactly.
    for (int i = 0; i <= n; ++i) c.points.append(anchorAt(stretched(polar(1, step * (i == n ? 0 : i) + offset), w, h)));
    curves.append(c);
    detectClosedCurves();
}

void CompositeCurve2::makeStar(double w, double h, int points, double valleyDepth, double tipRoundness,
                               double valleyRoundness) {
    clearForGenerator(*this);
    int n = std::clamp(points, kMinStarPoints, kMaxShapeCount);
    int vertexCount = 2 * n;
    double step = 360.0 / vertexCount;
    // Depth 0 gives a radius of 0.98 and depth 1 gives 0.08, so within that range valleys stay
    // inside the tips and off the centre.
    double valleyRadius = 1 - (0.9 * valleyDepth + 0.02);
    auto radiusOf = [valleyRadius](int i) { return i % 2 == 0 ? 1.0 : valleyRadius; };
    // Even indices are tips, odd ones valleys. The modulo makes vertex(vertexCount) the same point
    // as vertex(0), which closes the outline exactly.
    auto vertex = [&](int i) { return stretched(polar(radiusOf(i), step * (i % vertexCount)), w, h); };

    if (tipRoundness <= 0 && valleyRoundness <= 0) {
        Curve2 c;
        c.type = Curve2::Linear;
        c.points.reserve(vertexCount + 1);
        for (int i = 0; i <= vertexCount; ++i) c.points.append(anchorAt(vertex(i)));
        curves.append(c);
        detectClosedCurves();
        return;
    }
    // Handles run along the tangent of the vertex's circle and scale with the height, not the edge.
    auto handle = [&](int i, double side) {
        // Vertices advance counter-clockwise, so side -1 points forward to leave a vertex and side
        // 1 points back to arrive at one. At the top tip with roundness 0.2 and a 100 x 100 shape,
        // the leaving handle is (-10, 50) beside the vertex (0, 50). Zero roundness puts the
        // handle on the vertex.
        double roundness = i % 2 == 0 ? tipRoundness : valleyRoundness;
        Point2D local = rotated(Point2D{side * roundness, radiusOf(i)}, step * (i % vertexCount));
        return stretched(local, w, h);
    };
    for (int i = 0; i < vertexCount; ++i)
        appendBezier(*this, vertex(i), handle(i, -1), handle(i + 1, 1), vertex(i + 1));
    detectClosedCurves();
}

void CompositeCurve2::makePlus(double w, double h, double p1, double p2, double p3, double p4) {
    clearForGenerator(*this);
    // These are the shares cut from either side of a bar, so a larger parameter means a thinner
    // bar: its width is w x (0.98 - 0.96 x p1), from 0.98w at 0 down to 0.02w at 1.
    double a = (0.96 * p1 + 0.02) / 2, b = (0.96 * p2 + 0.02) / 2;
    // The offsets slide a bar within the box: p3 = 0.5 centres it, 0 puts its left edge at -w / 2
    // and 1 puts its right edge at w / 2.
    double o = a * (2 * p3 - 1), q = b * (2 * p4 - 1);
    double x1 = w * (a + o) - w / 2, x2 = w * (1 - a + o) - w / 2;
    double y1 = h * (q + b) - h / 2, y2 = h * (q + 1 - b) - h / 2;
    const Point2D pts[13] = {{x1, -h / 2}, {x2, -h / 2}, {x2, y1},    {w / 2, y1}, {w / 2, y2},
                             {x2, y2},     {x2, h / 2},  {x1, h / 2}, {x1, y2},    {-w / 2, y2},
                             {-w / 2, y1}, {x1, y1},     {x1, -h / 2}};
    appendLinear(*this, pts, 13);
    detectClosedCurves();
}

// Angles are in degrees, with tooth i centred at i x pitch and the valley after it half a pitch
// further. With 8 teeth and both widths 0.5, the first tip spans -11.25 to 11.25 and its valley
// 11.25 to 33.75, so the flanks run straight towards the centre.
void CompositeCurve2::makeGear(double w, double h, int teeth, double tipWidth, double rootWidth, double valleyDepth) {
    clearForGenerator(*this);
    int n = std::clamp(teeth, kMinGearTeeth, kMaxShapeCount);
    double pitch = 360.0 / n;
    double tipHalf = (pitch / 2) * tipWidth;
    double valleyHalf = (pitch / 2) * (1 - rootWidth);
    double inner = 1 - valleyDepth;
    auto at = [w, h](double r, double t) { return stretched(polar(r, t), w, h); };
    const Point2D gearStart = at(1, -tipHalf);
    for (int i = 0; i < n; ++i) {
        double t = i * pitch, m = t + 180.0 / n;
        // A tip width of zero makes a pointed tooth, so no arc is added; a root width of 1 does
        // the same to the valley below. The handles lie on the circle at a third and two thirds of
        // the angle.
        if (tipWidth > 0)
            appendBezier(*this, at(1, t - tipHalf), at(1, t - tipHalf / 3), at(1, t + tipHalf / 3), at(1, t + tipHalf));
        appendSegment(*this, at(1, t + tipHalf), at(inner, m - valleyHalf));
        if (rootWidth < 1)
            appendBezier(*this, at(inner, m - valleyHalf), at(inner, m - valleyHalf / 3), at(inner, m + valleyHalf / 3),
                         at(inner, m + valleyHalf));
        // With a tip width of zero the outline starts at the first tooth's point. The last flank
        // ends on that stored point, since recomputing it at 360 degrees could differ by rounding.
        Point2D riseEnd = (i == n - 1 && tipWidth <= 0) ? gearStart : at(1, (i + 1) * pitch - tipHalf);
        appendSegment(*this, at(inner, m + valleyHalf), riseEnd);
    }
    detectClosedCurves();
}

void CompositeCurve2::makeLine(double w, double h, bool asBezier) {
    clearForGenerator(*this);
    // The height counts only when the width is exactly zero; otherwise the line is horizontal and
    // h is ignored.
    bool vertical = w == 0 && h > 0;
    if (!asBezier) {
        if (vertical)
            appendSegment(*this, {0, -h / 2}, {0, h / 2});
        else
            appendSegment(*this, {-w / 2, 0}, {w / 2, 0});
    } else if (vertical) {
        appendBezier(*this, {0, -h / 2}, {0, -0.16666667 * h}, {0, 0.16666667 * h}, {0, h / 2});
    } else {
        // The inner points sit at a sixth of the width from the centre, which spaces all four
        // evenly: w = 6 gives -3, -1, 1 and 3.
        appendBezierOfAnchors(*this, {-w / 2, 0}, {-0.16666667 * w, 0}, {0.16666667 * w, 0}, {w / 2, 0});
    }
    detectClosedCurves();
}

void CompositeCurve2::makeBulge(double a, double b) {
    clearForGenerator(*this);
    // The longer measure becomes the chord and the other the bow; equal values take the horizontal
    // form. The curve reaches three quarters of the handle distance: a = 2, b = 6 passes through
    // (1.5, 3).
    if (a < b) {
        appendBezier(*this, {0, 0}, {a, 0.3333333333 * b}, {a, 0.6666666667 * b}, {0, b});
    } else {
        appendBezierOfAnchors(*this, {-a / 2, 0}, {-0.16666667 * a, b}, {0.16666667 * a, b}, {a / 2, 0});
    }
    detectClosedCurves();
}

void CompositeCurve2::makeTriangle(double w, double h) {
    clearForGenerator(*this);
    const Point2D pts[4] = {{0, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}, {0, h / 2}};
    appendLinear(*this, pts, 4);
    detectClosedCurves();
}

void CompositeCurve2::slidersFromParams(double& s1, AString& l1, double& s2, AString& l2, double& s3, AString& l3,
                                        double& s4, AString& l4, double& s5, AString& l5) const {
    // -1 marks a slider the shape does not use; its label is left as passed in.
    s1 = s2 = s3 = s4 = s5 = -1;
    const double* p = shapeParams;
    switch (shapeType) {
    case ROUND_RECT:
        s1 = 2 * p[0];
        l1.assignCString("Roundness");
        break;
    case POLY:
        // Maps 3 to 18 sides onto 0 to 1, so 8 sides give 1/3. Stars use 3 to 38 and gears 2 to 37
        // in the same way.
        s1 = (p[0] - 3) / 15;
        l1.assignCString("Number of Sides");
        break;
    case STAR:
        s1 = (p[0] - 3) / 35;
        l1.assignCString("Number of Sides");
        // Slider order differs from storage order here: valley depth is kept in slot 1 but shown
        // fourth, and setParamsFromSliders must use the same pairing.
        s2 = p[2];
        l2.assignCString("Tip Roundness");
        s3 = p[3];
        l3.assignCString("Valley Roundness");
        s4 = p[1];
        l4.assignCString("Valley Depth");
        break;
    case PLUS:
        // Inverted because makePlus thins the bar as the parameter grows, while the slider should
        // rise with thickness.
        s1 = 1 - p[0];
        l1.assignCString("Horizontal Thickness");
        s2 = 1 - p[1];
        l2.assignCString("Vertical Thickness");
        s3 = p[2];
        l3.assignCString("Horizontal Offset");
        s4 = p[3];
        l4.assignCString("Vertical Offset");
        break;
    case GEAR:
        s1 = (p[0] - 2) / 35;
        l1.assignCString("Number of Teeth");
        s2 = p[1];
        l2.assignCString("Tip Width");
        s3 = p[2];
        l3.assignCString("Valley Width");
        s4 = p[3];
        l4.assignCString("Valley Depth");
        s5 = p[4];
        l5.assignCString("Hole Size");
        break;
    default: break;
    }
}

// The inverse of slidersFromParams, so the formulas of both must change together. Counts are
// stored unrounded: a polygon slider at 0.5 stores 10.5, and regenerateShape cuts it to 10.
void CompositeCurve2::setParamsFromSliders(double s1, double s2, double s3, double s4, double s5) {
    double* p = shapeParams;
    // The new value is computed before the slider is tested, so for -1 it is meaningless (1 - s1
    // would be 2) and is dropped, leaving the parameter as it was.
    auto set = [](double& param, double slider, double value) {
        if (slider != -1) param = value;
    };
    switch (shapeType) {
    case ROUND_RECT: set(p[0], s1, 0.5 * s1); break;
    case POLY: set(p[0], s1, 15 * s1 + 3); break;
    case STAR:
        set(p[0], s1, 35 * s1 + 3);
        set(p[2], s2, s2);
        set(p[3], s3, s3);
        set(p[1], s4, s4);
        break;
    case PLUS:
        set(p[0], s1, 1 - s1);
        set(p[1], s2, 1 - s2);
        set(p[2], s3, s3);
        set(p[3], s4, s4);
        break;
    case GEAR:
        set(p[0], s1, 35 * s1 + 2);
        set(p[1], s2, s2);
        set(p[2], s3, s3);
        set(p[3], s4, s4);
        set(p[4], s5, s5);
        break;
    default: break;
    }
}
