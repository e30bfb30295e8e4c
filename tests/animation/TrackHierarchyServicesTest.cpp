// What the layer lists ask of the tracks: a track renamed with its node, found by its node's name and moved.
#include <gtest/gtest.h>

#include <string>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

AnimTrack* trackFor(SceneX& scene, ObjectP* node) {
    // The node must already have its final name, because the track's name is built from it here.
    // Constructing the track with the scene is enough for the manager to find it later; no call
    // adds it.
    auto* track = new AnimTrack(&scene, (std::string(node->name()) + "_AnimTrack").c_str(), AnimTrack::kObjectTrack);
    track->setTrackNode(node);
    return track;
}

} // namespace

TEST(TrackHierarchyServices, ATrackRenamedWithItsNodeFollowsTheNameTheNodeTook) {
    SceneX scene;
    ObjectP* logo = ObjectP::createNullObject(&scene, "Logo", 0);
    AnimTrack* track = trackFor(scene, logo);
    ASSERT_EQ(track->renameWithNode("Title"), 0);
    EXPECT_STREQ(logo->name(), "Title");
    EXPECT_STREQ(track->name(), "Title_AnimTrack");
    EXPECT_EQ(scene.findTrack("Logo_AnimTrack"), nullptr);

    ObjectP* other = ObjectP::createNullObject(&scene, "Taken", 0);
    // A refused rename changes nothing: node and track both keep "Title", so the two names cannot
    // drift apart.
    EXPECT_EQ(track->renameWithNode("Taken"), -1) << "another member's name is not taken from it";
    EXPECT_STREQ(logo->name(), "Title");
    EXPECT_STREQ(other->name(), "Taken");
    EXPECT_STREQ(track->name(), "Title_AnimTrack");
}

TEST(TrackHierarchyServices, TracksAreFoundByTheirNodesNamesAndMovedToAnIndex) {
    SceneX scene;
    VellTrackManager tracks;
    tracks.setSceneSource([&scene] { return &scene; });
    for (const char* name : {"One", "Two", "Three"}) trackFor(scene, ObjectP::createNullObject(&scene, name, 0));
    EXPECT_EQ(tracks.findTrackIndexByNodeName("Two"), 1);
    EXPECT_EQ(tracks.findTrackIndexByNodeName("Two_AnimTrack"), -1) << "the node's name, not the track's";
    EXPECT_EQ(tracks.findTrackIndexByNodeName("Four"), -1);
    // Moving shifts the tracks in between: One, Two, Three becomes Three, One, Two.
    ASSERT_EQ(tracks.moveTrack(2, 0), 0);
    EXPECT_EQ(tracks.findTrackIndexByNodeName("Three"), 0);
    EXPECT_EQ(tracks.findTrackIndexByNodeName("One"), 1);
    // With three tracks the valid indices are 0 to 2. A target equal to the count is refused, not
    // taken as the end, and the order stays.
    EXPECT_EQ(tracks.moveTrack(0, 3), -1) << "no track at 3";
    EXPECT_EQ(tracks.findTrackIndexByNodeName("Three"), 0);
}
