// The Output panel's preset tables, the size units, and the display-state set-ups, each of which writes only
// the settings it names.
#include "render/ResolutionUnits.h"
#include "render/VellSceneRenderer.h"

#include <gtest/gtest.h>

namespace {

// Preset 1 answers for factor 1 with softness 0.0 and also for pairs that fit no preset, such as
// factor 6 or factor 3 with softness 0.8. The softness need not be exact: 1.005 at factor 3 still
// gives preset 8.
TEST(RenderPresets, AntiAliasPresetOfFactorAndSoftness) {
    struct Case {
        int factor;
        double softness;
        int preset;
    } cases[] = {{4, 0.6, 11}, {6, 0.0, 1}, {3, 0.8, 1}, {2, 0.0, 2}, {5, 1.5, 17}, {1, 0.0, 1}, {3, 1.005, 8}};
    VellSceneRenderer renderer;
    for (const Case& c : cases) {
        renderer.outputSettings().quality.antiAliasFactor = c.factor;
        renderer.outputSettings().quality.antiAliasSoftness = c.softness;
        EXPECT_EQ(renderer.antiAliasPreset(), c.preset) << c.factor << " " << c.softness;
    }
    // Setting a preset and reading it back must give the same number, so no two of the 17 may
    // share a factor and softness that the lookup cannot tell apart.
    for (int preset = 1; preset <= 17; ++preset) {
        renderer.setAntiAliasPreset(preset);
        EXPECT_EQ(renderer.antiAliasPreset(), preset);
    }
    // The loop leaves preset 17 in force, so factor 1 and softness 0.0 here come from the call
    // itself: a number past the table resets both settings.
    renderer.setAntiAliasPreset(18);
    EXPECT_EQ(renderer.outputSettings().quality.antiAliasFactor, 1);
    EXPECT_EQ(renderer.outputSettings().quality.antiAliasSoftness, 0.0);
}

// An aspect near a preset's value finds that preset; 1.25 is near none and gives 1, the same
// answer as 1.005.
TEST(RenderPresets, PixelAspectPresetWithinAHundredth) {
    struct Case {
        double aspect;
        int preset;
    } cases[] = {{1.005, 1}, {1.25, 1}, {1.905, 10}, {0.9, 2}, {1.425, 5}};
    VellSceneRenderer renderer;
    for (const Case& c : cases) {
        renderer.outputSettings().pixelAspect = c.aspect;
        EXPECT_EQ(renderer.pixelAspectPreset(), c.preset) << c.aspect;
    }
    renderer.setPixelAspectPreset(7);
    EXPECT_EQ(renderer.outputSettings().pixelAspect, 1.5);
    // Unlike the anti-alias presets, numbers outside the table are ignored here: after 11 and 0
    // the aspect is still the 1.5 that preset 7 wrote.
    renderer.setPixelAspectPreset(11);
    renderer.setPixelAspectPreset(0);
    EXPECT_EQ(renderer.outputSettings().pixelAspect, 1.5);
}

TEST(RenderPresets, ResolutionUnits) {
    // The minimum of 1 applies to the converted size, not to the pixel size: 36 pixels at 72 dpi
    // are 0.5 inch, so outH is 1 while pixelsH stays 36.
    struct Case {
        int from, to;
        double dpi, w, h;
        double outW, outH, pixelsW, pixelsH;
    } cases[] = {
        {0, 2, 72, 144, 36, 2, 1, 144, 36},       // 0.5 inch becomes 1
        {2, 2, 150, 2, 1, 2, 1, 300, 150},        // same unit: the size stays
        {2, 3, 72, 2, 1, 50.8, 25.4, 144, 72},    // inches to millimetres
        {1, 0, 144, 72, 36, 144, 72, 144, 72},    // points at 144 dpi
        {3, 1, 72, 25.4, 50.8, 72, 144, 72, 144}, // millimetres to points
        {0, 5, 72, 100, 0.5, 100, 1, 100, 0.5},   // unknown unit: factor 1, still at least 1
    };
    for (const Case& c : cases) {
        // The conversion overwrites width and height in place, so each case works on copies of its
        // own numbers.
        double w = c.w, h = c.h, pw = 0, ph = 0;
        convertResolutionUnits(c.from, c.to, c.dpi, w, h, pw, ph);
        EXPECT_NEAR(w, c.outW, 1e-9) << c.from << "->" << c.to;
        EXPECT_NEAR(h, c.outH, 1e-9) << c.from << "->" << c.to;
        EXPECT_NEAR(pw, c.pixelsW, 1e-9) << c.from << "->" << c.to;
        EXPECT_NEAR(ph, c.pixelsH, 1e-9) << c.from << "->" << c.to;
    }
}

TEST(RenderPresets, OutputStateWritesOnlyItsSettings) {
    VellSceneRenderer renderer;
    ViewDisplayState state;
    // The state starts with values unlike those expected of the call, so a setting it writes can
    // be told from one it leaves alone. The two flags checked as false below must start as true
    // for the same reason.
    state.renderMethod = 2;
    state.frameWidth = 99;
    state.quality.motionBlurPasses = 7;
    state.showNullAxes = true;
    state.showFrameGuides = true;
    state.unpremultiplyPixels = true;
    renderer.prepareOutputState(state, 640, 360, 0.9);
    EXPECT_EQ(state.viewWidth, 640);
    EXPECT_EQ(state.viewHeight, 360);
    EXPECT_EQ(state.pixelAspect, 0.9);
    EXPECT_TRUE(state.finalOutput && state.pollDuringRender && state.showBusyCursor && state.smoothTextures);
    EXPECT_FALSE(state.unpremultiplyPixels || state.showFrameGuides);
    EXPECT_EQ(state.clearColor.a, 0.0f); // OpenGL renders clear to transparent black
    EXPECT_EQ(state.frameWidth, 99);     // not named: kept
    EXPECT_EQ(state.quality.motionBlurPasses, 7);
    EXPECT_TRUE(state.showNullAxes);

    // The same state is used again: the aspect has to go from 0.9 to 1.0, and the frame width,
    // which the previous call left at 99, is now written.
    renderer.prepareSquarePixelOutputState(state, 320, 200);
    EXPECT_EQ(state.pixelAspect, 1.0);
    EXPECT_EQ(state.frameWidth, 320);
    EXPECT_TRUE(state.ignoreAlphaMask);
}

TEST(RenderPresets, ViewStates) {
    VellSceneRenderer renderer;
    // Factor and motion blur passes are set on the renderer's output settings and softness on the
    // state, which shows where the quality view takes each value from.
    renderer.outputSettings().quality.antiAliasFactor = 4;
    renderer.outputSettings().quality.motionBlurPasses = 5;
    ViewDisplayState state;
    state.quality.antiAliasSoftness = 1.0;
    state.setBackgroundColor(RGBAColor{0.1f, 0.2f, 0.3f, 1.0f});
    renderer.prepareQualityViewState(state, 300, 200, false);
    EXPECT_EQ(state.renderMethod, 2);
    EXPECT_EQ(state.quality.antiAliasFactor, 4);
    EXPECT_EQ(state.quality.motionBlurPasses, 5);
    EXPECT_TRUE(state.opaqueLetterbox);
    EXPECT_EQ(state.clearColor.b, 0.3f);
    EXPECT_EQ(state.quality.antiAliasSoftness, 1.0); // not named by the quality state

    state.quality.depthOfFieldPasses = 3;
    // The edit view does not follow the output settings, which still hold factor 4 and 5 passes:
    // it puts the state back to single passes. Softness survived the quality call at 1.0, so its
    // 0.0 comes from this one.
    renderer.prepareEditViewState(state, 300, 200);
    EXPECT_EQ(state.quality.depthOfFieldPasses, 1);
    EXPECT_EQ(state.quality.antiAliasFactor, 1);
    EXPECT_EQ(state.quality.motionBlurPasses, 1);
    EXPECT_EQ(state.quality.antiAliasSoftness, 0.0);
    EXPECT_TRUE(state.showSceneAids && state.showNullAxes && state.showPivotAxes);

    // Raised after the edit call so that only the clean call can have lowered it. The null axes
    // checked below were switched on by the edit view, so the order of these calls matters.
    state.gridTitleSafe = true;
    renderer.prepareCleanViewState(state, 300, 200);
    EXPECT_FALSE(state.showSceneAids || state.gridTitleSafe);
    EXPECT_TRUE(state.showNullAxes); // not named by the clean state
}

TEST(RenderPresets, ViewerAndThumbnailStatesStartFromAReset) {
    VellSceneRenderer renderer;
    ViewDisplayState state;
    // A leftover that a set-up writing only its own settings would keep, as the 7 passes are kept
    // in OutputStateWritesOnlyItsSettings; reading 1 afterwards shows the reset.
    state.quality.motionBlurPasses = 9;
    renderer.prepareThumbnailState(state, 64, 48);
    EXPECT_EQ(state.quality.motionBlurPasses, 1);
    EXPECT_EQ(state.renderMethod, 1);
    EXPECT_EQ(state.quality.antiAliasFactor, 3);
    EXPECT_EQ(state.frameHeight, 48);
    EXPECT_TRUE(state.finalShadingFlag);

    renderer.prepareDirectionControlState(state, 32, 32);
    EXPECT_FALSE(state.pollDuringRender);

    renderer.prepareProfileViewerState(state, 100, 50);
    EXPECT_EQ(state.renderMethod, 2);
    EXPECT_EQ(state.shadingMode, 0);
    EXPECT_EQ(state.backgroundColor.g, 1.0f);
    EXPECT_FALSE(state.camera.useLens);

    // The profile viewer has just switched the lens off in this state, so finding it on again
    // shows that nothing carries over from one viewer to the next.
    renderer.prepareLightingViewerState(state, 100, 50);
    EXPECT_EQ(state.clearColor.a, 0.0f);
    EXPECT_TRUE(state.camera.useLens);
}

} // namespace
