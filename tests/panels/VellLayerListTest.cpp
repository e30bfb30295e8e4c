// Tests of VellLayerList: the rows it builds from a project's tracks, its ids, scroll bar and commands.
#include "LayerListFixture.h"
#include "render/RenderItemUnit.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"

namespace {

using layerlisttest::LayerListTest;

constexpr int kEscape = 0x1B;

TEST_F(LayerListTest, TheTracksBecomeRowsInPreOrderNumberedSixteenIdsApart) {
    buildProject();
    makeList();
    buildRows();
    EXPECT_EQ(rowNames(),
              (std::vector<std::string>{"Camera1", "Group", "A", "B", "C", "Caption", "Flag", "Text", "Warp"}));
    DynArray<VellLayer*> rows;
    list->collectAllRows(rows);
    for (int n = 0; n < rows.count(); ++n) {
        EXPECT_EQ(rows[n]->id(), 16 * n) << rows[n]->name();
        EXPECT_EQ(list->rowAtIndex(n), rows[n]);
    }
    EXPECT_EQ(rows[3]->visibilitySwitch()->id(), 16 * 3 + 3) << "B's visibility switch";
    EXPECT_EQ(list->countRows(false), 4) << "one top-level row per track";
    VellLayer* b = list->findRowOfMember(cubeB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->childCount(), 1);
    EXPECT_EQ(b->childAt(0)->member(), cubeC);
    EXPECT_EQ(list->findRowOfMember(cubeA)->depth(), 2) << "laid out one level below the track's row";
}

TEST_F(LayerListTest, TheWarpRowTakesNoSpaceInTheObjectListButShowsOnTheTimeline) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* warpRow = list->findRowOfMember(warp);
    ASSERT_NE(warpRow, nullptr);
    EXPECT_TRUE(warpRow->isHidden());
    EXPECT_EQ(list->visibleIndexOf(warpRow), -1);
    EXPECT_EQ(list->countRows(true), 8);

    makeList(VellLayerList::kTimeline, false);
    buildRows(VellLayer::kTrackRow);
    warpRow = list->findRowOfMember(warp);
    EXPECT_FALSE(warpRow->isHidden());
    EXPECT_GE(list->visibleIndexOf(warpRow), 0);
    EXPECT_EQ(list->buttonCount(), 0);
    EXPECT_EQ(list->scrollBar(), nullptr);
    EXPECT_EQ(list->countRows(true), 4) << "the timeline's track rows keep their children hidden";
}

TEST_F(LayerListTest, TheCameraRowCannotBeDraggedAndTheFlagRowStaysClosed) {
    buildProject();
    makeList();
    buildRows();
    EXPECT_FALSE(list->findRowOfMember(scene.findMember("Camera1"))->isDraggable());
    EXPECT_TRUE(list->findRowOfMember(group)->isDraggable());
    new ObjectP(&scene, "Cloth");
    scene.findObject("Cloth")->setParentByName("Flag");
    buildRows();
    VellLayer* flagRow = list->findRowOfMember(flag);
    EXPECT_FALSE(flagRow->isExpanded());
    EXPECT_TRUE(flagRow->expandSwitch()->isHidden());
}

TEST_F(LayerListTest, ARebuildTakesTheSelectionFromTheScene) {
    buildProject();
    scene.addToSelection(cubeB, {});
    makeList();
    buildRows();
    EXPECT_TRUE(list->findRowOfMember(cubeB)->isSelected());
    EXPECT_FALSE(list->findRowOfMember(cubeA)->isSelected());
    EXPECT_TRUE(list->findRowOfMember(group)->isPartlySelected());
    EXPECT_EQ(list->firstSelectedRow(), list->findRowOfMember(cubeB));
}

struct ScrollCase {
    int shownRows;
    int holderHeight;
    int maximum;
    int page;
};

class LayerListScrollTest : public LayerListTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(LayerListScrollTest, TheScrollBarCoversTheRowsBeyondTheHolder) {
    const ScrollCase c = GetParam();
    makeList(VellLayerList::kObjectList, true, c.holderHeight + VellLayerList::kButtonBarHeight);
    for (int i = 0; i < c.shownRows; ++i) {
        ObjectP* object = ObjectP::createCubeObject(&scene, ("Row" + std::to_string(i)).c_str(), 1, 1, 1);
        list->addTrackRows(object, DynArray<SceneMember*>(), true, false, true, true, VellLayer::kObjectRow);
    }
    list->updateScrollBar();
    EXPECT_EQ(list->scrollBar()->minimum(), 0);
    EXPECT_EQ(list->scrollBar()->maximum(), c.maximum);
    if (c.maximum > 0) {
        EXPECT_EQ(list->scrollBar()->pageSize(), c.page);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LayerListScrollTest,
                         ::testing::Values(ScrollCase{10, 150, 3, 8}, ScrollCase{7, 150, 0, 0},
                                           ScrollCase{0, 150, 0, 0}, ScrollCase{8, 150, 1, 8}));

TEST_F(LayerListTest, ARebuildIntoFewerRowsPlacesThemFromWhereTheScrollBarIsPulledBackTo) {
    makeList(VellLayerList::kObjectList, true, 150 + VellLayerList::kButtonBarHeight);
    const auto rebuildWith = [this](int rows) {
        list->removeAllRows();
        const VellLayerList::RowBatch batch(*list);
        for (int i = 0; i < rows; ++i) {
            const std::string name = "Row" + std::to_string(i);
            SceneMember* object = scene.findObject(name.c_str());
            if (object == nullptr) object = ObjectP::createCubeObject(&scene, name.c_str(), 1, 1, 1);
            list->addTrackRows(object, DynArray<SceneMember*>(), true, false, true, true, VellLayer::kObjectRow);
        }
    };
    rebuildWith(30);
    list->scrollBar()->setPosition(list->scrollBar()->maximum());
    list->layoutRows();
    ASSERT_GT(list->scrollBar()->position(), 10);

    rebuildWith(12);
    const int position = list->scrollBar()->position();
    EXPECT_EQ(position, list->scrollBar()->maximum());
    ASSERT_GT(position, 0);
    // The first row in view is the one the bar stands at, placed at the top of the holder, and the one above it
    // just out of view above.
    ovRect bounds;
    list->rowAtVisibleIndex(position)->getBounds(bounds);
    EXPECT_EQ(bounds.top(), 0);
    list->rowAtVisibleIndex(position - 1)->getBounds(bounds);
    EXPECT_EQ(bounds.top(), -VellLayer::kRowHeight);
}

TEST_F(LayerListTest, ValuesBelowMinusAThousandAreNotHandledButAStartOfChangeTakesTheUndoRecord) {
    buildProject();
    makeList();
    buildRows();
    EXPECT_FALSE(command(VellLayerList::kDelete, -1001));
    EXPECT_TRUE(host->calls.empty());
    const int b = list->indexOfRow(list->findRowOfMember(cubeB));
    EXPECT_FALSE(command(16 * b + VellLayer::kVisibility, ovControl::kChangeStarts));
    EXPECT_EQ(host->undoMembers, (std::vector<std::string>{"B"}));
}

TEST_F(LayerListTest, WithoutRowsEveryIdIsTheListsOwn) {
    makeList();
    // A row id with no rows names nothing: the list-level table has no such id.
    EXPECT_TRUE(command(16 * 3 + VellLayer::kVisibility, -102));
    EXPECT_TRUE(ownerHeard().empty());
    const int beeps = kinemora::win::beepCount();
    EXPECT_TRUE(command(VellLayerList::kDelete, 0));
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1) << "nothing to delete";
    EXPECT_TRUE(command(VellLayerList::kCreateNull, 0));
    EXPECT_TRUE(host->called("createNullObject(0)"));
}

TEST_F(LayerListTest, DeleteWithAValueAsksNothingAndWithZeroAsksAndNoChangesNothing) {
    buildProject();
    scene.addToSelection(cubeA, {});
    makeList();
    buildRows();
    answerAlertsWith(kEscape);
    command(VellLayerList::kDelete, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Would you like to delete the current selection?"), std::string::npos);
    EXPECT_FALSE(host->called("deleteSelectedObjects(0)")) << "No changes nothing";
    command(VellLayerList::kDelete, 1);
    EXPECT_EQ(shown.size(), 1u) << "asks nothing";
    EXPECT_TRUE(host->called("deleteSelectedObjects(0)"));
    EXPECT_TRUE(host->called("refreshPanel(1)"));
    EXPECT_EQ(ownerHeard().back(), VellLayerList::kSelectionChanged);
}

TEST_F(LayerListTest, ALatheButtonRefusedShowsItsMessage) {
    makeList();
    host->latheMade = false;
    answerAlertsWith(0x0D);
    command(VellLayerList::kCreateLathe, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Select a Track Layer and try again."), std::string::npos);
}

TEST_F(LayerListTest, TheButtonBarHoldsItsButtonsFromTheRight) {
    makeList();
    EXPECT_EQ(list->buttonCount(), 10);
    ovRect del, ungroup;
    list->buttonWithId(VellLayerList::kDelete)->getBounds(del);
    list->buttonWithId(VellLayerList::kUngroup)->getBounds(ungroup);
    EXPECT_EQ(del.left(), kWidth - 40);
    EXPECT_EQ(del.top(), kHeight - 22);
    EXPECT_EQ(ungroup.left(), kWidth - 64);
    EXPECT_EQ(std::string(list->buttonWithId(VellLayerList::kCreateNull)->toolTip()).rfind("Create a 3D Null", 0), 0u);
    makeList(VellLayerList::kRenderQueue);
    EXPECT_EQ(list->buttonCount(), 3);
    EXPECT_NE(list->buttonWithId(VellLayerList::kAddCurrentProject), nullptr);
}

TEST_F(LayerListTest, ASwitchOfASelectedRowPassesVisibilityButNotTrackSolo) {
    buildProject();
    makeList(VellLayerList::kTimeline, false);
    buildRows(VellLayer::kTrackRow);
    VellLayer* camera = list->findRowOfMember(scene.findMember("Camera1"));
    VellLayer* groupRow = list->findRowOfMember(group);
    VellLayer* text = list->findRowOfMember(textNull);
    for (VellLayer* row : {camera, groupRow, text})
        static_cast<AnimTrack*>(scene.findTrack((std::string(row->name()) + "_AnimTrack").c_str()))->setSelected(true);
    groupRow->setVisibility(false);
    command(groupRow->id() + VellLayer::kVisibility, -102);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(textNull->isVisible(false)) << "the model follows the switch";
    EXPECT_FALSE(camera->isVisible());
    groupRow->setTrackSoloGhost(true, false);
    command(groupRow->id() + VellLayer::kTrackSolo, -102);
    EXPECT_FALSE(text->isTrackSolo());
    EXPECT_FALSE(textNull->isSolo(false));
    EXPECT_TRUE(group->isSolo(false));
}

TEST_F(LayerListTest, ADragAcrossASwitchColumnCopiesTheSwitch) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* a = list->findRowOfMember(cubeA);
    a->setLocked(true);
    command(a->id() + VellLayer::kLock, 2);
    EXPECT_TRUE(cubeB->isLocked(false));
    EXPECT_TRUE(cubeC->isLocked(false));
    EXPECT_FALSE(textNull->isLocked(false));
    command(a->id() + VellLayer::kLock, -1);
    EXPECT_TRUE(group->isLocked(false)) << "dragged upwards";
    EXPECT_EQ(ownerHeard().back(), VellLayerList::kSelectionChanged);
}

TEST_F(LayerListTest, AStaleIdFromAnotherRowIsIgnored) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* a = list->findRowOfMember(cubeA);
    VellLayer* b = list->findRowOfMember(cubeB);
    a->setVisibility(false);
    // B sends with the id A holds now, as a row whose ids were given before the last layout would.
    list->holder()->setSender(b);
    command(a->id() + VellLayer::kVisibility, 1);
    list->holder()->setSender(nullptr);
    EXPECT_TRUE(cubeB->isVisible(false));
    EXPECT_TRUE(ownerHeard().empty());
}

TEST_F(LayerListTest, RowsPastTheIdRangeTakeNoIdAndTheirCommandsBeep) {
    makeList(VellLayerList::kTimeline, false);
    constexpr int kRows = 62501;
    VellLayer* row = list->createRow(VellLayer::kObjectRow);
    list->appendRow(row);
    int next = 16 * (kRows - 2);
    row->assignIds(next);
    EXPECT_EQ(row->id(), 16 * (kRows - 2));
    row->assignIds(next);
    EXPECT_EQ(row->id(), VellLayer::kNoId) << "row 62500 would decode to the scroll bar's id";
    EXPECT_EQ(row->visibilitySwitch()->id(), VellLayer::kNoId);
    const int beeps = kinemora::win::beepCount();
    EXPECT_TRUE(command(VellLayer::kNoId, 0));
    EXPECT_EQ(kinemora::win::beepCount(), beeps + 1);
}

TEST_F(LayerListTest, ARenderItemsStatusPictureGoesToZeroAndBackToItsCompletedStatus) {
    makeList(VellLayerList::kRenderQueue);
    VellLayer* row = list->createRow(VellLayer::kRenderRow);
    auto* item = new RenderItemUnit(false);
    item->Status = RenderItemUnit::kRenderedOK;
    item->CompletedStatus = RenderItemUnit::kRenderedOK;
    row->setRenderItem(item);
    list->appendRow(row);
    list->layoutRows();
    command(row->id() + VellLayer::kRenderStatus, 0);
    EXPECT_EQ(item->Status, RenderItemUnit::kNotRendered);
    EXPECT_FALSE(row->statusPicture(0)->isHidden());
    EXPECT_TRUE(row->statusPicture(2)->isHidden());
    command(row->id() + VellLayer::kRenderStatus, 0);
    EXPECT_EQ(item->Status, RenderItemUnit::kRenderedOK);
    EXPECT_FALSE(row->statusPicture(2)->isHidden());
    EXPECT_TRUE(host->called("saveRenderList(0)"));
}

TEST_F(LayerListTest, RemovingAllRowsReleasesTheMouseAndTheFocusOfARow) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* b = list->findRowOfMember(cubeB);
    b->captureMouse();
    ovSetFocus(b->visibilitySwitch());
    ASSERT_EQ(GetCapture(), b->nativeHandle());
    list->removeAllRows();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(ovFocusedWindow(), owner.get());
    EXPECT_EQ(list->countRows(false), 0);
}

TEST_F(LayerListTest, ClickingTheEmptySpaceDeselectsThroughTheObjectManager) {
    buildProject();
    makeList();
    buildRows();
    command(VellLayerList::kHolderId, VellLayerHolder::kClickedEmptySpace);
    EXPECT_TRUE(host->called("deselectAll(0)"));
    EXPECT_TRUE(host->called("refreshPanel(2)"));
    EXPECT_TRUE(host->called("refreshPanel(14)"));
}

TEST_F(LayerListTest, ATracksObjectsHaveTheirDepthsInTheSceneInWhateverOrderTheTrackListsThem) {
    // Top > Mid > Low > Leaf, and Other under Top; the track lists Low first, without its ancestors, then Leaf,
    // then Other, then Mid, so that the depths met along the way do not tell the depths that follow.
    ObjectP* head = ObjectP::createNullObject(&scene, "Head", 0);
    ObjectP::createNullObject(&scene, "Top", 0);
    ObjectP* mid = ObjectP::createNullObject(&scene, "Mid", 0);
    ObjectP* low = ObjectP::createNullObject(&scene, "Low", 0);
    ObjectP* leaf = ObjectP::createCubeObject(&scene, "Leaf", 1, 1, 1);
    ObjectP* other = ObjectP::createCubeObject(&scene, "Other", 1, 1, 1);
    mid->setParentByName("Top");
    low->setParentByName("Mid");
    leaf->setParentByName("Low");
    other->setParentByName("Top");
    trackFor(head, AnimTrack::kObjectTrack, {head, low, leaf, other, mid});
    makeList();
    buildRows();
    // Rows nest by the objects' depths in the scene: Leaf below Low, the others beside Low below the track's row.
    const std::pair<ObjectP*, int> expected[] = {{low, 2}, {leaf, 3}, {other, 2}, {mid, 2}};
    for (const auto& [object, depth] : expected) {
        VellLayer* row = list->findRowOfMember(object);
        ASSERT_NE(row, nullptr) << object->name();
        EXPECT_EQ(row->depth(), depth) << object->name();
    }
    EXPECT_EQ(list->findRowOfMember(low)->childCount(), 1);
}

TEST(LayerRowFunctions, NestingDepthCountsTheAncestorsBelowTheRoot) {
    SceneX scene;
    ObjectP* top = ObjectP::createNullObject(&scene, "Top", 0);
    ObjectP* mid = ObjectP::createNullObject(&scene, "Mid", 0);
    ObjectP* low = ObjectP::createNullObject(&scene, "Low", 0);
    mid->setParentByName("Top");
    low->setParentByName("Mid");
    EXPECT_EQ(nestingDepth(top), 0);
    EXPECT_EQ(nestingDepth(low), 2);
    EXPECT_EQ(nestingDepth(nullptr), 0);
    int w = 0, h = 0, indent = 0;
    layerRowMetrics(&w, &h, &indent);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(indent, 12);
}

} // namespace

namespace {

TEST_F(LayerListTest, TheHolderTakesOnlyRowsAndRowsDroppedOnItAskForANewTrack) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* a = list->findRowOfMember(cubeA);
    ovEvent event;
    EXPECT_TRUE(list->holder()->dragEnter(a, event));
    EXPECT_FALSE(list->holder()->dragEnter(list->buttonWithId(VellLayerList::kDelete), event)) << "not a row";
    list->holder()->drop(a, event);
    EXPECT_TRUE(host->called("newObjectTrackFromTimeline(0)"));
    EXPECT_TRUE(host->called("syncSelection(0)"));
}

} // namespace

namespace {

TEST_F(LayerListTest, BuildingTheRowsLeavesTheScenesHierarchyAsItIs) {
    // A track whose node is a null of its own, animating an object that stands at the top of the scene.
    ObjectP* head = ObjectP::createNullObject(&scene, "Object Track.1", 0);
    ObjectP* text = ObjectP::createNullObject(&scene, "TextBlock.1", 1);
    ObjectP* glyph = ObjectP::createCubeObject(&scene, "T", 1, 1, 1);
    glyph->setParentByName("TextBlock.1");
    trackFor(head, AnimTrack::kObjectTrack, {head, text, glyph});
    makeList();
    buildRows();
    buildRows();
    EXPECT_TRUE(text->isTopLevel()) << "listed below the track's row, not moved under its node";
    EXPECT_EQ(glyph->parent(), text);
    VellLayer* headRow = list->findRowOfMember(head);
    ASSERT_EQ(headRow->childCount(), 1);
    EXPECT_EQ(headRow->childAt(0)->member(), text);
    EXPECT_EQ(headRow->childAt(0)->childAt(0)->member(), glyph);
}

} // namespace
