// Curve2: an ordered run of points of one segment type.
#include "geometry/Curve2.h"

#include "foundation/Matrix4.h"
#include "geometry/CurveMath.h"

#include <cmath>

namespace {

double distance(double ax, double ay, double bx, double by) {
    return std::hypot(bx - ax, by - ay);
}

Point2D unitVector(double dx, double dy) {
    return curvemath::unit(Point2D{dx, dy});
}

} // namespace

// Unlike assign, this also copies the arc-length table, so the copy can answer length lookups
// without a rebuild. The CommandEnabler base is default-constructed and takes nothing from other.
Curve2::Curve2(const Curve2& other)
    : CommandEnabler(), flags(other.flags), type(other.type), points(other.points), length(other.length),
      arcLengthTable(other.arcLengthTable) {}

Curve2& Curve2::operator=(const Curve2& other) {
    assign(other);
    return *this;
}

void Curve2::assign(const Curve2& source) {
    if (&source == this) return;
    flags = source.flags;
    type = source.type;
    length = source.length;
    points = source.points;
}

void Curve2::assignTranslated(const Curve2& source, double dx, double dy) {
    assign(source);
    translate(dx, dy);
}

void Curve2::reset() {
    flags = 0;
    type = Empty;
    points.clear();
}

void Curve2::clearPoints() {
    points.setCount(0);
}

void Curve2::setPointCount(int n) {
    points.setCount(n);
}

// Only the value 1 sets the bits; 0, 2 or -1 would clear them. Callers holding a truth value
// therefore pass "? 1 : 0".
void Curve2::setFlag(uint16_t mask, int on) {
    if (on == 1)
        flags |= mask;
    else
        flags &= static_cast<uint16_t>(~mask);
}

void Curve2::setPointXY(const Point2D& p, int i) {
    points[i].x = p.x;
    points[i].y = p.y;
}

CurvePoint* Curve2::lastPoint() {
    int n = points.count();
    return n > 0 ? &points[n - 1] : nullptr;
}

const CurvePoint* Curve2::lastPoint() const {
    int n = points.count();
    return n > 0 ? &points[n - 1] : nullptr;
}

bool Curve2::ownsPoint(const CurvePoint* p) const {
    return indexOfPoint(p) >= 0;
}

// The index comes from address arithmetic, so p must point into this curve's own storage. A copied
// point with equal coordinates gives -1, as do null and an empty curve.
int Curve2::indexOfPoint(const CurvePoint* p) const {
    int n = points.count();
    if (n == 0 || p == nullptr) return -1;
    const CurvePoint* base = &points[0];
    if (p < base || p >= base + n) return -1;
    return static_cast<int>(p - base);
}

bool Curve2::isPointSelected(int i) const {
    if (i < 0 || i >= points.count()) return false;
    return points[i].selected != 0;
}

void Curve2::setPointSelected(int i, bool value) {
    if (i < 0 || i >= points.count()) return;
    points[i].selected = value ? 1 : 0;
}

void Curve2::deselectPoints() {
    for (int i = 0; i < points.count(); ++i) points[i].selected = 0;
}

// Outside Bezier curves the end point counts as an anchor whatever its own kind. A Bezier curve
// may begin with a loose handle, so the second point is tried as well before giving up with null.
CurvePoint* Curve2::firstAnchor() {
    int n = points.count();
    if (n == 0) return nullptr;
    if (type != Bezier) return &points[0];
    if (points[0].isAnchor()) return &points[0];
    if (n >= 2 && points[1].isAnchor()) return &points[1];
    return nullptr;
}

CurvePoint* Curve2::lastAnchor() {
    int n = points.count();
    if (n == 0) return nullptr;
    if (type != Bezier) return &points[n - 1];
    if (points[n - 1].isAnchor()) return &points[n - 1];
    if (n >= 2 && points[n - 2].isAnchor()) return &points[n - 2];
    return nullptr;
}

// A three-point Bezier counts as degenerate here, so the flatteners that ask this return empty
// lists for it, although splitAt can still divide it.
bool Curve2::isDegenerate() const {
    if (type == Bezier) return points.count() < 4;
    return points.count() < 2;
}

// The direction points out of the curve, from the second point back to the first: points (0,0) and
// (3,0) give the vector (-3,0) before it is made a unit. With one point the direction stays zero.
void Curve2::startTangent(Point2D& point, Point2D& direction) const {
    point = Point2D{0, 0};
    direction = Point2D{0, 0};
    int n = points.count();
    if ((type != Linear && type != Bezier) || n == 0) return;
    point = points[0].position();
    if (n >= 2) direction = unitVector(points[0].x - points[1].x, points[0].y - points[1].y);
}

void Curve2::endTangent(Point2D& point, Point2D& direction) const {
    point = Point2D{0, 0};
    direction = Point2D{0, 0};
    int n = points.count();
    if ((type != Linear && type != Bezier) || n == 0) return;
    point = points[n - 1].position();
    if (n >= 2) direction = unitVector(points[n - 1].x - points[n - 2].x, points[n - 1].y - points[n - 2].y);
}

// The stored length and the arc-length table take no part, so a measured and an unmeasured curve
// can be equal.
bool Curve2::equals(const Curve2& other) const {
    if (flags != other.flags || type != other.type || points.count() != other.points.count()) return false;
    for (int i = 0; i < points.count(); ++i)
        if (!points[i].nearlyEquals(other.points[i])) return false;
    return true;
}

void Curve2::transform(const Matrix4& m) {
    for (int i = 0; i < points.count(); ++i) {
        Point2D p;
        Matrix4::transformPoint2(p, m, points[i].position());
        points[i].setPosition(p);
    }
}

// Only the points change; length keeps its value until computeLength measures the curve again.
void Curve2::scale(double sx, double sy) {
    for (int i = 0; i < points.count(); ++i) {
        points[i].x *= sx;
        points[i].y *= sy;
    }
}

void Curve2::scaleAbout(double sx, double sy, const Point2D& centre) {
    for (int i = 0; i < points.count(); ++i) {
        points[i].x = centre.x + sx * (points[i].x - centre.x);
        points[i].y = centre.y + sy * (points[i].y - centre.y);
    }
}

void Curve2::translate(double dx, double dy) {
    for (int i = 0; i < points.count(); ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
}

void Curve2::reverse() {
    int n = points.count();
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        CurvePoint t = points[i];
        points[i] = points[j];
        points[j] = t;
    }
    bool head = hasFlag(attachedHead);
    bool tail = hasFlag(attachedTail);
    // When exactly one end is attached, flipping both bits moves the mark to the other end: 1 ^ 3
    // = 2. With both or neither set there is nothing to exchange, and closedCurve is untouched.
    if (head != tail) flags ^= (attachedHead | attachedTail);
}

void Curve2::collapseShortHandles(double limit) {
    if (type != Bezier) return;
    int n = points.count();
    if (n > 1 && (points[0].selected || points[1].selected)) {
        double c = distance(points[0].x, points[0].y, points[1].x, points[1].y);
        if (c < limit) {
            // The anchor stays where it is and the other point moves onto it, so the curve's join
            // with its neighbour does not shift.
            if (!points[0].isAnchor())
                points[0].moveTo(points[1]);
            else
                points[1].moveTo(points[0]);
        }
    }
    if (n >= 4 && (points[2].selected || points[3].selected)) {
        double c = distance(points[2].x, points[2].y, points[3].x, points[3].y);
        if (c < limit) points[2].moveTo(points[3]);
    }
}

// Entry k of the table is the length up to parameter (k + 1) / n, and 0 is implied at parameter 0.
// With n = 16 and t = 0.53125, k is 8 and h is 0.5, giving the mean of entries 7 and 8.
double Curve2::lengthAtParameter(double t) const {
    int n = arcLengthTable.count();
    if (n == 0) return 0;
    double kt = std::trunc(n * t);
    if (kt < 0) return 0;
    // At t = 1, kt equals n, one past the last entry, so the total length is returned here.
    if (kt > n - 1) return arcLengthTable[n - 1];
    int k = static_cast<int>(kt);
    double e = static_cast<double>(k) / n;
    double f = e + 1.0 / n;
    double g = k == 0 ? 0 : arcLengthTable[k - 1];
    double h = (t - e) / (f - e);
    return h * arcLengthTable[k] + (1 - h) * g;
}

double Curve2::parameterAtLength(double d) const {
    int n = arcLengthTable.count();
    if (n == 0) return 1;
    double a = 0;
    for (int k = 0; k < n; ++k) {
        double entry = arcLengthTable[k];
        if (d <= entry) {
            // Later entries are reached only with d greater than a, so this catches a first entry
            // of 0 and avoids dividing by it.
            if (entry - a == 0) return static_cast<double>(k) / n;
            double f = (d - a) / (entry - a);
            return (static_cast<double>(k + 1) / n) * f + (static_cast<double>(k) / n) * (1 - f);
        }
        a = entry;
    }
    return 1;
}

// On success q is snapped to the vertex. On a miss walked grows by the curve's length, so a caller
// can pass it on from curve to curve along a chain.
bool Curve2::locateVertex(Point2D& q, double tolerance, double& walked) const {
    int n = points.count();
    if (type == Linear) {
        int start = walked != 0 ? 1 : 0;
        double run = 0;
        for (int i = 0; i < n; ++i) {
            // The run is added up before the skip below, so leaving out point 0 does not lose the
            // first segment's length.
            if (i > 0) run += distance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
            if (i < start) continue;
            if (distance(points[i].x, points[i].y, q.x, q.y) <= tolerance) {
                q = points[i].position();
                walked += run;
                return true;
            }
        }
        walked += run;
        return false;
    }
    if (type == Bezier) {
        if (n == 0) return false;
        if (walked == 0 && distance(points[0].x, points[0].y, q.x, q.y) <= tolerance) {
            q = points[0].position();
            return true;
        }
        const CurvePoint& last = points[n - 1];
        // Only the two end points of a Bezier curve are candidates, and the stored length is used,
        // so computeLength must have run before.
        walked += length;
        if (distance(last.x, last.y, q.x, q.y) <= tolerance) {
            q = last.position();
            return true;
        }
        return false;
    }
    return false;
}

double Curve2::polylineLength() const {
    double total = 0;
    for (int i = 1; i < points.count(); ++i)
        total += distance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return total;
}
