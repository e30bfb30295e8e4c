// Tests of Selection: picking resolves to the selection unit.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

namespace {

// The framework builds a new fixture for each test, so the call counters start at zero. The scene
// owns the members, and a test that destroys one must not use its pointer afterwards.
class Selection : public ::testing::Test {
protected:
    // unit (selects as a unit) > part (no unit bit) > piece (no unit bit)
    void SetUp() override {
        unit = new TestObject(&scene, "Unit");
        part = new TestObject(&scene, "Part");
        piece = new TestObject(&scene, "Piece");
        part->setParentByName("Unit");
        piece->setParentByName("Part");
        // A new object starts with this bit set, so it is cleared on the two lower ones. Picking
        // either then climbs to unit.
        part->setObjectFlag(kObjectSelectsAsUnit, false);
        piece->setObjectFlag(kObjectSelectsAsUnit, false);
        light = new LightX(&scene, "Light");
    }
    SceneX scene;
    TestObject *unit, *part, *piece;
    LightX* light;
};

TEST_F(Selection, PickingResolvesToTheSelectionUnit) {
    scene.selectOnly(piece, true);
    ASSERT_EQ(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), unit);
    EXPECT_EQ(unit->selectedCalls, 1);
    scene.selectOnly(light, true);
    EXPECT_EQ(scene.firstSelected(), light);
    // Replacing the selection tells the object that leaves it, once.
    EXPECT_EQ(unit->deselectedCalls, 1);
    EXPECT_TRUE(light->isPrimarySelected());
}

// The list grows from light to light and unit, since part stands for its unit. Toggling piece
// reaches the same unit, finds it listed and takes it out.
TEST_F(Selection, ToggleRemovesWithoutExpandingAndAddsWithExpansion) {
    scene.toggleSelected(light, true);
    scene.toggleSelected(part, true);
    EXPECT_EQ(scene.selectionCount(), 2);
    scene.toggleSelected(piece, true); // resolves to the unit, which is selected
    EXPECT_EQ(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), light);
}

TEST_F(Selection, FragmentsOfANodeThatLinksItsChildrenSelectTheWholeNode) {
    piece->setObjectFlag(kObjectIsFragment, true);
    // With its own unit bit, piece no longer climbs to unit, so what is added beyond it depends on
    // the fragment rule alone.
    piece->setObjectFlag(kObjectSelectsAsUnit, true);
    scene.selectOnly(piece, true);
    EXPECT_EQ(scene.selectionCount(), 1); // no link_children: only the fragment
    EXPECT_EQ(scene.selectionAt(0), piece);

    part->setNodeFlag(kNodeLinkChildren, true);
    auto* sibling = new TestObject(&scene, "Sibling");
    sibling->setParentByName("Part");
    scene.selectOnly(piece, true);
    ASSERT_EQ(scene.selectionCount(), 3);
    // The linking parent comes first and its children follow in order. Sibling is included without
    // being a fragment, and unit, one level higher, stays out.
    EXPECT_EQ(scene.selectionAt(0), part);
    EXPECT_EQ(scene.selectionAt(1), piece);
    EXPECT_EQ(scene.selectionAt(2), sibling);
}

TEST_F(Selection, MakePrimaryMovesToTheFrontAndKeepsTheRest) {
    scene.addToSelection(light, {.notify = true, .useTarget = true, .expand = true});
    scene.addToSelection(unit, {.notify = true, .useTarget = true, .expand = true});
    auto* other = new TestObject(&scene, "Other");
    scene.addToSelection(other, {.notify = true, .useTarget = true, .expand = true});
    scene.makePrimarySelected(other);
    ASSERT_EQ(scene.selectionCount(), 3);
    EXPECT_EQ(scene.selectionAt(0), other);
    // The others move back by one and keep their order. Swapping other with the first entry would
    // have given other, unit, light.
    EXPECT_EQ(scene.selectionAt(1), light);
    EXPECT_EQ(scene.selectionAt(2), unit);
    scene.clearSelection(false);
    EXPECT_EQ(scene.selectionCount(), 0);
    // Passing false clears the list without calling onDeselected.
    EXPECT_EQ(other->deselectedCalls, 0);
}

// The group itself outlives the deletion and ends up empty. The light goes as a child of the
// group, although a light selected directly is not deleted.
TEST_F(Selection, DeletingASelectedGroupDestroysItsChildrenOnly) {
    auto* group = new Group(&scene, "G");
    light->setParentByName("G");
    auto* inGroup = new TestObject(&scene, "InGroup");
    inGroup->setParentByName("G");
    scene.selectOnly(group, true);
    scene.deleteSelection(false);
    EXPECT_EQ(scene.findGroup("G"), group);
    EXPECT_EQ(group->childCount(false), 0);
    // The lookup goes by name because the fixture's light pointer refers to a destroyed member by
    // now.
    EXPECT_EQ(scene.findLight("Light"), nullptr);
    EXPECT_EQ(scene.findObject("InGroup"), nullptr);
    EXPECT_EQ(scene.selectionCount(), 0);
}

TEST_F(Selection, DeletingATopLevelObjectTakesItsDescendants) {
    scene.selectOnly(unit, true);
    // Deleting unit already destroys piece along with it, so the deletion must not reach piece a
    // second time through its own entry in the list.
    scene.addToSelection(piece, {.notify = true, .expand = true}); // a descendant that is selected itself
    scene.deleteSelection(false);
    EXPECT_EQ(scene.objectCount(), 0);
    EXPECT_EQ(scene.findLight("Light"), light);
}

TEST_F(Selection, ADestroyedObjectLeavesTheSelection) {
    scene.addToSelection(piece, {.notify = true});
    scene.addToSelection(light, {.notify = true});
    // A plain delete, without a call to the scene, is enough: the destructor path has to take the
    // object out of the selection.
    delete piece;
    ASSERT_EQ(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), light);
}

TEST_F(Selection, AnObjectListedTwiceByMoveToFrontLeavesTheSelectionWholeWhenDestroyed) {
    scene.addToSelection(light, {.notify = true});
    scene.addToSelection(unit, {.notify = true});
    // The list goes from light, unit to unit, light, unit. Destroying unit must then remove both
    // entries, since taking out just the first would leave a dangling pointer at the end.
    scene.moveToFront(piece); // not listed itself: its unit goes to the front again
    ASSERT_EQ(scene.selectionCount(), 3);
    EXPECT_EQ(scene.selectionAt(0), unit);
    EXPECT_EQ(scene.selectionAt(2), unit);
    scene.destroyMember(unit);
    ASSERT_EQ(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), light);
    scene.clearSelection(true); // the sanitizer build catches a read of the destroyed object
    EXPECT_EQ(scene.selectionCount(), 0);
}

} // namespace
