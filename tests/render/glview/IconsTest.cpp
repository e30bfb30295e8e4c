// Light and camera icons and the lighting viewer.
#include <gtest/gtest.h>

#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "render/gl/CameraIconGL.h"
#include "render/gl/IconDisplayLists.h"
#include "render/gl/LightIconsGL.h"
#include "render/gl/LightingPreviewGL.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/BuiltInScene.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// Draws the light icons, the camera icon and the lighting viewer into a 64 x 64 view, reads the
// pixels back and checks where a known colour landed. The fixture supplies the scene and display
// state. A test fills the scene, sets up the view, draws, and measures the box of matching pixels
// with extentOf. The icon tests use topView for this, while the viewer tests set only the viewport
// and leave the rest to the viewer. The built-in scene and the icon display lists are shared
// beyond a single test, so their set-up and release are part of what is checked.
constexpr int kSize = 64;

using Extent = glview::PixelExtent;

Extent extentOf(const std::vector<float>& pixels, const RGBAColor& c) {
    return glview::colourExtent(pixels, kSize, c);
}

class IconsTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        state = glview::squareView(kSize);
        state.showLightIcons = state.showCameraIcon = true;
    }
    // A test installs a scene that is local to its body, so the installation is cleared here and
    // does not carry over to the next test.
    void TearDown() override {
        installBuiltInScene(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }
    // Looking down -z at x, y in -64..64 (two units a pixel), z from -400 to 400.
    void topView() {
        // World x lands on pixel (x + 64) / 2, so x = 10 is at 37. The clear makes each call a
        // fresh start: a test that draws twice must call this in between, or the first icon is
        // still counted.
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-64, 64, -64, 64, -400, 400);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    float centreRed() { return glview::readView(kSize)[(32 * kSize + 32) * 4]; }

    SceneX scene;
    ViewDisplayState state;
};

LightX* addLight(SceneX& scene, const char* name, int type, const Vector3& at = Vector3(0, 0, 0)) {
    auto* light = new LightX(&scene, name);
    light->setType(type);
    light->DAGNode::transform().setTranslate(at);
    return light;
}

} // namespace

struct IconColorCase {
    RGBAColor color;
    double intensity;
    RGBAColor icon;
};

// The expected icon is colour times intensity with the extremes pulled in: 0.5 at intensity 2
// gives 1 and is lowered to 0.95, while 0.05 is raised to 0.1. Pure red keeps its 1 and its zeros,
// so the limits apply to the colour as a whole and not to single channels.
TEST(LightIconColor, NearWhiteAndNearBlackLightsTurnGrey) {
    const IconColorCase cases[] = {{{1, 1, 1, 1}, 1.0, {0.95f, 0.95f, 0.95f, 1}},
                                   {{0.5f, 0.5f, 0.5f, 1}, 2.0, {0.95f, 0.95f, 0.95f, 1}},
                                   {{0.05f, 0.05f, 0.05f, 1}, 1.0, {0.1f, 0.1f, 0.1f, 1}},
                                   {{1, 0, 0, 1}, 1.0, {1, 0, 0, 1}},
                                   {{1, 1, 0.5f, 1}, 0.5, {0.5f, 0.5f, 0.25f, 1}}};
    SceneX scene;
    for (const IconColorCase& c : cases) {
        LightX light(&scene, "L");
        light.setColor(c.color);
        light.setIntensity(c.intensity);
        const RGBAColor icon = lightIconColor(light);
        EXPECT_FLOAT_EQ(icon.r, c.icon.r);
        EXPECT_FLOAT_EQ(icon.g, c.icon.g);
        EXPECT_FLOAT_EQ(icon.b, c.icon.b);
    }
}

// A spot of outer cone 30 degrees: its rim of radius 50 at z = -86.6 spans x and y from -50 to
// 50, and the dashes beyond it reach 60 (pixels 2 to 61); the axis runs along the line of sight.
TEST_F(IconsTest, SpotIconShowsItsOuterCone) {
    auto* spot = addLight(scene, "Spot", Light::kSpot);
    spot->setColor(RGBAColor{1, 0, 0, 1});
    // The rim follows from the outer angle: 86.6 x tan 30 degrees = 50, on a cone whose slanted
    // side is 100 long.
    spot->setConeAngles(0, 15, 30);
    topView();
    glDrawLightIcons(scene, state);
    const std::vector<float> pixels = glview::readView(kSize);
    const Extent cone = extentOf(pixels, RGBAColor{1, 0, 0, 1});
    EXPECT_NEAR(cone.left, 2, 1);
    EXPECT_NEAR(cone.right, 61, 1);
    EXPECT_NEAR(cone.bottom, 2, 1);
    EXPECT_NEAR(cone.top, 61, 1);
    // The rim passes (0, 50), pixel row 57, and (0, -50), row 7.
    EXPECT_GT(pixels[(57 * kSize + 32) * 4] + pixels[(56 * kSize + 32) * 4], 0.9f);
    // y = -50 falls on window coordinate 7.0, the border between rows 6 and 7, so the line may
    // light either one. Summing the red of both accepts both outcomes.
    EXPECT_GT(pixels[(7 * kSize + 32) * 4] + pixels[(6 * kSize + 32) * 4], 0.9f);
    // Drawing the icons must leave lighting, depth test and depth writes on for whatever is drawn
    // next.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    state.showLightIcons = false;
    topView();
    glDrawLightIcons(scene, state);
    EXPECT_EQ(extentOf(glview::readView(kSize), RGBAColor{1, 0, 0, 1}).count, 0);
}

// A point light's icon sits at its own translation: rings of radius 35 and rays out to 49.
TEST_F(IconsTest, PointIconSitsAtTheLightsTranslation) {
    auto* point = addLight(scene, "Bulb", Light::kPoint, Vector3(10, 0, 0));
    point->setColor(RGBAColor{0, 1, 0, 1});
    // An ambient light in the same green must add nothing. The same star at the origin would start
    // at pixel 7 and pull the left edge away from 12.
    addLight(scene, "Fill", Light::kAmbient)->setColor(RGBAColor{0, 1, 0, 1});
    topView();
    glDrawLightIcons(scene, state);
    const Extent star = extentOf(glview::readView(kSize), RGBAColor{0, 1, 0, 1});
    // These are integer divisions: 25 / 2 gives 12. The tolerance of one pixel absorbs the lost
    // half.
    EXPECT_NEAR(star.left, (10 - 49 + 64) / 2, 1);
    EXPECT_NEAR(star.right, (10 + 49 + 64) / 2, 1);
    EXPECT_NEAR(star.top, (49 + 64) / 2, 1);
    EXPECT_NEAR(star.bottom, (-49 + 64) / 2, 1);
}

TEST_F(IconsTest, CameraIconIsHiddenWhenTheViewLooksThroughIt) {
    auto* main = new CameraX(&scene, "dflt_cam");
    auto* other = new CameraX(&scene, "Side");
    const RGBAColor iconColor{0.825f, 0.106f, 0.096f, 1};
    state.color(ViewDisplayState::kCameraIconColor) = iconColor;
    topView();
    // The last argument is the camera the view looks through. The icon belongs to `main`, so it
    // shows from `other` and goes away when `main` itself is passed.
    glDrawCameraIcon(scene, state, other);
    const Extent icon = extentOf(glview::readView(kSize), iconColor);
    EXPECT_GT(icon.count, 20);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

    topView();
    glDrawCameraIcon(scene, state, main);
    EXPECT_EQ(extentOf(glview::readView(kSize), iconColor).count, 0);
    // No new topView is needed here, as the draw before left no pixel of the icon's colour.
    state.showCameraIcon = false;
    glDrawCameraIcon(scene, state, other);
    EXPECT_EQ(extentOf(glview::readView(kSize), iconColor).count, 0);
}

struct ViewerLightCase {
    int type;
    int index;
    bool used;
};

// Index 8 is refused even for a directional light: OpenGL guarantees only eight lights, GL_LIGHT0
// to GL_LIGHT7.
TEST(LightingPreview, Light0TakesPartOnlyWhenDirectionalAndLaterLightsUnlessAmbient) {
    const ViewerLightCase cases[] = {{Light::kPoint, 0, false},      {Light::kPoint, 1, true},
                                     {Light::kDirectional, 0, true}, {Light::kSpot, 3, true},
                                     {Light::kAmbient, 1, false},    {Light::kDirectional, 8, false}};
    SceneX scene;
    for (const ViewerLightCase& c : cases) {
        LightX light(&scene, "L");
        light.setType(c.type);
        EXPECT_EQ(lightingPreviewUsesLight(light, c.index), c.used) << c.type << " at " << c.index;
    }
}

// The viewer's sphere (here a flat square facing the camera, over the upper right of the view)
// is lit by a point light only when the light is not light 0; the selected light is boxed.
TEST_F(IconsTest, LightingViewerLightsItsSphereWithTheLightsItUses) {
    SceneX builtIn;
    new ObjectP(&builtIn, "sphere", glview::gridMesh(4, 4, 60, 60));
    new ObjectP(&builtIn, "lightIcon", glview::gridMesh(1, 1, 500, 500));
    installBuiltInScene(&builtIn);
    auto* camera = new CameraX(&scene, "C");
    new MaterialX(&scene, "Base");
    glViewport(0, 0, kSize, kSize);

    // A hidden light still takes index 0, which moves the bulb to index 1, where a point light is
    // used.
    auto* hidden = addLight(scene, "Hidden", Light::kDirectional);
    hidden->setVisible(false);
    auto* bulb = addLight(scene, "Bulb", Light::kPoint, Vector3(-5, -5, 60));
    const RGBAColor mark{1, 0, 1, 1};
    state.color(ViewDisplayState::kFirstSelectionColor) = mark;
    EXPECT_EQ(glDrawLightingPreview(scene, state, *camera, bulb), 0);
    EXPECT_NE(iconDisplayLists().lightIcon, 0u);
    EXPECT_NE(iconDisplayLists().sphere, 0u);
    std::vector<float> pixels = glview::readView(kSize);
    EXPECT_GT(pixels[(40 * kSize + 40) * 4], 0.2f) << "the point light at index 1 lights the sphere";
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_GT(extentOf(pixels, mark).count, 4) << "the selected light's box";
    // There is no clear between the two draws, so the viewer has to clear the view itself or the
    // first draw's box would still be found.
    glDrawLightingPreview(scene, state, *camera, nullptr);
    EXPECT_EQ(extentOf(glview::readView(kSize), mark).count, 0);

    // The same point light as light 0 is neither applied nor drawn.
    SceneX alone;
    auto* aloneCamera = new CameraX(&alone, "C");
    new MaterialX(&alone, "Base");
    // As the only light the bulb gets index 0. Position and meshes are the same as before, so the
    // dark sphere comes from the index alone.
    addLight(alone, "Bulb", Light::kPoint, Vector3(-5, -5, 60));
    glDrawLightingPreview(alone, state, *aloneCamera, nullptr);
    EXPECT_LT(glview::readView(kSize)[(40 * kSize + 40) * 4], 0.01f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(IconsTest, MissingBuiltInMeshesLeaveEmptyListsAndDeletingTwiceIsHarmless) {
    installBuiltInScene(nullptr);
    auto* camera = new CameraX(&scene, "C");
    addLight(scene, "Sun", Light::kDirectional);
    glViewport(0, 0, kSize, kSize);
    // Without meshes the lists are still created, only empty, so their names stay valid to call.
    EXPECT_EQ(glDrawLightingPreview(scene, state, *camera, nullptr), 0);
    EXPECT_TRUE(glIsList(iconDisplayLists().lightIcon));
    EXPECT_TRUE(glIsList(iconDisplayLists().selectionBox));
    deleteIconDisplayLists();
    EXPECT_EQ(iconDisplayLists().lightIcon, 0u);
    EXPECT_EQ(iconDisplayLists().sphere, 0u);
    EXPECT_EQ(iconDisplayLists().selectionBox, 0u);
    // The first call set the names to 0, which is never a valid list name, so the second has
    // nothing to delete and raises no error.
    deleteIconDisplayLists();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(IconsTest, ReleasingTheSharedContextsDeletesTheLists) {
    auto* camera = new CameraX(&scene, "C");
    glViewport(0, 0, kSize, kSize);
    glDrawLightingPreview(scene, state, *camera, nullptr);
    // Keep the name now, because the release resets the stored one to 0 and the last check still
    // needs it.
    const GLuint icon = iconDisplayLists().lightIcon;
    ASSERT_NE(icon, 0u);
    releaseSharedGLContexts();
    EXPECT_EQ(iconDisplayLists().lightIcon, 0u);
    EXPECT_EQ(iconDisplayLists().selectionBox, 0u);
    // glIsList needs a current context, so this has to hold before the next check means anything.
    // Lists belong to the share group, which lets this context see that the list is gone.
    EXPECT_EQ(wglGetCurrentContext(), context) << "the test's context is current again";
    EXPECT_FALSE(glIsList(icon)) << "deleted in the share group";
}
