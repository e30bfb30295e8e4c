#pragma once

#include "foundation/CubicSegment2.h"
#include "foundation/RGBAColor.h"

// The tone mapping and two-colour blending shared by the cloudy and the cellular noise shaders: stretch, black
// and white points, the gamma curve, clamping, and the greyscale or straight answer.

// The sample point after the directional stretch: 0 leaves it, S > 0 divides v by S, S < 0 divides (and so
// mirrors) u.
void stretchNoisePoint(double stretch, double u, double v, float point[2]);

// The tone curve of a gamma setting g in -1..1 (0 is off): a cubic through (0, 0) and (1, 1) whose inner control
// points lie on y = x + g, or y = x - |g| for a negative g. The value is used as the curve's parameter directly.
CubicSegment2 gammaCurveFor(double gamma);

// Steps 3 to 5 of the noise evaluation: black and white points, gamma, clamp to 0..1 (NaN becomes 1).
float toneMapNoise(float o, double blackPoint, double whitePoint, double gamma, const CubicSegment2& gammaCurve);

// color1p x (1 - w) + color2p x w on all four channels, premultiplied colours in, premultiplied out.
RGBAColor blendNoiseColors(const RGBAColor& color1p, const RGBAColor& color2p, float w);

// The answer of a noise shader: the luminance of the premultiplied colour in r, g, b with alpha kept, or the
// colour made straight again.
RGBAColor& finishNoiseColor(RGBAColor& color, bool greyscale);

// A straight colour and its premultiplied copy, always set together.
struct NoiseColorPair {
    RGBAColor straight{0.0f, 0.0f, 0.0f, 1.0f};
    RGBAColor premultiplied{0.0f, 0.0f, 0.0f, 1.0f};

    void set(const RGBAColor& c) {
        straight = c;
        premultiplied = c;
        premultiplied.premultiply();
    }
    bool nearlyEquals(const NoiseColorPair& other) const;
};
