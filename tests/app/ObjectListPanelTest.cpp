// The program's Object List panel: its layer list follows the tracks, a switch click is one undo step, and its
// buttons reach the object manager.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "app/VellTextFileViewer.h"
#include "document/UndoSteps.h"
#include "panels/VellObjectPanels.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPictureButton.h"
#include "animation/VellTrackManager.h"
#include "foundation/Matrix4.h"
#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "tests/scene/SceneTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kinds = setup_panels;

namespace {

// Adds what the panel tests share: a way to reach the live panel through the frame manager, and
// the undo position. Tests compare that position before and after an action, so steps recorded
// during set-up don't matter.
class ObjectListPanelTest : public ObjectManagerTest {
protected:
    // Gives null when the panel is not found or is of another type, so callers assert on the
    // result before using it.
    VellObjectListPanel* openList() {
        openPanels();
        app.frameManager()->setupWindow()->show();
        // The toggle runs just when no panel is found, so a panel that is already there is not
        // toggled a second time.
        if (app.frameManager()->findPanel(kinds::kObjectList) == nullptr)
            app.frameManager()->togglePanel(kinds::kObjectList);
        auto* panel = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(kinds::kObjectList));
        // The rows are built from the tracks as they stand now. An object made after this call
        // needs another rebuild or refresh before a row can be found for it.
        if (panel != nullptr) panel->rebuildTrackRows();
        return panel;
    }
    // The call fills both positions through pointers; the redo value is dropped because the tests
    // compare undo steps alone.
    int undoPosition() {
        int position = 0, redo = 0;
        undoPositionAndCount(scene.get(), &position, &redo);
        return position;
    }
};

TEST_F(ObjectListPanelTest, TheListShowsEachTrackWithItsObjectsAndFollowsTheSelection) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    VellLayerList* list = panel->layerList();
    ASSERT_NE(list, nullptr) << "the list is made with the panel's window";
    EXPECT_EQ(list->id(), VellObjectListPanel::kListId);
    // The sphere's own row sits below its track's and still the count must equal the number of
    // tracks, so with false the nested rows are left out.
    ASSERT_EQ(list->countRows(false), app.trackManager().trackCount());
    Object* sphere = objects->currentObject();
    ASSERT_NE(sphere, nullptr);
    VellLayer* row = list->findRowOfMember(sphere);
    ASSERT_NE(row, nullptr) << "the new sphere has a row below its track's";
    EXPECT_TRUE(row->isSelected()) << "made objects are selected";
    DynArray<NameRef> members;
    panel->collectRowMembers(members);
    // The sphere's track has a node of its own, so at least two members are expected: that node
    // and the sphere.
    EXPECT_GE(members.count(), 2);
    objects->deselectAll();
    // The panel is told of the selection change by hand, with 0 for no geometry change. The row is
    // then looked up again instead of trusting the pointer taken before the refresh.
    panel->selectionChanged(0);
    EXPECT_FALSE(list->findRowOfMember(sphere)->isSelected());
}

TEST_F(ObjectListPanelTest, AVisibilityClickIsOneUndoStep) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    Object* sphere = objects->currentObject();
    VellLayer* row = panel->layerList()->findRowOfMember(sphere);
    ASSERT_NE(row, nullptr);
    // Read after the sphere is made and the panel opened, so that neither can count towards the
    // one step expected from the click.
    const int before = undoPosition();
    // A press and release on the switch, as the mouse gives them.
    ovEvent press;
    press.position.set(10, 10);
    // Press and release share one event at one point, which makes a click without a drag. The pair
    // together must leave one undo step, not one for the press and another for the release.
    row->visibilitySwitch()->onMouseDown(press);
    row->visibilitySwitch()->onMouseUp(press);
    EXPECT_FALSE(sphere->isVisible(false));
    EXPECT_EQ(undoPosition(), before + 1);
    app.sceneManager().undo();
    EXPECT_TRUE(sphere->isVisible(false)) << "undo brings the object back";
}

TEST_F(ObjectListPanelTest, TheNullButtonMakesANullOnATrack) {
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    const int tracks = app.trackManager().trackCount();
    // The event is built as the button's notice and handed straight to the list, so the test
    // covers the command's handling without needing the button's place on screen.
    ovEvent event;
    event.eventKind = ovControl::kNotifyKind;
    event.commandId = VellLayerList::kCreateNull;
    event.value = 0;
    panel->layerList()->onCommand(event);
    Object* made = objects->currentObject();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name(), "Null.1");
    // Not an exact count: the null may go on a track that exists already or on a new one, and both
    // satisfy the test.
    EXPECT_GE(app.trackManager().trackCount(), tracks);
    panel->rebuildTrackRows();
    EXPECT_NE(panel->layerList()->findRowOfMember(made), nullptr);
}

// Two spheres on one track, apart, the second selected with the first.
class ObjectListEditTest : public ObjectListPanelTest {
protected:
    // Leaves both spheres selected, with their world matrices and the first one's parent name
    // recorded as the state that grouping and ungrouping must preserve. The second sphere's
    // placement goes into its track before anything is recorded.
    void makeTwoSpheresApart() {
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        first = objects->currentObject();
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        second = objects->currentObject();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Offset and scale both differ from the first sphere's, so a grouping that loses either
        // one shows up in the second sphere's matrix.
        second->transform().setTranslate({40, 10, -5});
        second->transform().setScale({2, 2, 2});
        // The pose edit is meant for the moved sphere alone, so the first is taken out of the
        // selection until the edit is done.
        scene->clearSelection(true);
        scene->addToSelection(second, {});
        VellTrackManager::PoseEdit edit;
        edit.showMessage = false;
        app.trackManager().applyPoseEdit(edit);
        // Setting the frame that is already current runs the tracks over the scene again. The
        // matrices read next are therefore what the tracks yield, not just what was written to the
        // transform above.
        app.trackManager().setCurrentTime(app.trackManager().currentFrame(), true);
        firstWorld = first->worldMatrix();
        secondWorld = second->worldMatrix();
        // Kept as a copied name, not a pointer, so that it can still be compared after an undo or
        // a deletion has changed the scene's objects.
        firstParent = first->parent()->name();
        scene->clearSelection(true);
        scene->addToSelection(first, {});
        scene->addToSelection(second, {});
        // The selection was changed on the scene directly; this brings the object manager into
        // line with it before a panel command acts on it.
        objects->syncSelection(false);
    }
    // Runs the tracks before comparing, so a command that corrects the transforms but leaves the
    // tracks' stored poses alone fails here. It reads first and second, which must point at live
    // objects: look them up again after a command that may replace them.
    void expectPlacesKept() {
        app.trackManager().setCurrentTime(app.trackManager().currentFrame(), true);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // The tolerance leaves room for rounding when a world matrix is recomputed through
                // a new parent. A failure prints row and column run together: 03 is row 0, column
                // 3.
                EXPECT_NEAR(first->worldMatrix().m[r][c], firstWorld.m[r][c], 1e-9) << r << c;
                EXPECT_NEAR(second->worldMatrix().m[r][c], secondWorld.m[r][c], 1e-9) << r << c;
            }
    }

    Object* first = nullptr;
    Object* second = nullptr;
    Matrix4 firstWorld, secondWorld;
    std::string firstParent;
};

TEST_F(ObjectListEditTest, GroupInTheProgramKeepsPlacementsThroughTheTracksAndOneUndoPutsItBack) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    const int before = undoPosition();
    panel->groupSelectedLayers();
    Object* group = scene->findObject("Group.1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(first->parent(), group);
    EXPECT_EQ(second->parent(), group);
    // The group must take the spheres' old place, under the parent the first one had, and not land
    // at the top of the scene.
    EXPECT_STREQ(group->parent()->name(), firstParent.c_str());
    expectPlacesKept();
    EXPECT_NE(panel->layerList()->findRowOfMember(group), nullptr) << "the rows show the group";
    EXPECT_EQ(undoPosition(), before + 1) << "one undo step";
    app.sceneManager().undo();
    // Looked up by name because the undo may put the objects back as new ones; the pointers from
    // before it are not used again.
    first = scene->findObject("Primitive.1");
    second = scene->findObject("Primitive.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr);
    EXPECT_STREQ(first->parent()->name(), firstParent.c_str());
    // The recorded name is the first sphere's parent, and it serves for the second as well because
    // both were made on the same track.
    EXPECT_STREQ(second->parent()->name(), firstParent.c_str());
}

TEST_F(ObjectListEditTest, UngroupInTheProgramDeletesTheGroupAndKeepsPlacements) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->groupSelectedLayers();
    ASSERT_NE(scene->findObject("Group.1"), nullptr);
    // Grouping worked on the two spheres; ungrouping needs the group itself selected. The manager
    // is synced and the rows rebuilt before the command, because it works on the selected layers.
    scene->clearSelection(true);
    scene->addToSelection(scene->findObject("Group.1"), {});
    objects->syncSelection(false);
    panel->rebuildTrackRows();
    panel->ungroupSelectedLayers(true);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr);
    first = scene->findObject("Primitive.1");
    second = scene->findObject("Primitive.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->parent()->name(), firstParent.c_str());
    expectPlacesKept();
}

TEST_F(ObjectListEditTest, DeletingAGroupsMembersDeletesTheEmptyGroupWhenThePanelsFollow) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->groupSelectedLayers();
    ASSERT_NE(scene->findObject("Group.1"), nullptr);
    scene->clearSelection(true);
    scene->addToSelection(first, {});
    scene->addToSelection(second, {});
    // The members are deleted through the scene, not through the panel. The refresh that follows
    // is what leads the panel to notice the emptied group and remove it.
    scene->deleteSelection(true);
    objects->refreshAfterObjectChange(true);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr) << "the group its rows left empty goes";
    // With the group gone the inner lookup gives null, so this asks that no row is found for a
    // null member.
    EXPECT_EQ(panel->layerList()->findRowOfMember(scene->findObject("Group.1")), nullptr);
}

// A track of the kind on the node (null: none), as a project file may hold it.
AnimTrack* bareTrack(SceneX* scene, const char* name, int type, SceneMember* node) {
    auto* track = new AnimTrack(scene, name, type);
    // Without a node both calls are skipped and the track stays nodeless, the state from which the
    // rebuild must decide whether to make a null.
    if (node != nullptr) {
        track->setTrackNode(node);
        track->ensureNodeAssociated();
    }
    return track;
}

// Copies the names in index order, so a list taken earlier can be compared with the scene after it
// has changed.
std::vector<std::string> objectOrder(SceneX* scene) {
    std::vector<std::string> names;
    for (int i = 0; i < scene->objectCount(); ++i) names.push_back(scene->objectAt(i)->name());
    return names;
}

TEST_F(ObjectListPanelTest, RebuildingNamesTracksAndNodesAndOrdersTheSceneByTheRows) {
    // Made in the reverse of the track order, so that the rows must reorder the scene's objects.
    ObjectP* last = sphere("Plain");
    ObjectP* middle = sphere("Box");
    ObjectP* first = sphere("Ring");
    sphere("Ghost"); // holds the name a nodeless track wants for its null
    struct Case {
        const char* trackName;
        int type;
        SceneMember* node;
        const char* wantTrack;
        const char* wantNode; // null: no row
    };
    // The part before the _AnimTrack ending names the node: Logo_AnimTrack renames the object Ring
    // to Logo. Word has no ending, so the track gains one and Box becomes Word. In _AnimTrack
    // nothing would be left before the ending, so the whole name serves as the base and the track
    // becomes _AnimTrack_AnimTrack. Ghost is taken by another object, so the new null becomes
    // Ghost.1 while its track keeps its name.
    const Case cases[] = {
        {"Logo_AnimTrack", AnimTrack::kObjectTrack, first, "Logo_AnimTrack", "Logo"},
        {"Word", AnimTrack::kObjectTrack, middle, "Word_AnimTrack", "Word"},
        {"_AnimTrack", AnimTrack::kObjectTrack, last, "_AnimTrack_AnimTrack", "_AnimTrack"},
        {"Ghost_AnimTrack", AnimTrack::kObjectTrack, nullptr, "Ghost_AnimTrack", "Ghost.1"},
        {"Spot_AnimTrack", AnimTrack::kLightTrack, nullptr, "Spot_AnimTrack", nullptr},
        {"Lens_AnimTrack", AnimTrack::kCameraTrack, nullptr, "Lens_AnimTrack", nullptr},
    };
    // Filled in table order, so made[i] belongs to cases[i]; the checks below depend on the two
    // staying parallel.
    std::vector<AnimTrack*> made;
    for (const Case& each : cases) made.push_back(bareTrack(scene.get(), each.trackName, each.type, each.node));

    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    VellLayerList* list = panel->layerList();
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].trackName);
        EXPECT_STREQ(made[i]->name(), cases[i].wantTrack);
        SceneMember* node = made[i]->trackNodeMember();
        if (cases[i].wantNode == nullptr) {
            EXPECT_EQ(node, nullptr) << "a camera or light track without its node gets no node and no row";
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->name(), cases[i].wantNode);
        EXPECT_NE(list->findRowOfMember(node), nullptr);
    }
    // Index 3 is the Ghost case, the one object track given no node, so its node can only have
    // come from the rebuild. Adding a case above it shifts this index.
    auto* null = dynamic_cast<ObjectP*>(made[3]->trackNodeMember());
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(null->isHierarchyOpen(false)) << "the new null shows its hierarchy open";
    EXPECT_STREQ(scene->findObject("Ghost")->name(), "Ghost") << "the object holding the name keeps it";

    // Told of a new row order, the rows' objects lead the scene's object list, in row order.
    ovEvent reordered;
    // The same notice the list sends its panel, carrying the list's id and the order-changed code,
    // so no row has to be dragged.
    reordered.eventKind = ovControl::kNotifyKind;
    reordered.commandId = VellObjectListPanel::kListId;
    reordered.value = VellLayerList::kOrderChanged;
    panel->onCommand(reordered);
    std::vector<std::string> rowObjects;
    DynArray<NameRef> members;
    panel->collectRowMembers(members);
    // References without a target and members of other kinds are passed over, because the
    // comparison is with the scene's list of objects.
    for (NameRef& member : members)
        if (auto* target = static_cast<SceneMember*>(member.target()); target && target->kindCode() == kMemberObject)
            rowObjects.push_back(target->name());
    const std::vector<std::string> order = objectOrder(scene.get());
    ASSERT_GE(order.size(), rowObjects.size());
    // Objects without a row, such as Ghost, may follow in the scene's list, so just its first part
    // is compared. The size check above keeps the end of this range inside the list.
    std::vector<std::string> leading(order.begin(), order.begin() + static_cast<long>(rowObjects.size()));
    EXPECT_EQ(leading, rowObjects);
    // Gives the name's index in the scene's order, or the list's length when the name is absent.
    const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("Logo"), at("Word"));
    EXPECT_LT(at("Word"), at("_AnimTrack"));

    // Consistent tracks: a second rebuild (and one more order notice) changes nothing the project holds.
    const std::string before = sceneText(scene.get());
    panel->rebuildTrackRows();
    panel->onCommand(reordered);
    EXPECT_EQ(sceneText(scene.get()), before);
    EXPECT_EQ(objectOrder(scene.get()), order);
}

// A click on View Set button n (0 = the first) as the button reports it, with the modifiers held.
void clickViewSet(VellObjectListPanel* panel, int index, bool shift, bool alt) {
    // The button is picked by its command id, counted up from the first: index 0 sends
    // kFirstViewSetId itself. The index is not checked here, so callers keep it below
    // kViewSetCount.
    ovEvent click;
    click.eventKind = ovControl::kNotifyKind;
    click.commandId = VellObjectListPanel::kFirstViewSetId + index;
    click.value = 0;
    click.shift = shift;
    click.alt = alt;
    panel->onCommand(click);
}

// This fixture can answer message boxes. It is not derived from the one with openList, so the
// steps to open the panel are repeated here.
TEST_F(AnsweredObjectManagerTest, AViewSetStoresAndRecallsTheRowsStatesAndAsksBeforeClearing) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    openPanels();
    app.frameManager()->setupWindow()->show();
    if (app.frameManager()->findPanel(kinds::kObjectList) == nullptr)
        app.frameManager()->togglePanel(kinds::kObjectList);
    auto* panel = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(kinds::kObjectList));
    ASSERT_NE(panel, nullptr);
    panel->rebuildTrackRows();
    Object* sphere = objects->currentObject();
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(panel->viewSetButton(0), nullptr);
    EXPECT_FALSE(panel->viewSetButton(0)->isOn());
    EXPECT_STREQ(panel->viewSetButton(0)->toolTip(),
                 "Click to store the current view and\nlock state for the Object List.");

    // An empty set's click asks for a name (Return takes the proposed one) and stores every row.
    answerWith(VK_RETURN);
    // The answer has to be set before this call, because the click opens the name prompt and does
    // not return until it is answered.
    clickViewSet(panel, 0, false, false);
    ASSERT_TRUE(VellObjectListPanel::isStored(panel->viewSet(0)));
    EXPECT_STREQ(panel->viewSet(0).name(), "ViewSet 1");
    DynArray<VellLayer*> rows;
    panel->layerList()->collectAllRows(rows);
    // The rows are collected with their nested ones, and the set must hold one item for each of
    // them.
    EXPECT_EQ(panel->viewSet(0).itemCount(), rows.count());
    EXPECT_TRUE(panel->viewSetButton(0)->isOn());
    EXPECT_STREQ(panel->viewSetButton(0)->toolTip(), "Click to activate 'ViewSet 1' (reset by Option clicking)");

    // Hidden and locked since: a plain click brings the stored states back.
    sphere->setVisible(false);
    sphere->setLocked(true);
    // No answer is prepared here: a stored set is recalled by a plain click without a prompt.
    clickViewSet(panel, 0, false, false);
    EXPECT_TRUE(sphere->isVisible(false));
    EXPECT_FALSE(sphere->isLocked(false));

    // The set travels with the workspace record, by name.
    VellObjectListPanelUIState state;
    // Captured while the set is still stored; the same record is used at the end to bring the set
    // back after it was cleared.
    panel->captureUIState(state);
    EXPECT_STREQ(state.viewSets[0].name(), "ViewSet 1");
    EXPECT_EQ(state.viewSets[0].itemCount(), rows.count());

    // Alt asks first: "No" keeps the set, "Yes" clears it and every button shows its own tooltip.
    answerWith(VK_ESCAPE);
    clickViewSet(panel, 0, false, true);
    // Stops the test when no box appeared, since back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Would you like to clear this View Set button?"), std::string::npos) << shown.back();
    EXPECT_TRUE(VellObjectListPanel::isStored(panel->viewSet(0)));
    answerWith(VK_RETURN);
    clickViewSet(panel, 0, false, true);
    EXPECT_FALSE(VellObjectListPanel::isStored(panel->viewSet(0)));
    EXPECT_FALSE(panel->viewSetButton(0)->isOn());
    for (int i = 0; i < VellObjectListPanel::kViewSetCount; ++i)
        EXPECT_STREQ(panel->viewSetButton(i)->toolTip(),
                     "Click to store the current view and\nlock state for the Object List.");

    // Restored from the record, the set is back.
    panel->restoreUIState(state);
    EXPECT_TRUE(VellObjectListPanel::isStored(panel->viewSet(0)));
    // The button must follow a set that comes from the record just as it follows one stored by a
    // click.
    EXPECT_TRUE(panel->viewSetButton(0)->isOn());
}

// What the Object List's dump showed, read while the viewer's modal loop starts; the viewer is then closed as its
// Close button closes it.
struct DumpSeen {
    // The hook takes no arguments, so what it sees is left in static members, where the test can
    // still read it after the viewer is gone.
    static inline std::string title;
    static inline int width = 0, height = 0;
    static inline std::vector<std::string> lines;
    static inline std::vector<std::string> files;
    // Must be set before the hook can run, because the hook lists this folder first.
    static inline std::string folder;
    static void atModalStart() {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().string());
        auto* viewer = dynamic_cast<VellTextFileViewer*>(ovWindowFromHandle(GetActiveWindow()));
        if (viewer == nullptr) return;
        title = viewer->title();
        ovRect box;
        viewer->getBounds(box);
        width = box.width();
        height = box.height();
        lines = viewer->displayLines();
        // Posted, not sent: the modal loop is only starting, so the command waits in the queue
        // until the loop takes it and closes the viewer.
        PostMessageA(viewer->nativeHandle(), WM_COMMAND, VellTextFileViewer::kCloseCommand, 0);
    }
};

TEST_F(ObjectListPanelTest, TheDumpShowsTheRowsInTheTextViewerAndLeavesNoFileBehind) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    // The process id gives each test process a folder of its own, so files from a run alongside
    // cannot upset the count of one or the check for emptiness.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("object-list-dump-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because the setenv call below may invalidate the pointer from getenv.
    // After that the pointer serves just to tell an unset variable, which is unset again, from one
    // that was set, even to nothing.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TMPDIR", folder.c_str(), 1);
    DumpSeen::folder = folder.string();
    // Installed just around the dump, so that no other modal window runs it. The dump call returns
    // once the viewer is closed, and the hook is then taken out.
    ovSetModalStartHook(&DumpSeen::atModalStart);
    panel->layerList()->dumpToFile();
    ovSetModalStartHook(nullptr);
    if (previous != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // Read before the folder is removed, and after the viewer has closed, which is when the dump's
    // file must be gone.
    const bool empty = std::filesystem::is_empty(folder);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(DumpSeen::files.size(), 1u) << "the dump was on disk while shown";
    EXPECT_TRUE(empty) << "closing the viewer leaves no file";
    EXPECT_EQ(DumpSeen::title, "Layer List Dump");
    EXPECT_EQ(DumpSeen::width, VellLayerList::kDumpViewerWidth);
    EXPECT_EQ(DumpSeen::height, VellLayerList::kDumpViewerHeight);
    // The search compares whole lines, so the five leading spaces count: they are the indent of a
    // row one level below its track's.
    const std::string sphereLine = std::string("     Name: ") + objects->currentObject()->name();
    EXPECT_NE(std::find(DumpSeen::lines.begin(), DumpSeen::lines.end(), sphereLine), DumpSeen::lines.end())
        << "the sphere is listed below its track's row";
}

} // namespace

namespace {

// ---- what other panels ask of the list

TEST_F(ObjectListPanelTest, TheListSaysWhichObjectsItListsAndShows) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    Object* listed = objects->currentObject();
    ObjectP* loose = sphere("Loose");
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(panel->listsObject(listed));
    EXPECT_TRUE(panel->isObjectShown(listed));
    EXPECT_FALSE(panel->listsObject(loose)) << "an object no track animates has no row";
    EXPECT_FALSE(panel->isObjectShown(loose));
    // The switch is turned off on the row. Being listed and being shown are separate answers, so
    // the first must stay true while the second turns false.
    panel->layerList()->findRowOfMember(listed)->setVisibility(false);
    EXPECT_TRUE(panel->listsObject(listed));
    EXPECT_FALSE(panel->isObjectShown(listed)) << "the row's visibility switch is off";
}

TEST_F(ObjectListPanelTest, AnObjectsSubRowsAreItsChildrenAndAClustersAreClosed) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    Object* parent = objects->currentObject();
    objects->createFlagObject(scene.get(), true, true, 64, nullptr);
    Object* flag = scene->findObject("Flag.1");
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(flag, nullptr);
    // Made after the panel's rows were built, so it can get a row only through the partial rebuild
    // of its parent's sub-rows.
    ObjectP* child = sphere("Moon");
    child->setParentByName(parent->name());
    panel->rebuildObjectSubRows(parent);
    VellLayer* row = panel->layerList()->findRowOfMember(parent);
    ASSERT_NE(row, nullptr);
    // Asserted because childAt(0) below needs a child to exist.
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->childAt(0)->member(), child);
    // Unlike a loose object, the child is listed although it was put on no track: its parent's row
    // carries it.
    EXPECT_TRUE(panel->listsObject(child));

    panel->rebuildObjectSubRows(flag);
    VellLayer* flagRow = panel->layerList()->findRowOfMember(flag);
    ASSERT_NE(flagRow, nullptr);
    EXPECT_FALSE(flagRow->isExpanded()) << "a cluster's row is collapsed";
}

TEST_F(ObjectListPanelTest, ANewFrameOnAPerSegmentTrackRebuildsTheRowsAtTheNextIdlePass) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    VellTrackManager& tracks = app.trackManager();
    // The track still has its default animation type here, so a change of frame must leave no
    // rebuild waiting.
    tracks.setCurrentTime(5, true);
    EXPECT_FALSE(panel->rowsPending()) << "per-track animation lists the same objects at every frame";
    AnimTrack* track = tracks.trackOfObject(objects->currentObject());
    ASSERT_NE(track, nullptr);
    track->setAnimType(AnimTrack::kPerSegment);
    // Frame 6 follows 5 so that the time really changes; the new type is set first because the
    // panel checks it when the frame changes.
    tracks.setCurrentTime(6, true);
    EXPECT_TRUE(panel->rowsPending());
    ObjectP* added = sphere("Later");
    DynArray<SceneMember*> one;
    one.append(added);
    // The object joins the listed sphere's track, so a rebuild would give it a row. That makes its
    // absence below proof that the rebuild has not run yet.
    tracks.moveObjectsToTrack(tracks.trackIndexOfObject(objects->currentObject()), one, nullptr, false, false);
    EXPECT_FALSE(panel->listsObject(added)) << "the rows wait for the idle pass";
    // Called by hand in place of the message loop. The pass must both rebuild the rows and clear
    // the pending mark.
    panel->onIdle();
    EXPECT_FALSE(panel->rowsPending());
    EXPECT_TRUE(panel->listsObject(added));
}

} // namespace
