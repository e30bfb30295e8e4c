// The object manager's selection: selecting by rule and by name, walking the selection (nested walks included),
// the current object, centring, and the synchronisation that tells the open panels.
#include "tests/app/ObjectManagerFixture.h"

#include "document/PlacementOperations.h"
#include "scene/Group.h"

#include <cmath>

namespace {

using Names = std::vector<std::string>;

// Visibility is judged through the parents: UnderHidden was not hidden itself but counts as hidden
// because HiddenParent is. Locked turns up in none of the three results. The second argument
// brings in Top and also Text, although Text hangs under Top.
TEST_F(ObjectManagerTest, SelectAllObjectsTakesShownOrHiddenObjectsAndTopLevelOnlyWhenAsked) {
    ObjectP* top = ObjectP::createNullObject(scene.get(), "Top", 0);
    sphere("Shown", top);
    sphere("Hidden", top)->setVisible(false);
    sphere("Locked", top)->setLocked(true);
    ObjectP* hiddenParent = ObjectP::createNullObject(scene.get(), "HiddenParent", 0);
    hiddenParent->setParentByName("Top");
    hiddenParent->setVisible(false);
    sphere("UnderHidden", hiddenParent);
    ObjectP::createNullObject(scene.get(), "Text", 1)->setParentByName("Top");
    struct Case {
        bool visible, includeTopLevel;
        Names expected;
    } cases[] = {
        {true, false, {"Shown"}},
        {false, false, {"Hidden", "HiddenParent", "UnderHidden"}},
        {true, true, {"Top", "Shown", "Text"}},
    };
    for (const Case& c : cases) {
        // The result is the number of objects in the scene, not the number selected: it is the
        // same for all three cases, while they select one, three and three objects.
        EXPECT_EQ(objects->selectAllObjects(c.visible, c.includeTopLevel), scene->objectCount());
        EXPECT_EQ(selectionNames(), c.expected) << c.visible << c.includeTopLevel;
        // Selecting by rule leaves no current object, even in the first case, where just one
        // object is selected.
        EXPECT_EQ(objects->currentObject(), nullptr);
    }
}

TEST_F(ObjectManagerTest, AnObjectOnALockedTrackIsNotSelectedByName) {
    ObjectP* free = sphere("Free");
    ObjectP* held = sphere("Held");
    trackFor(free);
    trackFor(held)->setLock(AnimTrack::kOn);
    // trackFor() leaves a track's node selected, so the starting selection has to be set after
    // both tracks are made.
    select({free});
    EXPECT_FALSE(objects->selectObjectByName("Held", false));
    EXPECT_FALSE(objects->selectObjectByName("Nobody", false));
    // A locked track and an unknown name are refused alike: the result is false and the old
    // selection stays, although a selection that is not additive was asked for.
    EXPECT_EQ(selectionNames(), Names{"Free"});
    ObjectP* other = sphere("Other");
    // The second argument makes the call additive. Other is first appended behind Free; without
    // the argument, an object that is already selected moves to the front and Free stays; with it
    // again, Other is taken out. All three calls return true, so true does not mean that the
    // object is now selected.
    EXPECT_TRUE(objects->selectObjectByName("Other", true));
    EXPECT_EQ(selectionNames(), (Names{"Free", "Other"}));
    EXPECT_TRUE(objects->selectObjectByName("Other", false)) << "already selected: it comes first";
    EXPECT_EQ(selectionNames(), (Names{"Other", "Free"}));
    EXPECT_TRUE(objects->selectObjectByName("Other", true)) << "additive toggles it off";
    EXPECT_EQ(selectionNames(), Names{"Free"});
    (void)other;
}

// The walk passes over objects without kObjectSelectsAsUnit, whether selected themselves, like
// NotUnit, or reached through their parent, like Part. A group is replaced by its children, and an
// object reached in two ways is given once.
TEST_F(ObjectManagerTest, TheWalkYieldsEachUnitOnceDescendantsAfterTheirParentAndGroupsWithTheirChildren) {
    ObjectP* parent = sphere("Parent");
    ObjectP* unit = sphere("Unit", parent);
    ObjectP* part = sphere("Part", parent);
    part->setObjectFlag(kObjectSelectsAsUnit, false);
    sphere("Inner", unit);
    ObjectP* notUnit = sphere("NotUnit");
    notUnit->setObjectFlag(kObjectSelectsAsUnit, false);
    auto* group = new Group(scene.get(), "G");
    sphere("G1")->setParentByName("G");
    sphere("G2")->setParentByName("G");
    select({parent, unit, notUnit, group});
    // Unit is selected and is also a descendant of Parent, yet it comes once, in its place behind
    // Parent. Inner was not selected and comes in through Unit.
    EXPECT_EQ(walkedNames(), (Names{"Parent", "Unit", "Inner", "G1", "G2"}));
    DynArray<NameRef> expanded;
    // With false as the last argument, descendants that are not selected themselves stay out, so
    // Inner is missing. The group's children are still added, and unlike in the walk the group
    // keeps an entry of its own before them.
    expandSelection(expanded, scene.get(), false);
    Names withoutDescendants;
    for (const NameRef& entry : expanded) withoutDescendants.push_back(entry.name());
    EXPECT_EQ(withoutDescendants, (Names{"Parent", "Unit", "G", "G1", "G2"}));
    EXPECT_EQ(objects->countSelectedObjects(), 5) << "the group itself is not counted, its children are";
    // The first object is what a walk yields first, whatever the selection begins with.
    for (std::initializer_list<SceneMember*> selection :
         {std::initializer_list<SceneMember*>{group, parent}, {notUnit, unit}, {part, group}, {parent}, {notUnit}}) {
        // The expected object is taken from a fresh walk, not written down by hand. {notUnit,
        // unit} has to skip its first entry, and {notUnit} alone yields nothing, which has to give
        // null here.
        select(selection);
        const Names walked = walkedNames();
        Object* first = objects->firstSelectedObject();
        EXPECT_EQ(first != nullptr ? first->name() : std::string("-"), walked.empty() ? "-" : walked[0]);
    }
}

// The place in a walk belongs to the caller's cursor. If counting, asking for the first object or
// the inner walk moved a shared position, the outer loop would skip objects or start over, and the
// names seen would no longer be A to D.
TEST_F(ObjectManagerTest, ACountOrFirstObjectInsideAWalkLeavesTheWalkWhereItWas) {
    // The selection is made on the scene and not synchronised: the walk reads the scene's
    // selection itself.
    for (const char* name : {"A", "B", "C", "D"}) scene->addToSelection(sphere(name), {});
    Names seen;
    SelectionCursor outer;
    while (Object* object = objects->nextSelectedObject(outer)) {
        seen.push_back(object->name());
        EXPECT_EQ(objects->countSelectedObjects(), 4);
        EXPECT_STREQ(objects->firstSelectedObject()->name(), "A");
        SelectionCursor inner;
        int innerCount = 0;
        while (objects->nextSelectedObject(inner)) ++innerCount;
        EXPECT_EQ(innerCount, 4);
    }
    EXPECT_EQ(seen, (Names{"A", "B", "C", "D"}));
}

TEST_F(ObjectManagerTest, AWalkEndsAtAnObjectDeletedAfterItStarted) {
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    select({a, b});
    SelectionCursor walk;
    EXPECT_EQ(objects->nextSelectedObject(walk), a);
    // B goes while the cursor stands on A. The next step has to end the walk instead of handing
    // out a destroyed object, and asking once more must not start it again.
    scene->destroyMember(b);
    EXPECT_EQ(objects->nextSelectedObject(walk), nullptr);
    EXPECT_EQ(objects->nextSelectedObject(walk), nullptr) << "the walk stays at its end";
}

// A null object of type 1 with nothing under it has no character to represent it, so the
// representative is the object itself. It also has no style to offer, so callers have to expect
// null there.
TEST_F(ObjectManagerTest, ATextNullWithoutCharactersStandsForItself) {
    ObjectP* text = ObjectP::createNullObject(scene.get(), "Text", 1);
    select({text});
    objects->syncSelection(true);
    EXPECT_EQ(objects->currentObject(), text);
    EXPECT_EQ(objects->currentRepresentativeObject(), text);
    EXPECT_EQ(objects->currentStyle(), nullptr);
}

// The midpoint goes to the origin: x 100 and 200 have their middle at 150 and become -50 and 50, y
// 50 and 70 become -10 and 10. The sums are therefore 0, while the distance of 100 in x stays.
TEST_F(ObjectManagerTest, CentringWithKeepDepthMovesTheSelectionInXAndYOnly) {
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    a->transform().setTranslate({100, 50, 30});
    b->transform().setTranslate({200, 70, 30});
    select({a, b});
    objects->syncSelection(true);
    // The order matters: the round that keeps the depth has to find z at 30, and the second round
    // then brings it to 0.
    for (bool keepDepth : {true, false}) {
        objects->centerSelectedObjects(keepDepth);
        const Vector3 pa = a->transform().translate(), pb = b->transform().translate();
        EXPECT_NEAR(pa.x + pb.x, 0, 1e-9) << keepDepth;
        EXPECT_NEAR(pa.y + pb.y, 0, 1e-9) << keepDepth;
        EXPECT_NEAR(pb.x - pa.x, 100, 1e-9) << "they move together";
        EXPECT_NEAR(pa.z, keepDepth ? 30 : 0, 1e-9) << keepDepth;
    }
}

// A set is found under more than one spelling: 0 is "Default Set", 2 is "Set 2" and 5 is
// "|VELL_GROUP5". The numbers 3 and 8 have no object of any such name and give -1, as does a
// negative number.
TEST_F(ObjectManagerTest, AViewSetIsMadeCurrentByItsGroupObjectWhenTheSceneHasIt) {
    ObjectP* other = sphere("Other");
    ObjectP* defaultSet = ObjectP::createNullObject(scene.get(), "Default Set", 0);
    ObjectP* second = ObjectP::createNullObject(scene.get(), "Set 2", 0);
    ObjectP* prefixed = ObjectP::createNullObject(scene.get(), "|VELL_GROUP5", 0);
    const struct Case {
        int number;
        int result;
        ObjectP* selected;
    } cases[] = {{-1, -1, other}, {8, -1, other}, {3, -1, other}, {0, 0, defaultSet}, {2, 0, second}, {5, 0, prefixed}};
    for (const Case& c : cases) {
        select({other});
        EXPECT_EQ(selectViewSet(scene.get(), c.number), c.result) << c.number;
        // Success replaces the selection instead of adding to it, so one entry is left in every
        // case. The check also guards the access to entry 0 below.
        ASSERT_EQ(scene->selectionCount(), 1) << c.number;
        EXPECT_EQ(scene->selectionAt(0), c.selected) << c.number << ": a missing set leaves the selection alone";
    }
    EXPECT_EQ(selectViewSet(nullptr, 0), -1);
}

// The number comes from the name of the current object's parent, so "|VELL_GROUP4" gives 4. The
// fallback is given back as soon as one centred object lies outside that parent, the parent is no
// set, or there is no parent or current object.
TEST_F(ObjectManagerTest, CentringTurnsToTheCurrentObjectsSetOnlyWhenItHoldsEveryCentredObject) {
    ObjectP* set = ObjectP::createNullObject(scene.get(), "|VELL_GROUP4", 0);
    ObjectP* plain = ObjectP::createNullObject(scene.get(), "Plain", 0);
    ObjectP* a = sphere("A", set);
    ObjectP* b = sphere("B", set);
    ObjectP* outside = sphere("Outside");
    ObjectP* underPlain = sphere("UnderPlain", plain);
    // Different from the set's number 4, so that a result of 1 can only be the fallback.
    const int fallback = 1;
    const struct Case {
        const char* what;
        std::vector<Object*> centred;
        Object* current;
        int expected;
    } cases[] = {{"all of the set", {a, b}, a, 4},
                 {"one outside it", {a, outside}, a, fallback},
                 {"the current object on top", {outside}, outside, fallback},
                 {"a parent that is no set", {underPlain}, underPlain, fallback},
                 {"no current object", {a}, nullptr, fallback},
                 {"nothing centred", {}, a, fallback}};
    // The last case has a current object inside the set but an empty list. No object contradicts
    // the set there, yet the fallback is wanted, so an empty list does not count as "all of the
    // set".
    for (const Case& c : cases) {
        DynArray<Object*> centred;
        for (Object* object : c.centred) centred.append(object);
        EXPECT_EQ(centredViewSetNumber(centred, c.current, fallback), c.expected) << c.what;
    }
}

// The journal is shared by all panels, so it shows the order across them and not just which were
// told. It has to be attached before the first synchronisation, whose calls are checked.
TEST_F(ObjectManagerTest, SyncTellsThePanelsInOrderOnlyWhenSomethingChanged) {
    openPanels();
    ObjectP* a = sphere("A");
    ObjectP* child = sphere("Child", a);
    select({a});
    objects->syncSelection(false);
    const Names everyPanel = {
        "VellObjectEditorPanel.selectionChanged(0)", "VellObjectListPanel.selectionChanged(3)",
        "VellProfilePanel.setEditedObject(0)",       "VellObjectEditorPanel.setStyle(0)",
        "VellObjectPanel.selectionChanged(0)",       "VellObjectEditorPanel.refreshDrawing(0)",
        "Vell3DPanel.selectionChanged(0)",           "VellPalettePanel.selectionChanged(0)",
        "VellProfilePanel.selectionChanged(0)",      "VellAnimTimelinePanel.selectionChanged(0)",
        "VellAnimControlPanel.selectionChanged(0)",
    };
    EXPECT_EQ(journal, everyPanel) << "the first synchronisation is forced";
    EXPECT_EQ(objects->currentObject(), a);
    EXPECT_EQ(selectionNames(), (Names{"A", "Child"})) << "the current object's descendants join the selection";
    journal.clear();
    // The first call itself added Child to the selection. That addition must not count as a
    // change, or every synchronisation would cause another round of panel updates.
    EXPECT_EQ(objects->syncSelection(false), 0);
    EXPECT_TRUE(journal.empty()) << "nothing changed: no panel is told";

    // The journal is still empty from the check before, so it holds just the calls made for the
    // cleared selection.
    scene->clearSelection(false);
    objects->syncSelection(false);
    EXPECT_EQ(journal, everyPanel) << "nothing selected tells every panel";
    EXPECT_EQ(objects->currentObject(), nullptr);
    EXPECT_EQ(objects->syncedObject(), nullptr);
    // The old list still names A and Child although nothing is selected, so its length does not
    // tell whether there is a selection; the null synced object does. The count is asserted
    // because entry 1 is read next.
    ASSERT_EQ(objects->syncedSelection().count(), 2) << "the synced list keeps its old content";
    EXPECT_EQ(objects->syncedSelection()[1], child);
}

TEST_F(ObjectManagerTest, RefreshWithoutTrackCheckKeepsEmptyTracksButRebuildsAndSyncs) {
    openPanels();
    ObjectP* a = sphere("A");
    // The name is copied because the refreshes below can remove tracks, and the track is looked up
    // by name afterwards.
    const std::string kept = trackFor(a)->name();
    app.trackManager().addTrack("Empty", {}, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
    select({a});
    // What the timeline's rows told the panels while the tracks were made is not the refresh's.
    journal.clear();
    objects->refreshAfterObjectChange(false);
    EXPECT_NE(scene->findTrack("Empty_AnimTrack"), nullptr);
    EXPECT_EQ(objects->currentObject(), a);
    // The length is asserted before entries are read. The first two calls are fixed in order, the
    // row rebuild before the control panel; what follows them is left open.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "VellObjectListPanel.rebuildTrackRows(0)");
    EXPECT_EQ(journal[1], "VellAnimControlPanel.selectionChanged(0)");
    journal.clear();
    // The same call with the track check: Empty has no object and goes, while A's track has one
    // and stays.
    objects->refreshAfterObjectChange(true);
    EXPECT_EQ(scene->findTrack("Empty_AnimTrack"), nullptr) << "the track check removes tracks left without objects";
    EXPECT_NE(scene->findTrack(kept.c_str()), nullptr);
}

} // namespace

namespace {

// The object manager holds a plain pointer to the current object, so it has to drop it whenever
// the object can go, here by undoing its creation and by closing the scene.
TEST_F(ObjectManagerTest, UndoingACreationOrClosingTheSceneLetsGoOfTheCurrentObject) {
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    ASSERT_NE(objects->currentObject(), nullptr);
    EXPECT_GE(app.sceneManager().undo(), 0);
    EXPECT_EQ(scene->findObject("Primitive.1"), nullptr) << "the undo took the sphere away";
    EXPECT_EQ(objects->currentObject(), nullptr);
    Transform moved;
    moved.setTranslate({1, 2, 3});
    // Neither call has a result to check. They have to run through with no current object and no
    // object given, without reaching for the sphere that the undo took away.
    objects->applyTransformToObjects(moved, nullptr);
    objects->syncSelection(false);

    ObjectP* kept = sphere("Kept");
    select({kept});
    objects->syncSelection(false);
    ASSERT_EQ(objects->currentObject(), kept);
    app.sceneManager().closeScene(false, false);
    EXPECT_EQ(objects->currentObject(), nullptr);
    // If the manager still counted as synchronised, an unchanged-looking selection in the next
    // scene could leave the panels showing the closed one.
    EXPECT_FALSE(objects->synchronised()) << "the next synchronisation is forced";
}

} // namespace
