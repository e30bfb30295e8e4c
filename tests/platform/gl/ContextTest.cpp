// Tests of Context: a window context draws into its buffer and swap buffers shows it in the window.
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

using namespace gltest;
namespace kw = kinemora::win;

// These cases drive wgl contexts through drawing, swapping, resizing, sharing, deletion and loss
// of their window, and check the result in GL pixels, captured window pixels or bitmap memory.
// Most follow one order: a window or memory device context gets its pixel format, then a context
// is created and made current, and only then do GL calls have a target. Colours compare as
// 0xRRGGBB. GL counts rows from the bottom and a capture from the top, so y is flipped between the
// two.
TEST(ContextTest, AWindowContextDrawsIntoItsBufferAndSwapBuffersShowsItInTheWindow) {
    WindowContext w(64, 48);
    ASSERT_NE(w.context, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), w.context);
    EXPECT_EQ(wglGetCurrentDC(), w.dc);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);
    clearAndDrawTriangle(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    // The triangle's corners fall at pixels (16, 12), (48, 12) and (16, 36). For (20, 14) the
    // shares 4/32 + 2/24 stay below 1, so it is inside; for (44, 34) 28/32 + 22/24 exceeds 1.
    EXPECT_EQ(readPixel(20, 14), 0xFF0000u); // inside the triangle (lower left)
    EXPECT_EQ(readPixel(44, 34), 0x0000FFu); // upper right stays clear
    ASSERT_TRUE(SwapBuffers(w.dc));
    kw::dispatchPending();
    const kw::Capture shown = kw::captureWindow(w.window);
    ASSERT_EQ(shown.width, 64);
    // The window's rows run top-down: GL row 14 is window row 48 - 1 - 14.
    EXPECT_EQ(shown.at(20, 33), 0xFF0000u);
    // GL row 34 is window row 48 - 1 - 34 = 13.
    EXPECT_EQ(shown.at(44, 13), 0x0000FFu);
    EXPECT_EQ(shown.at(0, 0), 0x0000FFu);
}

TEST(ContextTest, AResizedWindowGetsABufferOfItsNewSize) {
    WindowContext w(40, 30);
    clearAndDrawTriangle(0, 1, 0, 0, 0, 0);
    SwapBuffers(w.dc);
    MoveWindow(w.window, 20, 20, 80, 50, TRUE);
    SwapBuffers(w.dc); // shows the old frame, then sizes the buffer anew
    // GL sets the viewport from the window only when a context is first made current, so a resize
    // leaves it at 40 x 30 until this call.
    glViewport(0, 0, 80, 50);
    clearAndDrawTriangle(1, 1, 0, 0, 0, 0);
    SwapBuffers(w.dc);
    kw::dispatchPending();
    const kw::Capture shown = kw::captureWindow(w.window);
    ASSERT_EQ(shown.width, 80);
    // Column 79 lies beyond the old width of 40, so the yellow clear colour there shows that the
    // buffer has grown.
    EXPECT_EQ(shown.at(79, 0), 0xFFFF00u);
}

TEST(ContextTest, ATextureMadeInOneContextIsDrawnInAnotherOfTheGroup) {
    WindowContext first(16, 16);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char green[4] = {0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and the quad would come out white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glFlush();

    // The constructor makes the second context current, so everything from here on, glIsTexture
    // included, asks that context and not the first.
    WindowContext second(16, 16, 100, 20);
    ASSERT_TRUE(wglShareLists(first.context, second.context));
    ASSERT_TRUE(glIsTexture(texture));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // White leaves the texel's green unchanged when the two are multiplied.
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    EXPECT_EQ(readPixel(8, 8), 0x00FF00u);
    glDeleteTextures(1, &texture);
}

TEST(ContextTest, DeletingTheCurrentContextLeavesNoneCurrentAndItsHandleStale) {
    HWND window = makeWindow(8, 8);
    HDC dc = GetDC(window);
    ASSERT_TRUE(setWindowFormat(dc));
    HGLRC context = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    ASSERT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_FALSE(wglDeleteContext(context));
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_FALSE(wglShareLists(context, context));
    HGLRC next = wglCreateContext(dc);
    EXPECT_NE(next, context) << "handles are never used twice";
    // Releasing succeeds even though no context is current.
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    wglDeleteContext(next);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST(ContextTest, AContextOnAMemoryDeviceContextDrawsStraightIntoTheBitmap) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info;
    info.bmiHeader.biWidth = 20;
    info.bmiHeader.biHeight = 10; // bottom-up, like the GL's rows
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // The bitmap must be selected before the pixel format is set, as it is the surface drawn on.
    // The former one is kept to be put back before the deletion, since a selected bitmap can't be
    // deleted.
    HGDIOBJ old = SelectObject(memory, bitmap);
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 32;
    const int format = ChoosePixelFormat(memory, &pfd);
    ASSERT_TRUE(SetPixelFormat(memory, format, &pfd));
    HGLRC context = wglCreateContext(memory);
    ASSERT_TRUE(wglMakeCurrent(memory, context));
    glViewport(0, 0, 20, 10);
    // The scissor box limits the clear to columns 0 to 9, so column 15 keeps the black of the new
    // bitmap.
    glScissor(0, 0, 10, 10);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The pixels are read through the raw pointer next, so the drawing must be complete by then.
    glFinish();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    // A 32-bit bitmap stores blue, green, red: index 2 is red and index 0 blue.
    EXPECT_EQ(pixels[2], 255) << "red of the bottom left pixel";
    EXPECT_EQ(pixels[0], 0);
    // GetPixel counts from the top, so y = 9 is the bottom one of 10 rows.
    EXPECT_EQ(GetPixel(memory, 0, 9), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 15, 9), RGB(0, 0, 0));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST(ContextTest, AContextLeftCurrentOnADestroyedWindowStopsDrawingThereWhenTheBufferGoes) {
    HWND doomed = makeWindow(16, 16);
    HDC doomedDC = GetDC(doomed);
    ASSERT_TRUE(setWindowFormat(doomedDC));
    HGLRC drawing = wglCreateContext(doomedDC);
    // This context is never made current; it exists so that deleting it triggers the cleanup while
    // the other is still current.
    HGLRC other = wglCreateContext(doomedDC);
    ASSERT_TRUE(wglMakeCurrent(doomedDC, drawing));
    glClear(GL_COLOR_BUFFER_BIT);
    DestroyWindow(doomed);
    ASSERT_TRUE(wglDeleteContext(other)); // forgets the dead window's buffer
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // Losing its buffer ended the context's being current, but its handle is still valid and can
    // be deleted once.
    EXPECT_TRUE(wglDeleteContext(drawing));
    ReleaseDC(doomed, doomedDC);
}

TEST(ContextTest, AWindowWiderThanMesaDrawsGetsNoBuffer) {
    HWND wide = makeWindow(20000, 4);
    HDC dc = GetDC(wide);
    ASSERT_TRUE(setWindowFormat(dc));
    HGLRC context = wglCreateContext(dc);
    // The width does not stop the context from being created; the failure comes when it is made
    // current, as the buffer is needed then.
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    wglDeleteContext(context);
    ReleaseDC(wide, dc);
    DestroyWindow(wide);
}
