// The OpenGL scene draw: cameras, aids and overlays, outline editing and display requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "render/gl/SceneDrawGL.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "scene/ObjectSettings.h"
#include "shading/LightX.h"

namespace {

// Fixture for drawing into a 64 x 48 viewport and judging the result by reading pixels back. The
// sizes in read(), the pixel indices and the expected view extents all rest on that viewport, so
// they must change together.
class SceneDrawGLTest : public glrender::SceneFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because glViewport needs a current GL context.
        glrender::SceneFixture::SetUp();
        glViewport(0, 0, 64, 48);
    }
    void TearDown() override {
        // The hooks are reached through a reference that outlives a test. Assigning a
        // default-constructed set removes any recorders, which would otherwise still be called in
        // the next test.
        sceneDrawHooks() = SceneDrawHooks();
        glrender::SceneFixture::TearDown();
    }
    // Returns four floats per pixel, row by row from the bottom as glReadPixels delivers them, so
    // pixel (x, y) starts at (y * 64 + x) * 4.
    std::vector<float> read() {
        std::vector<float> pixels(64 * 48 * 4);
        glReadPixels(0, 0, 64, 48, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }
    int redPixels() {
        const std::vector<float> pixels = read();
        int red = 0;
        // Each comparison adds 0 or 1. The green limit keeps white and yellow out of the count;
        // blue is not looked at.
        for (size_t i = 0; i < pixels.size(); i += 4) red += pixels[i] > 0.9f && pixels[i + 1] < 0.1f;
        return red;
    }
};

} // namespace

TEST_F(SceneDrawGLTest, DrawsTheObjectsThroughTheNamedCamera) {
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    ASSERT_EQ(drawScene(scene, state), 0);
    const int red = redPixels();
    EXPECT_GT(red, 200);
    // Fewer than 1536 pixels, half the viewport: the square must be visible without filling the
    // picture.
    EXPECT_LT(red, 64 * 48 / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDrawGLTest, WithoutTheNamedCameraNothingIsDrawnAndNoStateIsTouched) {
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    state.camera.name.assignCString("Nobody");
    // A value the draw would not leave by chance, so finding 7 again shows the field was not
    // written. Blending and the blue clear below serve the same purpose for the GL state.
    state.unitsPerPixel = 7.0;
    glEnable(GL_BLEND);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLint depthBefore = 0, depthAfter = 0;
    // Comparing the stack depth before and after catches a glPushAttrib left without its
    // glPopAttrib on the early return.
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthBefore);
    EXPECT_EQ(drawScene(scene, state), -1);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(state.unitsPerPixel, 7.0);
    EXPECT_EQ(redPixels(), 0);
    EXPECT_NEAR(read()[2], 1.0f, 0.01f) << "not even cleared";
    glDisable(GL_BLEND);
}

TEST_F(SceneDrawGLTest, TheStateReceivesTheOrthographicExtentsOfTheView) {
    // Starts from non-zero values so that the zeros below prove the draw resets the fields for a
    // perspective camera.
    state.unitsPerPixel = state.viewLeft = state.viewTop = 7.0;
    ASSERT_EQ(drawScene(scene, state), 0);
    EXPECT_EQ(state.unitsPerPixel, 0.0) << "a perspective camera has none";
    EXPECT_EQ(state.viewLeft, 0.0);
    EXPECT_EQ(state.viewTop, 0.0);

    camera->setProjection(Camera::kOrthographic);
    camera->setOrthoWidth(80.0);
    camera->setTarget(Vector3(10, 5, 0));
    ASSERT_EQ(drawScene(scene, state), 0);
    // A 64 x 48 viewport: 80 units wide, 60 high, around the camera's position.
    EXPECT_DOUBLE_EQ(state.unitsPerPixel, 60.0 / 48.0);
    // The height follows from the viewport's shape: 80 * 48 / 64 = 60. Around the centre (10, 5)
    // that gives 10 - 40 = -30 to 50 across and 5 - 30 = -25 to 35 upwards.
    EXPECT_DOUBLE_EQ(state.viewLeft, -30.0);
    EXPECT_DOUBLE_EQ(state.viewRight, 50.0);
    EXPECT_DOUBLE_EQ(state.viewBottom, -25.0);
    EXPECT_DOUBLE_EQ(state.viewTop, 35.0);
}

namespace {

// The log shared by all recorders. It lives at namespace scope because the recorders carry no
// state of their own.
std::vector<std::string> calls;

// One function per N with the signature the plain hooks share. N is an index into names, so it
// must stay between 0 and 12 and agree with the assignment in installRecorders().
template <int N>
void record(SceneX&, const ViewDisplayState&) {
    static const char* const names[] = {"grid",      "motionPaths", "debugPoints", "lightIcons", "viewBorder",
                                        "banner",    "frameGuides", "pointPath",   "polyline",   "regionMarks",
                                        "letterbox", "infoText",    "flatBox"};
    calls.emplace_back(names[N]);
}

// Empties the log and replaces the hooks with functions that only note their name. The aids then
// paint nothing, so pixels read afterwards come from the rest of the draw.
void installRecorders() {
    calls.clear();
    SceneDrawHooks& h = sceneDrawHooks();
    h.drawOrthoGrid = record<0>;
    h.drawMotionPaths = record<1>;
    h.drawDebugPoints = record<2>;
    h.drawLightIcons = record<3>;
    h.drawViewBorder = record<4>;
    h.drawOfflineBanner = record<5>;
    h.drawFrameGuides = record<6>;
    h.drawPointPathOverlay = record<7>;
    h.drawColouredPolyline = record<8>;
    h.drawRegionMarks = record<9>;
    h.drawLetterboxMasks = record<10>;
    h.drawInfoText = record<11>;
    h.drawFlatTransformBox = record<12>;
    // The remaining hooks take other arguments and so need their own recorders; some log details
    // of what they were given.
    h.drawDefaultCameraIcon = [](SceneX&, const ViewDisplayState&, Camera&) { calls.emplace_back("cameraIcon"); };
    h.drawSelectionBox = [](Object& object, const ViewDisplayState&) {
        calls.emplace_back(std::string("box ") + object.name());
    };
    h.drawPivotCross = [](const ViewDisplayState&, const Matrix4&, const Vector3&, const AxisCrossStyle& style) {
        calls.emplace_back(style.big ? "largePivot" : "smallPivot");
    };
    h.drawEditProfile = [](SceneX&, const ViewDisplayState&, Object&, bool) { calls.emplace_back("profile"); };
}

} // namespace

// Later aids paint over earlier ones, so the order is part of the draw.
TEST_F(SceneDrawGLTest, AidsAndOverlaysAreCalledInTheirOrderAroundTheObjects) {
    ObjectP* picked = square("Picked", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    square("Other", 4.0, RGBAColor{0, 1, 0, 1}, Vector3(20, 0, 0));
    scene.selectOnly(picked, false);
    state.showGrid2D = state.showSceneAids = state.showCameraIcon = state.showPivotAxes = true;
    state.showViewBorder = state.showFrameGuides = state.showViewName = true;
    state.showTextNullAids = true; // every pivot, top-level primitives too
    installRecorders();
    ASSERT_EQ(drawScene(scene, state), 0);
    const std::vector<std::string> expected = {"grid",       "motionPaths", "debugPoints", "cameraIcon",
                                               "box Picked", "box Other",   "smallPivot",  "lightIcons",
                                               "viewBorder", "banner",      "frameGuides", "pointPath",
                                               "polyline",   "regionMarks", "letterbox",   "infoText"};
    // Comparing whole lists pins the order and also fails on an extra, missing or repeated call.
    EXPECT_EQ(calls, expected);
    EXPECT_GT(redPixels(), 200) << "the objects are drawn between the aids";
}

TEST_F(SceneDrawGLTest, OutlineEditingDrawsNoObjectsButStillTheOverlays) {
    ObjectP* picked = square("Picked", 20.0, RGBAColor{1, 0, 0, 1}, Vector3());
    scene.selectOnly(picked, false);
    state.profileMode = true;
    installRecorders();
    ASSERT_EQ(drawScene(scene, state), 0);
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "profile"), 0) << "no extruded object is selected";
    // Shows that the draw got as far as the overlays, so the zero red pixels above do not come
    // from an early return.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "regionMarks"), 1);
}

// Only a selected extruded object that has an extrusion style gets the edit outlines.
TEST_F(SceneDrawGLTest, OutlineEditingNeedsAnExtrudedObjectWithAStyle) {
    // The style is created before setStyleByName() looks it up by name.
    new ObjectXStyle(&scene, "Style", 15);
    auto* bare = new ObjectX(&scene, "Bare");
    auto* styled = new ObjectX(&scene, "Styled");
    styled->setStyleByName("Style");
    state.profileMode = true;
    // Both objects stay in the scene for both rounds and only the selection changes, so the
    // difference between 0 and 2 outline calls per draw comes from the picked object.
    for (ObjectX* picked : {bare, styled}) {
        scene.selectOnly(picked, false);
        installRecorders();
        calls.clear();
        ASSERT_EQ(drawScene(scene, state), 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "profile"), picked == styled ? 2 : 0) << picked->name();
    }
}

TEST_F(SceneDrawGLTest, DisplayRequestsAskForWhatTheObjectsMaterialsNeed) {
    ObjectP* glass = square("Glass", 20.0, RGBAColor{0, 0, 1, 1}, Vector3());
    dynamic_cast<MaterialX*>(scene.findMaterial("GlassPaint"))->setTransparency(0.5);
    ObjectP* toon = square("Toon", 20.0, RGBAColor{0, 1, 0, 1}, Vector3());
    dynamic_cast<MaterialX*>(scene.findMaterial("ToonPaint"))->setMaterialStyle(MaterialX::kCartoon);
    const Vector3 eye(1, 2, 3);
    using Settings = Object::DisplayGeometrySettings;
    Settings settings;
    // A flag set beforehand must be gone afterwards: the call replaces the flags instead of adding
    // to them. The same settings object is reused below, so leftovers from an earlier call would
    // show too.
    settings.flags = Settings::kForce;
    prepareDisplaySettings(*glass, scene, state, eye, settings);
    EXPECT_EQ(settings.flags, Settings::kDepthOrder);
    EXPECT_EQ(settings.eyePoint.z, 3.0);

    new LightX(&scene, "Key");
    prepareDisplaySettings(*toon, scene, state, eye, settings);
    EXPECT_EQ(settings.flags, Settings::kCartoon);
    EXPECT_EQ(settings.lightDirection.z, 1.0) << "one light: the default direction";
    // Was 3 after the glass request; the cartoon request clears the eye point.
    EXPECT_EQ(settings.eyePoint.z, 0.0);

    auto* second = new LightX(&scene, "Rim");
    // The light's point (0, 0, 1) moves to (0, 4, -3), whose length is 5, which gives the
    // direction (0, 0.8, -0.6).
    second->transform().setTranslate(Vector3(0, 4, -4));
    prepareDisplaySettings(*toon, scene, state, eye, settings);
    EXPECT_NEAR(settings.lightDirection.x, 0.0, 1e-12);
    EXPECT_NEAR(settings.lightDirection.y, 0.8, 1e-12) << "the second light's (0, 0, 1), normalised";
    EXPECT_NEAR(settings.lightDirection.z, -0.6, 1e-12);
}

// Out of the box a scene draw calls the views' own aids: here the view border along the viewport's edges.
TEST_F(SceneDrawGLTest, TheViewsOwnAidsAreCalledByDefault) {
    ASSERT_EQ(drawScene(scene, state), 0);
    // Row 24, last column, alpha channel. The scene has no objects here, so alpha stays 0 until an
    // aid paints that pixel.
    EXPECT_NEAR(read()[(24 * 64 + 63) * 4 + 3], 0.0f, 0.01f) << "no border asked for";
    state.showViewBorder = true;
    ASSERT_EQ(drawScene(scene, state), 0);
    const std::vector<float> pixels = read();
    // Points into pixels, which therefore has to be a named vector that outlives the checks.
    const float* edge = &pixels[(24 * 64 + 63) * 4];
    // Summing the channels accepts a border of any colour that is not nearly black.
    EXPECT_GT(edge[0] + edge[1] + edge[2], 0.1f) << "the border's right edge";
    EXPECT_NEAR(pixels[(24 * 64 + 32) * 4 + 3], 0.0f, 0.01f) << "the middle stays empty";
}
