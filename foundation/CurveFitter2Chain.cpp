// CurveFitter2: the minimisation of a chain of several segments. Each segment's error is a quadratic in its two
// tangent lengths for given knot directions, so the lengths are solved exactly, and each knot angle touches only
// the one or two segments that meet there, so the angles are improved one at a time at the cost of those
// segments alone. A whole pass is linear in the segments, where the downhill simplex over every parameter at once
// needs steps that grow with their number, each over all of them.
#include "foundation/CurveFitter2.h"

#include <cmath>
#include <initializer_list>

namespace {

// An angle walk ends when a pass gains less than this share of the error, or after this many passes.
constexpr double kPassGain = 1e-6;
constexpr int kMaxPasses = 400;
// First trial step of an angle (radians, the simplex's start step) and the step at which a knot is left alone.
constexpr double kFirstStep = 0.1;
constexpr double kSmallestStep = 1e-7;

Point2D unitDirection(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// The least error of E(L1, L2) = c0 + g1 L1 + g2 L2 + (h11 L1^2 + 2 h12 L1 L2 + h22 L2^2) / 2 over L1, L2 >= 0.
struct LengthQuadratic {
    double c0, g1, g2, h11, h12, h22;

    double at(double l1, double l2) const {
        return c0 + g1 * l1 + g2 * l2 + 0.5 * (h11 * l1 * l1 + 2.0 * h12 * l1 * l2 + h22 * l2 * l2);
    }
    double best(double& l1, double& l2) const {
        double bestValue = at(0.0, 0.0);
        l1 = l2 = 0.0;
        auto consider = [&](double a, double b) {
            if (!(a >= 0.0 && b >= 0.0)) return;
            const double value = at(a, b);
            if (value < bestValue) {
                bestValue = value;
                l1 = a;
                l2 = b;
            }
        };
        const double det = h11 * h22 - h12 * h12;
        if (det > 1e-12 * (h11 * h22 + 1e-300)) consider((h12 * g2 - h22 * g1) / det, (h12 * g1 - h11 * g2) / det);
        if (h11 > 0.0) consider(-g1 / h11, 0.0);
        if (h22 > 0.0) consider(0.0, -g2 / h22);
        return bestValue;
    }
};

} // namespace

double CurveFitter2::bestLengths(int segment, const Point2D& da, const Point2D& db, double& l1, double& l2) const {
    const FitSegment& s = segments_[segment];
    const FitMoments& m = s.moments;
    const FitKnot& a = knots_[s.startKnot];
    const FitKnot& b = knots_[s.endKnot];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double dae = da.x * ex + da.y * ey, dbe = db.x * ex + db.y * ey;
    LengthQuadratic q;
    q.c0 = m.residual - 2.0 * (ex * m.r2x + ey * m.r2y) + m.b22 * (ex * ex + ey * ey);
    q.g1 = -2.0 * (da.x * m.r1x + da.y * m.r1y) + 2.0 * m.b12 * dae;
    q.g2 = 2.0 * (db.x * m.r2x + db.y * m.r2y) - 2.0 * m.b22 * dbe;
    q.h11 = 2.0 * m.b11;
    q.h22 = 2.0 * m.b22;
    q.h12 = -2.0 * m.b12 * (da.x * db.x + da.y * db.y);
    return q.best(l1, l2);
}

double CurveFitter2::knotError(int knot, double angle) const {
    const Point2D turned = unitDirection(angle);
    double sum = 0.0, l1 = 0.0, l2 = 0.0;
    for (int s : knotSegments_[knot]) {
        const FitSegment& segment = segments_[s];
        const Point2D da = segment.startKnot == knot ? turned : directions_[segment.startKnot];
        const Point2D db = segment.endKnot == knot ? turned : directions_[segment.endKnot];
        sum += bestLengths(s, da, db, l1, l2);
    }
    return sum;
}

void CurveFitter2::optimizeChain() {
    gatherMoments();
    const int knots = knots_.count();
    knotSegments_.setCount(knots);
    for (DynArray<int>& list : knotSegments_) list.setCount(0);
    for (int s = 0; s < segments_.count(); ++s) {
        knotSegments_[segments_[s].startKnot].append(s);
        if (segments_[s].endKnot != segments_[s].startKnot) knotSegments_[segments_[s].endKnot].append(s);
    }
    directions_.setCount(knots);
    for (int k = 0; k < knots; ++k) directions_[k] = unitDirection(knots_[k].angle);
    DynArray<double> steps;
    steps.setCount(knots);
    for (double& step : steps) step = kFirstStep;
    auto chainError = [&] {
        double sum = 0.0, l1 = 0.0, l2 = 0.0;
        for (int s = 0; s < segments_.count(); ++s)
            sum += bestLengths(s, directions_[segments_[s].startKnot], directions_[segments_[s].endKnot], l1, l2);
        return sum;
    };
    // The error of the segments at each knot for its present angle, known until a neighbour moves.
    DynArray<double> atKnot;
    DynArray<char> known;
    atKnot.setCount(knots);
    known.setCount(knots);
    for (char& k : known) k = 0;
    // The knots across a knot's segments see a new direction when it turns.
    auto forgetNeighbours = [&](int k) {
        for (int segment : knotSegments_[k])
            for (int other : {segments_[segment].startKnot, segments_[segment].endKnot})
                if (other != k) known[other] = 0;
    };
    double error = chainError();
    for (int pass = 0; pass < kMaxPasses && std::isfinite(error); ++pass) {
        bool moving = false;
        double gained = 0.0;
        for (int k = 0; k < knots; ++k) {
            FitKnot& knot = knots_[k];
            if (knot.directionFixed() || !(steps[k] > kSmallestStep)) continue;
            moving = true;
            const double h = steps[k];
            double here = known[k] ? atKnot[k] : knotError(k, knot.angle);
            // A tangent length that has shrunk to nothing leaves its direction free, and the walk could stop on
            // the wrong side: the reversed direction is tried first.
            const double reversed = knotError(k, knot.angle + M_PI);
            if (reversed < here) {
                knot.angle += M_PI;
                directions_[k] = unitDirection(knot.angle);
                gained += here - reversed;
                here = reversed;
                forgetNeighbours(k);
            }
            const double ahead = knotError(k, knot.angle + h), behind = knotError(k, knot.angle - h);
            double angle = knot.angle, value = here;
            if (ahead < value) angle = knot.angle + h, value = ahead;
            if (behind < value) angle = knot.angle - h, value = behind;
            // The parabola through the three values points at the bottom when they bend upwards.
            const double bend = ahead + behind - 2.0 * here;
            if (bend > 0.0) {
                const double bottom = knot.angle + 0.5 * h * (behind - ahead) / bend;
                const double atBottom = knotError(k, bottom);
                if (atBottom < value) angle = bottom, value = atBottom;
            }
            atKnot[k] = value;
            known[k] = 1;
            if (value < here) {
                const double moved = std::fabs(angle - knot.angle);
                steps[k] = moved >= h ? 2.0 * h : std::fmax(moved, 0.25 * h);
                knot.angle = angle;
                directions_[k] = unitDirection(angle);
                gained += here - value;
                forgetNeighbours(k);
            } else {
                steps[k] = 0.25 * h;
            }
        }
        const bool stalled = !(gained > kPassGain * error);
        error -= gained;
        if (!moving || (stalled && pass > 0)) break;
    }
    double l1 = 0.0, l2 = 0.0;
    for (int s = 0; s < segments_.count(); ++s) {
        FitSegment& segment = segments_[s];
        bestLengths(s, directions_[segment.startKnot], directions_[segment.endKnot], l1, l2);
        segment.startLength = l1;
        segment.endLength = l2;
    }
}
