#pragma once

#include <cstdint>

#include "foundation/CurveFitter2.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/ArcPolyline.h"

// One section of an outline between two corners, its sample points and the chain of cubic segments fitted
// to them, one segment per run of points. Consecutive runs share their end point.
class OutlineFit {
public:
    // Initial run length and the smallest run that is still halved.
    static constexpr int32_t kInitialRunLength = 500;
    static constexpr int32_t kMinSplitRun = 10;

    ArcPolyline points;
    DynArray<int32_t> runCounts;
    CurveFitter2 fitter;

    // Runs of at most the given length over the points, then fitted and refined.
    void initialRuns(int32_t length);
    // Halves every run whose segment strays farther than the tolerance from its points, refitting after each
    // pass, until no run is split.
    void splitRunsUntilWithin(double tolerance);

private:
    void fitRuns();
};

// The sections of one outline.
class OutlineFitList : public DynArray<OutlineFit> {
public:
    const OutlineFit& item(int32_t i) const { return (*this)[i]; }
};

// Angle in degrees between the directions a -> b and b -> c: 0 straight on, 180 for a reversal.
double turnAngle(const Point2D& a, const Point2D& b, const Point2D& c);

// Thins a flattened outline, cuts it at its corners and fits cubic segments to every section within the
// tolerance; width (when not 0) smooths each section over that arc length first. Outlines of fewer than six
// points after thinning give no section.
void fitOutline(OutlineFitList& list, const DynArray<Point2D>& points, double tolerance, double width);

// Fills one section's fit from its points: two curved subdivisions, the window smoothing, initial runs and
// the splitting.
void prepareAndFit(OutlineFit& fit, const ArcPolyline& points, double tolerance, double width);
