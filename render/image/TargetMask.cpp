// The target part of a glint or gradient effect unit: where on the source picture the effect applies.
#include "render/image/TargetMask.h"

#include <algorithm>
#include <cmath>

#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"
#include "render/image/ImageGlow.h"

namespace {

// Turns the target settings and a source picture into a mask held in alpha. buildTargetMask walks
// the source rows, asks maskValue for each pixel, and writes the answer to the vertically flipped
// mask row, growing the two bounds as it goes. Only after the whole pass does it run the
// processing step and the softening, since those work on neighbouring pixels within the finished
// bounds. The feather travels through both stages: maskValue may raise it, and a step that has
// used it up sets it to zero.
enum TargetType : uint32_t {
    kNone = 1,
    kAlpha,
    kBrightness,
    kBrightnessAlpha,
    kCircle,
    kCircleAlpha,
    kSquare,
    kSquareAlpha
};
// kInvert is applied per pixel while the mask is built; the later values need the finished mask. A
// number outside this list leaves the mask as built, apart from the feather.
enum Processing : uint32_t { kKeep = 1, kInvert, kEdgesOnly, kInnerGlow, kOuterGlow };

void blur(ImageBuffer& image, double radius, Bounds2& bounds, int mask, bool fast) {
    if (fast)
        boxBlurPass(image, static_cast<float>(radius), &bounds, mask, false);
    else
        softBlur(image, static_cast<float>(radius), &bounds, mask);
}

// The mask value of one source pixel at column x of source row k; may switch a zero feather to 1.
double maskValue(const TargetSettings& t, const RGBAColor& c, int x, int k, double scale, bool fast, double& feather) {
    const uint32_t type = t.targetType;
    // The shift grows with the distance from the centre row: a shear of 0.25 moves a row 10 below
    // positionY by 10 * 2 * 0.25 = 5 columns.
    const double shearOffset = t.shear != 0.0 ? (k - t.positionY) * 2.0 * t.shear : 0.0;
    const double weighted = (type == kNone || type == kBrightness || type == kCircle || type == kSquare) ? 1.0 : c.a;
    switch (type) {
    case kNone: return 1.0;
    case kAlpha: return c.a;
    case kBrightness:
    case kBrightnessAlpha: {
        const double luminance = std::min(0.299 * c.r + 0.587 * c.g + 0.144 * c.b, 1.0);
        // The feather is the caller's variable, so one brightness pixel is enough to have the
        // whole mask softened by 1 at the end.
        if (feather == 0.0) feather = 1.0;
        return (luminance >= t.darkCutoff && luminance <= t.brightCutoff) ? weighted : 0.0;
    }
    case kCircle:
    case kCircleAlpha: {
        const double radius = std::max(t.sizeH, t.sizeV);
        // The shorter axis is stretched to the longer one, so an ellipse is tested as a circle.
        // With sizeH 20 and sizeV 10, dy counts double and a point 10 rows from the centre lies at
        // distance 20, right on the rim.
        const double dx = scale * (t.sizeV > t.sizeH ? t.sizeV / t.sizeH : 1.0) * (shearOffset + x - t.positionX);
        const double dy = (t.sizeV <= t.sizeH ? t.sizeH / t.sizeV : 1.0) * (k - t.positionY);
        const double square = dx * dx + dy * dy;
        const double d = square > 0.0 ? std::sqrt(square) : 0.0;
        // The negated test also answers 0 for a NaN distance, which two zero sizes produce through
        // 0 / 0.
        if (!(radius - std::fabs(dx) >= 0.0 && radius - std::fabs(dy) >= 0.0 && radius - d >= 0.0)) return 0.0;
        // The last pixel inside the rim fades by its remaining distance: 0.4 from the rim gives at
        // most 0.4. The fast way keeps a hard edge.
        return (!fast && radius - d < 1.0) ? std::min(weighted, radius - d) : weighted;
    }
    case kSquare:
    case kSquareAlpha: {
        // The sizes are half extents, so ox and oy are the distances left to the nearest vertical
        // and horizontal side, negative outside.
        const double ox = t.sizeH - std::fabs(scale * (shearOffset + x - t.positionX));
        const double oy = t.sizeV - std::fabs(k - t.positionY);
        if (!(ox >= 0.0 && oy >= 0.0)) return 0.0;
        if (fast) return weighted;
        // A corner pixel is covered on both axes: 0.5 left on each gives 0.25.
        if (ox < 1.0 && oy < 1.0) return std::min(weighted, ox * oy);
        if (ox < 1.0) return std::min(weighted, ox);
        if (oy < 1.0) return std::min(weighted, oy);
        return weighted;
    }
    default: return 0.0;
    }
}

} // namespace

int buildTargetMask(ImageBuffer& mask, const TargetSettings& settings, const RGBAColor* source, int extraPerRow,
                    int width, int height, double horizontalScale, bool fast, Bounds2& maskBounds, Bounds2& alphaBounds,
                    const TargetProgress& progress, ImageBuffer* colorImage, int colorKind, const RGBAColor& color) {
    double feather = settings.feather;
    // A float mask held in memory takes its rows straight, as setPixel would write them.
    auto* maskPixels = mask.format() == ImageBuffer::kFloat && mask.width() == width && mask.height() == height
                           ? static_cast<RGBAColor*>(mask.pixelData())
                           : nullptr;
    // Writing rows straight bypasses setPixel, so transparency is noted here and handed to the
    // picture once after the loop.
    bool maskTransparent = false;
    for (int k = 0; k < height; ++k) {
        int result = 0;
        // Stopping here leaves the rows below unfilled and skips all processing; the bounds hold
        // what was seen so far.
        if (progress && progress(k, height, result)) return result;
        // Shape positions are measured in source rows k, while both bounds and all writes use the
        // flipped row: with height 480, k = 0 lands in row 479.
        const int row = height - 1 - k;
        const RGBAColor* line = source + static_cast<size_t>(k) * static_cast<size_t>(width + extraPerRow);
        RGBAColor* maskRow = maskPixels ? maskPixels + static_cast<size_t>(row) * static_cast<size_t>(width) : nullptr;
        for (int x = 0; x < width; ++x) {
            const RGBAColor& c = line[x];
            if (c.a > 0.0f) alphaBounds.extendByPoint(x, row);
            double m = maskValue(settings, c, x, k, horizontalScale, fast, feather);
            // This comes before the bounds test below, so an inverted mask grows its bounds over
            // the area outside the shape.
            if (settings.targetProcessing == kInvert) m = 1.0 - m;
            const RGBAColor value{0.0f, 0.0f, 0.0f, static_cast<float>(m)};
            if (maskRow != nullptr) {
                maskRow[x] = value;
                maskTransparent = maskTransparent || value.a < 1.0f;
            } else {
                mask.setPixel(x, row, value);
            }
            if (m > 0.0) {
                maskBounds.extendByPoint(x, row);
                if (colorImage != nullptr) {
                    const RGBAColor& shown = colorKind == 1 ? color : c;
                    // The alpha is the mask value, not the source's own. Pixels with a zero mask
                    // are not written and keep what the colour picture held.
                    colorImage->setPixel(x, row, RGBAColor{shown.r, shown.g, shown.b, static_cast<float>(m)});
                }
            }
        }
    }
    if (maskTransparent) mask.setHasTransparency(true);
    // What is left of the feather for the final blur; steps that soften by themselves clear it so
    // the mask is not softened twice.
    double g = feather;
    switch (settings.targetProcessing) {
    case kKeep:
        if (colorImage != nullptr) {
            // With a colour picture the feather goes to it instead, and the mask keeps its
            // unsoftened edge.
            blur(*colorImage, g, maskBounds, 15, fast);
            g = 0.0;
        }
        break;
    case kEdgesOnly: edgesOnly(mask, static_cast<float>(settings.thickness), &maskBounds, 8); break;
    case kInnerGlow:
    case kOuterGlow: {
        ImageBuffer& target = colorImage != nullptr ? *colorImage : mask;
        // The glow works on the colour picture when there is one; the mask is passed as its
        // destination only if the target itself is not to be shown.
        ImageBuffer* destination = colorImage != nullptr && !settings.showTarget ? &mask : nullptr;
        if (settings.targetProcessing == kInnerGlow)
            innerGlow(target, static_cast<float>(g), &maskBounds, fast, destination);
        else
            outerGlow(target, static_cast<float>(g), &maskBounds, fast, destination);
        g = 0.0;
        break;
    }
    default: break;
    }
    if (colorImage != nullptr && settings.showTarget &&
        (settings.targetType == kBrightness || settings.targetType == kBrightnessAlpha))
        blur(mask, 1.0, maskBounds, 15, fast);
    // Reached with a feather left by a kept mask without colour picture, an inverted mask or an
    // edge band.
    if (g > 0.0) blur(mask, g, maskBounds, 8, fast);
    return 0;
}
