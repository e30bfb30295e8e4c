// The Output panel's preset tables and the display-state set-ups of every kind of draw and render.
#include "render/VellSceneRenderer.h"

#include <cmath>

namespace {

// The "Pixel Aspect" menu, indices 1 to 10.
constexpr double kPixelAspects[10] = {1.0, 0.9, 1.2, 1.07, 1.42, 1.33, 1.5, 2.0, 0.95, 1.9};
// The softness column of the anti-alias menu; indices 2 to 17 run through it for factors 2 to 5.
constexpr double kSoftnesses[4] = {0.0, 0.6, 1.0, 1.5};

// Writes the view size only; frameWidth and frameHeight keep what the state held, so a set-up that
// needs both equal goes through setAllSizes.
void setSizes(ViewDisplayState& state, int width, int height) {
    state.viewWidth = width;
    state.viewHeight = height;
}

// Used after a reset, where the frame size would otherwise stay at the default 512 x 512 while the
// view took the caller's size.
void setAllSizes(ViewDisplayState& state, int width, int height) {
    setSizes(state, width, height);
    state.frameWidth = width;
    state.frameHeight = height;
}

// What the three scene-view states share: OpenGL at the view's size, no jitter, no straight samples, the
// offline banner, the view cleared to the background.
void prepareViewCommon(ViewDisplayState& state, int width, int height) {
    state.renderMethod = ViewDisplayState::kRenderOpenGL;
    setSizes(state, width, height);
    state.camera.fitAspect = true;
    state.jitterX = state.jitterY = 0.0;
    state.unpremultiplyPixels = false;
    state.showModeBorder = true;
    // A copy, not a link: the caller's background colour must be in the state before the set-up
    // runs, and a later change of backgroundColor does not reach clearColor.
    state.clearColor = state.backgroundColor;
}

// The edit and clean view states: one pass of whole frames, without the output's quality.
void prepareOnePassView(ViewDisplayState& state, int width, int height) {
    prepareViewCommon(state, width, height);
    state.renderFields = 4;
    state.finalOutput = false;
    // The passes are pinned to 1 here instead of being taken from outputSettings_, so raising the
    // output quality does not slow these views.
    state.quality.antiAliasFactor = 1;
    state.quality.motionBlurPasses = 1;
    state.quality.depthOfFieldPasses = 1;
}

// The two small viewers: a reset state drawn flat by OpenGL at the viewer's size over one colour.
void prepareViewerState(ViewDisplayState& state, int width, int height, const RGBAColor& colour) {
    // The reset has to come first, because it would overwrite everything assigned below. It also
    // drops what the caller put in earlier, such as the names, the member lists and the OpenGL
    // context, so those are set after the set-up.
    state.reset();
    state.renderMethod = ViewDisplayState::kRenderOpenGL;
    state.camera.fitAspect = true;
    setAllSizes(state, width, height);
    state.finalOutput = false;
    state.pixelAspect = 1.0;
    state.backgroundColor = state.clearColor = colour;
    // Replaces the 2 that reset() leaves.
    state.shadingMode = 0;
}

} // namespace

void VellSceneRenderer::setPixelAspectPreset(int index) {
    // The menu counts from 1 and the table from 0: index 3 reads entry 2 and gives 1.2. The range
    // check is what keeps the read inside the table.
    if (index >= 1 && index <= 10) outputSettings_.pixelAspect = kPixelAspects[index - 1];
}

// Compares with a tolerance because the aspect need not have come from the table. The closest
// entries are 0.05 apart (0.9, 0.95 and 1.0), so at most one lies within 0.01.
int VellSceneRenderer::pixelAspectPreset() const {
    for (int i = 0; i < 10; ++i)
        if (std::fabs(outputSettings_.pixelAspect - kPixelAspects[i]) < 0.01) return i + 1;
    // Also the answer for an aspect that is not in the table, such as 1.6, so a result of 1 does
    // not prove that the aspect is 1.0.
    return 1;
}

void VellSceneRenderer::setAntiAliasPreset(int index) {
    if (index < 2 || index > 17) {
        outputSettings_.quality.antiAliasFactor = 1;
        outputSettings_.quality.antiAliasSoftness = 0.0;
        return;
    }
    // Each factor spans four consecutive indices, one per softness. Index 11 gives 2 + 9 / 4 = 4
    // and softness entry 9 % 4 = 1, which is 0.6; the last index, 17, gives factor 5 and 1.5.
    outputSettings_.quality.antiAliasFactor = 2 + (index - 2) / 4;
    outputSettings_.quality.antiAliasSoftness = kSoftnesses[(index - 2) % 4];
}

// Inverse of setAntiAliasPreset: factor 4 with softness 0.6 gives 2 + 2 * 4 + 1 = 11. Both
// formulas and the softness table have to change together, or the menu shows another entry than
// the one chosen.
int VellSceneRenderer::antiAliasPreset() const {
    const int factor = outputSettings_.quality.antiAliasFactor;
    // Factor 1 has no softness variants, so its softness is not looked at.
    if (factor < 2 || factor > 5) return 1;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(outputSettings_.quality.antiAliasSoftness - kSoftnesses[i]) < 0.01)
            return 2 + (factor - 2) * 4 + i;
    // A supported factor with a softness outside the table, such as 3 with 0.3, ends here.
    return 1;
}

// Leaves the render method, the frame size and the quality settings as the caller set them.
void VellSceneRenderer::prepareOutputState(ViewDisplayState& state, int width, int height, double pixelAspect) {
    setSizes(state, width, height);
    state.pixelAspect = pixelAspect;
    state.finalOutput = true;
    state.showBusyCursor = true;
    state.pollDuringRender = true;
    state.unpremultiplyPixels = false;
    state.smoothTextures = true;
    state.shadingMode = 2;
    state.jitterX = state.jitterY = 0.0;
    state.showFrameGuides = false;
    state.showSceneAids = false;
    state.showLightIcons = false;
    state.showMotionPaths = false;
    state.showViewBorder = false;
    state.showPath3D = false;
    state.showCheckerboard = false;
    // The render method is read here, so it must be chosen before this call. The OpenGL road
    // starts from transparent black, with zero alpha where nothing is drawn; for the software road
    // clearColor stays untouched.
    if (state.renderMethod == ViewDisplayState::kRenderOpenGL) state.clearColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
}

void VellSceneRenderer::prepareSquarePixelOutputState(ViewDisplayState& state, int width, int height) {
    prepareOutputState(state, width, height, 1.0);
    // The base set-up writes the view size only; here the frame is made to match it.
    state.frameWidth = width;
    state.frameHeight = height;
    state.showBusyCursor = true;
    state.ignoreAlphaMask = true;
}

void VellSceneRenderer::prepareEditViewState(ViewDisplayState& state, int width, int height) {
    prepareOnePassView(state, width, height);
    state.quality.antiAliasSoftness = 0.0;
    state.showLightIcons = false;
    state.showFrameGuides = true;
    state.showSceneAids = true;
    state.showNullAxes = true;
    state.showPivotAxes = true;
    state.showPlayingNotice = true;
    state.showPath3D = true;
}

// Switches off only the aids it names; settings such as showNullAxes and showPivotAxes keep the
// caller's values.
void VellSceneRenderer::prepareCleanViewState(ViewDisplayState& state, int width, int height) {
    prepareOnePassView(state, width, height);
    state.showFrameGuides = false;
    state.showSceneAids = false;
    state.showLightIcons = false;
    state.showPath3D = false;
    state.gridActionSafe = state.gridTitleSafe = state.gridLowerThird = state.gridUpperThird = false;
    state.grid12Field = state.grid4x3Inside16x9 = false;
}

void VellSceneRenderer::prepareQualityViewState(ViewDisplayState& state, int width, int height, bool guides) {
    prepareViewCommon(state, width, height);
    state.finalOutput = true;
    // Read from the output settings at each call, so a change there shows only once the view is
    // prepared again. The softness and the depth-of-field passes are not copied.
    state.quality.antiAliasFactor = outputSettings_.quality.antiAliasFactor;
    state.quality.motionBlurPasses = outputSettings_.quality.motionBlurPasses;
    state.quality.motionBlurShutter = outputSettings_.quality.motionBlurShutter;
    state.quality.motionBlurOffset = outputSettings_.quality.motionBlurOffset;
    // The opposite of guides: with guides off the letterbox is opaque, with guides on it is not.
    state.opaqueLetterbox = !guides;
    state.showFrameGuides = guides;
    state.showSceneAids = guides;
    state.showLightIcons = false;
    state.showPath3D = false;
}

void VellSceneRenderer::prepareProfileViewerState(ViewDisplayState& state, int width, int height) {
    prepareViewerState(state, width, height, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    state.camera.useLens = false;
}

void VellSceneRenderer::prepareLightingViewerState(ViewDisplayState& state, int width, int height) {
    prepareViewerState(state, width, height, RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
}

void VellSceneRenderer::prepareThumbnailState(ViewDisplayState& state, int width, int height) {
    // After the reset the background and clear colours are the default light grey, and this set-up
    // keeps them.
    state.reset();
    state.renderMethod = ViewDisplayState::kRenderSoftware;
    setAllSizes(state, width, height);
    state.finalOutput = true;
    state.finalShadingFlag = true;
    state.ignoreAlphaMask = false;
    state.quality.antiAliasFactor = 3;
    state.pixelAspect = 1.0;
}

void VellSceneRenderer::prepareDirectionControlState(ViewDisplayState& state, int width, int height) {
    // Starts from the thumbnail set-up, so the state is reset here too and anything set before the
    // call is lost.
    prepareThumbnailState(state, width, height);
    state.unpremultiplyPixels = false;
    state.pollDuringRender = false;
}
