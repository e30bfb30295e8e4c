// The spin button and the captioned edit field headless: stepping the linked field with and
// without Shift, "(7)" texts, texts that are no number, the notifications in the field's name,
// the layout of the three parts and the space handed to the parent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "FieldOwner.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovScrollButton.h"

using toolkittest::FieldOwner;
using toolkittest::typeKeys;
namespace kw = kinemora::win;

namespace {

constexpr int kFieldId = 31;
constexpr int kSpinId = 32;

std::string textOf(const ovEditField& field) {
    char text[ovEditField::kTextSize];
    field.getText(text, sizeof text);
    return text;
}

ovRect boundsOf(ovWindow* window) {
    ovRect r;
    window->getBounds(r);
    return r;
}

// The click must be dispatched while Shift is still down, since the button looks at the key when
// it handles the click. Releasing Shift first would turn a step of 4 into one of 1.
void pressSpin(ovScrollButton& spin, int y, bool shift) {
    if (shift) kw::injectKey(VK_SHIFT, true);
    kw::injectClick(spin.nativeHandle(), 5, y);
    kw::dispatchPending();
    if (shift) kw::injectKey(VK_SHIFT, false);
    kw::dispatchPending();
}

} // namespace

// The button is 17 high, so y = 3 hits the upper half and y = 14 the lower. "(7)" counts as 7 and
// steps to 8, ".5" less 1 gives "-0.5", and a text that is no number stays untouched and silent.
TEST(SpinButton, StepsTheLinkedFieldAndReportsAsATypedCommit) {
    struct Case {
        const char* text;
        int y;
        bool shift;
        const char* stepped;
    } cases[] = {
        {"5", 3, false, "6"},      {"5", 14, false, "4"},    {"5", 3, true, "9"},
        {"5", 14, true, "1"},      {"(7)", 3, false, "8"},   {"-0.5", 3, false, "0.5"},
        {".5", 14, false, "-0.5"}, {"abc", 3, false, "abc"}, {"", 3, false, ""},
    };
    for (const Case& c : cases) {
        FieldOwner owner;
        ovEditField field(ovRect(10, 10, 60, 27), &owner, kFieldId, {.digitsOnly = true});
        ovScrollButton spin(ovRect(60, 10, 74, 27), &owner, kSpinId, &field,
                            {.up = 1, .down = -1, .shiftUp = 4, .shiftDown = -4});
        field.setText(c.text);
        kw::dispatchPending();
        // Setting the text may already have notified the owner. Those messages are dispatched and
        // forgotten first, so that what remains comes from the click.
        owner.heard.clear();
        pressSpin(spin, c.y, c.shift);
        EXPECT_EQ(textOf(field), c.stepped) << c.text;
        const bool steps = std::string(c.text) != c.stepped;
        // The start of the change carries the button's id. The 1 and then the 0 carry the field's,
        // so an owner handles a step as it would a typed commit.
        const std::vector<std::pair<int, int>> expected = {
            {kSpinId, ovControl::kChangeStarts}, {kFieldId, 1}, {kFieldId, 0}};
        const std::vector<std::pair<int, int>> none;
        EXPECT_EQ(owner.heard, steps ? expected : none) << c.text;
    }
}

TEST(SpinButton, ShowsThePictureOfThePressedHalfAndNothingWhenDisabled) {
    FieldOwner owner;
    ovEditField field(ovRect(10, 10, 60, 27), &owner, kFieldId, {.digitsOnly = true});
    ovScrollButton spin(ovRect(60, 10, 74, 27), &owner, kSpinId, &field, {});
    field.setText("1");
    auto shot = [&] { return toolkittest::painted(spin); };
    // Taken before any picture is set, because the black cross is what the button draws without
    // one.
    const auto cross = shot();
    EXPECT_EQ(cross.at(1, 1), 0u) << "without pictures a black cross";
    spin.setNormalPicture(1087);
    spin.setUpperPressedPicture(1088);
    spin.setLowerPressedPicture(1089);
    spin.setDisabledPicture(20635);
    const auto normal = shot();
    // Row 2 lies in the upper half and row 12 in the lower. Pressing the upper half has to change
    // the first and leave the second as in the normal picture.
    spin.pressUpper();
    EXPECT_TRUE(spin.isUpperPressed());
    const auto upper = shot();
    spin.pressLower();
    const auto lower = shot();
    EXPECT_NE(normal.at(2, 2), upper.at(2, 2)) << "the upper half looks pressed";
    EXPECT_EQ(normal.at(2, 12), upper.at(2, 12));
    EXPECT_NE(normal.at(2, 12), lower.at(2, 12)) << "the lower half looks pressed";
    spin.disable();
    // A disabled button must swallow the click: the text stays "1" and the owner hears neither the
    // start of a change nor a commit.
    owner.heard.clear();
    pressSpin(spin, 3, false);
    EXPECT_EQ(textOf(field), "1");
    EXPECT_TRUE(owner.heard.empty());
}

TEST(CaptionedEditField, PlacesCaptionFieldAndSpinButtonSideBySideOrWithTheCaptionAbove) {
    FieldOwner owner;
    ovCapEd beside(&owner, 50, "Size", {.x = 100, .y = 20, .captionWidth = 40, .editWidth = 36}, 2.5, 1, 10);
    // The point given is the field's top left corner. The caption ends there, 100 - 40 = 60, and
    // sits 2 lower; the field is 36 wide, and the spin button takes the next 14 pixels.
    EXPECT_EQ(boundsOf(beside.caption()), ovRect(60, 22, 100, 34));
    EXPECT_EQ(boundsOf(beside.field()), ovRect(100, 20, 136, 37));
    EXPECT_EQ(boundsOf(beside.spinButton()), ovRect(136, 20, 150, 37));
    EXPECT_EQ(textOf(*beside.field()), "2.5");
    EXPECT_EQ(beside.caption()->parent(), &owner);
    // Of the three parts just one joins the owner's tab order, so Tab does not stop at the caption
    // or the spin button.
    EXPECT_EQ(owner.tabStops().count(), 1);
    ovCapEd above(&owner, 60, "Angle", {.captionAbove = true, .x = 100, .y = 80, .captionWidth = 40, .editWidth = 36},
                  0, 1, 10);
    // Above the field the caption shares its left edge and is centred. Its top is 14 over the
    // field's, 80 - 14 = 66, which leaves a gap of 2.
    EXPECT_EQ(boundsOf(above.caption()), ovRect(100, 66, 140, 78));
    EXPECT_EQ(above.caption()->alignment(), ovCaption::kCentreHorizontally);
    above.moveTo(120, 100);
    // All three parts move together. After a move the caption's top is 18 over the field's, 100 -
    // 18 = 82, against 14 at construction.
    EXPECT_EQ(boundsOf(above.caption()), ovRect(120, 82, 160, 94));
    EXPECT_EQ(boundsOf(above.field()), ovRect(120, 100, 156, 117));
    EXPECT_EQ(boundsOf(above.spinButton()), ovRect(156, 100, 170, 117));
}

TEST(CaptionedEditField, PartsReportToTheParentAndASpaceReachesTheParent) {
    FieldOwner owner;
    ovCapEd row(&owner, 50, "Size", {.x = 100, .y = 20, .captionWidth = 40, .editWidth = 36}, 2, 0.5, 5);
    row.field()->takeFocus();
    kw::dispatchPending();
    // Taking the focus can notify too, so the list is emptied before the typing that is to be
    // judged.
    owner.heard.clear();
    // The 3 replaces the initial 2. The space never enters the text but goes to the parent as a
    // key, which lets the parent use it as a command.
    typeKeys("3 ");
    EXPECT_EQ(textOf(*row.field()), "3");
    EXPECT_EQ(owner.keys, std::vector<int>{' '});
    owner.heard.clear();
    pressSpin(*row.spinButton(), 3, false);
    // The step comes from the constructor's 0.5, added to the typed 3 rather than to the initial
    // value 2.
    EXPECT_EQ(textOf(*row.field()), "3.5");
    const std::vector<std::pair<int, int>> spun = {
        {50 + ovCapEd::kSpinIdOffset, ovControl::kChangeStarts}, {50, 1}, {50, 0}};
    EXPECT_EQ(owner.heard, spun);
    owner.heard.clear();
    row.setValue(9);
    EXPECT_EQ(textOf(*row.field()), "9");
    EXPECT_TRUE(owner.heard.empty()) << "setValue tells nobody";
    // Disabling the row has to reach its parts, because they are children of the owner and not of
    // the row.
    row.disable();
    EXPECT_TRUE(row.field()->isDisabled());
    EXPECT_TRUE(row.spinButton()->isDisabled());
    EXPECT_TRUE(row.caption()->isDisabled());
}
