// Colours for guides and marks that stay visible on any background.
#include "render/gl/GuideColors.h"

double guideLuminance(const RGBAColor& color) {
    return 0.37333333 * color.r + 0.32 * color.g + 0.30666667 * color.b;
}

RGBAColor gridShade(const RGBAColor& color) {
    // White (luminance 1) becomes 0.97 grey, black becomes 0.05 grey.
    const float step = guideLuminance(color) < 0.5 ? 0.05f : -0.03f;
    return RGBAColor{color.r + step, color.g + step, color.b + step, color.a};
}

RGBAColor contrastGrey(const RGBAColor& color) {
    return guideLuminance(color) < 0.5 ? RGBAColor{1.0f, 1.0f, 1.0f, 1.0f} : RGBAColor{0.15f, 0.15f, 0.15f, 1.0f};
}

RGBAColor letterboxLineColor(const RGBAColor& color) {
    return guideLuminance(color) < 0.13 ? RGBAColor{0.39f, 0.39f, 0.39f, 1.0f} : RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
}

RGBAColor letterboxFillColor(const RGBAColor& color) {
    return guideLuminance(color) < 0.13 ? RGBAColor{0.78f, 0.78f, 0.78f, 0.3f} : RGBAColor{0.0f, 0.0f, 0.0f, 0.3f};
}
