// The shading helpers: tiling names, fast arc sine and cartoon bands.
#include <gtest/gtest.h>

#include "shading/ShadingUtilities.h"

// Checks the shading helpers as plain functions, comparing each result with a fixed value. Tiling
// names must match exactly, and a wrong case or null parses as 2, Repeat; the numbers 0 and 5,
// outside the range, are also named Repeat.
TEST(ShadingUtilities, TilingStyleNamesAreExactAndFallBackToRepeat) {
    EXPECT_EQ(parseTilingStyle("None"), 1);
    EXPECT_EQ(parseTilingStyle("NoneClip"), 4);
    EXPECT_EQ(parseTilingStyle("Mirror"), 3);
    EXPECT_EQ(parseTilingStyle("none"), 2);
    EXPECT_EQ(parseTilingStyle(nullptr), 2);
    EXPECT_STREQ(tilingStyleName(0), "Repeat");
    EXPECT_STREQ(tilingStyleName(5), "Repeat");
    EXPECT_STREQ(tilingStyleName(4), "NoneClip");
}

TEST(ShadingUtilities, FastArcSineAndAtan2HitTheirStatedValues) {
    // The end value is the constant 1.57079635, about 2.3e-8 above half of pi, so an exact half pi
    // would fail here.
    EXPECT_DOUBLE_EQ(fastArcSine(1.0), 1.57079635);
    EXPECT_DOUBLE_EQ(fastArcSine(-1.0), -1.57079635);
    EXPECT_NEAR(fastArcSine(0.5), 0.5235988, 1e-6);
    // Input beyond 1 is held at 1 instead of giving NaN as the standard arc sine does.
    EXPECT_DOUBLE_EQ(fastArcSine(3.0), 1.57079635);
    EXPECT_EQ(fastArcSine(0.0), 0.0);
    EXPECT_NEAR(fastAtan2(0.0, 1.0), 0.0, 1e-9);
    EXPECT_NEAR(fastAtan2(1.0, 0.0), 1.57079635, 1e-8);
    EXPECT_NEAR(fastAtan2(0.0, -1.0), 3.1415927, 1e-7);
    EXPECT_NEAR(fastAtan2(-1.0, 0.0), -1.57079635, 1e-8);
}

TEST(ShadingUtilities, CartoonShadowBands) {
    struct Case {
        RGBAColor in;
        RGBAColor out;
    };
    const Case cases[] = {
        {{1, 1, 1, 0.5f}, {0.85f, 0.85f, 0.85f, 0.5f}},
        {{1, 0, 0, 1}, {0.75f, 0, 0, 1}},
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
        {{0.25f, 0.25f, 0.25f, 1}, {0.125f, 0.125f, 0.125f, 1}},
        {{0.2f, 0.1f, 0.0f, 1}, {0.1f, 0.05f, 0.0f, 1}},
    };
    for (const Case& c : cases) {
        // Dark colours are halved, so 0.25 becomes 0.125, while white drops to 0.85 and pure red
        // to 0.75. Alpha passes through unchanged.
        const RGBAColor got = cartoonShadowColor(c.in);
        EXPECT_NEAR(got.r, c.out.r, 1e-6);
        EXPECT_NEAR(got.g, c.out.g, 1e-6);
        EXPECT_NEAR(got.b, c.out.b, 1e-6);
        EXPECT_EQ(got.a, c.out.a);
    }
    // Continuous across the band limits.
    for (double v : {0.25, 0.5, 0.75}) {
        const RGBAColor below = cartoonShadowColor(RGBAColor{float(v - 1e-6), 0, 0, 1});
        const RGBAColor above = cartoonShadowColor(RGBAColor{float(v + 1e-6), 0, 0, 1});
        EXPECT_NEAR(below.r, above.r, 1e-4) << v;
    }
}

TEST(ShadingUtilities, CartoonRampHasShadowOwnAndLitBands) {
    const RGBAColor red{1, 0, 0, 1};
    float ramp[64 * 3];
    cartoonRamp(red, 64, ramp);
    // The ramp holds three floats per entry. Entry 0 is the shadow colour of red, entry 40 red
    // itself, and entry 63 is halfway to white.
    EXPECT_FLOAT_EQ(ramp[0], 0.75f);
    EXPECT_FLOAT_EQ(ramp[3 * 40 + 0], 1.0f);
    EXPECT_FLOAT_EQ(ramp[3 * 40 + 1], 0.0f);
    EXPECT_FLOAT_EQ(ramp[3 * 63 + 1], 0.5f);
}
