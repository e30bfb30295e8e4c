// Tests of Pbuffer: a float pbuffer draws with its own context and binds as a rectangle texture.
#include <gtest/gtest.h>

#include <vector>

#include "GLTestSupport.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/WglExtensions.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

using namespace gltest;

namespace {

// Checks pbuffers through WGL and OpenGL functions that are looked up by name at run time. The
// fixture makes a window with a current context, then SetUp fills in the function pointers the
// tests call. In the first test, colours cleared into a float pbuffer under a second context are
// read back through a rectangle texture in the window's context. The other two pin down when
// binding or creation has to be refused.
template <class F>
F entry(const char* name) {
    // The cast checks nothing, so F has to be the function's exact pointer type, calling
    // convention included.
    return reinterpret_cast<F>(wglGetProcAddress(name));
}

struct PbufferTest : ::testing::Test {
    // Runs after the fixture's members are built, so main's context is already current during
    // these lookups.
    void SetUp() override {
        choose = entry<WglChoosePixelFormatARB>("wglChoosePixelFormatARB");
        create = entry<WglCreatePbufferARB>("wglCreatePbufferARB");
        destroy = entry<WglDestroyPbufferARB>("wglDestroyPbufferARB");
        getDC = entry<WglGetPbufferDCARB>("wglGetPbufferDCARB");
        releaseDC = entry<WglReleasePbufferDCARB>("wglReleasePbufferDCARB");
        query = entry<WglQueryPbufferARB>("wglQueryPbufferARB");
        bindTexImage = entry<WglBindTexImageARB>("wglBindTexImageARB");
        releaseTexImage = entry<WglReleaseTexImageARB>("wglReleaseTexImageARB");
        bindFramebuffer = entry<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT");
    }

    // Asks for at most one format that meets a zero-terminated list of key and value pairs. Pixel
    // format indices start at 1, so 0 can stand for "no match".
    int floatFormat() {
        const int list[] = {
            WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_FLOAT_COMPONENTS_NV, 1, WGL_BIND_TO_TEXTURE_RECTANGLE_FLOAT_RGBA_NV, 1, 0};
        int format = 0;
        UINT count = 0;
        choose(main.dc, list, nullptr, 1, &format, &count);
        return count ? format : 0;
    }

    WindowContext main{32, 32};
    WglChoosePixelFormatARB choose = nullptr;
    WglCreatePbufferARB create = nullptr;
    WglDestroyPbufferARB destroy = nullptr;
    WglGetPbufferDCARB getDC = nullptr;
    WglReleasePbufferDCARB releaseDC = nullptr;
    WglQueryPbufferARB query = nullptr;
    WglBindTexImageARB bindTexImage = nullptr;
    WglReleaseTexImageARB releaseTexImage = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
};

} // namespace

TEST_F(PbufferTest, AFloatPbufferDrawsWithItsOwnContextAndBindsAsARectangleTexture) {
    const int attributes[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_FLOAT_RGBA_NV, WGL_TEXTURE_TARGET_ARB,
                              WGL_TEXTURE_RECTANGLE_NV, 0};
    HPBUFFERARB pbuffer = create(main.dc, floatFormat(), 40, 20, attributes);
    ASSERT_NE(pbuffer, nullptr);
    // The starting values are the opposite of what is expected, so a query that succeeds without
    // writing its result still fails the test.
    int width = 0, height = 0, lost = 1;
    EXPECT_TRUE(query(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    EXPECT_TRUE(query(pbuffer, WGL_PBUFFER_HEIGHT_ARB, &height));
    EXPECT_TRUE(query(pbuffer, WGL_PBUFFER_LOST_ARB, &lost));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(lost, 0);

    HDC pbufferDC = getDC(pbuffer);
    // The context comes from the window's device context but is made current on the pbuffer's, so
    // a context has to work on a surface it was not created from.
    HGLRC own = wglCreateContext(main.dc);
    ASSERT_TRUE(wglMakeCurrent(pbufferDC, own));
    GLint viewport[4] = {};
    // A context's viewport takes the size of the first surface it is made current on: 40 by 20
    // here, not the window's 32 by 32.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 20);
    // Values above 1 survive: the picture is float.
    glClearColor(2.0f, 0.5f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Binding framebuffer 0 goes back to the pbuffer, not to some hidden buffer.
    bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    glEnable(GL_SCISSOR_TEST);
    // Clears obey the scissor box, so the blue clear changes pixel (0, 0) alone and the rest keeps
    // the first colour.
    glScissor(0, 0, 1, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glFlush();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The two contexts share no objects, so the texture has to be generated and bound after the
    // switch to the one that reads it.
    ASSERT_TRUE(wglMakeCurrent(main.dc, main.context));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE, texture);
    ASSERT_TRUE(bindTexImage(pbuffer, WGL_FRONT_LEFT_ARB));
    // glGetTexImage gets no buffer size, so the vector must hold the whole picture: 40 * 20 * 4 =
    // 3200 floats.
    std::vector<float> pixels(40 * 20 * 4);
    glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, GL_FLOAT, pixels.data());
    EXPECT_FLOAT_EQ(pixels[0 * 4 + 2], 1.0f); // the scissored corner
    // Pixel 5 of the bottom row lies outside the scissored corner. A buffer clamped to 1 would
    // give 1.0 here.
    EXPECT_FLOAT_EQ(pixels[5 * 4 + 0], 2.0f);
    EXPECT_FLOAT_EQ(pixels[5 * 4 + 1], 0.5f);
    // The last pixel, x = 39 and y = 19: (19 * 40 + 39) * 4 + 2 = 3198, its blue value.
    EXPECT_FLOAT_EQ(pixels[(19 * 40 + 39) * 4 + 2], 0.25f);
    EXPECT_TRUE(releaseTexImage(pbuffer, WGL_FRONT_LEFT_ARB));
    EXPECT_FALSE(releaseTexImage(pbuffer, WGL_FRONT_LEFT_ARB)) << "not bound any more";

    glDeleteTextures(1, &texture);
    wglDeleteContext(own);
    EXPECT_EQ(releaseDC(pbuffer, pbufferDC), 1);
    EXPECT_TRUE(destroy(pbuffer));
    EXPECT_FALSE(destroy(pbuffer));
    EXPECT_EQ(wglGetCurrentContext(), main.context);
}

TEST_F(PbufferTest, APbufferCannotBeATextureOfTheContextDrawingIntoIt) {
    const int attributes[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB, WGL_TEXTURE_TARGET_ARB,
                              WGL_TEXTURE_RECTANGLE_NV, 0};
    HPBUFFERARB pbuffer = create(main.dc, GetPixelFormat(main.dc), 8, 8, attributes);
    ASSERT_NE(pbuffer, nullptr);
    HDC dc = getDC(pbuffer);
    // The same context now draws into the pbuffer and would sample from it, so the bind must fail.
    // Once it is back on the window, the same texture accepts the same pbuffer.
    ASSERT_TRUE(wglMakeCurrent(dc, main.context));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE, texture);
    EXPECT_FALSE(bindTexImage(pbuffer, WGL_FRONT_LEFT_ARB));
    ASSERT_TRUE(wglMakeCurrent(main.dc, main.context));
    glBindTexture(GL_TEXTURE_RECTANGLE, texture);
    EXPECT_TRUE(bindTexImage(pbuffer, WGL_FRONT_LEFT_ARB));
    glDeleteTextures(1, &texture);
    destroy(pbuffer);
}

TEST_F(PbufferTest, BadRequestsMakeNoPbuffer) {
    // Float texture data goes with rectangle targets, so a 2D target is refused even with a float
    // pixel format.
    const int floatInto2D[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_FLOAT_RGBA_NV, WGL_TEXTURE_TARGET_ARB,
                               WGL_TEXTURE_2D_ARB, 0};
    // Here the texture format asks for floats while the window's pixel format stores eight-bit
    // components.
    const int floatOnEightBit[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_FLOAT_RGBA_NV, 0};
    const int unknown[] = {0x7777, 1, 0};
    EXPECT_EQ(create(main.dc, floatFormat(), 8, 8, floatInto2D), nullptr);
    EXPECT_EQ(create(main.dc, GetPixelFormat(main.dc), 8, 8, floatOnEightBit), nullptr);
    EXPECT_EQ(create(main.dc, GetPixelFormat(main.dc), 8, 8, unknown), nullptr);
    // Sizes are checked at both ends: a zero width and one of 100000 both give null.
    EXPECT_EQ(create(main.dc, GetPixelFormat(main.dc), 0, 8, nullptr), nullptr);
    EXPECT_EQ(create(main.dc, GetPixelFormat(main.dc), 100000, 8, nullptr), nullptr);
    EXPECT_EQ(create(main.dc, 99, 8, 8, nullptr), nullptr);
    EXPECT_EQ(create(nullptr, GetPixelFormat(main.dc), 8, 8, nullptr), nullptr);
}
