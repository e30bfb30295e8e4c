// The exact OpenGL calls of the overlays and aids, read from an apitrace of this program drawing them: the
// program runs itself under `apitrace trace` (with Mesa's OSMesa as the library the tracer forwards to) and the
// dump must hold the parameters the drawing is specified with, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "TraceRunSupport.h"
#include "DrawnSpringSystem.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ScreenOverlaysGL.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "platform/sys/Sanitizers.h"

namespace {

constexpr const char* kSubjectVariable = "KINEMORA_OVERLAY_TRACE_SUBJECT";

class OverlayTraceSubject : public rendergl::SharedGroupTest {};

// Drawn only when the tracing test runs this program under apitrace.
TEST_F(OverlayTraceSubject, Draw) {
    if (!std::getenv(kSubjectVariable)) GTEST_SKIP() << "run by OverlayTrace.ParametersOfTheDrawing";
    resizeWindow(800, 400);
    glViewport(0, 0, 800, 400);
    SceneX scene;
    ViewDisplayState state = glview::viewState(800, 400);
    state.frameWidth = 640;
    state.frameHeight = 480;
    state.setBackgroundColor(RGBAColor{1, 1, 1, 1});
    letterboxMargins(state, state.letterboxX, state.letterboxY);
    glDrawLetterbox(scene, state);
    state.thickViewBorder = state.isActiveView = true;
    state.viewBorderWidth = 3;
    glDrawViewBorder(scene, state);
    state.grid12Field = true;
    glDrawFrameGuides(scene, state);
    const char text[] = {static_cast<char>(200), 0};
    glDrawWindowText(state, text, 0, 0, false, nullptr);
    glview::lookAtExtents(state, -400, 400, -200, 200, 800);
    glDrawWindArrow(state, Vector3(0, 1, 0));
    ObjectP* cloth = ObjectP::createCubeObject(&scene, "Cloth", 1, 1, 1);
    DrawnSpringSystem system;
    system.addParticle(Vector3(0, 0, 0), true);
    ovSpringSystem::attach(cloth, &system);
    glDrawSpringSystem(state, *cloth);
    ovSpringSystem::attach(cloth, nullptr);
    glDrawAxisCross(state, Matrix4(), Vector3(1, 2, 3), AxisCrossStyle{true, true, false});
    glview::lookAtExtents(state, -14, 114, -64, 64, 128);
    state.showGrid2D = state.profileEditMode = true;
    state.profileVertical = false;
    state.grid2DSpacing = 10;
    state.grid2DAlpha = 0.5;
    state.color(ViewDisplayState::kGrid2DColor) = RGBAColor{1, 1, 1, 1};
    glDrawProfileGrid(scene, state, 0.0);
}

TEST(OverlayTrace, ParametersOfTheDrawing) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer's preload cannot come before the address sanitizer";
#endif
    if (!gltrace::onPath("apitrace")) GTEST_SKIP() << "apitrace is not installed";
    const std::string dump = gltrace::traceOfSubject(kSubjectVariable, "OverlayTraceSubject.Draw");
    ASSERT_NE(dump.find("glOrtho("), std::string::npos) << "no trace was written";

    const std::vector<std::string> expected = {
        // Window pixels over the 800 x 400 viewport; the 640 x 480 frame leaves margins of 133.
        "glOrtho(left = 0, right = 800, bottom = 0, top = 400, zNear = -1, zFar = 1)",
        "glVertex2d(x = 133, y = -1)",
        "glVertex2d(x = 666, y = -1)",
        "glBlendFunc(sfactor = GL_SRC_ALPHA, dfactor = GL_ONE_MINUS_SRC_ALPHA)",
        "glColor4f(red = 0, green = 0, blue = 0, alpha = 0.3)",
        "glRectd(x1 = 0, y1 = 0, x2 = 133, y2 = 401)",
        "glRectd(x1 = 666, y1 = 0, x2 = 801, y2 = 401)",
        // The active view's thick border and its corner squares of side 3 + 2.
        "glColor4f(red = 1, green = 0.91, blue = 0, alpha = 1)",
        "glVertex2d(x = 799.5, y = 0.5)",
        "glColor4f(red = 0.237, green = 0.237, blue = 0.237, alpha = 1)",
        "glRectd(x1 = 0, y1 = 0, x2 = 5, y2 = 5)",
        // The twelfths: the third at 400 / 12 x 3 = 100 above the frame's bottom, stronger.
        "glColor4f(red = 0.6, green = 0.6, blue = 0.6, alpha = 0.3)",
        "glVertex2d(x = 133, y = 100)",
        // The glyph of code 200 from row 12, column 8 of the atlas, filtered and blended.
        "glTexParameteri(target = GL_TEXTURE_2D, pname = GL_TEXTURE_MIN_FILTER, param = GL_LINEAR_MIPMAP_LINEAR)",
        "glTexParameteri(target = GL_TEXTURE_2D, pname = GL_TEXTURE_MAG_FILTER, param = GL_LINEAR)",
        "glBlendFunc(sfactor = GL_SRC_ALPHA, dfactor = GL_ONE_MINUS_SRC_ALPHA)",
        "glTexCoord2d(s = 0.5, t = 0.8125)",
        "glVertex2d(x = 0, y = 384)",
        // The wind arrow.
        "glLineWidth(width = 2)",
        "glColor4f(red = 0.7, green = 0.7, blue = 1, alpha = 0.25)",
        "glVertex3d(x = 0, y = 0, z = 50)",
        // A fixed particle in blue, points of 5.
        "glPointSize(size = 5)",
        "glColor3f(red = 0, green = 0, blue = 1)",
        // A big thick cross: half length 10.
        "glLineWidth(width = 2)",
        "glVertex3d(x = -9, y = 2, z = 3)",
        "glVertex3d(x = 1, y = 2, z = 13)",
        "glLineWidth(width = 1)",
        // The bevel-profile grid at one unit per pixel: lines at half alpha outside the band, the ticks, and
        // the labels one text line D = 16 from the band, their glyphs 13 x 16 units scaled by 40 / 75.
        "glColor4f(red = 1, green = 1, blue = 1, alpha = 0.5)",
        "glVertex3d(x = 0, y = -65, z = -1000)",
        "glVertex3d(x = 0, y = -20, z = -1000)",
        "glVertex3d(x = 0, y = -18, z = -999)",
        "glVertex3d(x = -14, y = 37.6, z = -1000)",
        "glVertex3d(x = 2, y = -21.6, z = -1000)",
    };
    gltrace::expectCallsInOrder(dump, expected);
}

} // namespace
