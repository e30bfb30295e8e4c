#pragma once

#include <cstddef>
#include <vector>

#include "foundation/RGBAColor.h"
#include "shading/GradientPairTable.h"

class Gradient;
class GradientUnit;

// The shape and repeat settings of one gradient-wipe render: how picture offsets turn into gradient space, the
// size, angle, stretch, flip and shift, and the widths, ends, centres and offsets of the repeats.
struct GradientSampler {
    // Rotation about the viewing axis: x' = xx x + xy y, y' = yx x + yy y.
    double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0;
    double inverseSize = 1.0;
    double inverseAngle = 1.0 / 360.0;
    bool stretchOn = false;
    double stretch = 1.0;
    double stretchSquared = 1.0;
    bool flip = false;
    double shift = 0.0;
    std::vector<double> widths;
    std::vector<double> inverseWidths;
    std::vector<double> ends;
    double asymmetry = 0.0;
    double asymmetryDirection[2] = {0.0, 1.0};
    struct Offset {
        double x, y;
    };
    std::vector<Offset> centres;
    std::vector<Offset> offsets;
    // The mixing colours of the unit's stop pairs, made once for all the samples of the render.
    GradientPairTable pairs;

    // Repeats of a width that never grows are capped: beyond this many the picture is long covered.
    static constexpr size_t kMostRepeats = 1u << 16;

    // The sampler of the unit's settings for a picture of that size (the overshoot of the start point and the
    // picture's extent decide how many repeats are built).
    static GradientSampler forUnit(const GradientUnit& unit, int width, int height);
    // The rotation about the viewing axis by minus the angle, exact at the quarter turns.
    void setQuadrantRotation(double degrees);
};

// The largest of three values.
double largestOfThree(double a, double b, double c);

// The gradient's colour (or, without colorWanted, only its opacity in alpha) at the offset (x, y) from the start
// point, in gradient units before rotation. Points beyond the last repeat are transparent black.
RGBAColor sampleGradient(const Gradient& gradient, double x, double y, bool colorWanted, int edgeMode,
                         const GradientSampler& sampler, bool wrap);
// The position along the gradient of the offset (x, y), false for points beyond the last repeat.
bool gradientPosition(const Gradient& gradient, double x, double y, const GradientSampler& sampler, bool wrap,
                      double& position);
// The colours of count points (x, y) at once, each as sampleGradient gives it with colorWanted.
void sampleGradientPoints(const Gradient& gradient, const double* xs, const double* ys, int count, int edgeMode,
                          const GradientSampler& sampler, bool wrap, RGBAColor* out);
