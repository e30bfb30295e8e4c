#pragma once

#include <cstdint>

// The floating-point colour of the model and the renderer, nominally 0..1 per channel. Operations take and
// give straight (not premultiplied) colours unless they say otherwise.
//
// In the layering operations the colour called on is the source s (in front); d is the other colour.
struct RGBAColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Bytes r, g, b, a times 1/255.
    void fromBytes(const uint8_t bytes[4]);
    // Each channel times 256, truncated, clamped to 0..255: 1.0 and 0.999 give 255, 0.5 gives 128.
    void toBytes(uint8_t bytes[4]) const;

    // Multiplies the colour by alpha when alpha < 1.
    void premultiply();
    // Divides the colour by alpha when 0 < alpha < 1.
    void unpremultiply();
    RGBAColor lerp(const RGBAColor& other, float t) const;
    // Whether the premultiplied colours differ by at least the tolerance in r, g or b.
    bool differs(const RGBAColor& other, float tolerance) const;

    // Front-to-back gathering of premultiplied colours: adds d behind this, alpha included.
    void accumulateBehind(const RGBAColor& d);
    // This in front of d, both straight; the result stays in this.
    void overStraight(const RGBAColor& d);
    // This over d, result in d; with straight clear both are premultiplied.
    void compositeOver(RGBAColor& d, bool straight, bool unpremultiplyResult) const;
    // This onto d with a blend mode (codes outside 1..8 act as Normal); all straight, result in d.
    void compositeOnto(int mode, RGBAColor& d) const;

    void screenOnto(RGBAColor& d) const;
    void multiplyOnto(RGBAColor& d) const;
    void overlayOnto(RGBAColor& d) const;
    void addOnto(RGBAColor& d) const;
};

// 1 / i for i in 1..511 and 0 for i = 0, from a table, for dividing by 8-bit alpha sums.
double reciprocalOf(int i);
