// The direction knob: arrows that jump, snap, turn past straight up and drag as a range, its
// fields, and what its owner hears with and without live updates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovDialAngles.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovRealtimeSliders.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// Drives ovDirectionKnob with made-up mouse events and checks its angles, the text of its fields
// and the values its owner receives. Pointer positions are whole pixels, so a test asks for a
// direction with towards and then measures the angle really reached with angleOf, and its
// expectations build on that measured angle. Angles may leave the range 0 to 360, because the knob
// counts turns instead of wrapping. A drag is a press, a move and a release in that order, and the
// press decides which arrow is held.
constexpr int kId = 40;
// 145 x 60: a dial of radius 30 centred on (115, 30).
const ovRect kKnobRect(0, 0, 145, 60);
constexpr int kCx = 115, kCy = 30;

ovEvent at(int x, int y, bool shift = false) {
    ovEvent event = mouseAt(x, y);
    event.shift = shift;
    return event;
}

// The pixel nearest the direction a at a distance from the centre.
ovEvent towards(double degrees, double distance, bool shift = false) {
    // Zero points straight up and angles grow clockwise, while y grows downwards on the screen;
    // hence sine for x and minus cosine for y. A direction of 90 at distance 25 gives (140, 30).
    const double a = degrees / ovDial::kDegreesPerRadian;
    return at(static_cast<int>(std::lround(kCx + distance * std::sin(a))),
              static_cast<int>(std::lround(kCy - distance * std::cos(a))), shift);
}

// Measures the angle after rounding to a pixel, which can be more than a degree off: towards(200,
// 25) lands on (106, 53), which is at about 201.4 degrees.
double angleOf(const ovEvent& event) {
    return ovDial::pointerAngle(event.position.x(), event.position.y(), kCx, kCy);
}

std::string fieldText(const ovEditField* field) {
    char text[ovEditField::kTextSize];
    field->getText(text, sizeof text);
    return text;
}

struct Knobs : ::testing::Test {
    // The live-update setting outlives a test, so it is put back to true even when an assertion
    // ended the test early.
    void TearDown() override { setRealtimeSliders(true); }
    ControlOwner owner{300, 100};
};

} // namespace

TEST_F(Knobs, SnappingToQuarterTurnsJudgesTheWholeDegrees) {
    // An angle snaps when its whole part, cut towards zero, is at most 4 away from a multiple of
    // 90. So 4.9 counts as 4 and snaps to 0, while 85.5 counts as 85 and stays as it is. Rounding
    // down would turn -4.5 into -5 and miss the snap.
    const struct {
        double angle, snapped;
    } cases[] = {{87, 90},     {4.9, 0},  {4, 0},     {5, 5},     {85.5, 85.5}, {86, 90},     {361, 360},
                 {12.5, 12.5}, {-4.5, 0}, {-85, -85}, {-86, -90}, {-175, -175}, {-176, -180}, {449.9, 450}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ovDial::snapToQuarter(c.angle), c.snapped) << c.angle;
}

TEST_F(Knobs, APressAwayFromTheArrowBringsItUnderThePointer) {
    ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 10, 0, false, true);
    ASSERT_EQ(knob.radius(), 30);
    const ovEvent press = towards(200, 25, true);
    knob.onMouseDown(const_cast<ovEvent&>(press));
    EXPECT_EQ(knob.grabbed(), ovDirectionKnob::kArrow1);
    // It turns the short way (10 to -159 and on), ending exactly under the pointer with Shift.
    EXPECT_LT(knob.angle1(), 0);
    EXPECT_NEAR(ovDial::wrapAngle(knob.angle1()), angleOf(press), 1e-9);
    ovEvent move = towards(230, 25, true);
    knob.onMouseMove(move);
    // The arrow goes on in the turn it is already in. The pointer is at about 229.9 degrees, so
    // the arrow reads about -130.1 and the field, which drops the fraction, shows -130.
    EXPECT_NEAR(knob.angle1(), angleOf(move) - 360, 1e-9);
    knob.onMouseUp(move);
    EXPECT_EQ(fieldText(knob.field1()), std::to_string(static_cast<int>(angleOf(move) - 360)));
}

TEST_F(Knobs, WithoutShiftTheArrowSnapsAndWithShiftItKeepsTheExactAngle) {
    // Pressed on the arrow's own angle, the arrow then follows the pointer's angle.
    const struct {
        // (144, 29) is at about 88 degrees and snaps to 90, and (117, 1) is at about 4 and snaps
        // to 0. With Shift the first keeps its 88.03 degrees, and (135, 10) is at 45, too far from
        // a quarter turn to snap.
        int x, y;
        bool shift;
        double expected; // -1 for the pointer's own angle
    } cases[] = {{144, 29, false, 90}, {117, 1, false, 0}, {144, 29, true, -1}, {135, 10, false, -1}};
    for (const auto& c : cases) {
        ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 45, 0, false, true);
        ovEvent press = at(135, 10, c.shift);
        // Putting the arrow exactly under the pointer leaves no offset between the two, so the
        // angle after the move can be compared with the pointer's angle directly.
        knob.setAngle1(angleOf(press));
        knob.onMouseDown(press);
        ovEvent move = at(c.x, c.y, c.shift);
        knob.onMouseMove(move);
        knob.onMouseUp(move);
        const double expected = c.expected >= 0 ? c.expected : angleOf(move);
        EXPECT_NEAR(knob.angle1(), expected, 1e-9) << c.x << "," << c.y << (c.shift ? " with Shift" : "");
        EXPECT_EQ(fieldText(knob.field1()), std::to_string(static_cast<int>(expected)));
    }
}

TEST_F(Knobs, DraggingPastStraightUpAccumulatesTheTurn) {
    ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 350, 0, false, true);
    ovEvent press = towards(350, 25, true);
    knob.onMouseDown(press);
    // The arrow keeps its angle to the pointer from the press.
    const double grab = angleOf(press) - 350;
    ovEvent past = at(116, 1, true); // 1.98 degrees right of straight up
    knob.onMouseMove(past);
    // The pointer's angle falls from about 351 to 2, yet the arrow continues to about 361.1
    // instead of jumping back almost a full turn.
    EXPECT_NEAR(knob.angle1(), 360 + angleOf(past) - grab, 1e-9);
    knob.onMouseUp(past);
    EXPECT_EQ(fieldText(knob.field1()), "361");
    ovEvent again = at(116, 1, true);
    const double before = knob.angle1();
    // A second press at the same pixel must keep the extra turn: the arrow stands at 361.1 while
    // the pointer measures 2. Moving on to (120, 1) adds about 7.8 degrees.
    knob.onMouseDown(again);
    ovEvent further = at(120, 1, true);
    knob.onMouseMove(further);
    EXPECT_NEAR(knob.angle1(), before + angleOf(further) - angleOf(again), 1e-9);
    EXPECT_GT(knob.angle1(), 362);
}

TEST_F(Knobs, TypingIntoAFieldSetsTheAngleAndTheFieldShowsWholeDegrees) {
    ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 0, 0, false, true);
    knob.field1()->setText("12.5");
    // Committing hands the typed text to the knob and tells the owner. The angle keeps its
    // fraction, 12.5, although the field goes back to showing 12.
    knob.field1()->commit();
    EXPECT_DOUBLE_EQ(knob.angle1(), 12.5);
    EXPECT_EQ(fieldText(knob.field1()), "12");
    EXPECT_FALSE(owner.values().empty());
}

TEST_F(Knobs, TheRangeDragsBothArrowsOrTheNearestOne) {
    ovDirectionKnob knob("Spread", kKnobRect, &owner, kId, 30, 120, true, true);
    ASSERT_NE(knob.field2(), nullptr);
    // 75 degrees is midway between the arrows at 30 and 120, and a press there takes hold of the
    // whole range.
    ovEvent inside = towards(75, 20, true);
    knob.onMouseDown(inside);
    EXPECT_EQ(knob.grabbed(), ovDirectionKnob::kBothArrows);
    ovEvent moved = towards(95, 20, true);
    knob.onMouseMove(moved);
    knob.onMouseUp(moved);
    EXPECT_NEAR(knob.angle2() - knob.angle1(), 90, 1e-9) << "the distance is kept";
    EXPECT_NEAR(knob.angle1(), 30 + angleOf(moved) - angleOf(inside), 1e-9);

    ovDirectionKnob near("Spread", kKnobRect, &owner, kId, 30, 120, true, false);
    // Just past arrow 2, about 5 degrees away, so the nearer arrow is taken alone.
    ovEvent onArrow2 = towards(125, 20);
    near.onMouseDown(onArrow2);
    EXPECT_EQ(near.grabbed(), ovDirectionKnob::kArrow2);
}

TEST_F(Knobs, APressMidwayOutsideTheRangeMovesArrow1) {
    ovDirectionKnob knob("Spread", kKnobRect, &owner, kId, 30, 120, true, false);
    // This pixel is at about 255.47 degrees. Going round outside the range, the whole degree 255
    // is 135 from arrow 2 at 120 and also 135 from arrow 1 at 390, which is 30 plus a turn. The
    // two assertions below pin that whole degree.
    ovEvent midway = at(88, 37, true);
    ASSERT_GE(angleOf(midway), 255);
    ASSERT_LT(angleOf(midway), 256);
    knob.onMouseDown(midway);
    EXPECT_EQ(knob.grabbed(), ovDirectionKnob::kArrow1);
    EXPECT_DOUBLE_EQ(knob.angle2(), 120);
    // Arrow 1 goes backwards from 30 to about -104.5, a turn of 134.5 degrees, rather than
    // forwards through the range.
    EXPECT_NEAR(knob.angle1(), angleOf(midway) - 360, 1e-9);
}

TEST_F(Knobs, LiveUpdatesAndShiftDecideWhatTheOwnerHears) {
    // With live updates the owner hears more than one 0 after the opening -12345, and Shift makes
    // the list one shorter. Without them a single 0 follows, whether or not Shift is down.
    const struct {
        bool live, shift;
        std::vector<int> heard;
    } cases[] = {
        {true, false, {-12345, 0, 0, 0}},
        {true, true, {-12345, 0, 0}},
        {false, false, {-12345, 0}},
        {false, true, {-12345, 0}},
    };
    for (const auto& c : cases) {
        setRealtimeSliders(c.live);
        owner.heard.clear();
        ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 0, 0, false, false);
        // Pressing exactly on the arrow at 0 degrees means that the press itself does not turn it.
        ovEvent press = towards(0, 25, c.shift);
        knob.onMouseDown(press);
        ovEvent move = towards(40, 25, c.shift);
        knob.onMouseMove(move);
        knob.onMouseUp(move);
        EXPECT_EQ(owner.values(), c.heard) << "live " << c.live << " shift " << c.shift;
    }
}

TEST_F(Knobs, ADisabledKnobIgnoresTheMouseAndSwitchingToARangeAddsAField) {
    ovDirectionKnob knob("Bend", kKnobRect, &owner, kId, 10, 50, false, true);
    EXPECT_EQ(knob.field2(), nullptr);
    knob.setTwoArrows(true);
    ASSERT_NE(knob.field2(), nullptr);
    // The second angle given to the constructor is kept while there is one arrow, and appears once
    // the range is switched on.
    EXPECT_EQ(fieldText(knob.field2()), "50");
    knob.disable();
    EXPECT_TRUE(knob.field1()->isDisabled());
    // On an enabled knob a press this far from the arrow would turn it, so an unchanged angle
    // shows that the press was ignored.
    ovEvent press = towards(200, 25);
    knob.onMouseDown(press);
    EXPECT_DOUBLE_EQ(knob.angle1(), 10);
    EXPECT_TRUE(owner.heard.empty());
    knob.setTwoArrows(false);
    EXPECT_EQ(knob.field2(), nullptr);
}
