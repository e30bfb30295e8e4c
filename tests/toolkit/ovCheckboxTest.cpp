// Check boxes and radio boxes: clicks, layout and the drawn box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovCheckbox.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;
using toolkittest::painted;

// A square box toggles with a click, a radio box can only be switched on, and a click that changes
// nothing sends nothing. In "ducu" the second press arrives as a double-click, so the box ends
// checked with one notification.
TEST(Checkbox, ClicksToggleSquareBoxesAndOnlySwitchRadioBoxesOn) {
    struct Case {
        const char* name;
        bool radio, checkedBefore, disabled;
        const char* gesture; // d press, o leave, u release, c double-click
        bool checkedAfter;
        std::vector<int> values;
    } cases[] = {
        {"square click", false, false, false, "du", true, {0}},
        {"square click off", false, true, false, "du", false, {0}},
        {"square released outside", false, false, false, "dou", false, {}},
        {"radio click on", true, false, false, "du", true, {0}},
        {"radio click when checked", true, true, false, "du", true, {}},
        {"disabled", false, false, true, "du", false, {}},
        {"double-click adds nothing", false, false, false, "ducu", true, {0}},
    };
    for (const Case& c : cases) {
        ControlOwner owner;
        ovCheckbox box(ovRect(0, 0, 120, 20), &owner, "Label", 8, {.radio = c.radio});
        // The owner's list is not cleared after this, so the expected values also depend on
        // check() being silent.
        if (c.checkedBefore) box.check();
        if (c.disabled) box.disable();
        for (char step : std::string(c.gesture)) {
            ovEvent inside = mouseAt(5, 5), outside = mouseAt(-100, -100);
            if (step == 'd') box.onMouseDown(inside);
            if (step == 'o') box.onMouseMove(outside);
            // The release is always reported inside the box. In "dou" it is the earlier move
            // outside that cancels the click, as no move back in follows it.
            if (step == 'u') box.onMouseUp(inside);
            if (step == 'c') box.onDoubleClick(inside);
        }
        EXPECT_EQ(box.isChecked(), c.checkedAfter) << c.name;
        EXPECT_EQ(owner.values(), c.values) << c.name;
    }
}

TEST(Checkbox, CheckNeverNotifiesAndCommandsReachingTheBoxCarryItsId) {
    ControlOwner owner;
    ovCheckbox box(ovRect(0, 0, 120, 20), &owner, "Label", 8, {});
    box.check();
    box.check();
    EXPECT_TRUE(owner.heard.empty());
    ovEvent command;
    command.commandId = 99;
    command.value = 3;
    // A command that arrives at the box is passed on with the box's id 8 in place of 99, while its
    // value 3 is kept.
    box.onCommand(command);
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{8, 3}}));
}

// Both rectangles are in the control's own coordinates, so the second box is at 5 to 18 although
// the control starts at 30. The box is 13 square and the gap 4: the label starts at 13 + 4 = 17,
// or mirrored ends at 120 - 13 - 4 = 103.
TEST(Checkbox, TheBoxSitsLeftOrRightOfItsLabel) {
    ControlOwner owner;
    ovCheckbox after(ovRect(0, 0, 120, 21), &owner, "Label", 8, {});
    ovCheckbox before(ovRect(0, 30, 120, 51), &owner, "Label", 9, {.labelAfterBox = false});
    EXPECT_EQ(after.boxRect(), ovRect(0, 5, 13, 18));
    EXPECT_EQ(after.labelRect(), ovRect(17, 2, 120, 21));
    EXPECT_EQ(before.boxRect(), ovRect(107, 5, 120, 18));
    EXPECT_EQ(before.labelRect().right(), 103);
}

TEST(Checkbox, TheTickTheBevelAndTheGreyDisabledLabel) {
    ControlOwner owner;
    ovCheckbox box(ovRect(0, 0, 120, 21), &owner, "WWW", 8, {});
    // Box 0..13 x 5..18; inner area (3, 7)-(12, 16).
    const auto unchecked = painted(box);
    EXPECT_EQ(unchecked.at(7, 11), 0xFFFFFFu);
    EXPECT_EQ(unchecked.at(5, 7), 0u);          // black bevel line along the inner top
    EXPECT_EQ(unchecked.at(6, 6), 0x808080u);   // grey 128 above it
    EXPECT_EQ(unchecked.at(13, 10), 0xFFFFFFu); // white right edge
    box.check();
    const auto checked = painted(box);
    // The same point belongs to the white inner area as long as the box is unchecked, so black
    // here comes from the tick.
    EXPECT_EQ(checked.at(6, 13), 0u); // on the tick's lower point
    // The scan starts at x = 20, clear of the box and its tick. Ink is counted by the low byte,
    // which is enough for a black or grey label on a light ground.
    int labelInk = 0, greyInk = 0;
    for (int y = 0; y < checked.height; ++y)
        for (int x = 20; x < checked.width; ++x) labelInk += (checked.at(x, y) & 0xFF) < 60;
    box.disable();
    const auto disabled = painted(box);
    for (int y = 0; y < disabled.height; ++y)
        for (int x = 20; x < disabled.width; ++x) {
            // Grey on a light ground never gets darker than 128, so one darker pixel would mean
            // that black text was still drawn under the grey.
            EXPECT_GE(disabled.at(x, y) & 0xFF, 128u);
            greyInk += disabled.at(x, y) == 0x808080u;
        }
    // The counts have a low bound instead of an exact number, since how many pixels a label covers
    // depends on the font. They also keep the loop above from passing on an empty label.
    EXPECT_GT(labelInk, 5);
    EXPECT_GT(greyInk, 5);
}
