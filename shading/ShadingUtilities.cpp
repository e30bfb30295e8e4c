// Small numeric helpers shared by material shading, texture mapping and both renderers.
#include "shading/ShadingUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Listed in the order of the TilingStyle codes, which start at 1, hence the index code - 1 in
// tilingStyleName.
constexpr const char* kTilingNames[] = {"None", "Repeat", "Mirror", "NoneClip"};

// The shadow band's darkening factor for a colour whose largest component is v and saturation s; continuous
// across the band limits 0.25, 0.5 and 0.75.
double shadowFactor(double v, double s) {
    if (v <= 0.25) return 0.5;
    if (v <= 0.5) {
        // d rises from 0 at v = 0.25 to 1 at v = 0.5, moving the factor from 0.5 to 0.67; v =
        // 0.375 gives 0.585.
        const double d = 1.0 - (0.5 - v) * 4.0;
        return 0.67 * d + 0.5 * (1.0 - d);
    }
    if (v <= 0.75) {
        if (s > 0.5) return 0.67;
        const double e = 1.0 - (0.75 - v) * 4.0;
        const double k = 1.0 - 2.0 * s;
        return 0.67 * (1.0 - e) + e * (0.67 * k + 0.8 * (1.0 - k));
    }
    const double e = 1.0 - (1.0 - v) * 4.0;
    if (s <= 0.5) {
        const double f = 2.0 * s;
        const double w = 0.85 * (1.0 - f) + 0.75 * f;
        return (1.0 - e) * (0.67 * f + 0.8 * (1.0 - f)) + e * w;
    }
    // Strongly saturated colours go from 0.67 at v = 0.75 to 0.75 at v = 1, so v = 0.875 gives
    // 0.71. At s = 0.5 the branch above yields the same values.
    return 0.67 * (1.0 - e) + 0.75 * e;
}

} // namespace

const char* tilingStyleName(int code) {
    return code >= kTilingNone && code <= kTilingNoneClip ? kTilingNames[code - 1] : "Repeat";
}

int parseTilingStyle(const char* name) {
    // Tested first because strcmp must not be given a null pointer.
    if (name == nullptr) return kTilingRepeat;
    if (std::strcmp(name, "Repeat") == 0) return kTilingRepeat;
    if (std::strcmp(name, "Mirror") == 0) return kTilingMirror;
    if (std::strcmp(name, "None") == 0) return kTilingNone;
    if (std::strcmp(name, "NoneClip") == 0) return kTilingNoneClip;
    return kTilingRepeat;
}

RGBAColor cartoonShadowColor(const RGBAColor& color) {
    const double largest = std::max({color.r, color.g, color.b});
    const double smallest = std::min({color.r, color.g, color.b});
    // Greys are caught first, which also avoids 0 / 0 for black. The colour (0.8, 0.4, 0.4) has s
    // = 0.5.
    const double s = largest == smallest ? 0.0 : (largest - smallest) / largest;
    const double c = shadowFactor(largest, s);
    RGBAColor out;
    out.r = static_cast<float>(c * color.r);
    out.g = static_cast<float>(c * color.g);
    out.b = static_cast<float>(c * color.b);
    out.a = color.a;
    return out;
}

void cartoonRamp(const RGBAColor& color, int count, float* rgbTriples) {
    // A count of 1 would make the divisor count - 1 zero. The buffer must hold 3 * count floats.
    if (count < 2 || rgbTriples == nullptr) return;
    const RGBAColor shadow = cartoonShadowColor(color);
    // Halfway from the colour to white: 0.6 becomes 0.8.
    const float lit[3] = {1.0f - (1.0f - color.r) * 0.5f, 1.0f - (1.0f - color.g) * 0.5f,
                          1.0f - (1.0f - color.b) * 0.5f};
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        float* out = rgbTriples + 3 * i;
        // With count = 5, t is 0, 0.25, 0.5, 0.75 and 1: two shadow entries, two of the own colour
        // and one lit.
        if (t <= 0.4) {
            out[0] = shadow.r, out[1] = shadow.g, out[2] = shadow.b;
        } else if (t <= 0.75) {
            out[0] = color.r, out[1] = color.g, out[2] = color.b;
        } else {
            out[0] = lit[0], out[1] = lit[1], out[2] = lit[2];
        }
    }
}

void prepareShadingTables() {
    // The argument is arbitrary and the result dropped; the call matters only for the first-use
    // build.
    fastArcSine(0.0);
}
