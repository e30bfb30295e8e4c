/*
 * Checks how element caches, poses, groups and tracks place scene nodes, by building small scenes
 * and comparing the results with numbers worked out by hand. A cache ties a node to a parent, a
 * start transform and samples; poses hold caches and groups, and tracks hold the segments. Data is
 * followed both ways, from nodes into caches and lists and from these back onto the nodes, so many
 * tests overwrite a node in between to make the return trip visible. The version given to a cache
 * or pose selects between older and newer placement rules and is therefore set before the call it
 * affects. The only explicit deletes are in the last test, where teardown itself is under test.
 */
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/ElementRemap.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "scene/WarpInstance.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationFileSupport.h"
#include "tests/animation/AnimationTestSupport.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Transform placedAt(Vector3 translate, Vector3 pivot = {}) {
    Transform t("trs", "xyz");
    t.setTranslate(translate);
    t.setPivot(pivot);
    return t;
}

// The checks are non-fatal, so all three axes are reported. The label matters because a failure is
// reported at these lines and not at the caller's.
void expectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// An extruded object whose style is 15 units deep.
ObjectX* extrudedObject(SceneX& scene, const char* name) {
    auto* style = new ObjectXStyle(&scene, "Deep", 15);
    style->setDepth(15.0);
    auto* object = new ObjectX(&scene, name);
    object->setStyleByName("Deep");
    // The object's own translation and pivot are nonzero so that a test can see whether an
    // operation cleared them.
    object->transform().setTranslate(Vector3(9, 9, 9));
    object->transform().setPivot(Vector3(1, 1, 1));
    return object;
}

TEST(SegmentPlacement, OldFilesMoveAnExtrudedOriginHalfTheDepthBack) {
    struct Case {
        int version;
        bool extruded;
        Vector3 translate;
        Vector3 pivot;
    } cases[] = {
        {3, true, {1, 2, 10 - 7.5}, {4, 5, 6 + 7.5}}, // depth 15: h = 15 x 0.5
        {4, true, {1, 2, 10}, {4, 5, 6}},
        {3, false, {1, 2, 10}, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the name "E" unique and leaves no transform over from
        // the case before.
        SceneX scene;
        Object* object = c.extruded ? static_cast<Object*>(extrudedObject(scene, "E")) : new ObjectP(&scene, "E");
        AnimElementCache cache(&scene, c.version, 0);
        ASSERT_EQ(
            readBody(&cache, "object \"E\"\nstartTranslate 1 2 10\nstartOrigin 4 5 6\nend AnimElementCache\n").status,
            0);
        expectNear(cache.startTransform().translate(), c.translate, "translate");
        expectNear(cache.startTransform().pivot(), c.pivot, "pivot");
        // Reading the old form of an extruded element also zeroes the object's own translation,
        // from 9 to 0. At version 4 the 9 stays, and the plain object stands at 0 in either case.
        const bool cleared = c.version <= 3 && c.extruded;
        EXPECT_EQ(object->transform().translate().x, cleared ? 0.0 : (c.extruded ? 9.0 : 0.0));
    }
}

TEST(SegmentPlacement, AParentThatIsATextNullIsMarked) {
    SceneX scene;
    auto* textNull = ObjectP::createNullObject(&scene, "Title", 1);
    auto* plain = ObjectP::createNullObject(&scene, "Plain", 0);
    AnimElementCache cache(&scene, 5, 0);
    // The mark follows the latest setParent call, so replacing the text null with the plain one
    // has to clear it again.
    cache.setParent(textNull);
    EXPECT_TRUE(cache.parentIsTextNull());
    cache.setParent(plain);
    EXPECT_FALSE(cache.parentIsTextNull());
}

// Segments 0..3; in each the element's cache is inherited (I) or not (N), animated (A) or still (S), or absent.
TEST(SegmentPlacement, TheAnimatedStateComesFromTheLastSegmentThatDoesNotInherit) {
    struct Case {
        const char* states;
        int index;
        bool animated;
    } cases[] = {
        {"NS IA IA IA", 3, false}, {"NA NS IA IA", 3, false}, {"NS IA NA IS", 3, true},  {"IS IS IS IS", 3, false},
        {"NS -- IA IA", 3, true},  {"NS IA IA IA", 0, false}, {"NS IA IA IA", 9, false}, {"NS IA IA IA", -1, true},
    };
    for (const Case& c : cases) {
        SceneX scene;
        auto* object = new ObjectP(&scene, "A");
        AnimTrack track(&scene, "T", AnimTrack::kObjectTrack);
        DynArray<AnimTrackSegment*> segments;
        AnimElementCache* last = nullptr;
        for (int i = 0; i < 4; ++i) {
            auto* segment = new TestSegment(&scene, &track, i * 10, 10);
            track.appendSegment(segment);
            segments.append(segment);
            // Each state takes two letters and a space, so segment 2 reads from offset 6.
            const char* state = c.states + i * 3;
            if (state[0] == '-') continue;
            last = segment->addElementCache();
            last->setObject(object);
            last->setInheritedFlag(state[0] == 'I');
            last->setAnimated(state[1] == 'A');
        }
        // The question is put to the last cache made, which in every row belongs to segment 3. The
        // index alone chooses the segment asked about, so index 0 answers false for a cache that
        // is itself animated.
        EXPECT_EQ(last->isAnimatedAt(segments, c.index), c.animated) << c.states << " at " << c.index;
    }
}

TEST(SegmentPlacement, ApplyingACachePushesItsStatesAndAnswersASample) {
    SceneX scene;
    auto* textNull = ObjectP::createNullObject(&scene, "Title", 1);
    auto* block = new TextBlock(&scene, "Title Block");
    // The official name matches the text null's name, while the block's own name does not. That
    // match is how the mode set on the null's cache reaches the block.
    block->setOfficialName("Title");
    auto* letter = new ObjectP(&scene, "L");
    AnimElementCache textCache(&scene, 5, 0);
    textCache.setObject(textNull);
    textCache.setAnimateBy(4);
    // Turning animation off keeps the switch flag off the node. The second cache leaves its
    // animated state untouched and does set the flag.
    textCache.setAnimated(false);
    textCache.applyAndSample(0);
    EXPECT_EQ(block->animateByMode(), 4);
    EXPECT_FALSE(textNull->hasObjectFlag(kObjectTrackSwitch));

    AnimElementCache cache(&scene, 5, 0);
    cache.setObject(letter);
    cache.setGroupType(2);
    cache.setStartTransform(placedAt({7, 0, 0}));
    EXPECT_EQ(cache.applyAndSample(3).translate().x, 7.0) << "no samples: the start";
    EXPECT_EQ(letter->groupType(), 2);
    EXPECT_TRUE(letter->hasObjectFlag(kObjectTrackSwitch));
    cache.appendSample(placedAt({1, 0, 0}));
    cache.appendSample(placedAt({2, 0, 0}));
    // A negative index gives the start transform, 7, even when samples exist. An index past the
    // end holds the last sample, so 5 answers 2 as index 1 does.
    const struct {
        int index;
        double x;
    } samples[] = {{-1, 7.0}, {0, 1.0}, {1, 2.0}, {5, 2.0}};
    for (const auto& s : samples) EXPECT_EQ(cache.applyAndSample(s.index).translate().x, s.x) << s.index;
}

TEST(SegmentPlacement, PlacementsGoToAListAndBack) {
    SceneX scene;
    auto* object = new ObjectP(&scene, "A");
    object->transform().setPivot(Vector3(1, 2, 3));
    object->transform().setRotate(Vector3(10, 20, 30));
    AnimElementCache cache(&scene, 5, 0);
    cache.setObject(object);
    DynArray<Vector3> list;
    cache.collectPlacement(list);
    // An object takes four vectors in the list and a camera six, so a list is meaningful only for
    // the kind of node it was collected from.
    ASSERT_EQ(list.count(), 4);
    // Resetting the node first means the values checked below can only have come from the list.
    object->transform() = Transform();
    cache.applyPlacement(list);
    expectNear(object->transform().pivot(), {1, 2, 3}, "pivot");
    expectNear(object->transform().rotate(), {10, 20, 30}, "rotate");

    auto* camera = new CameraX(&scene, "Cam");
    camera->setEye(Vector3(5, 6, 7));
    camera->setDistance(42);
    camera->setRoll(15);
    AnimElementCache cameraCache(&scene, 5, 0);
    cameraCache.setCamera(camera);
    DynArray<Vector3> views;
    cameraCache.collectPlacement(views);
    ASSERT_EQ(views.count(), 6);
    // Single numbers travel in the x of a vector of their own: the distance in entry 2 and the
    // roll in entry 5.
    EXPECT_EQ(views[2].x, 42.0);
    EXPECT_EQ(views[5].x, 15.0);
    camera->setEye(Vector3());
    camera->setDistance(1);
    camera->setRoll(0);
    // The list is cut on a copy because the full six entries are applied afterwards.
    DynArray<Vector3> shortList = views;
    // Five entries are one too few for a camera. The whole list is refused and not applied in
    // part, so the distance stays 1.
    shortList.setCount(5);
    cameraCache.applyPlacement(shortList);
    EXPECT_EQ(camera->distance(), 1.0) << "a short list changes nothing";
    cameraCache.applyPlacement(views);
    expectNear(camera->eye(), {5, 6, 7}, "eye");
    EXPECT_EQ(camera->distance(), 42.0);
    EXPECT_EQ(camera->roll(), 15.0);
}

TEST(SegmentPlacement, GroupsReleaseTheirMembersAndCentreOnThem) {
    SceneX scene;
    auto* node = new Group(&scene, "G");
    auto* a = ObjectP::createCubeObject(&scene, "A", 2, 2, 2);
    auto* b = ObjectP::createCubeObject(&scene, "B", 2, 2, 2);
    // The cubes span x from -1 to 1 and from 9 to 11, so the middle of their common bounds is x =
    // 5.
    b->transform().setTranslate(Vector3(10, 0, 0));
    for (ObjectP* each : {a, b}) each->setParentByName("G");
    AnimGroup group(&scene, "G", AnimGroup::kHard);
    group.addMember(a);
    group.addMember(b);
    group.centreOnMembers(true);
    expectNear(node->transform().pivot(), {5, 0, 0}, "reset pivots on the centre");
    // With the pivot held at 1, the node has to move by 5 - 1 = 4 to bring that pivot onto the
    // centre.
    node->transform().setPivot(Vector3(1, 0, 0));
    group.centreOnMembers(false);
    expectNear(node->transform().translate(), {4, 0, 0}, "the translation carries the pivot to the centre");
    node->transform() = Transform();
    group.releaseMembers();
    EXPECT_EQ(a->parent(), scene.root());
    EXPECT_EQ(b->parent(), scene.root());
    // Releasing moves the nodes to the root but keeps the group's member list, unlike
    // removeMembersAndRelease below, which also drops the member from the list.
    EXPECT_EQ(group.members().count(), 2) << "the list stays";
    DynArray<SceneMember*> one;
    one.append(b);
    // The first release already put b under the root, so it goes back under the group here.
    // Otherwise the parent check below would pass without any release.
    b->setParentByName("G");
    group.removeMembersAndRelease(one);
    EXPECT_EQ(b->parent(), scene.root());
    EXPECT_FALSE(group.contains(b));
}

TEST(SegmentPlacement, ACopyOntoAnotherTracksElementsTakesTheirNames) {
    SceneX scene;
    auto* sourceNode = new Group(&scene, "SourceNode");
    auto* targetNode = new Group(&scene, "TargetNode");
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* x = new ObjectP(&scene, "X");
    auto* y = new ObjectP(&scene, "Y");
    auto* g1 = new Group(&scene, "G1");
    AnimTrack sourceTrack(&scene, "S", AnimTrack::kObjectTrack);
    AnimTrack targetTrack(&scene, "T", AnimTrack::kObjectTrack);
    // The track nodes take part in the remapping too: an element parented to the source track's
    // node ends up under the target track's node.
    sourceTrack.setTrackNode(sourceNode);
    targetTrack.setTrackNode(targetNode);
    AnimPose source(&scene, &sourceTrack);
    source.setDescription("moves");
    AnimGroup* sourceGroup = source.addGroup("G1");
    sourceGroup->addMember(a);
    sourceGroup->addMember(b);
    AnimElementCache* ca = source.addElementCache();
    ca->setObject(a);
    ca->setParent(sourceNode);
    AnimElementCache* cb = source.addElementCache();
    cb->setObject(b);
    cb->setParent(a);
    source.addElementCache()->setGroup(g1);

    AnimPose copy(&scene, &targetTrack);
    // The copy first holds the source's names. copyCommonFrom then rewrites them in place with the
    // help of the remap.
    copy.assign(source);
    ElementRemap remap;
    remap.sourceTrack = &sourceTrack;
    remap.targetTrack = &targetTrack;
    // The source and target lists are paired by position: a becomes x and b becomes y, both where
    // they are elements and where they are parents or group members.
    remap.sourceObjects.append(a);
    remap.sourceObjects.append(b);
    remap.targetObjects.append(x);
    remap.targetObjects.append(y);
    remap.sourceGroups.append(g1);
    // The target group is given by name alone. This scene has no node called "G2", and the copied
    // references still carry that name.
    remap.targetGroupNames.push_back("G2");
    EXPECT_EQ(copy.copyCommonFrom(source, remap), nullptr) << "no warps";
    EXPECT_STREQ(copy.description(), "moves");
    EXPECT_EQ(copy.elementCaches()[0]->object(), x);
    EXPECT_EQ(copy.elementCaches()[0]->parent(), targetNode) << "the source node becomes the target node";
    EXPECT_EQ(copy.elementCaches()[1]->object(), y);
    EXPECT_EQ(copy.elementCaches()[1]->parent(), x);
    EXPECT_STREQ(copy.elementCaches()[2]->groupRef().name(), "G2");
    EXPECT_STREQ(copy.groups()[0]->groupRef().name(), "G2");
    EXPECT_STREQ(copy.groups()[0]->members()[0].name(), "X");
    EXPECT_STREQ(copy.groups()[0]->members()[1].name(), "Y");
}

TEST(SegmentPlacement, TheCentreOfElementsFollowsTheVersion) {
    SceneX scene;
    auto* holder = new Group(&scene, "Holder");
    holder->transform().setTranslate(Vector3(100, 0, 0));
    auto* a = ObjectP::createCubeObject(&scene, "A", 2, 2, 2);
    auto* b = ObjectP::createCubeObject(&scene, "B", 2, 2, 2);
    for (ObjectP* each : {a, b}) each->setParentByName("Holder");
    // The transforms are set after the parenting, so the values below are local to the holder
    // whatever the parenting did to them.
    a->transform() = Transform();
    b->transform() = Transform();
    b->transform().setTranslate(Vector3(10, 0, 0));
    b->transform().setPivot(Vector3(0, 4, 0));
    DynArray<DAGNode*> nodes;
    nodes.append(a);
    nodes.append(b);
    AnimPose pose(&scene, nullptr);
    DynArray<Matrix4> first, second;
    pose.setVersion(3, 0);
    // The world pivots are (100, 0, 0) for a and (100 + 10, 4, 0) for b, which average to (105, 2,
    // 0).
    expectNear(pose.centreOfElements(nodes, &first, &second), {105, 2, 0}, "average of the world pivots");
    ASSERT_EQ(second.count(), 2);
    EXPECT_EQ(second[1].translation().x, 110.0) << "world matrices before version 4";
    pose.setVersion(5, 0);
    // The box of both cubes in the world, carried by the inverse of the holder's world matrix.
    expectNear(pose.centreOfElements(nodes, &first, &second), {105 - 100, 0, 0}, "centre of the bounds");
    EXPECT_EQ(second[1].translation().x, 10.0) << "matrices in the holder's frame";
    DynArray<DAGNode*> none;
    // With no nodes the result is the zero vector, and the two matrix lists may be null.
    expectNear(pose.centreOfElements(none, nullptr, nullptr), {0, 0, 0}, "no nodes");
}

TEST(SegmentPlacement, ElementNodesFollowTheirCachesParentsAndStarts) {
    SceneX scene;
    auto* holder = new Group(&scene, "Holder");
    holder->transform().setTranslate(Vector3(0, 5, 0));
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    b->setParentByName("Holder");
    b->transform() = Transform();
    AnimPose pose(&scene, nullptr);
    AnimElementCache* ca = pose.addElementCache();
    ca->setObject(a);
    ca->setParent(holder);
    AnimElementCache* cb = pose.addElementCache();
    // This cache gets no parent, which sends b from the holder to the root. Its local y changes
    // from 0 to 5 to make up for the holder's offset.
    cb->setObject(b);
    pose.reparentElementNodes(pose.elementCaches());
    EXPECT_EQ(a->parent(), holder);
    EXPECT_EQ(b->parent(), scene.root());
    EXPECT_EQ(b->transform().translate().y, 5.0) << "the world place stays";
    a->transform().setTranslate(Vector3(3, 0, 0));
    DynArray<SceneMember*> objects;
    objects.append(a);
    // The refresh copies the node's current placement into the cache's start and marks the pose as
    // modified. Restoring goes the other way, so the later move to 8 is undone back to 3.
    pose.refreshStartsOfObjects(objects);
    EXPECT_TRUE(pose.isModified());
    EXPECT_EQ(ca->startTransform().translate().x, 3.0);
    a->transform().setTranslate(Vector3(8, 0, 0));
    pose.restoreStartPlacements();
    EXPECT_EQ(a->transform().translate().x, 3.0);
    pose.resetElementObjects();
}

TEST(SegmentPlacement, PresetsOldOriginsAndTheReport) {
    SceneX scene;
    new Group(&scene, "Track");
    auto* top = new ObjectP(&scene, "Top");
    auto* inner = new ObjectP(&scene, "Inner");
    auto* other = new ObjectP(&scene, "Other");
    top->setParentByName("Track");
    other->setParentByName("Track");
    // Inner hangs below Top, which is an element itself, so its cache is not top-level. Top and
    // Other sit directly under the track's node and both count.
    inner->setParentByName("Top");
    AnimPose pose(&scene, nullptr);
    for (ObjectP* each : {top, inner, other}) {
        AnimElementCache* cache = pose.addElementCache();
        cache->setObject(each);
        cache->setAnimateBy(3);
        cache->setStartTransform(placedAt({1, 1, 1}));
        cache->appendSample(Transform());
    }
    DynArray<AnimElementCache*> tops;
    pose.topLevelCaches(tops);
    ASSERT_EQ(tops.count(), 2);
    EXPECT_EQ(pose.elementCaches()[1]->sampleCount(), 0) << "a dropped cache loses its samples";

    AnimPose preset(&scene, nullptr);
    preset.setDescription("preset");
    // The preset's two elements differ in their animated state, which shows which one each cache
    // received. Inner uses none up: Top takes the first and Other the second.
    for (bool animated : {false, true}) {
        AnimElementCache* cache = preset.addElementCache();
        cache->setAnimated(animated);
        cache->setStartTransform(placedAt({50, 50, 50}));
        cache->setReverseArch(true);
    }
    pose.applyPresetElements(preset);
    EXPECT_STREQ(pose.description(), "preset");
    EXPECT_FALSE(pose.elementCaches()[0]->isAnimated()) << "first preset element";
    EXPECT_TRUE(pose.elementCaches()[1]->isAnimated()) << "not top-level: skipped";
    EXPECT_FALSE(pose.elementCaches()[1]->reverseArch());
    EXPECT_TRUE(pose.elementCaches()[2]->isAnimated()) << "the cursor moved on";
    EXPECT_TRUE(pose.elementCaches()[2]->reverseArch());
    // The preset's start of 50 and its animate-by value are not taken over, so an element keeps
    // its own place and mode.
    EXPECT_EQ(pose.elementCaches()[2]->startTransform().translate().x, 1.0) << "the start stays";
    EXPECT_EQ(pose.elementCaches()[2]->animateBy(), 3);

    AnimPose old(&scene, nullptr);
    old.setVersion(3, 0);
    ObjectX* extruded = extrudedObject(scene, "E");
    AnimElementCache* cache = old.addElementCache();
    cache->setObject(extruded);
    // The pivot's z of 7.5 splits into 7 and 0.5. The 7 goes to the translation, 1 + 7 = 8, and
    // the sum of both stays 8.5.
    cache->setStartTransform(placedAt({0, 0, 1}, {0, 0, 7.5}));
    old.upgradeOldOrigins();
    expectNear(cache->startTransform().translate(), {0, 0, 8}, "the whole units move");
    expectNear(cache->startTransform().pivot(), {0, 0, 0.5}, "the fraction stays");
    // The upgrade also raises the version, from 3 to 5.
    EXPECT_EQ(old.versionMajor(), 5);
    expectNear(extruded->transform().pivot(), {0, 0, 0}, "the object's own pivot cleared");

    std::string report;
    // Start 10 with a length of 5 covers frames 10 to 14, hence the end frame in the report.
    old.setFrames(10, 5);
    old.debugReport(report);
    EXPECT_TRUE(contains(report, "POSE -- Start Frame 10 -- End Frame 14\n\n------------------------- E\n")) << report;
    EXPECT_TRUE(contains(report, "\tParent: <none>\n\tStart Transform\n\t\to: 0 0 0.5\n\t\tt: 0 0 8\n")) << report;
    EXPECT_TRUE(contains(report, "\tTweak Transform - Identity\n\tLocal Transform - Identity\n")) << report;
}

// Two transitions share one group node: the track's end deletes it once and its members go to the root; a scene
// taken down with its tracks and groups touches nothing already gone.
TEST(SegmentPlacement, ATrackDissolvesItsGroupNodesOnce) {
    SceneX scene;
    new Group(&scene, "Shared");
    auto* a = new ObjectP(&scene, "A");
    a->setParentByName("Shared");
    auto* track = new AnimTrack(&scene, "T", AnimTrack::kObjectTrack);
    for (int i = 0; i < 2; ++i) {
        auto* transition = new AnimTransition(&scene, track);
        transition->setFrames(i * 10, 10);
        // Both transitions name the same group and the same member, so while the track is torn
        // down the second one meets a node that the first may already have dissolved.
        transition->addGroup("Shared")->addMember(a);
        track->appendSegment(transition);
    }
    WarpInstance* warp = &track->ensureWarp();
    EXPECT_EQ(track->warp(), warp);
    EXPECT_EQ(&track->ensureWarp(), warp) << "made once";
    delete track;
    EXPECT_EQ(scene.findGroup("Shared"), nullptr);
    EXPECT_EQ(a->parent(), scene.root());

    // This scene lives on the heap so that the test can destroy it while its track, pose and group
    // still refer to one another.
    auto* kept = new SceneX;
    new Group(kept, "G");
    auto* member = new ObjectP(kept, "M");
    member->setParentByName("G");
    auto* keptTrack = new AnimTrack(kept, "T", AnimTrack::kObjectTrack);
    auto* pose = new AnimPose(kept, keptTrack);
    pose->addGroup("G")->addMember(member);
    keptTrack->appendSegment(pose);
    // No check follows: this part passes by getting through the teardown, where a second delete of
    // the same node could crash or be caught by a memory checker.
    delete kept;
}

} // namespace
