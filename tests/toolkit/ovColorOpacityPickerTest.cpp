// The colour and opacity picker: its areas pin at their edges, the opacity bar wins where it overlaps, fields
// store bytes x 257, steps only ask the owner, and its conversions agree with Python's colorsys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ControlOwner.h"
#include "toolkit/ovAreaFraction.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColorOpacityPicker.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovPicture.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

// Drives the picker through its own handlers, with no real pointer: drag() calls press, move and
// release in turn, command() delivers what a child control would send, and text() reads a field
// back. What the picker tells its parent lands in owner.heard as pairs of id and value. The picker
// is in a colour or an opacity condition, which setColor and setOpacity choose, and the fields and
// areas act differently in each.
struct Picker : ::testing::Test {
    ControlOwner owner{320, 200};
    // The two ids tell the picker's messages apart: a change start arrives under 18, a step
    // request under 19.
    ovColorOpacityPicker picker{ovRect(0, 0, 280, 158), &owner, 18, 19};

    void drag(int x0, int y0, int x1, int y1) {
        ovEvent press = mouseAt(x0, y0), move = mouseAt(x1, y1);
        picker.onMouseDown(press);
        // The release reuses this event, so the drag ends at (x1, y1), which may lie far outside
        // the picker.
        picker.onMouseMove(move);
        picker.onMouseUp(move);
    }
    std::string text(int field) const {
        char buffer[32];
        picker.field(field)->getText(buffer, sizeof buffer);
        return buffer;
    }
    void command(int sender, int value, bool shift = false) {
        ovEvent event;
        event.commandId = sender;
        event.value = value;
        event.shift = shift;
        picker.onCommand(event);
    }
};

} // namespace

TEST(AreaFraction, AreasNarrowerThanTwoPixelsAnswerZero) {
    struct Case {
        int offset, size;
        // The expected values fit offset / (size - 1), pinned to 0..1, so the last pixel gives a
        // full 1: 3 / 6 = 0.5 and 1 / 1 = 1. A size of 1 would divide by zero, hence the plain 0.
        double fraction;
    } cases[] = {{5, 0, 0.0}, {5, 1, 0.0}, {-3, 1, 0.0}, {1, 2, 1.0}, {-4, 10, 0.0}, {40, 10, 1.0}, {3, 7, 0.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ovAreaFraction(c.offset, c.size), c.fraction) << c.offset << c.size;
}

TEST_F(Picker, TheLayoutOfTheGradientEditorsPicker) {
    // H' = 158 - 23 = 135: the hue band ends at 27, the square at 280 x 13 / 16 - 14 = 213.
    EXPECT_EQ(picker.hueRect(), ovRect(8, 8, 272, 27));
    EXPECT_EQ(picker.hueHitRect(), ovRect(0, 0, 280, 27));
    EXPECT_EQ(picker.squareRect(), ovRect(8, 33, 213, 127));
    EXPECT_EQ(picker.opacityRect(), ovRect(219, 33, 272, 127));
    // The area that takes presses is larger than the painted one. It starts at 25, so between x
    // 219 and 280 it shares rows 25 and 26 with the hue band's.
    EXPECT_EQ(picker.opacityHitRect(), ovRect(219, 25, 280, 135));
}

TEST_F(Picker, DragsPinAtTheEdgesAndTheHueMarginsGiveHueZero) {
    picker.setColor(ovColor(0, 0, 65535 / 2, ovColor::kHSV), true, true);
    struct Case {
        int x0, y0, x1, y1;
        // All rows use one picker, so each starts from the colour the row before left: the hue of
        // 1.0 from the second row must survive both drags in the square. The starting value 65535
        // / 2 = 32767 reads as 0.49999, which the tolerance takes as 0.5.
        double hue, saturation, value;
    } cases[] = {
        {2, 3, 2, 3, 0.0, 0.0, 0.5},        // left margin of the hue band
        {100, 15, 900, 15, 1.0, 0.0, 0.5},  // past the right end
        {50, 60, -40, -900, 1.0, 0.0, 1.0}, // square: past the left and the top (the hue stays)
        {50, 60, 900, 900, 1.0, 1.0, 0.0},  // past the right and the bottom
    };
    for (const Case& c : cases) {
        drag(c.x0, c.y0, c.x1, c.y1);
        const ovColor got = picker.getColor();
        EXPECT_NEAR(got.hue() / 65535.0, c.hue, 1e-4) << c.x1;
        EXPECT_NEAR(got.saturation() / 65535.0, c.saturation, 1e-4) << c.x1;
        EXPECT_NEAR(got.value() / 65535.0, c.value, 1e-4) << c.x1;
    }
    picker.setOpacity(0.5);
    // The bar runs from 1 at the top to 0 at the bottom, so leaving it upwards pins at 1.
    drag(230, 60, 230, -500);
    EXPECT_DOUBLE_EQ(picker.opacity(), 1.0);
    drag(230, 60, 230, 500);
    EXPECT_DOUBLE_EQ(picker.opacity(), 0.0);
}

TEST_F(Picker, TheOpacityBarWinsWhereItsHitAreaOverlapsTheHueBand) {
    picker.setEnabledParts(true, true);
    // Row 26 is inside both hit areas: the hue band's ends at 27 and the bar's starts at 25.
    ovEvent press = mouseAt(240, 26);
    picker.onMouseDown(press);
    EXPECT_EQ(picker.dragArea(), ovColorOpacityPicker::kOpacityArea);
    picker.onMouseUp(press);
}

TEST_F(Picker, InTheOpacityConditionTheSquareOnlyNotifies) {
    picker.setOpacity(0.25);
    owner.heard.clear();
    drag(50, 60, 60, 70);
    // Press, move and release give four notifications, a 1 and then three 0s, though the opacity
    // stays as it was.
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(picker.opacity(), 0.25);
}

TEST_F(Picker, TypedBytesAreStoredTimes257) {
    picker.setColor(ovColor(0, 0, 0), true, true);
    picker.field(0)->setText("255");
    command(2, ovEditField::kCommitted);
    // 255 x 257 = 65535, so the largest byte reaches the full 16-bit range; a factor of 256 would
    // stop at 65280.
    EXPECT_EQ(picker.getColor().red(), 65535);
    EXPECT_EQ(text(0), "255");
    EXPECT_EQ(text(3), "");
    // A mode switch rewrites the same colour in the other model, with no new setColor.
    picker.setMode(ovColorOpacityPicker::kHSVFields);
    EXPECT_EQ(text(0), "0");   // hue of red
    EXPECT_EQ(text(1), "255"); // saturation
}

TEST_F(Picker, StepButtonsOnlyAskTheOwnerShiftForTen) {
    picker.setColor(ovColor(1000, 2000, 3000), true, true);

    // Sender ids run in threes, a field, its plus and its minus: 3 and 4 step the first field, 9
    // the third. The step number is the field's, counted from 1, with 3 added in mode 1: sender 6
    // belongs to the second field, so 2 + 3 = 5, and 13 to the fourth, so 4 + 3 = 7. Shift turns 1
    // into 10.
    struct Case {
        int mode, sender;
        bool shift;
        int step;
        double amount;
    } cases[] = {
        {0, 3, false, 1, 1.0}, {0, 4, true, 1, -10.0},  {0, 9, true, 3, 10.0},
        {1, 6, false, 5, 1.0}, {1, 13, false, 7, -1.0}, {1, 12, true, 7, 10.0},
    };
    for (const Case& c : cases) {
        picker.setMode(c.mode);
        const std::string before[3] = {text(0), text(1), text(2)};
        owner.heard.clear();
        command(c.sender, 0, c.shift);
        // The fields must not move: the picker leaves the step to its owner, which reads it from
        // pendingStep and stepAmount when (19, 0) arrives.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(text(i), before[i]) << c.sender;
        EXPECT_EQ(picker.pendingStep(), c.step) << c.sender;
        EXPECT_DOUBLE_EQ(picker.stepAmount(), c.amount) << c.sender;
        ASSERT_EQ(owner.heard.size(), 1u);
        EXPECT_EQ(owner.heard[0], std::make_pair(19, 0));
    }
}

TEST_F(Picker, EachConditionEmptiesTheOtherFields) {
    picker.setOpacity(0.5);
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(text(2), "");
    // 0.5 x 255 = 127.5, cut to 127.
    EXPECT_EQ(text(3), "127");
    EXPECT_TRUE(picker.dropper()->isDisabled());
    picker.setColor(ovColor(65535, 0, 0), true, true);
    EXPECT_EQ(text(3), "");
    EXPECT_EQ(text(0), "255");
    EXPECT_FALSE(picker.dropper()->isDisabled());
}

TEST_F(Picker, SwitchingModesWithNothingSelectedOnlyChangesTheCaptions) {
    // Neither setColor nor setOpacity has run, so there is no value to show and the fields stay
    // empty.
    picker.setMode(ovColorOpacityPicker::kHSVFields);
    EXPECT_STREQ(picker.caption(0)->title(), "H");
    EXPECT_EQ(text(0), "");
    picker.setMode(ovColorOpacityPicker::kRGBFields);
    EXPECT_STREQ(picker.caption(2)->title(), "B");
}

TEST_F(Picker, AChangeStartFromAFieldIsPassedOnAlone) {
    owner.heard.clear();
    command(5, ovControl::kChangeStarts);
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{18, ovControl::kChangeStarts}}));
}

TEST_F(Picker, ItsConversionsAgreeWithColorsys) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/math/hsv_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        int a, b, c, x, y, z;
        fields >> kind >> a >> b >> c >> x >> y >> z;
        if (kind != "rgb") continue;
        ++rows;
        picker.setColor(ovColor(a, b, c), true, true);
        const ovColor got = picker.getColor();
        // The picker keeps fractions and truncates them back to 16 bits: two units at most from colorsys.
        if (y != 0 && z != 0) {
            // Greys and black have no hue of their own, so their rows skip this check. The
            // remainder makes a full turn, 65535, equal to 0, as both are red.
            EXPECT_NEAR(got.hue() % 65535, x % 65535, 2) << line;
        }
        EXPECT_NEAR(got.saturation(), y, 2) << line;
        EXPECT_NEAR(got.value(), z, 2) << line;
        EXPECT_NEAR(got.red(), a, 3) << line;
        EXPECT_NEAR(got.green(), b, 3) << line;
        EXPECT_NEAR(got.blue(), c, 3) << line;
    }
    // Without this the test would pass with nothing compared, should the file hold no rows that
    // can be read.
    EXPECT_GT(rows, 200);
}

TEST_F(Picker, PicturesFollowTheCondition) {
    picker.setColor(ovColor(0, 65535, 65535, ovColor::kHSV), true, true);
    // The pictures are built on request, so this call is repeated after the condition changes
    // below.
    picker.buildPictures();
    const uint8_t* topRight = picker.squarePicture()->pixelAddress(picker.squareRect().width() - 1, 0);
    EXPECT_EQ(topRight[2], 255); // pure red, stored blue, green, red
    EXPECT_EQ(topRight[1], 0);
    const uint8_t* barTop = picker.opacityPicture()->pixelAddress(0, 0);
    const int bottom = picker.opacityRect().height() - 1;
    EXPECT_EQ(barTop[0], 255); // the disabled bar fades from white to three quarters grey
    EXPECT_EQ(picker.opacityPicture()->pixelAddress(0, bottom)[0], 191);
    picker.setOpacity(1.0);
    picker.buildPictures();
    EXPECT_EQ(picker.opacityPicture()->pixelAddress(0, 0)[0], 255);
    // The bottom row is the bare checkerboard: 64 and 32 in squares of 4.
    const int checker = (bottom & 4) != 0 ? 32 : 64;
    EXPECT_EQ(picker.opacityPicture()->pixelAddress(0, bottom)[0], checker);
    // Four pixels on lies the next square, in the other grey, and 64 + 32 = 96. Here the bar is 94
    // high, so bottom is 93, 93 & 4 is not 0, the left square is 32 and this one 64.
    EXPECT_EQ(picker.opacityPicture()->pixelAddress(4, bottom)[0], 96 - checker);
}
