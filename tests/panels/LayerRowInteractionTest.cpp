// Selecting rows by clicks and presses, the Animation Settings menu, the warp row's solo and renaming in place.
#include "LayerEditingFixture.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

using layerlisttest::LayerEditingTest;

namespace {

using Names = std::vector<std::string>;
constexpr int kEscape = 0x1B;

ovEvent pointerAt(int x, int y) {
    ovEvent event;
    event.position.set(x, y);
    return event;
}

} // namespace

// The clicks build on one another: each expected selection depends on the one before it, so the
// steps cannot be reordered or dropped singly.
TEST_F(LayerEditingTest, ClicksSelectByTheModifierKeys) {
    buildEditingProject();
    click(row("B"));
    EXPECT_EQ(selectedRows(), (Names{"B", "C"})) << "a plain click takes the row and its subtree";
    click(row("A"), false, true);
    EXPECT_EQ(selectedRows(), (Names{"A", "B", "C"})) << "Ctrl adds";
    click(row("A"), false, true);
    EXPECT_EQ(selectedRows(), (Names{"B", "C"})) << "Ctrl again takes away";
    // With B and C selected, the range runs in list order from B, the first selected row, down to
    // Flag; A lies above B and stays out.
    click(row("Flag"), true);
    EXPECT_EQ(selectedRows(), (Names{"B", "C", "Caption", "Flag"})) << "Shift takes the range from the first";
    // The top row over C is Group. The rows at every depth below it become selected, but Group
    // itself does not.
    click(row("C"), false, false, true);
    EXPECT_EQ(selectedRows(), (Names{"A", "B", "C", "Caption", "Flag"})) << "Alt: the top row's descendants";
    ASSERT_GT(scene.selectionCount(), 0);
    EXPECT_STREQ(scene.selectionAt(0)->name(), "C") << "the clicked row's object comes first";
    click(row("A"));
    EXPECT_EQ(selectedRows(), (Names{"A"}));
    EXPECT_EQ(selectedMembers(), (Names{"A"}));
}

TEST_F(LayerEditingTest, APressOnTheSwitchAreaSelectsNothing) {
    buildEditingProject();
    click(row("A"));
    VellLayer* b = row("B");
    ovEvent press = pointerAt(b->nameLeft() - 3, 10);
    b->onMouseDown(press);
    b->onMouseUp(press);
    EXPECT_EQ(selectedRows(), Names{}) << "the press only clears";
}

// A press on a selected row cannot yet tell a drag from a click, so the selection must survive the
// press; the distance moved before the release settles it.
TEST_F(LayerEditingTest, PressingASelectedRowKeepsTheSelectionForADragAndAClickSelectsItAlone) {
    buildEditingProject();
    click(row("A"));
    click(row("Flag"), false, true);
    VellLayer* a = row("A");
    const int x = a->nameLeft() + 20;
    ovEvent press = pointerAt(x, 10);
    a->onMouseDown(press);
    ovEvent moved = pointerAt(x + 8, 10);
    a->onMouseMove(moved);
    // Looked up again by name, so that the release goes to the row the list holds after the drag
    // and not to a pointer from before it.
    a = row("A");
    a->onMouseUp(moved);
    EXPECT_EQ(selectedRows(), (Names{"A", "Flag"})) << "dragged 8 pixels: the selection stays";

    a = row("A");
    a->onMouseDown(press);
    ovEvent barely = pointerAt(x + 2, 11);
    a->onMouseMove(barely);
    a->onMouseUp(barely);
    EXPECT_EQ(selectedRows(), (Names{"A"})) << "released within 5 pixels: a click";
}

// choice.value stays 0 for every command, so the row has to take the choice from its menu, and
// selectItem must come before onCommand. In this menu item 7 goes with mode 5 and item 4 with mode
// 2.
TEST_F(LayerEditingTest, AnEqualAnimateByChoiceDoesNothingWithoutShift) {
    buildEditingProject();
    VellLayer* text = row("Caption");
    ASSERT_NE(text->animationMenu(), nullptr);
    list->refreshAllRows();
    ASSERT_EQ(captionBlock->animateByMode(), 5) << "a block that never chose animates by character";
    ovEvent choice;
    choice.commandId = text->id() + VellLayer::kAnimationMenu;
    choice.value = 0;
    text->animationMenu()->selectItem(7);
    text->onCommand(choice);
    // The mode would read 5 either way; only the undo count tells whether the choice was applied.
    EXPECT_EQ(editingHost->selectionUndos, 0) << "the same choice changes nothing";
    choice.shift = true;
    text->onCommand(choice);
    EXPECT_EQ(editingHost->selectionUndos, 1) << "with Shift it is applied again";
    choice.shift = false;
    text->animationMenu()->selectItem(4);
    text->onCommand(choice);
    EXPECT_EQ(captionBlock->animateByMode(), 2) << "Animate By Paragraph";
    EXPECT_EQ(editingHost->selectionUndos, 2);
}

TEST_F(LayerEditingTest, AWarpTrackRowIgnoresItsSoloSwitch) {
    buildProject();
    makeList(VellLayerList::kTimeline, false);
    buildRows(VellLayer::kTrackRow);
    VellLayer* warpRow = row("Warp");
    ASSERT_TRUE(warpRow->isWarpTrack());
    owner->heard.clear();
    ovEvent solo;
    solo.commandId = warpRow->id() + VellLayer::kTrackSolo;
    solo.value = 0;
    warpRow->onCommand(solo);
    // A solo that got through would show in one of three places: the switch, the warp object or
    // what the owner heard.
    EXPECT_EQ(warpRow->trackSoloSwitch()->state(), 0);
    EXPECT_FALSE(warp->isSolo(false));
    EXPECT_TRUE(ownerHeard().empty()) << "not passed on";
}

TEST_F(LayerEditingTest, RenamingKeepsOwnNamesTakesFreeVariantsAndRenamesATrackWithItsHead) {
    buildEditingProject();
    row("A")->rename("A");
    EXPECT_TRUE(editingHost->renames.empty()) << "its own name: nothing";
    // B is taken by cubeB, so cubeA gets a variant of it. rfind("B", 0) can match only at position
    // 0, which makes it a prefix test: the exact ending is left open.
    row("A")->rename("B");
    EXPECT_STRNE(cubeA->name(), "B");
    EXPECT_EQ(std::string(cubeA->name()).rfind("B", 0), 0u) << cubeA->name();
    EXPECT_STREQ(cubeB->name(), "B") << "the other object keeps its name";
    row("Group")->rename("Logo");
    EXPECT_STREQ(group->name(), "Logo");
    EXPECT_NE(scene.findTrack("Logo_AnimTrack"), nullptr) << "the track follows its head";
    EXPECT_EQ(scene.findTrack("Group_AnimTrack"), nullptr);
    const int beeps = kinemora::win::beepCount();
    row("C")->rename("|ExtMap1");
    EXPECT_STREQ(cubeC->name(), "C") << "built-in names are refused";
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);
}

TEST_F(LayerEditingTest, ATypedNameIsBoundByTheEditField) {
    buildEditingProject();
    VellLayer* c = row("C");
    c->beginNameEdit();
    ASSERT_TRUE(c->isEditingName());
    EXPECT_EQ(c->editField()->isHidden(), false);
    const std::string typed(100, 'x');
    // 100 characters are more than kLongestName, so the object must end up with just kLongestName
    // of them.
    c->editField()->setText(typed.c_str());
    list->commitNameEdits();
    // The row is found by the object's new name, since the object is no longer called C once the
    // edit is committed.
    EXPECT_FALSE(row(cubeC->name())->isEditingName());
    EXPECT_EQ(std::string(cubeC->name()), std::string(VellLayer::kLongestName, 'x'));
}

TEST_F(LayerEditingTest, GroupingPerSegmentTellsOnceAndPerTrackAsksFirst) {
    buildEditingProject();
    auto* track = static_cast<AnimTrack*>(scene.findTrack("Group_AnimTrack"));
    track->setAnimType(AnimTrack::kPerTrack);
    VellLayer* head = row("Group");
    ASSERT_NE(head->animationMenu(), nullptr);
    ovEvent choice;
    choice.commandId = head->id() + VellLayer::kAnimationMenu;
    choice.value = 0;
    // Set before the first command, because an alert has to find its answer ready. The same answer
    // serves the notice and the later question, where it counts as No.
    answerAlertsWith(kEscape);
    head->animationMenu()->selectItem(4);
    head->onCommand(choice);
    EXPECT_EQ(track->animType(), AnimTrack::kPerSegment);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Per-Segment Grouping is now on."), std::string::npos);
    head->onCommand(choice);
    EXPECT_EQ(shown.size(), 1u) << "already per segment: no message";

    head->animationMenu()->selectItem(3);
    head->onCommand(choice);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("remove any Per-Segment Grouping"), std::string::npos);
    EXPECT_EQ(track->animType(), AnimTrack::kPerSegment) << "No changes nothing";
    int second = 0;
    // selectItem(3) had moved the menu, so reading 4 here shows that the row put it back after the
    // question was answered with No.
    head->animationMenu()->currentId(&second);
    EXPECT_EQ(second, 4) << "the menu shows the track's grouping again";
}

TEST_F(LayerEditingTest, TheLinkSwitchOfATextGroupTogglesItsBlocksLinkAndTheSelectChildrenButton) {
    buildEditingProject();
    VellLayer* caption = row("Caption");
    ASSERT_NE(caption->linkSwitch(), nullptr);
    // This fixes the starting state. The same event is then sent twice, with value 0 both times,
    // so the direction of each toggle comes from the block's present state.
    captionBlock->setLinkState(TextBlock::kLinked);
    ovEvent link;
    link.commandId = caption->id() + VellLayer::kLink;
    link.value = 0;
    caption->onCommand(link);
    EXPECT_EQ(captionBlock->linkState(), TextBlock::kUnlinked);
    EXPECT_FALSE(caption->linkSwitch()->isOn());
    EXPECT_FALSE(caption->selectChildrenButton()->isDisabled());
    caption->onCommand(link);
    EXPECT_EQ(captionBlock->linkState(), TextBlock::kLinked);
    EXPECT_TRUE(caption->linkSwitch()->isOn());
    EXPECT_TRUE(caption->selectChildrenButton()->isDisabled());
}
