// RGBAColor: the floating-point colour of the model and the renderer, nominally 0..1 per channel.
#include "foundation/RGBAColor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/BlendMode.h"
#include "foundation/ColorByte.h"

namespace {

// Converts colours between bytes and floats and between straight and premultiplied alpha, and
// composites one over another by blend mode. The accumulate and over operations that change this
// colour treat it as the front layer, while the others write into the destination d. The blends
// work on alpha-weighted channels and then divide by the resulting alpha, so passes can be chained
// on straight colours. compositeOnto picks the passes for a mode.
void forEachColorChannel(RGBAColor& c, auto&& fn) {
    fn(c.r);
    fn(c.g);
    fn(c.b);
}

void unpremultiplyIfPartial(RGBAColor& c) {
    if (c.a > 0.0f && c.a < 1.0f) c.unpremultiply();
}

} // namespace

void RGBAColor::fromBytes(const uint8_t bytes[4]) {
    constexpr float kByteScale = 1.0f / 255.0f;
    r = bytes[0] * kByteScale;
    g = bytes[1] * kByteScale;
    b = bytes[2] * kByteScale;
    a = bytes[3] * kByteScale;
}

void RGBAColor::toBytes(uint8_t bytes[4]) const {
    bytes[0] = colorChannelToByte(r);
    bytes[1] = colorChannelToByte(g);
    bytes[2] = colorChannelToByte(b);
    bytes[3] = colorChannelToByte(a);
}

// Alpha 0 turns the channels to zero, and unpremultiply cannot bring them back.
void RGBAColor::premultiply() {
    if (a >= 1.0f) return;
    const float alpha = a;
    forEachColorChannel(*this, [alpha](float& c) { c *= alpha; });
}

void RGBAColor::unpremultiply() {
    // Written as a negation so that a NaN alpha also returns here.
    if (!(a > 0.0f && a < 1.0f)) return;
    const float inverse = 1.0f / a;
    forEachColorChannel(*this, [inverse](float& c) { c *= inverse; });
}

RGBAColor RGBAColor::lerp(const RGBAColor& other, float t) const {
    const float u = 1.0f - t;
    return {r * u + other.r * t, g * u + other.g * t, b * u + other.b * t, a * u + other.a * t};
}

// Channels are compared weighted by alpha, so red and blue at alpha 0 count as equal. Alpha itself
// counts only through these products, and a difference equal to the tolerance already counts.
bool RGBAColor::differs(const RGBAColor& other, float tolerance) const {
    return std::fabs(r * a - other.r * other.a) >= tolerance || std::fabs(g * a - other.g * other.a) >= tolerance ||
           std::fabs(b * a - other.b * other.a) >= tolerance;
}

// Both colours are premultiplied. Layers are added front to back, each one seen through the share
// 1 - a still open; once a reaches 1, further layers change nothing.
void RGBAColor::accumulateBehind(const RGBAColor& d) {
    const float k = 1.0f - a;
    if (!(k > 0.0f)) return;
    r += k * d.r;
    g += k * d.g;
    b += k * d.b;
    a += k * d.a;
}

// Takes two straight colours. Red at alpha 0.5 over blue at alpha 0.5 sums to r = 0.5, b = 0.25, a
// = 0.75, and dividing by that alpha gives r = 0.667, b = 0.333.
void RGBAColor::overStraight(const RGBAColor& d) {
    const float sa = a;
    const float k = 1.0f - sa;
    if (k <= 0.0f) return;
    r = k * (d.a * d.r) + sa * r;
    g = k * (d.a * d.g) + sa * g;
    b = k * (d.a * d.b) + sa * b;
    a = sa + k * d.a;
    unpremultiplyIfPartial(*this);
}

void RGBAColor::compositeOver(RGBAColor& d, bool straight, bool unpremultiplyResult) const {
    const float sa = a;
    const float da = d.a;
    const float k = 1.0f - sa;
    if (k >= 1.0f) return;
    // straight tells how both inputs are stored: straight channels get their alpha here,
    // premultiplied ones already carry it. Either way the sums are premultiplied until the last
    // step.
    if (straight) {
        d.r = k * (d.r * da) + r * sa;
        d.g = k * (d.g * da) + g * sa;
        d.b = k * (d.b * da) + b * sa;
    } else {
        d.r = k * d.r + r;
        d.g = k * d.g + g;
        d.b = k * d.b + b;
    }
    d.a = k * da + sa;
    if (unpremultiplyResult) unpremultiplyIfPartial(d);
}

// Each colour is weighted by its own alpha before the screen, so a transparent one adds nothing.
// Opaque 0.5 on opaque 0.5 gives 0.75.
void RGBAColor::screenOnto(RGBAColor& d) const {
    const float sa = a;
    const float da = d.a;
    d.r = 1.0f - (1.0f - da * d.r) * (1.0f - sa * r);
    d.g = 1.0f - (1.0f - da * d.g) * (1.0f - sa * g);
    d.b = 1.0f - (1.0f - da * d.b) * (1.0f - sa * b);
    d.a = (1.0f - sa) * da + sa;
    unpremultiplyIfPartial(d);
}

namespace {

// Multiply, overlay and add onto nothing leave the source itself.
bool copiedOntoTransparent(const RGBAColor& s, RGBAColor& d) {
    if (d.a != 0.0f) return false;
    d = s;
    return true;
}

// Calls fn(source channel, destination channel) for r, g and b.
void forEachChannelPair(const RGBAColor& s, RGBAColor& d, auto&& fn) {
    fn(s.r, d.r);
    fn(s.g, d.g);
    fn(s.b, d.b);
}

} // namespace

void RGBAColor::multiplyOnto(RGBAColor& d) const {
    if (copiedOntoTransparent(*this, d)) return;
    const float sa = a;
    const float da = d.a;
    forEachChannelPair(*this, d, [sa, da](float s, float& dc) {
        // m is the product faded in by the source alpha. The next line uses it only for the share
        // da the destination covers; elsewhere the plain source shows.
        const float m = sa * s * dc + (1.0f - sa) * dc;
        dc = (1.0f - da) * (sa * s) + da * m;
    });
    d.a = (1.0f - sa) * da + sa;
    unpremultiplyIfPartial(d);
}

// Both branches give s at a destination of 0.5, so there is no jump between them. With both
// colours opaque and s = 0.8, a destination of 0.25 becomes 0.4 and one of 0.75 becomes 0.9.
void RGBAColor::overlayOnto(RGBAColor& d) const {
    if (copiedOntoTransparent(*this, d)) return;
    const float sa = a;
    const float da = d.a;
    forEachChannelPair(*this, d, [sa, da](float s, float& dc) {
        // The destination picks the branch: dark beneath multiplies, light beneath screens.
        const float o = dc <= 0.5f ? 2.0f * s * dc : 1.0f - 2.0f * (1.0f - s) * (1.0f - dc);
        dc = (1.0f - sa) * (da * dc) + sa * o;
    });
    d.a = (1.0f - sa) * da + sa;
    unpremultiplyIfPartial(d);
    // Over an opaque destination da is 1 and this pass leaves the channels as they are.
    forEachChannelPair(*this, d, [sa, da](float s, float& dc) { dc = (1.0f - da) * (sa * s) + da * dc; });
    unpremultiplyIfPartial(d);
}

void RGBAColor::addOnto(RGBAColor& d) const {
    if (copiedOntoTransparent(*this, d)) return;
    const float sa = a;
    const float da = d.a;
    // Past this point w + sa is above zero, as the division below needs.
    if (sa <= 0.0f) return;
    const float w = (1.0f - sa) * da;
    forEachChannelPair(*this, d,
                       [sa, da, w](float s, float& dc) { dc = std::min(1.0f, (da * dc + sa * s) / (w + sa)); });
    d.a = w + sa;
}

void RGBAColor::compositeOnto(int mode, RGBAColor& d) const {
    switch (mode) {
    case kBlendScreen: screenOnto(d); break;
    case kBlendMultiply: multiplyOnto(d); break;
    case kBlendOverlay: overlayOnto(d); break;
    case kBlendAdd: addOnto(d); break;
    // Each pass blends the same source onto the result of the one before, so their order matters.
    // With opaque 0.5 on 0.5, screen then multiply gives 0.375, while multiply then screen gives
    // 0.625.
    case kBlendMagicGlue1:
        screenOnto(d);
        multiplyOnto(d);
        break;
    case kBlendMagicGlue2:
        screenOnto(d);
        overlayOnto(d);
        multiplyOnto(d);
        break;
    case kBlendMagicGlue3:
        multiplyOnto(d);
        screenOnto(d);
        break;
    // A mode without a case of its own is composited as a plain straight-alpha over.
    default: compositeOver(d, true, true); break;
    }
}

// The table is filled on the first call and serves 1 to 511; larger values are divided directly.
// Zero and negative values answer 0 instead of dividing, entry 0 keeping its initial zero.
double reciprocalOf(int i) {
    static const std::array<double, 512> table = [] {
        std::array<double, 512> t{};
        for (int k = 1; k < 512; ++k) t[k] = 1.0 / k;
        return t;
    }();
    if (i >= 0 && i < 512) return table[i];
    return i > 0 ? 1.0 / i : 0.0;
}
