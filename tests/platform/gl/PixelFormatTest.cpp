// Tests of PixelFormat: a window keeps the first format for all its device contexts.
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "platform/gl/WglExtensions.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

using namespace gltest;

namespace {

// Checks how pixel formats are chosen, described and set, and which extension functions can be
// looked up. The fixture gives each of its tests a fresh window and device context with no format
// set, which matters because a window's format cannot be changed once it is set. Formats are found
// either through a PIXELFORMATDESCRIPTOR or through an attribute list, and the result is then
// described again to see what was really picked. The last test needs no fixture and makes its own
// window with a context.
struct PixelFormatTest : ::testing::Test {
    void SetUp() override {
        window = makeWindow(32, 32);
        dc = GetDC(window);
    }
    // The device context goes back first, while the window it belongs to still exists.
    void TearDown() override {
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
    HWND window = nullptr;
    HDC dc = nullptr;
};

} // namespace

TEST_F(PixelFormatTest, AWindowKeepsTheFirstFormatForAllItsDeviceContexts) {
    // 0 means that no format is set. It also shows that makeWindow leaves the choice to the test.
    EXPECT_EQ(GetPixelFormat(dc), 0);
    ASSERT_TRUE(setWindowFormat(dc));
    const int format = GetPixelFormat(dc);
    PIXELFORMATDESCRIPTOR pfd;
    // On success DescribePixelFormat returns the highest format index, so any positive value will
    // do.
    ASSERT_GT(DescribePixelFormat(dc, format, sizeof pfd, &pfd), 0);
    EXPECT_TRUE(pfd.dwFlags & PFD_DRAW_TO_WINDOW);
    EXPECT_TRUE(pfd.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_TRUE(pfd.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_EQ(pfd.cAlphaBits, 8);
    EXPECT_GE(pfd.cDepthBits, 24);

    // This device context never had a format set through it, so the index it reports has to come
    // from the window.
    HDC second = GetDC(window);
    EXPECT_EQ(GetPixelFormat(second), format);
    // Picks a valid index that differs from the current one: format 1 gives 2, and any other, such
    // as 3, gives 1.
    const int other = format == 1 ? 2 : 1;
    EXPECT_FALSE(SetPixelFormat(second, other, &pfd));
    // Setting the format the window already has succeeds, so repeated setup with the same index
    // does no harm.
    EXPECT_TRUE(SetPixelFormat(second, format, &pfd));
    ReleaseDC(window, second);
}

TEST_F(PixelFormatTest, ABitmapDescriptorChoosesASingleBufferedGdiFormat) {
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
    // cColorBits is a single byte, hence the cast. The display's own depth is used because a
    // bitmap format should match it; the last check fixes that depth at 32.
    pfd.cColorBits = static_cast<BYTE>(GetDeviceCaps(dc, BITSPIXEL));
    pfd.cDepthBits = 32;
    // ChoosePixelFormat looks for the nearest match, not an exact one, so the flags that matter
    // are read back from the described format.
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_NE(format, 0);
    PIXELFORMATDESCRIPTOR described;
    DescribePixelFormat(dc, format, sizeof described, &described);
    EXPECT_TRUE(described.dwFlags & PFD_DRAW_TO_BITMAP);
    EXPECT_FALSE(described.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
}

TEST_F(PixelFormatTest, UnknownDeviceContextsAndFormatsAreRefused) {
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 1, sizeof pfd, &pfd), 0);
    EXPECT_EQ(DescribePixelFormat(dc, 99, sizeof pfd, &pfd), 0);
    // Indices count from 1, so 0 is as invalid as 99, which lies past the end of the list.
    EXPECT_FALSE(SetPixelFormat(dc, 0, &pfd));
    EXPECT_FALSE(SetPixelFormat(dc, 99, &pfd));
    // The flags are unchanged from the descriptor above; the colour-index pixel type alone now
    // makes the choice fail.
    pfd.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 0);
    // This also shows that the two refused SetPixelFormat calls left the window without a format.
    EXPECT_EQ(wglCreateContext(dc), nullptr) << "no pixel format set yet";
}

TEST_F(PixelFormatTest, AttributeListsFindTheEightBitAndFloatPbufferFormats) {
    // The fixture makes no context of its own, so these two lookups have to work with just a
    // window.
    auto choose = reinterpret_cast<WglChoosePixelFormatARB>(wglGetProcAddress("wglChoosePixelFormatARB"));
    auto attribute = reinterpret_cast<WglGetPixelFormatAttribivARB>(wglGetProcAddress("wglGetPixelFormatAttribivARB"));
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(attribute, nullptr);
    // Key and value pairs, ended by a lone 0. Bit counts are minimums, while switches such as
    // double buffering have to match exactly.
    const int eightBit[] = {WGL_SUPPORT_OPENGL_ARB,
                            1,
                            WGL_DRAW_TO_PBUFFER_ARB,
                            1,
                            WGL_PIXEL_TYPE_ARB,
                            WGL_TYPE_RGBA_ARB,
                            WGL_RED_BITS_ARB,
                            8,
                            WGL_GREEN_BITS_ARB,
                            8,
                            WGL_BLUE_BITS_ARB,
                            8,
                            WGL_ALPHA_BITS_ARB,
                            8,
                            WGL_DEPTH_BITS_ARB,
                            24,
                            WGL_DOUBLE_BUFFER_ARB,
                            1,
                            0};
    // The pairs stand in another order than above, since order carries no meaning in these lists.
    // Double buffering is asked to be off, unlike in the eight-bit list.
    const int floating[] = {WGL_SUPPORT_OPENGL_ARB,
                            1,
                            WGL_DRAW_TO_PBUFFER_ARB,
                            1,
                            WGL_RED_BITS_ARB,
                            16,
                            WGL_GREEN_BITS_ARB,
                            16,
                            WGL_BLUE_BITS_ARB,
                            16,
                            WGL_ALPHA_BITS_ARB,
                            16,
                            WGL_DEPTH_BITS_ARB,
                            24,
                            WGL_DOUBLE_BUFFER_ARB,
                            0,
                            WGL_PIXEL_TYPE_ARB,
                            WGL_TYPE_RGBA_ARB,
                            WGL_FLOAT_COMPONENTS_NV,
                            1,
                            WGL_BIND_TO_TEXTURE_RECTANGLE_FLOAT_RGBA_NV,
                            1,
                            0};
    int format = 0;
    UINT count = 0;
    // The 1 is the room in the output: a single index is written to format, and count tells how
    // many were found.
    ASSERT_TRUE(choose(dc, eightBit, nullptr, 1, &format, &count));
    ASSERT_EQ(count, 1u);
    // Answers come back in the order of this array, so values[0] is the red bits, values[1] the
    // float flag and values[2] the double-buffer flag. The eight-bit format gives 8, 0, 1 and the
    // float one 16, 1, 0.
    const int asked[] = {WGL_RED_BITS_ARB, WGL_FLOAT_COMPONENTS_NV, WGL_DOUBLE_BUFFER_ARB};
    int values[3] = {};
    // The 0 selects the main plane and the 3 is the number of entries in both arrays; the two must
    // have the same length.
    ASSERT_TRUE(attribute(dc, format, 0, 3, asked, values));
    EXPECT_EQ(values[0], 8);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 1);

    ASSERT_TRUE(choose(dc, floating, nullptr, 1, &format, &count));
    ASSERT_EQ(count, 1u);
    ASSERT_TRUE(attribute(dc, format, 0, 3, asked, values));
    EXPECT_EQ(values[0], 16);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], 0);

    const int impossible[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DEPTH_BITS_ARB, 64, 0};
    // A list that is well formed but met by no format is not an error: the call succeeds and count
    // is 0. A key that is not known makes the call itself fail, so callers have to test both
    // results.
    ASSERT_TRUE(choose(dc, impossible, nullptr, 1, &format, &count));
    EXPECT_EQ(count, 0u);
    const int unknown[] = {0x7777, 1, 0};
    EXPECT_FALSE(choose(dc, unknown, nullptr, 1, &format, &count));
}

TEST(ProcAddressTest, EveryEntryPointTheRendererFetchesIsThereAndUnknownNamesAreNot) {
    // Keeps a context current for the whole test, as lookups of OpenGL functions normally need
    // one.
    gltest::WindowContext window(16, 16);
    for (const char* name : {"wglChoosePixelFormatARB",
                             "wglCreatePbufferARB",
                             "wglDestroyPbufferARB",
                             "wglGetPbufferDCARB",
                             "wglReleasePbufferDCARB",
                             "wglQueryPbufferARB",
                             "wglGetExtensionsStringEXT",
                             "wglGetExtensionsStringARB",
                             "wglBindTexImageARB",
                             "wglReleaseTexImageARB",
                             "wglSetPbufferAttribARB",
                             "glGenProgramsARB",
                             "glBindProgramARB",
                             "glDeleteProgramsARB",
                             "glActiveTextureARB",
                             "glMultiTexCoord2fARB",
                             "glProgramStringARB",
                             "glProgramLocalParameter4fARB",
                             "glBlendFuncSeparateEXT",
                             "glGenFramebuffersEXT",
                             "glDeleteFramebuffersEXT",
                             "glBindFramebufferEXT",
                             "glCheckFramebufferStatusEXT",
                             "glFramebufferTexture2DEXT",
                             "glGenRenderbuffersEXT",
                             "glBindRenderbufferEXT",
                             "glRenderbufferStorageMultisampleEXT",
                             "glRenderbufferStorageEXT",
                             "glGetRenderbufferParameterivEXT",
                             "glFramebufferRenderbufferEXT",
                             "glDeleteRenderbuffersEXT",
                             "glBlitFramebufferEXT"})
        EXPECT_NE(wglGetProcAddress(name), nullptr) << name;
    // A function that is not offered must give null, not a stub, because callers take a non-null
    // result as support.
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    auto extensions = reinterpret_cast<WglGetExtensionsStringEXT>(wglGetProcAddress("wglGetExtensionsStringEXT"));
    // The names come as one string separated by spaces, so a substring search is enough here. It
    // would also match a longer name that begins the same way.
    const std::string list = extensions();
    EXPECT_NE(list.find("WGL_ARB_pbuffer"), std::string::npos);
    EXPECT_NE(list.find("WGL_ARB_pixel_format"), std::string::npos);
}
