// Group, Ungroup, a Ctrl-drop and pruning on the layer list's project: the hierarchy, the names, the places in
// the scene and every object's world placement.
#include <map>

#include "LayerEditingFixture.h"

using layerlisttest::LayerEditingTest;

namespace {

using Names = std::vector<std::string>;

// Gives the direct children only, in row order; in the built project "Group" yields A, B, Caption
// and Flag, while C is missing because it hangs under B. The row must not be null, so a name that
// row() cannot find crashes here.
Names childNames(VellLayer* row) {
    Names names;
    for (VellLayer* child : row->children()) names.push_back(child->name());
    return names;
}

// Makes the null in the scene only. It gets a row once the caller has put it among a track's
// associated objects and built the rows, which is why the tests below set the track's objects
// again after calling this.
ObjectP* groupNull(SceneX& scene, const char* name, const char* parent) {
    ObjectP* made = ObjectP::createNullObject(&scene, name, 0);
    made->setPrimitiveType(kPrimitiveGroupNull);
    made->setParentByName(parent);
    return made;
}

} // namespace

class LayerGroupTest : public LayerEditingTest {
protected:
    // The members placed apart, under a parent that is moved, turned and scaled.
    void placeApart() {
        // Each translation is in the space of the object's own parent, so C's 3, 3, 3 counts from
        // B, not from the group. The turn and the scale make sure that a change of parent which
        // merely copied or added translations would show up in the world placements.
        group->transform().setTranslate({1, 2, 3});
        group->transform().setRotate({10, 20, 30});
        group->transform().setScale({2, 2, 2});
        cubeA->transform().setTranslate({10, 0, 0});
        cubeB->transform().setTranslate({0, 20, -4});
        cubeC->transform().setTranslate({3, 3, 3});
    }
    // Matrices are copied out by name, so the result has to be taken before the edit under test. C
    // is included because it must stay put both when it rides along with B and when it is taken
    // away from B.
    std::map<std::string, Matrix4> worldPlacements() {
        std::map<std::string, Matrix4> placements;
        for (DAGNode* node : {static_cast<DAGNode*>(cubeA), static_cast<DAGNode*>(cubeB), static_cast<DAGNode*>(cubeC),
                              static_cast<DAGNode*>(flag)})
            placements[node->name()] = node->worldMatrix();
        return placements;
    }
    // Looks each object up again by name, so one that the edit deleted is reported as missing
    // instead of being read through an old pointer. The ASSERT leaves this helper only; the
    // calling test runs on after it.
    void expectPlacementsKept(const std::map<std::string, Matrix4>& before) {
        for (const auto& [name, matrix] : before) {
            Object* node = scene.findObject(name.c_str());
            ASSERT_NE(node, nullptr) << name;
            expectSamePlacement(matrix, node->worldMatrix(), name.c_str());
        }
    }
};

// With the cubes' own centre at zero, A spans 5 to 15 in x and B -5 to 5, so the null belongs at x
// 5; y runs from -5 to 25 and gives 10, z from -9 to 5 and gives -2. C, though a child of B, is
// left out: its box would reach y 28 and pull the centre to 11.5.
TEST_F(LayerGroupTest, GroupPutsTheMembersUnderAGroupNullAtTheirCentreInTheFirstMembersPlace) {
    buildEditingProject();
    placeApart();
    const auto before = worldPlacements();
    // The cubes' boxes in their parent's space: 10 wide about their places.
    const auto boxAround = [](const Vector3& at) {
        Bounds3 box;
        box.extendByPoint({at.x - 5, at.y - 5, at.z - 5});
        box.extendByPoint({at.x + 5, at.y + 5, at.z + 5});
        return box;
    };
    // The expected boxes are built from a half width of 5, so the cube's real width is checked
    // before they are relied on.
    ASSERT_NEAR(cubeA->localBounds(0).xmax - cubeA->localBounds(0).xmin, 10.0, 1e-9);
    // A cube's box need not be centred on its origin, so the offset is measured. B was made with
    // the same sizes, hence A's centre serves for both.
    const Vector3 centreA{(cubeA->localBounds(0).xmin + cubeA->localBounds(0).xmax) / 2,
                          (cubeA->localBounds(0).ymin + cubeA->localBounds(0).ymax) / 2,
                          (cubeA->localBounds(0).zmin + cubeA->localBounds(0).zmax) / 2};
    const Bounds3 boxA = boxAround(Vector3{10, 0, 0} + centreA), boxB = boxAround(Vector3{0, 20, -4} + centreA);
    click(row("A"));
    // The third argument holds Ctrl, which adds B to the selection; a plain click would leave B as
    // the only selected row.
    click(row("B"), false, true);
    Object* made = list->groupSelection();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name(), "Group.1");
    EXPECT_STREQ(made->parent()->name(), "Group");
    EXPECT_STREQ(cubeA->parent()->name(), "Group.1");
    EXPECT_STREQ(cubeB->parent()->name(), "Group.1");
    // Only the selected rows change parent. C stays under B and reaches the new null through it.
    EXPECT_STREQ(cubeC->parent()->name(), "B");
    // This is the null's place in its parent's space, the same space the boxes were worked out in,
    // so the turn and scale of "Group" do not enter the comparison.
    const Vector3 at = made->transform().matrix().translation();
    EXPECT_NEAR(at.x, (std::min(boxA.xmin, boxB.xmin) + std::max(boxA.xmax, boxB.xmax)) / 2, 1e-9);
    EXPECT_NEAR(at.y, (std::min(boxA.ymin, boxB.ymin) + std::max(boxA.ymax, boxB.ymax)) / 2, 1e-9);
    EXPECT_NEAR(at.z, (std::min(boxA.zmin, boxB.zmin) + std::max(boxA.zmax, boxB.zmax)) / 2, 1e-9);
    expectPlacementsKept(before);
    EXPECT_EQ(childNames(row("Group")), (Names{"Group.1", "Caption", "Flag"})) << "in the first member's place";
    EXPECT_EQ(childNames(row("Group.1")), (Names{"A", "B"}));
    int groupAt = -1, firstAt = -1;
    for (int i = 0; i < scene.objectCount(); ++i) {
        if (scene.objectAt(i) == made) groupAt = i;
        if (scene.objectAt(i) == cubeA) firstAt = i;
    }
    EXPECT_EQ(groupAt + 1, firstAt) << "just before the first member in the scene's list";
    // The new null heads the selection and the members it took stay selected behind it.
    EXPECT_EQ(selectedMembers(), (Names{"Group.1", "A", "B"}));
    EXPECT_EQ(editingHost->selectionUndos, 1) << "one undo step, taken first";
    EXPECT_EQ(ownerHeard().back(), VellLayerList::kOrderChanged);

    // The plain click drops the earlier selection, so Caption is grouped alone. "Group.1" is still
    // in the scene, which makes 2 the first number that is free.
    click(row("Caption"));
    EXPECT_STREQ(list->groupSelection()->name(), "Group.2") << "the next free name";
}

TEST_F(LayerGroupTest, GroupUnderAParentThatCannotBeInvertedIsRefused) {
    buildEditingProject();
    // A zero scale on one axis makes the parent's matrix singular, so no placement under it can be
    // worked out that keeps the members where they are in the world.
    group->transform().setScale({0, 1, 1});
    click(row("A"));
    const Names before = rowNames();
    // The counter is compared as a difference, so beeps from earlier steps do not matter.
    const int beeps = kinemora::win::beepCount();
    EXPECT_EQ(list->groupSelectedRows(), nullptr);
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);
    // A refusal has to come before anything is changed: no null left in the scene, the rows as
    // they were and A under its old parent.
    EXPECT_EQ(scene.findObject("Group.1"), nullptr);
    EXPECT_EQ(rowNames(), before);
    EXPECT_STREQ(cubeA->parent()->name(), "Group");
}

// A and C come from different levels, A from "Group" and C from B, yet both end as direct children
// of the one new null, in row order.
TEST_F(LayerGroupTest, ACtrlDropGroupsTheRowsUnderANewNullInTheTarget) {
    buildEditingProject();
    placeApart();
    const auto before = worldPlacements();
    click(row("A"));
    click(row("C"), false, true);
    list->dropSelectedRows(row("Flag"), false, true, true);
    Object* made = scene.findObject("Group.1");
    ASSERT_NE(made, nullptr);
    // The drop makes a plain null, not the kPrimitiveGroupNull type that groupNull() sets.
    EXPECT_EQ(static_cast<ObjectP*>(made)->primitiveType(), kPrimitiveNull);
    EXPECT_STREQ(made->parent()->name(), "Flag");
    EXPECT_STREQ(cubeA->parent()->name(), "Group.1");
    EXPECT_STREQ(cubeC->parent()->name(), "Group.1");
    EXPECT_EQ(childNames(row("Flag")), (Names{"Group.1"}));
    EXPECT_EQ(childNames(row("Group.1")), (Names{"A", "C"}));
    EXPECT_TRUE(row("Group.1")->isSelected());
    // C loses B's translation and gains the null's and the flag's, so its local transform has to
    // be worked out anew for the world placement to hold.
    expectPlacementsKept(before);
}

TEST_F(LayerGroupTest, ADropBesideARowTakesItsLevelInTheScene) {
    buildEditingProject();
    placeApart();
    const auto before = worldPlacements();
    click(row("C"));
    // Plays the end of a drag without the mouse: the drop state is put on the target row first,
    // then the list gets the command that carries this row's id.
    row("Flag")->setDropState(true, false, false);
    command(row("Flag")->id(), VellLayer::kDroppedBeside);
    EXPECT_STREQ(cubeC->parent()->name(), "Group");
    // Beside "Flag" means after it and under the same parent, so C rises from B's child to the
    // last child of "Group".
    EXPECT_EQ(childNames(row("Group")), (Names{"A", "B", "Caption", "Flag", "C"}));
    EXPECT_EQ(editingHost->selectionUndos, 1);
    EXPECT_EQ(ownerHeard().back(), VellLayerList::kOrderChanged);
    expectPlacementsKept(before);
}

TEST_F(LayerGroupTest, UngroupDeletesExactlyTheGroupNullsItEmpties) {
    buildProject();
    groupNull(scene, "G1", "Group");
    groupNull(scene, "G2", "Group");
    groupNull(scene, "G3", "Group");
    cubeA->setParentByName("G1");
    cubeB->setParentByName("G2");
    flag->setParentByName("G3");
    auto* track = static_cast<AnimTrack*>(scene.findTrack("Group_AnimTrack"));
    DynArray<SceneMember*> objects;
    // The order of this list decides the order of sibling rows, so each null is put ahead of the
    // member it holds and Caption comes last.
    for (const char* name : {"Group", "G1", "A", "G2", "B", "C", "G3", "Flag", "Caption"})
        objects.append(scene.findObject(name));
    track->setAssociatedObjects(objects);
    makeList();
    buildRows();
    placeApart();
    const auto before = worldPlacements();
    click(row("G1"));
    click(row("G2"), false, true);
    click(row("G3"), false, true);
    // Should the list ask a question after all, it is answered and its text lands in shown, so the
    // check below fails with the text instead of the test waiting on a dialog.
    answerAlertsWith(0x0D);
    list->ungroupSelection(true);
    EXPECT_TRUE(shown.empty()) << "deleted without a question";
    EXPECT_EQ(scene.findObject("G1"), nullptr);
    EXPECT_EQ(scene.findObject("G2"), nullptr);
    EXPECT_EQ(scene.findObject("G3"), nullptr);
    for (const char* kept : {"A", "B", "C", "Flag", "Caption", "Group", "Text"})
        EXPECT_NE(scene.findObject(kept), nullptr) << kept << " of " << scene.objectCount();
    // Each member takes the place of the null it came out of: G1, G2, G3, Caption turns into A, B,
    // Flag, Caption.
    EXPECT_EQ(childNames(row("Group")), (Names{"A", "B", "Flag", "Caption"}));
    EXPECT_STREQ(cubeA->parent()->name(), "Group");
    EXPECT_STREQ(cubeC->parent()->name(), "B");
    expectPlacementsKept(before);
    EXPECT_EQ(editingHost->selectionUndos, 1);
}

// Here the member is selected and not its group. A moves up one level, which leaves G1 without
// children, and the emptied null goes too.
TEST_F(LayerGroupTest, UngroupOfAGroupNullsOnlyChildDeletesTheGroupAndUnderATrackRowDoesNothing) {
    buildProject();
    groupNull(scene, "G1", "Group");
    cubeA->setParentByName("G1");
    auto* track = static_cast<AnimTrack*>(scene.findTrack("Group_AnimTrack"));
    DynArray<SceneMember*> objects;
    for (const char* name : {"Group", "G1", "A", "B", "C", "Caption", "Flag"}) objects.append(scene.findObject(name));
    track->setAssociatedObjects(objects);
    makeList();
    buildRows();
    answerAlertsWith(0x0D);
    click(row("A"));
    list->ungroupSelection(true);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(scene.findObject("G1"), nullptr);
    EXPECT_STREQ(cubeA->parent()->name(), "Group");
    EXPECT_EQ(childNames(row("Group")), (Names{"A", "B", "Caption", "Flag"}));

    // The parent row of "Flag" is the track's own top row, so there is no level above it to move
    // to; the call answers with one beep and changes nothing.
    click(row("Flag"));
    const int beeps = kinemora::win::beepCount();
    list->ungroupSelection(true);
    EXPECT_STREQ(flag->parent()->name(), "Group") << "a row under a track row stays";
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);
}

TEST_F(LayerGroupTest, PruningRemovesTheRowsOfObjectsDeletedInTwoTracksInOneCall) {
    buildEditingProject();
    // The objects are destroyed behind the list's back, so their rows remain until they are
    // pruned. C sits two levels down in the Group track and T2 in the Text track, so one pass has
    // to reach both nested rows.
    scene.destroyMember(cubeC);
    scene.destroyMember(glyph2);
    EXPECT_TRUE(list->pruneDeadRows());
    EXPECT_EQ(row("C"), nullptr);
    EXPECT_EQ(row("T2"), nullptr);
    EXPECT_NE(row("T1"), nullptr);
    EXPECT_FALSE(list->pruneDeadRows()) << "nothing more to prune";
}

TEST_F(LayerGroupTest, ADropOntoARowWhoseMemberWasDeletedMeanwhileIsNoDrop) {
    buildEditingProject();
    click(row("A"));
    // The row is fetched while its member still lives, since row() searches by name and the lookup
    // could not be relied on once the member is gone.
    VellLayer* target = row("Flag");
    target->setDropState(true, false, true);
    scene.destroyMember(flag);
    flag = nullptr;
    // Read after the deletion, so the comparison shows what the drop did to the rows and not what
    // the deletion did.
    const Names before = rowNames();
    command(target->id(), VellLayer::kDroppedInto);
    EXPECT_STREQ(cubeA->parent()->name(), "Group");
    EXPECT_EQ(editingHost->selectionUndos, 0) << "no step for no drop";
    EXPECT_EQ(rowNames(), before);
}

TEST_F(LayerGroupTest, SpaceTwirlsTheRowItIsPressedIn) {
    buildEditingProject();
    VellLayer* b = row("B");
    ASSERT_TRUE(b->isExpanded());
    // Building the list may already have told the owner something; clearing first lets the check
    // below demand exactly one notification.
    owner->heard.clear();
    ovEvent space;
    space.key = 32;
    // The key goes straight to B's row. B has C as its child, so there is something to fold.
    b->onKeyDown(space);
    EXPECT_FALSE(b->isExpanded());
    EXPECT_EQ(ownerHeard(), std::vector<int>{VellLayerList::kExpansionChanged}) << "the list lays the rows out again";
    EXPECT_TRUE(row("Group")->isExpanded()) << "not the first row's";
    // A camera row without children has no fold to speak of, so either answer is accepted for it.
    EXPECT_TRUE(row("Camera1")->isExpanded() || row("Camera1")->childCount() == 0);
}

// G1 holds G2 and A. Taking G1 apart lifts both to the level of "Group", where G2 has no children
// of its own and is deleted along with G1, so A alone is left to select.
TEST_F(LayerGroupTest, UngroupOfAGroupHoldingAnEmptyGroupDeletesBothAndReselectsWhatIsLeft) {
    buildProject();
    groupNull(scene, "G1", "Group");
    groupNull(scene, "G2", "G1");
    cubeA->setParentByName("G1");
    auto* track = static_cast<AnimTrack*>(scene.findTrack("Group_AnimTrack"));
    DynArray<SceneMember*> objects;
    for (const char* name : {"Group", "G1", "G2", "A", "B", "C", "Caption", "Flag"})
        objects.append(scene.findObject(name));
    track->setAssociatedObjects(objects);
    makeList();
    buildRows();
    click(row("G1"));
    list->ungroupSelection(true);
    EXPECT_EQ(scene.findObject("G1"), nullptr);
    EXPECT_EQ(scene.findObject("G2"), nullptr) << "left empty at the group's level, it is pruned";
    EXPECT_STREQ(cubeA->parent()->name(), "Group");
    EXPECT_EQ(selectedMembers(), (Names{"A"})) << "the deleted group is not selected again";
}
