#pragma once

#include <cstdint>

#include "foundation/CubicSegment2.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// A sample of an outline: its position and its place t along the outline (an arc length, say), increasing
// along a run.
struct FitPoint {
    double x = 0.0;
    double y = 0.0;
    double t = 0.0;
};

// A joint between two fitted segments with its tangent direction.
struct FitKnot {
    static constexpr int32_t kFixedDirection = 2;

    int32_t flags = 1;
    double x = 0.0;
    double y = 0.0;
    double t = 0.0;
    double angle = 0.0; // radians

    bool directionFixed() const { return (flags & kFixedDirection) != 0; }
};

// The sums over a segment's samples from which its squared error follows in constant time for any tangents:
// each sample's place t fixes its Bernstein weights, so the error is a quadratic in the two inner control points
// (taken, like the samples, relative to the segment's first knot, which keeps the sums small).
struct FitMoments {
    double residual = 0.0;       // sum of |r|^2, r the sample less the end points' part
    double r1x = 0.0, r1y = 0.0; // sum of B1 r
    double r2x = 0.0, r2y = 0.0; // sum of B2 r
    double b11 = 0.0, b12 = 0.0, b22 = 0.0;
};

// The samples of one run and the tangent lengths of the cubic fitted to them; it joins two knots.
struct FitSegment {
    DynArray<FitPoint> points;
    FitMoments moments;
    double startLength = 0.0;
    double endLength = 0.0;
    int startKnot = 0;
    int endKnot = 0;
};

// Fits a chain of cubic segments to runs of samples: the tangent direction at every free knot and both
// tangent lengths of every segment are optimised until the segments pass close to their samples, with the
// downhill simplex for one segment and a walk over the knot angles with exact lengths for a longer chain.
class CurveFitter2 {
public:
    // Bound on the repeated minimisations of fit, so that no input can keep it improving forever.
    static constexpr int kMaxFitPasses = 10;
    static constexpr int kMaxMinimizerSteps = 50000;

    // The index of a knot at the point (within 1e-6, same t), adding one with that direction when there is none.
    int addKnot(const FitPoint& point, const Point2D& direction);
    // Empties the fitter, then adds one segment per run; each run starts at the last point of the one before.
    // Runs of length 1 add nothing; runs reaching past the points are cut at the end.
    void build(const DynArray<int>& runLengths, const DynArray<FitPoint>& points);
    // Appends one segment over n points (nothing for n < 2).
    void addRun(int n, const FitPoint* points);

    int knotCount() const { return knots_.count(); }
    int segmentCount() const { return segments_.count(); }
    const FitKnot& knot(int i) const { return knots_[i]; }
    FitKnot& knot(int i) { return knots_[i]; }
    const FitSegment& segment(int i) const { return segments_[i]; }

    CubicSegment2 segmentCubic(int i) const;
    // Sum of squared distances between the samples and the segment at their parameters.
    double segmentError(int i) const;
    // The largest distance of a sample from the segment.
    double segmentMaxDistance(int i) const;
    double totalError() const;
    double maxDistance() const;
    void segmentMaxDistances(DynArray<double>& out) const;
    void segmentRmsErrors(DynArray<double>& out) const;

    // Angles of the free knots in knot order, then start and end length of every segment (as absolute values).
    int parameterCount() const;
    void setParameters(const DynArray<float>& values);
    // The total error as the minimisation sees it: from the segments' moments, one pass over the knots and
    // segments instead of over every sample. Valid after the moments were gathered (optimize does).
    double momentError() const;
    // One minimisation; the fitter keeps the best parameters found.
    void optimize();
    // Minimises again while a pass improves the total error by more than 10 %.
    void fit();

private:
    void gatherMoments();
    // The minimisation of a chain of several segments: exact tangent lengths, knot angles one at a time.
    void optimizeChain();
    // The least error of a segment for the given knot directions, with the tangent lengths that give it.
    double bestLengths(int segment, const Point2D& da, const Point2D& db, double& l1, double& l2) const;
    // The error of the segments meeting at a knot when its angle is the given one, each with its best lengths.
    double knotError(int knot, double angle) const;

    DynArray<FitKnot> knots_;
    // Scratch of momentError and optimizeChain: each knot's tangent direction.
    mutable DynArray<Point2D> directions_;
    // Scratch of segmentMaxDistance: each sample's bound on its distance.
    mutable DynArray<double> bounds_;
    // Scratch of optimizeChain: the segments meeting at each knot.
    DynArray<DynArray<int>> knotSegments_;
    DynArray<FitSegment> segments_;
};
