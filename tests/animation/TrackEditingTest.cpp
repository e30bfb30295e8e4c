// Adding, naming and deleting tracks with their rows.
#include "tests/animation/TimelineFixture.h"

#include "scene/Root.h"

#include <cstring>

TEST(TrackEditing, ACameraTrackStandsFirstAndWarpTracksGoWhereTheyAreAsked) {
    TimelineScene t;
    t.buildTimeline();
    t.objectTrack("A", {t.object("a")});
    t.objectTrack("B", {t.object("b")});
    VellTrackManager::NewTrack options;
    // The empty object list is enough for a camera track: the check at the end of the test finds
    // the scene's camera, "dflt_cam", through it. The default options name no place, yet the track
    // goes in front of A and B, which move to 1 and 2.
    AnimTrack* camera = t.manager.addTrack("Camera", {}, AnimTrack::kCameraTrack, options);
    ASSERT_EQ(t.manager.track(0), camera);
    ASSERT_EQ(t.manager.trackCount(), 3);
    // Camera, A and B fill indices 0 to 2, so index 2 is B and the warp track lands at 3. Track C
    // is added before the check, to show that a later object track does not push the warp track
    // along.
    options.insertAfter = 2;
    AnimTrack* warp = t.manager.addTrack("Warp", {}, AnimTrack::kWarpTrack, options);
    t.objectTrack("C", {t.object("c")});
    EXPECT_EQ(t.manager.track(3), warp) << "a warp track after index 2 lands at 3";
    // The options are reused, so the 2 from above has to be cleared. With -1 the track goes behind
    // the five already there, at index 5.
    options.insertAfter = -1;
    AnimTrack* last = t.manager.addTrack("Warp", {}, AnimTrack::kWarpTrack, options);
    EXPECT_EQ(t.manager.track(t.manager.trackCount() - 1), last);
    EXPECT_NE(warp->warp(), nullptr) << "a warp track owns its warp";
    DynArray<SceneMember*> cameras;
    camera->cameraObjects(cameras);
    ASSERT_EQ(cameras.count(), 1);
    EXPECT_STREQ(cameras[0]->name(), "dflt_cam");
}

TEST(TrackEditing, ANewObjectTrackWithoutTimelineGetsOneSecondOfPose) {
    struct Case {
        int frameEnd;
        double fps;
        const char* expected;
    };
    // The expected range includes both ends. One second at 30 fps is 30 frames, 0 to 29; a
    // timeline ending at 20 cuts that to 0 to 20; at 25 fps the second ends at frame 24.
    for (const Case& c : {Case{300, 30.0, "P0-29"}, Case{20, 30.0, "P0-20"}, Case{300, 25.0, "P0-24"}}) {
        TimelineScene t;
        t.manager.setFrameEnd(c.frameEnd);
        t.manager.setFramesPerSecond(c.fps);
        VellTrackManager::NewTrack options;
        options.firstPose = true;
        AnimTrack* track =
            t.manager.addTrack("Object Track.1", t.list({t.object("a")}), AnimTrack::kObjectTrack, options);
        EXPECT_EQ(TimelineScene::layout(track), c.expected) << c.frameEnd << " " << c.fps;
        ASSERT_EQ(track->segmentCount(), 1);
        EXPECT_EQ(track->segment(0)->elementCaches().count(), 2) << "the node and the object";
    }
}

// An object's name counts as taken as much as a track node's does. The loose object holds "Logo",
// so the first track's node becomes "Logo.1" and the second's "Logo.2", while "Title" is free and
// gets no number. The suffix goes behind the number, giving "Logo.1_AnimTrack".
TEST(TrackEditing, TrackNamesAreUniqueAndCarryTheSuffix) {
    TimelineScene t;
    t.object("Logo");
    AnimTrack* track = t.objectTrack("Logo", {t.object("a")});
    EXPECT_STREQ(track->trackNodeMember()->name(), "Logo.1");
    EXPECT_STREQ(track->name(), "Logo.1_AnimTrack");
    AnimTrack* second = t.objectTrack("Logo", {t.object("b")});
    EXPECT_STREQ(second->trackNodeMember()->name(), "Logo.2");
    AnimTrack* fresh = t.objectTrack("Title", {t.object("c")});
    EXPECT_STREQ(fresh->name(), "Title_AnimTrack");
    EXPECT_STREQ(fresh->trackNodeMember()->name(), "Title");
}

TEST(TrackEditing, ALongNameIsCutInsteadOfOverrunningTheBuffer) {
    TimelineScene t;
    const std::string name(5000, 'x');
    AnimTrack* track = t.objectTrack(name.c_str(), {t.object("a")});
    ASSERT_NE(track, nullptr);
    EXPECT_LE(std::strlen(track->name()), size_t(SceneMember::kMaxNameLength));
    // "_AnimTrack" is 10 characters long. The cut has to shorten the base name and leave the
    // suffix whole, rather than trim the end of the finished name.
    EXPECT_EQ(std::string(track->name()).substr(std::strlen(track->name()) - 10), "_AnimTrack");
    // The same 5000 characters again: once cut, both names would be equal, so what tells the
    // second node apart has to fit within the limit too.
    AnimTrack* again = t.objectTrack(name.c_str(), {t.object("b")});
    EXPECT_STRNE(again->trackNodeMember()->name(), track->trackNodeMember()->name());
    EXPECT_LE(std::strlen(again->name()), size_t(SceneMember::kMaxNameLength));
}

TEST(TrackEditing, DeletingAnObjectTrackAndItsWarpTrackAsksOnceAndDeletesBoth) {
    TimelineScene t;
    t.buildTimeline();
    t.objectTrack("Keep", {t.object("k")});
    AnimTrack* doomed = t.objectTrack("Doomed", {t.object("d")});
    VellTrackManager::NewTrack options;
    // Keep is at 0 and Doomed at 1, so the warp track comes to stand at 2, right behind the object
    // track it goes with.
    t.manager.addTrack("Bend", {}, AnimTrack::kWarpTrack, options);
    doomed->setSelected(true);
    t.manager.track(2)->setSelected(true);
    {
        AlertScript alerts;
        alerts.answerNo = true;
        // Index -1 stands for the selected tracks. Answering No must leave the selection alone as
        // well as the tracks, since the second call below relies on the same two still being
        // selected.
        t.manager.deleteTracks(-1, false, true);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], "\rAre you sure you want to delete the selected tracks and the objects in them?");
        EXPECT_EQ(t.manager.trackCount(), 3) << "No deletes nothing";
    }
    AlertScript alerts;
    t.manager.deleteTracks(-1, false, true);
    EXPECT_EQ(alerts.shown.size(), 1u);
    ASSERT_EQ(t.manager.trackCount(), 1);
    EXPECT_STREQ(t.manager.track(0)->name(), "Keep_AnimTrack");
    EXPECT_EQ(t.scene.findObject("d"), nullptr) << "the track's objects go with it";
    EXPECT_EQ(t.scene.findObject("Doomed"), nullptr);
}

TEST(TrackEditing, AGivenCameraTrackGoesWithoutAQuestionAndTheCameraStays) {
    TimelineScene t;
    t.buildTimeline();
    VellTrackManager::NewTrack options;
    t.manager.addTrack("Camera", {}, AnimTrack::kCameraTrack, options);
    AlertScript alerts;
    // Here an index is given, so nothing needs to be selected. Unlike the object track above,
    // whose objects go with it, a camera track leaves its camera in the scene.
    t.manager.deleteTracks(0, true, false);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(t.manager.trackCount(), 0);
    EXPECT_NE(t.scene.findCamera("dflt_cam"), nullptr);
}

TEST(TrackEditing, EmptyObjectTracksAndTheirWarpTracksAreRemoved) {
    TimelineScene t;
    t.buildTimeline();
    ObjectP* gone = t.object("gone");
    t.objectTrack("Empty", {gone});
    VellTrackManager::NewTrack options;
    t.manager.addTrack("Bend", {}, AnimTrack::kWarpTrack, options);
    t.objectTrack("Full", {t.object("full")});
    DynArray<SceneMember*> removed;
    removed.append(gone);
    // This takes the last object from "Empty" but leaves its node. The node does not count as
    // content, so the track is empty and takes "Bend" with it.
    t.manager.removeObjectsFromTracks(removed);
    // The count goes from 3 to 1, yet the result is false, so a caller cannot tell from it alone
    // that tracks have gone.
    EXPECT_FALSE(t.manager.removeEmptyTracks(false));
    ASSERT_EQ(t.manager.trackCount(), 1);
    EXPECT_STREQ(t.manager.track(0)->name(), "Full_AnimTrack");
}

TEST(TrackEditing, ConfirmingATrackRemovalWithoutAskingNeverAsks) {
    TimelineScene t;
    t.buildTimeline();
    ObjectP* only = t.object("only");
    t.objectTrack("Solo", {only});
    AlertScript alerts;
    EXPECT_TRUE(t.manager.confirmTrackRemoval(-1, t.list({only}), false));
    EXPECT_TRUE(alerts.shown.empty());
    alerts.answerNo = true;
    // The list holds the track's sole object, so removing it would empty the track. The call
    // before this one answered yes without removing anything, which is why the question can still
    // name the track, by its node's name without the suffix.
    EXPECT_FALSE(t.manager.confirmTrackRemoval(-1, t.list({only}), true));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rThis operation will remove the track:\r'Solo'\r\rContinue?");
}

TEST(TrackEditing, AnObjectMovedToATrackTakesItsNodeUnlessItSitsDeeper) {
    TimelineScene t;
    t.buildTimeline();
    ObjectP* loose = t.object("loose");
    ObjectP* parent = t.object("parent");
    ObjectP* deep = t.object("deep");
    AnimTrack* from = t.objectTrack("From", {loose, parent});
    loose->setParentByName("From");
    parent->setParentByName("From");
    deep->setParentByName("parent");
    AnimTrack* to = t.objectTrack("To", {t.object("resident")});
    // "From" is track 0 and "To" is track 1. The pose gives "To" a segment before the moves, so
    // the test can check that a moved object also gets an element in a segment that already
    // exists.
    t.manager.insertPose(1, 0, 29, -1, false);
    t.manager.moveObjectsToTrack(1, t.list({loose}), nullptr, false, false);
    // "deep" hangs under "parent", not directly under the node of "From". It changes track but
    // keeps its parent, so the two end up on different tracks.
    t.manager.moveObjectsToTrack(1, t.list({deep}), nullptr, false, false);
    EXPECT_STREQ(loose->parent()->name(), "To") << "out from under the other track's node";
    EXPECT_STREQ(deep->parent()->name(), "parent") << "deeper in a hierarchy it keeps its parent";
    EXPECT_EQ(t.manager.trackOfObject(loose), to);
    EXPECT_EQ(t.manager.trackOfObject(deep), to);
    EXPECT_NE(AnimTrackSegment::findCacheByObject(to->segment(0)->elementCaches(), loose, nullptr), nullptr);
    EXPECT_NE(t.manager.trackOfObject(parent), to);
    EXPECT_EQ(t.manager.trackOfObject(parent), from);
}

TEST(TrackEditing, UntrackedObjectsGoOnOneNewTrack) {
    TimelineScene t;
    ObjectP* tracked = t.object("tracked");
    t.objectTrack("Old", {tracked});
    t.object("x");
    t.object("y");
    const int before = t.manager.trackCount();
    t.manager.createTracksForUntrackedObjects();
    ASSERT_EQ(t.manager.trackCount(), before + 1);
    // The new track goes behind the existing ones, so the count taken beforehand is its index.
    AnimTrack* made = t.manager.track(before);
    EXPECT_EQ(t.manager.trackOfObject(t.scene.findObject("x")), made);
    EXPECT_EQ(t.manager.trackOfObject(t.scene.findObject("y")), made);
    EXPECT_NE(t.manager.trackOfObject(tracked), made);
    EXPECT_EQ(made->segmentCount(), 1);
}

TEST(TrackDuplication, ATrackAndItsWarpTrackAreCopiedBehindThem) {
    TimelineScene t;
    t.buildTimeline();
    AnimTrack* source = t.laidOut("Logo", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    VellTrackManager::NewTrack options;
    // This gives the warp track a pose, so that its copy has a layout to compare, "P0-29".
    options.firstPose = true;
    t.manager.addTrack("Bend", {}, AnimTrack::kWarpTrack, options);
    t.objectTrack("Other", {t.object("other")});
    int undoSteps = 0;
    t.manager.setSelectionUndoRecorder([&undoSteps](SceneX&) { ++undoSteps; });
    // The object manager's copy: new objects named after the old, on a new track, the scene's last.
    t.manager.setObjectDuplicator([&t](const DynArray<SceneMember*>& objects, const char* name) {
        DynArray<SceneMember*> copies;
        for (SceneMember* object : objects) copies.append(t.object((std::string(object->name()) + " copy").c_str()));
        // The new track lands at index 3, behind Logo, Bend and Other. The manager then has to
        // bring it to 2 and put the warp copy at 3, which leaves "Other" at 4.
        t.manager.addTrack(name, copies, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
        return true;
    });
    t.manager.selectTrackAt(0);
    EXPECT_EQ(t.manager.duplicateSelectedTrack(), 0);
    EXPECT_EQ(undoSteps, 1);
    ASSERT_EQ(t.manager.trackCount(), 5);
    EXPECT_EQ(t.manager.track(0), source);
    AnimTrack* copy = t.manager.track(2);
    AnimTrack* warpCopy = t.manager.track(3);
    EXPECT_EQ(copy->trackType(), AnimTrack::kObjectTrack);
    EXPECT_EQ(warpCopy->trackType(), AnimTrack::kWarpTrack);
    EXPECT_STREQ(t.manager.track(4)->displayName(), "Other");
    EXPECT_EQ(TimelineScene::layout(copy), "P0-9 T10-19 P20-29");
    EXPECT_EQ(TimelineScene::layout(warpCopy), "P0-29");
    Object* copied = t.scene.findObject("Logo object copy");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(t.manager.trackOfObject(copied), copy);
    // The copied segments must refer to the copied object and no longer to the source's; otherwise
    // animating the copy would move the original.
    EXPECT_NE(AnimTrackSegment::findCacheByObject(copy->segment(2)->elementCaches(), copied, nullptr), nullptr);
    EXPECT_EQ(AnimTrackSegment::findCacheByObject(copy->segment(2)->elementCaches(), t.scene.findObject("Logo object"),
                                                  nullptr),
              nullptr);
    EXPECT_STRNE(warpCopy->displayName(), "Bend");
    EXPECT_TRUE(copy->isSelected());
}

TEST(TrackDuplication, TwoSelectedTopLevelMembersAreRefused) {
    TimelineScene t;
    t.buildTimeline();
    t.objectTrack("A", {t.object("a")});
    t.objectTrack("B", {t.object("b")});
    // The selection is made on the tracks' nodes in the scene, not on the tracks. Two of them give
    // no single source, so the call shows one alert, returns -1 and adds nothing.
    t.scene.selectOnly(t.scene.findObject("A"), false);
    t.scene.addToSelection(t.scene.findObject("B"), SelectionOptions{});
    AlertScript alerts;
    EXPECT_EQ(t.manager.duplicateSelectedTrack(), -1);
    EXPECT_EQ(t.manager.trackCount(), 2);
    ASSERT_EQ(alerts.shown.size(), 1u);
}

TEST(TrackEditing, AHostDrivenTrackTakesItsNewNodeFirstAmongItsObjects) {
    // The track's node changes after its objects were listed; a host-driven mode brings the list up to date, the
    // track's own animation leaves it.
    for (int mode : {AnimTrack::kModeOwnAnimation, AnimTrack::kModeHostDriven}) {
        TimelineScene t;
        AnimTrack* track = t.objectTrack("A", {t.object("a")});
        EXPECT_EQ(track->mode(), AnimTrack::kModeOwnAnimation);
        SceneMember* newNode = t.object("b");
        track->setTrackNode(newNode);
        ASSERT_EQ(track->trackNodeMember(), newNode);
        // Changing the node leaves the object list as it was. Without this check the comparison
        // below could pass even if setMode did nothing.
        ASSERT_NE(track->associatedObjects()[0].target(), newNode);
        track->setMode(mode);
        EXPECT_EQ(track->mode(), mode);
        // Both sides are false for the track's own animation and true for the host-driven mode.
        EXPECT_EQ(track->associatedObjects()[0].target() == newNode, mode != AnimTrack::kModeOwnAnimation) << mode;
    }
}
