// CurveFitter2: fits a chain of cubic segments to runs of samples.
#include "foundation/CurveFitter2.h"

#include <cmath>

#include "foundation/SimplexMinimizer.h"

namespace {

// The minimizer hands its context back here. The trial values are written into the fitter itself
// before they are measured, so after a search the fitter holds the last trial, not the best.
// momentError reads sums that gatherMoments must have prepared.
float fitObjective(void* context, const DynArray<float>& parameters) {
    CurveFitter2* fitter = static_cast<CurveFitter2*>(context);
    fitter->setParameters(parameters);
    return static_cast<float>(fitter->momentError());
}

Point2D unitDirection(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// The distance from a sample to the segment's point a few Gauss-Newton steps from the sample's own parameter,
// kept within the segment: never less than the distance to the nearest point of the segment.
double upperDistance(const CubicSegment2& cubic, const FitPoint& sample, double t) {
    constexpr int kSteps = 1;
    const Point2D target(sample.x, sample.y);
    // fmax returns its other operand for a NaN, so a parameter that is no number starts at 0.
    t = std::fmin(std::fmax(t, 0.0), 1.0);
    for (int k = 0; k < kSteps; ++k) {
        Point2D point, tangent;
        cubic.evaluate(t, point, &tangent);
        const double speed = tangent.lengthSquared();
        // A zero tangent would divide by zero below. The negated test also stops on NaN, and the
        // distance at the current t is then used.
        if (!(speed > 0.0)) break;
        // On an evenly spaced straight segment from (0,0) to (3,0), a sample (2.1,1) at t = 0.5
        // gives 0.6 * 3 / 9 = 0.2, so t becomes 0.7 and the distance 1.
        t = std::fmin(std::fmax(t + (target - point).dot(tangent) / speed, 0.0), 1.0);
    }
    const double squared = (target - cubic.pointAt(t)).lengthSquared();
    // No number (hostile samples) gives no bound: the full search decides.
    return squared >= 0.0 ? std::sqrt(squared) : HUGE_VAL;
}

} // namespace

// Returns the index of a matching knot, or appends a new one. On a match the direction is ignored:
// the knot keeps the angle from the run that created it, and both segments then share one tangent
// direction.
int CurveFitter2::addKnot(const FitPoint& point, const Point2D& direction) {
    // A shared knot is usually the last one added; look there first.
    for (int i = knots_.count() - 1; i >= 0; --i) {
        const FitKnot& k = knots_[i];
        // Position has a tolerance but t must be equal, so a curve that passes the same place at
        // another t gets a separate knot there.
        if (std::fabs(k.x - point.x) < 1e-6 && std::fabs(k.y - point.y) < 1e-6 && k.t == point.t) return i;
    }
    FitKnot knot;
    knot.x = point.x;
    knot.y = point.y;
    knot.t = point.t;
    // A run that ends where it starts has a zero chord; atan2(0, 0) gives it the angle 0.
    knot.angle = std::atan2(direction.y, direction.x);
    return knots_.append(knot);
}

void CurveFitter2::addRun(int n, const FitPoint* points) {
    if (n < 2 || points == nullptr) return;
    const FitPoint& first = points[0];
    const FitPoint& last = points[n - 1];
    const Point2D chord(last.x - first.x, last.y - first.y);
    FitSegment segment;
    segment.startKnot = addKnot(first, chord);
    segment.endKnot = addKnot(last, chord);
    segment.points.appendN(points, n);
    // First guess for both handles: a chord from (0,0) to (4,0) gives length 1 and inner control
    // points (1,0) and (3,0), a straight segment.
    const double quarter = 0.25 * std::sqrt(chord.lengthSquared());
    segment.startLength = quarter;
    segment.endLength = quarter;
    segments_.append(segment);
}

// Replaces all knots and segments. A length beyond the remaining points is cut to them, and one
// below 2 is skipped without advancing.
void CurveFitter2::build(const DynArray<int>& runLengths, const DynArray<FitPoint>& points) {
    knots_.setCount(0);
    segments_.setCount(0);
    int start = 0;
    for (const int length : runLengths) {
        const int available = points.count() - start;
        const int n = length < available ? length : available;
        if (n > 1) {
            addRun(n, points.data() + start);
            // The last sample of a run is also the first of the next, which is how addKnot finds a
            // shared knot. Lengths 4 and 3 over 6 points take samples 0 to 3 and 3 to 5.
            start += n - 1;
        }
    }
}

CubicSegment2 CurveFitter2::segmentCubic(int i) const {
    const FitSegment& s = segments_[i];
    const FitKnot& a = knots_[s.startKnot];
    const FitKnot& b = knots_[s.endKnot];
    const Point2D p0(a.x, a.y);
    const Point2D p3(b.x, b.y);
    CubicSegment2 cubic;
    // The end handle is subtracted, so a knot's angle is the direction of travel both for the
    // segment arriving and for the one leaving.
    cubic.init(p0, p0 + unitDirection(a.angle) * s.startLength, p3 - unitDirection(b.angle) * s.endLength, p3);
    return cubic;
}

// Sum of squared distances, each measured at the sample's own parameter rather than at the nearest
// point: with knots at t 2 and 6, a sample at t 3 is compared with the curve at 0.25.
double CurveFitter2::segmentError(int i) const {
    const FitSegment& s = segments_[i];
    const double t0 = knots_[s.startKnot].t;
    const double span = knots_[s.endKnot].t - t0;
    if (span == 0.0) return 0.0;
    const CubicSegment2 cubic = segmentCubic(i);
    double sum = 0.0;
    for (const FitPoint& p : s.points) {
        const Point2D onCurve = cubic.pointAt((p.t - t0) / span);
        sum += (Point2D(p.x, p.y) - onCurve).lengthSquared();
    }
    return sum;
}

double CurveFitter2::segmentMaxDistance(int i) const {
    const FitSegment& s = segments_[i];
    const CubicSegment2 cubic = segmentCubic(i);
    const double t0 = knots_[s.startKnot].t;
    const double span = knots_[s.endKnot].t - t0;
    const int n = s.points.count();
    // Any point of the segment is at least as far from a sample as the nearest one, so a sample whose distance to
    // the segment near its own parameter does not exceed the largest distance found cannot change the answer:
    // the full search starts at the sample with the largest such bound and then runs only for the others above
    // the largest so far.
    bounds_.setCount(n);
    int farthest = 0;
    for (int k = 0; k < n; ++k) {
        const FitPoint& p = s.points[k];
        // Without a parameter span there is no starting guess; the infinite bound forces the full
        // search.
        bounds_[k] = span != 0.0 ? upperDistance(cubic, p, (p.t - t0) / span) : HUGE_VAL;
        if (bounds_[k] > bounds_[farthest]) farthest = k;
    }
    double largest = 0.0;
    auto search = [&](int k) {
        double distance = 0.0;
        cubic.nearestParameter(s.points[k].x, s.points[k].y, &distance);
        if (distance > largest) largest = distance;
    };
    if (n > 0) search(farthest);
    // With bounds 5, 2 and 4 and a true distance of 3 for the first sample, the second is skipped
    // and the third searched.
    for (int k = 0; k < n; ++k)
        if (k != farthest && !(bounds_[k] <= largest)) search(k);
    return largest;
}

double CurveFitter2::totalError() const {
    double sum = 0.0;
    for (int i = 0; i < segments_.count(); ++i) sum += segmentError(i);
    return std::sqrt(sum);
}

double CurveFitter2::maxDistance() const {
    double largest = 0.0;
    for (int i = 0; i < segments_.count(); ++i) {
        const double d = segmentMaxDistance(i);
        if (d > largest) largest = d;
    }
    return largest;
}

void CurveFitter2::segmentMaxDistances(DynArray<double>& out) const {
    out.setCount(0);
    for (int i = 0; i < segments_.count(); ++i) out.append(segmentMaxDistance(i));
}

void CurveFitter2::segmentRmsErrors(DynArray<double>& out) const {
    out.setCount(0);
    for (int i = 0; i < segments_.count(); ++i) {
        const int n = segments_[i].points.count();
        // Dividing by the sample count makes segments of different sizes comparable: a squared sum
        // of 16 over 4 samples gives 2.
        out.append(n > 0 ? std::sqrt(segmentError(i) / n) : 0.0);
    }
}

// Reduces each segment's samples to a few sums, so that momentError costs the same for any number
// of samples. The sums depend on the samples and on the knots' positions and t, but not on angles
// or handle lengths; gather them again after the former change.
void CurveFitter2::gatherMoments() {
    for (FitSegment& s : segments_) {
        FitMoments m;
        const FitKnot& a = knots_[s.startKnot];
        const FitKnot& b = knots_[s.endKnot];
        const double span = b.t - a.t;
        if (span != 0.0) {
            const double ex = b.x - a.x, ey = b.y - a.y;
            for (const FitPoint& p : s.points) {
                const double u = (p.t - a.t) / span, v = 1.0 - u;
                const double b1 = 3.0 * u * v * v, b2 = 3.0 * u * u * v, b3 = u * u * u;
                // What remains of the sample once the fixed end points' share is removed. For a
                // chord (4,0) from the origin and a sample (2,1) at u = 0.5, b3 is 0.125 and the
                // rest is (1.5,1).
                const double rx = p.x - a.x - b3 * ex, ry = p.y - a.y - b3 * ey;
                m.residual += rx * rx + ry * ry;
                m.r1x += b1 * rx;
                m.r1y += b1 * ry;
                m.r2x += b2 * rx;
                m.r2y += b2 * ry;
                m.b11 += b1 * b1;
                m.b12 += b1 * b2;
                m.b22 += b2 * b2;
            }
        }
        s.moments = m;
    }
}

// Gives totalError's value up to rounding, provided the gathered sums are current. It overwrites
// the shared array directions_ although it is const.
double CurveFitter2::momentError() const {
    directions_.setCount(knots_.count());
    for (int i = 0; i < knots_.count(); ++i) directions_[i] = unitDirection(knots_[i].angle);
    double sum = 0.0;
    for (const FitSegment& s : segments_) {
        const FitMoments& m = s.moments;
        const FitKnot& a = knots_[s.startKnot];
        const FitKnot& b = knots_[s.endKnot];
        const Point2D& da = directions_[s.startKnot];
        const Point2D& db = directions_[s.endKnot];
        // The inner control points relative to the first knot.
        const double q1x = da.x * s.startLength, q1y = da.y * s.startLength;
        const double q2x = b.x - a.x - db.x * s.endLength, q2y = b.y - a.y - db.y * s.endLength;
        // The sum over the samples of |r - b1 q1 - b2 q2| squared, multiplied out so that the
        // samples enter only through the moments.
        const double error = m.residual - 2.0 * (q1x * m.r1x + q1y * m.r1y + q2x * m.r2x + q2y * m.r2y) +
                             m.b11 * (q1x * q1x + q1y * q1y) + 2.0 * m.b12 * (q1x * q2x + q1y * q2y) +
                             m.b22 * (q2x * q2x + q2y * q2y);
        // Rounding may take an exact fit's error a hair below zero.
        sum += std::isnan(error) ? error : std::fmax(error, 0.0);
    }
    // A NaN is passed on deliberately: fmax alone would turn it into 0, which the search would
    // take for a perfect fit.
    return std::sqrt(sum);
}

int CurveFitter2::parameterCount() const {
    int count = 2 * segments_.count();
    for (const FitKnot& k : knots_) count += k.directionFixed() ? 0 : 1;
    return count;
}

// Values come in the order optimize lists them: the angles of the free knots, then a start and end
// length per segment. A short array leaves the remaining values unchanged.
void CurveFitter2::setParameters(const DynArray<float>& values) {
    int next = 0;
    const int available = values.count();
    for (FitKnot& k : knots_) {
        if (k.directionFixed()) continue;
        if (next >= available) return;
        k.angle = values[next++];
    }
    for (FitSegment& s : segments_) {
        if (next + 1 >= available) return;
        // The search may try negative lengths, which would turn the handle against the knot's
        // direction; -2 is taken as 2.
        s.startLength = std::fabs(values[next++]);
        s.endLength = std::fabs(values[next++]);
    }
}

void CurveFitter2::optimize() {
    if (segments_.count() > 1) {
        optimizeChain();
        return;
    }
    DynArray<float> start, steps;
    for (const FitKnot& k : knots_) {
        if (k.directionFixed()) continue;
        start.append(static_cast<float>(k.angle));
        // Angles are in radians and lengths in sample units, hence the different step sizes.
        steps.append(0.1f);
    }
    for (const FitSegment& s : segments_) {
        start.append(static_cast<float>(s.startLength));
        steps.append(3.0f);
        start.append(static_cast<float>(s.endLength));
        steps.append(3.0f);
    }
    if (start.count() == 0) return;
    // Must precede the search, whose objective reads the moments. They stay valid throughout,
    // since only angles and lengths move.
    gatherMoments();
    SimplexMinimizer minimizer(this, fitObjective, start, steps);
    minimizer.run(0.00001f, kMaxMinimizerSteps, nullptr);
    // Every evaluation wrote its trial point into the fitter; keep the best one instead of the last.
    setParameters(minimizer.bestVertex().parameters);
}

// Restarts the search from its own result while a pass cuts the error by more than a tenth: from
// 10, an error of 8.5 goes on and 9.5 stops. The negated test also stops on NaN.
void CurveFitter2::fit() {
    optimize();
    double error = totalError();
    if (error == 0.0) return;
    for (int pass = 1; pass < kMaxFitPasses; ++pass) {
        optimize();
        const double improved = totalError();
        if (!(0.9 * error > improved)) return;
        error = improved;
    }
}
