// The marks the 2D drawing editor draws over an outline's curves: points, handles, ends and anchors.
#include "render/gl/CurveMarksGL.h"

#include <cmath>

#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/ViewDisplayState.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;
// Compared with a squared distance, so points closer than about 0.0032 curve units count as one.
// The limit is not in pixels and does not change with the zoom.
constexpr double kDistinctSquared = 1e-5;
// 0xAAAA lights every second pixel of a line, 0x8888 one in four, which makes the circles look
// sparser than the dimmed handle lines.
constexpr GLushort kDimmedLinePattern = 0xAAAA;
constexpr GLushort kCircleLinePattern = 0x8888;

using Palette = ViewDisplayState::PaletteColor;

// The factor multiplies the colour's own alpha: 0.8 with a factor of 0.25 gives 0.2. It shows only
// while blending is enabled, which is up to the caller.
void setColor(const RGBAColor& color, double alphaFactor = 1.0) {
    glColor4f(color.r, color.g, color.b, static_cast<float>(color.a * alphaFactor));
}

// A five-pixel square: r = H pixels to the left and below, H - 1 to the right and above.
void squareMark(double x, double y, double r, double u) {
    // With r = 3u the corners lie at x - 3u and x + 2u, five pixels apart. Taking one pixel off
    // the right and the bottom keeps the width odd.
    glBegin(GL_POLYGON);
    glVertex3d(x - r, y - r + u, 0.0);
    glVertex3d(x + r - u, y - r + u, 0.0);
    glVertex3d(x + r - u, y + r, 0.0);
    glVertex3d(x - r, y + r, 0.0);
    glEnd();
}

// Strictly greater, so coinciding points never count as distinct and no handle of zero length is
// drawn.
bool distinct(const CurvePoint& a, const CurvePoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy > kDistinctSquared;
}

// The two ends of a handle line both have handles and lie apart.
bool handleVisible(const CurvePoint& from, const CurvePoint& to) {
    return from.pType != kPointWithoutHandle && to.pType != kPointWithoutHandle && distinct(from, to);
}

void line(const CurvePoint& a, const CurvePoint& b) {
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, 0.0);
    glVertex3d(b.x, b.y, 0.0);
    glEnd();
}

// The values shared by all marks of one glDrawCurveHandles call. It is filled by position, so the
// order of the fields must match the initializer there. It holds the state by reference and must
// not outlive it.
struct HandleStyle {
    const ViewDisplayState& state;
    double q;     // alpha factor of what is not selected
    bool dimmed;  // lines stippled, dots left out
    double r, u;  // square half size and one pixel
    double dot;   // dot radius
    bool handles; // handle lines and dots shown

    const RGBAColor& color(Palette which) const { return state.color(which); }
    // Only the unselected colour is faded by q; a selected mark keeps its palette alpha.
    void pickColor(bool selected, Palette on, Palette off) const {
        if (selected)
            setColor(color(on));
        else
            setColor(color(off), q);
    }
    // Relies on the stipple pattern that glDrawCurveHandles has already set. Stippling is on for
    // this line alone, so the square outlines and later lines stay solid.
    void handleLine(const CurvePoint& a, const CurvePoint& b) const {
        if (dimmed) glEnable(GL_LINE_STIPPLE);
        line(a, b);
        if (dimmed) glDisable(GL_LINE_STIPPLE);
    }
    void dotAt(const CurvePoint& p, bool selected) const {
        if (dimmed) return;
        pickColor(selected, ViewDisplayState::kHandlePointSelectedColor, ViewDisplayState::kHandlePointColor);
        glFillDisc(p.x, p.y, dot, 0.0);
    }
};

// Points run anchor, control, control, anchor, so the index modulo 3 tells the role: of 7 points,
// 0, 3 and 6 are anchors. A point without marker gets a square; one with a marker gets at most a
// dot, and only where handles are shown.
void drawBezierHandles(const Curve2& curve, const HandleStyle& style) {
    const int n = curve.pointCount();
    // Indices outside the curve count as not selected, so callers may ask for i + 1 at the last
    // point.
    auto selected = [&](int i) { return i >= 0 && i < n && curve.pointAt(i).selected != 0; };
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = curve.pointAt(i);
        const int phase = i % 3;
        if (phase == 0) {
            if (!p.marker) {
                if (p.selected)
                    setColor(style.color(ViewDisplayState::kAnchorSelectedColor));
                else
                    setColor(style.color(ViewDisplayState::kAnchorColor));
                squareMark(p.x, p.y, style.r, style.u);
            } else if (style.handles && n > 1) {
                // The first anchor looks ahead to point 1, later ones back to the control point
                // before them. The test for n > 1 ensures that this neighbour exists.
                const CurvePoint& neighbour = curve.pointAt(i == 0 ? 1 : i - 1);
                if (distinct(p, neighbour) && neighbour.pType != kPointWithoutHandle) style.dotAt(p, selected(i + 1));
            }
            continue;
        }
        // A control point: its anchor is the one it leaves (3k + 1) or the one it enters (3k + 2).
        const int anchor = phase == 1 ? i - 1 : i + 1;
        // Remembers whether a line reached this point, so that no dot floats without its handle
        // line.
        bool lineDrawn = false;
        if (style.handles) {
            if (phase == 1) {
                if (handleVisible(curve.pointAt(i - 1), p)) {
                    style.pickColor(selected(i - 1), ViewDisplayState::kHandleLineSelectedColor,
                                    ViewDisplayState::kHandleLineColor);
                    style.handleLine(p, curve.pointAt(i - 1));
                    lineDrawn = true;
                }
            } else {
                // In a curve of three points, point 2 has no anchor after it, so its line goes
                // back to point 1.
                if (n == 3 && handleVisible(curve.pointAt(i - 1), p)) {
                    if (p.selected)
                        setColor(style.color(ViewDisplayState::kHandleLineColor));
                    else
                        setColor(style.color(ViewDisplayState::kHandleLineSelectedColor), style.q);
                    style.handleLine(p, curve.pointAt(i - 1));
                    lineDrawn = true;
                }
                if (i + 1 < n && handleVisible(curve.pointAt(i + 1), p)) {
                    style.pickColor(selected(i + 1), ViewDisplayState::kHandleLineSelectedColor,
                                    ViewDisplayState::kHandleLineColor);
                    style.handleLine(p, curve.pointAt(i + 1));
                    lineDrawn = true;
                }
            }
        }
        if (!p.marker) {
            if (selected(anchor))
                setColor(style.color(ViewDisplayState::kAnchorSelectedColor));
            else
                setColor(style.color(ViewDisplayState::kAnchorColor));
            squareMark(p.x, p.y, style.r, style.u);
        } else if (style.handles && lineDrawn) {
            style.dotAt(p, selected(anchor) || (phase == 1 && n == 3 && selected(i + 1)));
        }
    }
}

// An open shape's start as an outlined square and its end as a filled one.
void drawEndMarkers(CompositeCurve2& shape, const ViewDisplayState& state, double u) {
    // A closed shape has no start or end to mark, and an empty one has no points to read.
    if (shape.curves.count() == 0 || shape.isClosed()) return;
    const Curve2& first = shape.curves[0];
    const Curve2& last = shape.curves[shape.curves.count() - 1];
    if (first.pointCount() == 0 || last.pointCount() == 0) return;
    const RGBAColor& sketch = state.color(ViewDisplayState::kSketchColor);
    glColor3f(sketch.r, sketch.g, sketch.b);
    // With kCurveHandleSize 3 and u = 1, v is 2: the outline spans -3 to 2 in x around the start,
    // the filled square -4 to 3 around the end, so the end mark is two pixels wider.
    const double v = (kCurveHandleSize - 1) * u;
    const CurvePoint& start = first.pointAt(0);
    const CurvePoint& end = last.pointAt(last.pointCount() - 1);
    // A line strip does not close itself, hence the fifth vertex repeating the first.
    glBegin(GL_LINE_STRIP);
    glVertex3d(start.x - v - u, start.y - v, 0.0);
    glVertex3d(start.x + v, start.y - v, 0.0);
    glVertex3d(start.x + v, start.y + v + u, 0.0);
    glVertex3d(start.x - v - u, start.y + v + u, 0.0);
    glVertex3d(start.x - v - u, start.y - v, 0.0);
    glEnd();
    glBegin(GL_QUADS);
    glVertex3d(end.x - v - 2 * u, end.y - v - u, 0.0);
    glVertex3d(end.x + v + u, end.y - v - u, 0.0);
    glVertex3d(end.x + v + u, end.y + v + 2 * u, 0.0);
    glVertex3d(end.x - v - 2 * u, end.y + v + 2 * u, 0.0);
    glEnd();
}

} // namespace

void glFillDisc(double x, double y, double radius, double z) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(x + radius, y, z);
    for (int k = 0; k < 8; ++k) {
        const double a = (22.5 + 45.0 * k) * kDegrees;
        glVertex3d(x + radius * std::cos(a), y + radius * std::sin(a), z);
    }
    glEnd();
}

// A radius of 0 or less draws nothing, so points without a circle need no check by the caller. The
// 32 steps of 11.25 degrees make the full turn.
void glCircle(double x, double y, double radius, double z) {
    if (radius <= 0.0) return;
    glBegin(GL_LINE_LOOP);
    glVertex3d(x + radius, y, z);
    for (int k = 0; k <= 32; ++k) {
        const double a = 11.25 * k * kDegrees;
        glVertex3d(x + radius * std::cos(a), y + radius * std::sin(a), z);
    }
    glEnd();
}

// Marks are drawn over everything, with depth test and depth writes off. On return blending is
// off, depth test and writes are on and the colour is white, regardless of the state before; the
// early return changes nothing.
void glDrawCurveHandles(Object*, const ViewDisplayState& state, InputProfile2* curves, bool noHandles) {
    if (state.hideCurveHandles || !curves) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const bool dimmed = curves->dimmed != 0;
    if (dimmed) glLineStipple(1, kDimmedLinePattern);
    const double u = state.unitsPerPixel;
    // Sizes are multiplied by unitsPerPixel so that marks keep their pixel size at any zoom: at
    // 0.1 units per pixel a dot's radius is 0.3 units. Unselected handles get half alpha on dimmed
    // curves, a quarter otherwise.
    const HandleStyle style{state, dimmed ? 0.5 : 0.25, dimmed, kCurveHandleSize * u, u, 3.0 * u, !noHandles};
    for (int s = 0; s < curves->shapes.count(); ++s) {
        CompositeCurve2& shape = curves->shapes[s];
        // Skips the end markers of this shape as well as its points.
        if (shape.skipPoints) continue;
        for (int c = 0; c < shape.curves.count(); ++c) {
            const Curve2& curve = shape.curves[c];
            if (curve.type == Curve2::Linear) {
                for (int i = 0; i < curve.pointCount(); ++i) {
                    const CurvePoint& p = curve.pointAt(i);
                    setColor(state.color(p.selected ? ViewDisplayState::kAnchorSelectedColor
                                                    : ViewDisplayState::kAnchorColor));
                    squareMark(p.x, p.y, style.r, u);
                }
            } else if (curve.type == Curve2::Bezier) {
                drawBezierHandles(curve, style);
            }
        }
        if (!state.profileMode) drawEndMarkers(shape, state, u);
    }
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void glDrawCurveAnchors(Object*, const ViewDisplayState& state, InputProfile2* curves, bool fullStrength) {
    if (!curves) return;
    double p = 1.0;
    if (!fullStrength) {
        glEnable(GL_BLEND);
        p = 0.5;
    }
    // Set at full strength too, because circles outside the active group are stippled there.
    glLineStipple(1, kCircleLinePattern);
    const double u = state.unitsPerPixel, r = kCurveHandleSize * u;
    for (int s = 0; s < curves->shapes.count(); ++s) {
        CompositeCurve2& shape = curves->shapes[s];
        if (shape.skipPoints) continue;
        for (int c = 0; c < shape.curves.count(); ++c) {
            const Curve2& curve = shape.curves[c];
            if (curve.type != Curve2::Linear && curve.type != Curve2::Bezier) continue;
            const bool bezier = curve.type == Curve2::Bezier;
            for (int i = 0; i < curve.pointCount(); ++i) {
                const CurvePoint& point = curve.pointAt(i);
                // Leaves anchors and the first control point after each, as long as they carry no
                // marker.
                if (bezier && (i % 3 == 2 || point.marker)) continue;
                // Selection is read from the anchor that starts the segment: points 3 and 4 both
                // use point 3.
                const int owner = bezier ? i - i % 3 : i;
                const bool selected = curve.pointAt(owner).selected != 0;
                setColor(
                    state.color(selected ? ViewDisplayState::kAnchorSelectedColor : ViewDisplayState::kAnchorColor), p);
                squareMark(point.x, point.y, r, u);
                // A solid circle needs both full strength and membership of the active point
                // group.
                const bool stippled = !fullStrength || point.group != state.activePointGroup;
                if (stippled) glEnable(GL_LINE_STIPPLE);
                glCircle(point.x, point.y, point.circleRadius, 0.0);
                if (stippled) glDisable(GL_LINE_STIPPLE);
            }
        }
    }
    // At full strength blending was not touched on entry, so the caller's setting is left alone
    // here.
    if (!fullStrength) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_STIPPLE);
    }
}
