// The width marker: what a click and a drag tell the owner, the clamping, Shift at the release and
// the disabled marker.
#include <gtest/gtest.h>

#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWidthMarker.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;
using toolkittest::painted;

namespace {

constexpr int kId = 43;
const ovRect kRect(0, 0, 200, 12);

// The height is fixed at 5, inside the 12-pixel marker, so only x and Shift vary.
ovEvent at(int x, bool shift = false) {
    ovEvent event = mouseAt(x, 5);
    event.shift = shift;
    return event;
}

struct WidthMarkers : ::testing::Test {
    ControlOwner owner{300, 100};
};

} // namespace

TEST_F(WidthMarkers, AClickNotifiesOneThenZeroTwice) {
    ovWidthMarker marker(kRect, &owner, kId, 0, 150, 50);
    ovEvent click = at(40);
    marker.onMouseDown(click);
    marker.onMouseUp(click);
    // With the origin at 0, one pixel is one unit: a click at 40 gives 40.
    EXPECT_DOUBLE_EQ(marker.value(), 40);
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 0, 0}));
}

TEST_F(WidthMarkers, ADragStopsAtTheLimitsAndTheOriginShiftsTheValue) {
    const struct {
        double minimum, maximum;
        int origin, to;
        double value;
    } cases[] = {{0, 150, 0, 190, 150}, {20, 150, 0, 5, 20}, {0, 150, 30, 100, 130}, {160, 150, 0, 100, 150}};
    for (const auto& c : cases) {
        ovWidthMarker marker(kRect, &owner, kId, c.minimum, c.maximum, 50);
        marker.setOrigin(c.origin);
        ovEvent press = at(60);
        marker.onMouseDown(press);
        ovEvent move = at(c.to);
        marker.onMouseMove(move);
        marker.onMouseUp(move);
        EXPECT_DOUBLE_EQ(marker.value(), c.value) << c.to;
    }
    ovWidthMarker marker(kRect, &owner, kId, 0, 150, 50);
    // Setting a value does not clamp it; only the mouse path applies the limits.
    marker.setValue(400);
    EXPECT_DOUBLE_EQ(marker.value(), 400) << "kept until the next drag";
}

TEST_F(WidthMarkers, ReleasingWithShiftSendsNoReleaseNotification) {
    ovWidthMarker marker(kRect, &owner, kId, 0, 150, 50);
    ovEvent press = at(40);
    marker.onMouseDown(press);
    ovEvent move = at(70, true);
    marker.onMouseMove(move);
    marker.onMouseUp(move);
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 0, 0}));
    // The move had already set 70, so Shift at the release does not undo the drag.
    EXPECT_DOUBLE_EQ(marker.value(), 70);
}

TEST_F(WidthMarkers, ADisabledMarkerDrawsOnlyTheBackgroundAndIgnoresTheMouse) {
    ovWidthMarker marker(kRect, &owner, kId, 0, 150, 50);
    // Shown before painting, so that the resting fill can be found first; the second picture then
    // proves that disabling removed it.
    owner.show();
    const auto shown = painted(marker);
    EXPECT_EQ(shown.at(50, 4), 0xDDDDDDu) << "the resting fill inside the triangle";
    marker.disable();
    const auto hidden = painted(marker);
    EXPECT_NE(hidden.at(50, 4), 0xDDDDDDu);
    ovEvent press = at(90);
    marker.onMouseDown(press);
    // Still the initial 50, so the press at 90 had no effect.
    EXPECT_DOUBLE_EQ(marker.value(), 50);
    EXPECT_TRUE(owner.heard.empty());
}
