// A layout leaves a row's windows alone when nothing it places them from changed: every row that moved, was
// renumbered or whose member changed under it must still end up placed and numbered as a fresh layout would.
#include "LayerListFixture.h"

#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace layerlisttest {
namespace {

// The rows whose windows are made and whose controls do not carry their row's id block, as "<row>: <control>".
std::vector<std::string> misnumberedControls(const VellLayerList& target) {
    DynArray<VellLayer*> rows;
    target.collectAllRows(rows);
    std::vector<std::string> wrong;
    for (VellLayer* row : rows) {
        if (!row->isRealized()) continue;
        const auto check = [&](const ovControl* control, int offset, const char* what) {
            if (control != nullptr && control->id() != row->id() + offset)
                wrong.push_back(std::string(row->name()) + ": " + what);
        };
        check(row->editField(), VellLayer::kNameField, "name field");
        check(row->expandSwitch(), VellLayer::kExpand, "expand");
        check(row->visibilitySwitch(), VellLayer::kVisibility, "visibility");
        check(row->lockSwitch(), VellLayer::kLock, "lock");
        check(row->trackSoloSwitch(), VellLayer::kTrackSolo, "track solo");
        check(row->editorVisibilitySwitch(), VellLayer::kEditorVisibility, "editor visibility");
        check(row->editorSoloSwitch(), VellLayer::kEditorSolo, "editor solo");
        check(row->animationMenu(), VellLayer::kAnimationMenu, "animation menu");
    }
    return wrong;
}

int topOf(const ovWindow* window) {
    ovRect bounds;
    window->getBounds(bounds);
    return bounds.top();
}

int leftOf(const ovWindow* window) {
    ovRect bounds;
    window->getBounds(bounds);
    return bounds.left();
}

class LayerRowPlacementTest : public LayerListTest {
protected:
    void SetUp() override {
        LayerListTest::SetUp();
        buildProject();
        makeList();
        buildRows();
    }
    // A new cube in the group's track, below the group.
    void addCubeToGroupTrack(const char* name) {
        ObjectP* added = ObjectP::createCubeObject(&scene, name, 10, 10, 10);
        added->setParentByName("Group");
        auto* track = static_cast<AnimTrack*>(scene.trackAt(1));
        DynArray<SceneMember*> members;
        track->collectObjects(members, 0.0);
        members.append(added);
        track->setAssociatedObjects(members);
    }
};

TEST_F(LayerRowPlacementTest, RowsRenumberedByARowAddedAboveThemNumberTheirControlsAgain) {
    VellLayer* text = list->findRowOfMember(textNull);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isRealized());
    const int before = text->id();
    EXPECT_TRUE(misnumberedControls(*list).empty());
    // A new object in the group's track puts a row above the text track's: every later row takes a new block.
    addCubeToGroupTrack("D");
    buildRows();
    text = list->findRowOfMember(textNull);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->id(), before + 16);
    EXPECT_EQ(misnumberedControls(*list), std::vector<std::string>{});
}

TEST_F(LayerRowPlacementTest, ARowMadeByAskingForItsSwitchIsNumberedAtTheNextLayoutThatMovesIt) {
    // A short list: the text track's row lies out of view and is made only when a switch of it is asked for.
    makeList(VellLayerList::kObjectList, true, VellLayerList::kButtonBarHeight + 2 * VellLayer::kRowHeight);
    buildRows();
    VellLayer* text = list->findRowOfMember(textNull);
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->isRealized());
    ASSERT_NE(text->visibilitySwitch(), nullptr);
    EXPECT_EQ(text->visibilitySwitch()->id(), text->id() + VellLayer::kVisibility);
    // Collapsing and opening changes no id; a row put in at the top changes them all.
    list->topRowAt(1)->setExpanded(false);
    list->layoutRows();
    EXPECT_EQ(misnumberedControls(*list), std::vector<std::string>{});
    addCubeToGroupTrack("D");
    buildRows();
    EXPECT_EQ(misnumberedControls(*list), std::vector<std::string>{});
}

TEST_F(LayerRowPlacementTest, ARowMovedByCollapsingTheRowsAboveIsPlacedAndShownWhereItNowLies) {
    VellLayer* groupRow = list->findRowOfMember(group);
    VellLayer* text = list->findRowOfMember(textNull);
    ASSERT_NE(groupRow, nullptr);
    ASSERT_NE(text, nullptr);
    const int openTop = topOf(text);
    groupRow->setExpanded(false);
    list->layoutRows();
    EXPECT_EQ(topOf(text), topOf(groupRow) + VellLayer::kRowHeight);
    EXPECT_LT(topOf(text), openTop);
    EXPECT_FALSE(text->isHidden());
    EXPECT_TRUE(list->findRowOfMember(cubeA)->isHidden());
    groupRow->setExpanded(true);
    list->layoutRows();
    EXPECT_EQ(topOf(text), openTop);
    EXPECT_FALSE(list->findRowOfMember(cubeA)->isHidden());
    EXPECT_FALSE(list->findRowOfMember(cubeA)->visibilitySwitch()->isHidden());
}

TEST_F(LayerRowPlacementTest, AWiderListMovesTheRightHandSwitchesOfRowsThatStayedPut) {
    VellLayer* cube = list->findRowOfMember(cubeA);
    ASSERT_NE(cube, nullptr);
    const int narrowLeft = leftOf(cube->editorSoloSwitch());
    list->setBounds(ovRect(0, 0, kWidth + 40, kHeight));
    EXPECT_EQ(leftOf(cube->editorSoloSwitch()), narrowLeft + 40);
}

TEST_F(LayerRowPlacementTest, AChildGivenToAnObjectShowsItsSelectChildrenButtonAtTheNextLayout) {
    VellLayer* cube = list->findRowOfMember(cubeA);
    ASSERT_NE(cube, nullptr);
    ASSERT_TRUE(cube->selectChildrenButton()->isHidden());
    ObjectP* child = ObjectP::createCubeObject(&scene, "AChild", 10, 10, 10);
    child->setParentByName("A");
    list->layoutRows();
    EXPECT_FALSE(cube->selectChildrenButton()->isHidden());
}

} // namespace
} // namespace layerlisttest
