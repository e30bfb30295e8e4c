// The screen overlays of OpenGL views: letterbox, borders, fields, safe areas, marquee and banner.
#include <gtest/gtest.h>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ScreenOverlaysGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"

namespace {

using glview::Frame;

class ScreenOverlaysTest : public rendergl::SharedGroupTest {
protected:
    // A view of that size showing a frame of the other size, its margins from the aspects.
    ViewDisplayState open(int width, int height, int frameWidth, int frameHeight) {
        resizeWindow(width, height);
        glViewport(0, 0, width, height);
        ViewDisplayState state = glview::viewState(width, height);
        state.frameWidth = frameWidth;
        state.frameHeight = frameHeight;
        letterboxMargins(state, state.letterboxX, state.letterboxY);
        return state;
    }
    SceneX scene;
};

struct OfflineHost : GLViewHost {
    bool offlineMode() const override { return true; }
};

struct LetterboxCase {
    int width, height, frameWidth, frameHeight;
    bool opaque;
    // Side bars of this width, or top and bottom bars of this height; 0 for none.
    int side, bars;
};

// On white the edge is black and the mask black at 0.3 (0.7 over white) or opaque.
TEST_F(ScreenOverlaysTest, LetterboxMasksTheViewOutsideTheFrame) {
    const LetterboxCase cases[] = {
        {800, 400, 640, 480, false, 133, 0}, // trunc((800 - trunc(400 x 4 / 3)) / 2)
        {800, 400, 640, 480, true, 133, 0},
        {300, 400, 640, 480, false, 0, 87}, // trunc((400 - trunc(300 x 3 / 4)) / 2)
        {64, 48, 640, 480, false, 0, 0},    // same aspect: no mask
    };
    for (const LetterboxCase& c : cases) {
        ViewDisplayState state = open(c.width, c.height, c.frameWidth, c.frameHeight);
        ASSERT_EQ(state.letterboxX, c.side);
        ASSERT_EQ(state.letterboxY, c.bars);
        state.opaqueLetterbox = c.opaque;
        state.setBackgroundColor(RGBAColor{1, 1, 1, 1});
        glview::clearTo(1, 1, 1);
        glDrawLetterbox(scene, state);
        const Frame f = glview::readFrame(c.width, c.height);
        const float mask = c.opaque ? 0.0f : 0.7f;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.opaque ? " opaque" : ""));
        const int w = c.width, h = c.height;
        // The edge lines on x = o and x = w - o - 1 fall into the columns left of them, the masks end at x = o
        // and start at w - o - 1: the frame keeps the columns o to w - o - 3.
        const auto across = [&](int at, float level) {
            for (int y : {0, h / 2, h - 1}) EXPECT_TRUE(f.isColor(at, y, level, level, level)) << "column " << at;
        };
        const auto along = [&](int at, float level) {
            for (int x : {0, w / 2, w - 1}) EXPECT_TRUE(f.isColor(x, at, level, level, level)) << "row " << at;
        };
        if (c.side) {
            across(0, mask), across(c.side - 2, mask), across(c.side - 1, 0.0f), across(c.side, 1.0f);
            across(w - c.side - 3, 1.0f), across(w - c.side - 2, 0.0f), across(w - c.side - 1, mask);
            across(w - 1, mask);
        } else if (c.bars) {
            along(0, mask), along(c.bars - 2, mask), along(c.bars - 1, 0.0f), along(c.bars, 1.0f);
            along(h - c.bars - 2, 1.0f), along(h - c.bars - 1, 0.0f), along(h - c.bars, mask), along(h - 1, mask);
        } else {
            for (size_t i = 0; i < f.pixels.size(); ++i) ASSERT_EQ(f.pixels[i], 1.0f) << "nothing drawn";
        }
    }
}

TEST_F(ScreenOverlaysTest, ThickBorderOfTheActiveViewHasAYellowOuterRingAndGreyInnerRings) {
    ViewDisplayState state = open(64, 64, 64, 64);
    state.thickViewBorder = true;
    state.viewBorderWidth = 5;
    state.isActiveView = true;
    glview::clearTo(0, 0, 0);
    glDrawViewBorder(scene, state);
    const Frame f = glview::readFrame(64, 64);
    // Every ring lies on pixel centres, on all four sides.
    for (auto [x, y] : {std::pair{32, 63}, {63, 32}, {32, 0}, {0, 32}})
        EXPECT_TRUE(f.isColor(x, y, 1.0f, 0.91f, 0.0f)) << x << "," << y;
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(f.isColor(32, 63 - i, 0.237f, 0.237f, 0.237f)) << "ring " << i;
        EXPECT_TRUE(f.isColor(63 - i, 32, 0.237f, 0.237f, 0.237f)) << "ring " << i;
        EXPECT_TRUE(f.isColor(32, i, 0.237f, 0.237f, 0.237f)) << "ring " << i;
        EXPECT_TRUE(f.isColor(i, 32, 0.237f, 0.237f, 0.237f)) << "ring " << i;
    }
    for (auto [x, y] : {std::pair{32, 58}, {58, 32}, {32, 5}, {5, 32}}) EXPECT_TRUE(f.isColor(x, y, 0, 0, 0));
    EXPECT_TRUE(f.isColor(32, 32, 0, 0, 0));
    // Grey squares of side 7 in the corners.
    for (auto [x, y] : {std::pair{0, 0}, {6, 6}, {63, 63}, {57, 0}, {0, 57}})
        EXPECT_TRUE(f.isColor(x, y, 0.5f, 0.5f, 0.5f)) << x << "," << y;
    EXPECT_TRUE(f.isColor(7, 7, 0, 0, 0));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    state.thickViewBorder = false;
    state.isActiveView = false;
    glview::clearTo(0, 0, 0);
    glDrawViewBorder(scene, state);
    const Frame thin = glview::readFrame(64, 64);
    for (auto [x, y] : {std::pair{32, 63}, {63, 32}, {32, 0}, {0, 32}})
        EXPECT_TRUE(thin.isColor(x, y, 0.237f, 0.237f, 0.237f)) << x << "," << y;
    EXPECT_TRUE(thin.isColor(63, 63, 0.237f, 0.237f, 0.237f)) << "no corner squares";
    EXPECT_TRUE(thin.isColor(32, 62, 0, 0, 0));
}

// On black with blending: a line of grey g at alpha a shows g x a.
TEST_F(ScreenOverlaysTest, TwelfthFieldsMarkTheThirdsAndTheMiddleMoreStronglyAndTheCentreIsCrossed) {
    ViewDisplayState state = open(96, 96, 96, 96);
    state.grid12Field = true;
    glview::clearTo(0, 0, 0);
    glDrawFrameGuides(scene, state);
    const Frame f = glview::readFrame(96, 96);
    for (int k = 1; k <= 11; ++k) {
        const float expected = (k == 3 || k == 9) ? 0.18f : (k == 6 ? 0.15f : 0.07f);
        // Horizontal line k at y = 8k, seen in column 20; vertical line k at x = 8k, seen in row 20.
        EXPECT_NEAR(f.maxIn(0, 20, 20, 8 * k - 1, 8 * k), expected, 0.01f) << "row line " << k;
        EXPECT_NEAR(f.maxIn(0, 8 * k - 1, 8 * k, 20, 20), expected, 0.01f) << "column line " << k;
        EXPECT_NEAR(f.red(20, 8 * k + 3), 0.0f, 0.001f);
    }
    // The centre cross reaches W / 12 = 8 pixels each way and blends over the middle lines.
    EXPECT_NEAR(f.maxIn(0, 47, 48, 44, 44), 0.15f * 0.9f + 0.07f, 0.01f);
    EXPECT_NEAR(f.maxIn(0, 47, 48, 30, 30), 0.15f, 0.01f);
}

TEST_F(ScreenOverlaysTest, SafeAreasAreInsetFromTheFrameInsideTheLetterbox) {
    ViewDisplayState state = open(800, 400, 640, 480);
    state.gridActionSafe = state.gridTitleSafe = true;
    glview::clearTo(0, 0, 0);
    glDrawFrameGuides(scene, state);
    const Frame f = glview::readFrame(800, 400);
    // The frame: L = 133, R = 800 - 133, W = 400 x 4 / 3, F = 400.
    const double W = 400.0 * 4.0 / 3.0, L = 133.0, R = 667.0;
    for (double inset : {0.05, 0.1}) {
        const int left = static_cast<int>(L + inset * W), right = static_cast<int>(R - inset * W);
        const int bottom = static_cast<int>(inset * 400.0), top = static_cast<int>(400.0 - inset * 400.0);
        EXPECT_NEAR(f.maxIn(0, left - 1, left + 1, 200, 200), 0.15f, 0.01f) << inset;
        EXPECT_NEAR(f.maxIn(0, right - 1, right + 1, 200, 200), 0.15f, 0.01f) << inset;
        EXPECT_NEAR(f.maxIn(0, 400, 400, bottom - 1, bottom + 1), 0.15f, 0.01f) << inset;
        EXPECT_NEAR(f.maxIn(0, 400, 400, top - 1, top + 1), 0.15f, 0.01f) << inset;
    }
    EXPECT_EQ(f.maxIn(0, 0, 150, 100, 300), 0.0f) << "nothing left of the action-safe line";
    EXPECT_EQ(f.maxIn(0, 215, 380, 100, 190), 0.0f) << "nothing inside the title-safe area but the cross";
}

TEST_F(ScreenOverlaysTest, CursorBoxAndMarqueeAreMeasuredFromTheTopAndDrawnOnlyWhenPresent) {
    ViewDisplayState state = open(64, 64, 64, 64);
    glview::clearTo(0, 0, 0);
    glDrawCursorBoxes(scene, state); // the defaults: all absent
    EXPECT_EQ(glview::readFrame(64, 64).maxIn(0, 0, 63, 0, 63), 0.0f);
    state.marqueeX0 = state.marqueeX1 = 10;
    state.marqueeY0 = state.marqueeY1 = 10;
    glDrawCursorBoxes(scene, state); // a marquee of no size is absent too
    EXPECT_EQ(glview::readFrame(64, 64).maxIn(0, 0, 63, 0, 63), 0.0f);

    state.marqueeX1 = 40;
    state.marqueeY1 = 30;
    glDrawCursorBoxes(scene, state);
    Frame f = glview::readFrame(64, 64);
    // Corners at window rows 64 - 10 and 64 - 30.
    EXPECT_NEAR(f.maxIn(0, 25, 25, 53, 54), 0.9f, 0.01f);
    EXPECT_NEAR(f.maxIn(0, 25, 25, 33, 34), 0.9f, 0.01f);
    EXPECT_NEAR(f.maxIn(0, 39, 40, 44, 44), 0.9f, 0.01f);
    EXPECT_NEAR(f.maxIn(1, 25, 25, 53, 54), 0.2f, 0.01f);
    EXPECT_EQ(f.red(25, 44), 0.0f);

    state.marqueeX0 = state.marqueeY0 = -1;
    state.cursorBoxX = state.cursorBoxY = 20;
    state.cursorBoxWidth = 10;
    state.cursorBoxHeight = 6;
    glview::clearTo(0, 0, 0);
    glDrawCursorBoxes(scene, state);
    f = glview::readFrame(64, 64);
    // Centred on (20, 64 - 20): x from 15 to 25, y from 41 to 47, grey 0.75 without blending.
    EXPECT_NEAR(f.maxIn(0, 14, 15, 44, 44), 0.75f, 0.01f);
    EXPECT_NEAR(f.maxIn(0, 24, 25, 44, 44), 0.75f, 0.01f);
    EXPECT_NEAR(f.maxIn(0, 20, 20, 46, 47), 0.75f, 0.01f);
    EXPECT_EQ(f.red(20, 44), 0.0f);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
}

TEST_F(ScreenOverlaysTest, OfflineModeDrawsRedBandsWithTheBannerTopAndBottom) {
    ViewDisplayState state = open(200, 100, 200, 100);
    glview::clearTo(0, 0, 0);
    glDrawOfflineBorder(state);
    EXPECT_EQ(glview::readFrame(200, 100).maxIn(0, 0, 199, 0, 99), 0.0f) << "online: nothing";

    OfflineHost host;
    GLViewHost::install(&host);
    glDrawOfflineBorder(state);
    GLViewHost::install(nullptr);
    const Frame f = glview::readFrame(200, 100);
    // Bands 27 pixels wide along the four sides in red at 0.1.
    EXPECT_TRUE(f.isColor(5, 50, 0.1f, 0.0f, 0.0f));
    EXPECT_TRUE(f.isColor(195, 50, 0.1f, 0.0f, 0.0f));
    EXPECT_TRUE(f.isColor(10, 5, 0.1f, 0.0f, 0.0f));
    EXPECT_TRUE(f.isColor(10, 95, 0.1f, 0.0f, 0.0f));
    EXPECT_TRUE(f.isColor(100, 50, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(f.isColor(10, 0, 0.0f, 0.0f, 0.0f)) << "the bottom band starts one pixel up";
    // The 128 x 16 banner, centred, once in each band; white letters.
    EXPECT_GT(f.maxIn(1, 36, 163, 9, 23), 0.9f);
    EXPECT_GT(f.maxIn(1, 36, 163, 78, 93), 0.9f);
    EXPECT_EQ(f.maxIn(1, 0, 35, 0, 99), 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(ScreenOverlaysTest, OverlaysRestoreTheMatricesAndTheMatrixMode) {
    ViewDisplayState state = open(64, 48, 640, 360);
    state.gridActionSafe = state.showFrameGuides = true;
    state.marqueeX0 = state.marqueeY0 = 1;
    state.marqueeX1 = state.marqueeY1 = 20;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
    glMatrixMode(GL_TEXTURE);
    GLdouble before[16], after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, before);
    glDrawLetterbox(scene, state);
    glDrawViewBorder(scene, state);
    glDrawFrameGuides(scene, state);
    glDrawCursorBoxes(scene, state);
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_TEXTURE);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
