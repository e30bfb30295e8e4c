// The share group and a window context for the renderer's OpenGL tests.
#include "RenderGLTestSupport.h"

#include "platform/gl/GLRegistry.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "render/gl/SharedGLContexts.h"

namespace rendergl {

namespace {

// Opens a real window with its own OpenGL context for a test, draws or reads textures in it and
// takes it down again. SetUp and resizeWindow both go through openWindow, which fills the window,
// dc and context members and leaves that context current; closeWindow undoes this and has to run
// before the members are filled anew. The window class is registered once per process, by the
// initialiser of a static local. After the last test an environment checks that the layer's
// registry is empty.
const char* windowClass() {
    static const char* name = [] {
        WNDCLASSA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "RenderGLTestWindow";
        RegisterClassA(&wc);
        return "RenderGLTestWindow";
    }();
    return name;
}

} // namespace

void SharedGroupTest::SetUp() {
    openWindow(64, 64);
}

void SharedGroupTest::openWindow(int width, int height) {
    window = CreateWindowExA(0, windowClass(), "render gl", WS_POPUP | WS_VISIBLE, 10, 10, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    createWindowGLContext(window, context, dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
}

void SharedGroupTest::closeWindow() {
    // The order runs from the inside out: the context is detached and deleted while its dc is
    // still held, the dc is released while its window exists, and the window goes last.
    detachGLContext(context, dc);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

void SharedGroupTest::resizeWindow(int width, int height) {
    closeWindow();
    openWindow(width, height);
}

void SharedGroupTest::TearDown() {
    closeWindow();
    releaseSharedGLContexts();
}

std::vector<float> drawRectangleTextureAndRead(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, and rectangle textures take coordinates in texels, so texel (x, y)
    // lands on pixel (x, y) without scaling.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_RECTANGLE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(static_cast<float>(width), 0);
    glVertex2f(static_cast<float>(width), 0);
    glTexCoord2f(static_cast<float>(width), static_cast<float>(height));
    glVertex2f(static_cast<float>(width), static_cast<float>(height));
    glTexCoord2f(0, static_cast<float>(height));
    glVertex2f(0, static_cast<float>(height));
    glEnd();
    glDisable(GL_TEXTURE_RECTANGLE);
    std::vector<float> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

std::vector<float> readTexture2D(int width, int height) {
    std::vector<float> pixels(static_cast<size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
}

} // namespace rendergl

namespace {

// After every test has released what it made, the layer holds no context and no pbuffer: the
// share group was torn down whole.
class NothingLeftEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(kinemora::gl::GLRegistry::instance().contexts().empty());
        EXPECT_TRUE(kinemora::gl::GLRegistry::instance().pbuffers().empty());
    }
};

// Runs during static initialisation, before the tests start. The framework takes ownership of the
// object; the variable is there so that the call can be made at namespace scope.
const auto* nothingLeft = ::testing::AddGlobalTestEnvironment(new NothingLeftEnvironment);

} // namespace
