// Tests of Picking: the nearest polygon is hit and no later one equals it; works in the objects space and on nulls.
#include "SceneTestSupport.h"
#include "geometry/PackedObjDB.h"
#include "geometry/ViewFrustum.h"
#include "scene/Group.h"
#include "scene/Root.h"

#include <gtest/gtest.h>

namespace {

// Checks segment picking on small meshes made by hand, then queries on placed nodes: ancestors,
// animation units, bounds, centres, pivots and frustum tests. stackedQuads gives two parallel 2 by
// 2 squares, polygon 0 at z = 0 and polygon 1 at z = 2, so a segment coming down from above meets
// the later polygon first. pickSegment uses t both as the limit on entry and as the result, so the
// tests set it again before a call that must not depend on the last one.
PackedObjDB stackedQuads() {
    PackedObjDB mesh;
    mesh.flags = 3;
    for (float z : {0.0f, 2.0f}) {
        // Read before the appends, so it is the index of this square's first corner: 0 for the
        // lower square, 4 for the upper one.
        int first = mesh.vertexCount();
        mesh.appendVertex(-1, -1, z, 0, 0, 0, 0, 1);
        mesh.appendVertex(1, -1, z, 0, 0, 0, 0, 1);
        mesh.appendVertex(1, 1, z, 0, 0, 0, 0, 1);
        mesh.appendVertex(-1, 1, z, 0, 0, 0, 0, 1);
        const int corners[4] = {first, first + 1, first + 2, first + 3};
        mesh.addFaceOfVertices(4, corners, 0, 0, -1);
    }
    return mesh;
}

TEST(Picking, TheNearestPolygonIsHitAndNoLaterOneEqualsIt) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "Quads", stackedQuads());
    int polygon = -1;
    double t = 1.0;
    // The segment runs 20 units from z = 10 to z = -10. It meets z = 2 after 8 of them, which is
    // 0.4, and z = 0 at 0.5.
    EXPECT_TRUE(object->pickSegment(Vector3(0, 0, 10), Vector3(0, 0, -10), &polygon, &t, false, false));
    EXPECT_EQ(polygon, 1);
    EXPECT_DOUBLE_EQ(t, 0.4);
    // t still holds 0.4 from the first call. The upper square is met at 0.4 again, which is not
    // strictly nearer, so the call reports a miss and sets the polygon to -1.
    EXPECT_FALSE(object->pickSegment(Vector3(0, 0, 10), Vector3(0, 0, -10), &polygon, &t, false, false));
    EXPECT_EQ(polygon, -1);

    // A hit must lie strictly nearer than the entry value: a caller holding a hit at 0.9 finds a polygon met at
    // the segment's end no more than one met at the same fraction.
    t = 1.5;
    // From z = 10 to z = 2 the upper square is met at exactly 1.0, which an entry value of 1.0
    // would turn down.
    EXPECT_TRUE(object->pickSegment(Vector3(0, 0, 10), Vector3(0, 0, 2), &polygon, &t, false, false));
    EXPECT_EQ(t, 1.0);
    t = 1.0;
    EXPECT_TRUE(object->pickSegment(Vector3(0.5, 0.5, 0), Vector3(0.5, 0.5, -3), &polygon, &t, false, false));
    EXPECT_EQ(t, 0.0); // starting on it too
    t = 1.0;
    EXPECT_FALSE(object->pickSegment(Vector3(5, 5, 10), Vector3(5, 5, -10), &polygon, &t, false, false));
}

TEST(Picking, WorksInTheObjectsSpaceAndOnNulls) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "Quads", stackedQuads());
    object->transform().setTranslate(Vector3(100, 0, 0));
    int polygon;
    double t = 1.0;
    // The squares are met around x = 100 with the fifth argument false, as the object was moved
    // there, and around x = 0 with it true, when the points are taken as already in the object's
    // own space.
    EXPECT_TRUE(object->pickSegment(Vector3(100, 0, 10), Vector3(100, 0, -10), &polygon, &t, false, false));
    t = 1.0;
    EXPECT_TRUE(object->pickSegment(Vector3(0, 0, 10), Vector3(0, 0, -10), &polygon, &t, true, false));

    auto* null = ObjectP::createNullObject(&scene, "Null", 0);
    t = 0.7;
    // A null answers with a hit that has no polygon, and t keeps its entry value, so a caller
    // cannot read a distance out of it.
    EXPECT_TRUE(null->pickSegment(Vector3(-1, 0, 0), Vector3(1, 0, 0), &polygon, &t, false, false));
    EXPECT_EQ(polygon, -1);
    EXPECT_EQ(t, 0.7);
}

// A point counts as inside when it lies on the same side of the line through each edge. For this L
// that leaves just the square from 0 to 1 on both axes: (0.5, 0.5) is hit, while (1.5, 0.5) is
// inside the outline and still missed.
TEST(Picking, AConcavePolygonIsHitOnlyWhereAllEdgeLinesAgree) {
    PackedObjDB mesh;
    mesh.flags = 3;
    // An L shape: the notch around (1.5, 1.5) lies inside its box but outside the polygon.
    const float xy[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    int corners[6];
    for (int i = 0; i < 6; ++i) corners[i] = mesh.appendVertex(xy[i][0], xy[i][1], 0, 0, 0, 0, 0, 1);
    mesh.addFaceOfVertices(6, corners, 0, 0, -1);
    SceneX scene;
    auto* object = new ObjectP(&scene, "L", mesh);
    int polygon;
    double t = 1.0;
    EXPECT_FALSE(object->pickSegment(Vector3(1.5, 1.5, 1), Vector3(1.5, 1.5, -1), &polygon, &t, false, false));
    t = 1.0;
    EXPECT_TRUE(object->pickSegment(Vector3(0.5, 0.5, 1), Vector3(0.5, 0.5, -1), &polygon, &t, false, false));
    t = 1.0; // inside the L, but beyond the line of the edge at x = 1
    EXPECT_FALSE(object->pickSegment(Vector3(1.5, 0.5, 1), Vector3(1.5, 0.5, -1), &polygon, &t, false, false));
}

TEST(Queries, AnimationUnitsAndTopLevelAncestors) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    auto* text = ObjectP::createNullObject(&scene, "Text", 1);
    text->setParentByName("G");
    auto* glyph = ObjectP::createCubeObject(&scene, "Glyph", 1, 1, 1);
    glyph->setParentByName("Text");
    EXPECT_EQ(glyph->topLevelAncestor(), group);
    // A top animation unit need not be top level: the glyph is one although it sits below both
    // Text and G.
    EXPECT_TRUE(glyph->isTopAnimationUnit());
    EXPECT_FALSE(text->isTopAnimationUnit());

    auto* whole = ObjectP::createCubeObject(&scene, "Whole", 1, 1, 1);
    whole->setParentByName("G");
    auto* piece = ObjectP::createCubeObject(&scene, "Piece", 1, 1, 1);
    piece->setParentByName("Whole");
    piece->setObjectFlag(kObjectIsFragment, true);
    EXPECT_TRUE(whole->isAnimationUnit());
    // Marking the whole as having fragments moves the role of animation unit from it to its
    // pieces.
    whole->setObjectFlag(kObjectHasFragments, true);
    EXPECT_FALSE(whole->isAnimationUnit());
    EXPECT_TRUE(piece->isAnimationUnit());
    EXPECT_TRUE(piece->isTopAnimationUnit());
    // The test never turned this flag on, yet the piece was a unit above, so it counts as on until
    // cleared. Clearing it hands the role back to the whole.
    whole->setObjectFlag(kObjectAnimateFragments, false);
    EXPECT_TRUE(whole->isAnimationUnit());
    EXPECT_FALSE(piece->isAnimationUnit());
    EXPECT_EQ(whole->topLevelAncestor(), group);
    EXPECT_TRUE(group->isTopLevel());
}

TEST(Queries, GroundedAndHierarchyBounds) {
    SceneX scene;
    auto* box = ObjectP::createCubeObject(&scene, "Box", 4, 2, 2);
    box->transform().setTranslate(Vector3(4, 2, 0));
    Vector3 centre;
    // In the world the box covers x 2 to 6 and y 1 to 3. Grounding centres it on x and sets its
    // lowest point at y = 0, giving -2 to 2 and 0 to 2. The centre returned is that of the
    // grounded box, so its y is 1 and not 2.
    Bounds3 grounded = box->groundedBounds(&centre, false);
    EXPECT_NEAR(grounded.xmin, -2, 1e-6);
    EXPECT_NEAR(grounded.xmax, 2, 1e-6);
    EXPECT_NEAR(grounded.ymin, 0, 1e-6);
    EXPECT_NEAR(grounded.ymax, 2, 1e-6);
    EXPECT_NEAR(centre.y, 1, 1e-6);

    auto* null = ObjectP::createNullObject(&scene, "Null", 0);
    null->transform().setTranslate(Vector3(50, 0, 0));
    auto* child = ObjectP::createCubeObject(&scene, "Child", 2, 2, 2);
    // Linking keeps the child where it is in the world, so it still covers x -1 to 1 although the
    // null is at 50. Seen from the null that is -51 to -49.
    child->setParentByName("Null");
    Bounds3 world = null->worldHierarchyBounds(0, false);
    EXPECT_NEAR(world.xmin, -1, 1e-6); // the null's own geometry does not count; its child (kept in place) does
    EXPECT_NEAR(world.xmax, 1, 1e-6);
    Bounds3 local = null->hierarchyBounds(0, false, nullptr);
    EXPECT_NEAR(local.xmin, -51, 1e-6);                      // with the null's own placement taken out
    EXPECT_NEAR(null->transform().translate().x, 50, 1e-12); // the placement is back
    null->setVisible(false);
    // Hiding the null takes its child out of the bounds as well. An empty box reads as xmin =
    // 1e20, not as a box of no size at the origin, so the numbers of an empty result must not be
    // used as coordinates.
    EXPECT_EQ(null->hierarchyBounds(0, false, nullptr).xmin, 1e20);
}

TEST(Queries, MembersCenter) {
    SceneX scene;
    auto* a = ObjectP::createCubeObject(&scene, "A", 2, 2, 2);
    auto* b = ObjectP::createCubeObject(&scene, "B", 2, 2, 2);
    b->transform().setTranslate(Vector3(10, 4, 0));
    DynArray<SceneMember*> members;
    Bounds3 box;
    // With no members the centre is the origin and the box stays empty. A caller who must tell
    // this from members really centred there has to look at the box.
    Vector3 centre = scene.membersCenter(members, &box);
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(box.xmin, 1e20);
    members.append(a);
    members.append(b);
    // A covers x -1 to 1 and B covers 9 to 11, so the joint box runs from -1 to 11 with its centre
    // at 5. On y it runs from -1 to 5, with its centre at 2.
    centre = scene.membersCenter(members, &box);
    EXPECT_NEAR(centre.x, 5, 1e-9);
    EXPECT_NEAR(centre.y, 2, 1e-9);
    EXPECT_NEAR(box.xmax, 11, 1e-9);
}

TEST(Queries, CenterPivotAndFrustum) {
    SceneX scene;
    auto* parent = ObjectP::createNullObject(&scene, "Parent", 0);
    auto* a = ObjectP::createCubeObject(&scene, "A", 2, 2, 2);
    a->transform().setTranslate(Vector3(4, 0, 0));
    DynArray<DAGNode*> members;
    members.append(a);
    // centerPivot does more than compute a point: it also makes the listed members children of the
    // node it is called on, as the parent check below shows.
    Vector3 pivot = parent->centerPivot(&members);
    EXPECT_NEAR(pivot.x, 4, 1e-9);
    EXPECT_EQ(a->parent(), parent);

    // A box-shaped volume: the corners of a box are in the order the frustum's rays ask for.
    auto boxFrustum = [](const Bounds3& box) {
        ViewFrustum frustum;
        // The corners are written onwards from corner 0, and the planes are derived from them, so
        // computePlanes has to come last.
        box.corners(&frustum.corner(0));
        frustum.computePlanes();
        return frustum;
    };
    // A keeps its world place under the new parent and covers x 3 to 5, just the first volume. The
    // second volume starts at 10 and is clear of it.
    EXPECT_TRUE(a->intersectsFrustum(boxFrustum(Bounds3{3, 5, -1, 1, -1, 1}), false));
    EXPECT_FALSE(a->intersectsFrustum(boxFrustum(Bounds3{10, 12, -1, 1, -1, 1}), false));
    EXPECT_FALSE(parent->intersectsFrustum(boxFrustum(Bounds3{10, 12, -1, 1, -1, 1}), false));
}

} // namespace
