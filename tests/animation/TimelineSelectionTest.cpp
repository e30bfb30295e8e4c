// The timeline's selection and what the tracks' switches let the views and the renders draw.
#include "tests/animation/TimelineFixture.h"

#include "animation/AnimElementCache.h"
#include "scene/DAGNode.h"

TEST(TimelineSelection, NextSegmentSkipsSegmentsWithoutFramesAndFallsOffTheEnd) {
    TimelineScene t;
    t.buildTimeline();
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    // Poses that touch keep a transition of no frames between them after an edge drag.
    track->segment(1)->setFrames(10, 0);
    // The second pose now covers 10 to 29 and starts on the same frame as the empty transition, so
    // a search by start frame alone could stop at the wrong one.
    track->segment(2)->setFrames(10, 20);
    t.manager.selectSegmentControl(track->segment(0), true, false);
    // Moves from segment 0 straight to 2, and the old selection is dropped on the way.
    t.manager.selectNextSegment(0, false);
    EXPECT_TRUE(track->segment(2)->isSelected());
    EXPECT_FALSE(track->segment(1)->isSelected());
    EXPECT_FALSE(track->segment(0)->isSelected());
    t.manager.selectNextSegment(0, false);
    EXPECT_TRUE(track->segment(2)->isSelected()) << "nothing follows the last segment";
    // Going back skips the empty transition as well, from 2 to 0.
    t.manager.selectPreviousSegment(0, false);
    EXPECT_TRUE(track->segment(0)->isSelected());
}

TEST(TimelineSelection, ARangeWithNothingSelectedRunsFromTheFirstRow) {
    TimelineScene t;
    t.buildTimeline();
    for (const char* name : {"A", "B", "C", "D"}) t.objectTrack(name, {t.object((std::string(name) + "o").c_str())});
    // No row has been selected yet, so the range has no starting point of its own and takes row 0:
    // rows 0, 1 and 2 are selected and row 3 is not.
    t.manager.selectTrackControl(2, true, true);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(t.manager.track(row)->isSelected(), row <= 2) << row;
    EXPECT_EQ(t.scene.selectionCount(), 3) << "every node of the range joins the selection";
}

TEST(TimelineSelection, SyncingWithAnEmptySceneSelectionKeepsTheCurrentSegment) {
    TimelineScene t;
    t.buildTimeline();
    AnimTrack* track = t.laidOut("Row", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    // Makes the segment active as well as selected. The two states are separate, and the sync
    // below clears only the second.
    t.manager.selectSegmentControl(track->segment(1), true, false);
    ASSERT_TRUE(track->segment(1)->isActive());
    t.scene.clearSelection(false);
    t.manager.syncTimelineWithSelection();
    EXPECT_FALSE(track->isSelected());
    for (AnimTrackSegment* segment : track->segments()) EXPECT_FALSE(segment->isSelected());
    // The active segment outlives an empty selection, so whatever works on the current segment
    // does not lose it when the user clicks on nothing.
    EXPECT_TRUE(track->segment(1)->isActive());
    // Selecting the object selects its row and the segment under the time marker.
    t.manager.storeCurrentFrame(25);
    t.scene.selectOnly(t.scene.findObject("Row object"), false);
    t.manager.syncTimelineWithSelection();
    EXPECT_TRUE(track->isSelected());
    EXPECT_TRUE(track->segment(2)->isSelected());
    EXPECT_TRUE(track->segment(2)->isActive());
}

TEST(TrackVisibility, SwitchesDecideWhatViewsAndRendersDraw) {
    struct Case {
        const char* what;
        // These go to the first and second track; the third keeps its defaults, so what happens to
        // its object comes from the other tracks and its own opacity.
        int firstVis, firstSolo, secondSolo;
        double opacity;
        // The expected answers of isObjectShownInView() and isObjectDrawn(). They part in two
        // rows: a faded object and a ghosted one are shown in views but not drawn in renders.
        bool shown, drawn;
    };
    // The third track's object under the first two tracks' switches.
    const Case cases[] = {
        {"nothing set", AnimTrack::kOn, AnimTrack::kOff, AnimTrack::kOff, 1.0, true, true},
        {"faded out: still shown in views", AnimTrack::kOn, AnimTrack::kOff, AnimTrack::kOff, 0.0, true, false},
        {"one soloed, none ghosted", AnimTrack::kOn, AnimTrack::kOn, AnimTrack::kOff, 1.0, false, false},
        {"one soloed, one ghosted", AnimTrack::kOn, AnimTrack::kOn, AnimTrack::kSoloGhost, 1.0, true, false},
        {"another track hidden", AnimTrack::kOff, AnimTrack::kOff, AnimTrack::kOff, 1.0, true, true},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no switch or hidden flag carries over from the row before.
        TimelineScene t;
        AnimTrack* first = t.objectTrack("First", {t.object("a")});
        AnimTrack* second = t.objectTrack("Second", {t.object("b")});
        t.objectTrack("Third", {t.object("c")});
        first->setVisibility(c.firstVis);
        first->setSolo(c.firstSolo);
        second->setSolo(c.secondSolo);
        Object* third = t.scene.findObject("c");
        third->setOpacity(c.opacity);
        EXPECT_EQ(t.manager.isObjectShownInView(third), c.shown) << c.what;
        EXPECT_EQ(t.manager.isObjectDrawn(third), c.drawn) << c.what;
        t.manager.markHiddenObjects();
        // The flag follows the solo switch alone: it is set in the ghost case although the object
        // is still shown, and not set for an object that has merely faded to opacity 0.
        EXPECT_EQ(third->hasNodeFlag(kNodeAnimationHidden), c.firstSolo == AnimTrack::kOn) << c.what;
        Object* a = t.scene.findObject("a");
        // The first track's own object is flagged only when that track is off; its solo switch
        // hides the others, never itself.
        EXPECT_EQ(a->hasNodeFlag(kNodeAnimationHidden), c.firstVis == AnimTrack::kOff) << c.what;
    }
}

TEST(TrackVisibility, TheAnswersComeFromTheManagerOfTheSceneAsked) {
    // Both scenes live at once and each has an object "o" on a track "Other", so an answer taken
    // from the wrong manager would show up.
    TimelineScene soloed, plain;
    soloed.objectTrack("Solo", {soloed.object("s")})->setSolo(AnimTrack::kOn);
    soloed.objectTrack("Other", {soloed.object("o")});
    plain.objectTrack("Other", {plain.object("o")});
    EXPECT_EQ(VellTrackManager::ofScene(&soloed.scene), &soloed.manager);
    EXPECT_EQ(VellTrackManager::ofScene(&plain.scene), &plain.manager);
    EXPECT_FALSE(soloed.manager.isObjectDrawn(soloed.scene.findObject("o")));
    EXPECT_TRUE(plain.manager.isObjectDrawn(plain.scene.findObject("o")));
}

TEST(TimelineLookups, RowsAndObjectsAreFoundByNameOrderAndPose) {
    TimelineScene t;
    t.buildTimeline();
    AnimTrack* first = t.laidOut("First", {{'P', 0, 9}, {'T', 10, 19}, {'P', 20, 29}});
    AnimTrack* second = t.objectTrack("Second", {t.object("b1"), t.object("b2")});
    EXPECT_EQ(t.manager.trackControlByName("Second"), second);
    // The whole name has to match; a leading part of it finds nothing.
    EXPECT_EQ(t.manager.trackControlByName("Secon"), nullptr);
    EXPECT_EQ(t.manager.soleSegmentOfFirstObjectTrack(), nullptr) << "three segments";
    EXPECT_EQ(t.manager.topObjectOfTrack(1), nullptr) << "the objects are not under the node";
    Object* a = t.scene.findObject("First object");
    // Frame 15 lies inside the transition from 10 to 19, so the cache has to come from segment 0.
    t.manager.storeCurrentFrame(15);
    AnimElementCache* governing = t.manager.elementCacheOfObject(a);
    ASSERT_NE(governing, nullptr);
    EXPECT_EQ(AnimTrackSegment::findCacheByObject(first->segment(0)->elementCaches(), a, nullptr), governing)
        << "on a transition the pose before governs";
    // Frame 500 is far beyond the last segment's end at 29, and there the last pose still governs.
    t.manager.storeCurrentFrame(500);
    EXPECT_EQ(AnimTrackSegment::findCacheByObject(first->segment(2)->elementCaches(), a, nullptr),
              t.manager.elementCacheOfObject(a));
    // Given out of order on purpose: sorting goes by row first, then by the place within the
    // track, which puts b1 before b2.
    DynArray<SceneMember*> members = t.list({t.scene.findObject("b2"), a, t.scene.findObject("b1")});
    t.manager.sortByTrackOrder(members);
    EXPECT_EQ(members[0], a);
    EXPECT_STREQ(members[1]->name(), "b1");
    EXPECT_STREQ(members[2]->name(), "b2");
    DynArray<SceneMember*> all;
    t.manager.collectTracks(all, true);
    EXPECT_EQ(all.count(), 4);
}
