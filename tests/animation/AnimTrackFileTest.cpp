// Animation track blocks: round trips, older versions, presets, failures and copies.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string fixture(const char* name) {
    return animationFixture(name);
}

// The cast is unchecked, so the index must name an entry that really is an AnimTrack.
AnimTrack* trackAt(SceneX& scene, int index) {
    return static_cast<AnimTrack*>(scene.trackAt(index));
}

// A preset holds tracks only: the placeholders a preset reader makes are the scene's business.
std::string presetText(SceneX* scene) {
    return writtenText(scene, StreamMode::Preset, [scene](CommandIO* io) {
        for (int i = 0; i < scene->trackCount(); ++i) scene->trackAt(i)->writeBlock(io);
    });
}

// Reads the text, writes it, and reads and writes that twice more: the three texts written are the same bytes.
// Answers the last scene read.
std::unique_ptr<SceneX> roundTripThreeTimes(const std::string& text, StreamMode mode) {
    // The input itself is not compared with what is written, so a fixture may use older or looser
    // spelling. The first written text is the reference, and the next two must match it.
    std::string written[3];
    std::string input = text;
    std::unique_ptr<SceneX> scene;
    for (std::string& out : written) {
        // A new scene for each pass keeps objects of the previous read from being found by name in
        // the next one.
        scene = std::make_unique<SceneX>();
        const ReadOutcome read = readSceneText(scene.get(), input, mode);
        // An ASSERT cannot be used here because GoogleTest's fatal checks return without a value,
        // and this function returns the scene. A failed read is reported and the loop goes on.
        EXPECT_EQ(read.status, 0) << input;
        out = mode == StreamMode::Preset ? presetText(scene.get()) : sceneTextIn(scene.get(), mode);
        input = out;
    }
    EXPECT_EQ(written[0], written[1]);
    EXPECT_EQ(written[1], written[2]);
    return scene;
}

TEST(AnimTrackFile, CurrentSegmentsRoundTripByteIdentically) {
    std::unique_ptr<SceneX> scene = roundTripThreeTimes(fixture("tracks_current.txt"), StreamMode::Scene);
    ASSERT_EQ(scene->trackCount(), 2);
    AnimTrack* track = trackAt(*scene, 0);
    EXPECT_STREQ(track->name(), "Holder_AnimTrack");
    EXPECT_EQ(track->animType(), AnimTrack::kPerSegment);
    EXPECT_EQ(track->solo(), AnimTrack::kSoloGhost);
    EXPECT_EQ(track->lock(), AnimTrack::kOn);
    // The count is asserted because the lines below index the segments; going on with fewer would
    // read past the end.
    ASSERT_EQ(track->segmentCount(), 3);
    AnimTrackSegment* pose = track->segment(0);
    EXPECT_FALSE(pose->isTransition());
    EXPECT_STREQ(pose->description(), "title 'in'");
    EXPECT_STREQ(pose->parentNode()->name(), "Holder");
    EXPECT_EQ(pose->parentMatrix().m[3][3], 1.0);
    ASSERT_EQ(pose->groups().count(), 1);
    EXPECT_EQ(pose->groups()[0]->groupType(), AnimGroup::kHard);
    EXPECT_TRUE(pose->groups()[0]->autoGroup());
    EXPECT_EQ(pose->groups()[0]->members().count(), 2);
    ASSERT_EQ(pose->elementCaches().count(), 2);
    const AnimElementCache* a = pose->elementCaches()[0];
    EXPECT_STREQ(a->object()->name(), "A");
    EXPECT_STREQ(a->parent()->name(), "Holder");
    EXPECT_STREQ(a->group()->name(), "Letters");
    EXPECT_STREQ(a->startTransform().rotationOrder(), "zyx");
    EXPECT_EQ(a->startTransform().scale().z, 2.0);
    EXPECT_EQ(a->tweak().pivot().x, 0.25);
    EXPECT_TRUE(a->reverseArch());
    EXPECT_FALSE(a->isInherited());
    AnimTrackSegment* transition = track->segment(1);
    EXPECT_TRUE(transition->isTransition());
    EXPECT_EQ(transition->versionMinor(), 5);
    EXPECT_TRUE(transition->elementCaches()[0]->isAnimated());
    // A segment of no length is kept through the round trips and not dropped as empty.
    EXPECT_EQ(track->segment(2)->duration(), 0);
    AnimTrack* camera = trackAt(*scene, 1);
    EXPECT_EQ(camera->trackType(), AnimTrack::kCameraTrack);
    EXPECT_EQ(camera->trackNodeMember(), nullptr) << "an empty trackNode leaves the node unbound";
    const AnimElementCache* cam = camera->segment(0)->elementCaches()[0];
    EXPECT_STREQ(cam->camera()->name(), "Cam");
    EXPECT_EQ(cam->cameraCache().roll, 10.0);
    EXPECT_TRUE(cam->tweakCameraCacheUsed());
    // The camera's own roll of 10 and the tweak's 5 are kept apart, and the used flag is stored
    // along with them.
    EXPECT_EQ(cam->tweakCameraCache().roll, 5.0);
}

// Segments of different versions sit in one track, and each is written back under the version it
// was read with. If writing raised them to the current one, the version 4 rules below would no
// longer apply on the next read.
TEST(AnimTrackFile, OlderSegmentsKeepTheirVersionsAndRules) {
    std::unique_ptr<SceneX> scene = roundTripThreeTimes(fixture("tracks_v4.txt"), StreamMode::Scene);
    ASSERT_EQ(scene->trackCount(), 1);
    AnimTrack* track = trackAt(*scene, 0);
    EXPECT_EQ(track->trackType(), AnimTrack::kObjectTrack) << "Camera with a capital C is no camera";
    ASSERT_EQ(track->segmentCount(), 3);
    EXPECT_EQ(track->segment(0)->versionMajor(), 4);
    EXPECT_EQ(track->segment(0)->versionMinor(), 2);
    // The version 4 rule that zeroes a pivot touches the tweak alone: the start transform of the
    // same cache keeps its pivot z of 3.
    EXPECT_EQ(track->segment(0)->elementCaches()[0]->tweak().pivot().x, 0.0);
    EXPECT_EQ(track->segment(0)->elementCaches()[0]->startTransform().pivot().z, 3.0);
    EXPECT_EQ(track->segment(1)->versionMajor(), 3);
    EXPECT_EQ(track->segment(1)->versionMinor(), 1);
    EXPECT_EQ(track->segment(2)->versionMajor(), 3) << "no version line reads as 3.0";
    EXPECT_EQ(track->segment(2)->versionMinor(), 0);
    EXPECT_STREQ(track->trackNodeMember()->name(), "Box");
}

// The names change on the first write. Object "3" was met first and is written as "0", its parent
// "0" came second and is written as "1". From then on names and indices agree, which is what makes
// the later texts identical.
TEST(AnimTrackFile, PresetTextsNameObjectsByIndexAndRoundTrip) {
    const std::string text = fixture("tracks_preset.txt");
    SceneX first;
    ASSERT_EQ(readSceneText(&first, text, StreamMode::Preset).status, 0);
    EXPECT_EQ(first.objectCount(), 2) << "placeholders 3 and 0, nothing else";
    AnimTrackSegment* pose = trackAt(first, 0)->segment(0);
    EXPECT_STREQ(pose->elementCaches()[0]->object()->name(), "3");
    EXPECT_STREQ(pose->elementCaches()[0]->parent()->name(), "0");
    const std::string written = presetText(&first);
    EXPECT_TRUE(contains(written, "    groupObject \"0\"\n    groupObject \"1\"\n")) << "placeholders by their index";
    EXPECT_TRUE(contains(written, "    object \"0\"\n    parent \"1\"\n")) << written;
    std::unique_ptr<SceneX> last = roundTripThreeTimes(text, StreamMode::Preset);
    EXPECT_EQ(last->objectCount(), 2);
}

TEST(AnimTrackFile, TheTrackWritesItsLinesInOrder) {
    SceneX scene;
    auto* box = new ObjectP(&scene, "Box");
    AnimTrack track(&scene, "Box_AnimTrack", AnimTrack::kWarpTrack);
    track.setTrackNode(box);
    track.setLock(AnimTrack::kLockedByTrack);
    // Adds the node to the track's associated objects, which is where the associatedObject line in
    // the expected text comes from. The lock set above has no line there.
    track.ensureNodeAssociated();
    EXPECT_EQ(bodyText(&track), " name \"Box_AnimTrack\"\n trackType \"warp\"\n vis \"on\"\n solo \"off\"\n"
                                " animType \"per_track\"\n trackNode \"Box\"\n associatedObject \"Box\"\n");
    EXPECT_TRUE(box->isLocked(false)) << "a lock the track holds itself locks the node";
}

// The node line comes first in the text because a switch reaches the object through the node bound
// at that moment. The three switches then show on the box itself.
TEST(AnimTrackFile, SwitchesReadWhileTheNodeIsBoundAreMirroredOntoIt) {
    SceneX scene;
    auto* box = new ObjectP(&scene, "Box");
    AnimTrack track(&scene, "T", 0);
    ASSERT_EQ(readBody(&track, "trackNode \"Box\"\nvis off\nsolo on\nlock on\nend AnimTrack\n").status, 0);
    EXPECT_FALSE(box->isVisible(false));
    EXPECT_TRUE(box->isSolo(false));
    EXPECT_TRUE(box->isLocked(false));
    ASSERT_EQ(readBody(&track, "trackNode \"Nobody\"\nend AnimTrack\n").status, 0);
    EXPECT_EQ(track.trackNodeMember(), box) << "a name of no object leaves the node";
}

// Three ways to fail: a block the track does not take, an end line naming another block, and a
// nested pose whose version is refused. Unknown words for a setting do not fail: "sideways" leaves
// per-track animation and "maybe" reads as solo on.
TEST(AnimTrackFile, ReadFailuresAreTheListedOnes) {
    const char* failing[] = {
        "begin AnimGroup\n",
        "end AnimPose\n",
        "begin AnimPose\nanimVersion \"6.0\"\nend AnimPose\nend AnimTrack\n",
    };
    for (const char* text : failing) {
        SceneX scene;
        AnimTrack track(&scene, "T", 0);
        EXPECT_EQ(readBody(&track, text).status, -1) << text;
    }
    SceneX scene;
    AnimTrack track(&scene, "T", 0);
    EXPECT_EQ(readBody(&track, "animType sideways\nsolo maybe\nend AnimTrack\n").status, 0);
    EXPECT_EQ(track.animType(), AnimTrack::kPerTrack);
    EXPECT_EQ(track.solo(), AnimTrack::kOn);
}

// In the default mode an unknown name is skipped. In a preset the first "Ghost" creates the object
// and the second finds it, leaving one entry and one object.
TEST(AnimTrackFile, AssociatedObjectsMakePlaceholdersOnlyInPresets) {
    SceneX scene;
    AnimTrack track(&scene, "T", 0);
    ASSERT_EQ(readBody(&track, "associatedObject \"Ghost\"\nend AnimTrack\n").status, 0);
    EXPECT_EQ(track.associatedObjects().count(), 0);
    ASSERT_EQ(
        readBody(&track, "associatedObject \"Ghost\"\nassociatedObject \"Ghost\"\nend AnimTrack\n", StreamMode::Preset)
            .status,
        0);
    EXPECT_EQ(track.associatedObjects().count(), 1);
    EXPECT_EQ(scene.objectCount(), 1);
}

TEST(AnimTrackFile, ACopiedTrackClonesItsSegments) {
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>();
    ASSERT_EQ(readSceneText(scene.get(), fixture("tracks_current.txt")).status, 0);
    AnimTrack* source = trackAt(*scene, 0);
    // Declared after the scene it points into, so it is destroyed before that scene.
    AnimTrack copy(scene.get(), "Copy", source);
    ASSERT_EQ(copy.segmentCount(), 3);
    EXPECT_TRUE(copy.segment(1)->isTransition());
    EXPECT_EQ(copy.segment(1)->versionMinor(), 5);
    EXPECT_EQ(copy.segment(0)->elementCaches().count(), 2);
    EXPECT_EQ(copy.solo(), AnimTrack::kSoloGhost);
    // The answer must be the copy's own transition. A lookup that still reached the source's
    // segments would return a different pointer.
    EXPECT_EQ(copy.segmentAtFrame(45, false, nullptr, nullptr), copy.segment(1));
}

} // namespace

namespace {

// Once a node is bound, the states come from it and its ancestors: just the holder is changed
// here, two levels above the track, and yet the track reports off, ghost and locked. The stored
// value answers while there is no node, and the display name switches to the node's in the same
// way.
TEST(AnimTrackFile, TheSwitchesAnswerFromTheNodeAndItsAncestors) {
    SceneX scene;
    auto* holder = new Group(&scene, "Holder");
    auto* box = new ObjectP(&scene, "Box");
    box->setParentByName("Holder");
    AnimTrack track(&scene, "Box_AnimTrack", 0);
    EXPECT_STREQ(track.displayName(), "Box_AnimTrack");
    EXPECT_EQ(track.formatVersion(), 0);
    track.setVisibility(AnimTrack::kOff);
    EXPECT_EQ(track.visibilityState(), AnimTrack::kOff) << "without a node, the stored value";
    track.setTrackNode(box);
    track.setVisibility(AnimTrack::kOn);
    EXPECT_STREQ(track.displayName(), "Box");
    holder->setVisible(false);
    holder->setSoloGhost(true);
    holder->setLocked(true);
    EXPECT_EQ(track.visibilityState(), AnimTrack::kOff);
    EXPECT_EQ(track.soloState(), AnimTrack::kSoloGhost);
    EXPECT_EQ(track.lockState(), AnimTrack::kOn);
    // The track's own lock takes precedence over the locked ancestor, so the reported state
    // changes although the holder stays locked.
    track.setLock(AnimTrack::kLockedByTrack);
    EXPECT_EQ(track.lockState(), AnimTrack::kLockedByTrack);
    auto* pose = new AnimPose(&scene, &track);
    pose->setVersion(4, 2);
    track.appendSegment(pose);
    // The format version follows the segments: 0 while there are none, then 4, the major part of
    // the pose's 4.2.
    EXPECT_EQ(track.formatVersion(), 4);
}

} // namespace

namespace {

// Appends in the order given, which matters because the test below checks positions.
DynArray<SceneMember*> membersOf(std::initializer_list<SceneMember*> list) {
    DynArray<SceneMember*> out;
    for (SceneMember* member : list) out.append(member);
    return out;
}

// New objects after an anchor follow its subtree; its own children go right after it; before it without the after
// flag; at the end without an anchor; the node stays first and nothing is listed twice.
TEST(AnimTrackFile, AssociatedObjectsGoWhereTheAnchorSays) {
    SceneX scene;
    auto* node = new Group(&scene, "Node");
    auto* anchor = new Group(&scene, "Anchor");
    auto* child = new ObjectP(&scene, "Child");
    auto* grandchild = new ObjectP(&scene, "Grandchild");
    child->setParentByName("Anchor");
    grandchild->setParentByName("Child");
    auto* x = new ObjectP(&scene, "X");
    auto* y = new ObjectP(&scene, "Y");
    auto* z = new ObjectP(&scene, "Z");
    AnimTrack track(&scene, "T", 0);
    track.setTrackNode(node);
    // The node is not in this list and still ends up first. The list now reads Node, Anchor,
    // Child, Grandchild.
    track.setAssociatedObjects(membersOf({anchor, child, grandchild}));
    // X is no descendant of the anchor, so it goes past Grandchild. Child is already listed and
    // does not appear a second time.
    track.addAssociatedObjects(membersOf({x, child}), anchor, true);
    track.addAssociatedObjects(membersOf({y}), anchor, false);
    // Without an anchor Z goes to the end, after X, and the repeated X adds nothing.
    track.addAssociatedObjects(membersOf({z, x}), nullptr, true);
    const char* expected[] = {"Node", "Y", "Anchor", "Child", "Grandchild", "X", "Z"};
    // Asserted so that the loop below cannot index past a shorter list.
    ASSERT_EQ(track.associatedObjects().count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(track.associatedObjects()[i].name(), expected[i]) << i;
}

} // namespace
