// The 2D editor's edit box: its handles and rotation handle, and the slider panel whose placement the editing
// code hit-tests with.
#include <gtest/gtest.h>

#include <cmath>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "TraceRunSupport.h"
#include "render/gl/EditBoxGL.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "platform/sys/Sanitizers.h"

namespace {

using glview::Frame;

constexpr int kWidth = 400, kHeight = 300;

struct PlayingHost : GLViewHost {
    bool timelinePlaying() const override { return true; }
};

// A box from (100, 100) to (200, 150) at one unit per pixel: its top right corner is (200, 150).
void boxState(ViewDisplayState& state) {
    const Vector3 lower(100, 100, 0), upper(200, 150, 0);
    for (int i = 0; i < 8; ++i)
        state.editBoxCorners[i] = Vector3(i & 1 ? upper.x : lower.x, i & 2 ? upper.y : lower.y, 0.0);
    state.editBoxCenter = Vector3(150, 125, 0);
    state.editBoxMatrix = Matrix4();
    state.editor2DMode = state.showEditBox = true;
    state.unitsPerPixel = 1.0;
}

// The box turned by the angle about its centre.
Matrix4 turnedAboutCentre(double degrees) {
    Matrix4 toOrigin, turn, back;
    toOrigin.makeTranslation(-150, -125, 0);
    turn.makeEulerRotation(0, 0, degrees);
    back.makeTranslation(150, 125, 0);
    return toOrigin * turn * back;
}

class EditBoxTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        resizeWindow(kWidth, kHeight);
        glViewport(0, 0, kWidth, kHeight);
        state = glview::viewState(kWidth, kHeight);
        glview::lookAtExtents(state, 0, kWidth, 0, kHeight, kWidth);
        boxState(state);
        state.color(ViewDisplayState::kCameraIconColor) = RGBAColor{0, 0, 1, 1};
        state.color(ViewDisplayState::kSliderBarColor) = RGBAColor{0, 0, 1, 1};
        state.color(ViewDisplayState::kSliderKnobColor) = RGBAColor{0, 1, 0, 1};
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glview::clearTo(0, 0, 0);
    }
    void TearDown() override {
        GLViewHost::install(nullptr);
        rendergl::SharedGroupTest::TearDown();
    }
    Frame drawn() {
        glview::clearTo(0, 0, 0);
        glDrawEditBox(state);
        return glview::readFrame(kWidth, kHeight);
    }
    static int countColour(const Frame& f, float r, float g, float b, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += f.isColor(x, y, r, g, b, 0.05f);
        return n;
    }
    ViewDisplayState state;
};

TEST_F(EditBoxTest, HandlesAreSevenPixelSquaresAndHiddenHandlesOrPlaybackDrawNothing) {
    Frame f = drawn();
    // The lower left square spans x 97..104 and y 96..103 in units: the pixels 97..103 by 96..102.
    EXPECT_EQ(countColour(f, 1, 0, 0, 90, 110, 90, 110), 49);
    EXPECT_TRUE(f.isColor(97, 96, 1, 0, 0));
    EXPECT_FALSE(f.isColor(104, 100, 1, 0, 0));
    // The upper right square lies above its corner: y 147..154.
    EXPECT_EQ(countColour(f, 1, 0, 0, 190, 210, 140, 160), 49);
    EXPECT_TRUE(f.isColor(200, 153, 1, 0, 0));
    // The outline in the edit box colour between the squares; the centre cross in the handles' red.
    EXPECT_GT(f.maxIn(2, 130, 130, 99, 101), 0.9f);
    EXPECT_GT(f.maxIn(0, 145, 147, 124, 126), 0.9f) << "the centre cross";

    state.hideCurveHandles = true;
    f = drawn();
    EXPECT_EQ(f.maxIn(0, 0, kWidth - 1, 0, kHeight - 1) + f.maxIn(2, 0, kWidth - 1, 0, kHeight - 1), 0.0f);
    state.hideCurveHandles = false;
    PlayingHost playing;
    GLViewHost::install(&playing);
    f = drawn();
    EXPECT_EQ(f.maxIn(0, 0, kWidth - 1, 0, kHeight - 1), 0.0f) << "the timeline plays";
    state.showBoundingBoxes = true;
    f = drawn();
    EXPECT_GT(f.maxIn(0, 0, kWidth - 1, 0, kHeight - 1), 0.9f) << "unless boxes are always shown";
}

TEST_F(EditBoxTest, RotationHandleTurnsWithTheBoxWhileSquaresAndCrossStayUpright) {
    // Upright: the half circle of radius 15 over the top edge's middle (150, 150) peaks at y = 150 + 7.5 + 15.
    Frame f = drawn();
    EXPECT_GT(f.maxIn(0, 149, 151, 171, 173), 0.9f);
    EXPECT_EQ(f.maxIn(0, 100, 120, 170, 180), 0.0f);

    state.editBoxMatrix = turnedAboutCentre(90);
    f = drawn();
    // The top edge now runs at x = 125 with its middle at (125, 125): the half circle bulges to the left,
    // reaching x = 125 - 7.5 - 15.
    EXPECT_GT(f.maxIn(0, 101, 103, 124, 126), 0.9f);
    // The bracket's long side runs 7.5 to the left of the edge, from y = 110 to 140.
    EXPECT_GT(f.maxIn(0, 116, 118, 128, 132), 0.9f);
    EXPECT_EQ(f.maxIn(0, 131, 134, 128, 132), 0.0f) << "not turned the other way";
    // The first corner (100, 100) moved to (175, 75); its square is still 7 x 7 and upright.
    EXPECT_EQ(countColour(f, 1, 0, 0, 165, 185, 65, 85), 49);
    EXPECT_TRUE(f.isColor(172, 71, 1, 0, 0));
    // The centre cross stays at the centre handed, upright.
    EXPECT_GT(f.maxIn(0, 145, 147, 124, 126), 0.9f);
    EXPECT_GT(f.maxIn(0, 149, 151, 119, 121), 0.9f);
}

struct PanelCase {
    const char* what;
    double values[ViewDisplayState::kSliderCount];
    bool checkbox;
    bool panel;
    int rows;
};

// Which rows the panel spans: the body reaches py + 15 - 35 rows pixels above the box's top (150).
TEST_F(EditBoxTest, PanelRowsTable) {
    const PanelCase cases[] = {
        {"nothing", {-1, -1, -1, -1, -1}, false, false, 0},
        {"first absent", {-1, 0.5, 0.5, 0.5, -1}, false, false, 4},
        {"rows 1 and 3", {0.5, -1, 0.2, -1, -1}, false, true, 3},
        {"rows 1 and 3 with the check box in row 4", {0.5, -1, 0.2, -1, -1}, true, true, 4},
        {"the check box alone", {-1, -1, -1, -1, -1}, true, true, 1},
        {"the fifth entry never counts", {0.5, -1, -1, -1, 0.5}, false, true, 1},
    };
    for (const PanelCase& c : cases) {
        std::copy(std::begin(c.values), std::end(c.values), state.sliderValue);
        state.showConvertCheckbox = c.checkbox;
        EXPECT_EQ(sliderPanelRows(state), c.rows) << c.what;
        const SliderPanelBoxes boxes = sliderPanelBoxes(state);
        if (c.rows > 0) {
            EXPECT_DOUBLE_EQ(boxes.body.ymin, 150 + 15 - 35 * c.rows) << c.what;
            EXPECT_DOUBLE_EQ(boxes.body.ymax, 153) << c.what;
        }
        EXPECT_DOUBLE_EQ(boxes.title.ymin, 154);
        EXPECT_DOUBLE_EQ(boxes.title.ymax, 164);
        EXPECT_DOUBLE_EQ(boxes.separator.ymin, 153);
        EXPECT_DOUBLE_EQ(boxes.body.xmin, 205);
        EXPECT_DOUBLE_EQ(boxes.body.xmax, 375);
        const Frame f = drawn();
        // The title bar's grey over black is 0.6 x 0 = 0: the body's 0.168 x 0.6 shows where the panel is.
        const bool body = f.isColor(372, 140, 0.1008f, 0.1008f, 0.1008f, 0.01f);
        EXPECT_EQ(body, c.panel) << c.what;
        if (c.panel) {
            // The last row the body covers is still panel, the pixel below it is not.
            const int bottom = 150 + 15 - 35 * c.rows;
            EXPECT_TRUE(f.isColor(372, bottom, 0.1008f, 0.1008f, 0.1008f, 0.01f)) << c.what;
            EXPECT_TRUE(f.isColor(372, bottom - 1, 0, 0, 0)) << c.what;
        }
    }
}

TEST_F(EditBoxTest, SliderValuesPlaceTheKnobAlongTheBarUnclamped) {
    const struct {
        double value;
        double x;
    } cases[] = {{0.0, 215}, {1.0, 365}, {1.5, 440}, {0.5, 290}};
    for (const auto& c : cases) {
        const Vector3 knob = sliderRowPoint(2, state, c.value, SliderRowPart::kBar);
        EXPECT_DOUBLE_EQ(knob.x, c.x) << c.value;
        EXPECT_DOUBLE_EQ(knob.y, 150 - 22 - 34) << "row 2's bar";
        EXPECT_DOUBLE_EQ(knob.z, 0.06);
    }
    EXPECT_DOUBLE_EQ(sliderRowPoint(1, state, 0, SliderRowPart::kLabel).y, 134);
    state.editBoxMatrix.makeTranslation(10, 20, 0);
    EXPECT_DOUBLE_EQ(sliderRowPoint(1, state, 0, SliderRowPart::kLabel).x, 225)
        << "the corners as the matrix moves them";
    EXPECT_DOUBLE_EQ(panelCornerPoint(5, -4, state).y, 174);
}

// Every pixel of a knob drawn lies within the knob's radius of the point sliderRowPoint gives for its row and
// value, so a click found through the same routine lands on the slider that was drawn there.
TEST_F(EditBoxTest, EveryKnobPixelHitTestsToItsSlider) {
    state.infoPanelX = 12;
    state.infoPanelY = -6;
    state.sliderValue[0] = 0.25;
    state.sliderValue[2] = 0.8;
    state.sliderLabel[0].assignCString("Depth");
    state.sliderLabel[2].assignCString("Width");
    const Frame f = drawn();
    const Vector3 offset(12, -6, 0);
    int hits[ViewDisplayState::kSliderCount] = {};
    int misses = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!f.isColor(x, y, 0, 1, 0, 0.05f)) continue;
            int row = 0;
            for (int k = 1; k <= kDrawnSliderCount && row == 0; ++k) {
                if (state.sliderValue[k - 1] == -1) continue;
                const Vector3 knob = sliderRowPoint(k, state, state.sliderValue[k - 1], SliderRowPart::kBar) + offset;
                if (std::hypot(x + 0.5 - knob.x, y + 0.5 - knob.y) <= 5.25 + 0.75) row = k;
            }
            row ? ++hits[row - 1] : ++misses;
        }
    EXPECT_GT(hits[0], 40);
    EXPECT_GT(hits[2], 40);
    EXPECT_EQ(hits[1], 0);
    EXPECT_EQ(misses, 0);
}

TEST_F(EditBoxTest, CheckboxIsTickedInTheKnobColour) {
    state.showConvertCheckbox = true;
    for (bool ticked : {false, true}) {
        state.convertChecked = ticked;
        const Frame f = drawn();
        // Row 1's label point is (215, 134); the square spans 12.32 pixels from y = 134 + 3.7.
        EXPECT_EQ(f.isColor(221, 144, 0, 1, 0), ticked);
        EXPECT_GT(f.maxIn(2, 214, 216, 140, 148), 0.9f) << "the outline";
    }
}

constexpr const char* kSubjectVariable = "KINEMORA_EDIT_BOX_TRACE_SUBJECT";

TEST_F(EditBoxTest, TraceSubject) {
    if (!std::getenv(kSubjectVariable)) GTEST_SKIP() << "run by EditBoxTest.PanelCalls";
    state.sliderValue[0] = 0.5;
    state.showConvertCheckbox = true;
    drawn();
}

// The panel's three boxes as quads at z = 0 in their colours, the bar 1.5 pixels thick, the knob a disc of
// radius 5.25 over it.
TEST_F(EditBoxTest, PanelCalls) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer's preload cannot come before the address sanitizer";
#endif
    if (!gltrace::onPath("apitrace")) GTEST_SKIP() << "apitrace is not installed";
    const std::string dump = gltrace::traceOfSubject(kSubjectVariable, "EditBoxTest.TraceSubject");
    ASSERT_NE(dump.find("glBegin("), std::string::npos) << "no trace was written";
    gltrace::expectCallsInOrder(dump, {
                                          "glLineWidth(width = 2)",
                                          "glBegin(mode = GL_LINE_LOOP)",
                                          "glVertex3d(x = 100, y = 100, z = 0)",
                                          "glVertex3d(x = 201, y = 100, z = 0)",
                                          "glVertex3d(x = 201, y = 151, z = 0)",
                                          "glColor3f(red = 1, green = 0, blue = 0)",
                                          "glVertex3d(x = 97, y = 96, z = 0)",
                                          "glVertex3d(x = 104, y = 103, z = 0)",
                                          "glEnable(cap = GL_BLEND)",
                                          "glColor4f(red = 0, green = 0, blue = 0, alpha = 0.6)",
                                          "glBegin(mode = GL_QUADS)",
                                          "glVertex3d(x = 205, y = 154, z = 0)",
                                          "glVertex3d(x = 375, y = 164, z = 0)",
                                          "glColor4f(red = 0.337, green = 0.337, blue = 0.337, alpha = 0.6)",
                                          "glVertex3d(x = 205, y = 153, z = 0)",
                                          "glColor4f(red = 0.168, green = 0.168, blue = 0.168, alpha = 0.6)",
                                          "glVertex3d(x = 205, y = 95, z = 0)",
                                          "glVertex3d(x = 375, y = 153, z = 0)",
                                          "glColor3f(red = 0, green = 0, blue = 1)",
                                          "glVertex3d(x = 215, y = 127.25, z = 0.06)",
                                          "glVertex3d(x = 365, y = 128.75, z = 0.06)",
                                          "glColor3f(red = 0, green = 1, blue = 0)",
                                          "glBegin(mode = GL_TRIANGLE_FAN)",
                                          "glVertex3d(x = 295.25, y = 128, z = 0.13)",
                                          "glLineWidth(width = 2)",
                                          "glBegin(mode = GL_LINE_LOOP)",
                                          "glVertex3d(x = 215, y = 103.696, z = 0.06)",
                                          "glLineWidth(width = 1)",
                                          "glDisable(cap = GL_BLEND)",
                                          "glLineWidth(width = 1)",
                                      });
}

} // namespace
