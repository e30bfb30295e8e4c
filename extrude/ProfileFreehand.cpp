// The freehand tool's strokes: fitted with Bezier curves and merged into the outline the way a drawing user
// expects (closing, extending, closing an open shape, replacing a section, or a new shape).
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "geometry/OutlineFit.h"

#include <cmath>
#include <utility>

namespace {

// Turns a drawn stroke into Bezier curves and joins it to the outline. strokeShape fits the
// points, classifyJoints sets the handle types, and mergeStroke finds where the two ends of the
// stroke meet existing shapes and picks a way to join by the fractions s and e, near 0 at a
// shape's start and near 1 at its end. Curves are joined by appending them behind the target's
// last one, so stroke or target is reversed first where needed. A joined open shape finally runs
// in the direction the stroke was drawn.
constexpr double kFittingError = 2.0;

Point2D unitOrZero(const Point2D& v) {
    double length = std::sqrt(v.lengthSquared());
    // A zero vector is returned unchanged, which avoids dividing by zero when a handle lies on its
    // anchor.
    return length > 0.0 ? v / length : v;
}

// Fitted pieces become Bezier curves whose inner handles are fixed and whose piece ends are broken; a stroke
// the fitting cannot handle becomes one polyline. The smoothing window is 1 - smoothness long, smoothness kept
// within 0..1 (a longer window would lose the stroke, a negative one collapse it).
CompositeCurve2 strokeShape(const DynArray<Point2D>& points, double fittingError, double smoothness) {
    // A smoothness of 0.25 gives a window of 0.75; a value of 3 is cut to 1 and gives a window of
    // 0.
    const double kept = smoothness > 0.0 ? std::fmin(smoothness, 1.0) : 0.0;
    OutlineFitList pieces;
    fitOutline(pieces, points, fittingError, 1.0 - kept);
    CompositeCurve2 stroke;
    for (const OutlineFit& piece : pieces) {
        int m = piece.fitter.segmentCount();
        for (int i = 0; i < m; ++i) {
            CubicSegment2 cubic = piece.fitter.segmentCubic(i);
            Curve2 curve;
            curve.type = Curve2::Bezier;
            const Point2D controls[4] = {cubic.p0, cubic.p1, cubic.p2, cubic.p3};
            // Only the outer handles of a piece are broken. With three segments the pairs are
            // broken and fixed, fixed and fixed, fixed and broken; a single segment has both
            // broken.
            const int16_t types[4] = {CurvePoint::ANCHOR, i == 0 ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED,
                                      i == m - 1 ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED,
                                      CurvePoint::ANCHOR};
            for (int k = 0; k < 4; ++k) {
                CurvePoint point(controls[k]);
                point.pType = types[k];
                curve.points.append(point);
            }
            stroke.curves.append(curve);
        }
    }
    // Without any input points the polyline is empty as well, and mergeStroke rejects it by its
    // point count.
    if (stroke.curves.count() == 0) {
        Curve2 polyline;
        polyline.type = Curve2::Linear;
        for (const Point2D& p : points) polyline.points.append(CurvePoint(p));
        stroke.curves.append(polyline);
    }
    stroke.detectClosedCurves();
    return stroke;
}

// Handles on both sides of an anchor that point along one line are fixed, others broken.
void classifyJoints(CompositeCurve2& stroke) {
    int curveCount = stroke.curves.count();
    for (int c = 0; c < curveCount; ++c) {
        Curve2& curve = stroke.curves[c];
        int n = curve.pointCount();
        if (curve.type != Curve2::Bezier) continue;
        for (int k = 0; k < n; ++k) {
            if (k % 3 == 0) continue;
            // Anchors sit at multiples of 3 with two handles between them, so handle 1 belongs to
            // anchor 0, and handles 2 and 4 both belong to anchor 3.
            int anchorIndex = k % 3 == 1 ? k - 1 : k + 1;
            if (anchorIndex >= n) continue;
            CurvePoint* opposite = nullptr;
            Curve2* other = &curve;
            if (k % 3 == 1) {
                if (k - 2 >= 0) {
                    opposite = &curve.points[k - 2];
                } else {
                    // The first handle of a curve has its counterpart in the curve before, and the
                    // first curve wraps round to the last. In a stroke of one curve that is the
                    // curve itself.
                    other = &stroke.curves[c > 0 ? c - 1 : curveCount - 1];
                    if (other->pointCount() >= 2) opposite = &other->points[other->pointCount() - 2];
                }
            } else {
                if (k + 2 < n) {
                    opposite = &curve.points[k + 2];
                } else {
                    other = &stroke.curves[c + 1 < curveCount ? c + 1 : 0];
                    if (other->pointCount() >= 2) opposite = &other->points[1];
                }
            }
            if (opposite == nullptr || other->type != Curve2::Bezier || other->pointCount() < 2 ||
                opposite->isAnchor()) {
                continue;
            }
            const CurvePoint& anchor = curve.points[anchorIndex];
            Point2D u = unitOrZero(curve.points[k].position() - anchor.position());
            // Both vectors point the same way through the anchor, so they are equal when the
            // handles lie opposite each other, whatever their lengths. With the anchor at (0,0),
            // handles at (2,0) and (-4,0) both give (1,0) and are fixed; moving the first to (0,2)
            // gives a difference of about 1.41 and breaks them.
            Point2D v = unitOrZero(anchor.position() - opposite->position());
            int16_t type =
                std::sqrt((u - v).lengthSquared()) < 0.01 ? CurvePoint::HANDLE_FIXED : CurvePoint::HANDLE_BROKEN;
            curve.points[k].pType = type;
            // Writing both sides keeps the pair consistent. When the loop reaches the opposite
            // handle, the same comparison gives the same type.
            opposite->pType = type;
        }
    }
}

// The shape needs at least one curve with a point; mergeStroke checks this for the stroke and
// tests the curve count of a trimmed target.
Point2D firstPointOf(CompositeCurve2& shape) {
    return shape.curves[0].points[0].position();
}

Point2D lastPointOf(CompositeCurve2& shape) {
    return shape.lastPoint()->position();
}

void setFirstPoint(CompositeCurve2& shape, const Point2D& p) {
    shape.curves[0].points[0].setPosition(p);
}

void setLastPoint(CompositeCurve2& shape, const Point2D& p) {
    shape.lastPoint()->setPosition(p);
}

void appendCurves(CompositeCurve2& target, const CompositeCurve2& stroke) {
    for (const Curve2& curve : stroke.curves) target.curves.append(curve);
}

void removeLeadingHandleCurve(CompositeCurve2& shape) {
    // A shape normally starts on an anchor. A first curve that starts with a handle is dropped as
    // a whole so that the stroke can join at a real anchor.
    if (shape.curves.count() > 0 && shape.curves[0].pointCount() > 0 && shape.curves[0].points[0].isHandle()) {
        shape.curves.removeAt(0, 1);
    }
}

void removeTrailingHandleCurve(CompositeCurve2& shape) {
    int n = shape.curves.count();
    if (n > 0 && shape.curves[n - 1].pointCount() > 0 && shape.curves[n - 1].lastPoint()->isHandle()) {
        shape.curves.removeAt(n - 1, 1);
    }
}

// The two ends of the stroke with what lies near them in the outline.
struct StrokeEnds {
    Point2D start, end;
    CurvePoint* startAnchor = nullptr;
    CurvePoint* endAnchor = nullptr;
    bool startOnLine = false, endOnLine = false;

    // Turns the stroke round together with what is known about its ends. The fractions s and e in
    // mergeStroke are not swapped, so tests on them after this call still refer to the stroke as
    // drawn.
    void reverse(CompositeCurve2& stroke) {
        stroke.reverse();
        stroke.detectClosedCurves();
        std::swap(start, end);
        std::swap(startAnchor, endAnchor);
        std::swap(startOnLine, endOnLine);
    }
};

} // namespace

CompositeCurve2* Profile::addFreehandStroke(const DynArray<Point2D>& points, double closeDistance, double smoothness) {
    return mergeStroke(points, closeDistance, kFittingError, smoothness);
}

CompositeCurve2* Profile::shapeFromStroke(const DynArray<Point2D>& points, double tolerance, double smoothness) {
    // A stroke drawn on screen is fitted as closely as the pixels it was drawn with, not to a fixed distance.
    return mergeStroke(points, tolerance, tolerance > 0.0 ? tolerance : kFittingError, smoothness);
}

CompositeCurve2* Profile::mergeStroke(const DynArray<Point2D>& points, double closeDistance, double fittingError,
                                      double smoothness) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return nullptr;
    CompositeCurve2 stroke = strokeShape(points, fittingError, smoothness);
    classifyJoints(stroke);
    // Has to come before the ends are read, because firstPointOf indexes the first curve and point
    // without a check.
    if (stroke.curves.count() == 0 || stroke.curves[0].pointCount() == 0) return nullptr;

    StrokeEnds ends;
    ends.start = firstPointOf(stroke);
    ends.end = lastPointOf(stroke);
    auto appendNewShape = [&]() {
        stroke.shapeSelected = 1;
        // The outline receives the stroke by append, and the caller gets a pointer to the element
        // inside the outline, not to the local stroke.
        int index = outline->shapes.append(stroke);
        return &outline->shapes[index];
    };

    // A first curve of just two points is a plain line and is not closed, however short it is.
    if (stroke.curves[0].pointCount() > 2 && std::sqrt((ends.start - ends.end).lengthSquared()) < closeDistance) {
        // The last point is put exactly on the start, so that the ends coincide when closedness is
        // determined.
        setLastPoint(stroke, ends.start);
        stroke.detectClosedCurves();
        return appendNewShape();
    }

    auto anchorNear = [&](const Point2D& p) {
        return outline->findPoint(p, closeDistance, {.selectedShapesOnly = true, .anchorsOnly = true}, nullptr);
    };
    ends.startAnchor = anchorNear(ends.start);
    ends.endAnchor = anchorNear(ends.end);
    double s = -1.0, e = -1.0;
    CompositeCurve2* startShape = nullptr;
    CompositeCurve2* endShape = nullptr;
    ends.startOnLine = pickOutline(false, ends.start, closeDistance, &startShape, nullptr, &s);
    ends.endOnLine = pickOutline(false, ends.end, closeDistance, &endShape, nullptr, &e);
    // When both ends lie on a line, the shape under the end of the stroke is the target.
    CompositeCurve2* target = ends.endOnLine ? endShape : startShape;

    if (s >= 0.0 && e >= 0.0) {
        if (std::fabs(e - s) >= 0.9 && target && !target->isClosed()) {
            // The stroke runs from one end of the open shape to the other: it closes the shape.
            if (e > 0.5) ends.reverse(stroke);
            removeLeadingHandleCurve(*target);
            removeTrailingHandleCurve(*target);
            if (target->curves.count() > 0) {
                setFirstPoint(stroke, lastPointOf(*target));
                setLastPoint(stroke, firstPointOf(*target));
            }
            appendCurves(*target, stroke);
            if (e > 0.5) target->reverse();
            target->detectClosedCurves();
            return target;
        }
        // Makes the stroke follow the shape's direction over the shorter part between the two
        // fractions. From 0.7 to 0.4 it is reversed; from 0.1 to 0.8 as well, because the shorter
        // way leads across the shape's start; from 0.9 to 0.1 it already runs that way and stays.
        if ((s > e && s - e < 0.5) || (s < e && e - s > 0.5)) ends.reverse(stroke);
        CurvePoint* inserted = nullptr;
        if (ends.startAnchor == nullptr && ends.startOnLine) {
            Point2D half(closeDistance, closeDistance);
            // replaceSpan works between two anchors, so an end that meets the line between anchors
            // first gets one there. With a close distance of 4, an end at (50,20) is searched from
            // (46,16) to (54,24).
            if (insertPointAt(ends.start, ends.start - half, ends.start + half, 1, true, &inserted, 1) && inserted) {
                ends.start = inserted->position();
                setFirstPoint(stroke, ends.start);
            }
        }
        if (ends.endAnchor == nullptr && ends.endOnLine) {
            Point2D half(closeDistance, closeDistance);
            if (insertPointAt(ends.end, ends.end - half, ends.end + half, 1, false, &inserted, 1) && inserted) {
                ends.end = inserted->position();
                setLastPoint(stroke, ends.end);
            }
        }
        // The anchors are looked up again because an insertion may have changed the points since
        // the first search. The search covers selected shapes only, and insertPointAt has selected
        // the shape it split.
        CurvePoint* from = anchorNear(ends.start);
        CurvePoint* to = anchorNear(ends.end);
        // Without a start anchor, or with both ends at the same one, there is no span to replace
        // and the stroke becomes a shape of its own.
        if (from != nullptr && from != to) return outline->replaceSpan(stroke, from, to);
        return appendNewShape();
    }

    // Reached when at least one end has no fraction. Its initial -1 has an absolute value of 1, so
    // it cannot pass for a position near the start.
    if (target && !target->isClosed() && (std::fabs(s) < 0.1 || std::fabs(e) < 0.1)) {
        // One end lies near the start of the open shape: the stroke continues the shape backwards from there.
        bool endNearStart = std::fabs(e) < 0.1;
        if (endNearStart) ends.reverse(stroke);
        removeLeadingHandleCurve(*target);
        // Reversing the target turns its start into its end, where the stroke can be appended.
        target->reverse();
        if (target->curves.count() > 0) setFirstPoint(stroke, lastPointOf(*target));
        appendCurves(*target, stroke);
        if (endNearStart) target->reverse();
        target->detectClosedCurves();
        return target;
    }
    // Here the target's end is already the joining point, so the target is not turned before the
    // append.
    if (target && !target->isClosed() && (s > 0.9 || e > 0.9)) {
        bool endNearEnd = e > 0.9;
        if (endNearEnd) ends.reverse(stroke);
        removeTrailingHandleCurve(*target);
        if (target->curves.count() > 0) setFirstPoint(stroke, lastPointOf(*target));
        appendCurves(*target, stroke);
        if (endNearEnd) target->reverse();
        target->detectClosedCurves();
        return target;
    }
    // Takes what no case above has joined, such as a stroke that touches nothing, meets a closed
    // shape with one end, or meets an open one near its middle, say at 0.5.
    return appendNewShape();
}
