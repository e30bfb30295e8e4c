// A row remembers the track named after its member between layouts: what it answers must stay what a look-up by
// name would give while tracks are renamed, deleted, made again and rewritten in place by an undo.
#include "LayerListFixture.h"

#include "document/UndoSteps.h"
#include "toolkit/ovMenu.h"

namespace layerlisttest {
namespace {

// The grouping the row's Animation Settings menu shows in its second group (3 per track, 4 per segment).
int shownGrouping(VellLayer* row) {
    ovMenu* menu = row->animationMenu();
    if (menu == nullptr) return -1;
    int second = -1;
    menu->currentId(&second);
    return second;
}

TEST_F(LayerListTest, ARowsTrackFollowsRenamesDeletionsAndTracksMadeAgain) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* warpRow = list->findRowOfMember(warp);
    ASSERT_NE(warpRow, nullptr);
    auto* warpTrack = static_cast<AnimTrack*>(scene.findTrack("Warp_AnimTrack"));
    ASSERT_NE(warpTrack, nullptr);
    EXPECT_EQ(warpRow->trackOfMember(), warpTrack);
    EXPECT_EQ(list->countRows(true), 8) << "the warp row takes no space";

    // The track renamed away: no track is named after the row's member, so the row is an ordinary one.
    warpTrack->rename("Bend_AnimTrack");
    EXPECT_EQ(warpRow->trackOfMember(), nullptr);
    EXPECT_EQ(list->countRows(true), 9);
    warpTrack->rename("Warp_AnimTrack");
    EXPECT_EQ(warpRow->trackOfMember(), warpTrack);
    EXPECT_EQ(list->countRows(true), 8);

    // Deleted, then another track of another kind made under the same name.
    scene.destroyMember(warpTrack);
    EXPECT_EQ(warpRow->trackOfMember(), nullptr);
    EXPECT_EQ(list->countRows(true), 9);
    AnimTrack* objectTrack = trackFor(warp, AnimTrack::kObjectTrack, {warp});
    EXPECT_EQ(warpRow->trackOfMember(), objectTrack);
    EXPECT_EQ(list->countRows(true), 9) << "an object track's row shows";

    // The member renamed on its own: the track keeps the old name and is no longer the member's.
    warp->rename("Bent");
    EXPECT_STREQ(warpRow->name(), "Bent");
    EXPECT_EQ(warpRow->trackOfMember(), nullptr);
    warp->rename("Warp");
    EXPECT_EQ(warpRow->trackOfMember(), objectTrack);
}

TEST_F(LayerListTest, AnUndoThatRewritesATrackInPlaceShowsInItsRowAtTheNextRefresh) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* groupRow = list->findRowOfMember(group);
    ASSERT_NE(groupRow, nullptr);
    auto* track = static_cast<AnimTrack*>(scene.findTrack("Group_AnimTrack"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(groupRow->trackOfMember(), track);
    EXPECT_EQ(shownGrouping(groupRow), 3);

    ASSERT_EQ(recordMemberUndo(track, false), 0);
    track->setAnimType(AnimTrack::kPerSegment);
    list->refreshAllRows();
    EXPECT_EQ(shownGrouping(groupRow), 4);

    // The undo copies the recorded track back over the live one, which keeps its place and its name.
    ASSERT_GE(undoSceneStep(&scene), 0);
    ASSERT_EQ(scene.findTrack("Group_AnimTrack"), track) << "the track is rewritten in place";
    EXPECT_EQ(track->animType(), AnimTrack::kPerTrack);
    list->refreshAllRows();
    EXPECT_EQ(groupRow->trackOfMember(), track);
    EXPECT_EQ(shownGrouping(groupRow), 3);

    ASSERT_GE(redoSceneStep(&scene), 0);
    list->refreshAllRows();
    EXPECT_EQ(shownGrouping(groupRow), 4);
}

} // namespace
} // namespace layerlisttest
