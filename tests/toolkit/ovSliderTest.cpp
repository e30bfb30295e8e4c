// The slider: its curved track, jumps and drags with the live-update setting and Shift, ranges
// with and without crossing or a maximum span, typed values and whole-number rounding; and the
// menu slider that reports its parts by id.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMenuSlider.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovSliderScale.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

constexpr int kId = 42;
// 200 x 30 with an empty title: the track runs from x 6 to 190 (184 pixels) at y 22.
const ovRect kRect(0, 0, 200, 30);
// These have to match where the slider lays out its track for kRect with an empty title; the
// positions computed in the tests rest on them.
constexpr int kTrackLeft = 6, kTrackLength = 184;

// A y of 20 is inside the slider and close enough to the track at 22 to press the track or a
// thumb, so only x varies between events.
ovEvent at(int x, bool shift = false) {
    ovEvent event = mouseAt(x, 20);
    event.shift = shift;
    return event;
}

// Rounds to a whole pixel, for example 0.2 to 6 + 37 = 43. Reading a position back can therefore
// be off by half a pixel, about 0.27 on a range of 0 to 100, which is why dragged values are
// compared with a tolerance of 1.
int xOf(double fraction) {
    return kTrackLeft + static_cast<int>(std::lround(kTrackLength * fraction));
}

std::string fieldText(const ovEditField* field) {
    char text[ovEditField::kTextSize];
    field->getText(text, sizeof text);
    return text;
}

// The live-update setting is global and outlasts a test, so it is put back to true after each one.
// The owner is a member of the fixture and therefore outlives the sliders, which are locals of the
// test bodies.
struct Sliders : ::testing::Test {
    void TearDown() override { setRealtimeSliders(true); }
    ControlOwner owner{300, 100};
};

} // namespace

TEST_F(Sliders, TheCurveIsLinearToTheMiddleOnTheLeftHalfAndAPowerOfRootROnTheRight) {
    // 0 to 100 with the middle 20: R = 5, the right half rises as f to the power of the square root of 5.
    const ovSliderScale curve = ovSliderScale::curve(0, 100, 20);
    // At 0.25 the left half gives 20 * 0.25 / 0.5 = 10. At 0.75 the right half gives 100 *
    // 0.75^2.236 = 52.5567. The point 0.5 already belongs to the right half, hence 21.2264 and not
    // 20. A fraction below 0 is clamped to the minimum.
    const struct {
        double fraction, value;
    } cases[] = {{0, 0}, {0.25, 10}, {0.4999, 19.996}, {0.5, 21.2264}, {0.75, 52.5567}, {1, 100}, {-0.2, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.valueAt(c.fraction), c.value, 1e-4) << c.fraction;
        // The fraction -0.2 has no way back: it was clamped to the value 0, whose fraction is 0.
        if (c.fraction >= 0 && c.fraction != 0.4999) {
            EXPECT_NEAR(curve.fractionOf(c.value), c.fraction, 1e-5) << c.value;
        }
    }
    // The halves meet at the middle only when R is 4.
    EXPECT_NEAR(ovSliderScale::curve(0, 100, 25).valueAt(0.5), 25, 1e-9);
    // With R = 4 the exponent is 2 and 0.5^2 * 100 is exactly 25. For R = 5 the right half starts
    // above the middle, at about 21.2 over 20; for R = 2.5 it starts below it, at about 33.4 under
    // 40.
    EXPECT_GT(ovSliderScale::curve(0, 100, 20).valueAt(0.5), 20);
    EXPECT_LT(ovSliderScale::curve(0, 100, 40).valueAt(0.5), 40);
    // The right half is floored at 1, not at the minimum.
    EXPECT_DOUBLE_EQ(ovSliderScale::curve(-50, 50, -40).valueAt(0.55), 1.0);
    // R is 100 / 10 = 10 here. At 0.55 the power alone would give about -34.9, so the floor of 1
    // applies; at 0.95 it gives about 35 and stands. The left half has no such floor and reaches
    // -41 at 0.45.
    EXPECT_NEAR(ovSliderScale::curve(-50, 50, -40).valueAt(0.95), -50 + 100 * std::pow(0.95, std::sqrt(10.0)), 1e-9);
    EXPECT_NEAR(ovSliderScale::curve(-50, 50, -40).valueAt(0.45), -50 + 10 * 0.9, 1e-9);
    // A middle at or below the minimum cannot shape a curve, as R would divide by zero or by a
    // negative number. The scale falls back to a straight line: 10 + 100 * 0.3 = 40.
    for (double middle : {10.0, 5.0}) {
        const ovSliderScale flat = ovSliderScale::curve(10, 110, middle);
        EXPECT_FALSE(flat.isCurve());
        EXPECT_NEAR(flat.valueAt(0.3), 40, 1e-9);
    }
}

TEST_F(Sliders, ACurvedSliderWhoseRangeIsFourTimesItsMiddlePlacesTheMiddleAtTheTracksMiddle) {
    ovSlider slider("", kRect, &owner, kId,
                    {.minimum = 0, .maximum = 100, .value = 25, .curve = true, .curveMiddle = 25});
    // True asks for the x of the first value's thumb. R is 4, so the value 25 sits at fraction
    // 0.5, x 98.
    EXPECT_EQ(slider.valueToX(true), kTrackLeft + kTrackLength / 2);
    // A quarter of the track is halfway through the left half, so the value is half of the middle:
    // 12.5.
    ovEvent press = at(kTrackLeft + kTrackLength / 4);
    slider.onMouseDown(press);
    slider.onMouseUp(press);
    EXPECT_NEAR(slider.value(), 12.5, 1e-9);
}

TEST_F(Sliders, ATrackClickJumpsAndAClickOnTheThumbChangesNothing) {
    ovSlider slider("", kRect, &owner, kId, {.minimum = 0, .maximum = 100, .value = 0});
    ovEvent onTrack = at(xOf(0.5));
    slider.onMouseDown(onTrack);
    slider.onMouseUp(onTrack);
    EXPECT_DOUBLE_EQ(slider.value(), 50);
    // -12345 is heard for the press itself and comes first; the 0 reports the changed value. The
    // second click below hits the thumb and brings only the -12345.
    EXPECT_EQ(owner.values(), (std::vector<int>{-12345, 0}));

    owner.heard.clear();
    ovEvent onThumb = at(xOf(0.5));
    slider.onMouseDown(onThumb);
    slider.onMouseUp(onThumb);
    EXPECT_DOUBLE_EQ(slider.value(), 50);
    EXPECT_EQ(owner.values(), (std::vector<int>{-12345}));
}

// Shift reverses the setting for a drag, so updates are live when exactly one of the two is on. A
// live drag reports a 0 for each of its two moves; otherwise one 0 covers the whole drag. The
// value ends at 50 either way.
TEST_F(Sliders, LiveUpdatesAgainstShift) {
    const struct {
        bool live, shift;
        std::vector<int> heard;
    } cases[] = {
        {true, false, {-12345, 0, 0}},
        {true, true, {-12345, 0}},
        {false, false, {-12345, 0}},
        {false, true, {-12345, 0, 0}},
    };
    for (const auto& c : cases) {
        setRealtimeSliders(c.live);
        owner.heard.clear();
        ovSlider slider("", kRect, &owner, kId, {.minimum = 0, .maximum = 100, .value = 0});
        // The thumb for value 0 is at the left end, so this press takes hold of it without a jump,
        // and the 0s counted below come from the drag alone.
        ovEvent press = at(kTrackLeft, c.shift);
        slider.onMouseDown(press);
        ovEvent first = at(xOf(0.25), c.shift), second = at(xOf(0.5), c.shift);
        slider.onMouseMove(first);
        slider.onMouseMove(second);
        slider.onMouseUp(second);
        EXPECT_DOUBLE_EQ(slider.value(), 50);
        EXPECT_EQ(owner.values(), c.heard) << "live " << c.live << " shift " << c.shift;
    }
}

TEST_F(Sliders, ARangeKeepsItsOrderAndItsSpan) {
    ovSlider slider("", kRect, &owner, kId,
                    {.minimum = 0, .maximum = 100, .value = 20, .rangeMode = true, .value2 = 60});
    ovEvent onFirst = at(xOf(0.2));
    slider.onMouseDown(onFirst);
    // If the press had missed the thumb, the drag would test something else, so the test stops
    // here.
    ASSERT_EQ(slider.grabbedPart(), ovSlider::kFirstThumb);
    ovEvent past = at(xOf(0.9));
    slider.onMouseMove(past);
    slider.onMouseUp(past);
    EXPECT_DOUBLE_EQ(slider.value(), 60) << "the first thumb stops at the second";
    EXPECT_DOUBLE_EQ(slider.value2(), 60);

    ovSlider spanned("", kRect, &owner, kId,
                     {.minimum = 0, .maximum = 100, .value = 20, .rangeMode = true, .value2 = 40});
    // The pair starts 20 apart, within the limit of 30. Dragging the second thumb to about 80
    // would stretch it to 60, so the first is pulled along to about 50 and the span stays at
    // exactly 30.
    spanned.setMaxSpan(30);
    ovEvent onSecond = at(xOf(0.4));
    spanned.onMouseDown(onSecond);
    ASSERT_EQ(spanned.grabbedPart(), ovSlider::kSecondThumb);
    ovEvent far = at(xOf(0.8));
    spanned.onMouseMove(far);
    spanned.onMouseUp(far);
    EXPECT_NEAR(spanned.value2(), 80, 1.0);
    EXPECT_DOUBLE_EQ(spanned.value2() - spanned.value(), 30) << "dragged along at the span";

    // A typed first value above the second becomes the second.
    ovSlider typed("", kRect, &owner, kId,
                   {.minimum = 0, .maximum = 100, .value = 20, .editFields = true, .rangeMode = true, .value2 = 60});
    // The second field exists only when edit fields and range mode are both on.
    ASSERT_NE(typed.field2(), nullptr);
    // Setting the text alone changes no value; commit applies it. The field is then rewritten with
    // the accepted value, so it shows 60 and not the 75 that was typed.
    typed.field1()->setText("75");
    typed.field1()->commit();
    EXPECT_DOUBLE_EQ(typed.value(), 60);
    EXPECT_EQ(fieldText(typed.field1()), "60");
}

TEST_F(Sliders, TheCentreHandleDragsThePairInsideTheEnds) {
    ovSlider slider("", kRect, &owner, kId,
                    {.minimum = 0, .maximum = 100, .value = 20, .rangeMode = true, .value2 = 60, .centreHandle = true});
    // The handle lies midway between the two thumbs, at about x 79 for the values 20 and 60.
    const int handle = (slider.valueToX(true) + slider.valueToX(false)) / 2;
    ovEvent press = at(handle);
    slider.onMouseDown(press);
    ASSERT_EQ(slider.grabbedPart(), ovSlider::kCentreHandle);
    // A move by the whole track length would push both values past the end. The pair stops when
    // the second reaches 100, and the first stays 40 behind instead of closing up.
    ovEvent far = at(handle + kTrackLength);
    slider.onMouseMove(far);
    slider.onMouseUp(far);
    EXPECT_DOUBLE_EQ(slider.value2(), 100);
    EXPECT_NEAR(slider.value(), 60, 1.0);
    EXPECT_NEAR(slider.value2() - slider.value(), 40, 1.0);
}

TEST_F(Sliders, WholeNumbersRoundHalfAwayFromZero) {
    // With 0 decimals the stored value is rounded, not just the text: 2.5 is kept as 3 and -2.5 as
    // -3. With decimals, trailing zeros are dropped from the text, so 1.5 at three decimals shows
    // "1.5" and 3 at two shows "3".
    const struct {
        double value;
        int decimals;
        const char* shown;
        double stored;
    } cases[] = {{2.5, 0, "3", 3},        {-2.5, 0, "-3", -3},  {2.4, 0, "2", 2},
                 {0.25, 2, "0.25", 0.25}, {1.5, 3, "1.5", 1.5}, {3, 2, "3", 3}};
    for (const auto& c : cases) {
        ovSlider slider("", kRect, &owner, kId,
                        {.minimum = -10, .maximum = 10, .value = c.value, .decimals = c.decimals, .editFields = true});
        EXPECT_EQ(fieldText(slider.field1()), c.shown) << c.value;
        EXPECT_DOUBLE_EQ(slider.value(), c.stored) << c.value;
    }
}

TEST_F(Sliders, TypedValuesKeepToTheLimitsAndTellTheOwner) {
    ovSlider slider("Depth", kRect, &owner, kId, {.minimum = 0, .maximum = 100, .value = 5, .editFields = true});
    // The limits are narrower than the range of 0 to 100, so the typed 80 is inside the range but
    // is still cut to 50.
    slider.setLimits(0, 50);
    slider.field1()->setText("80");
    slider.field1()->commit();
    EXPECT_DOUBLE_EQ(slider.value(), 50);
    // A typed value is reported as 1 and then 0, without the -12345 that a mouse press sends.
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 0}));
    owner.heard.clear();
    slider.disable();
    ovEvent press = at(xOf(0.5));
    // An enabled slider would report -12345 for this press whether it hit the track or the thumb,
    // so silence shows that the press was ignored.
    slider.onMouseDown(press);
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_DOUBLE_EQ(slider.value(), 50);
}

TEST_F(Sliders, TheMenuSliderReportsItsPartsById) {
    ControlOwner panel(300, 100);
    // The last two flags ask for a slider above the menu and one below it; without them only the
    // menu exists, as in the second half of the test.
    ovMenuSlider both(ovRect(0, 0, 120, 31), &panel, 7, 0, 100, 30, true, true);
    ASSERT_NE(both.topSlider(), nullptr);
    ASSERT_NE(both.bottomSlider(), nullptr);
    EXPECT_DOUBLE_EQ(both.sliderValue(true), 30);
    ovEvent press = mouseAt(100, 3);
    both.topSlider()->onMouseDown(press);
    both.topSlider()->onMouseUp(press);
    both.menu()->addItem("Soft", 3);
    // Sends the menu's notification directly, without opening it. The panel hears the part's
    // number 5001, not the item's 3.
    both.menu()->notifyOwner(3, ovControl::kNotifyKind);
    ovEvent low = mouseAt(20, 3);
    both.bottomSlider()->onMouseDown(low);
    both.bottomSlider()->onMouseUp(low);
    // The panel hears 5000 for the top slider, 5001 for the menu and 5002 for the bottom one. Each
    // slider press also passes on its -12345 first.
    EXPECT_EQ(panel.values(), (std::vector<int>{-12345, 5000, 5001, -12345, 5002}));
    EXPECT_GT(both.sliderValue(true), 30);
    EXPECT_LT(both.sliderValue(false), 30);

    ovMenuSlider plain(ovRect(0, 40, 120, 57), &panel, 8, 0, 100, 30, false, false);
    // With no sliders the answer is 0, not the starting value of 30.
    EXPECT_DOUBLE_EQ(plain.sliderValue(true), 0);
    EXPECT_DOUBLE_EQ(plain.sliderValue(false), 0);
    ovRect menuBounds;
    plain.menu()->getBounds(menuBounds);
    // The menu is inset by 3 pixels on each side of the 120 wide control and fills its height of
    // 17.
    EXPECT_EQ(menuBounds.left(), 3);
    EXPECT_EQ(menuBounds.right(), 117);
    EXPECT_EQ(menuBounds.height(), 17);
}

TEST_F(Sliders, TabWalksThroughTheEditFieldsAndThenOutOfTheSlider) {
    ovSlider range("", kRect, &owner, kId,
                   {.minimum = 0, .maximum = 100, .value = 20, .editFields = true, .rangeMode = true, .value2 = 60});
    ASSERT_NE(range.field2(), nullptr);
    // The result says whether the slider took the focus. While it returns true, the next call
    // moves one field further; false tells the caller to look beyond the slider.
    EXPECT_TRUE(range.acceptFocusForward());
    EXPECT_TRUE(range.field1()->hasFocus());
    EXPECT_TRUE(range.acceptFocusForward());
    EXPECT_TRUE(range.field2()->hasFocus());
    EXPECT_FALSE(range.acceptFocusForward()) << "past the second field Tab leaves the slider";
    // The failed step forward left the focus in the second field, so going back lands on the
    // first.
    EXPECT_TRUE(range.acceptFocusBackward());
    EXPECT_TRUE(range.field1()->hasFocus());
    EXPECT_FALSE(range.acceptFocusBackward()) << "before the first field Shift+Tab leaves the slider";

    ovSlider single("", kRect, &owner, kId, {.minimum = 0, .maximum = 100, .value = 20, .editFields = true});
    ASSERT_EQ(single.field2(), nullptr);
    EXPECT_TRUE(single.acceptFocusBackward()) << "Shift+Tab from outside lands on the only field";
    EXPECT_TRUE(single.field1()->hasFocus());
    EXPECT_FALSE(single.acceptFocusForward());
    single.disable();
    EXPECT_FALSE(single.acceptFocusForward()) << "a disabled slider takes no focus";

    // Without edit fields nothing in the slider can take the focus, even though it is enabled.
    ovSlider fieldless("", kRect, &owner, kId, {.minimum = 0, .maximum = 100, .value = 20});
    EXPECT_FALSE(fieldless.acceptFocusForward());
    EXPECT_FALSE(fieldless.acceptFocusBackward());
}
