// The dragged controls on the X11 back-end: drags with the real button, with and without Shift
// held on the keyboard, give the live-update notifications; ImageMagick screenshots show the
// knob's arrows and arc, the slider's thumbs and the ruler's markers where their geometry says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlOwner.h"
#include "X11Tools.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTimeline.h"

using toolkittest::ControlOwner;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pressAndMove;
using toolkittest::runTool;
using toolkittest::settle;
using toolkittest::takeScreenShot;

namespace {

// Operates the controls in real X11 windows, using xdotool for the button and the keyboard and a
// screenshot for the colours. A drag goes through pressAndMove and then release, and the results
// are read after settle. On any other back-end SetUp skips the test. TearDown lets go of Shift
// because a failed assertion can leave a test while the key is still down, and the X server would
// keep it pressed for whatever runs next; it also restores the live-update setting shared by the
// program.
struct DraggedControlsOnX11 : ::testing::Test {
    void SetUp() override {
        if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    }
    void TearDown() override {
        runTool({"xdotool", "keyup", "shift"});
        setRealtimeSliders(true);
    }
};

void release() {
    runTool({"xdotool", "mouseup", "1"});
    settle();
}

// Packs the channels as 0xRRGGBB, the form in which screenshot pixels are compared.
std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// -12345, then one 0 per drag step and nothing at the release; or -12345 and a single 0 at the end.
bool liveLog(const std::vector<int>& heard) {
    // Real pointer movement may arrive as a varying number of steps, so the length is left open.
    // At least two zeros are required, which tells this log from the -12345 and single 0 of a drag
    // without live updates.
    if (heard.size() < 3 || heard.front() != -12345) return false;
    for (std::size_t i = 1; i < heard.size(); ++i)
        if (heard[i] != 0) return false;
    return true;
}

} // namespace

TEST_F(DraggedControlsOnX11, SliderDragsNotifyAsTheLiveUpdateSettingAndShiftSay) {
    ControlOwner owner(300, 100, 100, 100);
    ovSlider slider("", ovRect(10, 10, 210, 40), &owner, 5, {.minimum = 0, .maximum = 100, .value = 0});
    owner.show();
    settle();
    for (bool live : {true, false})
        for (bool shift : {false, true}) {
            setRealtimeSliders(live);
            // All four passes share one slider and one owner, so the value and the log left by the
            // previous pass are cleared first.
            slider.setValue(0);
            owner.heard.clear();
            if (shift) runTool({"xdotool", "keydown", "shift"});
            // The track is 184 pixels long and starts at x 6, so stopping at 98 means (98 - 6) /
            // 184, exactly half, or 50.
            ASSERT_TRUE(pressAndMove(onScreen(&slider, 6, 25), onScreen(&slider, 98, 25)));
            release();
            if (shift) runTool({"xdotool", "keyup", "shift"});
            settle();
            EXPECT_DOUBLE_EQ(slider.value(), 50) << "live " << live << " shift " << shift;
            // Shift reverses the setting: steps are reported when exactly one of the two is true.
            // With both or neither, the owner hears only the start and the end.
            if (live != shift)
                EXPECT_TRUE(liveLog(owner.values())) << "live " << live << " shift " << shift;
            else
                EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 0})) << "live " << live << " shift " << shift;
        }
}

TEST_F(DraggedControlsOnX11, AKnobArrowSnapsUnlessShiftIsHeld) {
    ControlOwner owner(300, 100, 100, 100);
    ovDirectionKnob knob("Bend", ovRect(10, 10, 155, 70), &owner, 6, 45, 0, false, false);
    owner.show();
    settle();
    // From the arrow at 45 degrees (20 pixels out) round to 88 degrees: 29 pixels right, 1 up.
    for (bool shift : {false, true}) {
        // The pass without Shift leaves the arrow at 90, so it is put back under the press point,
        // which is 14 pixels right of the centre and 14 above it.
        knob.setAngle1(45);
        owner.heard.clear();
        if (shift) runTool({"xdotool", "keydown", "shift"});
        ASSERT_TRUE(pressAndMove(onScreen(&knob, 129, 16), onScreen(&knob, 144, 29)));
        release();
        if (shift) runTool({"xdotool", "keyup", "shift"});
        settle();
        if (shift) {
            EXPECT_GT(knob.angle1(), 85);
            // With Shift the arrow stays near the pointer's 88 degrees; exactly 90 would mean that
            // it had snapped.
            EXPECT_LT(knob.angle1(), 90);
            EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 0, 0}));
        } else {
            EXPECT_DOUBLE_EQ(knob.angle1(), 90);
            EXPECT_TRUE(liveLog(owner.values()));
        }
    }
}

TEST_F(DraggedControlsOnX11, ScreenshotsShowArrowsArcThumbsAndMarkersWhereTheGeometrySays) {
    ControlOwner owner(450, 170, 100, 100);
    // A 145 x 60 knob: radius 30, the dial centred on (115, 30).
    ovDirectionKnob knob("Spread", ovRect(10, 50, 155, 110), &owner, 6, 30, 120, true, false);
    // A 200 x 30 range slider: track from 6 to 190 at y 22, thumbs below.
    ovSlider slider("", ovRect(170, 10, 370, 40), &owner, 5,
                    {.minimum = 0, .maximum = 100, .value = 20, .rangeMode = true, .value2 = 60});
    // A 412 x 30 ruler: frames 0 to 300 over 400 pixels from x 5.
    ovTimeline ruler("", ovRect(10, 120, 422, 150), &owner, 7,
                     {.current = 150,
                      .projectStart = 0,
                      .projectEnd = 300,
                      .workStart = 30,
                      .workEnd = 270,
                      .visibleStart = 0,
                      .visibleEnd = 300});
    owner.show();
    settle();
    // One screenshot serves all three controls, so they must be shown and settled before it is
    // taken.
    const auto shot = takeScreenShot("dragged-controls.png");
    ASSERT_GT(shot.width, 0) << "ImageMagick's import could not take the screen";
    // Turns a dial angle, clockwise from straight up, and a distance from the centre into a screen
    // position.
    auto onDial = [&](double degrees, double distance) {
        const double a = degrees * M_PI / 180.0;
        return onScreen(&knob, static_cast<int>(std::lround(115 + distance * std::sin(a))),
                        static_cast<int>(std::lround(30 - distance * std::cos(a))));
    };
    // Just over halfway along the arrow, 16.5 pixels from the centre.
    EXPECT_EQ(shot.at(onDial(30, 0.55 * 30)), rgb(45, 164, 0)) << "arrow 1 along 30 degrees";
    EXPECT_EQ(shot.at(onDial(120, 0.55 * 30)), rgb(205, 0, 0)) << "arrow 2 along 120 degrees";
    // 75 degrees is the middle of the range from 30 to 120, and 200 degrees lies well outside it,
    // so the second check shows that the arc is not a full circle.
    EXPECT_EQ(shot.at(onDial(75, 27)), rgb(45, 98, 232)) << "the arc between them, radius 27";
    EXPECT_NE(shot.at(onDial(200, 27)), rgb(45, 98, 232)) << "no arc outside the range";

    // The thumbs for 20 and 60 stand at 6 + 36.8 and 6 + 110.4, cut to pixels 42 and 116. They are
    // sampled at y 25, below the track at y 22.
    const int x1 = static_cast<int>(6 + 184 * 0.2), x2 = static_cast<int>(6 + 184 * 0.6);
    EXPECT_EQ(shot.at(onScreen(&slider, x1, 25)), rgb(228, 228, 228)) << "first thumb";
    EXPECT_EQ(shot.at(onScreen(&slider, x2, 25)), rgb(128, 128, 128)) << "second thumb";
    EXPECT_EQ(shot.at(onScreen(&slider, 80, 22)), rgb(0, 0, 0)) << "track";

    // 300 frames over 400 pixels put frame 30 at 5 + 40 and frame 270 at 5 + 360. The samples are
    // taken slightly inside the work area from those positions, at 47 and 364.
    EXPECT_EQ(shot.at(onScreen(&ruler, 5 + 40 + 2, 6)), rgb(0, 85, 0)) << "work start at frame 30";
    EXPECT_EQ(shot.at(onScreen(&ruler, 5 + 360 - 1, 6)), rgb(255, 0, 0)) << "work end at frame 270";
    EXPECT_EQ(shot.at(onScreen(&ruler, 5 + 200, 4)), rgb(255, 255, 0)) << "current time at frame 150";
    // 100 pixels along is frame 75, between the work start at 30 and the work end at 270.
    EXPECT_EQ(shot.at(onScreen(&ruler, 5 + 100, 20)), rgb(200, 200, 200)) << "inside the work area";
}
