// A scene draw calls the view drawing's own icons, aids and overlays, each where it belongs among the objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "render/gl/SceneDrawGL.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "shading/LightX.h"

namespace {

class SceneDrawRoutinesTest : public glrender::SceneFixture {
protected:
    void SetUp() override {
        glrender::SceneFixture::SetUp();
        sceneDrawHooks() = SceneDrawHooks();
    }
    void TearDown() override {
        sceneDrawHooks() = SceneDrawHooks();
        glrender::SceneFixture::TearDown();
    }
    // A view of that size looking down -z at the origin, two units a pixel across.
    void openView(int width, int height) {
        resizeWindow(width, height);
        glViewport(0, 0, width, height);
        state.viewWidth = state.frameWidth = width;
        state.viewHeight = state.frameHeight = height;
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(2.0 * width);
        width_ = width;
        height_ = height;
        state.setBackgroundColor(RGBAColor{0, 0, 0, 1});
    }
    void paint(ViewDisplayState::PaletteColor which, const RGBAColor& c) { state.color(which) = c; }
    void draw() {
        ASSERT_EQ(drawScene(scene, state), 0);
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0.0f);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, pixels_.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    bool is(int x, int y, const RGBAColor& c) const {
        const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return std::abs(p[0] - c.r) < 0.02f && std::abs(p[1] - c.g) < 0.02f && std::abs(p[2] - c.b) < 0.02f;
    }
    // The columns (or rows) that hold a pixel of the colour: first and last, -1 for none.
    std::pair<int, int> columnsOf(const RGBAColor& c) const {
        std::pair<int, int> span{-1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (is(x, y, c)) {
                    span.first = span.first < 0 ? x : std::min(span.first, x);
                    span.second = std::max(span.second, x);
                }
        return span;
    }
    std::pair<int, int> rowsOf(const RGBAColor& c) const {
        std::pair<int, int> span{-1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (is(x, y, c)) {
                    if (span.first < 0) span.first = y;
                    span.second = y;
                }
        return span;
    }

    int width_ = 0, height_ = 0;
    std::vector<float> pixels_;
};

const RGBAColor kRed{1, 0, 0, 1};
const RGBAColor kGreen{0, 1, 0, 1};
const RGBAColor kBlue{0, 0, 1, 1};
const RGBAColor kYellow{1, 1, 0, 1};
const RGBAColor kCyan{0, 1, 1, 1};
const RGBAColor kMagenta{1, 0, 1, 1};

} // namespace

// World x maps to pixel (x + 64) / 2 and y to (y + 64) / 2 in the 64 x 64 view.
TEST_F(SceneDrawRoutinesTest, IconsAndAidsAppearWhereTheirObjectsAre) {
    openView(64, 64);
    state.showSceneAids = state.showPivotAxes = state.showLightIcons = state.showCameraIcon = true;
    state.showFloor = true;
    state.showTextNullAids = true;
    paint(ViewDisplayState::kFloorColor, kYellow);
    paint(ViewDisplayState::kFloorAxisColor, kYellow);
    paint(ViewDisplayState::kFirstSelectionColor, kCyan);
    paint(ViewDisplayState::kAxisColor, kMagenta);
    paint(ViewDisplayState::kCameraIconColor, kBlue);
    ObjectP* picked = square("Picked", 20.0, kRed, Vector3(-30, 20, 0));
    scene.selectOnly(picked, false);
    auto* bulb = new LightX(&scene, "Bulb");
    bulb->setType(Light::kPoint);
    bulb->setColor(kGreen);
    bulb->DAGNode::transform().setTranslate(Vector3(10, -10, 0));
    auto* main = new CameraX(&scene, "dflt_cam");
    main->setMode(Camera::kOrbit);
    main->setDistance(0.0);
    main->setTarget(Vector3(30, -40, 0));
    draw();

    // The point light's star reaches 49 units out from (10, -10).
    const auto star = columnsOf(kGreen);
    EXPECT_NEAR(star.first, (10 - 49 + 64) / 2, 1);
    EXPECT_NEAR(star.second, (10 + 49 + 64) / 2, 1);
    // The floor y = 0 is seen edge on: one line across the view at row 32.
    const auto floor = rowsOf(kYellow);
    EXPECT_NEAR(floor.first, 32, 1);
    EXPECT_NEAR(floor.second, 32, 1);
    EXPECT_TRUE(is(2, 32, kYellow) || is(2, 31, kYellow));
    // The selection box over the square's edges x = -40 and -20, drawn before the square yet not hidden by it.
    const auto box = columnsOf(kCyan);
    EXPECT_NEAR(box.first, 12, 1);
    EXPECT_NEAR(box.second, 22, 1);
    EXPECT_TRUE(is(14, 40, kRed)) << "the square itself";
    // The pivot cross goes over the square, two units each way from its pivot.
    const auto cross = columnsOf(kMagenta);
    EXPECT_NEAR(cross.first, 16, 1);
    EXPECT_NEAR(cross.second, 18, 1);
    const auto crossRows = rowsOf(kMagenta);
    EXPECT_NEAR(crossRows.first, 41, 1);
    EXPECT_NEAR(crossRows.second, 43, 1);
    // The main camera's wire icon sits where the camera is, in the lower right.
    const auto icon = columnsOf(kBlue);
    ASSERT_GE(icon.first, 0);
    EXPECT_GT(icon.first, 32);
    EXPECT_LT(rowsOf(kBlue).second, 32);

    // In the flat layout objects lie in their parents' space: the cross goes to the pivot as it is, the origin.
    state.flatLayout = true;
    draw();
    const auto flatCross = columnsOf(kMagenta);
    EXPECT_NEAR(flatCross.first, 31, 1);
    EXPECT_NEAR(flatCross.second, 33, 1);
}

// An 80 x 40 view of a 640 x 480 frame keeps 13 columns each side for the mask, and the mask, drawn after the
// objects, covers a square that fills the view. The frame guides come before it and the text after it.
TEST_F(SceneDrawRoutinesTest, OverlaysPaintOverTheObjectsAtTheirPixels) {
    openView(80, 40);
    state.frameWidth = 640;
    state.frameHeight = 480;
    state.opaqueLetterbox = true;
    state.setBackgroundColor(RGBAColor{1, 1, 1, 1});
    state.clearColor = RGBAColor{1, 1, 1, 1};
    square("Wall", 1000.0, kRed, Vector3());
    draw();
    ASSERT_EQ(state.letterboxX, 13);
    for (int y : {0, 20, 39}) {
        EXPECT_TRUE(is(0, y, RGBAColor{0, 0, 0, 1}));
        EXPECT_TRUE(is(11, y, RGBAColor{0, 0, 0, 1}));
        EXPECT_TRUE(is(13, y, kRed)) << "the frame starts at the margin";
        EXPECT_TRUE(is(80 - 13 - 3, y, kRed));
        EXPECT_TRUE(is(80 - 13 - 1, y, RGBAColor{0, 0, 0, 1}));
        EXPECT_TRUE(is(79, y, RGBAColor{0, 0, 0, 1}));
    }

    state.showViewName = true;
    state.titleText.assignCString("WWWW");
    draw();
    int lit = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 13; x < 60; ++x) lit += !is(x, y, kRed);
    EXPECT_GT(lit, 10) << "the view's title over the square";
}

namespace {

std::vector<std::string> calls;

template <int N>
void record(SceneX&, const ViewDisplayState&) {
    static const char* const names[] = {"motionPaths", "floorGrid", "debugPoints", "windArrow", "lightIcons"};
    calls.emplace_back(names[N]);
}

} // namespace

// The floor grid follows the motion paths, and the wind arrow comes after the pivots and before the icons.
TEST_F(SceneDrawRoutinesTest, FloorGridAndWindArrowTakeTheirPlaces) {
    ObjectP* picked = square("Picked", 20.0, kRed, Vector3());
    scene.selectOnly(picked, false);
    state.showSceneAids = state.showPivotAxes = state.showTextNullAids = state.showWindInfo = true;
    SceneDrawHooks& h = sceneDrawHooks();
    h.drawMotionPaths = record<0>;
    h.drawFloorGrid = record<1>;
    h.drawDebugPoints = record<2>;
    h.drawWindArrow = record<3>;
    h.drawLightIcons = record<4>;
    h.drawInfoText = nullptr;
    h.drawPivotCross = [](const ViewDisplayState&, const Matrix4&, const Vector3&, const AxisCrossStyle&) {
        calls.emplace_back("pivot");
    };
    calls.clear();
    ASSERT_EQ(drawScene(scene, state), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"motionPaths", "floorGrid", "debugPoints", "pivot", "windArrow",
                                               "lightIcons"}));

    // Motion paths belong to the animation: without a track manager there are none.
    setApplicationTrackManager(nullptr);
    calls.clear();
    ASSERT_EQ(drawScene(scene, state), 0);
    EXPECT_EQ(calls.front(), "floorGrid");
}

// OpenGL offers eight lights: a ninth lights nothing, but an ambient ninth still brightens every object.
TEST_F(SceneDrawRoutinesTest, ANinthLightLightsNothingUnlessItIsAmbient) {
    openView(64, 64);
    square("Wall", 1000.0, RGBAColor{1, 1, 1, 1}, Vector3());
    dynamic_cast<MaterialX*>(scene.findMaterial("WallPaint"))->setMaterialStyle(MaterialX::kStandard);
    for (int i = 0; i < 8; ++i) {
        auto* dark = new LightX(&scene, ("Dark" + std::to_string(i)).c_str());
        dark->setType(Light::kPoint);
        dark->setColor(RGBAColor{0, 0, 0, 1});
    }
    auto* ninth = new LightX(&scene, "Ninth");
    ninth->setType(Light::kDirectional);
    ninth->setColor(RGBAColor{1, 1, 1, 1});
    ninth->DAGNode::transform().setTranslate(Vector3(0, 0, 50));
    draw();
    const float unlit = pixels_[(32 * 64 + 32) * 4];
    EXPECT_LT(unlit, 0.05f) << unlit;

    ninth->setType(Light::kAmbient);
    ninth->setColor(RGBAColor{0.5f, 0.5f, 0.5f, 1});
    draw();
    EXPECT_GT(pixels_[(32 * 64 + 32) * 4], unlit + 0.2f);
}
