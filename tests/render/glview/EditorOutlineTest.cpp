#include <gtest/gtest.h>

#include <vector>

#include "GLViewTestSupport.h"
#include "RenderGLTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "render/ObjectDrawingGL.h"
#include "render/ViewDisplayState.h"
#include "scene/SceneX.h"

namespace {

constexpr int kSize = 64;
const RGBAColor kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1};

// A square of side 40 with its lower left corner at (5, 5), as the face of an extruded object.
InputProfile2 squareOutline() {
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : {Point2D(5, 5), Point2D(45, 5), Point2D(45, 45), Point2D(5, 45), Point2D(5, 5)})
        curve.points.append(CurvePoint(p));
    CompositeCurve2 shape;
    shape.curves.append(curve);
    shape.detectClosedCurves();
    InputProfile2 outline;
    outline.shapes.append(shape);
    return outline;
}

class EditorOutlineTest : public rendergl::SharedGroupTest {
protected:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        face->profilePort().setProfile(squareOutline());
        face->refreshInputProfile();
        object->setFaceByName("Square");
        object->setStyleByName("Flat");
        state = glview::squareView(kSize);
        state.editor2DMode = state.flatLayout = true;
        state.editorOpacity = state.editorSelectedOpacity = 1.0;
        state.unitsPerPixel = 1.0;
        state.showCurvePoints = true;
        state.hideCurveHandles = false;
        state.color(ViewDisplayState::kOutlineColor) = kBlue;
        state.color(ViewDisplayState::kOutlineSelectedColor) = kGreen;
        state.color(ViewDisplayState::kAnchorColor) = kRed;
        state.color(ViewDisplayState::kAnchorSelectedColor) = kRed;
    }
    // World units are pixels, the origin at the lower left.
    std::vector<float> drawFlat() {
        glview::flatView(kSize, kSize, 100.0);
        glDrawObject(*object, state, 0, nullptr, kOpaquePass, nullptr);
        return glview::readView(kSize);
    }

    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Flat", 15);
    ProfileI* face = new ProfileI(&scene, "Square");
    ObjectX* object = new ObjectX(&scene, "square");
    ViewDisplayState state;
};

} // namespace

// In the 2D editor an extruded object shows the edges of its outline: in the outline colour
// while it is not selected, in the selected colour with squares on its anchors when it is.
TEST_F(EditorOutlineTest, ExtrudedObjectsShowTheirOutlineAndTheSelectedOnesTheirPoints) {
    std::vector<float> pixels = drawFlat();
    const glview::PixelExtent plain = glview::colourExtent(pixels, kSize, kBlue);
    ASSERT_GT(plain.count, 100) << "four edges of 40 pixels";
    EXPECT_NEAR(plain.left, 4.5, 0.5);
    EXPECT_NEAR(plain.right, 44.5, 0.5);
    EXPECT_EQ(glview::colourExtent(pixels, kSize, kRed).count, 0) << "no points while not selected";

    scene.selectOnly(object, false);
    pixels = drawFlat();
    EXPECT_EQ(glview::colourExtent(pixels, kSize, kBlue).count, 0);
    EXPECT_GT(glview::colourExtent(pixels, kSize, kGreen).count, 50);
    const glview::PixelExtent anchors = glview::colourExtent(pixels, kSize, kRed);
    EXPECT_GE(anchors.count, 4 * 20) << "a square on each corner";
    EXPECT_EQ(anchors.left, 2);
    EXPECT_EQ(anchors.right, 46);

    // The member lists can keep the points hidden.
    state.drawMembers.append(object->nameRef());
    state.drawMemberNoPoints.append(1);
    pixels = drawFlat();
    EXPECT_EQ(glview::colourExtent(pixels, kSize, kRed).count, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
