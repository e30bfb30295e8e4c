// The profile view's gestures: what a press, a drag and a release find on the two bevels and how they move,
// insert and remove split boundaries or drop the current material on an interval or an end face.
#include "views/ProfileViewState.h"

#include "extrude/ObjectXStyle.h"
#include "geometry/CompositeCurve2.h"

#include <cmath>

namespace {

// Marker placement in pixels: a marker is centred this far off the curve and is this wide on each side; the
// end-face markers stand at these x positions. A marker is caught around the middle of the badge the profile view
// draws for it, so that a material dropped on a badge lands on its piece.
constexpr double kMarkerDistance = 9.5;
constexpr double kMarkerHalf = 6.5;
// Used without the pixel scale, so both face positions are in profile units. -16.5 is the line the
// perimeter is mirrored about: mirrored() sends that x to itself.
constexpr double kFaceMarkerX = -16.5;
constexpr double kLongFaceMarkerX = -32.5;

// A negative distance means nothing was measured, which is what an empty polyline returns;
// nearestOnCurves skips such a result.
struct Nearest {
    Point2D point;
    double length = 0.0;
    double distance = -1.0;
};

// The point of the polyline nearest to p and the running length there; the first of equally near points.
Nearest nearestOnPolyline(const CurveLengthTable& table, const Point2D& p) {
    Nearest best;
    const std::vector<Point2D>& points = table.points;
    for (size_t i = 0; i < points.size(); ++i) {
        Point2D at = points[i];
        double length = table.lengths[static_cast<int>(i)];
        if (i + 1 < points.size()) {
            const Point2D d = points[i + 1] - points[i];
            const double squared = d.x * d.x + d.y * d.y;
            // t is how far along the segment p projects, held within 0 to 1 so that the point
            // stays on the segment. From (0, 0) to (10, 0), p = (4, 3) gives 40 / 100 = 0.4;
            // running lengths 20 and 30 then give 24. A segment without extent takes 0 instead of
            // dividing by zero.
            double t = squared > 0.0 ? ((p.x - at.x) * d.x + (p.y - at.y) * d.y) / squared : 0.0;
            t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
            at = points[i] + d * t;
            length += (table.lengths[static_cast<int>(i) + 1] - length) * t;
        }
        const double distance = distance2D(at, p);
        if (best.distance < 0.0 || distance < best.distance) best = {at, length, distance};
    }
    return best;
}

Point2D unit(const Point2D& v) {
    const double length = std::hypot(v.x, v.y);
    return length > 0.0 ? v / length : Point2D(0.0, -1.0);
}

// Its own inverse, so it converts view to perimeter coordinates and back: x = -40 becomes 7, and 7
// becomes -40. It keeps distances, so those of both bevels compare directly.
Point2D mirrored(const Point2D& p) {
    return Point2D(-(p.x + ProfileViewState::kPerimMirror), p.y);
}

} // namespace

// Perimeter tables are tested first and a later curve must be strictly closer, so the perimeter
// wins a tie. The point returned is in its own bevel's coordinates, not mirrored back, and the
// parameter is the running length divided by the curve's total.
ProfileViewState::CurveHit ProfileViewState::nearestOnCurves(const Point2D& p) const {
    CurveHit hit;
    auto consider = [&](bool perim, int table, const CurveLengthTable& curve) {
        const Point2D judged = perim ? mirrored(p) : p;
        const Nearest nearest = nearestOnPolyline(curve, judged);
        if (nearest.distance < 0.0 || (hit.found && nearest.distance >= hit.distance)) return;
        hit = {true,
               perim,
               table,
               nearest.point,
               curve.total() > 0.0 ? nearest.length / curve.total() : 0.0,
               nearest.distance};
    };
    // While a boundary is held only the curve of its own shape counts, so a drag passing close to
    // another shape or the other bevel can't carry it over.
    if (pressState_ == kBoundaryGrabbed) {
        const bool perim = side != kHoleSide;
        const DynArray<CurveLengthTable>& tables = lengthTables(perim);
        for (int i = 0; i < tables.count(); ++i)
            if (tables[i].shape == shape) consider(perim, i, tables[i]);
        return hit;
    }
    for (int i = 0; i < perimLengths_.count(); ++i) consider(true, i, perimLengths_[i]);
    if (!holeTracksPerim())
        for (int i = 0; i < holeLengths_.count(); ++i) consider(false, i, holeLengths_[i]);
    return hit;
}

// Turns the pointer position into side, shape and dragParameter, which the drag and release steps
// read. A test made in kIdle also decides what the gesture is: a boundary within reach is grabbed,
// otherwise the state becomes kOnCurve.
void ProfileViewState::hitTestSplits(const Point2D& p) {
    const CurveHit hit = nearestOnCurves(p);
    if (!hit.found) {
        flags &= ~kHoverValid;
        side = kNeitherSide;
        return;
    }
    // The distance is in profile units, the reach in pixels: at 0.5 units per pixel, 30 pixels are
    // 15 units. Beyond it dragParameter turns negative, which means pulled off the curve; in a
    // running gesture shape and side stay, so that the row is still found.
    if (hit.distance / unitsPerPixel_ > kCurveReach) {
        dragParameter = -1.0;
        dragPoint = p;
        if (pressState_ == kIdle) {
            shape = -1;
            pressState_ = kOnCurve;
            dragDirection = Point2D(0.0, -1.0);
            boundaryParameter_ = -1.0;
        }
        return;
    }
    const bool perim = hit.perim;
    const int row = lengthTables(perim)[hit.table].shape;
    CompositeCurve2 curve;
    if (!shapeOf(perim, row, curve)) return;
    side = perim ? kPerimeterSide : kHoleSide;
    const double reach = kGrabReach * unitsPerPixel_;
    if (pressState_ == kIdle) {
        boundaryParameter_ = -1.0;
        pressState_ = kOnCurve;
        if (const ProfileProperty::ShapeIntervals* intervals = propertyRow(perim, row)) {
            // Starts at 1 because the start of interval 0 is an end of the shape, not a boundary
            // between two materials. The first boundary within reach is taken.
            for (int k = 1; k < intervals->count(); ++k) {
                const double at = intervals->intervals[k].start;
                if (distance2D(curve.pointAtParameter(true, at), hit.point) > reach) continue;
                pressState_ = kBoundaryGrabbed;
                grabParameter_ = boundaryParameter_ = at;
                interval = k;
                flags &= ~kHoverValid;
                break;
            }
        }
    }
    double parameter = hit.parameter;
    if (flags & kSnapToCorners) {
        DynArray<double> corners;
        curve.anchorParameters(corners);
        for (const double corner : corners)
            if (distance2D(curve.pointAtParameter(true, corner), hit.point) <= reach) {
                parameter = corner;
                break;
            }
    }
    Point2D direction;
    dragParameter = parameter;
    dragPoint = curve.pointAtParameter(true, parameter, &direction);
    dragDirection = unit(direction);
    shape = row;
    // With a boundary held the hover flag is left to dragBoundary, which raises it once the
    // pointer is off the curve.
    if (pressState_ != kBoundaryGrabbed) flags |= kHoverValid;
}

// Interval markers are tried before the end faces, and the first one within reach decides. mode is
// reset on entry, so a drag that leaves a marker forgets it and the release then drops nothing.
void ProfileViewState::hitTestMarkers(const Point2D& p) {
    const double u = unitsPerPixel_;
    mode = kModeNone;
    dragPoint = p - Point2D(kMarkerHalf, kMarkerHalf) * u;
    const double reach = kGrabReach * u;
    for (const bool perim : {true, false}) {
        if (!perim && holeTracksPerim()) continue;
        const Point2D judged = perim ? mirrored(p) : p;
        const DynArray<CurveLengthTable>& tables = lengthTables(perim);
        for (const CurveLengthTable& table : tables) {
            const ProfileProperty::ShapeIntervals* row = propertyRow(perim, table.shape);
            CompositeCurve2 curve;
            if (row == nullptr || !shapeOf(perim, table.shape, curve)) continue;
            for (int k = 0; k < row->count(); ++k) {
                const MtlInterval& stretch = row->intervals[k];
                Point2D direction;
                // The marker belongs to the middle of its interval: 0.2 to 0.6 puts it at 0.4. Its
                // offset from the curve is scaled by the units per pixel, so it looks the same at
                // each zoom.
                const Point2D q = curve.pointAtParameter(true, (stretch.start + stretch.end) / 2.0, &direction);
                const Point2D anchor = q - unit(direction) * (kMarkerDistance * u);
                if (distance2D(anchor, judged) > reach) continue;
                mode = kModeInterval;
                shape = table.shape;
                interval = k;
                side = perim ? kPerimeterSide : kHoleSide;
                dragPoint = perim ? mirrored(anchor) : anchor;
                return;
            }
        }
    }
    const double x = editedObject->isLongExtrusion() ? kLongFaceMarkerX : kFaceMarkerX;
    const Point2D front(x, minY - kMarkerDistance * u);
    const Point2D back(x, maxY + kMarkerDistance * u);
    for (const auto& [marker, hit] : {std::pair{front, kModeFrontFace}, std::pair{back, kModeBackFace}}) {
        if (distance2D(marker, p) > reach) continue;
        mode = hit;
        dragPoint = marker - Point2D(kMarkerHalf, kMarkerHalf) * u;
        return;
    }
}

void ProfileViewState::press(double x, double y, bool shift) {
    pressPoint_ = Point2D(x, y);
    shiftAtPress_ = shift;
    changedRow_ = -1;
    undoRecorded_ = false;
    pressState_ = kIdle;
    if (editedObject == nullptr) return;
    // Must come before the hit tests, as it also refreshes unitsPerPixel_, which turns their pixel
    // reaches into profile units.
    const Point2D p = toProfile(x, y);
    flags &= ~kHoverValid;
    dragParameter = -1.0;
    boundaryParameter_ = -1.0;
    side = kNeitherSide;
    if (editKind_ == kEditSplits) {
        // -2 stands for no material noted; releaseSplit tests for it to tell a finished move from
        // one that reached a neighbour.
        material = -2;
        hitTestSplits(p);
    } else if (editKind_ == kEditMarkers) {
        flags |= kMarkerGesture;
        hitTestMarkers(p);
    }
}

// The index of the interval after the held boundary, looked up by parameter because the row can
// change during the gesture. With starts 0, 0.3 and 0.7, the boundary at 0.7 follows interval 1
// and the result is 2.
int ProfileViewState::grabbedInterval() const {
    const ProfileProperty::ShapeIntervals* row = propertyRow(side != kHoleSide, shape);
    const int before = row != nullptr ? row->findBoundary(boundaryParameter_) : -1;
    return before >= 0 ? before + 1 : -1;
}

void ProfileViewState::dragBoundary() {
    ProfileProperty::ShapeIntervals* row = propertyRow(side != kHoleSide, shape);
    if (row == nullptr) return;
    for (int& mark : row->reserved) mark = -1;
    material = -2;
    const int k = grabbedInterval();
    if (k < 0) {
        // The boundary is gone (the row changed under the gesture): the drag ends here.
        pressState_ = kIdle;
        return;
    }
    const MtlInterval before = row->intervals[k - 1], after = row->intervals[k];
    // Off the curve nothing is removed yet; the material for the joined interval is noted and the
    // interval marked. A boundary grabbed at 0.3 and since moved to 0.5 notes the material after
    // it.
    if (dragParameter < 0.0) {
        material = grabParameter_ < boundaryParameter_ ? after.material : before.material;
        row->reserved[0] = k;
        flags |= kHoverValid;
    } else if (dragParameter > before.start && dragParameter < after.end) {
        // The boundary moves at once while it stays strictly between its neighbours: with
        // intervals 0.2 to 0.5 and 0.5 to 0.9, above 0.2 and below 0.9. boundaryParameter_ must
        // follow, or the next lookup by parameter would miss.
        recordUndo(true);
        double to = dragParameter;
        if (row->canPlaceBoundary(k - 1, to)) {
            row->moveBoundary(k - 1, to, -1);
            boundaryParameter_ = to;
        }
    } else {
        // At or past a neighbour the row stays as it is; the material noted here makes
        // releaseSplit finish the move.
        material = dragParameter <= before.start ? before.material : after.material;
    }
    changed(1, shape);
}

void ProfileViewState::drag(double x, double y) {
    if (editedObject == nullptr) return;
    const Point2D p = toProfile(x, y);
    if (editKind_ == kEditSplits) {
        hitTestSplits(p);
        if (pressState_ == kBoundaryGrabbed) dragBoundary();
    } else if (editKind_ == kEditMarkers) {
        hitTestMarkers(p);
    }
}

void ProfileViewState::releaseSplit() {
    ProfileProperty::ShapeIntervals* row = propertyRow(side != kHoleSide, shape);
    if (row == nullptr) return;
    for (int& mark : row->reserved) mark = -1;
    if (pressState_ == kBoundaryGrabbed && dragParameter < 0.0) {
        const int before = row->findBoundary(boundaryParameter_);
        if (before < 0) return;
        recordUndo(true);
        row->mergeAt(before, 0);
        if (material >= 0) row->intervals[before].material = material;
        changed(1, shape);
    } else if (pressState_ == kOnCurve) {
        // A gesture that began on no boundary adds one where it ends, not where it was pressed.
        // Off the curve the parameter is -1 and fails the range test.
        double at = dragParameter;
        // Only a point inside the shape can split it; its ends are no boundaries.
        if (at > 0.0 && at < 1.0 && row->canPlaceBoundary(-1, at)) {
            recordUndo(true);
            row->splitAt(at);
            changed(1, shape);
        } else {
            undoGesture();
        }
    } else if (pressState_ == kBoundaryGrabbed) {
        // Either the drag has already placed the boundary or it was never moved, so the row is
        // reported and no undo step is added.
        if (material == -2) {
            changedRow_ = shape;
            return;
        }
        recordUndo(true);
        const int before = row->findBoundary(boundaryParameter_);
        double to = dragParameter;
        if (before >= 0 && row->canPlaceBoundary(before, to)) {
            row->moveBoundary(before, to, material);
            changed(1, shape);
        } else {
            // A refused place also takes back the moves made earlier in the drag, since they share
            // the gesture's one undo step.
            undoGesture();
        }
    }
}

void ProfileViewState::releaseMarker() {
    const bool placed = material >= 0;
    if (mode == kModeFrontFace || mode == kModeBackFace) {
        if (!placed) return;
        recordUndo(false);
        if (mode == kModeFrontFace)
            editedObject->setFrontMtlidx(material);
        else
            editedObject->setBackMtlidx(material);
        editedObject->bumpSerial(0);
    } else if (mode == kModeInterval) {
        ProfileProperty::ShapeIntervals* row = propertyRow(side != kHoleSide, shape);
        // The interval index dates from the last hit test, so it is checked against the row as it
        // is now.
        if (!placed || row == nullptr || interval < 0 || interval >= row->count()) return;
        recordUndo(false);
        row->intervals[interval].material = material;
        changed(1, shape);
    }
}

// Takes no position: it acts on what the last press or drag found.
void ProfileViewState::release() {
    changedRow_ = -1;
    if (editedObject == nullptr) return;
    if (editKind_ == kEditSplits) releaseSplit();
    if (editKind_ == kEditMarkers) releaseMarker();
    flags &= ~(kHoverValid | kMarkerGesture);
}
