// The gradient strip driven by mouse events as a user would: adding keeps the bar's look, drags clamp, tear-off
// and return, Alt duplicates and spreads, and the keyboard commands the editor binds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ControlOwner.h"
#include "panels/materials/GradientPicture.h"
#include "panels/materials/VellGradient.h"
#include "shading/Gradient.h"
#include "toolkit/ovPicture.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// The strip as the gradient editor places it: 529 x 97, so the bar is 505 x 33 at (12, 32).
struct Strip : ::testing::Test {
    Gradient gradient;
    ControlOwner owner{560, 120};
    VellGradient strip{ovRect(0, 0, 529, 97), &owner, 20, &gradient};

    Strip() {
        gradient.interpType = Gradient::kRGB;
        gradient.interpSmoothness = 0.0;
        addColor(0.0, 65535, 0, 0);
        addColor(1.0, 0, 0, 65535);
    }
    void addColor(double p, int r, int g, int b) { gradient.colorStops.append(ColorStop(p, r, g, b)); }
    int x(double position) const { return strip.markerX(position); }
    void press(int px, int py, bool shift = false, bool alt = false) {
        ovEvent e = mouseAt(px, py);
        e.shift = shift;
        e.alt = alt;
        strip.onMouseDown(e);
    }
    void move(int px, int py) {
        ovEvent e = mouseAt(px, py);
        strip.onMouseMove(e);
    }
    void release(int px, int py) {
        ovEvent e = mouseAt(px, py);
        strip.onMouseUp(e);
    }
    std::vector<double> positions(bool opacity) const {
        std::vector<double> out;
        for (const ColorStop& s : gradient.stops(opacity)) out.push_back(s.position);
        return out;
    }
    std::vector<bool> selection(bool opacity) const {
        std::vector<bool> out;
        for (const ColorStop& s : gradient.stops(opacity)) out.push_back(s.selected);
        return out;
    }
    std::vector<uint8_t> bar() {
        const auto picture = renderGradientPicture(gradient, 505, 33, GradientPictureOptions{});
        std::vector<uint8_t> out;
        for (int c = 0; c < 505; ++c)
            for (int k = 0; k < 4; ++k) out.push_back(picture->pixelAddress(c, 0)[k]);
        return out;
    }
};

} // namespace

TEST_F(Strip, AClickJustAboveOrBelowTheBarAddsAStopThatKeepsItsLook) {
    gradient.opacityStops.append(ColorStop(0.0, 65535, 65535, 65535));
    gradient.opacityStops.append(ColorStop(1.0, 0, 0, 0));
    const std::vector<uint8_t> before = bar();
    struct Case {
        int y;
        bool opacity;
    } cases[] = {{35, false}, {62, true}};
    for (const Case& c : cases) {
        press(200, c.y);
        release(200, c.y);
        ASSERT_EQ(gradient.stops(c.opacity).count(), 3) << c.y;
        EXPECT_TRUE(gradient.stops(c.opacity)[1].selected);
        EXPECT_DOUBLE_EQ(gradient.stops(c.opacity)[1].position, strip.positionAtX(200));
        EXPECT_EQ(owner.values().back(), VellGradient::kGestureChanged);
    }
    const std::vector<uint8_t> after = bar();
    for (size_t i = 0; i < before.size(); ++i) ASSERT_LE(std::abs(before[i] - after[i]), 1) << "byte " << i;
}

TEST_F(Strip, DragsStopAtEitherEndAndKeepDistancesUntilThen) {
    addColor(0.5, 0, 65535, 0);
    gradient.sortStops(false);
    // Shift adds the middle stop to the last one.
    press(x(1.0), 25);
    release(x(1.0), 25);
    press(x(0.5), 25, true);
    release(x(0.5), 25);
    owner.heard.clear();
    press(x(0.5), 25);
    move(x(0.5) - 1000, 25);
    EXPECT_EQ(owner.heard.front().second, VellGradient::kDragBegins) << "the first move announces the drag";
    EXPECT_EQ(positions(false), (std::vector<double>{0.0, 0.0, 0.5}));
    move(x(0.5) + 1000, 25);
    EXPECT_EQ(positions(false), (std::vector<double>{0.0, 1.0, 1.0}));
    release(x(0.5) + 1000, 25);
    EXPECT_EQ(owner.values().back(), VellGradient::kGestureChanged);
}

TEST_F(Strip, TearingOffAndBringingBackFollowTheBandsAroundTheBar) {
    struct Case {
        int tearY;
        bool torn;
    } cases[] = {{32 - 22, false}, {32 - 23, true}, {32 + 3, false}, {32 + 4, true}};
    for (const Case& c : cases) {
        gradient.colorStops.clear();
        addColor(0.0, 65535, 0, 0);
        addColor(0.5, 0, 65535, 0);
        addColor(1.0, 0, 0, 65535);
        press(x(0.5), 25);
        move(x(0.5), c.tearY);
        EXPECT_EQ(gradient.colorStops.count(), c.torn ? 2 : 3) << c.tearY;
        // Back just above the bar, at an offset: the stop returns selected under the pointer.
        move(x(0.5) + 50, 20);
        ASSERT_EQ(gradient.colorStops.count(), 3) << c.tearY;
        EXPECT_NEAR(gradient.colorStops[1].position, 0.5 + 50.0 / 505, 0.005);
        EXPECT_TRUE(gradient.colorStops[1].selected);
        release(x(0.5) + 50, 20);
    }
    // Released while torn off, the stop stays deleted.
    press(x(0.0), 25);
    move(x(0.0), 60);
    release(x(0.0), 60);
    EXPECT_EQ(gradient.colorStops.count(), 2);
}

TEST_F(Strip, AltDragOfTheOnlySelectedStopLeavesAnUnselectedCopy) {
    press(x(0.0), 25);
    release(x(0.0), 25);
    press(x(0.0), 25, false, true);
    move(x(0.0) + 101, 25);
    release(x(0.0) + 101, 25);
    ASSERT_EQ(gradient.colorStops.count(), 3);
    EXPECT_DOUBLE_EQ(gradient.colorStops[0].position, 0.0);
    EXPECT_FALSE(gradient.colorStops[0].selected);
    EXPECT_TRUE(gradient.colorStops[1].selected);
    EXPECT_NEAR(gradient.colorStops[1].position, 0.2, 0.003);
}

TEST_F(Strip, AltDragOfTheLeftmostOfThreeSqueezesAndThenMirrors) {
    gradient.colorStops.clear();
    addColor(0.2, 65535, 0, 0);
    addColor(0.5, 0, 65535, 0);
    addColor(0.8, 0, 0, 65535);
    for (ColorStop& s : gradient.colorStops) s.selected = true;
    const int from = x(0.2);
    press(from, 25, false, true);
    const double t0 = strip.positionAtX(from);
    // Halfway to the rightmost stop: everything halves its distance to it.
    const int half = 12 + int((0.5 - 0.0) * 505);
    move(half, 25);
    const double t = strip.positionAtX(half);
    const double k = (t - 0.8) / (t0 - 0.8);
    std::vector<double> squeezed = positions(false);
    EXPECT_NEAR(squeezed[0], 0.8 + (t0 - 0.8) * k, 1e-9);
    EXPECT_NEAR(squeezed[2], 0.8, 1e-9);
    // Past the rightmost: the order is mirrored, the rightmost stays put.
    move(x(1.0) + 20, 25);
    const std::vector<double> mirrored = positions(false);
    EXPECT_NEAR(mirrored[0], 0.8, 1e-9);
    EXPECT_GT(gradient.colorStops[2].position, gradient.colorStops[1].position);
    EXPECT_EQ(gradient.colorStops[0].color.green(), 0);
    EXPECT_EQ(gradient.colorStops[2].color.red(), 65535) << "the dragged red stop ends rightmost";
    release(x(1.0) + 20, 25);
}

TEST_F(Strip, KeyboardCommands) {
    gradient.opacityStops.append(ColorStop(0.3, 65535, 65535, 65535));
    // Tab with nothing selected takes the first colour stop; on the last colour stop it wraps.
    strip.selectNextStop();
    EXPECT_EQ(selection(false), (std::vector<bool>{true, false}));
    gradient.clearSelection();
    gradient.colorStops[1].selected = true;
    strip.selectNextStop();
    EXPECT_EQ(selection(false), (std::vector<bool>{true, false}));
    EXPECT_EQ(selection(true), (std::vector<bool>{false}));
    // Shift+Right goes ten steps, never past 1.
    strip.nudgeSelectedRight(0.01, true);
    EXPECT_NEAR(gradient.colorStops[0].position, 0.1, 1e-12);
    strip.nudgeSelectedRight(0.1, true);
    EXPECT_DOUBLE_EQ(gradient.colorStops[1].position, 1.0);
    EXPECT_DOUBLE_EQ(gradient.colorStops[0].position, 1.0) << "the selected stop stops at the end";
    strip.nudgeSelectedLeft(0.03, false);
    EXPECT_NEAR(gradient.colorStops[0].position, 0.97, 1e-12);
    // Ctrl+F twice: every stop back at 1 - (1 - p); midpoints never mirrored.
    gradient.colorStops[0].midPoint = 0.3;
    const double p = gradient.opacityStops[0].position;
    strip.reverse();
    EXPECT_DOUBLE_EQ(gradient.opacityStops[0].position, 1.0 - p);
    strip.reverse();
    EXPECT_DOUBLE_EQ(gradient.opacityStops[0].position, 1.0 - (1.0 - p));
    EXPECT_DOUBLE_EQ(gradient.colorStops[0].midPoint, 0.3);
    strip.selectAll();
    strip.deleteSelectedStops();
    EXPECT_EQ(gradient.colorStops.count() + gradient.opacityStops.count(), 0);
}

TEST(StripPicture, AStripTooNarrowForABarPaintsFrameTicksAndLabelsOnly) {
    Gradient gradient;
    gradient.colorStops.append(ColorStop(0.0, 0, 0, 0));
    for (int width : {24, 25, 26}) {
        ControlOwner owner{60, 120};
        VellGradient strip{ovRect(0, 0, width, 97), &owner, 20, &gradient};
        toolkittest::painted(strip);
        EXPECT_EQ(strip.stripPicture() == nullptr, width <= 25) << width;
    }
}

TEST_F(Strip, ThePaintedBarIsTheRenderersPictureAndTheMarkersSitOverTheirStops) {
    gradient.opacityStops.append(ColorStop(0.5, 20000, 20000, 20000));
    gradient.colorStops[1].selected = true;
    const kinemora::win::Capture shown = toolkittest::painted(strip);
    const auto picture = renderGradientPicture(gradient, 505, 33, GradientPictureOptions{});
    int differing = 0;
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 505; ++x) {
            const uint8_t* p = picture->pixelAddress(x, y);
            const uint32_t expected = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            differing += (shown.at(12 + x, 32 + y) & 0xFFFFFF) != expected;
        }
    EXPECT_EQ(differing, 0);
    // The selected blue stop's marker is black around its blue square; the opacity marker below is white.
    const int right = strip.markerX(1.0);
    EXPECT_EQ(shown.at(right - 4, 16) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shown.at(right, 18) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.at(strip.markerX(0.5) - 4, 67 + 12) & 0xFFFFFF, 0xFFFFFFu);
}
