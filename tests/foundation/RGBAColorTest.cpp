// Tests of RGBAColor: names and parsing; byte conversions; alpha helpers; layering front to back.
#include <gtest/gtest.h>

#include "foundation/BlendMode.h"
#include "foundation/RGBAColor.h"

namespace {

// Pins colour arithmetic to values worked by hand, from mode names and bytes up to the blend
// modes, each channel compared within a tolerance. In compositeOnto the receiver is the source and
// the second argument is the destination, changed in place; in accumulateBehind and overStraight
// the receiver is the front layer and takes the result. Only accumulateBehind works on
// premultiplied colours here; the other two take and give straight ones, so expected values must
// not be scaled by alpha.
void expectColor(const RGBAColor& c, float r, float g, float b, float a, float tolerance = 1e-6f) {
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
    EXPECT_NEAR(c.a, a, tolerance);
}

} // namespace

TEST(BlendMode, NamesAndParsing) {
    EXPECT_EQ(parseBlendMode("normal"), 1);
    EXPECT_EQ(parseBlendMode("MagicGlue3"), 8);
    EXPECT_EQ(parseBlendMode("Overlay"), 4);
    EXPECT_EQ(parseBlendMode(""), 1);
    // A null name falls back to code 1, and codes 0 and 9 fall back to the name of code 1. The
    // loop therefore stays within 1..8, where name and code map back to each other.
    EXPECT_EQ(parseBlendMode(nullptr), 1);
    EXPECT_STREQ(blendModeName(0), "Normal");
    EXPECT_STREQ(blendModeName(9), "Normal");
    for (int code = 1; code <= 8; ++code) EXPECT_EQ(parseBlendMode(blendModeName(code)), code);
}

TEST(RGBAColor, ByteConversions) {
    RGBAColor c{1.0f, 0.5f, 0.999f, 0.25f};
    uint8_t bytes[4];
    c.toBytes(bytes);
    EXPECT_EQ(bytes[0], 255);
    // Plain truncation of the value times 255 would give 127 here, 254 for 0.999 and 63 for 0.25,
    // so the three together fix the rounding.
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 64);
    // Values outside 0..1 must clamp to the ends of the byte range; wrapping would turn a slightly
    // negative channel into a bright one.
    RGBAColor{-0.2f, 1.5f, 0.0f, 0.0f}.toBytes(bytes);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 255);
    // The divisor is 255, not 256: 51 / 255 = 0.2 and 102 / 255 = 0.4, with 255 coming back as
    // exactly full.
    const uint8_t in[4] = {255, 0, 51, 102};
    c.fromBytes(in);
    expectColor(c, 1.0f, 0.0f, 0.2f, 0.4f);
}

TEST(RGBAColor, AlphaHelpers) {
    RGBAColor c{0.8f, 0.4f, 0.2f, 0.5f};
    c.premultiply();
    expectColor(c, 0.4f, 0.2f, 0.1f, 0.5f);
    c.unpremultiply();
    expectColor(c, 0.8f, 0.4f, 0.2f, 0.5f);
    RGBAColor transparent{0.3f, 0.3f, 0.3f, 0.0f};
    transparent.unpremultiply(); // no division by zero
    expectColor(transparent, 0.3f, 0.3f, 0.3f, 0.0f);
    expectColor(RGBAColor{0, 0, 0, 0}.lerp({1, 1, 1, 1}, 0.25f), 0.25f, 0.25f, 0.25f, 0.25f);
    // Same premultiplied colour, different straight colours: no difference.
    EXPECT_FALSE((RGBAColor{1.0f, 0, 0, 0.5f}.differs({0.5f, 0, 0, 1.0f}, 0.01f)));
    // The premultiplied reds differ by 0.1. The tolerance sits a millionth below that, so float
    // rounding does not decide the answer.
    EXPECT_TRUE((RGBAColor{1.0f, 0, 0, 1.0f}.differs({0.9f, 0, 0, 1.0f}, 0.1f - 1e-6f)));
}

TEST(RGBAColor, LayeringFrontToBack) {
    RGBAColor front{0.5f, 0.0f, 0.0f, 0.5f}; // premultiplied
    // The back layer is weighted by what the front lets through, 1 - 0.5: green is 0.5 * 0.5 =
    // 0.25 and alpha 0.5 + 0.5 * 0.5 = 0.75.
    front.accumulateBehind({0.0f, 0.5f, 0.0f, 0.5f});
    expectColor(front, 0.5f, 0.25f, 0.0f, 0.75f);
    RGBAColor opaque{1, 1, 1, 1};
    // An opaque front lets nothing through, so further layers behind it must change neither colour
    // nor alpha.
    opaque.accumulateBehind({1, 0, 0, 1});
    expectColor(opaque, 1, 1, 1, 1);

    RGBAColor s{1.0f, 0.0f, 0.0f, 0.5f};
    // Here the source colour is weighted by its own alpha: red 0.5 * 1, blue (1 - 0.5) * 1, over
    // an opaque back that makes the result opaque.
    s.overStraight({0.0f, 0.0f, 1.0f, 1.0f});
    expectColor(s, 0.5f, 0.0f, 0.5f, 1.0f);
}

TEST(RGBAColor, AlphaOverEdgeCases) {
    RGBAColor d{0.2f, 0.4f, 0.6f, 0.8f};
    RGBAColor{1, 1, 1, 0}.compositeOnto(kBlendNormal, d);
    expectColor(d, 0.2f, 0.4f, 0.6f, 0.8f);
    RGBAColor{0.1f, 0.2f, 0.3f, 1.0f}.compositeOnto(kBlendNormal, d);
    expectColor(d, 0.1f, 0.2f, 0.3f, 1.0f);
    // Codes outside 1..8 act as alpha over.
    RGBAColor e{0, 0, 0, 1};
    RGBAColor{1, 1, 1, 1}.compositeOnto(42, e);
    expectColor(e, 1, 1, 1, 1);
}

TEST(RGBAColor, ScreenOntoTransparent) {
    RGBAColor d{0.7f, 0.7f, 0.7f, 0.0f};
    // The destination's 0.7 has no weight at alpha 0. Screening against it anyway would lift green
    // and blue from 0 to 0.7.
    RGBAColor{1.0f, 0.0f, 0.0f, 0.5f}.compositeOnto(kBlendScreen, d);
    expectColor(d, 1.0f, 0.0f, 0.0f, 0.5f);
    RGBAColor opaque{0.5f, 0.5f, 0.5f, 1.0f};
    // Screen is 1 - (1 - s)(1 - d): red 1 - 0.5 * 0.5 = 0.75, green 1 - 1 * 0.5 = 0.5, blue 1.
    RGBAColor{0.5f, 0.0f, 1.0f, 1.0f}.compositeOnto(kBlendScreen, opaque);
    expectColor(opaque, 0.75f, 0.5f, 1.0f, 1.0f);
}

TEST(RGBAColor, MultiplyWorkedCase) {
    RGBAColor d{0.8f, 0.8f, 0.8f, 1.0f};
    // The products 0.8, 0.4 and 0 are mixed half and half with the destination's 0.8, giving 0.8,
    // 0.6 and 0.4.
    RGBAColor{1.0f, 0.5f, 0.0f, 0.5f}.compositeOnto(kBlendMultiply, d);
    expectColor(d, 0.8f, 0.6f, 0.4f, 1.0f);
}

TEST(RGBAColor, OverlayPicksTheBranchByDestination) {
    // Source and destination on opposite sides of one half, so that a branch chosen by the source, or the
    // other branch, gives another colour.
    RGBAColor dark{0.3f, 0.3f, 0.3f, 1.0f}, light{0.7f, 0.7f, 0.7f, 1.0f};
    RGBAColor{0.8f, 0.8f, 0.8f, 1.0f}.compositeOnto(kBlendOverlay, dark);
    RGBAColor{0.2f, 0.2f, 0.2f, 1.0f}.compositeOnto(kBlendOverlay, light);
    expectColor(dark, 0.48f, 0.48f, 0.48f, 1.0f);  // 2 * 0.8 * 0.3, not 1 - 2 * 0.2 * 0.7 = 0.72
    expectColor(light, 0.52f, 0.52f, 0.52f, 1.0f); // 1 - 2 * 0.8 * 0.3, not 2 * 0.2 * 0.7 = 0.28
    // A half-transparent source mixes the overlay with the destination.
    RGBAColor mixed{0.3f, 0.3f, 0.3f, 1.0f};
    RGBAColor{0.8f, 0.8f, 0.8f, 0.5f}.compositeOnto(kBlendOverlay, mixed);
    expectColor(mixed, 0.39f, 0.39f, 0.39f, 1.0f); // 0.5 * 0.3 + 0.5 * 0.48
}

TEST(RGBAColor, ModesCopySourceOntoTransparentDestination) {
    const RGBAColor s{0.3f, 0.6f, 0.9f, 0.4f};
    for (const int mode : {kBlendMultiply, kBlendOverlay, kBlendAdd}) {
        // The invisible white must not leak into the result: adding it would drive every channel
        // to 1. The source's alpha of 0.4 also has to arrive unchanged.
        RGBAColor d{1.0f, 1.0f, 1.0f, 0.0f};
        s.compositeOnto(mode, d);
        expectColor(d, s.r, s.g, s.b, s.a);
    }
}

TEST(RGBAColor, AddClampsAndIgnoresTransparentSource) {
    RGBAColor d{1, 1, 1, 1};
    // The sums of 2 clamp to 1. The last case below stays under the limit and shows the plain sum,
    // such as 0.2 + 0.1 = 0.3.
    RGBAColor{1, 1, 1, 1}.compositeOnto(kBlendAdd, d);
    expectColor(d, 1, 1, 1, 1);
    RGBAColor e{0.2f, 0.2f, 0.2f, 0.5f};
    RGBAColor{1, 1, 1, 0}.compositeOnto(kBlendAdd, e);
    expectColor(e, 0.2f, 0.2f, 0.2f, 0.5f);
    RGBAColor f{0.2f, 0.3f, 0.0f, 1.0f};
    RGBAColor{0.1f, 0.1f, 0.5f, 1.0f}.compositeOnto(kBlendAdd, f);
    expectColor(f, 0.3f, 0.4f, 0.5f, 1.0f);
}

TEST(RGBAColor, CombinedModesChainTheirSteps) {
    const RGBAColor s{0.6f, 0.3f, 0.9f, 0.7f};
    const RGBAColor base{0.4f, 0.5f, 0.2f, 0.9f};
    const struct {
        int mode;
        std::initializer_list<int> steps;
    } cases[] = {{kBlendMagicGlue1, {kBlendScreen, kBlendMultiply}},
                 {kBlendMagicGlue2, {kBlendScreen, kBlendOverlay, kBlendMultiply}},
                 {kBlendMagicGlue3, {kBlendMultiply, kBlendScreen}}};
    for (const auto& c : cases) {
        RGBAColor combined = base, stepwise = base;
        s.compositeOnto(c.mode, combined);
        // Each step blends the same source onto the result of the step before, alpha included.
        // Order matters: two of the modes use the same pair of steps in opposite order.
        for (const int step : c.steps) s.compositeOnto(step, stepwise);
        // With a tolerance of 0, a combined mode must give the same floats as its separate steps,
        // so any rounding or clamping between steps has to match too.
        expectColor(combined, stepwise.r, stepwise.g, stepwise.b, stepwise.a, 0.0f);
    }
}

TEST(RGBAColor, ReciprocalTable) {
    // Zero and negative arguments answer 0 instead of infinity or a read before a table's start.
    // The others must equal the double division exactly.
    EXPECT_EQ(reciprocalOf(0), 0.0);
    EXPECT_EQ(reciprocalOf(4), 0.25);
    EXPECT_EQ(reciprocalOf(511), 1.0 / 511);
    EXPECT_EQ(reciprocalOf(1024), 1.0 / 1024);
    EXPECT_EQ(reciprocalOf(-3), 0.0);
}
