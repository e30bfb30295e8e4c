// Masks from a picture's alpha for the glint and gradient effects.
#include "render/image/ImageGlow.h"

#include <algorithm>

#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"

namespace {

// Turns coverage into masks by comparing a shape with its own blur. The glows keep the unblurred
// alpha aside, blur the picture, then multiply one by the complement of the other; edgesOnly first
// makes the shape hard and keeps the places where the blur left a value in between. Results land
// in the image itself. The rectangle is turned into pixel bounds again after the blur, because the
// blur may have grown it.
constexpr float kSaturation = 1.1764706f; // 1 / 0.85

struct Area {
    int x0, y0, x1, y1;
};

// A rectangle with equal minimum and maximum is valid, as the bounds are inclusive.
bool isValid(const Bounds2& rect) {
    return rect.xmax >= rect.xmin && rect.ymax >= rect.ymin;
}

Area areaOf(const Bounds2* rect, const ImageBuffer& image) {
    const int w = image.width(), h = image.height();
    if (rect == nullptr) return Area{0, 0, w - 1, h - 1};
    // Limited while still a double, as converting one beyond int's range is undefined. The range
    // from -1 to the size keeps an outside rectangle empty: an xmax of -5 gives x1 = -1, below x0
    // = 0, so forArea visits nothing.
    auto clip = [](double v, int limit) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(limit))); };
    return Area{std::max(clip(rect->xmin, w), 0), std::max(clip(rect->ymin, h), 0),
                std::min(clip(rect->xmax, w), w - 1), std::min(clip(rect->ymax, h), h - 1)};
}

template <class Visit>
void forArea(const Area& area, Visit&& visit) {
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x) visit(x, y);
}

float& channel(RGBAColor& c, int index) {
    return index == 0 ? c.r : index == 1 ? c.g : index == 2 ? c.b : c.a;
}

int glow(ImageBuffer& image, float radius, Bounds2* rect, bool singlePass, ImageBuffer* destination, bool inner) {
    if (image.width() <= 0 || image.height() <= 0 || (rect != nullptr && !isValid(*rect))) return 0;
    forArea(areaOf(rect, image), [&](int x, int y) {
        RGBAColor c;
        image.getPixel(x, y, c);
        if (destination != nullptr) {
            destination->setPixel(x, y, c);
        } else {
            // The blur below covers only alpha in this case, so red carries the original through
            // it; the picture's own red is lost.
            c.r = c.a;
            image.setPixel(x, y, c);
        }
    });
    const int mask = destination != nullptr ? 15 : 8;
    if (singlePass)
        boxBlurPass(image, radius, rect, mask, false);
    else
        softBlur(image, radius, rect, mask);
    forArea(areaOf(rect, image), [&](int x, int y) {
        RGBAColor c;
        image.getPixel(x, y, c);
        float unblurred = c.r;
        if (destination != nullptr) {
            RGBAColor d;
            destination->getPixel(x, y, d);
            unblurred = d.a;
        }
        const float blurred = c.a;
        if (inner) {
            if (unblurred <= 0.0f) {
                c.a = 0.0f;
            } else {
                // Strongest inside the shape near its boundary, where the blur has fallen: full
                // coverage with blur 0.4 gives 0.6, scaled to 0.71; with blur 0.1 it gives 0.9 and
                // saturates to 1.
                const float g = (1.0f - blurred) * unblurred;
                c.a = g > 0.85f ? 1.0f : std::min(g * kSaturation, 1.0f);
            }
        } else if (unblurred < 1.0f) {
            // The mirror case: an empty pixel with blur 0.5 gets 0.59, and a fully covered one
            // gets 0.
            const float g = blurred * (1.0f - unblurred);
            c.a = g <= 0.85f ? std::min(g * kSaturation, 1.0f) : 1.0f;
        } else {
            c.a = 0.0f;
        }
        image.setPixel(x, y, c);
    });
    return 0;
}

} // namespace

int innerGlow(ImageBuffer& image, float radius, Bounds2* rect, bool singlePass, ImageBuffer* destination) {
    return glow(image, radius, rect, singlePass, destination, true);
}

int outerGlow(ImageBuffer& image, float radius, Bounds2* rect, bool singlePass, ImageBuffer* destination) {
    return glow(image, radius, rect, singlePass, destination, false);
}

int edgesOnly(ImageBuffer& image, float width, Bounds2* rect, int channelMask) {
    if (image.width() <= 0 || image.height() <= 0 || (channelMask & 15) == 0) return 0;
    int tested = 0;
    // The highest selected bit wins: mask 5, red and blue, tests blue.
    for (int i = 0; i < 4; ++i)
        if (channelMask & (1 << i)) tested = i;
    forArea(areaOf(rect, image), [&](int x, int y) {
        RGBAColor c;
        image.getPixel(x, y, c);
        float& v = channel(c, tested);
        // Hardened to 0 or 1 so that values in between after the blur can only come from the
        // boundary, not from soft coverage.
        v = v >= 0.5f ? 1.0f : 0.0f;
        image.setPixel(x, y, c);
    });
    boxBlurPass(image, width, rect, channelMask, true);
    if (rect != nullptr && !isValid(*rect)) return 0;
    forArea(areaOf(rect, image), [&](int x, int y) {
        RGBAColor c;
        image.getPixel(x, y, c);
        const float v = channel(c, tested);
        // Values of 0.98 and up count as interior, so a blurred sum that falls just short of 1
        // does not join the band.
        const float band = v > 0.0f && v < 0.98f ? 1.0f : 0.0f;
        for (int i = 0; i < 4; ++i)
            if (channelMask & (1 << i)) channel(c, i) = band;
        image.setPixel(x, y, c);
    });
    return 0;
}
