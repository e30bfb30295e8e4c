// Tests of DAGNode: a new node hangs below the root with default flags; reparenting keeps the world placement.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tolerance applies to each component by itself, not to the distance between the two points.
void expectNear(const Vector3& a, const Vector3& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(DAGNode, ANewNodeHangsBelowTheRootWithDefaultFlags) {
    SceneX scene;
    auto* object = new TestObject(&scene, "Box");
    EXPECT_EQ(object->parent(), scene.root());
    EXPECT_EQ(object->nodeFlags(), 0x1110u);
    EXPECT_TRUE(object->transform().matrix().isIdentity());
    EXPECT_EQ(scene.root()->childCount(false), 1);

    Vector3 t{1, 2, 3};
    scene.root()->transform().setTranslate(t);
    object->transform().setTranslate(Vector3{1, 0, 0});
    // The world matrix takes in the root's own transform, so the root is no fixed origin: (1, 2,
    // 3) plus the local (1, 0, 0) gives (2, 2, 3).
    expectNear(object->worldMatrix().translation(), Vector3{2, 2, 3});
    EXPECT_TRUE(object->hasChangeBits(kObjectChangedPlacement));
}

TEST(DAGNode, ReparentingKeepsTheWorldPlacement) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    group->transform().setTranslate(Vector3{10, 0, 0});
    auto* light = new LightX(&scene, "L");
    light->setParentByName("G");
    EXPECT_EQ(light->parent(), group);
    // The light stood at the world origin and stays there, so its local translation has to cancel
    // the group's: 10 + (-10) = 0.
    expectNear(light->transform().translate(), Vector3{-10, 0, 0});
    expectNear(light->worldMatrix().translation(), Vector3{0, 0, 0});

    light->transform().setTranslate(Vector3{1, 2, 3});
    light->setParentByName("root");
    // Leaving the group folds its translation into the light: 10 + 1 = 11 on x, while y and z are
    // unchanged.
    expectNear(light->transform().translate(), Vector3{11, 2, 3});
    EXPECT_EQ(group->childCount(false), 0);
}

TEST(DAGNode, ReparentingBetweenEqualWorldMatricesKeepsTheStoredValues) {
    SceneX scene;
    auto* a = new Group(&scene, "A");
    auto* b = new Group(&scene, "B");
    // Equal rotations give A and B the same world matrix, so a move from one to the other needs no
    // new local transform.
    a->transform().setRotate(Vector3{0, 30, 0});
    b->transform().setRotate(Vector3{0, 30, 0});
    auto* light = new LightX(&scene, "L");
    light->setParentByName("A");
    light->transform().setRotate(Vector3{12.5, -40, 361});
    light->transform().setTranslate(Vector3{1, 2, 3});
    light->setParentByName("B");
    EXPECT_EQ(light->parent(), b);
    // An angle of 361 degrees cannot be told from 1 degree once it is in a matrix. Reading it back
    // unchanged shows that the stored values were kept and not taken apart from a matrix again.
    EXPECT_EQ(light->transform().rotate().z, 361.0);
    EXPECT_EQ(light->transform().translate().y, 2.0);
}

TEST(DAGNode, InheritedFlagsStopBelowTheRoot) {
    SceneX scene;
    auto* outer = new Group(&scene, "Outer");
    auto* inner = new Group(&scene, "Inner");
    auto* light = new LightX(&scene, "L");
    inner->setParentByName("Outer");
    light->setParentByName("Inner");

    // Only the outermost group is hidden. With false the query reads the light's own flag, with
    // true it also asks the groups above, here two levels up. isActiveAndVisible takes the groups
    // into account without being told to.
    outer->setVisible(false);
    EXPECT_TRUE(light->isVisible(false));
    EXPECT_FALSE(light->isVisible(true));
    EXPECT_FALSE(light->isActiveAndVisible());
    outer->setVisible(true);
    EXPECT_TRUE(light->isActiveAndVisible());
    // This flag hides the light by itself, although the light and both groups are visible again.
    light->setNodeFlag(kNodeAnimationHidden, true);
    EXPECT_FALSE(light->isActiveAndVisible());

    EXPECT_FALSE(light->isLocked(true));
    outer->setLocked(true);
    EXPECT_TRUE(light->isLocked(true));
    EXPECT_FALSE(light->isLocked(false));

    // Flags set on the root do not reach the nodes below it: solo there makes no light solo, and
    // hiding the root in the editor hides nothing else.
    scene.root()->setSolo(true);
    scene.root()->setEditorVisible(false);
    EXPECT_FALSE(light->isSolo(true));
    EXPECT_TRUE(light->isEditorVisible(true));
}

TEST(DAGNode, DeletingAGroupMovesItsChildrenToItsParentInPlace) {
    SceneX scene;
    auto* outer = new Group(&scene, "Outer");
    auto* group = new Group(&scene, "G");
    group->setParentByName("Outer");
    // The group both moves and turns its child, so keeping the light in place after the deletion
    // takes a new local translation; the old (1, 0, 0) would be wrong below Outer.
    group->transform().setTranslate(Vector3{0, 5, 0});
    group->transform().setRotate(Vector3{0, 0, 90});
    auto* light = new LightX(&scene, "L");
    light->setParentByName("G");
    light->transform().setTranslate(Vector3{1, 0, 0});
    Vector3 before = light->worldMatrix().translation();

    delete group;
    EXPECT_EQ(light->parent(), outer);
    expectNear(light->worldMatrix().translation(), before);
    // The light has taken the group's place among Outer's children, so the count is 1 again and no
    // entry of the deleted group is left.
    EXPECT_EQ(outer->childCount(false), 1);
}

TEST(DAGNode, ParentCyclesAreRefused) {
    SceneX scene;
    auto* a = new Group(&scene, "A");
    auto* b = new Group(&scene, "B");
    b->setParentByName("A");
    a->setParentByName("B"); // B is below A: refused
    EXPECT_EQ(a->parent(), scene.root());
    // A node is refused as its own parent too, and the refused call leaves the existing link to A
    // as it was.
    b->setParentByName("B");
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->childCount(true), 1);
}

TEST(DAGNode, IntersectsSegmentOfANodeWithoutGeometryOnlyAtItsOrigin) {
    SceneX scene;
    auto* light = new LightX(&scene, "L");
    light->transform().setTranslate(Vector3{1, 1, 1});
    // The origin (1, 1, 1) is the middle of this segment. The third segment passes x = y = 1 at z
    // = 1.25 and misses it; the fourth points straight at it but ends halfway.
    EXPECT_TRUE(light->intersectsSegment(Vector3{0, 0, 0}, Vector3{2, 2, 2}));
    EXPECT_TRUE(light->intersectsSegment(Vector3{1, 1, 0}, Vector3{1, 1, 5}));
    EXPECT_FALSE(light->intersectsSegment(Vector3{0, 0, 0}, Vector3{2, 2, 2.5}));
    EXPECT_FALSE(light->intersectsSegment(Vector3{0, 0, 0}, Vector3{0.5, 0.5, 0.5}));
}

TEST(DAGNode, RecursiveChildCountSkipsDeadReferences) {
    SceneX scene;
    auto* top = new Group(&scene, "Top");
    auto* mid = new Group(&scene, "Mid");
    mid->setParentByName("Top");
    new LightX(&scene, "L1");
    scene.findLight("L1")->setParentByName("Mid");
    // The name matches no node, yet the reference takes a place in the child list: the direct
    // count is 2, Mid and the dead entry. The recursive count adds only L1 below Mid, which makes
    // 3, as there is nothing to descend into behind the dead entry.
    top->appendChildByName("NotYetThere");
    EXPECT_EQ(top->childCount(false), 2);
    EXPECT_EQ(top->childCount(true), 3);
}

TEST(DAGNode, CenterPivotKeepsTheNodeInPlace) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    // Without children there is nothing to centre on, and the call reports -1.
    EXPECT_EQ(group->centerPivotOnDescendants(false), -1);
    group->transform().setTranslate(Vector3{3, 0, 0});
    auto* a = new LightX(&scene, "A");
    auto* b = new LightX(&scene, "B");
    a->setParentByName("G");
    b->setParentByName("G");
    a->transform().setTranslate(Vector3{0, 0, 4});
    b->transform().setTranslate(Vector3{2, 2, 0});
    Matrix4 before = group->transform().matrix();
    EXPECT_EQ(group->centerPivotOnDescendants(true), 0);
    // The pivot is in the group's own space, so the group's translation of 3 does not enter. x and
    // y are halfway between the lights' 0 and 2, but z is 0 where halfway between 4 and 0 would be
    // 2.
    expectNear(group->transform().pivot(), Vector3{1, 1, 0});
    // Moving a pivot alone could shift or turn the node, so the matrix from before the call is
    // compared in both rotation and translation.
    EXPECT_LT(Matrix4::rotationDistance(before, group->transform().matrix()), 1e-12);
    expectNear(group->transform().matrix().translation(), before.translation());
}

TEST(DAGNode, NodeKeywordsRead) {
    std::unique_ptr<SceneX> scene(readScene(
        "begin Group\n name \"G\"\n enabled 0\n solo on\n link_children 1\n rotateOrder zyx\n rotateOrder zyxzyxzyx\n"
        " translate 1 2 3\n origin 0.5 0 0\n parent \"Later\"\nend Group\n"
        "begin Group\n name \"Later\"\nend Group\n"
        "begin Group\n name \"H\"\n parent \"G\"\n scale 2 2 2\nend Group\n"));
    ASSERT_NE(scene, nullptr);
    Group* g = scene->findGroup("G");
    ASSERT_NE(g, nullptr);
    // The keyword "enabled" drives the visible flag, and "origin" below ends up in the pivot.
    EXPECT_FALSE(g->hasNodeFlag(kNodeVisible));
    EXPECT_TRUE(g->hasNodeFlag(kNodeSolo));
    EXPECT_TRUE(g->hasNodeFlag(kNodeLinkChildren));
    EXPECT_STREQ(g->transform().rotationOrder(), "zyx"); // a token too long to be an order is no order
    EXPECT_EQ(g->transform().translate().y, 2.0);
    EXPECT_EQ(g->transform().pivot().x, 0.5);
    EXPECT_EQ(g->parent(), scene->findGroup("Later")); // linked once the whole scene was read
    Group* h = scene->findGroup("H");
    EXPECT_EQ(h->parent(), g);
    EXPECT_EQ(h->transform().scale().x, 2.0);
    EXPECT_EQ(h->transform().translate().x, 0.0); // the file's local values are kept
}

// Many children of one node moved at once: the same places in the world and the same child orders as moving
// them one at a time; a move that would close a loop, and a move to the parent a node has, change nothing.
TEST(DAGNode, ReparentingManyAtOnceKeepsOrdersAndPlaces) {
    SceneX scene;
    auto* from = new Group(&scene, "From");
    auto* to = new Group(&scene, "To");
    from->transform().setTranslate(Vector3(0, 5, 0));
    to->transform().setTranslate(Vector3(1, 0, 0));
    DynArray<DAGNode*> nodes, parents;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto* node = new TestObject(&scene, name);
        node->setParentByName("From");
        // setParentByName kept the node at the world origin by giving it a local translation of
        // (0, -5, 0). Resetting the transform puts it at From's place, (0, 5, 0).
        node->transform() = Transform();
        nodes.append(node);
    }
    DynArray<DAGNode*> moved, targets;
    for (int i : {0, 2, 3}) {
        moved.append(nodes[i]);
        targets.append(to);
    }
    moved.append(nodes[1]);
    targets.append(from); // already there
    DAGNode::reparentAll(moved, targets);
    ASSERT_EQ(from->childCount(false), 1);
    EXPECT_EQ(from->childAt(0), nodes[1]);
    ASSERT_EQ(to->childCount(false), 3);
    EXPECT_STREQ(to->childAt(0)->name(), "A");
    // A, C and D arrive in the order of the request, so C sits between the two that are checked by
    // name.
    EXPECT_STREQ(to->childAt(2)->name(), "D");
    EXPECT_EQ(nodes[2]->parent(), to);
    expectNear(nodes[2]->worldMatrix().translation(), Vector3(0, 5, 0));
    // To stands at (1, 0, 0), so the world place (0, 5, 0) becomes (-1, 5, 0) below it.
    expectNear(nodes[2]->transform().translate(), Vector3(-1, 5, 0));
    DynArray<DAGNode*> loop, under;
    loop.append(to);
    under.append(nodes[0]); // To under A, which is under To
    loop.append(nodes[1]);
    under.append(to); // B under To, which moves: refused as well
    DAGNode::reparentAll(loop, under);
    EXPECT_EQ(to->parent(), scene.root());
    EXPECT_EQ(nodes[1]->parent(), from);
}

} // namespace
