// The rotation ball and the scale box: which drag a press starts, what a drag does to the values,
// and what the owner hears at the press, during the drag, at the release and at a double click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "VectorCompare.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovRotation.h"
#include "toolkit/ovScale.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

constexpr int kId = 17;
// 135 x 60 with a title 49 wide: a ball of radius 30 centred on (70, 31).
const ovRect kRotationRect(0, 0, 135, 60);
constexpr int kCx = 70, kCy = 31;
// 135 x 100: p0 (2, 44), p1 (25, 21), p2 (71, 21), p3 (71, 67), p4 (48, 90), p5 (2, 90), p6 (48, 44).
const ovRect kScaleRect(0, 0, 135, 100);

ovEvent at(int x, int y, bool control = false) {
    ovEvent event = mouseAt(x, y);
    event.control = control;
    return event;
}

std::string fieldText(const ovEditField* field) {
    char text[ovEditField::kTextSize];
    field->getText(text, sizeof text);
    return text;
}

// Press at one point, move to another and release there.
void drag(ovControl& control, int x0, int y0, int x1, int y1, bool ctrl = false) {
    ovEvent press = at(x0, y0, ctrl), move = at(x1, y1, ctrl);
    control.onMouseDown(press);
    control.onMouseMove(move);
    control.onMouseUp(move);
}

struct AxisControls : ::testing::Test {
    void SetUp() override { setRealtimeSliders(false); }
    void TearDown() override { setRealtimeSliders(true); }
    ControlOwner owner{300, 200};
};

} // namespace

TEST_F(AxisControls, TheBallLayoutFollowsTheTitleWidthAndTheHeight) {
    ovRotation ball("Turn", kRotationRect, &owner, kId, 0, 0, 0, 49, true);
    EXPECT_EQ(ball.ballRadius(), 30);
    EXPECT_EQ(ball.ballCentre(), ovPoint(kCx, kCy));
    ovRect field;
    ball.field(0)->getBounds(field);
    EXPECT_EQ(field, ovRect(kCx - 15, kCy + 34, kCx + 22, kCy + 50));
    ball.field(2)->getBounds(field);
    EXPECT_EQ(field.top(), kCy + 34 + 36);
}

TEST_F(AxisControls, APressOnTheBallItsRingsOrItsRimStartsThatDrag) {
    ovRotation ball("Turn", kRotationRect, &owner, kId, 0, 0, 0, 49, false);
    const struct {
        int dx, dy, mode;
    } cases[] = {
        {0, 0, ovRotation::kBall},
        {5, 5, ovRotation::kBall},
        {30, 0, ovRotation::kRim},
        {0, -30, ovRotation::kRim},
        {-21, 21, ovRotation::kRim},
        {0, 13, ovRotation::kHorizontalRing},
        {0, -14, ovRotation::kHorizontalRing},
        {13, 0, ovRotation::kVerticalRing},
        {-14, 0, ovRotation::kVerticalRing},
        {33, 0, ovRotation::kRim},
        {34, 0, ovAxisControl::kNoDrag},
        {0, 40, ovAxisControl::kNoDrag},
    };
    for (const auto& c : cases) EXPECT_EQ(ball.dragModeAt(kCx + c.dx, kCy + c.dy), c.mode) << c.dx << "," << c.dy;
}

TEST_F(AxisControls, EachRotationDragTurnsItsAxesOneDegreePerPixel) {
    const struct {
        int pressDx, pressDy;
        bool ctrl;
        double x, y, z;
    } cases[] = {
        {0, 0, false, 10 + 5, 20 + 12, 30}, // the ball: X by the vertical, Y by the horizontal
        {0, 0, true, 10, 20, 30 + 12},      // with Ctrl the ball turns Z
        {13, 0, false, 10 + 5, 20, 30},     // the vertical ring turns X only
        {0, 13, false, 10, 20 + 12, 30},    // the horizontal ring Y only
        {30, 0, false, 10, 20, 30 - 12},    // the rim turns Z against the pointer
        {34, 0, false, 10, 20, 30},         // beyond 1.1 R nothing turns
    };
    for (const auto& c : cases) {
        ovRotation ball("Turn", kRotationRect, &owner, kId, 10, 20, 30, 49, true);
        drag(ball, kCx + c.pressDx, kCy + c.pressDy, kCx + c.pressDx + 12, kCy + c.pressDy + 5, c.ctrl);
        EXPECT_EQ(ball.values(), Vector3(c.x, c.y, c.z)) << c.pressDx << "," << c.pressDy << " ctrl " << c.ctrl;
        EXPECT_EQ(fieldText(ball.field(0)), std::to_string(static_cast<int>(c.x)));
    }
}

TEST_F(AxisControls, TheOwnerHearsTheStartAndOneEndInsideOrOutside) {
    const struct {
        int x, y;
        bool live;
        std::vector<int> heard;
    } cases[] = {
        {kCx, kCy, false, {-12345, 0}},         // pressed and released in place
        {kCx + 20, kCy, false, {-12345, 0}},    // dragged and released inside
        {kCx + 200, kCy, false, {-12345, 0}},   // dragged out and released outside
        {kCx + 20, kCy, true, {-12345, 0, 0}},  // live: the step, then the release inside
        {kCx + 200, kCy, true, {-12345, 0, 0}}, // live: the step, then the release outside
    };
    for (const auto& c : cases) {
        setRealtimeSliders(c.live);
        ovRotation ball("Turn", kRotationRect, &owner, kId, 0, 0, 0, 49, false);
        ovScale box("Size", kScaleRect, &owner, kId + 1, 1, 1, 1, false);
        for (ovControl* control : {static_cast<ovControl*>(&ball), static_cast<ovControl*>(&box)}) {
            owner.heard.clear();
            const int x0 = control == &ball ? kCx : 30, y0 = control == &ball ? kCy : 60;
            drag(*control, x0, y0, x0 + (c.x - kCx), y0 + (c.y - kCy));
            EXPECT_EQ(owner.values(), c.heard) << control->className() << " to " << c.x << " live " << c.live;
        }
    }
}

TEST_F(AxisControls, ADoubleClickBringsBackTheValuesGivenAtConstruction) {
    ovRotation ball("Turn", kRotationRect, &owner, kId, 10, -20, 45, 49, true);
    ovScale box("Size", kScaleRect, &owner, kId, 2, 0.5, 3, true);
    drag(ball, kCx, kCy, kCx + 9, kCy + 9);
    drag(box, 30, 60, 60, 60);
    ASSERT_NE(ball.values(), Vector3(10, -20, 45));
    ASSERT_NE(box.values(), Vector3(2, 0.5, 3));
    for (ovAxisControl* control : {static_cast<ovAxisControl*>(&ball), static_cast<ovAxisControl*>(&box)}) {
        owner.heard.clear();
        ovEvent click = at(30, 30);
        control->onDoubleClick(click);
        EXPECT_EQ(control->values(), control->defaults()) << control->className();
        EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 0})) << control->className();
    }
    EXPECT_EQ(fieldText(ball.field(1)), "-20");
    EXPECT_EQ(fieldText(box.field(2)), "3");
}

TEST_F(AxisControls, TheScaleBoxCornersAndTheEdgeEachPressGrabs) {
    ovScale box("Size", kScaleRect, &owner, kId, 1, 1, 1, true);
    const ovPoint corners[] = {{2, 44}, {25, 21}, {71, 21}, {71, 67}, {48, 90}, {2, 90}, {48, 44}};
    for (int i = 0; i < ovScale::kCornerCount; ++i) EXPECT_EQ(box.corner(i), corners[i]) << "p" << i;
    const struct {
        int x, y, mode;
    } cases[] = {
        {20, 44, ovScale::kXEdge}, {40, 21, ovScale::kXEdge}, {30, 92, ovScale::kXEdge},   {2, 60, ovScale::kYEdge},
        {49, 70, ovScale::kYEdge}, {70, 40, ovScale::kYEdge}, {12, 34, ovScale::kZEdge},   {58, 34, ovScale::kZEdge},
        {30, 60, ovScale::kAll},   {60, 40, ovScale::kAll},   {120, 10, ovScale::kNoDrag}, {90, 50, ovScale::kNoDrag},
    };
    for (const auto& c : cases) EXPECT_EQ(box.dragModeAt(c.x, c.y), c.mode) << c.x << "," << c.y;
}

TEST_F(AxisControls, TwoHundredPixelsDoubleAFactorOrBringItToZero) {
    const struct {
        int x0, y0, dx, dy;
        bool ctrl;
        Vector3 scaled;
    } cases[] = {
        {20, 44, 200, 0, false, {4, 3, 5}},           // X edge right: doubled
        {20, 44, -200, 0, false, {0, 3, 5}},          // X edge left: 0
        {20, 44, -300, 0, false, {0, 3, 5}},          // and no further
        {2, 60, 0, -200, false, {2, 6, 5}},           // Y edge up: doubled
        {2, 60, 0, 200, false, {2, 0, 5}},            // Y edge down: 0
        {12, 34, 100, -40, false, {2, 3, 7.5}},       // a receding edge by the larger component
        {30, 60, -50, -50, false, {1.5, 2.25, 3.75}}, // equal and opposite: the negative one
        {30, 60, 20, 0, false, {2.2, 3.3, 5.5}},
        {30, 60, 20, 0, true, {2.2, 2.2, 2.2}}, // with Ctrl all three follow X
    };
    for (const auto& c : cases) {
        ovScale box("Size", kScaleRect, &owner, kId, 2, 3, 5, true);
        drag(box, c.x0, c.y0, c.x0 + c.dx, c.y0 + c.dy, c.ctrl);
        const Vector3 v = box.values();
        EXPECT_NEAR(v.x, c.scaled.x, 1e-12) << c.x0 << "," << c.y0 << " by " << c.dx << "," << c.dy;
        EXPECT_NEAR(v.y, c.scaled.y, 1e-12) << c.x0 << "," << c.y0 << " by " << c.dx << "," << c.dy;
        EXPECT_NEAR(v.z, c.scaled.z, 1e-12) << c.x0 << "," << c.y0 << " by " << c.dx << "," << c.dy;
    }
}

TEST_F(AxisControls, TypedValuesReachTheValuesAndTheOwner) {
    ovRotation ball("Turn", kRotationRect, &owner, kId, 0, 0, 0, 49, true);
    ovScale box("Size", kScaleRect, &owner, kId + 1, 1, 1, 1, true);
    ball.field(1)->setText("12.5");
    box.field(2)->setText("3");
    ovEvent committed;
    committed.commandId = kId;
    committed.value = ovEditField::kCommitted;
    ball.onCommand(committed);
    committed.commandId = kId + 1;
    box.onCommand(committed);
    EXPECT_EQ(ball.values(), Vector3(0, 12.5, 0));
    EXPECT_EQ(box.values(), Vector3(1, 1, 3));
    // The ball passes on the typed commit; the box announces the change first.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{kId, 1}, {kId + 1, -12345}, {kId + 1, 1}}));
    // A commit that changes nothing in the ball tells nobody.
    owner.heard.clear();
    ball.onCommand(committed);
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(AxisControls, SettersShowTheValuesWithoutTellingTheOwner) {
    ovScale box("Size", kScaleRect, &owner, kId, 1, 1, 1, true);
    box.setY(2.75);
    box.setValues({0.5, 4, 6.9});
    EXPECT_EQ(box.values(), Vector3(0.5, 4, 6.9));
    EXPECT_EQ(fieldText(box.field(0)), "0");
    EXPECT_EQ(fieldText(box.field(2)), "6");
    EXPECT_TRUE(owner.heard.empty());
}
