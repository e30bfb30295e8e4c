// Shaders: the factory, placement, colours, blocks, gradients and grids.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>
#include <string>

#include "foundation/LastErrorText.h"
#include "ShadingTestSupport.h"
#include "shading/ColorPicker.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderGradient.h"
#include "shading/ShaderGrid.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"

namespace {

// Evaluates shaders directly at small footprints, given as two (u, v) corners, and checks their
// saved form by writing a block to text and reading it back. Equal corners make the footprint a
// single point. Blocks are evaluated through evaluateBlock with a lookup, the other shaders
// through their own evaluate. The noise tests call refreshDerived after editing settings and
// before they evaluate or write.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// Returns the colour by value, so nothing refers to the local out once the call has ended.
RGBAColor evaluateBlock(const ShaderBlock& block, double u0, double v0, double u1, double v1, bool lum = false) {
    RGBAColor out;
    LayerLookup lookup;
    lookup.lumForAlpha = lum;
    return block.evaluate(out, u0, v0, u1, v1, 0.0, lookup);
}

// A shader that reports the corners it was asked for, to see the block's placement and ordering.
class CornerProbe : public ShaderColor {
public:
    // Copies the probe as its own type, so that a clone still reports corners.
    Shader* clone() const override { return new CornerProbe(*this); }
    RGBAColor& evaluate(RGBAColor& out, bool, double uMin, double vMin, double uMax, double vMax, double,
                        bool) const override {
        // Red and green carry the minimum corner, blue and alpha the maximum one, so a test can
        // check the order with r <= b and g <= a.
        out = RGBAColor{float(uMin), float(vMin), float(uMax), float(vMax)};
        return out;
    }
};

} // namespace

TEST(ShaderFactory, CreatesByExactClassKeyword) {
    const char* names[] = {"ShaderColor",       "ShaderGradient",    "ShaderNoise",
                           "ShaderNoisePerlin", "ShaderNoiseWorley", "ShaderGrid"};
    // Runs parallel to names. "ShaderNoise" and "ShaderNoisePerlin" both give kind 5, as they are
    // two keywords for the same noise.
    const int kinds[] = {2, 4, 5, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<Shader> s(Shader::createByClassName(names[i]));
        ASSERT_NE(s, nullptr) << names[i];
        EXPECT_EQ(s->shaderKind, kinds[i]);
    }
    // Keywords are case-sensitive, and an unknown one gives null rather than a default shader, so
    // callers have to check the result.
    EXPECT_EQ(Shader::createByClassName("shadercolor"), nullptr);
    EXPECT_EQ(Shader::createByClassName("ShaderMarble"), nullptr);
}

TEST(Shader, PlacementMatrixAndItsFileForm) {
    ShaderColor identity;
    Transform t;
    identity.setTransform(t);
    // An identity placement counts as none, which keeps the transform section out of the saved
    // block.
    EXPECT_FALSE(identity.hasTransform);
    EXPECT_EQ(blockText(identity).find("transform"), std::string::npos);

    ShaderColor turned;
    t.setPivot(Vector3(7, 8, 9));
    t.setRotate(Vector3(0, 0, 90));
    turned.setTransform(t);
    EXPECT_TRUE(turned.hasTransform);
    const std::string text = blockText(turned);
    // The order of the rows is part of the file form: the pivot is first and the rotation third.
    EXPECT_NE(text.find("transform\n\t7 8 9\n\t0 0 0\n\t0 0 90\n\t1 1 1\n"), std::string::npos) << text;
    ShaderColor back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_TRUE(back.sameSettings(turned));

    // A scale of 2 repeats the pattern twice: the centre stays, the corner (1, 1) moves to (1.5, 1.5).
    ShaderColor scaled;
    Transform s;
    s.setScale(Vector3(2, 2, 1));
    scaled.setTransform(s);
    // The matrix scales about the centre of the unit square: 0.5 + (1 - 0.5) * 2 = 1.5. The centre
    // itself has no offset to scale.
    const Vector3 corner = scaled.textureMatrix.transformPoint(Vector3(1, 1, 0));
    EXPECT_DOUBLE_EQ(corner.x, 1.5);
    const Vector3 centre = scaled.textureMatrix.transformPoint(Vector3(0.5, 0.5, 0));
    EXPECT_DOUBLE_EQ(centre.y, 0.5);

    // The orders are not part of equality.
    ShaderColor a, b;
    a.transform.setRotationOrder("zyx");
    EXPECT_TRUE(a.equalsBase(b));
}

TEST(ShaderColor, DefaultsEqualityAndThePicker) {
    ShaderColor c;
    RGBAColor out;
    c.evaluate(out, true, 0, 0, 0, 0, 0, false);
    EXPECT_NEAR(out.r, 0.8f, 1e-6);
    EXPECT_EQ(out.a, 1.0f);
    ShaderColor d;
    // Equality has a tolerance: a red that differs by 0.0005 still counts as the same, while 0.002
    // below does not.
    d.setColor(RGBAColor{0.8005f, 0.8f, 0.8f, 1.0f});
    EXPECT_TRUE(c.sameSettings(d));
    d.setColor(RGBAColor{0.802f, 0.8f, 0.8f, 1.0f});
    EXPECT_FALSE(c.sameSettings(d));

    EXPECT_FALSE(c.openEditor(nullptr, 3, 0)); // no picker: cancelled, unchanged
    // The picker edits the three bytes in place and returns true to accept them; 255 then comes
    // back as exactly 1.0.
    setColorPicker([](void*, uint8_t rgb[3]) {
        EXPECT_EQ(rgb[0], 204); // 0.8 x 65535 = 52428, high byte 204
        rgb[0] = rgb[1] = rgb[2] = 255;
        return true;
    });
    EXPECT_TRUE(c.openEditor(nullptr, 3, 0));
    EXPECT_EQ(c.color().r, 1.0f);
    // The picker is shared by the whole program, so it is removed before other tests run.
    setColorPicker(nullptr);

    ShaderColor bad;
    // A bad value is a warning, not a failure: the read returns 0. Even the readable 0.1 is not
    // taken, and red keeps its default 0.8.
    EXPECT_EQ(readBlock(bad, "begin ShaderColor 0\ncolor 0.1 0.2 x\nend ShaderColor\n"), 0);
    EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value"), 0u);
    EXPECT_NEAR(bad.color().r, 0.8f, 1e-6);
}

TEST(ShaderBlock, EvaluationEdgeCases) {
    ShaderBlock empty;
    RGBAColor c = evaluateBlock(empty, 0.5, 0.5, 0.5, 0.5);
    // A block without shaders is opaque, so inverting its alpha gives 1 - 1 = 0.
    EXPECT_EQ(c.a, 1.0f);
    empty.alphaInverted = true;
    EXPECT_EQ(evaluateBlock(empty, 0.5, 0.5, 0.5, 0.5).a, 0.0f);

    ShaderBlock clipped;
    clipped.setRgbShader(new ShaderColor());
    clipped.setAlphaShader(new ShaderColor());
    clipped.rgbRepeat = false;
    // With repetition off, a footprint wholly beyond 1 yields neither colour nor alpha.
    c = evaluateBlock(clipped, 1.2, 0.5, 1.3, 0.6);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.a, 0.0f);
    // The edge belongs to the pattern: a point at exactly u = 1, v = 0 is still drawn.
    c = evaluateBlock(clipped, 1.0, 0.0, 1.0, 0.0);
    EXPECT_NEAR(c.r, 0.8f, 1e-6);
    EXPECT_NEAR(c.a, 0.8f, 1e-6); // colour alpha 1 times the alpha shader's grey 0.8

    ShaderBlock lum;
    auto* red = new ShaderColor();
    red->setColor(RGBAColor{1, 0, 0, 1});
    lum.setRgbShader(red);
    // With lumForAlpha set, the alpha comes from the brightness of the colour, so opaque red gives
    // about 0.373 and not 1.
    EXPECT_NEAR(evaluateBlock(lum, 0, 0, 0, 0, true).a, 0.37333333f, 1e-6);

    // Turned by 180 degrees: the colour shader gets re-ordered corners, the alpha shader transformed ones.
    Transform half;
    half.setRotate(Vector3(0, 0, 180));
    ShaderBlock turned;
    auto* probe = new CornerProbe();
    probe->setTransform(half);
    turned.setRgbShader(probe);
    // Half a turn about the centre sends u to 1 - u: 0.1 becomes 0.9 and 0.3 becomes 0.7. Without
    // the re-ordering, red would hold 0.9 and the minimum would exceed the maximum.
    c = evaluateBlock(turned, 0.1, 0.2, 0.3, 0.4);
    EXPECT_LE(c.r, c.b);
    EXPECT_LE(c.g, c.a);
    EXPECT_NEAR(c.r, 0.7, 1e-6);
}

TEST(ShaderBlock, SettingsComparisonsAndReset) {
    ShaderBlock a, b;
    b.blendingAmount = 0.5;
    // The blending amount belongs to the block settings, so sameShaders ignores it and only
    // sameBlockSettings sees the difference.
    EXPECT_TRUE(a.sameShaders(b));
    EXPECT_FALSE(a.sameBlockSettings(b));
    a.useLumForAlpha = true;
    a.setRgbShader(new ShaderColor());
    // With true, the reset drops the shaders but keeps useLumForAlpha.
    a.resetBlock(true);
    EXPECT_TRUE(a.useLumForAlpha);
    EXPECT_EQ(a.rgbShader(), nullptr);

    // Gradient layers with different gradients are different layers.
    ShaderGradient g1, g2;
    g2.gradientUnit.gradient.setWhiteToBlack();
    EXPECT_FALSE(g1.sameSettings(g2));
    // Two untouched gradients must compare equal, which shows that the difference above comes from
    // the changed gradient alone.
    ShaderGradient g3;
    EXPECT_TRUE(g1.sameSettings(g3));
}

TEST(ShaderBlock, FileFormRoundTripsWithNestedShaders) {
    ShaderBlock block;
    block.blendingStyle = 3;
    block.rgbInverted = true;
    auto* noise = new ShaderNoisePerlin();
    block.setRgbShader(noise);
    block.setAlphaShader(new ShaderGrid());
    const std::string text = blockText(block);
    // The index tells the reader which slot a nested shader fills: 0 for the colour shader, 1 for
    // the alpha shader.
    EXPECT_NE(text.find("begin ShaderNoise 0"), std::string::npos);
    EXPECT_NE(text.find("begin ShaderGrid 1"), std::string::npos);
    ShaderBlock back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_EQ(blockText(back), text);
    EXPECT_TRUE(back.sameShaders(block));

    // Opened as "ShaderNoisePerlin", the shader still closes and writes as "ShaderNoise".
    ShaderBlock perlin;
    ASSERT_EQ(readBlock(perlin, "begin ShaderBlock\nbegin ShaderNoisePerlin 0\nSeed 7\nend ShaderNoise\n"
                                "end ShaderBlock\n"),
              0);
    ASSERT_NE(perlin.rgbShader(), nullptr);
    EXPECT_STREQ(perlin.rgbShader()->className(), "ShaderNoise");

    // An unknown class fails and keeps the shaders; an index other than 0 or 1 is read and dropped.
    ShaderBlock kept;
    kept.setRgbShader(new ShaderColor());
    // The pointer is kept so the check can show that the same object survives the failed read, not
    // an equal replacement.
    Shader* before = kept.rgbShader();
    EXPECT_NE(readBlock(kept, "begin ShaderBlock\nbegin ShaderMarble 0\nend ShaderBlock\n"), 0);
    EXPECT_EQ(kept.rgbShader(), before);
    ShaderBlock dropped;
    EXPECT_EQ(readBlock(dropped, "begin ShaderBlock\nbegin ShaderColor 2\ncolor 1 0 0 1\nend ShaderColor\n"
                                 "active 0\nend ShaderBlock\n"),
              0);
    EXPECT_EQ(dropped.rgbShader(), nullptr);
    // The line after the dropped shader is still read, so the reader must consume that shader's
    // block up to its end line.
    EXPECT_FALSE(dropped.active);
}

TEST(ShaderGradient, FootprintPointAndAxis) {
    ShaderGradient g;
    g.gradientUnit.gradient.setWhiteToBlack();
    g.gradientUnit.gradient.interpSmoothness = 0.0;
    RGBAColor a, b;
    // Footprints straddling an end are sampled at that end.
    g.evaluate(a, false, -0.1, 0.3, 0.1, 0.3, 0, false);
    g.evaluate(b, false, 0.0, 0.3, 0.0, 0.3, 0, false);
    EXPECT_EQ(a.r, b.r);
    // This footprint crosses both ends of v, and the upper end wins: the result equals the one at
    // v = 1.
    g.evaluate(a, false, 0.3, -0.1, 0.3, 1.1, 0, false);
    g.evaluate(b, false, 0.3, 1.0, 0.3, 1.0, 0, false);
    EXPECT_EQ(a.r, b.r);
    // Linear varies along v, not u.
    g.evaluate(a, false, 0.1, 0.5, 0.1, 0.5, 0, false);
    g.evaluate(b, false, 0.9, 0.5, 0.9, 0.5, 0, false);
    EXPECT_EQ(a.r, b.r);
    g.evaluate(b, false, 0.1, 0.8, 0.1, 0.8, 0, false);
    EXPECT_NE(a.r, b.r);
}

TEST(ShaderGrid, LineCoverageCases) {
    // The third argument is half the line's width. A point at 0.01 is fully covered, while one at
    // exactly 0.05 is already outside.
    EXPECT_EQ(gridLineCoverage(0.01, 0.01, 0.05, true), 1.0);
    EXPECT_EQ(gridLineCoverage(0.05, 0.05, 0.05, true), 0.0);
    // The line covers -0.05 to 0.05, which is 0.1 of an interval 0.5 long: 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(gridLineCoverage(-0.25, 0.25, 0.05, true), 0.2, 1e-12);
    // Several periods: only the line at the reduced interval's origin counts.
    EXPECT_NEAR(gridLineCoverage(0.4, 3.6, 0.05, true), gridLineCoverage(0.4, 1.6, 0.05, true), 1e-12);
    // The results are ignored; the calls only have to return for huge, infinite and NaN bounds.
    for (double v : {1e300, kInf, kNaN}) (void)gridLineCoverage(-v, v, 0.05, true);
}

TEST(ShaderGrid, FillAndVisibilityRules) {
    ShaderGrid grid;
    RGBAColor out;
    grid.settings.HVisible = grid.settings.VVisible = false;
    // With both sets of lines hidden, the fill colour is all that remains, wherever the sample
    // lies.
    grid.evaluate(out, false, 0.3, 0.3, 0.3, 0.3, 0, false);
    EXPECT_EQ(out.r, 0.5f);
    EXPECT_EQ(out.b, 1.0f);

    ShaderGrid noFill;
    noFill.settings.FillColor.a = 0.0f;
    // Between lines (a cell is 0.1 wide, lines 0.02 wide, centred at 0.5 + k * 0.1).
    noFill.evaluate(out, false, 0.55, 0.55, 0.55, 0.55, 0, false);
    EXPECT_EQ(out.a, 0.0f);
    // On a line: the line colour, opaque.
    noFill.evaluate(out, false, 0.5, 0.55, 0.5, 0.55, 0, false);
    EXPECT_EQ(out.a, 1.0f);
    EXPECT_NEAR(out.b, 0.62f, 1e-6);

    ShaderGrid zero;
    // A spacing of zero must not let a division put infinity or NaN into the colour.
    zero.settings.HLineSpacing = 0.0;
    zero.evaluate(out, false, 0.3, 0.3, 0.3, 0.3, 0, false);
    EXPECT_TRUE(std::isfinite(out.r));

    ShaderGrid spokes;
    spokes.settings.Style = GridSettings::kRadialCircles;
    spokes.settings.HVisible = false;
    spokes.settings.FillColor.a = 0.0f;
    RGBAColor left, right;
    // Straddling the spoke at angle 0 (the +y axis from the centre) from either side.
    spokes.evaluate(left, false, 0.499, 0.8, 0.4995, 0.8, 0, false);
    spokes.evaluate(right, false, 0.5005, 0.8, 0.501, 0.8, 0, false);
    EXPECT_GT(left.a, 0.0f);
    EXPECT_GT(right.a, 0.0f);
}

TEST(ShaderGrid, FileFormRoundTrips) {
    ShaderGrid grid;
    grid.settings.Style = GridSettings::kRadialTriangles;
    grid.settings.HShift = 12.5;
    grid.settings.FillColor = RGBAColor{0.1f, 0.2f, 0.3f, 0.4f};
    const std::string text = blockText(grid, 0);
    ShaderGrid back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_TRUE(back.sameSettings(grid));
    // Comparing the text as well as the settings shows that writing what was read adds no drift.
    EXPECT_EQ(blockText(back, 0), text);
    EXPECT_NE(text.find("Style \"RadialTriangles\""), std::string::npos);
}

TEST(ShaderNoise, ExampleBlockRoundTripsByteForByte) {
    // As a scene file holds it, one level below the scene.
    const std::string example = " begin ShaderNoise 0\n"
                                "  Type \"Marble\"\n"
                                "  Color1 0.725475 0 0.0509651 1\n"
                                "  Color2 0.976471 0.901961 0 1\n"
                                "  Size 14.5\n"
                                "  Complexity 1\n"
                                "  Persistence 0.5\n"
                                "  Stretch 0\n"
                                "  BlackPoint 0\n"
                                "  WhitePoint 1\n"
                                "  Gamma 0.7\n"
                                "  Narrow 1\n"
                                "  NumStripes 3\n"
                                "  Seed 49\n"
                                " end ShaderNoise\n";
    ShaderNoisePerlin noise;
    ASSERT_EQ(readBlock(noise, example), 0);
    // The numbers must survive conversion both ways: 0.725475 has to print with the same six
    // digits, and 1 without a decimal point.
    EXPECT_EQ(blockText(noise, 0), example);
    EXPECT_EQ(noise.settings().type, PerlinNoiseSettings::kMarble);

    ShaderNoiseWorley cells;
    cells.editableSettings().method = 4;
    cells.editableSettings().ringComplexity = 20;
    cells.refreshDerived();
    const std::string text = blockText(cells, 1);
    ShaderNoiseWorley back;
    ASSERT_EQ(readBlock(back, text), 0);
    EXPECT_EQ(blockText(back, 1), text);
    EXPECT_TRUE(back.sameSettings(cells));
    EXPECT_EQ(readBlock(back, "begin ShaderNoiseWorley 0\nSize many\nend ShaderNoiseWorley\n"), 0);
    EXPECT_EQ(std::string(lastErrorText()).find("Warning: 1 unreadable value"), 0u);
    // The unreadable "many" leaves the size as it was from the earlier read instead of resetting
    // it.
    EXPECT_EQ(back.settings().size, cells.settings().size);
}

TEST(ShaderNoise, ToneRules) {
    ShaderNoisePerlin noise;
    RGBAColor a, b;
    // Stretch 0 and 1 leave the pattern as it is.
    noise.editableSettings().stretch = 0.0;
    noise.refreshDerived();
    noise.evaluate(a, false, 0.31, 0.47, 0.31, 0.47, 0, false);
    noise.editableSettings().stretch = 1.0;
    noise.refreshDerived();
    noise.evaluate(b, false, 0.31, 0.47, 0.31, 0.47, 0, false);
    EXPECT_EQ(a.r, b.r);
    // A white point below the black point swaps the colours.
    ShaderNoisePerlin swapped;
    swapped.editableSettings().blackPoint = 1.0;
    swapped.editableSettings().whitePoint = 0.0;
    swapped.refreshDerived();
    swapped.evaluate(b, false, 0.31, 0.47, 0.31, 0.47, 0, false);
    // Mixing with the colours exchanged gives two results whose sum equals the sum of the two end
    // colours, which is 1 in red here.
    EXPECT_NEAR(a.r, 1.0f - b.r, 1e-5);
    // Gamma 1 and -1 give 1 - (1 - t)^3 and t^3.
    const CubicSegment2 up = gammaCurveFor(1.0), down = gammaCurveFor(-1.0);
    // At t = 0.5 the rising curve gives 1 - 0.5^3 = 0.875 and the falling one 0.5^3 = 0.125.
    EXPECT_NEAR(toneMapNoise(0.5f, 0, 1, 1.0, up), 1.0 - 0.125, 1e-6);
    EXPECT_NEAR(toneMapNoise(0.5f, 0, 1, -1.0, down), 0.125, 1e-6);
    // A NaN input comes out as 1, so it does not spread into the colour.
    EXPECT_EQ(toneMapNoise(std::numeric_limits<float>::quiet_NaN(), 0, 1, 0, up), 1.0f);
}
