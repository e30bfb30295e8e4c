// The scene aids of OpenGL views: grids, axis crosses, selection boxes, springs and sketches.
#include <gtest/gtest.h>

#include <cmath>

#include "GLViewTestSupport.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "DrawnSpringSystem.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "animation/WarpGuides.h"
#include "scene/WarpInstance.h"
#include "tests/animation/AnimationTestSupport.h"
#include "render/gl/GLViewHost.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

using glview::Frame;

// Draws scene aids through OpenGL and checks the pixels read back. The fixture gives each test an
// empty scene, a view state and a black 64 by 64 viewport. A test then sets the view extents,
// switches on an aid and its colours, calls the draw function and reads a frame. Lines get pure
// red, green or blue, so one channel tells which setting coloured them. A frame keeps what earlier
// draws left, so tests clear it where old pixels would disturb a count.
constexpr int kSize = 64;
const RGBAColor kRed{1, 0, 0, 1};
const RGBAColor kGreen{0, 1, 0, 1};
const RGBAColor kBlue{0, 0, 1, 1};

// Reports a running timeline and leaves the other host answers at the defaults of GLViewHost.
struct PlayingHost : GLViewHost {
    bool timelinePlaying() const override { return true; }
};

class SceneAidsTest : public rendergl::SharedGroupTest {
protected:
    // The base class sets up first, because glViewport and the clear need a current OpenGL
    // context.
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        glViewport(0, 0, kSize, kSize);
        state = glview::squareView(kSize);
        state.color(ViewDisplayState::kGrid2DColor) = kRed;
        state.color(ViewDisplayState::kGrid2DAxisColor) = kGreen;
        state.setBackgroundColor(RGBAColor{0, 0, 0, 1});
        glview::clearTo(0, 0, 0);
    }
    // Pixels of a pure colour: red, green or blue above 0.9 and the others below 0.1.
    static bool pure(const float* p, int channel) {
        // White is pure in no channel, since its two other channels are above 0.1; half blended
        // lines fail as well, at the 0.9 limit.
        for (int c = 0; c < 3; ++c)
            if (c == channel ? p[c] < 0.9f : p[c] > 0.1f) return false;
        return true;
    }
    // Both ends of the ranges are included, and x comes before y. Row 0 is the lowest: in a view
    // from -32 to 32 at one unit per pixel, y = 10.5 lands in row 42.
    static int count(const Frame& f, int channel, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += pure(f.at(x, y), channel);
        return n;
    }
    // GoogleTest builds a new fixture for each test, so neither selections nor view settings carry
    // over from one test to the next.
    SceneX scene;
    ViewDisplayState state;
};

// One unit per pixel from -35 to 35: vertical lines at -40, -20, 0 and 20 (below trunc(35 / 20) x 20 + 20).
TEST_F(SceneAidsTest, Grid2DDrawsLinesAtMultiplesOfTheSpacingAndTheAxes) {
    // The viewport and clear made by SetUp were for 64 pixels, so both are repeated once the
    // window has its new size.
    resizeWindow(70, 70);
    glViewport(0, 0, 70, 70);
    glview::clearTo(0, 0, 0);
    glview::lookAtExtents(state, -35, 35, -35, 35, 70);
    state.showGrid2D = true;
    state.grid2DSpacing = 20;
    state.grid2DAlpha = 1;
    glDrawGrid2D(scene, state);
    const Frame f = glview::readFrame(70, 70);
    // Column c shows x = c - 35 + 0.5; a line on a whole unit falls on one side of it.
    for (int x : {-20, 20}) {
        // For x = 20 these are columns 54 and 55, showing 19.5 and 20.5. Row 5 shows y = -29.5,
        // away from the horizontal lines at -40 and -20, so red there comes from a vertical line.
        EXPECT_GT(f.maxIn(0, x + 34, x + 35, 5, 5), 0.9f) << x;
        EXPECT_GT(f.maxIn(0, 5, 5, x + 34, x + 35), 0.9f) << x;
    }
    // The two ranges show -17.5 to -2.5 and 2.5 to 17.5, the gaps on either side of the y axis.
    EXPECT_EQ(count(f, 0, 17, 32, 5, 5) + count(f, 0, 37, 52, 5, 5), 0) << "no other lines";
    EXPECT_GT(f.maxIn(1, 34, 35, 10, 10), 0.9f) << "the y axis";
    EXPECT_GT(f.maxIn(1, 10, 10, 34, 35), 0.9f) << "the x axis";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // glClear leaves the depth buffer alone while the depth mask is off, so the mask has to be on
    // when the grid returns.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
}

TEST_F(SceneAidsTest, Grid2DLeavesOutLinesCloserThanFivePixelsButKeepsTheAxes) {
    glview::lookAtExtents(state, -16, 16, -16, 16, kSize); // 0.5 units per pixel
    state.showGrid2D = true;
    state.grid2DSpacing = 2; // 4 pixels apart
    state.grid2DAlpha = 1;
    glDrawGrid2D(scene, state);
    Frame f = glview::readFrame(kSize, kSize);
    EXPECT_EQ(count(f, 0, 0, kSize - 1, 0, kSize - 1), 0);
    // Two axes one pixel wide would cover 64 + 64 - 1 = 127 pixels, so passing 128 takes axes
    // wider than that.
    EXPECT_GT(count(f, 1, 0, kSize - 1, 0, kSize - 1), 2 * kSize);
    // Damaged settings: no spacing, or a view that would hold billions of lines.
    for (double spacing : {0.0, -2.0, 1e-12}) {
        state.grid2DSpacing = spacing;
        // The scale is damaged along with the spacing. With 0 units per pixel, 1e-12 / 0 is
        // infinite, which a bare comparison with five pixels would let through, and 0 / 0 is not a
        // number.
        state.unitsPerPixel = spacing < 0 ? -1.0 : 0.0;
        glview::clearTo(0, 0, 0);
        glDrawGrid2D(scene, state);
        f = glview::readFrame(kSize, kSize);
        EXPECT_EQ(count(f, 0, 0, kSize - 1, 0, kSize - 1), 0) << spacing;
        EXPECT_GT(count(f, 1, 0, kSize - 1, 0, kSize - 1), 2 * kSize) << spacing;
    }
    state.showGrid2D = false;
    glview::clearTo(0, 0, 0);
    glDrawGrid2D(scene, state);
    // The largest value is compared with 0 here because a count of pure pixels would overlook a
    // faint line.
    EXPECT_EQ(glview::readFrame(kSize, kSize).maxIn(1, 0, kSize - 1, 0, kSize - 1), 0.0f);
}

// The profile runs from 0 to 100 across a band from -20 to 20 that only the ticks and the band's edges
// enter; the labels are white.
TEST_F(SceneAidsTest, ProfileGridKeepsItsLinesOutOfTheProfileBand) {
    resizeWindow(128, 128);
    glViewport(0, 0, 128, 128);
    for (bool vertical : {false, true}) {
        glview::clearTo(0, 0, 0);
        // Either way the view shows 128 units on 128 pixels: from -14 along the profile and from
        // -64 across it. These are the offsets 14 and 64 in the index helpers below.
        if (vertical)
            glview::lookAtExtents(state, -64, 64, -14, 114, 128);
        else
            glview::lookAtExtents(state, -14, 114, -64, 64, 128);
        state.showGrid2D = state.profileEditMode = true;
        state.profileVertical = vertical;
        state.grid2DSpacing = 10;
        state.grid2DAlpha = 1;
        glDrawProfileGrid(scene, state, 0.0);
        const Frame f = glview::readFrame(128, 128);
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // Pixel index of a coordinate across the band and along the profile.
        const auto across = [&](double at) { return static_cast<int>(at + 64); };
        const auto along = [&](double at) { return static_cast<int>(at + 14); };
        // Takes the range across the band first and the one along the profile second, and swaps
        // them into x and y, so the same expectations serve both orientations.
        const auto redIn = [&](int a0, int a1, int b0, int b1) {
            return vertical ? count(f, 0, a0, a1, b0, b1) : count(f, 0, b0, b1, a0, a1);
        };
        // Lines on the band's edges may fall into the pixels just inside it.
        EXPECT_EQ(redIn(across(-19), across(18), 0, 127), 0) << "no grid line inside the band";
        EXPECT_GT(redIn(across(25), across(60), along(0), along(100)), 50);
        EXPECT_GT(redIn(across(-60), across(-25), along(0), along(100)), 50);
        // A tick sits on a whole unit, between two pixels. For b = 100, j is 114, and pixels 113
        // and 114 show 99.5 and 100.5.
        const auto greenAt = [&](double a, double b) {
            const int i = across(a), j = along(b);
            return vertical ? f.maxIn(1, i, i, j - 1, j) : f.maxIn(1, j - 1, j, i, i);
        };
        EXPECT_GT(greenAt(10, 0), 0.9f) << "tick at 0";
        EXPECT_GT(greenAt(-10, 100), 0.9f) << "tick at 100";
        // The coordinates 0.5 and -0.5 give indices 64 and 63, the two pixels on either side of
        // the middle.
        EXPECT_EQ(greenAt(0.5, 50) + greenAt(-0.5, 50), 0.0f) << "nothing on the profile's middle";
        // The lines are red and green, so blue can only come from the labels. The limit is 0.5
        // because small text does not reach full white.
        EXPECT_GT(f.maxIn(2, 0, 127, 0, 127), 0.5f) << "white labels, scaled down";
        if (!vertical) {
            EXPECT_EQ(redIn(0, 127, along(101), 127), 0) << "vertical lines stop at 100";
        }
    }
}

TEST_F(SceneAidsTest, FloorGridLiesInItsPlaneAndIsHiddenWhilePlaying) {
    glview::lookAtExtents(state, -32, 32, -32, 32, kSize);
    // glRotated multiplies onto the current matrix, so it has to come after the view is set.
    glRotated(90, 1, 0, 0); // looking down on the floor: world z runs down the view
    state.showSceneAids = state.showFloor = true;
    state.floorExtent = 30;
    state.floorSpacing = 10;
    // The quarter turn about x maps y to depth, so this height moves the floor away from the
    // viewer and leaves its lines at the same pixels.
    state.floorHeight = -5;
    state.color(ViewDisplayState::kFloorColor) = kRed;
    state.color(ViewDisplayState::kFloorAxisColor) = kGreen;
    glDrawFloorGrid(scene, state);
    Frame f = glview::readFrame(kSize, kSize);
    // 0 is left out because the axes lie there; they are checked in green.
    for (int t : {-30, -20, -10, 10, 20, 30}) {
        EXPECT_GT(f.maxIn(0, t + 31, t + 32, 40, 40), 0.9f) << t;
        EXPECT_GT(f.maxIn(0, 40, 40, t + 31, t + 32), 0.9f) << t;
    }
    EXPECT_GT(f.maxIn(1, 31, 32, 40, 40), 0.9f);
    // Row 63 and column 0 show 31.5 and -31.5, just past the extent of 30.
    EXPECT_EQ(count(f, 0, 0, kSize - 1, 63, 63) + count(f, 0, 0, 0, 0, kSize - 1), 0) << "within the extent";

    PlayingHost host;
    GLViewHost::install(&host);
    glview::clearTo(0, 0, 0);
    glDrawFloorGrid(scene, state);
    // The host is a local object installed by address, so it is taken out before it is destroyed,
    // and before the draws below, which must not count as playing.
    GLViewHost::install(nullptr);
    EXPECT_EQ(glview::readFrame(kSize, kSize).maxIn(0, 0, kSize - 1, 0, kSize - 1), 0.0f);
    // A spacing that never reaches the extent, or would take billions of lines: the axes alone.
    for (double spacing : {0.0, -1.0, 1e-9}) {
        state.floorSpacing = spacing;
        glview::clearTo(0, 0, 0);
        glDrawFloorGrid(scene, state);
        f = glview::readFrame(kSize, kSize);
        EXPECT_EQ(count(f, 0, 0, kSize - 1, 0, kSize - 1), 0) << spacing;
        // A single line one pixel wide covers at most 64 pixels, so one thin axis alone would not
        // pass.
        EXPECT_GT(count(f, 1, 0, kSize - 1, 0, kSize - 1), kSize) << spacing;
    }
}

// One row of the table: how the null is placed, which aids are on, and the cross expected from
// that.
struct CrossCase {
    const char* what;
    // The rows fill these flags by position, and two swapped flags still compile.
    bool withChild, belowSelectedGroup, textBlockNull, textNullAids, pivotAxes;
    // The cross's half length in pixels (0: none), and whether it is in the ancestor mark colour.
    int halfLength;
    bool marked;
};

TEST_F(SceneAidsTest, AxisCrossesMarkSelectedNullsThatGroupSomethingAndSelectedPivots) {
    // Nulls right below the scene root are primitive objects of the text tool's kind: their crosses need the
    // text-null aids.
    const CrossCase cases[] = {
        {"a lone null at the top: a small cross only", false, false, false, true, true, 2, false},
        {"a lone null without pivot axes", false, false, false, true, false, 0, false},
        {"a null with a child", true, false, false, true, false, 10, false},
        {"a null at the top without the text-null aids", true, false, false, false, true, 0, false},
        {"a null below a selected group", false, true, false, false, false, 10, true},
        {"a text-block null", true, false, true, false, true, 0, false},
        {"a text-block null with its aids", true, false, true, true, false, 10, false},
    };
    state.color(ViewDisplayState::kAxisColor) = kRed;
    state.color(ViewDisplayState::kAncestorSelectedMarkColor) = kBlue;
    for (const CrossCase& c : cases) {
        // A new scene for each row keeps the names Group and Null unique and starts with an empty
        // selection.
        SceneX local;
        glview::clearTo(0, 0, 0);
        glview::lookAtExtents(state, -32, 32, -32, 32, kSize);
        ObjectP* group = c.belowSelectedGroup ? ObjectP::createNullObject(&local, "Group", 0) : nullptr;
        ObjectP* null = ObjectP::createNullObject(&local, "Null", c.textBlockNull ? 1 : 0);
        // Parents are looked up by name, so the parent has to be in the scene before its child is
        // attached.
        if (group) null->setParentByName("Group");
        if (c.withChild) ObjectP::createCubeObject(&local, "Child", 1, 1, 1)->setParentByName("Null");
        // In this row the group and the null are both selected, and the null's cross is still
        // expected in the ancestor colour. The group's own cross at the same origin stays away,
        // because the group is at the top and the text-null aids are off.
        if (group) local.addToSelection(group, {});
        local.addToSelection(null, {});
        state.showSceneAids = state.showNullAxes = true;
        state.showPivotAxes = c.pivotAxes;
        state.showTextNullAids = c.textNullAids;
        glDrawAxisCrosses(local, state);
        const Frame f = glview::readFrame(kSize, kSize);
        const int channel = c.marked ? 2 : 0;
        // The x arm along the rows either side of y = 0.
        const int arm = std::max(count(f, channel, 0, kSize - 1, 31, 31), count(f, channel, 0, kSize - 1, 32, 32));
        // A half length of 10 gives an arm of 20 pixels; one more or less is allowed for where the
        // ends fall.
        EXPECT_NEAR(arm, 2 * c.halfLength, 1) << c.what;
        if (c.halfLength == 10) {
            // A line one pixel wide would light about 20 pixels in these two rows, so more than 30
            // needs both rows filled.
            EXPECT_GT(count(f, channel, 0, kSize - 1, 31, 32), 30) << c.what << ": thick";
        }
    }
}

TEST_F(SceneAidsTest, SelectionBoxesShowTheSelectionAndGroupsOnlyForUnits) {
    state.color(ViewDisplayState::kFirstSelectionColor) = kRed;
    state.color(ViewDisplayState::kOtherSelectionColor) = kGreen;
    state.color(ViewDisplayState::kAncestorSelectedColor) = kBlue;
    ObjectP* group = ObjectP::createNullObject(&scene, "Group", 0);
    ObjectP* first = ObjectP::createCubeObject(&scene, "First", 20, 20, 20);
    ObjectP* second = ObjectP::createCubeObject(&scene, "Second", 20, 20, 20);
    first->setParentByName("Group");
    second->setParentByName("Group");
    // Cubes 20 wide have their right edge 10 from the centre: x = 10 for the first, next to column
    // 42, and x = 5 for the moved second, next to column 37. Row 28, read below, shows y = -3.5,
    // which lies between the corners of both boxes.
    second->transform().setTranslate(Vector3(-5, -5, 0));
    first->setObjectFlag(kObjectSelectsAsUnit, false);
    // The box edge along x = 10 of the first object, x = 5 of the second, drawn where each is.
    const auto drawn = [&](ObjectP& object, int edgeColumn) {
        glview::clearTo(0, 0, 0);
        glview::lookAtExtents(state, -32, 32, -32, 32, kSize);
        glDrawSelectionBox(object, state);
        const Frame f = glview::readFrame(kSize, kSize);
        // The channel names the colour used: 0 for the first selected object, 1 for a later one, 2
        // for an object below a selected group, and -1 for no box.
        for (int channel = 0; channel < 3; ++channel)
            if (f.maxIn(channel, edgeColumn - 1, edgeColumn, 28, 28) > 0.9f) return channel;
        return -1;
    };
    EXPECT_EQ(drawn(*first, 42), -1) << "nothing selected";
    // The order of these two calls decides the colours: the object added first gets the first
    // selection colour.
    scene.addToSelection(first, {});
    scene.addToSelection(second, {});
    EXPECT_EQ(drawn(*first, 42), 0) << "first selected";
    EXPECT_EQ(drawn(*second, 37), 1) << "selected after the first";
    first->setObjectFlag(kObjectCullFront | kObjectCullBack, true);
    EXPECT_EQ(drawn(*first, 42), -1) << "culls both faces";
    first->setObjectFlag(kObjectCullFront | kObjectCullBack, false);

    // Without this the cube would still be selected itself and would be drawn in red, so the
    // group's effect would not show.
    scene.clearSelection(false);
    scene.addToSelection(group, {});
    EXPECT_EQ(drawn(*first, 42), -1) << "group selected, the object no unit";
    first->setObjectFlag(kObjectSelectsAsUnit, true);
    EXPECT_EQ(drawn(*first, 42), 2) << "group selected, the object a unit";
    state.editor2DMode = true;
    EXPECT_EQ(drawn(*first, 42), -1) << "the 2D editor draws its own";
}

TEST_F(SceneAidsTest, SpringSystemsShowParticlesAndSpringsAndFixedParticlesInBlue) {
    state.color(ViewDisplayState::kAxisColor) = kRed;
    state.color(ViewDisplayState::kFirstSelectionColor) = kGreen;
    ObjectP* cloth = ObjectP::createCubeObject(&scene, "Cloth", 1, 1, 1);
    // Nothing is read back after this call; it shows only that an object without a spring system
    // is accepted.
    glDrawSpringSystem(state, *cloth); // none attached: nothing
    DrawnSpringSystem system;
    system.addParticle(Vector3(-20, 0, 0), true);
    system.addParticle(Vector3(20, 0, 0), false);
    system.addSpring(0, 1);
    // The system holds particles 0 and 1 only, so the index has to be checked before the particle
    // is read.
    system.addSpring(1, 7); // names no particle
    ovSpringSystem::attach(cloth, &system);
    for (bool marking : {false, true}) {
        // Particle 0 is the fixed one. It is blue while marking is off and takes the red of the
        // other particle while marking is on; particle 1 is red both times.
        system.marking = marking;
        glview::clearTo(0, 0, 0);
        // The half unit puts whole coordinates on pixel centres: x = -20 in column 12, x = 20 in
        // column 52 and y = 0 in row 32. A point then covers rows 30 to 34, and row 34 is read
        // because the spring does not touch it.
        glview::lookAtExtents(state, -32.5, 31.5, -32.5, 31.5, kSize);
        glDrawSpringSystem(state, *cloth);
        const Frame f = glview::readFrame(kSize, kSize);
        EXPECT_GT(f.maxIn(1, 20, 44, 32, 32), 0.9f) << "the spring";
        // Points of 5 pixels; the spring drawn after them runs through their middle row.
        EXPECT_TRUE(glview::Frame(f).isColor(12, 34, marking ? 1 : 0, 0, marking ? 0 : 1)) << marking;
        EXPECT_TRUE(f.isColor(52, 34, 1, 0, 0));
    }
    // The system is a local of this test while the cloth belongs to the fixture's scene, so it is
    // detached before it is destroyed.
    ovSpringSystem::attach(cloth, nullptr);
    EXPECT_EQ(ovSpringSystem::of(cloth), nullptr);
}

TEST_F(SceneAidsTest, SketchMarksItsFirstPointAndPath3DColoursItsPoints) {
    glview::lookAtExtents(state, -32, 32, -32, 32, kSize);
    state.color(ViewDisplayState::kSketchColor) = kRed;
    // Half coordinates lie on pixel centres: 0.5 in column and row 32, 20.5 in column 52. The
    // square then runs from 29.5 to 36.5 across and from 28.5 to 35.5 up, which fills 7 by 7
    // pixels.
    state.sketchPoints.append(Point2D{0.5, 0.5});
    state.sketchPoints.append(Point2D{20.5, 0.5});
    glDrawSketch(scene, state);
    Frame f = glview::readFrame(kSize, kSize);
    // The square from (x - 3, y - 4) to (x + 4, y + 3).
    EXPECT_EQ(count(f, 0, 28, 35, 28, 35), 7 * 7);
    // Columns 36 to 51 lie between the square and the last point, so they hold the strip alone.
    EXPECT_EQ(count(f, 0, 36, 51, 31, 31), 0);
    EXPECT_EQ(count(f, 0, 36, 51, 32, 32), 16) << "the strip";

    glview::clearTo(0, 0, 0);
    state.color(ViewDisplayState::kPath3DColor) = kBlue;
    state.showPath3D = true;
    for (double y : {10.5, -10.5}) {
        state.path3DPoints.append(Vector3(-20, y, 0));
        state.path3DPoints.append(Vector3(20, y, 0));
    }
    // Colours follow the order of the points: red for the pair at y = 10.5, green for the pair at
    // y = -10.5.
    for (const RGBAColor& c : {kRed, kRed, kGreen, kGreen}) state.path3DColors.append(c);
    glDrawPath3D(scene, state);
    f = glview::readFrame(kSize, kSize);
    EXPECT_GT(count(f, 0, 0, kSize - 1, 42, 43), 30);
    EXPECT_GT(count(f, 1, 0, kSize - 1, 21, 22), 30);
    // Three colours cannot serve four points, so the list is ignored as a whole. The frame is not
    // cleared before the next draw, so blue has to cover the red line left in the same rows.
    state.path3DColors.setCount(3); // not one per point: the path colour
    glDrawPath3D(scene, state);
    f = glview::readFrame(kSize, kSize);
    EXPECT_GT(count(f, 2, 0, kSize - 1, 42, 43), 30);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST(BasisAlong, IsARightHandedRotationWhoseZAxisIsTheDirection) {
    // Both z directions are listed because their cross product with the z axis is zero and gives
    // no second axis; they need a different helper direction.
    for (const Vector3& v : {Vector3(0, 0, 1), Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0),
                             Vector3::normalized(Vector3(1, -2, 3))}) {
        const Matrix4 b = basisAlong(v);
        const Vector3 x = b.row(0), y = b.row(1), z = b.row(2);
        EXPECT_NEAR((z - v).length(), 0.0, 1e-12);
        EXPECT_NEAR(x.length(), 1.0, 1e-12);
        EXPECT_NEAR(y.length(), 1.0, 1e-12);
        EXPECT_NEAR(x.dot(y), 0.0, 1e-12);
        EXPECT_NEAR(x.dot(z), 0.0, 1e-12);
        // A mirrored basis would pass the length and right angle checks but give -1 here. With
        // unit axes, a result of 1 also means that z is x cross y, which covers the angle between
        // y and z.
        EXPECT_NEAR(x.cross(y).dot(z), 1.0, 1e-12);
        EXPECT_EQ(b.translation().length(), 0.0);
    }
}

TEST_F(SceneAidsTest, WindArrowRunsAHundredUnitsAlongTheWindToItsTip) {
    resizeWindow(128, 128);
    glViewport(0, 0, 128, 128);
    glview::clearTo(0, 0, 0);
    glview::lookAtExtents(state, -64, 64, -64, 64, 128);
    glDrawWindArrow(state, Vector3(1, 0, 0));
    const Frame f = glview::readFrame(128, 128);
    // The start values lie outside the frame, so a frame without an arrow fails both checks below.
    int left = 128, right = -1;
    for (int x = 0; x < 128; ++x)
        if (f.maxIn(2, x, x, 0, 127) > 0.2f) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR(left, 64 - 50, 1);
    EXPECT_NEAR(right, 64 + 50, 1);
    EXPECT_NEAR(f.maxIn(2, 74, 74, 56, 72), 0.25f, 0.02f) << "blue at a quarter over black";
    // Red is 0.7 in the arrow's colour, and a quarter of that over black is 0.175.
    EXPECT_NEAR(f.maxIn(0, 74, 74, 56, 72), 0.175f, 0.02f);
    // The wave's crest at 10.8 x 8 = 86.4 degrees: 2 units along the basis's y axis, which is v x (0, 0, 1) = -y.
    EXPECT_GT(f.maxIn(2, 64 - 42, 64 - 42, 64 - 3, 64 - 2), 0.2f);
    // These rows show y from 1.5 to 3.5; a wave built on a y axis of the opposite sign would light
    // them.
    EXPECT_EQ(f.maxIn(2, 64 - 42, 64 - 42, 64 + 1, 64 + 3), 0.0f);
    // Prongs from the tip (50, 0) to (45, 5) and (45, -5); the two others point along z.
    EXPECT_GT(f.maxIn(2, 110, 111, 67, 68), 0.2f);
    // At x = 46.5, in column 110, the prongs are 3.5 away from the shaft, which is row 67 above it
    // and row 60 below.
    EXPECT_GT(f.maxIn(2, 110, 111, 59, 60), 0.2f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the enable bits as they were";
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites) << "the next frame's depth clear must work";
}

} // namespace

// A selected warp track's guides, built by the track manager at a time change, are drawn over the scene they
// were built for; not in a final render, and not over another scene.
TEST_F(SceneAidsTest, WarpGuidesAreDrawnOverTheirOwnSceneOutsideFinalRenders) {
    VellTrackManager manager;
    manager.attachScene(&scene);
    ObjectP* node = ObjectP::createNullObject(&scene, "node", 0);
    auto* objects = new AnimTrack(&scene, "A", AnimTrack::kObjectTrack);
    objects->setTrackNode(node);
    objects->appendSegment(new TestSegment(&scene, objects, 0, 100));
    auto* warps = new AnimTrack(&scene, "W", AnimTrack::kWarpTrack);
    warps->setTrackNode(ObjectP::createNullObject(&scene, "warpnode", 0));
    warps->appendSegment(new TestSegment(&scene, warps, 0, 100));
    warps->setSelected(true);
    WarpInstance& warp = warps->ensureWarp();
    warp.style = 8; // Bulge: the main line and the cross
    warp.axis = kWarpAxisY;
    // The limit reaches 20 units to either side of the centre, which makes the 40 unit line whose
    // pixels are counted below.
    warp.limits = 20.0;
    warp.center = Vector3();
    warp.direction = warp.rotation = 0.0;
    warp.globLoc = kWarpSpaceLocal;
    // The guides are built in this call, so the tracks, their segments, the selection and the warp
    // settings have to be complete before it. Time 7 lies inside both segments, which run from 0
    // to 100.
    manager.setCurrentTime(7.0);
    // Without guides the checks for an empty frame would prove nothing. Stopping here also comes
    // before the manager is installed, so no pointer to it is left behind.
    ASSERT_GT(manager.warpGuides().points.count(), 0);
    // The draw call receives only a scene and a state, so it reaches the guides through the
    // application's track manager.
    setApplicationTrackManager(&manager);
    glview::lookAtExtents(state, -32, 32, -32, 32, kSize);
    // Counts by red alone with a middle limit, because the test does not choose the guides'
    // colour.
    auto lit = [](const Frame& f) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += f.at(x, y)[0] > 0.5f;
        return n;
    };
    glDrawWarpGuides(scene, state);
    EXPECT_GT(lit(glview::readFrame(kSize, kSize)), 30) << "the main line runs 40 units along y";
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    glview::clearTo(0, 0, 0);
    state.finalOutput = true;
    glDrawWarpGuides(scene, state);
    EXPECT_EQ(lit(glview::readFrame(kSize, kSize)), 0);
    // Final output is switched off again so that only the different scene can keep the guides out.
    // The frame is still black from the draw before.
    state.finalOutput = false;
    SceneX other;
    glDrawWarpGuides(other, state);
    EXPECT_EQ(lit(glview::readFrame(kSize, kSize)), 0);
    // The manager is a local, so the application must not keep its address after the test.
    setApplicationTrackManager(nullptr);
}
