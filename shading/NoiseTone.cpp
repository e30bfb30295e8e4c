// The tone mapping and two-colour blending shared by the noise shaders.
#include "shading/NoiseTone.h"

#include <cmath>

#include "shading/Shader.h"

// A stretch of 4 turns a v of 2 into 0.5, drawing the pattern out along v; -4 turns a u of 2 into
// -0.5, which also mirrors it. Zero divides nothing.
void stretchNoisePoint(double stretch, double u, double v, float point[2]) {
    if (stretch > 0.0)
        v /= stretch;
    else if (stretch < 0.0)
        u /= stretch;
    point[0] = static_cast<float>(u);
    point[1] = static_cast<float>(v);
}

// At 0 the inner points lie on the diagonal; towards 1 they move to the upper left corner, towards
// -1 to the lower right. For 0.5 they are about (0.17, 0.67) and (0.33, 0.83).
CubicSegment2 gammaCurveFor(double g) {
    CubicSegment2 curve;
    constexpr double kThird = 0.333333333;
    constexpr double kTwoThirds = 0.666666667;
    if (g >= 0.0) {
        curve.init(Point2D(0.0, 0.0), Point2D((1.0 - g) * kThird, g + (1.0 - g) * kThird),
                   Point2D((1.0 - g) * kTwoThirds, g + (1.0 - g) * kTwoThirds), Point2D(1.0, 1.0));
    } else {
        const double c = -g;
        curve.init(Point2D(0.0, 0.0), Point2D(c + (1.0 - c) * kThird, (1.0 - c) * kThird),
                   Point2D(c + (1.0 - c) * kTwoThirds, (1.0 - c) * kTwoThirds), Point2D(1.0, 1.0));
    }
    return curve;
}

float toneMapNoise(float o, double blackPoint, double whitePoint, double gamma, const CubicSegment2& gammaCurve) {
    if (blackPoint > 0.0 || whitePoint < 1.0) {
        double d = whitePoint - blackPoint;
        // Nearly equal points would divide by almost nothing; the small width gives a hard step
        // instead.
        if (std::fabs(d) < 0.00001) d = 0.00001;
        // With points 0.2 and 0.6, an input of 0.5 becomes 0.75.
        o = static_cast<float>((o - blackPoint) / d);
    }
    if (gamma != 0.0) {
        const double t = o;
        // The noise value serves directly as the curve's parameter, and only y is computed.
        o = static_cast<float>(((gammaCurve.a.y * t + gammaCurve.b.y) * t + gammaCurve.c.y) * t + gammaCurve.d.y);
    }
    // NaN would pass both comparisons below unchanged.
    if (std::isnan(o)) return 1.0f;
    return o < 0.0f ? 0.0f : o > 1.0f ? 1.0f : o;
}

RGBAColor blendNoiseColors(const RGBAColor& c1, const RGBAColor& c2, float w) {
    const float k = 1.0f - w;
    return RGBAColor{c1.r * k + c2.r * w, c1.g * k + c2.g * w, c1.b * k + c2.b * w, c1.a * k + c2.a * w};
}

RGBAColor& finishNoiseColor(RGBAColor& color, bool greyscale) {
    // Greyscale spreads the luminance over the three components and keeps the alpha.
    if (greyscale) {
        const float l = shadingLuminance(color.r, color.g, color.b);
        color.r = color.g = color.b = l;
    } else {
        color.unpremultiply();
    }
    return color;
}

bool NoiseColorPair::nearlyEquals(const NoiseColorPair& other) const {
    auto close = [](float a, float b) { return std::fabs(a - b) < 0.001f; };
    return close(straight.r, other.straight.r) && close(straight.g, other.straight.g) &&
           close(straight.b, other.straight.b) && close(straight.a, other.straight.a);
}
