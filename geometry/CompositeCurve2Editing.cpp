// Interactive path edits: the pen, deleting points, converting, splitting, gaps, tidying and joining.

#include "geometry/CompositeCurve2.h"

#include "geometry/CurveBuilders.h"
#include "geometry/CurveMath.h"

#include <cmath>

using namespace curvebuild;
using namespace curvemath;

namespace {

// The qualified call is required, because inside this namespace the plain name finds this overload
// first. Wrapping the position gives the pen and point deletion the same closeness rule that two
// curve points get.
bool coincident(const CurvePoint& a, const Point2D& b) {
    return curvebuild::coincident(a, CurvePoint(b));
}

// No tolerance applies: ends 0.00005 apart pass CompositeCurve2::endsJoin yet differ here. A null
// on either side, or on both, compares unequal.
bool exactlyEqual(const CurvePoint* a, const CurvePoint* b) {
    return a && b && a->x == b->x && a->y == b->y;
}

// The handle that continues the tangent arriving at (or leaving) an anchor, as long as the old handle.
Point2D continuedHandle(const Point2D& anchor, const Point2D& handle) {
    // For an anchor at (10, 0) and a handle at (7, 0) the direction is (1, 0) and the length 3,
    // which gives (13, 0).
    return add(anchor, mul(unit(sub(anchor, handle)), distance(anchor, handle)));
}

// Turns an anchor-first stub into a handle-first one. mendJoints needs that order before it puts
// an anchor and a handle in front, so that the curve reads anchor, handle, handle, anchor.
void swapStubPoints(Curve2& stub) {
    CurvePoint held = stub.points[0];
    stub.points[0] = stub.points[1];
    stub.points[1] = held;
}

// Moves curves 0 .. g - 1 behind the others, keeping their order.
void rotateToGap(CurveList2& list, int g) {
    // With five curves and g = 2 the new order is 2, 3, 4, 0, 1.
    CurveList2 rotated(0, 2);
    for (int i = g; i < list.count(); ++i) rotated.append(list[i]);
    for (int i = 0; i < g; ++i) rotated.append(list[i]);
    list = rotated;
}

// The index of the first gap (and whether a second one exists): a curve whose first anchor is not exactly
// the last anchor of the curve before it.
int findGaps(CurveList2& list, bool& secondGap) {
    secondGap = false;
    // Stays -1 when there is no gap. Index 0 is never reported, since the first curve has no
    // predecessor in the list and the step from the last curve back to the first is not tested
    // here.
    int first = -1;
    const CurvePoint* previousEnd = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        if (i > 0) {
            const CurvePoint* start = list[i].firstAnchor();
            // A curve without an anchor counts as a gap too.
            if (start == nullptr || !exactlyEqual(start, previousEnd)) {
                if (first >= 0) {
                    secondGap = true;
                    return first;
                }
                first = i;
            }
        }
        // A curve without an anchor leaves the earlier end in force, so the next curve is compared
        // with the last anchor actually met.
        if (const CurvePoint* end = list[i].lastAnchor()) previousEnd = end;
    }
    return first;
}

} // namespace

// Handles three situations in turn: an empty path gets its first point, a click on the stub at the
// head closes the path, and any other click extends the last curve.
bool CompositeCurve2::appendPenPoint(const Point2D& p, bool closeOnStart, bool bezierMode) {
    if (curves.count() == 0) {
        Curve2 first;
        first.type = bezierMode ? Curve2::Bezier : Curve2::Linear;
        first.points.append(CurvePoint(p));
        // The handle starts on its anchor, so the first click in Bezier mode leaves a two-point
        // stub that the next click can complete.
        if (bezierMode) first.points.append(freshPoint(p, CurvePoint::HANDLE_FIXED));
        curves.append(first);
        detectClosedCurves();
        return true;
    }
    int last = curves.count() - 1;
    if (curves[0].isStub() && coincident(curves[0].points[1], p)) {
        Curve2& F = curves[0];
        Curve2& L = curves[last];
        // A two-point last curve is completed by copies of the head stub's handle and anchor. The
        // head stub is then absorbed and goes.
        if (L.pointCount() == 2) {
            if (closeOnStart) F.points[0].moveTo(F.points[1]);
            CurvePoint start = F.points[0];
            CurvePoint anchorCopy = withType(F.points[1], CurvePoint::ANCHOR);
            L.points.append(start);
            L.points.append(anchorCopy);
            curves.removeAt(0, 1);
        } else if (L.pointCount() == 4) {
            // Pulls in the handles on both sides of the start, the arriving one in the head stub
            // and the leaving one in the curve after it, so the path closes on a corner.
            if (closeOnStart && curves.count() > 1) {
                F.points[0].moveTo(F.points[1]);
                curves[1].points[1].moveTo(curves[1].points[0]);
            }
            CurvePoint arriving = curves[last].points[2];
            CurvePoint end = withType(curves[last].points[3], CurvePoint::ANCHOR);
            // Index -1 inserts at the front, so the handle goes in before the anchor. The head
            // stub of handle and anchor grows to anchor, handle, handle, anchor and becomes the
            // closing curve, still at index 0.
            curves[0].points.insertAfter(arriving, -1);
            curves[0].points.insertAfter(end, -1);
        }
        detectClosedCurves();
        return true;
    }

    Curve2& L = curves[last];
    int n = L.pointCount();
    if (L.type == Curve2::Bezier && n == 4) {
        CurvePoint E = L.points[3];
        if (bezierMode) {
            // Both handles lie on their own anchors, so the new curve is straight until a handle
            // is moved.
            curves.append(bezierOf(withType(E, CurvePoint::ANCHOR), freshPoint(E.position(), CurvePoint::HANDLE_FIXED),
                                   freshPoint(p, CurvePoint::HANDLE_FIXED), CurvePoint(p)));
        } else {
            // A full Bezier curve has no room for another point, so the straight segment becomes a
            // curve of its own, starting at a copy of the end anchor.
            Curve2 segment;
            segment.type = Curve2::Linear;
            segment.points.append(withType(E, CurvePoint::ANCHOR));
            segment.points.append(CurvePoint(p));
            curves.append(segment);
        }
    } else if (L.type == Curve2::Bezier && n == 2 && L.points[0].isAnchor()) {
        L.points.append(freshPoint(p, CurvePoint::HANDLE_FIXED));
        L.points.append(CurvePoint(p));
    } else if (L.type == Curve2::Bezier && n == 2) {
        if (curves.count() == 1) {
            Point2D a = L.points[1].position();
            // The leaving handle is the stub's handle mirrored through its anchor: anchor (10, 0)
            // and handle (8, 1) give (12, -1). The stub itself stays at the head, where a later
            // click can close the path on it.
            Point2D reflected = sub(mul(a, 2), L.points[0].position());
            curves.append(bezierOf(withType(L.points[1], CurvePoint::ANCHOR),
                                   freshPoint(reflected, CurvePoint::HANDLE_FIXED),
                                   freshPoint(p, CurvePoint::HANDLE_FIXED), CurvePoint(p)));
        }
    } else if (L.type == Curve2::Bezier) {
        if (n > 0) {
            Curve2 segment;
            segment.type = Curve2::Linear;
            segment.points.append(L.points[0]);
            segment.points.append(CurvePoint(p));
            curves.append(segment);
        }
    } else {
        // A polyline holds any number of points, so it simply grows, and bezierMode has no effect
        // here.
        L.points.append(CurvePoint(p));
    }
    detectClosedCurves();
    return true;
}

// Deletes every matching point: those at the position of the given point, which takes in both
// copies of a joint, or with a null point those picked by the selection state. invertSelection
// counts in the second case alone.
bool CompositeCurve2::deletePoints(const CurvePoint* point, bool rejoin, bool invertSelection) {
    const bool byPosition = point != nullptr;
    // The position is copied first because the given point may lie in the curves being edited,
    // where removals would shift or destroy it.
    const Point2D target = byPosition ? point->position() : Point2D{0, 0};
    auto matches = [&](const CurvePoint& q) {
        if (byPosition) return coincident(q, target);
        return invertSelection ? q.selected == 0 : q.selected != 0;
    };

    bool deleted = false;
    // Both loops run backwards, so a removal does not disturb indices still to come, and a tail
    // appended at the list's end is not visited again.
    for (int ci = curves.count() - 1; ci >= 0; --ci) {
        for (int i = curves[ci].pointCount() - 1; i >= 0; --i) {
            Curve2& C = curves[ci];
            int n = C.pointCount();
            if (i >= n || !matches(C.points[i])) continue;
            if (C.type != Curve2::Bezier) {
                // Without rejoining, an interior point takes both its segments with it. Deleting
                // point 2 of 0 to 4 leaves 0, 1 here and puts 3, 4 in a new curve. With rejoining,
                // the neighbours become linked by one straight segment.
                if (!rejoin && i > 0 && i < n - 1) {
                    Curve2 tail;
                    tail.type = Curve2::Linear;
                    for (int k = i + 1; k < n; ++k) tail.points.append(C.points[k]);
                    C.points.setCount(i);
                    curves.append(tail);
                } else {
                    C.points.removeAt(i, 1);
                }
                deleted = true;
            } else if (C.points[i].isAnchor()) {
                // A Bezier end anchor goes together with its handle, so a four-point curve is left
                // as a stub of anchor and handle. The extra decrement steps over that handle. A
                // matching handle is not deleted on its own.
                if (i == n - 1 && n > 1) {
                    C.points.removeAt(i - 1, 2);
                    --i;
                    deleted = true;
                } else if (i == 0 && n >= 2) {
                    // Removing the start anchor and its handle leaves the opposite kind of stub,
                    // handle before anchor.
                    C.points.removeAt(0, 2);
                    deleted = true;
                }
            }
        }
    }
    // Emptied curves stay until the scan is over, which keeps its indices valid, but must go
    // before mending, where neighbours are paired by index.
    for (int ci = curves.count() - 1; ci >= 0; --ci)
        if (curves[ci].pointCount() == 0) curves.removeAt(ci, 1);
    // Mending comes before the closed flags are recomputed: it reads isClosed() to decide whether
    // the last curve should be linked to the first, and that must reflect the path as it was
    // before the deletion.
    if (rejoin && deleted) mendJoints();
    detectClosedCurves();
    return deleted;
}

// Visits each pair of neighbouring curves and, where their ends lie apart, links them according to
// what each has left: a full Bezier curve, a stub or a polyline.
void CompositeCurve2::mendJoints() {
    for (int ci = 0; ci < curves.count(); ++ci) {
        int count = curves.count();
        bool wraps = ci == count - 1;
        if (wraps && (!isClosed() || count < 2)) break;
        int di = wraps ? 0 : ci + 1;
        Curve2& C = curves[ci];
        Curve2& D = curves[di];
        if (C.pointCount() == 0 || D.pointCount() == 0) continue;
        // Both ends are held by value, because the insertions below shift the points they were
        // read from.
        const CurvePoint E = *C.lastPoint();
        const CurvePoint S = D.points[0];
        if (coincident(E, S)) continue;
        bool cFull = C.type == Curve2::Bezier && C.pointCount() == 4;
        bool dFull = D.type == Curve2::Bezier && D.pointCount() == 4;
        if (cFull) {
            // Continues the arriving tangent past the end anchor, so the link leaves it smoothly.
            Point2D tangentHandle = continuedHandle(E.position(), C.points[2].position());
            if (D.type != Curve2::Bezier) {
                D.points.insertAfter(E, -1);
            } else if (D.isStub()) {
                if (D.points[0].isAnchor()) swapStubPoints(D);
                // Inserted at the front in reverse order, handle and then anchor, which completes
                // the handle-first stub to four points.
                D.points.insertAfter(freshPoint(tangentHandle, CurvePoint::HANDLE_FIXED), -1);
                D.points.insertAfter(withType(E, CurvePoint::ANCHOR), -1);
            } else if (dFull) {
                Point2D leaving = continuedHandle(S.position(), D.points[1].position());
                // Two full curves have no free place, so a separate curve bridges them, with
                // handles continuing the tangent on either side. Its ends already meet both
                // neighbours, so the index steps past it.
                curves.insertAfter(
                    bezierOf(withType(E, CurvePoint::ANCHOR), freshPoint(tangentHandle, CurvePoint::HANDLE_FIXED),
                             freshPoint(leaving, CurvePoint::HANDLE_FIXED), withType(S, CurvePoint::ANCHOR)),
                    ci);
                ++ci;
            }
        } else if (C.isStub()) {
            if (D.type != Curve2::Bezier) {
                // The stub lacks its far end, so the polyline's first point supplies the end
                // anchor and a handle lying on it.
                C.points.append(withType(S, CurvePoint::HANDLE_BROKEN));
                C.points.append(withType(S, CurvePoint::ANCHOR));
            } else if (D.isStub()) {
                if (D.points[0].isAnchor()) swapStubPoints(D);
                // The usual result of deleting an anchor between two Bezier curves: the anchor and
                // handle left of one, and the handle and anchor left of the other, merge into a
                // single curve.
                C.points.append(D.points[0]);
                C.points.append(D.points[1]);
                curves.removeAt(di, 1);
                // At the wrap-around the removed curve is number 0, ahead of this one, so this
                // curve's index drops by one.
                if (di < ci) --ci;
            }
        } else if (C.type != Curve2::Bezier) {
            if (D.isStub()) {
                if (D.points[0].isAnchor()) swapStubPoints(D);
                D.points.insertAfter(withType(E, CurvePoint::HANDLE_BROKEN), -1);
                D.points.insertAfter(withType(E, CurvePoint::ANCHOR), -1);
            } else if (D.pointCount() == 1) {
                D.points.insertAfter(withType(E, CurvePoint::ANCHOR), -1);
            } else {
                C.points.append(freshPoint(S.position(), CurvePoint::ANCHOR));
            }
        }
    }
}

// Replaces a non-Bezier curve by Bezier curves of the same shape and returns the first anchor in
// the whole path lying exactly at p. Null means a bad index, a curve already Bezier, or no such
// anchor.
CurvePoint* CompositeCurve2::convertCurveToBezier(int i, const Point2D& p) {
    if (i < 0 || i >= curves.count() || curves[i].type == Curve2::Bezier) return nullptr;
    // A copy, since the insertions below change the list that holds the original.
    const Curve2 source = curves[i];
    int n = source.pointCount();
    if (n == 1) {
        Curve2 stub;
        stub.type = Curve2::Bezier;
        stub.points.append(source.points[0]);
        stub.points.append(withType(source.points[0], CurvePoint::HANDLE_FIXED));
        curves.insertAfter(stub, i);
    } else {
        // Each piece is inserted directly behind curve i, so going backwards leaves them in path
        // order: four points give pieces 2-3, 1-2 and 0-1, read back as 0-1, 1-2, 2-3.
        for (int k = n - 2; k >= 0; --k) {
            CurvePoint a = source.points[k], b = source.points[k + 1];
            // With zero tightness applyAutoHandles puts the handles back on their anchors, so
            // these segments stay straight.
            a.pPointTightness = b.pPointTightness = 0;
            curves.insertAfter(
                bezierOf(a, withType(a, CurvePoint::HANDLE_FIXED), withType(b, CurvePoint::HANDLE_FIXED), b), i);
        }
    }
    // The original still sits ahead of its replacements, so its index has not changed.
    curves.removeAt(i, 1);
    detectClosedCurves();
    for (Curve2& c : curves)
        for (CurvePoint& q : c.points)
            if (q.isAnchor() && q.x == p.x && q.y == p.y) return &q;
    return nullptr;
}

// Splits the first curve that accepts the point and leaves the two halves side by side in its
// place. If none does, the path is unchanged and the joint is set to null.
bool CompositeCurve2::splitAtPoint(const Point2D& p, double lo, double hi, int flagA, bool atStart, CurvePoint** joint,
                                   int flagB) {
    for (int i = 0; i < curves.count(); ++i) {
        Curve2 first, second;
        if (!curves[i].splitNearPoint(p, lo, hi, flagA, first, second, flagB)) continue;
        curves[i].assign(first);
        curves.insertAfter(second, i);
        detectClosedCurves();
        // Taken after the insertion, which can move the curves. The joint exists twice, and
        // atStart picks the copy that opens the second half over the one that ends the first.
        if (joint) *joint = atStart ? curves[i + 1].firstPoint() : curves[i].lastPoint();
        return true;
    }
    if (joint) *joint = nullptr;
    return false;
}

// Reorders the curves so that a gap falls between the list's end and its start: with the gap
// before curve 2 of four, the order becomes 2, 3, 0, 1. Returns whether the list was rotated.
bool CompositeCurve2::startAtGap() {
    bool secondGap = false;
    int g = findGaps(curves, secondGap);
    if (g < 0) return false;
    if (secondGap) {
        const CurvePoint* start = curves[0].firstAnchor();
        const CurvePoint* end = curves[curves.count() - 1].lastAnchor();
        // With several gaps, rotating helps only if the old last and first curves meet exactly, as
        // they become neighbours.
        if (!exactlyEqual(start, end)) return false;
        rotateToGap(curves, g);
        detectClosedCurves();
        return true;
    }
    rotateToGap(curves, g);
    return true;
}

// Moves everything from the first gap onwards into out: with five curves and a gap before curve 2,
// this path keeps 0 and 1. out must be a different path, because it is cleared before the search,
// and it stays empty when there is no gap.
bool CompositeCurve2::splitAtFirstGap(CompositeCurve2& out) {
    out.clear();
    bool secondGap = false;
    int g = findGaps(curves, secondGap);
    if (g < 0) return false;
    for (int i = g; i < curves.count(); ++i) out.curves.append(curves[i]);
    curves.removeAt(g, curves.count() - g);
    return true;
}

bool CompositeCurve2::dropStubEnds() {
    if (curves.count() == 0 || curves[0].type != Curve2::Bezier) return false;
    auto tinyStub = [](const Curve2& c) {
        // The limit applies to the squared length, so it is about 0.032: a stub 0.03 long (0.0009)
        // goes, one 0.04 long (0.0016) stays.
        return c.isStub() && distanceSquared(c.points[0].position(), c.points[1].position()) < 0.001;
    };
    bool removed = false;
    if (tinyStub(curves[0])) {
        curves.removeAt(0, 1);
        removed = true;
    }
    // The count is checked again because the first removal may have emptied the path.
    if (curves.count() > 0 && tinyStub(curves[curves.count() - 1])) {
        curves.removeAt(curves.count() - 1, 1);
        removed = true;
    }
    return removed;
}

void CompositeCurve2::tidyImported() {
    for (int i = curves.count() - 1; i >= 0; --i) {
        int removed = 0;
        curves[i].removeShortSegments(removed);
        if (removed > 0 && curves[i].type == Curve2::Empty) curves.removeAt(i, 1);
    }
    int n = curves.count();
    for (int i = n - 1; i >= 0; --i) {
        CurvePoint* end = curves[i].lastPoint();
        const CurvePoint* next = curves[i == n - 1 ? 0 : i + 1].firstPoint();
        // The end moves and the following start stays put. The last curve is paired with the
        // first, so a path whose ends are within 0.1 is closed as well.
        if (end && next && distance(end->position(), next->position()) <= 0.1) end->moveTo(*next);
    }
    curves.reserve(curves.count());
}

// Closes the path on itself when other is this path, otherwise appends other's curves, beginning
// at its end near q. joined becomes true just for the appending case. Both paths must be open and
// not empty, and other may itself be converted, reversed or trimmed.
bool CompositeCurve2::join(CompositeCurve2& other, const Point2D& q, bool keepCorner, bool& joined) {
    if (isClosed() || other.isClosed() || curves.count() == 0 || other.curves.count() == 0) return false;

    if (&other == this) {
        if (curves[0].type == Curve2::Bezier) {
            // Stubs hanging off the two ends would keep the full curves behind them from meeting,
            // so they are dropped first.
            if (curves[0].isStub() && curves[0].points[0].isHandle()) curves.removeAt(0, 1);
            if (curves.count() > 0) {
                Curve2& last = curves[curves.count() - 1];
                if (last.isStub() && last.points[1].isHandle()) curves.removeAt(curves.count() - 1, 1);
            }
            if (curves.count() == 0) {
                detectClosedCurves();
                return false;
            }
            Curve2& F = curves[0];
            Curve2& L = curves[curves.count() - 1];
            int n = L.pointCount();
            if (F.pointCount() < 2 || n < 2) {
                detectClosedCurves();
                joined = false;
                return true;
            }
            CurvePoint& lastPoint = L.points[n - 1];
            CurvePoint& endHandle = L.points[n - 2];
            // Measured before any point moves, since the moves below change this distance.
            double handleLengthBefore = distance(lastPoint.position(), endHandle.position());
            double limit;
            if (keepCorner) {
                lastPoint.moveTo(F.points[0]);
                // The handles are marked broken because each keeps its own direction at a corner.
                F.points[1].pType = CurvePoint::HANDLE_BROKEN;
                endHandle.pType = CurvePoint::HANDLE_BROKEN;
                F.points[0].pPointTightness = 0;
                lastPoint.pPointTightness = 0;
                if (distance(F.points[1].position(), F.points[0].position()) < 0.00001) F.points[1].moveTo(F.points[0]);
                limit = 0.00001;
            } else {
                // Points from the start's handle back through its anchor. With the start at (0, 0)
                // and its handle at (3, 0) this is (-1, 0), and an end handle of length 2 is set 2
                // to the left of the last anchor.
                Point2D s = unit(sub(F.points[0].position(), F.points[1].position()));
                Point2D t = unit(sub(lastPoint.position(), endHandle.position()));
                // The start has no tangent but the end has one, so the start moves to the end
                // instead and the end's direction survives.
                if (lengthSquared(s) < 0.00001 && lengthSquared(t) > 0.00001) {
                    F.points[0].moveTo(lastPoint);
                    F.points[1].moveTo(F.points[0]);
                    detectClosedCurves();
                    joined = false;
                    return true;
                }
                endHandle.setPosition(add(lastPoint.position(), mul(s, handleLengthBefore)));
                F.points[1].pType = CurvePoint::HANDLE_FIXED;
                endHandle.pType = CurvePoint::HANDLE_FIXED;
                lastPoint.moveTo(F.points[0]);
                limit = 0.0001;
            }
            // A handle that was practically on its anchor is put exactly on it.
            if (handleLengthBefore < limit) endHandle.moveTo(lastPoint);
        } else {
            Curve2& F = curves[0];
            CurvePoint* lastPoint = curves[curves.count() - 1].lastPoint();
            if (lastPoint && F.pointCount() > 0) {
                lastPoint->moveTo(F.points[0]);
                // The joint remains two coincident points, one in each end, so both are selected.
                lastPoint->selected = 1;
                F.points[0].selected = 1;
            }
        }
        detectClosedCurves();
        joined = false;
        return true;
    }

    // A mixed pair is brought to Bezier form by converting the linear path, judged by each path's
    // first curve.
    if (curves[0].type != other.curves[0].type) {
        if (curves[0].type != Curve2::Bezier)
            convertLinearToBezier();
        else
            other.convertLinearToBezier();
    }
    // Reverses other if its start is not within 0.01 of q. If neither end is, the second reversal
    // restores the direction and the join goes ahead from there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const CurvePoint* start = other.firstAnchor();
        if (start && distance(start->position(), q) <= 0.01) break;
        other.reverse();
    }
    if (curves.count() > 0 && curves[0].type == Curve2::Bezier) {
        Curve2& last = curves[curves.count() - 1];
        if (last.isStub() && last.points[1].isHandle()) curves.removeAt(curves.count() - 1, 1);
        if (other.curves.count() > 0 && other.curves[0].isStub() && other.curves[0].points[0].isHandle())
            other.curves.removeAt(0, 1);
        if (curves.count() == 0 || other.curves.count() == 0) {
            detectClosedCurves();
            return false;
        }
        Curve2& L = curves[curves.count() - 1];
        const Curve2& F = other.curves[0];
        int n = L.pointCount();
        if (!keepCorner && n >= 2 && F.pointCount() >= 2) {
            // For a smooth joint the last handle is turned to lie opposite other's first handle
            // and keeps its own length.
            Point2D direction = unit(sub(F.points[0].position(), F.points[1].position()));
            double reach = distance(L.points[n - 1].position(), L.points[n - 2].position());
            L.points[n - 2].setPosition(add(L.points[n - 1].position(), mul(direction, reach)));
        }
    }
    CurvePoint* end = lastAnchor();
    const CurvePoint* start = other.firstAnchor();
    // This path's end moves onto other's start, so the appended curves keep their shape.
    if (end && start) end->moveTo(*start);
    for (int i = 0; i < other.curves.count(); ++i) curves.append(other.curves[i]);
    detectClosedCurves();
    joined = true;
    return true;
}
