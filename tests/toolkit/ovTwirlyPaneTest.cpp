// Collapsible panes: their heights and rectangles when opened, closed, moved and resized, the
// notice a twirl click sends, where the commands of their controls go, and the builders.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"
#include "toolkit/ovTwirlyPaneContents.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

constexpr int kPaneId = 70;
// 200 wide and 100 high, which the expected rectangles below are worked out from.
const ovRect kRect(10, 20, 210, 120);

ovRect boundsOf(const ovWindow& window) {
    ovRect r;
    window.getBounds(r);
    return r;
}

// Calls the handlers directly with a press and a release at one point. The point counts from the
// control's own corner, not its parent's: (3, 3) hits a checkbox placed at (4, 4).
void click(ovControl& control, int x, int y) {
    ovEvent event = mouseAt(x, y);
    control.onMouseDown(event);
    control.onMouseUp(event);
}

struct Panes : ::testing::Test {
    ControlOwner owner{300, 400};
};

} // namespace

TEST_F(Panes, ATitledPaneClosesToItsHeadAndAFramedOneToItsClosedHeight) {
    const struct {
        bool framed;
        // A titled pane ignores the closed height it is given and always shrinks to its head of
        // 15, so its bottom is 20 + 15 = 35. A framed pane uses the given height as it is.
        int closedHeight, expected;
    } cases[] = {{false, 40, 15}, {false, 0, 15}, {true, 40, 40}, {true, 22, 22}};
    for (const auto& c : cases) {
        ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", false, c.framed, c.closedHeight);
        EXPECT_EQ(pane.closedHeight(), c.expected);
        EXPECT_EQ(boundsOf(pane), ovRect(10, 20, 210, 20 + c.expected)) << c.framed << " " << c.closedHeight;
        EXPECT_FALSE(pane.isOpen());
        EXPECT_TRUE(pane.isHidden());
    }
}

TEST_F(Panes, APaneBuiltOpenOrClosedIsLaidOutWithoutNotice) {
    for (bool framed : {false, true}) {
        ovTwirlyPane open(kRect, &owner, kPaneId, "Info", true, framed, 30);
        EXPECT_TRUE(open.isOpen());
        EXPECT_EQ(boundsOf(open), kRect);
        // The contents are placed relative to the pane. A frame takes 1 pixel on each side of the
        // 200 by 100 area; a titled pane takes 5 at the left and right, 15 for the head and 1 at
        // the bottom.
        EXPECT_EQ(boundsOf(*open.contents()), framed ? ovRect(1, 1, 199, 99) : ovRect(5, 15, 195, 99));
    }
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(Panes, ClickingTheTwirlTurnsThePaneAndTellsTheParentOnce) {
    for (bool framed : {false, true}) {
        // Both panes report to the same owner, so the notices of the first round must go before
        // the exact comparison of the second.
        owner.heard.clear();
        ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", true, framed, 30);
        click(*pane.twirl(), 5, 5);
        EXPECT_FALSE(pane.isOpen()) << framed;
        EXPECT_EQ(boundsOf(pane), pane.closedRect());
        // A press and a release together give a single notice, under the pane's id and not the
        // twirl's.
        EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{kPaneId, 0}})) << framed;
        click(*pane.twirl(), 5, 5);
        EXPECT_TRUE(pane.isOpen());
        EXPECT_EQ(boundsOf(pane), kRect);
        EXPECT_EQ(owner.heard.size(), 2u);
    }
}

TEST_F(Panes, MovingAClosedPaneMovesTheRectangleItWillOpenTo) {
    ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", false, false, 0);
    // Moves both rectangles and keeps their heights: the closed one becomes 200 to 215 and the
    // open one 200 to 300. If only the visible one moved, the pane would jump back to 20 on
    // opening.
    pane.moveToY(200);
    EXPECT_EQ(boundsOf(pane), ovRect(10, 200, 210, 215));
    // Turns the closed pane open without telling the owner, unlike a click on the twirl.
    pane.relayout(false);
    EXPECT_EQ(boundsOf(pane), ovRect(10, 200, 210, 300));
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(Panes, SetBoundsOnAClosedPaneKeepsTheOpenRectangle) {
    ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", false, false, 0);
    // Unlike moveToY(), this changes only the closed rectangle, so the pane opens at its former
    // place and width.
    pane.setBounds(ovRect(0, 50, 150, 65));
    EXPECT_EQ(boundsOf(pane), ovRect(0, 50, 150, 65));
    EXPECT_EQ(pane.closedRect(), ovRect(0, 50, 150, 65));
    EXPECT_EQ(pane.openRect(), kRect);
    pane.relayout(true);
    EXPECT_EQ(boundsOf(pane), kRect);
    // While open, setBounds takes the open height when one is set.
    pane.setOpenHeight(60);
    EXPECT_EQ(boundsOf(pane), kRect);
    pane.setBounds(ovRect(0, 0, 100, 300));
    // The height of 300 asked for gives way to the open height of 60, while position and width are
    // taken over.
    EXPECT_EQ(pane.openRect(), ovRect(0, 0, 100, 60));
    // The contents are laid out from the rectangle passed in, not from the open height: 300 - 1 =
    // 299.
    EXPECT_EQ(boundsOf(*pane.contents()), ovRect(5, 15, 95, 299));
}

TEST_F(Panes, ControlsInATitledPaneReachThePanelWithTheirOwnIds) {
    ovTwirlyPane titled(kRect, &owner, kPaneId, "Info", true, false, 0);
    ovCheckbox* box = titled.addCheckbox(4, 4, 81, "Shadow", false);
    click(*box, 3, 3);
    EXPECT_TRUE(box->isChecked());
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(owner.heard.empty());
    // The titled pane passes the command on under the checkbox's id, so a panel can tell its
    // controls apart without knowing which pane holds them.
    EXPECT_EQ(owner.heard.back(), std::make_pair(81, 0));
    // A framed pane leaves its controls to its subclass.
    owner.heard.clear();
    ovTwirlyPane framed(kRect, &owner, kPaneId, "", true, true, 20);
    click(*framed.addCheckbox(20, 4, 82, "Tile", false), 3, 3);
    EXPECT_TRUE(owner.heard.empty());
    ovEvent command;
    command.commandId = 82;
    command.value = 0;
    // False means the framed pane did not handle the command. A subclass that has controls must
    // take their ids in its own onCommand().
    EXPECT_FALSE(framed.onCommand(command));
}

TEST_F(Panes, BuildersKeepTheirControlsForFindControl) {
    ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", true, false, 0);
    // A width of 0 selects the default of 33 pixels, hence the right edge at 43.
    ovEditField* field = pane.addEditField(10, 10, 91, "12", 0);
    // A null text is accepted, and a width other than 0 is used as given.
    ovEditField* wide = pane.addEditField(10, 30, 92, nullptr, 50);
    // The number of decimals is cut to a whole number, not rounded: 2.9 gives 2.
    ovSlider* slider = pane.addSlider(10, 50, 93, "Depth", {.minimum = 0, .maximum = 10, .value = 2, .decimals = 2.9});
    EXPECT_EQ(boundsOf(*field), ovRect(10, 10, 43, 26));
    EXPECT_EQ(boundsOf(*wide).width(), 50);
    EXPECT_EQ(slider->decimals(), 2);
    EXPECT_EQ(boundsOf(*slider), ovRect(10, 50, 152, 78));
    EXPECT_EQ(pane.findControl(91), field);
    EXPECT_EQ(pane.findControl(93), slider);
    EXPECT_EQ(pane.findControl(94), nullptr);
    EXPECT_EQ(pane.controls().count(), 3);
    // Controls are children of the contents window, so their positions count from inside the frame
    // or below the title.
    EXPECT_EQ(field->parent(), pane.contents());
}

TEST_F(Panes, APictureFrameIsBuiltOnThePaneGreyAndItsClickReachesThePanel) {
    ovTwirlyPane pane(kRect, &owner, kPaneId, "Shader", true, false, 0);
    ovPictureFrame* frame = pane.addPictureFrame(8, 6, 40, 30, 95);
    EXPECT_EQ(boundsOf(*frame), ovRect(8, 6, 48, 36));
    EXPECT_EQ(frame->parent(), pane.contents());
    ASSERT_NE(frame->backgroundColor(), nullptr);
    EXPECT_TRUE(frame->backgroundColor()->equals(ovTwirlyPane::paneGrey()));
    EXPECT_EQ(pane.findControl(95), frame);
    EXPECT_EQ(pane.controls().count(), 1);
    click(*frame, 5, 5);
    EXPECT_TRUE(frame->isSelected());
    // One click on a frame gives two notices, 1 and then 2, both under the frame's own id.
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{95, 1}, {95, 2}}));
    // The creator alone: a frame of the size asked for, in the window given.
    std::unique_ptr<ovPictureFrame> bare(ovMakePictureFrame(&owner, 3, 4, 20, 10, 96));
    EXPECT_EQ(boundsOf(*bare), ovRect(3, 4, 23, 14));
    EXPECT_EQ(bare->parent(), &owner);
}

TEST_F(Panes, HidingTheTwirlWithoutClosingLeavesThePaneOpen) {
    ovTwirlyPane pane(kRect, &owner, kPaneId, "Info", true, false, 0);
    // The owner and the pane are made visible first, so the twirl's own state is checked in a pane
    // that is showing.
    owner.show();
    pane.show();
    pane.hideTwirl(false);
    EXPECT_TRUE(pane.isOpen());
    EXPECT_TRUE(pane.twirl()->isHidden());
    EXPECT_TRUE(owner.heard.empty());
    // The twirl is already hidden, but the argument still closes the pane, and that does notify
    // the owner.
    pane.hideTwirl(true);
    EXPECT_FALSE(pane.isOpen());
    EXPECT_EQ(owner.heard.size(), 1u);
    pane.showTwirl(true);
    EXPECT_TRUE(pane.isOpen());
    EXPECT_FALSE(pane.twirl()->isHidden());
    EXPECT_EQ(owner.heard.size(), 2u);
}

TEST_F(Panes, TheTitleOperationsDoNothingOnAFramedPane) {
    ovTwirlyPane framed(kRect, &owner, kPaneId, "", true, true, 20);
    // With no caption to write to, the three calls below have to return without touching one. That
    // they return is all this part checks.
    EXPECT_EQ(framed.titleCaption(), nullptr);
    framed.setTitle("Material");
    framed.setTitleToolTip("tip");
    framed.setToolTipDetail("detail");
    ovTwirlyPane titled(kRect, &owner, kPaneId, "Info", true, false, 0);
    titled.setTitle("Flag Settings");
    EXPECT_STREQ(titled.titleCaption()->text(), "Flag Settings");
}
