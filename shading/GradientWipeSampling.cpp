// The colour and opacity of a gradient at a point of its plane, with the neutral wipe settings.
#include "shading/GradientWipeSampling.h"

#include "shading/Gradient.h"
#include "shading/GradientSampler.h"

RGBAColor sampleGradientAt(const Gradient& gradient, double x, double y, bool colorWanted) {
    // Made once, before any caller's first use completes, and only read afterwards.
    static const GradientSampler neutral;
    return sampleGradient(gradient, x, y, colorWanted, Gradient::kEdgeRepeat, neutral, false);
}
