// A rebuilt list takes the rows of the last build again instead of making new ones: each must then show its new
// member exactly as a row made for it would, and the rows the rebuild does not take go.
#include "LayerListFixture.h"

#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace layerlisttest {
namespace {

std::string onOrOff(const ovPictureButton* button) {
    if (button == nullptr) return "-";
    if (button->isHidden()) return "hidden";
    return std::string("shown ") + (button->isOn() ? "on" : "off") + (button->isDisabled() ? " disabled" : "");
}

// What a user can see of a row, and what the list reads of it, in one line.
std::string describe(VellLayer* row) {
    std::string line = std::string(row->name()) + " id " + std::to_string(row->id()) + " depth " +
                       std::to_string(row->depth()) + (row->isDraggable() ? " draggable" : "") +
                       (row->isWarpTrack() ? " warp" : "") + (row->isTrackHead() ? " head" : "") +
                       (row->childrenHidden() ? " closed" : "") + (row->isSelected() ? " selected" : "") +
                       (row->isPartlySelected() ? " partly" : "") + (row->isHidden() ? " hidden" : "");
    ovRect bounds;
    row->getBounds(bounds);
    line += " at " + std::to_string(bounds.left()) + "," + std::to_string(bounds.top());
    // A row that takes no space shows nothing; asking for its switches would make them.
    if (row->isHidden()) return line;
    line += " expand " + onOrOff(row->expandSwitch()) + " visibility " + onOrOff(row->visibilitySwitch()) + " lock " +
            onOrOff(row->lockSwitch()) + " link " + onOrOff(row->linkSwitch()) + " children " +
            onOrOff(row->selectChildrenButton()) + " editor " + onOrOff(row->editorVisibilitySwitch());
    if (ovTriPictureButton* solo = row->trackSoloSwitch())
        line += " solo " + std::to_string(solo->state()) + (solo->isDisabled() ? " disabled" : "");
    if (ovTriPictureButton* solo = row->editorSoloSwitch()) line += " editor solo " + std::to_string(solo->state());
    if (ovMenu* menu = row->animationMenu()) {
        line += menu->isHidden() ? " menu hidden" : " menu";
        for (int i = 0; i < menu->itemCount(); ++i) line += std::string(" [") + menu->itemText(i) + "]";
        line += " at " + std::to_string(menu->currentIndex());
    }
    return line;
}

class LayerRowReuseTest : public LayerListTest {
protected:
    // The rows of the scene's tracks taken last first, so that each row of the last build comes back for another
    // member.
    void buildRowsInReverse(VellLayerList& target, int kind) {
        target.removeAllRows();
        const VellLayerList::RowBatch batch(target);
        for (int i = scene.trackCount() - 1; i >= 0; --i) {
            auto* track = static_cast<AnimTrack*>(scene.trackAt(i));
            DynArray<SceneMember*> members;
            track->collectObjects(members, 0.0);
            const int type = track->trackType();
            target.addTrackRows(track->trackNodeMember(), members, true, type == AnimTrack::kWarpTrack,
                                type == AnimTrack::kObjectTrack || type == AnimTrack::kWarpTrack,
                                type == AnimTrack::kObjectTrack, kind);
            if (type == AnimTrack::kCameraTrack) target.topRowAt(target.countRows(false) - 1)->setDraggable(false);
        }
    }
    static std::vector<std::string> describeAll(const VellLayerList& target) {
        DynArray<VellLayer*> rows;
        target.collectAllRows(rows);
        std::vector<std::string> lines;
        for (VellLayer* row : rows) lines.push_back(describe(row));
        return lines;
    }
};

TEST_F(LayerRowReuseTest, ARowTakenAgainShowsItsNewMemberAsANewRowWould) {
    for (const int kind : {static_cast<int>(VellLayer::kObjectRow), static_cast<int>(VellLayer::kTrackRow)}) {
        SCOPED_TRACE(kind);
        if (kind == VellLayer::kObjectRow) buildProject();
        makeList(kind == VellLayer::kObjectRow ? VellLayerList::kObjectList : VellLayerList::kTimeline);
        buildRows(kind);
        // Rows with their windows made, in states the next build must not keep: the camera row selected and
        // locked, the group's row partly selected below and opened out.
        list->topRowAt(0)->setRowSelected(true);
        list->topRowAt(0)->setLocked(true);
        scene.addToSelection(cubeC, {});
        list->refreshAllRows();
        buildRowsInReverse(*list, kind);

        VellLayerList fresh(ovRect(0, 0, kWidth, kHeight), owner.get(), 3,
                            kind == VellLayer::kObjectRow ? VellLayerList::kObjectList : VellLayerList::kTimeline,
                            true);
        fresh.setBounds(ovRect(0, 0, kWidth, kHeight));
        buildRowsInReverse(fresh, kind);
        const std::vector<std::string> reused = describeAll(*list), made = describeAll(fresh);
        ASSERT_EQ(reused.size(), made.size());
        for (size_t i = 0; i < reused.size(); ++i) EXPECT_EQ(reused[i], made[i]);
        list->topRowAt(0)->setLocked(false);
        scene.clearSelection(false);
    }
}

TEST_F(LayerRowReuseTest, TheRowsARebuildDoesNotTakeGo) {
    buildProject();
    makeList();
    buildRows();
    const int windowsBefore = list->holder()->children().count();
    DynArray<VellLayer*> rows;
    list->collectAllRows(rows);
    const int rowsBefore = rows.count();
    list->removeAllRows();
    {
        const VellLayerList::RowBatch batch(*list);
        auto* track = static_cast<AnimTrack*>(scene.trackAt(2));
        DynArray<SceneMember*> members;
        track->collectObjects(members, 0.0);
        list->addTrackRows(track->trackNodeMember(), members, true, false, true, true, VellLayer::kObjectRow);
    }
    ASSERT_EQ(list->countRows(true), 1);
    EXPECT_EQ(list->holder()->children().count(), windowsBefore - (rowsBefore - 1));
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Text"});
}

TEST_F(LayerRowReuseTest, AClearedListHoldsNoNameOfTheSceneItShowed) {
    auto own = std::make_unique<SceneX>();
    ObjectP* null = ObjectP::createNullObject(own.get(), "Lone", 0);
    makeList();
    {
        list->removeAllRows();
        const VellLayerList::RowBatch batch(*list);
        list->addTrackRows(null, DynArray<SceneMember*>(), true, false, true, true, VellLayer::kObjectRow);
    }
    ASSERT_EQ(list->countRows(false), 1);
    list->removeAllRows();
    // The scene goes before the list, as at File > New: the kept rows must not release names of its table.
    own.reset();
    list.reset();
    SUCCEED();
}

} // namespace
} // namespace layerlisttest
