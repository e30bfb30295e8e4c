// Outlines in the 2D drawing editor: extruded objects and profiles.
#include <gtest/gtest.h>

#include <vector>

#include "GLViewTestSupport.h"
#include "OutlineFixtures.h"
#include "RenderGLTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "render/gl/ObjectDrawingGL.h"
#include "render/gl/ProfileMarksGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"

namespace {

constexpr int kSize = 64;
const RGBAColor kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1};

// A square of side 40 with its lower left corner at (5, 5), as the face of an extruded object.
InputProfile2 squareOutline() {
    return glview::outlineThrough({{5, 5}, {45, 5}, {45, 45}, {5, 45}}, true);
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

// The profile viewer's outline: flags 24 shift it to x - 33, dash it and draw it in half the wire
// colour, its closing edge shifted alike; flag 2 leaves x as it is, flag 4 takes the full colour.
TEST_F(EditorOutlineTest, ProfileOutlinesAreShiftedDashedAndDimmedByTheirFlags) {
    state.color(ViewDisplayState::kWireColor) = RGBAColor{1, 1, 1, 1};
    const RGBAColor half{0.5f, 0.5f, 0.5f, 1}, full{1, 1, 1, 1};
    auto draw = [&](int flags) {
        // Two world units a pixel: x from -48 to 80, y from -14 to 114.
        glViewport(0, 0, kSize, kSize);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-48, 80, -14, 114, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDrawProfileOutline(face, 0.1, flags, state);
        return glview::readView(kSize);
    };
    const glview::PixelExtent solid = glview::colourExtent(draw(kProfileUnmirrored | kProfileFullWire), kSize, full);
    EXPECT_NEAR(solid.left, (5 + 48) / 2, 1);
    EXPECT_NEAR(solid.right, (45 + 48) / 2, 1);
    EXPECT_NEAR(solid.bottom, (5 + 14) / 2, 1);
    EXPECT_NEAR(solid.top, (45 + 14) / 2, 1);

    const glview::PixelExtent dashed = glview::colourExtent(draw(kProfileStippled | kProfileShiftedOnly), kSize, half);
    EXPECT_NEAR(dashed.left, (5 - 33 + 48) / 2, 1);
    EXPECT_NEAR(dashed.right, (45 - 33 + 48) / 2, 1) << "the closing edge is shifted too";
    EXPECT_LT(dashed.count, solid.count * 3 / 4) << "dashed";
    EXPECT_GT(dashed.count, solid.count / 4);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    const glview::PixelExtent mirrored = glview::colourExtent(draw(kProfileFullWire), kSize, full);
    EXPECT_NEAR(mirrored.right, (-5 - 33 + 48) / 2, 1) << "mirrored about x = -33 / 2";
}
