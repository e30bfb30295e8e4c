// The OpenGL capability probe and share group on Mesa, and extension word matching.
#include <gtest/gtest.h>

#include "RenderGLTestSupport.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/SharedGLContexts.h"

using rendergl::SharedGroupTest;

// The body makes no probe call of its own, so the shared state must be filled in before it starts.
TEST_F(SharedGroupTest, TheProbeMakesTheShareGroupAndFindsWhatMesaOffers) {
    const GLSharedState& s = glSharedState();
    EXPECT_TRUE(s.probeDone);
    ASSERT_NE(s.queryWindow, nullptr);
    EXPECT_NE(s.queryDC, nullptr);
    EXPECT_NE(s.firstShared, nullptr);
    EXPECT_NE(s.secondShared, nullptr);
    // Windows numbers pixel formats from 1, so a value above 0 means a format was found. The 8-bit
    // and the float format must also be two different ones.
    EXPECT_GT(s.pbufferFormat8, 0);
    EXPECT_GT(s.pbufferFormatFloat, 0);
    EXPECT_NE(s.pbufferFormat8, s.pbufferFormatFloat);
    EXPECT_TRUE(s.pbuffersUsable);
    EXPECT_TRUE(s.blitSupported);
    EXPECT_TRUE(checkFramebufferSupport());
    EXPECT_NE(glEntryPoints().glBlitFramebufferEXT, nullptr);
    EXPECT_NE(glEntryPoints().glBlendFuncSeparateEXT, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), context) << "the probe put back the context it found";
}

TEST_F(SharedGroupTest, ASecondProbeDoesNothingAndAReleaseMakesTheNextOneRunAgain) {
    // The reference stays bound to the one shared state, so the checks below see each change that
    // the probe and the release make to it.
    GLSharedState& s = glSharedState();
    const HiddenGLWindow* queryWindow = s.queryWindow;
    const HGLRC first = s.firstShared;
    probeGLCapabilities();
    EXPECT_EQ(s.queryWindow, queryWindow);
    EXPECT_EQ(s.firstShared, first);

    // The release must also clear probeDone, or the next probe would return early and leave the
    // handles null. The values saved above are stale from here on.
    releaseSharedGLContexts();
    EXPECT_FALSE(s.probeDone);
    EXPECT_EQ(s.firstShared, nullptr);
    EXPECT_EQ(s.secondShared, nullptr);
    EXPECT_EQ(s.queryWindow, nullptr);
    probeGLCapabilities();
    createSharedGLContexts();
    EXPECT_TRUE(s.probeDone);
    // The new handles are tested only against null, because a system may hand out an old handle
    // value again.
    EXPECT_NE(s.firstShared, nullptr);
    EXPECT_NE(s.secondShared, nullptr);
}

TEST_F(SharedGroupTest, EitherSharedContextCanBeMadeCurrentAndSeesTheGroupsTextures) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A generated name becomes a texture only once it is bound; without this, glIsTexture would
    // return false in every context.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The commands must leave this context before another one of the group looks for the texture.
    glFlush();
    // The argument picks the context: null makes the second shared one current, on a device
    // context of its own, while a window's device context gets the first one.
    makeSharedGLContextCurrent(nullptr);
    EXPECT_EQ(wglGetCurrentContext(), glSharedState().secondShared);
    EXPECT_TRUE(glIsTexture(texture));
    makeSharedGLContextCurrent(dc);
    EXPECT_EQ(wglGetCurrentContext(), glSharedState().firstShared);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
    // The fixture's own context is put back, since the calls above left a shared one current.
    wglMakeCurrent(dc, context);
}

TEST_F(SharedGroupTest, APendingErrorDoesNotMakeFramebufferObjectsLookUnusable) {
    // OpenGL keeps an error until glGetError reads it, so the framebuffer check must not take this
    // old one for a failure of its own.
    glEnable(0x7777); // leaves GL_INVALID_ENUM pending
    EXPECT_TRUE(checkFramebufferSupport());
}

TEST_F(SharedGroupTest, DetachingTheCurrentWindowContextLeavesNoneCurrent) {
    detachGLContext(context, dc);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // With nothing to detach the call must simply return; there is no result to check.
    detachGLContext(nullptr, nullptr);
}

TEST(ExtensionWordsTest, OnlyWholeWordsCount) {
    const char* list = "GL_ARB_multitexture GL_EXT_framebuffer_blitter GL_EXT_framebuffer_object";
    // The name is the beginning of GL_EXT_framebuffer_blitter, so a plain substring search would
    // wrongly find it.
    EXPECT_FALSE(hasExtensionWord(list, "GL_EXT_framebuffer_blit"));
    EXPECT_TRUE(hasExtensionWord(list, "GL_EXT_framebuffer_object"));
    EXPECT_TRUE(hasExtensionWord(list, "GL_ARB_multitexture"));
    EXPECT_FALSE(hasExtensionWord(list, "GL_ARB_multi"));
    // A null list is a real case: glGetString returns null when no context is current.
    EXPECT_FALSE(hasExtensionWord(nullptr, "GL_ARB_multitexture"));
    EXPECT_FALSE(hasExtensionWord("", "GL_ARB_multitexture"));
}

TEST(ExtensionWordsTest, AWindowSystemNameAtTheEndNeedsNoTrailingBlank) {
    // The last word ends at the string's terminator, so a match that insists on a blank after the
    // name would miss it.
    EXPECT_TRUE(hasWGLExtension("WGL_ARB_pixel_format WGL_ARB_pbuffer", "WGL_ARB_pbuffer"));
    EXPECT_TRUE(hasWGLExtension("WGL_ARB_pbuffer WGL_ARB_pixel_format ", "WGL_ARB_pbuffer"));
    // An extra letter on either side, as in this line and the next, makes a different word.
    EXPECT_FALSE(hasWGLExtension("WGL_ARB_pbufferX", "WGL_ARB_pbuffer"));
    EXPECT_FALSE(hasWGLExtension("XWGL_ARB_pbuffer", "WGL_ARB_pbuffer"));
    EXPECT_FALSE(hasWGLExtension(nullptr, "WGL_ARB_pbuffer"));
}
