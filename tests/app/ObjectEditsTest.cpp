// Materials, styles, transforms and conversions applied to the selection, with their questions, messages and
// undo steps.
#include "tests/app/ObjectManagerFixture.h"

#include "app/AppSetupActions.h"
#include "app/StyleSettingEdit.h"
#include "app/SwatchBinHooks.h"
#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileLibrary.h"
#include "extrude/ProfileT.h"
#include "panels/VellObjectPanels.h"
#include "panels/materials/VellSwatchBinPanel.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/MaterialStack.h"
#include "scene/SceneMaterial.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

#include <algorithm>
#include <functional>

namespace kw = kinemora::win;

namespace {

using Names = std::vector<std::string>;

// Most tests follow one pattern: select objects, sync the manager, apply an edit, then compare the
// number of undo steps with the number before. An edit that is declined or changes nothing must
// not add a step.
class ObjectEditsTest : public AnsweredObjectManagerTest {
protected:
    // An empty stack gives an empty string instead of null, so the result can go straight into a
    // string comparison. The text belongs to the material and should be used at once.
    const char* partMaterial(Object* object, int part) {
        SceneMaterial* first = object->ensureMaterialStack(part, true)->firstMaterial();
        return first != nullptr ? first->name() : "";
    }

    // The name is given after creation and matters later: styles made for a single object take
    // their name from it, as in "Obj.1-style.1".
    ObjectX* vectorObject(const char* name) {
        ObjectX* made = objects->createVectorOrLatheObject(false, scene.get(), false, nullptr, true, false, false);
        made->rename(name);
        return made;
    }
};

TEST_F(ObjectEditsTest, DockThreeAsksOnceForDifferingMaterialsAndNoChangesNothing) {
    new MaterialX(scene.get(), "Gold");
    new MaterialX(scene.get(), "Red");
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    ObjectP* c = sphere("C");
    // Only A gets "Red" in this dock. The three objects now differ there, which is what brings up
    // the question.
    a->assignMaterial(2, "Red", true);
    select({a, b, c});
    objects->syncSelection(true);
    const NameRef gold(&scene->nameTable(), "Gold");
    const int before = undoSteps();

    answerWith(VK_ESCAPE);
    EXPECT_FALSE(objects->applyMaterialToSelection(2, gold, true, true));
    // Docks are counted from 0 in the code and from 1 in the message, so index 2 is shown as dock
    // number 3. By the same count index 6 would be a seventh dock.
    EXPECT_EQ(shown, Names{"\rReplace the material in dock number 3 for all selected objects?"});
    EXPECT_STREQ(partMaterial(a, 2), "Red");
    EXPECT_STRNE(partMaterial(b, 2), "Gold");
    EXPECT_EQ(undoSteps(), before) << "a declined edit records nothing";

    // Messages pile up in `shown`, so it is emptied before the second try to count that try's
    // questions alone.
    shown.clear();
    answerWith(VK_RETURN);
    EXPECT_TRUE(objects->applyMaterialToSelection(2, gold, true, true));
    EXPECT_EQ(shown.size(), 1u) << "at most one question";
    for (Object* object : {static_cast<Object*>(a), static_cast<Object*>(b), static_cast<Object*>(c)})
        EXPECT_STREQ(partMaterial(object, 2), "Gold") << object->name();
    // Three objects were changed in a single step, so one undo covers the whole edit.
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_FALSE(objects->applyMaterialToSelection(6, gold, true, false)) << "there is no seventh dock";
}

TEST_F(ObjectEditsTest, NullsAreNeverAskedAboutAndTheirOwnersTakeTheMaterial) {
    new MaterialX(scene.get(), "Gold");
    ObjectP* null = ObjectP::createNullObject(scene.get(), "N", 0);
    ObjectP* group = ObjectP::createNullObject(scene.get(), "G", 0);
    group->setPrimitiveType(kPrimitiveGroupNull);
    null->assignMaterial(0, "defaultMtl", true);
    select({null, group});
    objects->syncSelection(true);
    // Escape would decline a question. Since the edit succeeds and `shown` stays empty, no
    // question was put, although only one of the two nulls was given a material beforehand.
    answerWith(VK_ESCAPE);
    EXPECT_TRUE(objects->applyMaterialToSelection(0, NameRef(&scene->nameTable(), "Gold"), true, true));
    EXPECT_TRUE(shown.empty());
    EXPECT_STREQ(partMaterial(null, 0), "Gold");
    EXPECT_STREQ(partMaterial(group, 0), "Gold");
    EXPECT_EQ(objects->currentPartMaterial(0), NameRef(&scene->nameTable(), "Gold"));
}

TEST_F(ObjectEditsTest, AnIntervalTheProfileViewLacksChangesNothingAndRecordsNothing) {
    openPanels();
    ObjectX* v = vectorObject("V");
    select({v});
    objects->syncSelection(true);
    ASSERT_NE(objects->currentStyle(), nullptr);
    const int before = undoSteps();
    StyleSettingEdit edit;
    edit.kind = StyleSettingEdit::kPerimeterInterval;
    // The profile of a plain vector object has no interval with this index, so the edit finds
    // nothing to change. The lookup at the end also shows that none was created for it.
    edit.index = 40;
    edit.material = 3;
    objects->applyStyleSettingToSelection(edit);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(v->style()->perimPropertyAt(40), nullptr);

    // The value is set on the current style, not in the edit. The edit still carries material 3
    // from above, yet W ends up with 4: for this kind it names only the setting to be copied from
    // the current style.
    objects->currentStyle()->setFrontMtlidx(4);
    ObjectX* w = vectorObject("W");
    select({v, w});
    objects->syncSelection(false);
    edit.kind = StyleSettingEdit::kFrontMaterialIndex;
    objects->applyStyleSettingToSelection(edit);
    EXPECT_EQ(w->style()->frontMtlidx(), 4) << "every selected style takes the current style's index";
    EXPECT_EQ(undoSteps(), before + 1);
}

TEST_F(ObjectEditsTest, AnObjectStyleOnALatheShowsTheLatheMessageAndChangesNothing) {
    ObjectX* lathe = objects->createVectorOrLatheObject(true, scene.get(), false, nullptr, true, false, false);
    objects->syncSelection(true);
    const std::string styleBefore = lathe->styleName();
    const int before = undoSteps();
    answerWith(VK_RETURN);
    // The result is true although the lathe keeps its style, so it does not mean that something
    // changed. The missing undo step and the unchanged name show that.
    EXPECT_TRUE(objects->applyObjectStyleToSelection(
        static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle")), true));
    EXPECT_EQ(shown.size(), 1u) << "the lathe message, once";
    EXPECT_EQ(lathe->styleName(), styleBefore);
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(ObjectEditsTest, UniqueStylesAreNamedFromEachObjectAndResetCopiesTheDefault) {
    ObjectX* one = vectorObject("Obj.1");
    ObjectX* two = vectorObject("Obj.2");
    // Both objects start with one shared style, so it takes a new style for each of them to
    // separate them.
    two->setStyleByName(one->styleName());
    select({one, two});
    objects->syncSelection(true);
    objects->makeSelectedStylesUnique();
    EXPECT_STREQ(one->styleName(), "Obj.1-style.1");
    EXPECT_STREQ(two->styleName(), "Obj.2-style.1");
    // A reset does not overwrite the object's style. It makes another one with the next free
    // number, ending in 2 here, and fills it from the default style.
    objects->resetSelectedStylesToDefault();
    EXPECT_STREQ(one->styleName(), "Obj.1-style.2");
    auto* defaults = static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"));
    EXPECT_STREQ(one->style()->perimName(), defaults->perimName());
    EXPECT_EQ(objects->currentStyle(), one->style());
}

// The Object Style Swatches' "Unlink Object Style" and "Remove Object Style" reach the selection through the bin
// the program makes: each is one undo step.
TEST_F(ObjectEditsTest, TheObjectStyleBinsUnlinkAndRemoveGiveTheSelectionStylesOfItsOwn) {
    ObjectX* one = vectorObject("Obj.1");
    ObjectX* two = vectorObject("Obj.2");
    two->setStyleByName(one->styleName());
    const std::string shared = one->styleName();
    select({one, two});
    objects->syncSelection(true);
    std::unique_ptr<ovWindow> frame(new ovWindow(ovRect(0, 0, 400, 600), nullptr, "frame", {.popup = true}));
    frame->create();
    std::unique_ptr<VellSwatchBinPanel> bin(createSwatchBin(&app, 5, frame.get(), "Object Style Swatches"));
    bin->create();
    // Plays the notification that the bin receives when a menu entry is chosen, so the command
    // runs through the bin's own handler without a menu being opened.
    auto choose = [&](int value) {
        ovEvent event;
        event.eventKind = ovControl::kNotifyKind;
        event.commandId = VellSwatchBinPanel::kMenu;
        event.value = value;
        bin->onCommand(event);
    };
    const int before = undoSteps();
    // The shared style is replaced by one of its own for each object, all within a single undo
    // step.
    choose(10313);
    EXPECT_STREQ(one->styleName(), "Obj.1-style.1");
    EXPECT_STREQ(two->styleName(), "Obj.2-style.1");
    EXPECT_EQ(undoSteps(), before + 1);
    // The next command gives new styles once more, now with the default style's perimeter, and
    // adds exactly one step.
    choose(10314);
    EXPECT_STREQ(one->styleName(), "Obj.1-style.2");
    auto* defaults = static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"));
    EXPECT_STREQ(one->style()->perimName(), defaults->perimName());
    EXPECT_EQ(undoSteps(), before + 2);
    // The bin lives in the frame's window, so it is destroyed before the frame.
    bin.reset();
}

TEST_F(ObjectEditsTest, ConversionTurnsVectorAndLatheIntoEachOtherAndSkipsText) {
    // The built-in bevels the conversion back takes its bevel from.
    SceneX library("Bevels");
    new ProfileI(&library, "Bevel, Medium");
    setProfileLibraryScene(&library);
    ObjectX* v = vectorObject("V");
    auto* block = new TextBlock(scene.get(), "Block");
    // A face profile of this type, tied to a text block, is what makes the glyph count as text in
    // the conversion.
    new ProfileT(scene.get(), "Glyph-face", block, 0);
    auto* glyph = new ObjectX(scene.get(), "Glyph");
    glyph->setFaceByName("Glyph-face");
    select({glyph, v});
    objects->syncSelection(true);
    answerWith(VK_RETURN);
    // The result is 0 even though the glyph was skipped. The first message is the question and the
    // second the note about text, so a mixed selection still converts the objects it can.
    EXPECT_EQ(objects->convertSelectedObjects(), 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "\rText objects cannot be converted. The other non-text selected objects were converted.");
    EXPECT_TRUE(v->isLongExtrusion());
    EXPECT_FALSE(glyph->isLongExtrusion());

    shown.clear();
    // The same command turns the lathe back, as the direction depends on each object's present
    // state. The bevel is found by name in the library scene set up above.
    select({v});
    objects->syncSelection(false);
    EXPECT_EQ(objects->convertSelectedObjects(), 0);
    EXPECT_FALSE(v->isLongExtrusion());
    EXPECT_STREQ(v->style()->perimName(), "Bevel, Medium");

    shown.clear();
    answerWith(VK_ESCAPE);
    const int before = undoSteps();
    // A declined conversion is told apart by -1, and the object stays the vector object it had
    // become again.
    EXPECT_EQ(objects->convertSelectedObjects(), -1);
    EXPECT_FALSE(v->isLongExtrusion()) << "No converts nothing";
    EXPECT_EQ(undoSteps(), before);
    // The library is a local object, so the global pointer to it has to be cleared before it goes
    // out of scope.
    setProfileLibraryScene(nullptr);
}

// Conversion works like a switch, and its state is kept in the style. Switching a shared style
// once per object would make it a lathe and then a vector again, leaving both unconverted.
TEST_F(ObjectEditsTest, TwoVectorObjectsSharingAStyleBothBecomeLathes) {
    ObjectX* one = vectorObject("One");
    ObjectX* two = vectorObject("Two");
    two->setStyleByName(one->styleName());
    select({one, two});
    objects->syncSelection(true);
    answerWith(VK_RETURN);
    EXPECT_EQ(objects->convertSelectedObjects(), 0);
    EXPECT_TRUE(one->isLongExtrusion());
    EXPECT_TRUE(two->isLongExtrusion()) << "the shared style must not be turned back by the second object";
}

TEST_F(ObjectEditsTest, ATransformEqualWithinATolerancRecordsNoUndoAndADifferentOneMovesEverySelected) {
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    a->transform().setTranslate({10, 20, 30});
    b->transform().setTranslate({0, 0, 0});
    select({a, b});
    objects->syncSelection(true);
    const int before = undoSteps();
    Transform typed = a->transform();
    // The x value differs by 0.0005 and the rotation by 0.0009. Both count as equal, so nothing is
    // written and the old x of exactly 10 remains.
    typed.setTranslate({10.0005, 20, 30});
    typed.setRotate({0.0009, 0, 0});
    objects->applyTransformToObjects(typed, nullptr);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(a->transform().translate().x, 10);

    // Only z and the x scale now differ from the current object A. Typed values are absolute: B
    // goes from 0 to 50, not to 20 as it would if A's movement of 20 were added. B keeps its own x
    // of 0, since that axis did not differ on A.
    typed.setTranslate({10, 20, 50});
    typed.setScale({2, 1, 1});
    objects->applyTransformToObjects(typed, nullptr);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_NEAR(a->transform().translate().z, 50, 1e-9);
    EXPECT_NEAR(b->transform().translate().z, 50, 1e-9) << "the differing axes decide for every selected object";
    EXPECT_NEAR(b->transform().translate().x, 0, 1e-9) << "only the axes that differed on the current object";
    EXPECT_EQ(b->transform().scale().x, 2);

    objects->resetSelectedTransforms();
    EXPECT_EQ(undoSteps(), before + 2);
    EXPECT_EQ(a->transform().translate().z, 0);
    EXPECT_EQ(b->transform().scale().x, 1);
    // Everything is already at its default, so the second reset finds no change and adds no step.
    objects->resetSelectedTransforms();
    EXPECT_EQ(undoSteps(), before + 2) << "nothing left to reset: no empty step";
}

TEST_F(ObjectEditsTest, EditsThatChangeNothingRecordNoUndoStep) {
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    // The two spheres lie at -5 and 5, so their common centre is already 0 and centring has
    // nothing to move.
    a->transform().setTranslate({-5, 0, 0});
    b->transform().setTranslate({5, 0, 0});
    ObjectX* v = vectorObject("V");
    v->transform().setTranslate({0, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"showing shown objects", [&] { objects->setSelectionVisible(true); }},
        {"centring centred objects", [&] { objects->centerSelectedObjects(true); }},
        {"making styles unique without extruded objects", [&] { objects->makeSelectedStylesUnique(); }},
        {"resetting styles without extruded objects", [&] { objects->resetSelectedStylesToDefault(); }},
        {"a material dock that does not exist",
         [&] { objects->applyMaterialToSelection(7, NameRef(&scene->nameTable(), "defaultMtl"), true, false); }},
    };
    // Neither sphere is an extruded object, which is why the two style edits in the table find
    // nothing to work on.
    select({a, b});
    objects->syncSelection(true);
    for (const Case& c : cases) {
        const int before = undoSteps();
        c.edit();
        EXPECT_EQ(undoSteps(), before) << c.what;
    }
    select({v});
    objects->syncSelection(false);
    const int before = undoSteps();
    // Here the result is false, because applying a style the object already has is not an edit.
    EXPECT_FALSE(objects->applyObjectStyleToSelection(v->style(), true)) << "the object has that style already";
    EXPECT_EQ(undoSteps(), before);
}

} // namespace

namespace {

TEST_F(ObjectEditsTest, TheEdgeMenuListsCustomEdgesThenUserDrawnBevelsThenTheBuiltInEdges) {
    VellPrefs* prefs = app.prefs();
    ASSERT_NE(prefs->customEdges(), nullptr);
    ASSERT_NE(prefs->userDrawnBevels(), nullptr);
    // Both counts are taken before the test adds its own entries, so each also gives the index of
    // the entry appended to that list.
    const int custom = prefs->customEdges()->profileCount();
    const int drawn = prefs->userDrawnBevels()->profileCount();
    auto* edge = new ProfileI(prefs->customEdges(), "edge");
    // The menu name is made of the file name without its folders and the layer name, giving
    // "Ridges.ai:Sharp". The bevel below has no file and is named by its layer alone.
    edge->setFilePath("/home/user/Edges/Ridges.ai");
    edge->setLayerName("Sharp");
    auto* bevel = new ProfileI(prefs->userDrawnBevels(), "bevel");
    bevel->setLayerName("My Bevel");
    SceneX library("Bevels");
    new ProfileI(&library, "Bevel, Medium");
    setProfileLibraryScene(&library);

    Profile* fromEdges = objects->edgeProfileForMenuIndex(scene.get(), custom);
    ASSERT_NE(fromEdges, nullptr);
    EXPECT_STREQ(fromEdges->name(), "Ridges.ai:Sharp");
    EXPECT_EQ(objects->edgeProfileForMenuIndex(scene.get(), custom), fromEdges) << "the scene's copy is used again";
    // The three lists follow each other without a gap. If both lists were empty at first, the new
    // edge has index 0, the new bevel 1 and the first built-in edge 2. Index 7 then lies past the
    // end and gives null.
    Profile* fromBevels = objects->edgeProfileForMenuIndex(scene.get(), custom + 1 + drawn);
    ASSERT_NE(fromBevels, nullptr);
    EXPECT_STREQ(fromBevels->name(), "My Bevel");
    Profile* builtIn = objects->edgeProfileForMenuIndex(scene.get(), custom + 1 + drawn + 1);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_STREQ(builtIn->name(), "Bevel, Medium");
    EXPECT_EQ(objects->edgeProfileForMenuIndex(scene.get(), custom + drawn + 2 + 5), nullptr);
    setProfileLibraryScene(nullptr);
    // These two entries were put into the preferences' own scenes, not into the test's scene, so
    // the test removes them itself.
    delete edge;
    delete bevel;
}

} // namespace

namespace {

// Looks for an exact match of the whole entry. How often and in which order the calls came plays
// no part.
bool journalHolds(const std::vector<std::string>& journal, const char* call) {
    return std::find(journal.begin(), journal.end(), call) != journal.end();
}

// The sphere is alone on its track, so deleting it would empty the track, and that is what the
// question is about.
TEST_F(ObjectEditsTest, DeletingAsksBeforeEmptyingATrackAndNoDeletesNothingAndRecordsNoUndo) {
    openPanels();
    Object* doomed = nullptr;
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, false, nullptr, nullptr, &doomed);
    ASSERT_NE(doomed, nullptr);
    const std::string name = doomed->name();
    ASSERT_EQ(scene->trackCount(), 1);
    const int before = undoSteps();
    // Creating the sphere may already have refreshed the panels. Emptying the journal here makes
    // sure that the refresh found below comes from the declined deletion.
    journal.clear();
    answerWith(VK_ESCAPE);
    objects->deleteSelectedObjects(true, true, true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("This operation will remove the track:"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("'Object Track.1'"), std::string::npos) << shown[0];
    EXPECT_NE(scene->findObject(name.c_str()), nullptr) << "No deletes nothing";
    EXPECT_EQ(scene->trackCount(), 1);
    EXPECT_EQ(undoSteps(), before) << "and records no undo step";
    EXPECT_TRUE(journalHolds(journal, "VellObjectListPanel.rebuildTrackRows(0)")) << "the panels are still refreshed";

    shown.clear();
    answerWith(VK_RETURN);
    objects->deleteSelectedObjects(true, true, true);
    EXPECT_EQ(shown.size(), 1u) << "one question, none for the emptied track's removal";
    EXPECT_EQ(scene->findObject(name.c_str()), nullptr);
    EXPECT_EQ(scene->trackCount(), 0) << "the emptied track goes with its node";
    // The track's node is an object of the scene too, with the name the question quoted. It has to
    // disappear together with the track.
    EXPECT_EQ(scene->findObject("Object Track.1"), nullptr);
    EXPECT_EQ(objects->currentObject(), nullptr);
    EXPECT_EQ(undoSteps(), before + 1);
    // A single undo restores both the sphere and its track, in line with the one step recorded for
    // the deletion.
    EXPECT_GE(app.sceneManager().undo(), 0);
    EXPECT_NE(scene->findObject(name.c_str()), nullptr) << "undo brings the sphere back";
    EXPECT_EQ(scene->trackCount(), 1);
}

TEST_F(ObjectEditsTest, DeletingWithoutTracksAsksNothingAndTakesChildrenAlong) {
    ObjectP* parent = sphere("Parent");
    sphere("Child", parent);
    ObjectP* kept = sphere("Kept");
    select({parent});
    const int before = undoSteps();
    // Escape would refuse any question. The objects are deleted all the same, since none of them
    // is on a track that could be emptied.
    answerWith(VK_ESCAPE);
    objects->deleteSelectedObjects(false, true, false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(scene->findObject("Parent"), nullptr);
    EXPECT_EQ(scene->findObject("Child"), nullptr);
    EXPECT_EQ(scene->findObject("Kept"), kept);
    EXPECT_EQ(undoSteps(), before) << "the layer list's deletion records nothing";
    // After the first deletion nothing is selected, so this call has nothing to delete and returns
    // 0.
    EXPECT_EQ(objects->deleteSelectedObjects(true, true, true), 0) << "nothing selected: only the refresh";
    EXPECT_EQ(scene->findObject("Kept"), kept);
}

} // namespace

namespace {

// Sends the command to the panel instead of calling the manager, so the way from the panel to the
// deletion is covered as well. The prepared answer is needed because the sphere's track would be
// emptied.
TEST_F(ObjectEditsTest, TheObjectControlsDeleteCommandDeletesTheSelectedObjects) {
    openPanels();
    Object* doomed = nullptr;
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, &doomed);
    ASSERT_NE(doomed, nullptr);
    const std::string name = doomed->name();
    answerWith(VK_RETURN);
    ovPanelChild* controls = app.frameManager()->findPanel(setup_panels::kObjectControls);
    ASSERT_NE(controls, nullptr);
    controls->sendCommand(VellObjectPanel::kDeleteObjectsCommand, 0, VellFrameManager::kPanelCommandKind);
    EXPECT_EQ(scene->findObject(name.c_str()), nullptr);
    EXPECT_EQ(scene->trackCount(), 0);
}

} // namespace

namespace {

TEST_F(ObjectEditsTest, TheSetUpWindowsSphereDeleteAndUndoReachTheManagers) {
    // A separate set of actions on the same application. Its commands must show up in the
    // fixture's object manager and scene.
    AppSetupActions actions(app);
    actions.objectCommand(SetupWindowActions::ObjectCommand::Sphere);
    Object* made = objects->currentObject();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name(), "Primitive.1");
    EXPECT_EQ(scene->trackCount(), 1);
    answerWith(VK_RETURN);
    actions.deleteSelectedObjects(true, true, true);
    EXPECT_EQ(scene->findObject("Primitive.1"), nullptr);
    actions.undo();
    // The sphere is looked up by name after each step, because `made` must not be used once the
    // object has been deleted.
    EXPECT_NE(scene->findObject("Primitive.1"), nullptr) << "undo brings the sphere back";
    EXPECT_EQ(scene->trackCount(), 1);
    actions.redo();
    EXPECT_EQ(scene->findObject("Primitive.1"), nullptr);
}

} // namespace
