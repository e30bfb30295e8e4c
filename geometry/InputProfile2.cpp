// InputProfile2: one complete 2D outline: its paths and the switches that derive the outline the extruder sees from.
#include "geometry/InputProfile2.h"

#include "geometry/CurveMath.h"

#include <cmath>

using namespace curvemath;

namespace {

// Keeps an outline as paths made of curves made of points, and passes those paths in order to a
// flattening target. updatePointModification reads the corner treatments off the points and sets
// the switches; the flatten methods then build the point-modified and mirrored curves inside the
// paths, if asked to, before walking them. The finders return pointers into these same stored
// points, so an editor changes the outline through them, and a pointer is good only while the
// point stays where it is stored.
Curve2 closedLinear(const double (*xy)[2], int n) {
    Curve2 c;
    c.type = Curve2::Linear;
    for (int i = 0; i < n; ++i) c.points.append(CurvePoint(xy[i][0], xy[i][1]));
    return c;
}

} // namespace

InputProfile2::InputProfile2() {
    resetValues();
}

InputProfile2::InputProfile2(const InputProfile2& other)
    : CommandEnabler(), autoHandle(other.autoHandle), pointModification(other.pointModification), mirror(other.mirror),
      rotAngle(other.rotAngle), originalOffset(other.originalOffset) {
    for (int i = 0; i < other.shapes.count(); ++i) shapes.append(other.shapes[i]);
}

InputProfile2& InputProfile2::operator=(const InputProfile2& other) {
    assign(other);
    return *this;
}

InputProfile2::~InputProfile2() = default;

void InputProfile2::resetValues() {
    rotAngle = 0;
    originalOffset = Point2D{0, 0};
    autoHandle = pointModification = mirror = 0;
}

InputProfile2 InputProfile2::makeDefault() {
    static const double outer[][2] = {{0, 0}, {0.9, 0}, {0.9, 0.9}, {0, 0.9}, {0, 0}};
    static const double inner[][2] = {{0.1, 0.1}, {0.8, 0.1}, {0.8, 0.8}, {0.1, 0.8}, {0.1, 0.1}};
    InputProfile2 profile;
    int index = profile.shapes.append(CompositeCurve2());
    CompositeCurve2& path = profile.shapes[index];
    path.curves.append(closedLinear(outer, 5));
    path.curves.append(closedLinear(inner, 5));
    path.detectClosedCurves();
    profile.snapAxisPoints();
    return profile;
}

void InputProfile2::assign(const InputProfile2& other) {
    // Without this test, clear would empty the source before its shapes are copied.
    if (&other == this) return;
    autoHandle = other.autoHandle;
    pointModification = other.pointModification;
    mirror = other.mirror;
    rotAngle = other.rotAngle;
    originalOffset = other.originalOffset;
    dimmed = other.dimmed;
    clear();
    // A letter's outline is a shape or three: room for exactly those rather than a growth step of shapes.
    if (shapes.capacity() < other.shapes.count()) shapes.reserve(other.shapes.count());
    for (int i = 0; i < other.shapes.count(); ++i) shapes.append(other.shapes[i]);
}

bool InputProfile2::shapeFlags(int i, bool& skip) const {
    skip = false;
    if (i < 0 || i >= shapes.count()) return false;
    skip = shapes[i].skipPoints != 0;
    return shapes[i].shapeSelected != 0;
}

void InputProfile2::clear() {
    for (int i = 0; i < shapes.count(); ++i) shapes[i].clear();
    shapes.setCount(0);
}

// The switches and rotAngle must match exactly, while originalOffset may differ by up to 1e-6 on
// each axis: 0 and 0.0000005 are equal as an offset but not as an angle. Shapes are compared index
// by index, so their order counts, and testing the counts first keeps the index valid in both
// lists. The dimmed flag is left out.
bool InputProfile2::equals(const InputProfile2& other) const {
    if (rotAngle != other.rotAngle || autoHandle != other.autoHandle || pointModification != other.pointModification ||
        mirror != other.mirror || std::fabs(originalOffset.x - other.originalOffset.x) > 1e-6 ||
        std::fabs(originalOffset.y - other.originalOffset.y) > 1e-6 || shapes.count() != other.shapes.count())
        return false;
    for (int i = 0; i < shapes.count(); ++i)
        if (!shapes[i].equals(other.shapes[i])) return false;
    return true;
}

void InputProfile2::transform(const Matrix4& m, bool addRotation, bool negateRotation) {
    for (int i = 0; i < shapes.count(); ++i) shapes[i].transform(m, addRotation, negateRotation);
}

void InputProfile2::translate(double dx, double dy) {
    for (int i = 0; i < shapes.count(); ++i) shapes[i].translate(dx, dy);
}

void InputProfile2::scale(double sx, double sy) {
    for (CompositeCurve2& path : shapes)
        for (Curve2& c : path.curves) c.scale(sx, sy);
}

void InputProfile2::scaleAbout(double sx, double sy, const Point2D& centre) {
    for (CompositeCurve2& path : shapes)
        for (Curve2& c : path.curves) c.scaleAbout(sx, sy, centre);
}

void InputProfile2::appendTranslatedShapes(const InputProfile2& other, double dx, double dy) {
    for (int i = 0; i < other.shapes.count(); ++i) {
        int index = shapes.append(CompositeCurve2());
        shapes[index].appendTranslatedCurves(other.shapes[i], dx, dy);
    }
}

void InputProfile2::makeAllCustom() {
    for (CompositeCurve2& path : shapes) path.makeCustom();
}

// Works the switch out afresh from the points and overwrites the value it had. It only sets flags
// and empties the old modified curves; building new ones is left to applyPointModification. With
// three paths where only the second has a treated corner, the path flags become 0, 1, 0 and the
// profile's flag 1.
bool InputProfile2::updatePointModification() {
    pointModification = 0;
    for (CompositeCurve2& path : shapes) {
        path.modifiedCurves.setCount(0);
        path.pointModification = 0;
    }
    for (CompositeCurve2& path : shapes) {
        // A parametric path keeps the cleared flag, even if its points carry a corner treatment.
        if (path.isParametric()) continue;
        bool treated = false;
        for (const Curve2& c : path.curves)
            for (const CurvePoint& p : c.points) treated = treated || p.hasCornerTreatment();
        if (treated) {
            path.pointModification = 1;
            pointModification = 1;
        }
    }
    return pointModification != 0;
}

bool InputProfile2::applyPointModification() {
    if (!pointModification) return false;
    bool changed = false;
    // The call stands before the || so that it runs for each path; the other way round, paths
    // after the first changed one would be skipped.
    for (CompositeCurve2& path : shapes) changed = path.applyPointModification() || changed;
    return changed;
}

void InputProfile2::applyMirror() {
    if (!mirror) return;
    for (CompositeCurve2& path : shapes) path.buildMirror(pointModification != 0);
}

bool InputProfile2::applyAutoHandles() {
    if (!autoHandle) return false;
    for (CompositeCurve2& path : shapes) path.applyAutoHandles();
    return true;
}

void InputProfile2::refreshShapes() {
    applyAutoHandles();
    for (CompositeCurve2& path : shapes) path.detectClosedCurves();
}

// Point modification is rebuilt before the mirror, which is handed its switch. The two requests
// are independent: with derived false and rebuildMirror true the mirror is still rebuilt. A
// non-zero result ends the walk and is returned unchanged, so if the second of three paths fails,
// the first has been flattened and the third is not visited.
int InputProfile2::flattenByTolerance(bool derived, bool rebuildMirror, double tolerance, double smoothAngle,
                                      Geo2Interface* target) {
    if (derived && pointModification) applyPointModification();
    if (rebuildMirror && mirror) applyMirror();
    for (int i = 0; i < shapes.count(); ++i) {
        int result = shapes[i].flattenByTolerance(derived, tolerance, smoothAngle, i, target);
        if (result != 0) return result;
    }
    return 0;
}

int InputProfile2::flattenBySteps(const StepFlattening& walk, Geo2Interface* target) {
    if (walk.derived && pointModification) applyPointModification();
    if (walk.rebuildMirror && mirror) applyMirror();
    for (int i = 0; i < shapes.count(); ++i) {
        int result = shapes[i].flattenBySteps(walk.derived, walk.steps, walk.smoothAngle, walk.shareNormals, i, target);
        if (result != 0) return result;
    }
    return 0;
}

// The first pass takes the first match in storage order, not the nearest point, and tests each
// axis separately. With q at (0, 0) and a tolerance of 1, a point at (0.9, 0.9) matches, though it
// is about 1.27 away, and wins over an exact hit stored later. search.excluded plays no part in
// this pass. shapeIndex may be null; it receives -1 when nothing is found.
CurvePoint* InputProfile2::findPoint(const Point2D& q, double tolerance, const PointSearch& search, int* shapeIndex) {
    for (int s = 0; s < shapes.count(); ++s) {
        if (search.selectedShapesOnly && !shapes[s].shapeSelected) continue;
        for (Curve2& c : shapes[s].curves)
            for (CurvePoint& p : c.points) {
                if (std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
                    (!search.anchorsOnly || p.isAnchor())) {
                    if (shapeIndex) *shapeIndex = s;
                    return &p;
                }
            }
    }
    // The fallback has no distance limit, so it fails only if no point passes the filters. Of two
    // points equally far away the one stored earlier stays, because the comparison is strict.
    if (search.nearestFallback) {
        CurvePoint* best = nullptr;
        double bestDistance = 0;
        int bestShape = -1;
        for (int s = 0; s < shapes.count(); ++s) {
            if (search.selectedShapesOnly && !shapes[s].shapeSelected) continue;
            for (Curve2& c : shapes[s].curves)
                for (CurvePoint& p : c.points) {
                    if (&p == search.excluded || (search.anchorsOnly && !p.isAnchor())) continue;
                    double d = distance(p.position(), q);
                    if (best == nullptr || d < bestDistance) {
                        best = &p;
                        bestDistance = d;
                        bestShape = s;
                    }
                }
        }
        if (best) {
            if (shapeIndex) *shapeIndex = bestShape;
            return best;
        }
    }
    if (shapeIndex) *shapeIndex = -1;
    return nullptr;
}

CurvePoint* InputProfile2::handleBeforeAnchor(const CurvePoint* a, const CurvePoint* b) {
    if (a == nullptr) return nullptr;
    for (CompositeCurve2& path : shapes)
        if (CurvePoint* found = path.handleBeforeAnchor(a, b)) return found;
    return nullptr;
}

CurvePoint* InputProfile2::handleOfAnchor(const CurvePoint* a, const CurvePoint* b) {
    if (a == nullptr) return nullptr;
    for (CompositeCurve2& path : shapes)
        if (CurvePoint* found = path.handleOfAnchor(a, b)) return found;
    return nullptr;
}

CurvePoint* InputProfile2::jointTwin(const CurvePoint* point) {
    for (CompositeCurve2& path : shapes)
        if (CurvePoint* found = path.jointTwin(point)) return found;
    return nullptr;
}

CurvePoint* InputProfile2::previousDistinctAnchor(const CurvePoint* point) {
    for (CompositeCurve2& path : shapes)
        if (CurvePoint* found = path.previousDistinctAnchor(point)) return found;
    return nullptr;
}

CurvePoint* InputProfile2::nextDistinctAnchor(const CurvePoint* point) {
    for (CompositeCurve2& path : shapes)
        if (CurvePoint* found = path.nextDistinctAnchor(point)) return found;
    return nullptr;
}

// With several shapes selected the first one answers here, whereas replaceSpan works on the last.
CompositeCurve2* InputProfile2::selectedShape() {
    for (CompositeCurve2& path : shapes)
        if (path.shapeSelected) return &path;
    return nullptr;
}

bool InputProfile2::shapeInfo(int i, bool& parametric) const {
    if (i < 0 || i >= shapes.count()) {
        parametric = false;
        return false;
    }
    parametric = shapes[i].isParametric();
    return shapes[i].shapeSelected != 0;
}

CurvePoint* InputProfile2::lastPoint() {
    int n = shapes.count();
    if (n == 0 || shapes[0].curves.count() == 0 || shapes[0].curves[0].pointCount() <= 1) return nullptr;
    return shapes[n - 1].lastPoint();
}

// Marks the last anchor of each open path, not its start, and adds to the selection without
// clearing it. The point sharing the joint is marked too, so the two agree.
void InputProfile2::selectOpenEnds() {
    for (CompositeCurve2& path : shapes) {
        if (path.isClosed() || path.curves.count() == 0) continue;
        CurvePoint* anchor = path.curves[path.curves.count() - 1].lastAnchor();
        if (anchor == nullptr) continue;
        path.shapeSelected = 1;
        anchor->selected = 1;
        if (CurvePoint* twin = jointTwin(anchor)) twin->selected = 1;
    }
}

// shape and curve are written only on success, so a caller's starting values survive a miss.
bool InputProfile2::locatePathOfPoint(const CurvePoint* p, int& shape, int& curve) {
    for (int s = 0; s < shapes.count(); ++s) {
        int c = shapes[s].curveIndexOfPoint(p);
        if (c >= 0) {
            shape = s;
            curve = c;
            return true;
        }
    }
    return false;
}
