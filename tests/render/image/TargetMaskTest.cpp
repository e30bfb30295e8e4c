// The effect option names and the target mask pass as their tables and worked cases give them.
#include "render/image/EffectOptionNames.h"
#include "render/image/ImageBuffer.h"
#include "render/image/TargetMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the whole pass in its constructor and keeps the mask, both bounds and the result code for
// the test to inspect. The source must hold w x h pixels, since only its bare pointer is handed
// on.
struct MaskRun {
    ImageBuffer mask;
    Bounds2 maskBounds, alphaBounds;
    int result = 0;
    MaskRun(const TargetSettings& settings, const std::vector<RGBAColor>& source, int w, int h, bool fast)
        : mask(w, h, ImageBuffer::kFloat) {
        // The null after the bounds is the progress callback's place, so these runs cannot be
        // stopped from outside.
        result = buildTargetMask(mask, settings, source.data(), 0, w, h, 1.0, fast, maskBounds, alphaBounds, nullptr,
                                 nullptr, 0, RGBAColor{});
    }
    // Rows here are the mask's own, which run opposite to the source's: source row s is found at h
    // - 1 - s.
    float alphaAt(int x, int imageRow) const {
        RGBAColor c;
        mask.getPixel(x, imageRow, c);
        return c.a;
    }
};

} // namespace

TEST(EffectOptionNames, TablesBothWays) {
    const std::vector<std::string> types = {"None",   "Alpha",       "Brightness", "BrightnessAlpha",
                                            "Circle", "CircleAlpha", "Square",     "SquareAlpha"};
    // Codes start at 1 and the list at 0, hence the code - 1. Each name has to lead back to its
    // own code.
    for (uint32_t code = 1; code <= 8; ++code) {
        EXPECT_EQ(targetTypeName(code), types[code - 1]);
        EXPECT_EQ(parseTargetType(types[code - 1].c_str()), code);
    }
    // Names match by exact case: "Circle" is 5, but "circle" is unknown and falls back to 2,
    // Alpha. An unknown code such as 9 falls back to the same type.
    EXPECT_EQ(parseTargetType("circle"), 2u);
    EXPECT_STREQ(targetTypeName(9), "Alpha");
    EXPECT_STREQ(targetProcessingName(0), "None");
    EXPECT_EQ(parseTargetProcessing("OuterGlow"), 5u);
    // The other tables fall back to None instead: a null name or the lower-case "overlay" gives 1,
    // and wipe code 77 gives "None".
    EXPECT_EQ(parseTargetProcessing(nullptr), 1u);
    EXPECT_STREQ(transferModeName(8), "MagicGlue3");
    EXPECT_EQ(parseTransferMode("Overlay"), 4u);
    EXPECT_EQ(parseTransferMode("overlay"), 1u);
    EXPECT_STREQ(wipeTypeName(5), "WipeOffOn");
    EXPECT_EQ(parseWipeType("WipeOnOff"), 4u);
    EXPECT_STREQ(wipeTypeName(77), "None");
}

TEST(TargetMask, NoneInvertedIsEmpty) {
    // Type 1 is None, which with processing 2 must leave every mask pixel at zero although the
    // source is fully opaque.
    TargetSettings settings;
    settings.targetType = 1;
    settings.targetProcessing = 2;
    const std::vector<RGBAColor> source(8 * 4, RGBAColor{1, 1, 1, 1});
    MaskRun run(settings, source, 8, 4, false);
    EXPECT_EQ(run.result, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(run.alphaAt(x, y), 0.0f);
    EXPECT_GT(run.maskBounds.xmin, run.maskBounds.xmax); // still empty
    // The alpha bounds still follow the source, and their upper end is inclusive: 7 is the last of
    // 8 columns.
    EXPECT_EQ(run.alphaBounds.xmax, 7.0);
}

TEST(TargetMask, AlphaRowsComeUpsideDown) {
    TargetSettings settings; // Alpha, no processing, no feather
    std::vector<RGBAColor> source(3 * 2, RGBAColor{0, 0, 0, 0});
    source[0] = RGBAColor{1, 1, 1, 0.5f}; // source row 0, column 0
    MaskRun run(settings, source, 3, 2, true);
    EXPECT_EQ(run.alphaAt(0, 1), 0.5f);
    EXPECT_EQ(run.alphaAt(0, 0), 0.0f);
    // The bounds count mask rows, not source rows: the one visible pixel, in source row 0 of 2,
    // gives a ymin of 1.
    EXPECT_EQ(run.maskBounds.ymin, 1.0);
}

TEST(TargetMask, BrightnessWithoutFeatherIsBlurredByOne) {
    TargetSettings settings;
    settings.targetType = 3;
    settings.darkCutoff = 0.5;
    settings.brightCutoff = 1.0;
    std::vector<RGBAColor> source(9 * 9, RGBAColor{0.1f, 0.1f, 0.1f, 1.0f});
    // Only this pixel lies above the dark cutoff. Unblurred, the mask would be 1 here and 0 around
    // it, so values strictly between show the blur. Row 4 of 9 is its own mirror, so no flip is
    // needed below.
    source[4 * 9 + 4] = RGBAColor{1, 1, 1, 1};
    MaskRun run(settings, source, 9, 9, true);
    EXPECT_GT(run.alphaAt(4, 4), 0.0f);
    EXPECT_LT(run.alphaAt(4, 4), 1.0f);
    EXPECT_GT(run.alphaAt(5, 4), 0.0f); // softened into the neighbours
}

TEST(TargetMask, EllipseWithSoftRim) {
    TargetSettings settings;
    settings.targetType = 5;
    settings.sizeH = 10;
    settings.sizeV = 20;
    settings.positionX = 50;
    settings.positionY = 50;
    const std::vector<RGBAColor> source(100 * 100, RGBAColor{1, 1, 1, 1});
    MaskRun soft(settings, source, 100, 100, false);
    // Turns a source row into a mask row of this 100-row picture, so the checks can use the same
    // coordinates as the settings.
    auto at = [](const MaskRun& run, int x, int sourceRow) { return run.alphaAt(x, 99 - sourceRow); };
    EXPECT_EQ(at(soft, 50, 50), 1.0f);
    // The sizes are half-axes. Column 59 is 9 from the centre, inside the 10, and 61 is 11 away,
    // outside; rows 69 and 71 do the same for the 20.
    EXPECT_EQ(at(soft, 59, 50), 1.0f);
    EXPECT_EQ(at(soft, 61, 50), 0.0f);
    EXPECT_EQ(at(soft, 50, 69), 1.0f);
    EXPECT_EQ(at(soft, 50, 71), 0.0f);
    // Half a pixel inside the edge of the major axis: R - d is 0.5, and the rim is that soft.
    settings.positionY = 50.5;
    MaskRun rim(settings, source, 100, 100, false);
    EXPECT_FLOAT_EQ(at(rim, 50, 70), 0.5f);
    // With the same settings the fast pass has no soft rim: a pixel inside the edge counts in
    // full.
    MaskRun fast(settings, source, 100, 100, true);
    EXPECT_EQ(at(fast, 50, 70), 1.0f);
}

TEST(TargetMask, GlowsUseTheFeatherAndSkipTheFinalBlur) {
    TargetSettings settings;
    settings.targetType = 7; // a square of half-size 5 around (12, 12)
    settings.sizeH = 5;
    settings.sizeV = 5;
    settings.positionX = 12;
    settings.positionY = 12;
    settings.feather = 3;
    // Code 5 is OuterGlow, which should leave the square itself empty and light only its
    // surroundings.
    settings.targetProcessing = 5;
    const std::vector<RGBAColor> source(24 * 24, RGBAColor{1, 1, 1, 1});
    MaskRun run(settings, source, 24, 24, true);
    // Mask row 11 is source row 23 - 11 = 12, the centre row. Column 18 is 6 from the centre: one
    // past the half-size of 5 and within the feather of 3.
    EXPECT_EQ(run.alphaAt(12, 11), 0.0f); // inside the square: no outer glow
    EXPECT_GT(run.alphaAt(18, 11), 0.0f); // the halo just outside
}

TEST(TargetMask, ProgressCanStopThePass) {
    TargetSettings settings;
    const std::vector<RGBAColor> source(4 * 4, RGBAColor{1, 1, 1, 1});
    ImageBuffer mask(4, 4, ImageBuffer::kFloat);
    Bounds2 maskBounds, alphaBounds;
    int rowsSeen = 0;
    const int result = buildTargetMask(
        mask, settings, source.data(), 0, 4, 4, 1.0, true, maskBounds, alphaBounds,
        [&](int row, int rows, int& slot) {
            rowsSeen = row;
            EXPECT_EQ(rows, 4);
            // Returning true stops the pass, and the value left in slot becomes its result. The
            // last row seen stays 2, which shows that the callback is not called again after the
            // stop.
            slot = -2;
            return row == 2;
        },
        nullptr, 0, RGBAColor{});
    EXPECT_EQ(result, -2);
    EXPECT_EQ(rowsSeen, 2);
}
