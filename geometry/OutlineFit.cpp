// OutlineFit: one section of an outline between two corners.
#include "geometry/OutlineFit.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Vector2.h"

namespace {
// Cuts an outline at its sharp turns and fits a chain of curve segments to each section. Each
// section is subdivided and optionally smoothed, its points are divided into runs, and runs whose
// segment strays too far are halved and refitted until none needs it. The run counts and the
// fitter must stay in step, so each change to the counts is followed by a refit.
constexpr double kMinSpacing = 0.01;
constexpr int32_t kMinOutlinePoints = 6;
constexpr int32_t kCoarseReach = 5;
constexpr int32_t kFineReach = 2;
constexpr double kCornerAngle = 60.0;
constexpr double kRefinedSlack = 10.0;
} // namespace

double turnAngle(const Point2D& a, const Point2D& b, const Point2D& c) {
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    const double dot = Vector2::normalized(b - a).dot(Vector2::normalized(c - b));
    return std::acos(std::clamp(dot, -1.0, 1.0)) * kDegreesPerRadian;
}

void OutlineFit::fitRuns() {
    DynArray<FitPoint> samples;
    samples.reserve(points.count());
    for (int32_t i = 0; i < points.count(); ++i) samples.append(FitPoint{points[i].x, points[i].y, points[i].z});
    fitter.build(runCounts, samples);
    fitter.fit();
}

void OutlineFit::initialRuns(int32_t length) {
    runCounts.setCount(0);
    int32_t m = points.count();
    // Each cut takes length - 1 points because the end point is shared. With a length of 500, 502
    // points stay one run, while 503 become runs of 500 and 4.
    while (m > length + 2) {
        runCounts.append(length);
        m -= length - 1;
    }
    if (m != 0) runCounts.append(m);
    fitRuns();
}

void OutlineFit::splitRunsUntilWithin(double tolerance) {
    for (;;) {
        DynArray<double> errors;
        fitter.segmentMaxDistances(errors);
        DynArray<int32_t> split;
        bool changed = false;
        int32_t segment = 0;
        for (int32_t r = 0; r < runCounts.count(); ++r) {
            const int32_t c = runCounts[r];
            // Runs of one point make no segment and so have no error of their own.
            const double error = c > 1 && segment < errors.count() ? errors[segment] : 0.0;
            if (c > 1) ++segment;
            // Both halves hold the middle point: 11 becomes 6 and 6, 10 becomes 6 and 5. Runs
            // below 10 stay whole, so the passes come to an end.
            if (error > tolerance && c / 2 > 4) {
                split.append(c / 2 + 1);
                split.append(c - c / 2);
                changed = true;
            } else {
                split.append(c);
            }
        }
        if (!changed) return;
        runCounts = split;
        fitRuns();
    }
}

void prepareAndFit(OutlineFit& fit, const ArcPolyline& points, double tolerance, double width) {
    points.smoothSubdivide(fit.points);
    ArcPolyline twice;
    // Written to a second object so that the pass does not overwrite its own source.
    fit.points.smoothSubdivide(twice);
    fit.points = twice;
    if (width != 0.0) {
        twice.smoothByWindow(fit.points, width);
    }
    fit.initialRuns(OutlineFit::kInitialRunLength);
    fit.splitRunsUntilWithin(tolerance);
}

void fitOutline(OutlineFitList& list, const DynArray<Point2D>& points, double tolerance, double width) {
    list.setCount(0);
    const ArcPolyline thinned = ArcPolyline::fromPointsWithMinSpacing(points, kMinSpacing);
    const int32_t n = thinned.count();
    if (n < kMinOutlinePoints) return;
    for (int32_t start = 0;;) {
        int32_t i = start + kCoarseReach;
        int32_t candidate = -1;
        double best = -1e20;
        bool stopped = false;
        while (i < n - 1) {
            // Keeps i + kCoarseReach inside the outline.
            if (i < n - 6) {
                const double coarse =
                    turnAngle(thinned.point(i - kCoarseReach), thinned.point(i), thinned.point(i + kCoarseReach));
                if (coarse > kCornerAngle) {
                    const double fine =
                        turnAngle(thinned.point(i - kFineReach), thinned.point(i), thinned.point(i + kFineReach));
                    // Evenly spaced points around a right angle show the effect: at the corner
                    // both angles are 90 and it is accepted, one point away they are about 76 and
                    // 45 and it is refused, and two points away the coarse angle is about 56,
                    // which ends the search.
                    if (fine > coarse - kRefinedSlack && fine > best) {
                        best = fine;
                        candidate = i;
                    }
                } else if (candidate >= 0) {
                    i = candidate;
                    stopped = true;
                    break;
                }
            }
            ++i;
        }
        if (!stopped) i = n - 1;
        ArcPolyline section;
        thinned.sliceWithLengths(section, start, i);
        OutlineFit fit;
        prepareAndFit(fit, section, tolerance, width);
        list.append(fit);
        // The corner point ends one section and starts the next.
        start = i;
        if (i >= n - 1) return;
    }
}
