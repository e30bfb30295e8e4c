// The direction control: drags by the pixel with their limits and reversal, clicks and double
// clicks, the preset spots, and its vectors against a table built independently in Python.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovDirection.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovRealtimeSliders.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// Checks ovDirection through its two angles: angleA, the elevation, and angleB, the azimuth, or
// angleA alone when the control is built with false as its last argument. A press followed by a
// move turns the angles by the distance dragged, while a press and release in place sets them from
// the position clicked. Other tests question the preset spots directly and convert angles to
// vectors and back. The live-update setting is shared by the whole program, so the fixture
// restores it after each test.
constexpr int kId = 41;
// 101 x 101: centre (49, 49), half sizes 50, preset tolerance 9.
const ovRect kRect(0, 0, 101, 101);

ovEvent at(int x, int y, bool shift = false) {
    ovEvent event = mouseAt(x, y);
    event.shift = shift;
    return event;
}

// Takes the events by value, so the handlers get copies they may change. The drag has exactly one
// move, which keeps the number of notifications predictable.
void drag(ovDirection& control, ovEvent from, ovEvent to) {
    control.onMouseDown(from);
    control.onMouseMove(to);
    control.onMouseUp(to);
}

struct Directions : ::testing::Test {
    void TearDown() override { setRealtimeSliders(true); }
    ControlOwner owner{300, 200};
};

} // namespace

TEST_F(Directions, DraggingUpTwoHundredPixelsStopsTheElevationAt90) {
    ovDirection control("Light", kRect, &owner, kId, 10, 0, true);
    // One pixel is one degree: 10 + 200 would be 210, which is held at 90. The second drag goes
    // 390 pixels down and is held at -90.
    drag(control, at(20, 80), at(20, -120));
    EXPECT_DOUBLE_EQ(control.angleA(), 90);
    drag(control, at(20, 10), at(20, 400));
    EXPECT_DOUBLE_EQ(control.angleA(), -90);
}

TEST_F(Directions, AnAzimuthFacingBackReversesTheHorizontalDrag) {
    // Dragging 10 pixels to the right takes 10 degrees off, unless the azimuth lies strictly
    // between 90 and 270, where it adds 10. The test uses the angle within one turn: -180 counts
    // as 180 and is reversed, while 450 counts as 90 and is not.
    const struct {
        double azimuth, after;
    } cases[] = {{90, 80}, {91, 101}, {180, 190}, {269, 279}, {270, 260}, {-90, -100}, {-180, -170}, {450, 440}};
    for (const auto& c : cases) {
        ovDirection control("Light", kRect, &owner, kId, 0, c.azimuth, true);
        drag(control, at(30, 30), at(40, 30));
        EXPECT_DOUBLE_EQ(control.angleB(), c.after) << c.azimuth;
    }
    // Without an azimuth, the horizontal drag changes angleA instead, here from 30 to 20.
    ovDirection flat("Flat", kRect, &owner, kId, 30, 0, false);
    drag(flat, at(30, 30), at(40, 30));
    EXPECT_DOUBLE_EQ(flat.angleA(), 20);
}

TEST_F(Directions, AClickSetsTheAnglesAndADoubleClickPointsBack) {
    ovDirection control("Light", kRect, &owner, kId, 20, 30, true);
    ovEvent centre = at(49, 49);
    control.onMouseDown(centre);
    control.onMouseUp(centre);
    EXPECT_DOUBLE_EQ(control.angleA(), 0);
    EXPECT_DOUBLE_EQ(control.angleB(), 0);
    control.onDoubleClick(centre);
    // The release that ends the double click must not count as another click, which would set the
    // azimuth back to 0.
    control.onMouseUp(centre);
    EXPECT_DOUBLE_EQ(control.angleA(), 0);
    EXPECT_DOUBLE_EQ(control.angleB(), 180);

    // Away from the spots the click position gives the angles: 90 degrees per half size.
    ovEvent upperRight = at(74, 34);
    control.onMouseDown(upperRight);
    control.onMouseUp(upperRight);
    EXPECT_DOUBLE_EQ(control.angleA(), 15 * 90 / 50.0);
    EXPECT_DOUBLE_EQ(control.angleB(), -25 * 90 / 50.0);
    control.onDoubleClick(upperRight);
    EXPECT_DOUBLE_EQ(control.angleB(), -180 + 25 * 90 / 50.0);
}

TEST_F(Directions, ThePresetSpotsGiveExactDirections) {
    ovDirection control("Light", kRect, &owner, kId, 0, 0, true);
    // A hit gives the exact angles even when the point is slightly off: (52, 95) is 3 pixels
    // beside the vertical axis and still yields -90 and 0. The corners combine 45 degrees of
    // elevation with 90 of azimuth.
    const struct {
        int x, y;
        bool hit;
        double a, b;
    } cases[] = {{49, 49, true, 0, 0},   {49, 2, true, 90, 0},     {52, 95, true, -90, 0},  {3, 50, true, 0, 90},
                 {96, 47, true, 0, -90}, {84, 84, true, -45, -90}, {14, 84, true, -45, 90}, {84, 14, true, 45, -90},
                 {14, 14, true, 45, 90}, {70, 30, false, 0, 0}};
    for (const auto& c : cases) {
        double a = 0, b = 0;
        EXPECT_EQ(control.presetSpot(&a, &b, c.x, c.y, 49, 49, false), c.hit) << c.x << "," << c.y;
        // After a miss there are no angles to compare.
        if (!c.hit) continue;
        EXPECT_DOUBLE_EQ(a, c.a) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(b, c.b) << c.x << "," << c.y;
    }
}

TEST_F(Directions, DragStepsFollowTheLiveUpdateSettingAndShift) {
    // Just one combination, no live updates and no Shift, leaves the owner with a single 0. Shift
    // brings the drag step back when live updates are off, and changes nothing when they are on.
    const struct {
        bool live, shift;
        std::vector<int> heard;
    } cases[] = {
        {true, false, {-12345, 0, 0}},
        {true, true, {-12345, 0, 0}},
        {false, false, {-12345, 0}},
        {false, true, {-12345, 0, 0}},
    };
    for (const auto& c : cases) {
        setRealtimeSliders(c.live);
        owner.heard.clear();
        ovDirection control("Light", kRect, &owner, kId, 0, 0, true);
        drag(control, at(30, 30, c.shift), at(40, 35, c.shift));
        EXPECT_EQ(owner.values(), c.heard) << "live " << c.live << " shift " << c.shift;
    }
}

TEST_F(Directions, VectorsMatchRotationsBuiltIndependently) {
    // Printed by tools/direction_vectors.py from plain rotation matrices in Python's math.
    const struct {
        double a, b, x, y, z;
    } table[] = {
#include "tools/direction_vectors.inc"
    };
    ovDirection control("Light", kRect, &owner, kId, 0, 0, true);
    for (const auto& row : table) {
        control.setAngles(row.a, row.b);
        double x, y, z;
        control.vector(&x, &y, &z);
        EXPECT_NEAR(x, row.x, 1e-6) << row.a << ", " << row.b;
        EXPECT_NEAR(y, row.y, 1e-6) << row.a << ", " << row.b;
        EXPECT_NEAR(z, row.z, 1e-6) << row.a << ", " << row.b;
        // And back: the angles of the vector give the vector again.
        ovDirection back("Back", kRect, &owner, kId, 0, 0, true);
        back.setVector(x, y, z);
        double x2, y2, z2;
        back.vector(&x2, &y2, &z2);
        // The vectors are compared rather than the angles, because different angles can describe
        // one direction: straight up, for example, is the same for every azimuth.
        EXPECT_NEAR(x2, x, 1e-4) << row.a << ", " << row.b;
        EXPECT_NEAR(y2, y, 1e-4) << row.a << ", " << row.b;
        EXPECT_NEAR(z2, z, 1e-4) << row.a << ", " << row.b;
    }
    // A zero vector has no direction, so the control falls back to 0 and 0.
    control.setVector(0, 0, 0);
    EXPECT_DOUBLE_EQ(control.angleA(), 0);
    EXPECT_DOUBLE_EQ(control.angleB(), 0);

    ovDirection flat("Flat", kRect, &owner, kId, 90, 0, false);
    double x, y, z;
    flat.vector(&x, &y, &z);
    // Turned by 90 degrees, the flat control points along the x axis; either sign is accepted.
    EXPECT_NEAR(std::fabs(x), 1, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    flat.setVector(x, y, z);
    EXPECT_NEAR(flat.angleA(), 90, 1e-4);
}
