// A scene view's paint read back from Mesa: the renderer's own offscreen render of the same state, GLU's
// projection of marked world points, one paint per idle walk, and no paint inside a paint.
#include <gtest/gtest.h>

#include "platform/gl/OpenGL.h"

#include <cmath>
#include <vector>

#include "SceneViewFixture.h"
#include "SceneViewReadBack.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "render/gl/ViewGL.h"
#include "toolkit/ovMessageLoop.h"
#include "platform/sys/Sanitizers.h"

using viewtest::SceneViewFixture;

namespace {

// The view a draw hook paints from inside another view's paint.
VellSceneView* innerView = nullptr;
int innerPaints = -1;

class SceneViewPaintTest : public SceneViewFixture {
protected:
    // Mesa 22.3's llvmpipe reads memory it has freed on the first draw through a newly compiled fragment program
    // that samples a texture, as the road's composite does; under the address sanitizer that read faults inside
    // Mesa now and then, so these paints are left to the default build (the render road's tests do the same).
    void SetUp() override {
#if defined(KINEMORA_ADDRESS_SANITIZER)
        GTEST_SKIP() << "Mesa's fault on a fragment program's first draw";
#endif
        SceneViewFixture::SetUp();
    }

    VellSceneView& paintedView() {
        twoSquares();
        VellSceneView& view = makeView("|CamTop");
        view.setBounds(ovRect(0, 0, kWidth, kHeight));
        ViewDisplayState& s = view.displayState();
        s.clearColor = RGBAColor{0, 0, 0, 1};
        s.setBackgroundColor(RGBAColor{0, 0, 0, 1});
        s.showBackgroundPicture = false;
        s.showFloor = false;
        s.quality.antiAliasFactor = 1;
        s.shadingMode = 2;
        s.useMemberLists = false;
        return view;
    }
    // Paints with the view's context current afterwards and reads it back, rows bottom-up, bytes r, g, b, a.
    std::vector<unsigned char> paintAndRead(VellSceneView& view) {
        return viewtest::paintAndReadBack(view, kWidth, kHeight);
    }
    // The centre of the pixels of one colour, in OpenGL window coordinates.
    static bool centreOf(const std::vector<unsigned char>& bytes, int channel, double& x, double& y) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int row = 0; row < kHeight; ++row)
            for (int col = 0; col < kWidth; ++col) {
                const unsigned char* p = &bytes[(size_t(row) * kWidth + col) * 4];
                bool match = p[channel] > 200;
                for (int other = 0; other < 3; ++other) match = match && (other == channel || p[other] < 50);
                if (!match) continue;
                sx += col + 0.5, sy += row + 0.5, ++n;
            }
        if (n == 0) return false;
        x = sx / n, y = sy / n;
        return true;
    }
};

} // namespace

TEST_F(SceneViewPaintTest, ThePaintIsTheRenderersOwnOffscreenRenderOfTheSameState) {
    VellSceneView& view = paintedView();
    const std::vector<unsigned char> shown = paintAndRead(view);
    ASSERT_EQ(view.paintCount(), 1);

    ViewDisplayState same = view.paintState();
    same.viewWidth = kWidth;
    same.viewHeight = kHeight;
    ASSERT_EQ(renderer.drawView(nullptr, nullptr, nullptr, scene, same, false), 0);
    ViewGL* target = renderer.renderContext()->mainTarget();
    ASSERT_NE(target, nullptr);
    target->begin(false);
    std::vector<unsigned char> offscreen(shown.size());
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, offscreen.data());
    target->end();
    int differing = 0, red = 0;
    for (size_t i = 0; i < shown.size(); i += 4) {
        for (int c = 0; c < 3; ++c) differing += shown[i + c] != offscreen[i + c];
        red += shown[i] > 200 && shown[i + 1] < 50;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(red, 100) << "the red square is in view";
}

TEST_F(SceneViewPaintTest, MarkedWorldPointsStandWhereGluProjectPutsThem) {
    VellSceneView& view = paintedView();
    const std::vector<unsigned char> shown = paintAndRead(view);
    // The camera's matrices as the view's draw sets them up.
    ViewDisplayState same = view.paintState();
    same.viewWidth = kWidth;
    same.viewHeight = kHeight;
    glViewport(0, 0, kWidth, kHeight);
    glSetupCamera(same, *top);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    struct Mark {
        Vector3 world;
        int channel;
    } marks[] = {{Vector3(0, 0, 0), 0}, {Vector3(-22, 12, 0), 1}};
    for (const Mark& m : marks) {
        GLdouble wx = 0, wy = 0, wz = 0;
        ASSERT_EQ(gluProject(m.world.x, m.world.y, m.world.z, model, projection, viewport, &wx, &wy, &wz), GL_TRUE);
        double x = 0, y = 0;
        ASSERT_TRUE(centreOf(shown, m.channel, x, y)) << "channel " << m.channel;
        EXPECT_NEAR(x, wx, 1.0) << "channel " << m.channel;
        EXPECT_NEAR(y, wy, 1.0) << "channel " << m.channel;
    }
}

TEST_F(SceneViewPaintTest, ChangesBeforeTheIdleWalkGiveOnePaintAndAPaintInsideAPaintDrawsNothing) {
    VellSceneView& view = paintedView();
    ovDocumentWindows().append(parent.get());
    ovRepaintAll();
    const int before = view.paintCount();
    view.redraw();
    view.setBackground(0.1f, 0.2f, 0.3f, 1.0f);
    view.redraw();
    view.invalidate();
    ovRepaintAll();
    EXPECT_EQ(view.paintCount(), before + 1);
    ovRepaintAll();
    EXPECT_EQ(view.paintCount(), before + 1) << "nothing marked, nothing painted";

    VellSceneView& other = makeView("|CamTop");
    innerView = &other;
    innerPaints = -1;
    sceneDrawHooks().drawViewBorder = [](SceneX&, const ViewDisplayState&) {
        ovEvent event;
        const int was = innerView->paintCount();
        innerView->onPaint(event);
        innerPaints = innerView->paintCount() - was;
    };
    view.displayState().showViewBorder = true;
    paintAndRead(view);
    sceneDrawHooks() = SceneDrawHooks();
    EXPECT_EQ(innerPaints, 0) << "the inner paint returned at once";
    EXPECT_FALSE(VellSceneView::painting()) << "the flag is cleared on the way out";
    ovDocumentWindows().removeAt(ovDocumentWindows().indexOf(parent.get()), 1);
}
