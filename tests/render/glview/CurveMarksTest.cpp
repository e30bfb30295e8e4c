// The 2D editor's curve marks, outline edges and profile marks.
#include <gtest/gtest.h>

#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "geometry/Shape2DB.h"
#include "render/gl/CurveMarksGL.h"
#include "render/gl/OutlineEdgesGL.h"
#include "render/gl/ProfileMarksGL.h"
#include "render/gl/ViewDisplayState.h"

namespace {

constexpr int kSize = 64;

using PixelBox = glview::PixelExtent;

PixelBox pixelsOf(const std::vector<float>& pixels, const RGBAColor& c) {
    return glview::colourExtent(pixels, kSize, c);
}

const RGBAColor kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

class CurveMarksTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        state = glview::squareView(kSize);
        state.profileMode = true; // no end markers unless a test asks for them
        state.hideCurveHandles = false;
        state.activePointGroup = 0;
        state.color(ViewDisplayState::kAnchorColor) = kRed;
        state.color(ViewDisplayState::kAnchorSelectedColor) = kGreen;
        state.color(ViewDisplayState::kHandleLineColor) = kBlue;
        state.color(ViewDisplayState::kHandleLineSelectedColor) = kBlue;
        state.color(ViewDisplayState::kHandlePointColor) = kYellow;
        state.color(ViewDisplayState::kHandlePointSelectedColor) = kYellow;
        state.color(ViewDisplayState::kSketchColor) = RGBAColor{1, 0, 1, 1};
    }
    // An orthographic view of `units` world units across the 64 pixels, origin at the lower left.
    void beginView(double units) {
        state.unitsPerPixel = units / kSize;
        glview::flatView(kSize, units, 1.0);
        glDisable(GL_LIGHTING);
    }
    static Curve2& addCurve(InputProfile2& set, int type) {
        CompositeCurve2& shape = set.shapes[set.shapes.append(CompositeCurve2())];
        Curve2& curve = shape.curves[shape.curves.append(Curve2())];
        curve.type = static_cast<int16_t>(type);
        return curve;
    }
    ViewDisplayState state;
};

} // namespace

struct SquareCase {
    double units; // world units across the view
    double x, y;  // the point, in world units
    int left, bottom;
};

// A point's square is five pixels a side: three pixels to its left and below its centre line,
// two to its right and above, whatever the world size of a pixel.
TEST_F(CurveMarksTest, PointSquaresAreFivePixelsWideAtEveryScale) {
    const SquareCase cases[] = {{64, 20, 20, 17, 18}, {32, 10, 10, 17, 18}, {128, 40, 40, 17, 18}};
    for (const SquareCase& c : cases) {
        InputProfile2 set;
        Curve2& curve = addCurve(set, Curve2::Linear);
        curve.appendPoint(c.x, c.y);
        beginView(c.units);
        glDrawCurveHandles(nullptr, state, &set, false);
        const PixelBox box = pixelsOf(glview::readView(kSize), kRed);
        EXPECT_EQ(box.count, 25) << c.units;
        EXPECT_EQ(box.left, c.left) << c.units;
        EXPECT_EQ(box.right, c.left + 4) << c.units;
        EXPECT_EQ(box.bottom, c.bottom) << c.units;
        EXPECT_EQ(box.top, c.bottom + 4) << c.units;
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// A Bezier curve: anchor 0 at (10, 30) with its handle at (30, 30), the next anchor's handle on
// the anchor itself (no line), the anchor at (50, 30) selected.
TEST_F(CurveMarksTest, HandleLinesJoinDistinctControlPointsToTheirAnchors) {
    InputProfile2 set;
    Curve2& curve = addCurve(set, Curve2::Bezier);
    curve.appendPoint(10, 30);
    curve.appendPoint(30, 30);
    curve.appendPoint(50, 30);
    curve.appendPoint(50, 30);
    curve.pointAt(3).selected = 1;
    state.color(ViewDisplayState::kHandleLineColor) = RGBAColor{0, 0, 1, 4}; // alpha x 0.25 = 1
    beginView(64);
    glDrawCurveHandles(nullptr, state, &set, false);
    const std::vector<float> pixels = glview::readView(kSize);
    const PixelBox line = pixelsOf(pixels, kBlue);
    EXPECT_GT(line.count, 10) << "the handle of the first anchor";
    EXPECT_EQ(line.top, line.bottom) << "one row, the curve's";
    EXPECT_NEAR(line.bottom, 29.5, 0.5);
    EXPECT_LE(line.right, 31) << "the zero-length handle at the second anchor draws no line";
    EXPECT_GE(line.left, 9);
    EXPECT_EQ(pixelsOf(pixels, kGreen).count, 25) << "the selected anchor; its handle's square lies under it";
    EXPECT_GE(pixelsOf(pixels, kRed).count, 2 * 25 - 5) << "the first anchor and its control point";

    // Without handles only the squares are drawn.
    beginView(64);
    glDrawCurveHandles(nullptr, state, &set, true);
    EXPECT_EQ(pixelsOf(glview::readView(kSize), kBlue).count, 0);
}

// An open shape shows an outlined square at its start and a filled one at its end; a closed one
// shows neither.
TEST_F(CurveMarksTest, OpenShapesGetEndMarkers) {
    const RGBAColor sketch{1, 0, 1, 1};
    for (bool closed : {false, true}) {
        InputProfile2 set;
        Curve2& curve = addCurve(set, Curve2::Linear);
        curve.appendPoint(10, 10);
        curve.appendPoint(50, 50);
        set.shapes[0].closed = closed ? 1 : 0;
        state.profileMode = false;
        state.color(ViewDisplayState::kAnchorColor) = RGBAColor{0, 0, 0, 0};
        beginView(64);
        glDrawCurveHandles(nullptr, state, &set, false);
        const std::vector<float> pixels = glview::readView(kSize);
        const PixelBox marks = pixelsOf(pixels, sketch);
        if (closed) {
            EXPECT_EQ(marks.count, 0);
            continue;
        }
        // The end: a filled square from (46, 47) to (53, 54), world units being pixels.
        int filled = 0;
        for (int y = 44; y < 58; ++y)
            for (int x = 44; x < 58; ++x) {
                const float* p = &pixels[(y * kSize + x) * 4];
                filled += p[0] > 0.9f && p[2] > 0.9f;
            }
        EXPECT_EQ(filled, 49);
        // The start: only the outline from (7, 8) to (12, 13); the middle pixel stays dark.
        const float* middle = &pixels[(10 * kSize + 10) * 4];
        EXPECT_LT(middle[2], 0.1f);
        EXPECT_NEAR(marks.left, 6.5, 0.5);
        EXPECT_NEAR(marks.bottom, 7.5, 0.5);
        EXPECT_EQ(marks.right, 52);
        EXPECT_EQ(marks.top, 53);
    }
}

TEST_F(CurveMarksTest, AnchorCirclesShowThePointsRadius) {
    InputProfile2 set;
    Curve2& curve = addCurve(set, Curve2::Linear);
    curve.appendPoint(32, 32);
    curve.pointAt(0).circleRadius = 20;
    beginView(64);
    glDrawCurveAnchors(nullptr, state, &set, true);
    const PixelBox ring = pixelsOf(glview::readView(kSize), kRed);
    EXPECT_NEAR(ring.left, 12, 1);
    EXPECT_NEAR(ring.right, 52, 1);
    EXPECT_NEAR(ring.top, 52, 1);
    EXPECT_NEAR(ring.bottom, 12, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    // A point of another group is drawn with a dotted circle.
    curve.pointAt(0).group = 1;
    beginView(64);
    glDrawCurveAnchors(nullptr, state, &set, true);
    const PixelBox dotted = pixelsOf(glview::readView(kSize), kRed);
    EXPECT_LT(dotted.count, ring.count);
    EXPECT_GT(dotted.count, 25);
}

// Loops name their shape by index + 1: a loop of the selected shape is drawn in the selected
// colour when emphasized, the other in the plain outline colour.
TEST_F(CurveMarksTest, OutlineEdgesAreColouredByTheirShapesSelection) {
    InputProfile2 set;
    set.shapes.append(CompositeCurve2());
    set.shapes.append(CompositeCurve2());
    set.shapes[1].shapeSelected = 1;
    Shape2DB outline;
    const int a = outline.addPosition(Point2D(5, 10.5)), b = outline.addPosition(Point2D(60, 10.5));
    const int c = outline.addPosition(Point2D(5, 40.5)), d = outline.addPosition(Point2D(60, 40.5));
    const int first[2] = {a, b}, second[2] = {c, d};
    outline.addLoop(0, 1, 2, first, 0, nullptr, 0, nullptr);
    outline.addLoop(0, 2, 2, second, 0, nullptr, 0, nullptr);
    state.color(ViewDisplayState::kOutlineColor) = kRed;
    state.color(ViewDisplayState::kOutlineSelectedColor) = kGreen;
    state.color(ViewDisplayState::kOutlineSelectedOtherColor) = kBlue;
    beginView(64);
    glEnable(GL_LIGHTING);
    glDrawOutlineEdges(&set, &outline, state, 1.0, OutlineEmphasis{true, true, false});
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting comes back on";
    std::vector<float> pixels = glview::readView(kSize);
    PixelBox plain = pixelsOf(pixels, kRed), chosen = pixelsOf(pixels, kGreen);
    EXPECT_EQ(plain.bottom, 10);
    EXPECT_EQ(plain.top, 10);
    EXPECT_EQ(chosen.bottom, 40);
    EXPECT_EQ(chosen.top, 40);

    beginView(64);
    glDrawOutlineEdges(&set, &outline, state, 1.0, OutlineEmphasis{true, false, false});
    EXPECT_EQ(pixelsOf(glview::readView(kSize), kBlue).bottom, 40) << "selected, but not the first selection";
    beginView(64);
    glDrawOutlineEdges(&set, &outline, state, 1.0, OutlineEmphasis{false, true, false});
    EXPECT_EQ(pixelsOf(glview::readView(kSize), kRed).count, 2 * plain.count) << "without emphasis all are plain";

    // A loop naming a corner the outline does not hold, or a shape the curves do not hold, draws
    // what it can.
    const int broken[3] = {a, 99, b};
    outline.addLoop(0, 7, 3, broken, 0, nullptr, 0, nullptr);
    beginView(64);
    glDrawOutlineEdges(&set, &outline, state, 1.0, OutlineEmphasis{false, true, false});
    EXPECT_EQ(pixelsOf(glview::readView(kSize), kRed).count, 2 * plain.count);
}

// The profile viewer mirrors its marks to -x - 33 unless told not to.
TEST_F(CurveMarksTest, ProfileMarksAreMirroredUnlessAskedNotTo) {
    const RGBAColor orange{1, 0.2f, 0, 1};
    for (int flags : {0, static_cast<int>(kProfileUnmirrored)}) {
        state.unitsPerPixel = 1;
        glViewport(0, 0, kSize, kSize);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-64, 64, -32, 32, -1, 1); // two world units a pixel
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDrawProfileArrow(10, 0, 1, 0, 1, 1, flags);
        const PixelBox arrow = pixelsOf(glview::readView(kSize), orange);
        // Tip at x = 10 (pixel 37) reaching back to x = 24 (pixel 44); mirrored: -43 .. -57.
        if (flags == 0) {
            EXPECT_NEAR(arrow.right, 10, 1);
            EXPECT_NEAR(arrow.left, 3, 1);
        } else {
            EXPECT_NEAR(arrow.left, 37, 1);
            EXPECT_NEAR(arrow.right, 44, 1);
        }
    }
}

TEST_F(CurveMarksTest, DiscsAndCirclesHaveTheirRadius) {
    beginView(64);
    glColor3f(1, 0, 0);
    glFillDisc(32, 32, 10, 0);
    PixelBox disc = pixelsOf(glview::readView(kSize), kRed);
    EXPECT_NEAR(disc.right - disc.left, 19, 1);
    EXPECT_NEAR(disc.count, 3.14159 * 100 * 0.9, 25) << "an octagon of nine points";
    beginView(64);
    glColor3f(1, 0, 0);
    glCircle(32, 32, 0, 0);
    EXPECT_EQ(pixelsOf(glview::readView(kSize), kRed).count, 0) << "no circle of radius 0";
}
