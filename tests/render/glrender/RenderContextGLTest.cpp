// The OpenGL road's render context: frames, anti-aliasing, motion blur, fields, depth of field, failures.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "SceneFixture.h"
#include "animation/MediaTime.h"
#include "foundation/SeededRandom.h"
#include "render/gl/AntiAliasMultiPassGL.h"
#include "render/gl/DepthOfFieldMultiPassGL.h"
#include "render/gl/MotionBlurMultiPassGL.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/IconDisplayLists.h"
#include "render/gl/MultiPassGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "render/gl/ViewGL.h"
#include "toolkit/ovAlert.h"
#include "platform/win/WinUser.h"

namespace {

// Renders small scenes of coloured squares through the OpenGL render context and checks pixels,
// draw counts, evaluated frames and the state left behind. The fixture owns the renderer; the
// scene, the display state, the camera and the time manager come from its base. A test changes the
// state, calls render, which gives 0 for a frame and -1 for a failure, and then looks at the
// picture. Some tests drive a multi-pass effect by hand instead, as begin, its passes and end, and
// others draw into the window.
class RenderContextGLTest : public glrender::SceneFixture {
protected:
    // A red square of side 20 at the centre, green at the top left: row 0 of the picture is the top.
    void titleScene() {
        square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3(0, 0, 0));
        // The view shows 70 units over 64 pixels, about 0.914 pixels a unit. The green square's
        // centre therefore falls near column 32 - 20 = 12 and row 24 - 11 = 13, the pixel the
        // tests look at.
        square("Green", 8.0, RGBAColor{0, 1, 0, 1}, Vector3(-22, 12, 0));
    }
    int render(ImageBuffer& picture) { return renderer.renderToImage(picture, scene, state); }
    RenderContextGL renderer;
};

} // namespace

TEST_F(RenderContextGLTest, AFrameWithoutEffectsIsOneDrawCompositedUprightIntoThePicture) {
    titleScene();
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    EXPECT_EQ(renderer.lastFrameDrawCount(), 1);
    EXPECT_TRUE(renderer.activeEffects().empty());
    const RGBAColor centre = pixel(*picture, 32, 24);
    EXPECT_NEAR(centre.r, 1.0f, 0.01f);
    EXPECT_NEAR(centre.a, 1.0f, 0.01f);
    EXPECT_NEAR(pixel(*picture, 12, 13).g, 1.0f, 0.01f) << "green stands in the upper left quarter";
    // Row 35 is the mirror of row 13 in a picture 48 rows high, so a frame composited upside down
    // would show green here.
    EXPECT_NEAR(pixel(*picture, 12, 35).g, 0.0f, 0.01f);
    EXPECT_NEAR(pixel(*picture, 1, 1).a, 0.0f, 0.01f) << "an empty pixel stays transparent";
    EXPECT_TRUE(picture->hasTransparency());
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "no context is current after a final render";
}

TEST_F(RenderContextGLTest, MultisampledTargetsAntiAliasInOneDrawAndAreKeptFromFrameToFrame) {
    titleScene();
    state.quality.antiAliasFactor = 3;
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    EXPECT_EQ(renderer.lastFrameDrawCount(), 1);
    ASSERT_NE(renderer.mainTarget(), nullptr);
    EXPECT_EQ(renderer.mainTarget()->samplesAsked(), 2);
    EXPECT_EQ(renderer.outputTarget()->multisampleFramebuffer(), 0u) << "the composite needs no samples";
    EXPECT_GT(partialPixels(*picture), 0) << "edges are anti-aliased";

    // The driver may give more samples than asked; the targets are still the same targets next frame.
    ASSERT_EQ(render(*picture), 0);
    ASSERT_EQ(render(*picture), 0);
    // Three renders with the same settings share one set of targets, even if the driver gave more
    // than the two samples asked for.
    EXPECT_EQ(renderer.targetBuildCount(), 1);
    state.quality.antiAliasFactor = 4;
    ASSERT_EQ(render(*picture), 0);
    EXPECT_EQ(renderer.targetBuildCount(), 2) << "another sample count makes the targets again";
    state.viewWidth = 32;
    auto small = newPicture();
    ASSERT_EQ(render(*small), 0);
    EXPECT_EQ(renderer.targetBuildCount(), 3) << "so does another size";
}

// motionBlur is a plain number of passes, whereas depthOfField and antiAlias are the sides of a
// square grid and so count squared. A value of 1 leaves that effect out.
struct NestingCase {
    const char* name;
    bool framebuffer;
    int motionBlur, depthOfField, antiAlias;
    int draws;
    int effects;
};

// Test names print the case by its name: printing its bytes would read the padding between the fields.
void PrintTo(const NestingCase& c, std::ostream* out) {
    *out << c.name;
}

class NestingTest : public RenderContextGLTest, public ::testing::WithParamInterface<NestingCase> {};

// Motion blur outermost, anti-aliasing innermost: one scene draw for every combination of their passes,
// except that multisampled framebuffers anti-alias without passes.
TEST_P(NestingTest, DrawsTheSceneOncePerCombinationOfPasses) {
    const NestingCase c = GetParam();
    titleScene();
    state.useFramebuffer = c.framebuffer;
    state.quality.motionBlurPasses = c.motionBlur;
    state.quality.motionBlurShutter = 0.5;
    state.quality.depthOfFieldPasses = c.depthOfField;
    state.quality.antiAliasFactor = c.antiAlias;
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    EXPECT_EQ(renderer.lastFrameDrawCount(), c.draws);
    ASSERT_EQ(static_cast<int>(renderer.activeEffects().size()), c.effects);
    if (c.motionBlur > 1) {
        // The list runs from the outermost effect inwards. The cast brings the pointer to the
        // list's element type for the comparison.
        EXPECT_EQ(renderer.activeEffects().front(), static_cast<MultiPassGL*>(renderer.motionBlurEffect()));
        // The accumulation target receives finished passes, which have no edges left to sample.
        // The scene itself is drawn into the pass target, so that one has samples on the
        // framebuffer road.
        EXPECT_EQ(renderer.motionBlurEffect()->accumulationTarget()->multisampleFramebuffer(), 0u);
        EXPECT_EQ(renderer.motionBlurEffect()->passTarget()->multisampleFramebuffer() != 0, c.framebuffer);
    }
    // A still scene averages to itself, whatever the nesting.
    EXPECT_NEAR(pixel(*picture, 32, 24).r, 1.0f, 0.02f);
    EXPECT_NEAR(pixel(*picture, 32, 24).a, 1.0f, 0.02f);
    EXPECT_NEAR(pixel(*picture, 1, 46).a, 0.0f, 0.02f);
}

// The draws are products of the passes. On pbuffers 4 * (2 * 2) * (3 * 3) = 144 with three
// effects; on framebuffers the samples replace the anti-aliasing passes, leaving 4 * 4 = 16 with
// two. Anti-aliasing alone with factor 2 takes 2 * 2 = 4.
INSTANTIATE_TEST_SUITE_P(Effects, NestingTest,
                         ::testing::Values(NestingCase{"allOnPbuffers", false, 4, 2, 3, 144, 3},
                                           NestingCase{"allOnMultisampledFramebuffers", true, 4, 2, 3, 16, 2},
                                           NestingCase{"antiAliasOnPbuffers", false, 1, 1, 2, 4, 1},
                                           NestingCase{"motionBlurAlone", true, 3, 1, 1, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderContextGLTest, JitteredPassesAntiAliasPbufferTargets) {
    titleScene();
    state.useFramebuffer = false;
    state.quality.antiAliasFactor = 1;
    auto sharp = newPicture();
    ASSERT_EQ(render(*sharp), 0);
    state.quality.antiAliasFactor = 4;
    auto smooth = newPicture();
    ASSERT_EQ(render(*smooth), 0);
    // With a single unjittered pass a pixel is either inside a square or outside it, so partly
    // covered pixels can come only from averaging the shifted passes.
    EXPECT_EQ(partialPixels(*sharp), 0);
    EXPECT_GT(partialPixels(*smooth), 20);
}

TEST_F(RenderContextGLTest, MotionBlurSamplesTheShutterAndReturnsTheSceneToItsStartFrame) {
    ObjectP* moving = square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    std::vector<double> evaluated;
    manager.setEvaluation([&](double frame) {
        evaluated.push_back(frame);
        // Frame 10 puts the square at x = 0, and each frame after that moves it on by 40 units.
        moving->transform().setTranslate(Vector3((frame - 10.0) * 40.0, 0, 0));
    });
    manager.setCurrentTime(10.0);
    // Drops what setCurrentTime recorded, so that the list holds the render's own evaluations.
    evaluated.clear();
    state.quality.motionBlurPasses = 4;
    state.quality.motionBlurShutter = 0.5;
    state.quality.motionBlurOffset = 0.25;
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    // The passes start at 10 + 0.25 and advance by shutter / passes = 0.5 / 4 = 0.125 of a frame.
    // The last entry is the return to frame 10.
    EXPECT_EQ(evaluated, (std::vector<double>{10.25, 10.375, 10.5, 10.625, 10.0}));
    EXPECT_EQ(manager.currentFrame(), 10.0);
    EXPECT_NEAR(mediaTime(), 10.0 / 30.0, 1e-12);
    EXPECT_EQ(moving->transform().translate().x, 0.0) << "the objects are back at the start frame's pose";
    // The square's left edge stood at x = 0, 5, 10 and 15 in the four sub-frames (70 units over 64 pixels):
    // a pixel covered in k of them holds k / 4 of the colour, summed in float and divided once.
    const int columns[4] = {34, 39, 43, 48};
    // The left edges fall at about columns 32, 36.6, 41.1 and 45.7. Column 34 is thus inside the
    // first sub-frame's square alone, 39 inside two, 43 inside three and 48 inside all four, since
    // the first square's right edge is near column 50.
    for (int k = 0; k < 4; ++k) {
        const RGBAColor c = pixel(*picture, columns[k], 24);
        EXPECT_NEAR(c.a, (k + 1) / 4.0f, 0.01f) << "column " << columns[k];
        EXPECT_NEAR(c.r, (k + 1) / 4.0f, 0.01f) << "column " << columns[k];
    }
}

TEST_F(RenderContextGLTest, AFieldRenderTakesAlternateRowsFromHalfAFrameLaterAndGoesBack) {
    ObjectP* moving = square("Red", 60.0, RGBAColor{1, 0, 0, 1}, Vector3(-40, 0, 0));
    std::vector<double> evaluated;
    manager.setEvaluation([&](double frame) {
        evaluated.push_back(frame);
        // At -40 the square covers column 4 and not column 60, and at 40 the reverse. These two
        // columns tell which moment a row was taken from.
        moving->transform().setTranslate(Vector3(frame == 10.0 ? -40.0 : 40.0, 0, 0));
    });
    manager.storeCurrentFrame(10.0);
    for (int fields : {6, 5}) {
        evaluated.clear();
        // Frame 10 is already current, so the first field is drawn without an evaluation and shows
        // the pose set here.
        moving->transform().setTranslate(Vector3(-40, 0, 0));
        state.renderFields = fields;
        auto picture = newPicture();
        ASSERT_EQ(render(*picture), 0);
        EXPECT_EQ(evaluated, (std::vector<double>{10.5, 10.0}));
        EXPECT_EQ(manager.currentFrame(), 10.0);
        // With 6 the later field fills the even rows, with 5 the odd ones. For 6, row 10 shows the
        // square on the right and row 11 on the left.
        const int secondFieldParity = fields == 6 ? 0 : 1;
        for (int y = 10; y < 14; ++y) {
            const bool second = y % 2 == secondFieldParity;
            EXPECT_NEAR(pixel(*picture, 4, y).r, second ? 0.0f : 1.0f, 0.01f) << "fields " << fields << " row " << y;
            EXPECT_NEAR(pixel(*picture, 60, y).r, second ? 1.0f : 0.0f, 0.01f) << "fields " << fields << " row " << y;
        }
    }
}

TEST_F(RenderContextGLTest, DepthOfFieldWobblesTheNamedCameraAndPutsItBack) {
    CameraX* named = orbitCamera("Second");
    ASSERT_EQ(scene.cameraAt(0), camera) << "the render's camera is not the scene's first";
    state.camera.name.assignCString("Second");
    // The angles are not zero, so putting the camera back can be told apart from merely resetting
    // it.
    named->setTumbleLeftRight(3.0);
    named->setTumbleUpDown(-2.0);
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3(0, 0, -60)); // far behind the focus at the target
    auto sharp = newPicture();
    ASSERT_EQ(render(*sharp), 0);
    state.quality.depthOfFieldPasses = 3;
    auto blurred = newPicture();
    ASSERT_EQ(render(*blurred), 0);
    // Three passes mean a 3 x 3 grid, so nine draws.
    EXPECT_EQ(renderer.lastFrameDrawCount(), 9);
    EXPECT_GT(partialPixels(*blurred), partialPixels(*sharp) + 20) << "the render's camera moved between passes";
    EXPECT_EQ(named->tumbleLeftRight(), 3.0);
    EXPECT_EQ(named->tumbleUpDown(), -2.0);
    // The scene's first camera must stay untouched, since the render names another one.
    EXPECT_EQ(camera->tumbleLeftRight(), 0.0);
}

TEST_F(RenderContextGLTest, ARenderWithoutItsCameraIsAFailureNotAFrame) {
    titleScene();
    state.camera.name.assignCString("Missing");
    auto picture = newPicture();
    EXPECT_EQ(render(*picture), -1);
    state.camera.name.assignCString("C");
    EXPECT_EQ(render(*picture), 0) << "the next render with its camera is a frame again";
}

TEST_F(RenderContextGLTest, ARenderWhoseTargetsCannotBeMadeFails) {
    titleScene();
    // A view without width leaves no size for a target to be made with.
    state.viewWidth = 0;
    ImageBuffer picture(1, 1, ImageBuffer::kFloat);
    EXPECT_EQ(render(picture), -1);
}

TEST_F(RenderContextGLTest, WithoutOffscreenRoadsTheBitmapFallbackRendersTheFrameUpright) {
    titleScene();
    // With both offscreen roads off there is no output target, which the null check below
    // confirms, and the frame has to reach the picture by way of a bitmap.
    state.useOffscreen = false;
    state.useFramebuffer = false;
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    EXPECT_EQ(renderer.outputTarget(), nullptr);
    EXPECT_NEAR(pixel(*picture, 32, 24).r, 1.0f, 0.01f);
    EXPECT_NEAR(pixel(*picture, 12, 13).g, 1.0f, 0.01f);
    EXPECT_NEAR(pixel(*picture, 12, 35).g, 0.0f, 0.01f);
}

TEST_F(RenderContextGLTest, AntiAliasPassesJitterColumnsWithinRows) {
    // The effect is driven by hand and nothing is drawn, so it gets no shared context to work
    // with.
    AntiAliasMultiPassGL effect(state, nullptr, nullptr, 8, 8, 2, 2);
    std::vector<std::pair<double, double>> jitters;
    effect.begin(scene, state);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            effect.pass(scene, state, column, row);
            jitters.emplace_back(state.jitterX, state.jitterY);
        }
    effect.end(scene, state);
    // The jitter is column / columns - 0.5 in x and row / rows - 0.5 in y, in that order of
    // passes: for a 2 x 2 grid the values are -0.5 and 0.
    const std::vector<std::pair<double, double>> expected = {{-0.5, -0.5}, {0.0, -0.5}, {-0.5, 0.0}, {0.0, 0.0}};
    EXPECT_EQ(jitters, expected);
    EXPECT_EQ(state.jitterX, 0.0);
    // In a 3 x 3 grid column 1 gives 1/3 - 1/2 = -1/6 and row 2 gives 2/3 - 1/2 = 1/6.
    effect.setGrid(3, 3);
    effect.pass(scene, state, 1, 2);
    EXPECT_NEAR(state.jitterX, -1.0 / 6, 1e-12);
    EXPECT_NEAR(state.jitterY, 1.0 / 6, 1e-12);
}

TEST_F(RenderContextGLTest, DepthOfFieldOffsetsFollowTheReseededWalkEveryFrame) {
    DepthOfFieldMultiPassGL effect(state, nullptr, nullptr, 8, 8, 2, 2);
    // Runs one whole frame of four passes and records the camera's two angles after each, before
    // end puts them back.
    auto walk = [&] {
        std::vector<double> angles;
        effect.begin(scene, state);
        for (int i = 0; i < 4; ++i) {
            effect.pass(scene, state, i % 2, i / 2);
            angles.push_back(camera->tumbleLeftRight());
            angles.push_back(camera->tumbleUpDown());
        }
        effect.end(scene, state);
        return angles;
    };
    const std::vector<double> first = walk();
    EXPECT_EQ(camera->tumbleLeftRight(), 0.0);
    EXPECT_EQ(camera->tumbleUpDown(), 0.0);
    EXPECT_EQ(walk(), first) << "re-seeded at every begin";
    // Replays the same sequence outside the effect: a nonzero argument seeds the generator and 0
    // asks for the next number. The draws must be taken in the effect's order, left-right before
    // up-down, or the two angles would be swapped.
    seededRandom(DepthOfFieldMultiPassGL::kSeed);
    double leftRight = 0.0, upDown = 0.0;
    for (int i = 0; i < 4; ++i) {
        // The offsets add up from pass to pass. A number of 0.75, for example, moves the angle by
        // 0.75 * 0.5 - 0.25 = 0.125 from where the last pass left it.
        leftRight += seededRandom(0) * 0.5 - 0.25;
        upDown += seededRandom(0) * 0.5 - 0.25;
        EXPECT_NEAR(first[2 * i], leftRight, 1e-6);
        EXPECT_NEAR(first[2 * i + 1], upDown, 1e-6);
        // Compares with the pass before, or with 0 for the first one: a single step is at most
        // 0.25 either way, though the sum may go further.
        EXPECT_LE(std::fabs(first[2 * i] - (i ? first[2 * i - 2] : 0.0)), 0.25);
    }
}

TEST_F(RenderContextGLTest, MotionBlurStartsAtTheHostsFrameWhenAHostDrivesTheTime) {
    struct Host {
        std::vector<double> seconds;
    } host;
    state.timeCallbackData = &host;
    // The callbacks capture nothing, so the recorder is reached through the data pointer. The host
    // answers in frames but is told the time in seconds.
    state.setTimeCallback = [](double seconds, void* data) { static_cast<Host*>(data)->seconds.push_back(seconds); };
    state.getTimeCallback = [](void*) { return 20.0; };
    state.quality.motionBlurShutter = 1.0;
    MotionBlurMultiPassGL effect(state, nullptr, nullptr, 8, 8, 2, 1);
    effect.begin(scene, state);
    EXPECT_EQ(effect.startFrame(), 20.0);
    effect.pass(scene, state, 0, 0);
    effect.pass(scene, state, 1, 0);
    effect.end(scene, state);
    // Two passes over a shutter of 1 stand half a frame apart, at 20 and 20.5. At 30 frames a
    // second these become 20/30 and 20.5/30 seconds, and end sends the host back to 20/30.
    EXPECT_EQ(host.seconds, (std::vector<double>{20.0 / 30, 20.5 / 30, 20.0 / 30}));
}

TEST_F(RenderContextGLTest, AViewDrawsUprightIntoItsWindowStraightOrThroughTheTargets) {
    titleScene();
    for (bool throughTargets : {false, true}) {
        state.quality.antiAliasFactor = throughTargets ? 3 : 1;
        ASSERT_EQ(renderer.drawToWindow(window, dc, context, scene, state, false, throughTargets), 0);
        EXPECT_EQ(state.viewWidth, 64.0) << "the window's client size";
        EXPECT_EQ(wglGetCurrentContext(), context) << "the context current before stays current";
        std::vector<float> pixels(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_FLOAT, pixels.data());
        // glReadPixels delivers the bottom row first, so glRow counts upwards, unlike the rows of
        // a picture.
        auto at = [&](int x, int glRow) { return &pixels[(static_cast<size_t>(glRow) * 64 + x) * 4]; };
        EXPECT_NEAR(at(32, 32)[0], 1.0f, 0.02f) << "through targets: " << throughTargets;
        // The 64 x 48 frame is letterboxed into the square window by 8 rows.
        EXPECT_NEAR(at(12, 43)[1], 1.0f, 0.02f) << "green stays at the top, through targets: " << throughTargets;
        // Green's centre is about 11 pixels above the middle, near row 32 + 11 = 43. Row 21 is its
        // mirror, where an upside-down draw would have put it.
        EXPECT_NEAR(at(12, 21)[1], 0.0f, 0.02f) << "through targets: " << throughTargets;
    }
}

TEST_F(RenderContextGLTest, TheViewersDrawIntoTheirWindowsWithTheWindowsSize) {
    int calls = 0;
    // Stands in for a viewer's drawing: the size it sees must already be the window's, and
    // returning 0 reports success.
    auto red = [&](ViewDisplayState& sized) {
        ++calls;
        EXPECT_EQ(sized.viewWidth, 64.0);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return 0;
    };
    EXPECT_EQ(renderer.drawLightingView(window, dc, context, state, red), 0);
    float centre[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_FLOAT, centre);
    EXPECT_NEAR(centre[0], 1.0f, 0.01f);
    EXPECT_EQ(wglGetCurrentContext(), context);

    auto failing = [&](ViewDisplayState&) {
        ++calls;
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // With the clear colour back at zero, blue found in the window afterwards could only be
        // what the failed draw left there.
        glClearColor(0, 0, 0, 0);
        return 1;
    };
    EXPECT_EQ(renderer.drawProfileView(window, dc, context, state, failing), -1);
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_FLOAT, centre);
    EXPECT_NEAR(centre[2], 0.0f, 0.01f) << "a failed draw leaves a cleared picture";

    // The third call must give up before it reaches the callback, so the counter stays at 2.
    ShowWindow(window, SW_HIDE);
    EXPECT_EQ(renderer.drawLightingView(window, dc, context, state, red), -1);
    EXPECT_EQ(calls, 2) << "a hidden viewer is not drawn";
}

TEST_F(RenderContextGLTest, WithoutOffscreenRoadsQualitySettingsAreWarnedAboutOnce) {
    titleScene();
    ovSetAlertsSuppressed(true);
    RenderContextGL::RoadFlags& flags = RenderContextGL::roadFlags();
    // The flags and the pbuffer setting are shared by the whole process. Both are saved here and
    // put back at the end, or the tests that follow would find no offscreen road either.
    const RenderContextGL::RoadFlags saved = flags;
    const bool pbuffers = glSharedState().pbuffersUsable;
    glSharedState().pbuffersUsable = false;
    flags.framebuffersUsable = false;
    // Starts from "not shown yet", whatever earlier tests did, so that a change can be put down to
    // the renders below.
    flags.qualityMessageShown = false;
    state.finalOutput = true;
    auto picture = newPicture();
    // The plain render has to come first: once the flag is set, it could no longer show that a
    // frame without quality settings raises no message.
    EXPECT_EQ(render(*picture), 0) << "the bitmap fallback renders";
    EXPECT_FALSE(flags.qualityMessageShown) << "no quality setting asked for";
    state.quality.motionBlurPasses = 2;
    EXPECT_EQ(render(*picture), 0);
    EXPECT_TRUE(flags.qualityMessageShown);
    EXPECT_NEAR(pixel(*picture, 32, 24).r, 1.0f, 0.01f);
    glSharedState().pbuffersUsable = pbuffers;
    flags = saved;
    ovSetAlertsSuppressed(false);
}

// An OpenGL error raised inside a draw, on either road, fails the render instead of passing off what was
// drawn as a frame.
TEST_F(RenderContextGLTest, AnOpenGLErrorInADrawFailsTheRender) {
    titleScene();
    state.showViewBorder = true;
    // GL_TEXTURE_ENV is not something glEnable accepts, so the call records an invalid-enum error
    // and draws nothing. showViewBorder, set above, is what has the renderer call this hook.
    sceneDrawHooks().drawViewBorder = [](SceneX&, const ViewDisplayState&) { glEnable(GL_TEXTURE_ENV); };
    for (bool framebuffer : {true, false}) {
        state.useFramebuffer = framebuffer;
        // On the pbuffer road a factor of 2 adds jittered passes, so there the error arises inside
        // a multi-pass draw; the framebuffer road is tried with a plain single draw.
        state.quality.antiAliasFactor = framebuffer ? 1 : 2;
        auto picture = newPicture();
        EXPECT_EQ(render(*picture), -1) << "framebuffer road: " << framebuffer;
    }
    // The hooks are shared beyond this test, so the default set goes back in. The render after it
    // shows that the earlier errors do not linger.
    sceneDrawHooks() = SceneDrawHooks();
    auto picture = newPicture();
    EXPECT_EQ(render(*picture), 0);
}

// Passes 3 and shutter 0.5 from frame 10: sub-frames at 10, 10 + 1/6 and 10 + 1/3, the second field's half a
// frame later, and the scene back at 10 at the end.
TEST_F(RenderContextGLTest, FieldsWithMotionBlurSampleBothFieldsShutters) {
    titleScene();
    std::vector<double> evaluated;
    manager.setEvaluation([&](double frame) { evaluated.push_back(frame); });
    // Makes frame 10 current, which is why the first sub-frame of the first field is missing from
    // the list below.
    manager.storeCurrentFrame(10.0);
    state.quality.motionBlurPasses = 3;
    state.quality.motionBlurShutter = 0.5;
    state.renderFields = 5;
    auto picture = newPicture();
    ASSERT_EQ(render(*picture), 0);
    // A frame equal to the current one is not evaluated again.
    const std::vector<double> expected = {10 + 1.0 / 6,   10 + 1.0 / 3,   10,   10.5,
                                          10.5 + 1.0 / 6, 10.5 + 1.0 / 3, 10.5, 10};
    // The first field evaluates two later sub-frames and its return to 10, the second field three
    // sub-frames and its return to 10.5, and the render ends with 10: 3 + 4 + 1 = 8. The size is
    // asserted first because the loop indexes both lists.
    ASSERT_EQ(evaluated.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(evaluated[i], expected[i], 1e-12) << i;
    EXPECT_EQ(manager.currentFrame(), 10.0);
}

// Byte pictures and pictures kept in tiles receive the frame through their store; a picture without pixels
// cannot receive a frame.
TEST_F(RenderContextGLTest, EveryKindOfPictureReceivesTheFrame) {
    titleScene();
    // The view and the frame are enlarged together so that the picture can pass its memory limit:
    // 256 x 256 pixels of four floats are 1,048,576 bytes, just above the 1,024,000 allowed to the
    // tiled one.
    state.viewWidth = state.frameWidth = 256;
    state.viewHeight = state.frameHeight = 256;
    ImageBuffer bytes(256, 256, ImageBuffer::kByte);
    ImageBuffer tiled(256, 256, ImageBuffer::kFloat, nullptr, 1024000);
    ASSERT_EQ(tiled.pixelData(), nullptr) << "the picture is tiled";
    for (ImageBuffer* picture : {&bytes, &tiled}) {
        ASSERT_EQ(render(*picture), 0);
        const RGBAColor centre = pixel(*picture, 128, 128);
        EXPECT_NEAR(centre.r, 1.0f, 0.01f);
        EXPECT_NEAR(centre.a, 1.0f, 0.01f);
        EXPECT_NEAR(pixel(*picture, 2, 2).a, 0.0f, 0.01f);
    }
    ImageBuffer empty;
    EXPECT_EQ(render(empty), -1);
}

TEST_F(RenderContextGLTest, AViewersDisplayListsAreDeletedInItsContext) {
    buildIconDisplayLists();
    const GLuint sphere = iconDisplayLists().sphere;
    ASSERT_NE(sphere, 0u);
    // With nothing current, the deletion has to make the viewer's context current by itself and
    // afterwards return to having none.
    wglMakeCurrent(nullptr, nullptr);
    deleteWindowDisplayLists(dc, context);
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "the context current before stays current";
    EXPECT_EQ(iconDisplayLists().sphere, 0u);
    // glIsList needs a current context to answer, so the viewer's is brought back before the old
    // list name is tested.
    wglMakeCurrent(dc, context);
    EXPECT_FALSE(glIsList(sphere));
}
