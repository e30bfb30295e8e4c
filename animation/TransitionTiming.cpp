// The ease curve, launch windows, gaps, clumps and ramps of a transition.
#include "animation/TransitionTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/SeededRandom.h"
#include "geometry/Curve2.h"

namespace {

// Turns a transition's percentages into timing fractions. The ease curve is built as a list of
// points, which the look-up copies and searches by bisection in either direction. Launch windows
// are worked out from the slot alone; jitter then moves their edges, and a ramp gives the linear
// progress between two edges. Jitter has to visit the elements in processing order with one shared
// walk, because a clump's first element sets what the following ones are pulled toward.
constexpr double kThird = 0.33333333;

// The first draw after seeding: the seeding draw itself is passed over, as everywhere the launch is drawn.
double drawAfterSeed(int seed) {
    // The chain lives for this call only, so no draw state carries over from one element to the
    // next.
    SeededRandomChain chain;
    seededRandom(seed, chain);
    return seededRandom(0, chain);
}

} // namespace

void buildTransitionEaseCurve(Curve2& curve, double startEase, double endEase, double easeAmount) {
    curve.clearPoints();
    curve.type = Curve2::Bezier;
    if (startEase <= 0.0 && endEase <= 0.0) return;
    const double s = startEase * 0.0099, e = endEase * 0.0099, a = easeAmount * 0.0099;
    // Falls linearly from 0.33333 at a = 0.5 to 0.25 at a = 0.66666, so the inner control point
    // has no jump between the two cases.
    const double d = a <= 0.5 ? 0.33333 : (a >= 0.66666 ? 0.25 : 0.33333 - (a - 0.5) * 0.5);
    // Slope of the straight line from (a * s, 0) to (1 - a * e, 1); u and r are its heights at s
    // and 1 - e. With all three percentages at 50, s = e = a = 0.495 and m = 1 / 0.50995, about
    // 1.961.
    const double m = 1.0 / (1.0 - a * e - a * s);
    const double u = m * s - a * s * m;
    const double r = m * (1.0 - e) - a * s * m;
    const double span = (1.0 - e) - s;
    // A middle span close to zero would divide by nearly nothing, so the line then passes through
    // (s, u) with slope 1.
    const double v = std::fabs(span) < 0.00001 ? 1.0 : (r - u) / span;
    const double w = u - v * s;
    auto line = [&](double x) { return v * x + w; };
    if (s > 0.0) {
        curve.appendPoint(0.0, 0.0);
        curve.appendPoint(a * s, 0.0);
        const double x = s - (s - a * s) * d;
        curve.appendPoint(x, line(x));
        curve.appendPoint(s, u);
    }
    if (span > 0.0) {
        // With a start ease the point at s is already in the curve; adding it again would change
        // the shape of the one Bezier.
        if (s == 0.0) curve.appendPoint(0.0, u);
        const double x1 = s + span * kThird, x2 = (1.0 - e) - span * kThird;
        curve.appendPoint(x1, line(x1));
        curve.appendPoint(x2, line(x2));
        if (e == 0.0) curve.appendPoint(1.0 - e, r);
    }
    if (e > 0.0) {
        curve.appendPoint(1.0 - e, r);
        const double x = (1.0 - e) + ((1.0 - a * e) - (1.0 - e)) * d;
        curve.appendPoint(x, line(x));
        curve.appendPoint(1.0 - a * e, 1.0);
        curve.appendPoint(1.0, 1.0);
    }
}

void EaseLookup::take(const Curve2& curve) {
    count_ = curve.type == Curve2::Bezier ? std::min(curve.pointCount(), kMostPoints) : 0;
    for (int i = 0; i < count_; ++i) {
        x_[i] = curve.pointAt(i).x;
        y_[i] = curve.pointAt(i).y;
    }
}

double EaseLookup::at(const double* coordinate, double t) const {
    // The blend at the end reads two values, so a single point is answered here. At least one
    // point must have been taken.
    if (count_ == 1) return coordinate[0];
    double q[kMostPoints];
    for (int k = 0; k < count_; ++k) q[k] = coordinate[k];
    const double s = 1 - t;
    // Repeated blending of neighbours on a scratch copy, down to the two values the return line
    // blends.
    for (int m = count_ - 1; m >= 2; --m)
        for (int k = 0; k < m; ++k) q[k] = s * q[k] + t * q[k + 1];
    return s * q[0] + t * q[1];
}

double EaseLookup::bisect(double value, const double* searched, const double* other) const {
    const double target = std::clamp(value, 0.0, 1.0);
    double lo = 0, hi = 1, t = value;
    for (int step = 0;; ++step) {
        const double p = at(searched, t);
        // Halving assumes the searched coordinate rises with t. The step limit ends a search that
        // a NaN value would otherwise keep going, since its comparisons are all false.
        if (std::fabs(p - target) <= 0.0001 || hi - lo <= 0.0001 || step == 64) return at(other, t);
        if (p > target) {
            hi = t;
            t = (lo + t) / 2;
        } else {
            lo = t;
            t = (t + hi) / 2;
        }
    }
}

double EaseLookup::yAtX(double x) const {
    return bisect(x, x_, y_);
}

double EaseLookup::xAtY(double y) const {
    return bisect(y, y_, x_);
}

double launchStepOf(int launching, int duration, double overlap) {
    const double frames = duration + 1.0;
    const double q = (100.0 - overlap) * 0.01;
    const double denominator = (1.0 - q) * launching + q;
    // Overlap 100 with nothing launching makes both q and the denominator zero.
    if (denominator == 0.0) return 0.0;
    return q * (frames / denominator) / frames;
}

LaunchWindow launchWindowOf(int slot, int launching, int duration, double overlap) {
    LaunchWindow window;
    const double frames = duration + 1.0;
    const double q = (100.0 - overlap) * 0.01;
    const double denominator = (1.0 - q) * launching + q;
    // No slot, or nothing to divide by, leaves the default window over the whole segment.
    if (slot < 0 || denominator == 0.0) return window;
    const double travel = frames / denominator;
    // With 4 launching, overlap 50 and duration 9, frames is 10, the denominator 2.5 and travel 4:
    // slot 1 runs from 0.2 to 0.6, and slot 3 ends exactly at 1.
    window.start = slot * (travel - q * travel) / frames;
    window.end = (travel * (slot + 1) - q * travel * slot) / frames;
    return window;
}

namespace {

constexpr double kLongestClump = static_cast<double>(std::numeric_limits<int>::max());

// A moved launch edge that the jitter made non-finite (gaps of 1e308 and more) stays where it was.
double movedEdge(double edge, double moved) {
    return std::isfinite(moved) ? std::clamp(moved, 0.0, 1.0) : edge;
}

} // namespace

void jitterLaunch(LaunchWindow& window, int position, double step, const LaunchJitter& jitter, ClumpWalk& walk) {
    if (jitter.startGaps > 0.0) {
        // The seed depends on the position alone, and the offsets 1000, 2000 and 100000 keep the
        // three kinds of draw apart.
        const double r = drawAfterSeed(position + 1000);
        window.start = movedEdge(window.start, window.start + (0.5 - r * jitter.startGaps * 0.01) * step);
    }
    if (jitter.endGaps > 0.0) {
        const double r = drawAfterSeed(position + 2000);
        window.end = movedEdge(window.end, window.end + (0.5 - r * jitter.endGaps * 0.01) * step);
    }
    if (jitter.clumps > 1.0) {
        if (walk.remaining > 0) {
            // The stored first start already includes its own gap shift. With a first start of
            // 0.2, an own start of 0.6 and range 0.25, the launch lands at 0.3; the window's end
            // is not pulled.
            window.start = walk.firstStart + (window.start - walk.firstStart) * jitter.blendingRange;
        } else {
            const double r = drawAfterSeed(position + 100000);
            walk.firstStart = window.start;
            // A clump as long as the preset asks, held to what an int counts: a file's clumps may be 1e308.
            const double length = std::min((r * 0.5 + 0.75) * jitter.clumps, kLongestClump);
            walk.remaining = static_cast<int>(length);
        }
        // The first element counts as one of its clump: a length of 4 leaves three followers.
        --walk.remaining;
    }
}

double rampOf(double g, double f, double l) {
    if (g <= f) return 0.0;
    if (g >= l) return 1.0;
    // Only a position strictly between f and l gets here, so with f equal to l the ramp is a plain
    // step from 0 to 1.
    if (l - f < 0.00001) return 0.0;
    return (g - f) / (l - f);
}
