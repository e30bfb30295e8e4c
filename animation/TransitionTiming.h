#pragma once

class Curve2;

// The timing arithmetic of a transition, apart from its scene: the ease curve, each element's launch window and
// the ramps of the action and the fade. Times are fractions of the segment (0 its start, 1 its end).

// The ease curve of the percentages: one Bezier over all its points in the unit square, x the linear progress
// and y the eased one. Empty (no easing) when neither ease is positive.
void buildTransitionEaseCurve(Curve2& curve, double startEase, double endEase, double easeAmount);

// The ease curve's points in flat arrays, for the look-ups every element makes at every frame: the same
// bisection on the curve parameter as Curve2::pointAtX and Curve2::xAtY, to 0.0001, with the same arithmetic,
// but working out only the coordinate searched on until the last step.
class EaseLookup {
public:
    static constexpr int kMostPoints = 16;
    void take(const Curve2& curve);
    bool isEmpty() const { return count_ == 0; }
    // The eased progress at linear progress x, and the linear progress at which the eased one reaches y.
    double yAtX(double x) const;
    double xAtY(double y) const;

private:
    double bisect(double value, const double* searched, const double* other) const;
    double at(const double* coordinate, double t) const;
    int count_ = 0;
    double x_[kMostPoints] = {};
    double y_[kMostPoints] = {};
};

struct LaunchWindow {
    double start = 0.0;
    double end = 1.0;
};

// The window of launch slot `slot` (-1 for none) among `launching` elements in a segment of `duration` frames:
// overlap 0 moves every element over the whole segment and overlap 100 runs them one after another.
LaunchWindow launchWindowOf(int slot, int launching, int duration, double overlap);
// The length of one launch step as a fraction of the segment: the span the gaps shift launches and arrivals by.
double launchStepOf(int launching, int duration, double overlap);

// Irregular launches and clumps, applied in processing order: gaps shift each launch and arrival by a random
// part of a step, clumps pull the launches of a clump toward the clump's first.
struct LaunchJitter {
    double startGaps = 0.0;
    double endGaps = 0.0;
    double clumps = 0.0;
    double blendingRange = 0.25;
};
struct ClumpWalk {
    int remaining = -1;
    double firstStart = 0.0;
};
void jitterLaunch(LaunchWindow& window, int position, double step, const LaunchJitter& jitter, ClumpWalk& walk);

// 0 up to f, 1 from l on (and 0 for a window shorter than 0.00001), linear between.
double rampOf(double g, double f, double l);
