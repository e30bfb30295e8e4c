// Offscreen OpenGL render targets: sampling, pbuffers, completeness and the compositing programs.
#include <gtest/gtest.h>

#include "RenderGLTestSupport.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewGL.h"

using rendergl::SharedGroupTest;

namespace {

// Draws a quad of a colour over the target's whole picture.
void fillTarget(ViewGL& target, float r, float g, float b, float a) {
    target.begin(true);
    // Making a target leaves rectangle texturing on, for the draws that use targets as textures.
    glDisable(GL_TEXTURE_RECTANGLE);
    glColor4f(r, g, b, a);
    // The corners are in pixels and rely on begin having set up a projection that spans the
    // target.
    glRectf(0, 0, static_cast<float>(target.width()), static_cast<float>(target.height()));
    target.end();
}

// OpenGL reports -1 here when the last program string loaded was accepted, otherwise the offset of
// the error. It speaks for the latest load alone, so it is asked right after each program is made.
GLint programErrorPosition() {
    GLint position = 0;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    return position;
}

// A factor of n asks for n - 1 samples: 1 asks for none, 3 for two and 5 for four.
struct TargetCase {
    const char* name;
    bool eightBit;
    int antiAliasFactor;
};

} // namespace

class FramebufferTargetTest : public SharedGroupTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(FramebufferTargetTest, IsCompleteAndItsPictureIsDrawnInAnotherContext) {
    const TargetCase c = GetParam();
    ViewDisplayState state;
    state.quality.antiAliasFactor = c.antiAliasFactor;
    ViewGL target(&state, glSharedState().firstShared, glSharedState().firstSharedDC, 24, 16, c.eightBit ? 8 : 16,
                  ViewGL::Options{false, c.eightBit});
    ASSERT_TRUE(target.usesFramebuffer());
    EXPECT_TRUE(target.isComplete());
    EXPECT_NE(target.framebuffer(), 0u);
    EXPECT_NE(target.multisampleFramebuffer(), 0u) << "blits are there, so the target multisamples";
    EXPECT_EQ(target.context() != nullptr, c.eightBit) << "only 8-bit targets have their own context";
    EXPECT_EQ(target.samplesAsked(), c.antiAliasFactor - 1);
    // The driver may round the number up but may not give fewer samples than were asked for.
    EXPECT_GE(target.samples(), target.samplesAsked());

    fillTarget(target, 0.25f, 0.5f, 0.75f, 1.0f);
    // An eight-bit target draws in a context of its own, so end has to bring the window's context
    // back; the reads below depend on it.
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Framebuffer 0 is the window. The target's picture is about to be sampled, so the drawing has
    // to go somewhere other than the target itself.
    glEntryPoints().glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    target.bindAsTexture();
    const std::vector<float> pixels = rendergl::drawRectangleTextureAndRead(24, 16);
    EXPECT_NEAR(pixels[0], 0.25f, 0.01f);
    // Three different channels are checked at three places: red at the first pixel, green at the
    // last, index 15 * 24 + 23 = 383 of 384, and blue at column 3 of row 8.
    EXPECT_NEAR(pixels[(15 * 24 + 23) * 4 + 1], 0.5f, 0.01f);
    EXPECT_NEAR(pixels[(8 * 24 + 3) * 4 + 2], 0.75f, 0.01f);
    target.releaseTexImage();

    ASSERT_NE(target.scaleProgram(), 0u);
    EXPECT_EQ(programErrorPosition(), -1);
    ASSERT_NE(target.compositeUnderProgram(), 0u);
    EXPECT_EQ(programErrorPosition(), -1);
    EXPECT_EQ(target.scaleProgram(), target.scaleProgram()) << "made once";
    target.release();
    EXPECT_EQ(target.framebuffer(), 0u);
    EXPECT_EQ(wglGetCurrentContext(), context);
}

INSTANTIATE_TEST_SUITE_P(Targets, FramebufferTargetTest,
                         ::testing::Values(TargetCase{"eightBit", true, 1}, TargetCase{"float", false, 1},
                                           TargetCase{"multisampledFloat", false, 3},
                                           TargetCase{"multisampledEightBit", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedGroupTest, AnAntiAliasFactorOfOneMakesSingleSampledBuffers) {
    ViewDisplayState state;
    state.quality.antiAliasFactor = 1;
    ViewGL target(&state, nullptr, nullptr, 8, 8, 16, ViewGL::Options{false, false});
    EXPECT_EQ(target.samplesAsked(), 0);
    EXPECT_EQ(target.samples(), 0);
    EXPECT_TRUE(target.isComplete());
}

// Whether a target can be kept is judged by the samples asked for, not by those received. If it
// compared the driver's four with the two wanted, the target would look unsuitable and be rebuilt
// for the same request. Factor 4 asks for three samples and is refused, even where the buffers
// happen to hold four.
TEST_F(SharedGroupTest, ATargetWhoseSamplesTheDriverRoundedUpStillSuitsTheSameRequest) {
    ViewDisplayState state;
    state.quality.antiAliasFactor = 3; // two samples asked; llvmpipe gives four
    ViewGL target(&state, nullptr, nullptr, 32, 32, 16, ViewGL::Options{false, false});
    EXPECT_EQ(target.samplesAsked(), 2);
    EXPECT_TRUE(target.suits(32, 32, 16, 3));
    EXPECT_FALSE(target.suits(32, 32, 16, 4));
    EXPECT_FALSE(target.suits(33, 32, 16, 3));
    EXPECT_FALSE(target.suits(32, 32, 8, 3));
}

TEST_F(SharedGroupTest, APbufferTargetDrawsInItsOwnContextWithoutErrorsAndBindsAsATexture) {
    ViewDisplayState state;
    // Turning framebuffers off is what sends the target down the pbuffer road.
    state.useFramebuffer = false;
    const GLSharedState& s = glSharedState();
    ViewGL target(&state, s.secondShared, s.secondSharedDC, 20, 10, 16, ViewGL::Options{false, false});
    ASSERT_FALSE(target.usesFramebuffer());
    ASSERT_NE(target.pbuffer(), nullptr);
    ASSERT_NE(target.context(), nullptr);
    EXPECT_TRUE(target.isComplete());

    target.begin(true);
    EXPECT_EQ(wglGetCurrentContext(), target.context());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "begin sets only buffers that exist";
    glClearColor(2.0f, 0.5f, 0.0f, 1.0f); // float picture: above 1 survives
    glClear(GL_COLOR_BUFFER_BIT);
    target.end();
    EXPECT_EQ(wglGetCurrentContext(), context);
    // Drawing marks the target dirty and binding it as a texture clears the mark, so a second bind
    // with no drawing in between has nothing to bring up to date.
    EXPECT_TRUE(target.dirty());

    target.bindAsTexture();
    EXPECT_FALSE(target.dirty());
    std::vector<float> pixels(20 * 10 * 4);
    // The texels are read straight from the texture, because drawing them into a fixed-point
    // window buffer first would clamp the 2.0 to 1.
    glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, GL_FLOAT, pixels.data());
    EXPECT_FLOAT_EQ(pixels[0], 2.0f);
    EXPECT_FLOAT_EQ(pixels[(9 * 20 + 19) * 4 + 1], 0.5f);
    target.releaseTexImage();
    target.bindAsTexture(); // nothing new drawn: no flush of the own context
    EXPECT_FALSE(target.dirty());
    target.releaseTexImage();
    target.release();
    EXPECT_EQ(target.pbuffer(), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), context);
}

TEST_F(SharedGroupTest, TheProbesPbufferTestTargetWorks) {
    // The target is given no display state at all, and must still build a complete pbuffer from
    // its size and depth arguments.
    ViewGL test(nullptr, glSharedState().secondShared, glSharedState().secondSharedDC, 100, 100, 16,
                ViewGL::Options{false, false});
    EXPECT_NE(test.pbuffer(), nullptr);
    EXPECT_TRUE(test.isComplete());
    test.release();
}

TEST_F(SharedGroupTest, AnEmptyTargetIsNotComplete) {
    ViewDisplayState state;
    // A width of 0 must not break construction; it shows up as an incomplete target.
    ViewGL target(&state, nullptr, nullptr, 0, 10, 8, ViewGL::Options{false, true});
    EXPECT_FALSE(target.isComplete());
}

TEST_F(SharedGroupTest, TheScaleProgramMultipliesAndTheCompositeProgramPutsTheTargetOverTheBackground) {
    ViewDisplayState state;
    state.quality.antiAliasFactor = 1;
    ViewGL target(&state, nullptr, nullptr, 8, 8, 16, ViewGL::Options{false, false});
    fillTarget(target, 0.5f, 0.0f, 0.0f, 0.5f); // premultiplied half-transparent red
    const GLEntryPoints& e = glEntryPoints();
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

    // A blue background texture on unit 2.
    GLuint background = 0;
    glGenTextures(1, &background);
    e.glActiveTextureARB(GL_TEXTURE2_ARB);
    glBindTexture(GL_TEXTURE_2D, background);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_FLOAT, blue);
    // The default minifying filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // bindAsTexture follows and the target is sampled from unit 0, so unit 2 must not stay active.
    e.glActiveTextureARB(GL_TEXTURE0_ARB);
    target.bindAsTexture();

    // Draws an 8 x 8 quad in the window through one fragment program, with the four numbers as its
    // local parameter 0, and returns a pixel from the middle.
    auto drawWith = [&](GLuint program, float p0, float p1, float p2, float p3) {
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        e.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
        e.glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 0, p0, p1, p2, p3);
        glViewport(0, 0, 8, 8);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 8, 0, 8, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        for (const auto& c : corners) {
            // Unit 0 holds a rectangle texture, addressed in texels from 0 to 8. Unit 2 holds an
            // ordinary 2D texture, whose coordinates run from 0 to 1, hence the division.
            e.glMultiTexCoord2fARB(GL_TEXTURE0_ARB, c[0], c[1]);
            e.glMultiTexCoord2fARB(GL_TEXTURE2_ARB, c[0] / 8, c[1] / 8);
            glVertex2f(c[0], c[1]);
        }
        glEnd();
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        float pixel[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_FLOAT, pixel);
        return std::vector<float>(pixel, pixel + 4);
    };
    // The parameter multiplies channel by channel: red 0.5 * 1.5 = 0.75 and alpha 0.5 * 2 = 1.
    const std::vector<float> scaled = drawWith(target.scaleProgram(), 1.5f, 1.0f, 1.0f, 2.0f);
    EXPECT_NEAR(scaled[0], 0.75f, 1.0f / 255);
    EXPECT_NEAR(scaled[3], 1.0f, 1.0f / 255);
    // With factors of 1 this is plain premultiplied "over": red 0.5 + 0 * 0.5 = 0.5, blue 0 + 1 *
    // (1 - 0.5) = 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    const std::vector<float> composite = drawWith(target.compositeUnderProgram(), 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(composite[0], 0.5f, 1.0f / 255);
    EXPECT_NEAR(composite[1], 0.0f, 1.0f / 255);
    EXPECT_NEAR(composite[2], 0.5f, 1.0f / 255);
    EXPECT_NEAR(composite[3], 1.0f, 1.0f / 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    target.releaseTexImage();
    glDeleteTextures(1, &background);
    target.release();
}

TEST_F(SharedGroupTest, AnEightBitPbufferTargetKeepsBytesAndNeedsNoFramebufferFlag) {
    ViewDisplayState state;
    state.useFramebuffer = false;
    ViewGL target(&state, nullptr, nullptr, 4, 4, 8, ViewGL::Options{false, false});
    ASSERT_NE(target.pbuffer(), nullptr);
    target.begin(true);
    glClearColor(0.5f, 1.0f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    target.end();
    target.bindAsTexture();
    GLint internal = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_RGBA8);
    // Room for 4 x 4 texels of four bytes each.
    unsigned char texel[4 * 16] = {};
    glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // 0.5 * 255 = 127.5 is stored as 128, and 0.25 * 255 = 63.75 as 64.
    EXPECT_EQ(texel[0], 128);
    EXPECT_EQ(texel[1], 255);
    EXPECT_EQ(texel[2], 64);
    target.releaseTexImage();
    target.release();
}
