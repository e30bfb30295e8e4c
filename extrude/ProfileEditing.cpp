// Selection marks and structural edits of a profile's outline, as the vector and bevel editors use them.
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"

#include <cmath>

namespace {

// Changes selection marks and structure directly in the outline that inputProfile() supplies, and
// returns early when there is none. Selection is kept at two levels, a mark on the shape and one
// on each point, and the edits steer by the shape marks: addPoint extends a selected shape, while
// insertPointAt moves the mark to the shape it hits. Point and shape pointers lead into the
// outline's own arrays, so they should not be kept across an edit that adds or removes elements.
bool insideRect(const CurvePoint& p, const Point2D& c1, const Point2D& c2) {
    // The corners lose their fractions but the point does not: corners with x 4.7 and 10.9 give
    // the range 4 to 10, so a point at 10.5 is outside. The corners may come in either order, and
    // the edges count as inside.
    double left = std::fmin(std::trunc(c1.x), std::trunc(c2.x)), right = std::fmax(std::trunc(c1.x), std::trunc(c2.x));
    double bottom = std::fmin(std::trunc(c1.y), std::trunc(c2.y)), top = std::fmax(std::trunc(c1.y), std::trunc(c2.y));
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

// A four-point Bezier curve's second handle lying on its end anchor stands for that anchor.
bool isHiddenHandle(const Curve2& curve, int i) {
    // The limit applies to the squared distance, so the handle counts as lying on the anchor when
    // it is closer than about 0.003.
    return curve.type == Curve2::Bezier && curve.pointCount() == 4 && i == 2 &&
           (curve.points[2].position() - curve.points[3].position()).lengthSquared() < 0.00001;
}

void setOrToggle(CurvePoint* point, uint8_t value, bool toggle) {
    // When toggling, value is ignored. Null is accepted so that callers can pass on a handle
    // lookup that found nothing.
    if (point != nullptr) point->selected = toggle ? (point->selected ? 0 : 1) : value;
}

} // namespace

void Profile::deselectAllPoints() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return;
    for (CompositeCurve2& shape : outline->shapes) {
        shape.shapeSelected = 0;
        shape.deselectAll();
    }
}

bool Profile::hasSelection() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    for (const CompositeCurve2& shape : outline->shapes) {
        // The shape mark alone decides; the marks of single points are not looked at.
        if (shape.shapeSelected) return true;
    }
    return false;
}

bool Profile::isAllSelected() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    for (const CompositeCurve2& shape : outline->shapes) {
        if (!shape.shapeSelected) return false;
        // A parametric shape is judged by its shape mark, without looking at its points.
        if (shape.isParametric()) continue;
        for (const Curve2& curve : shape.curves) {
            for (const CurvePoint& point : curve.points) {
                if (!point.selected) return false;
            }
        }
    }
    // An outline without shapes gets here too and counts as fully selected.
    return true;
}

bool Profile::selectAll(DynArray<CurvePoint*>& points, bool selectedShapesOnly) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    bool visited = false;
    for (CompositeCurve2& shape : outline->shapes) {
        if (selectedShapesOnly && !shape.shapeSelected) continue;
        // Set before the points are collected, so a parametric shape, which adds nothing to the
        // list, still makes the result true.
        visited = true;
        shape.shapeSelected = 1;
        if (!shape.isParametric()) shape.collectPoints(points, true);
    }
    return visited;
}

bool Profile::collectSelection(DynArray<CurvePoint*>& anchors, DynArray<CurvePoint*>& moved,
                               DynArray<CompositeCurve2*>& shapes) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    bool any = false;
    SelectedPointLists lists(anchors, moved);
    for (CompositeCurve2& shape : outline->shapes) {
        if (!shape.shapeSelected) continue;
        shapes.append(&shape);
        shape.collectSelectedPoints(lists);
        any = true;
    }
    return any;
}

// Works in passes: clear the old marks unless adding, mark the anchors inside the rectangle
// together with their handles, then bring handles and anchors into agreement and gather the
// selected points. If no anchor in the rectangle ends up selected, a whole shape is picked instead
// and points comes back empty. The result is the index of the first shape with a selected point,
// or of the picked shape.
int Profile::selectPointsInRect(DynArray<Profile*>& members, DynArray<CurvePoint*>& points, const Point2D& c1,
                                const Point2D& c2, uint8_t selectValue, bool add) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return -1;
    bool marksChanged = false;
    if (!add) {
        for (CompositeCurve2& shape : outline->shapes) {
            // The old mark has to be read before the next line clears it, otherwise the refresh
            // further down would miss the change.
            marksChanged = marksChanged || shape.shapeSelected;
            shape.shapeSelected = 0;
            shape.deselectAll();
        }
    }
    CurvePoint* first = nullptr;
    for (CompositeCurve2& shape : outline->shapes) {
        if (shape.isParametric()) continue;
        for (Curve2& curve : shape.curves) {
            for (int i = 0; i < curve.pointCount(); ++i) {
                CurvePoint& point = curve.points[i];
                if (isHiddenHandle(curve, i) || !insideRect(point, c1, c2)) continue;
                if (!shape.shapeSelected) marksChanged = true;
                // This comes before the anchor test, so a handle inside the rectangle marks its
                // shape although the handle itself is not selected by it.
                shape.shapeSelected = 1;
                if (!point.isAnchor()) continue;
                setOrToggle(&point, selectValue, add);
                if (curve.type == Curve2::Bezier) {
                    CurvePoint* twin = shape.jointTwin(&point);
                    // The handles copy the state the anchor has just received instead of toggling
                    // on their own. If the anchor goes from 1 to 0, both become 0 even if one of
                    // them was already 0.
                    setOrToggle(shape.handleBeforeAnchor(&point, twin), point.selected, false);
                    setOrToggle(shape.handleOfAnchor(&point, twin), point.selected, false);
                }
                // An anchor that toggling has just switched off does not count here.
                if (first == nullptr && point.selected) first = &point;
            }
        }
    }
    if (marksChanged) refreshInputProfile();
    if (first == nullptr) {
        int index = -1;
        CompositeCurve2* hit = nullptr;
        if (pickShape(true, c1, c2, &hit, &index, nullptr)) {
            // The pick replaces the selection of shapes: the shape that was hit becomes the only
            // marked one, even when add is set.
            for (CompositeCurve2& shape : outline->shapes) shape.shapeSelected = &shape == hit ? 1 : 0;
            members.appendUnique(this);
            refreshInputProfile();
        }
        points.setCount(0);
        return index;
    }
    // Coincident points follow their anchors: an anchor whose handles are both selected is selected with them,
    // an unselected anchor takes its handles' selection away.
    int result = -1;
    // The list starts again with the first anchor marked above, so that one stays at the front;
    // appendUnique below keeps it from being entered twice.
    points.setCount(0);
    points.append(first);
    for (int s = 0; s < outline->shapes.count(); ++s) {
        CompositeCurve2& shape = outline->shapes[s];
        for (Curve2& curve : shape.curves) {
            for (CurvePoint& point : curve.points) {
                if (!point.isAnchor() || curve.type != Curve2::Bezier) continue;
                CurvePoint* twin = shape.jointTwin(&point);
                CurvePoint* before = shape.handleBeforeAnchor(&point, twin);
                CurvePoint* after = shape.handleOfAnchor(&point, twin);
                if (before && after && before->selected && after->selected) {
                    point.selected = 1;
                } else if (!point.selected) {
                    // With before 1, after 0 and the anchor 0, before drops to 0. An anchor that
                    // has just one handle ends here as well, since the test above needs both.
                    if (before) before->selected = 0;
                    if (after) after->selected = 0;
                }
            }
        }
        for (Curve2& curve : shape.curves) {
            for (CurvePoint& point : curve.points) {
                if (!point.selected) continue;
                points.appendUnique(&point);
                // Shapes are visited in ascending order, so the lowest index is kept. With add,
                // that can be a shape selected by an earlier call.
                if (result < 0) result = s;
            }
        }
    }
    members.appendUnique(this);
    return result;
}

bool Profile::addPoint(const Point2D& p, bool bezier) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    if (outline->shapes.count() == 0) {
        CompositeCurve2 shape;
        // The new shape is selected at once so that the next call finds it in the loop below and
        // extends it.
        shape.shapeSelected = 1;
        shape.appendPenPoint(p, outline->autoHandleOn(), bezier);
        outline->shapes.append(shape);
        return true;
    }
    for (CompositeCurve2& shape : outline->shapes) {
        if (!shape.shapeSelected) continue;
        // Closedness is determined anew before it is asked for, because a closed shape has no end
        // to extend. The first selected shape settles the result; later ones are not tried.
        shape.detectClosedCurves();
        if (shape.isClosed()) return false;
        return shape.appendPenPoint(p, outline->autoHandleOn(), bezier);
    }
    return false;
}

bool Profile::insertPointAt(const Point2D& p, const Point2D& c1, const Point2D& c2, int flagA, bool atStart,
                            CurvePoint** inserted, int flagB) {
    if (inserted) *inserted = nullptr;
    InputProfile2* outline = inputProfile();
    CompositeCurve2* shape = nullptr;
    if (outline == nullptr || !pickShape(true, c1, c2, &shape, nullptr, nullptr)) return false;
    // The selection moves to the shape that was hit even if the split below then fails.
    for (CompositeCurve2& other : outline->shapes) other.shapeSelected = &other == shape ? 1 : 0;
    // The split gets just the horizontal extent of the rectangle; its vertical extent matters for
    // the pick alone.
    double lo = std::fmin(c1.x, c2.x), hi = std::fmax(c1.x, c2.x);
    if (!shape->splitAtPoint(p, lo, hi, flagA, atStart, inserted, flagB)) return false;
    refreshInputProfile();
    return true;
}

bool Profile::deletePoints(const Point2D* position, bool rejoin) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    CurvePoint at;
    if (position) at = CurvePoint(*position);
    bool deleted = false;
    // Runs backwards because an emptied shape is removed on the way: taking out shape 1 moves
    // shape 2 into its place, and that one has already been handled.
    for (int s = outline->shapes.count() - 1; s >= 0; --s) {
        CompositeCurve2& shape = outline->shapes[s];
        if (!shape.deletePoints(position ? &at : nullptr, rejoin, false)) continue;
        deleted = true;
        shape.startAtGap();
        shape.detectClosedCurves();
        if (shape.curves.count() == 0) outline->shapes.removeAt(s, 1);
    }
    if (!deleted) return false;
    // Deleting from the middle can leave a gap inside a shape, and each piece then becomes a shape
    // of its own. The result is not needed, as the refresh follows in either case.
    separatePieces();
    refreshInputProfile();
    return true;
}

bool Profile::separatePieces() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    bool split = false;
    // The count is taken once because pieces are appended behind it. With two shapes, the first in
    // three parts, the pieces land at 2 and 3; the inner loop follows them there through current,
    // and the outer loop goes on with shape 1.
    int present = outline->shapes.count();
    for (int s = 0; s < present; ++s) {
        int current = s;
        for (;;) {
            CompositeCurve2 piece;
            // The shape is looked up by index each time, since append may move the array and leave
            // a reference dangling. An empty piece ends the loop.
            if (!outline->shapes[current].splitAtFirstGap(piece) || piece.curves.count() == 0) break;
            outline->shapes[current].detectClosedCurves();
            piece.detectClosedCurves();
            current = outline->shapes.append(piece);
            split = true;
        }
    }
    if (split) refreshInputProfile();
    return split;
}

bool Profile::connectPoints(const CurvePoint* a, const CurvePoint* b) {
    InputProfile2* outline = inputProfile();
    return outline != nullptr && outline->connectEnds(a, b);
}

bool Profile::removeDegenerateEndCurves() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    bool changed = false;
    // The call stands left of the || so that it runs for each shape; the other way round, shapes
    // after the first change would be skipped.
    for (CompositeCurve2& shape : outline->shapes) changed = shape.dropStubEnds() || changed;
    if (changed) refreshInputProfile();
    return changed;
}

void Profile::orientShapesUpward() {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return;
    for (CompositeCurve2& shape : outline->shapes) {
        CurvePoint* first = shape.firstAnchor();
        CurvePoint* last = shape.lastAnchor();
        // Ends at equal height keep their direction. A shape running from y 10 to y 2 is reversed,
        // so that it starts at 2.
        if (first && last && last->y < first->y) shape.reverse();
    }
}

void Profile::setAutoHandle(bool on) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return;
    outline->autoHandle = on ? 1 : 0;
    // The conversion takes place for both values of on, so switching auto handles off does not
    // bring linear curves back.
    for (CompositeCurve2& shape : outline->shapes) shape.convertLinearToBezier();
}

void Profile::transform(const Matrix4& m, bool addRotation, bool negateRotation) {
    if (InputProfile2* outline = inputProfile()) outline->transform(m, addRotation, negateRotation);
}

bool Profile::ownsShape(const CompositeCurve2* shape) {
    InputProfile2* outline = inputProfile();
    if (outline == nullptr || shape == nullptr) return false;
    for (const CompositeCurve2& own : outline->shapes) {
        // Compares addresses, not contents: an equal shape in another outline is not owned.
        if (&own == shape) return true;
    }
    return false;
}

bool Profile::removeShape(CompositeCurve2* shape) {
    InputProfile2* outline = inputProfile();
    if (!ownsShape(shape)) return false;
    // The subtraction gives an index only for a pointer into this very array, which ownsShape has
    // just established. That check also covers a null outline and a null shape.
    outline->shapes.removeAt(static_cast<int>(shape - &outline->shapes[0]), 1);
    return true;
}
