// The Object Controls panel in the application: the page list it shows for each kind of object, the commands
// of its Info and extrude panes applied to the selection with one undo step each, and the bevel menus' names.
#include "tests/app/ObjectControlsFixture.h"
#include "tests/app/TextObjectsFixture.h"
#include "tests/extrude/ProfileTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include "animation/VellTrackManager.h"
#include "app/VellPrefs.h"
#include "document/BuiltInProfiles.h"
#include "effects/FlagCluster.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "foundation/BusyCursor.h"
#include "panels/VellObjectPanels.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include "TextWindowScript.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using objectcontrols::kBegins;
using objectcontrols::kNotify;
using objectcontrols::ObjectControlsPanel;

// With a vector and a primitive selected the vector's pages are shown. A depth change has to pass
// the primitive by, while a position change reaches both.
TEST_F(ObjectControlsPanel, DepthChangesTheVectorOnlyAndPositionMovesBothInOneStepEach) {
    ObjectX* vector = vectorObject("V");
    ObjectP* primitive = sphere("P");
    show({vector, primitive});
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kVectorPages);
    const double depthBefore = vector->style()->depth();
    const int before = undoSteps();

    // Four events go out, the beginning and three values, and the last value stays. One step for
    // all of them means that the later events must not record again.
    drag(54, {25, 30, 35});
    EXPECT_DOUBLE_EQ(vector->style()->depth(), 35);
    EXPECT_EQ(undoSteps(), before + 1) << "a slider drag is one undo step";

    type(24, "50");
    EXPECT_DOUBLE_EQ(vector->transform().translate().x, 50);
    EXPECT_DOUBLE_EQ(primitive->transform().translate().x, 50);
    EXPECT_EQ(undoSteps(), before + 2) << "a commit's three events are one step";

    // Steps come back in reverse order: the first undo takes the move of 50 back, the second the
    // depth of 35.
    app.sceneManager().undo();
    EXPECT_DOUBLE_EQ(vector->transform().translate().x, 0);
    EXPECT_DOUBLE_EQ(primitive->transform().translate().x, 0);
    app.sceneManager().undo();
    // The vector is looked up by name after the undo, so the test does not rely on the pointer
    // from before it.
    auto* restored = dynamic_cast<ObjectX*>(scene->findMember("V"));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->style()->depth(), depthBefore);
    app.sceneManager().redo();
    restored = dynamic_cast<ObjectX*>(scene->findMember("V"));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->style()->depth(), 35);
}

// A child's translation is relative to its parent. If both took the 40, the child would end 80 up
// instead of 40, so only the topmost selected object may be moved.
TEST_F(ObjectControlsPanel, AChildSelectedWithItsParentIsNotMovedTwice) {
    ObjectP* parent = sphere("Parent");
    ObjectP* child = sphere("Child", parent);
    show({parent, child});
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kPrimitivePages);
    type(25, "40");
    EXPECT_DOUBLE_EQ(parent->transform().translate().y, 40);
    EXPECT_DOUBLE_EQ(child->transform().translate().y, 0) << "the child follows through its parent";
}

TEST_F(ObjectControlsPanel, TheScaleLockKeepsTheProportionsOfTheReference) {
    // The lock is static state of the panel class and not of one object, so the test first makes
    // sure it is on.
    ASSERT_TRUE(VellObjectPanel::scaleLocked());
    struct Case {
        Vector3 start;
        const char* typed;
        Vector3 expected;
    };
    // The field takes per cent, so 150 means a factor of 1.5. In the first case the ratio is 1.5 /
    // 1, which takes y from 2 to 3 and z from 0.5 to 0.75. In the last, 1.5 / 1e-320 overflows a
    // double to infinity, so y and z must stay as they are.
    const Case cases[] = {
        {{1, 2, 0.5}, "150", {1.5, 3, 0.75}},
        // A reference of 0 gives no ratio: the other components keep theirs.
        {{0, 2, 1}, "150", {1.5, 2, 1}},
        // Nor does one so small that the ratio is no number.
        {{1e-320, 2, 1}, "150", {1.5, 2, 1}},
    };
    for (const Case& c : cases) {
        ObjectP* primitive = sphere("S");
        primitive->transform().setScale(c.start);
        show({primitive});
        type(33, c.typed);
        const Vector3 scale = primitive->transform().scale();
        EXPECT_DOUBLE_EQ(scale.x, c.expected.x) << c.start.x;
        EXPECT_DOUBLE_EQ(scale.y, c.expected.y) << c.start.x;
        EXPECT_DOUBLE_EQ(scale.z, c.expected.z) << c.start.x;
        // Field 34 shows the y scale, again in per cent: 3 reads as 300. It has to follow although
        // only field 33 was typed in.
        EXPECT_DOUBLE_EQ(std::stod(fieldText(34)), c.expected.y * 100);
        // The selection is cleared before the delete, so that it does not keep a pointer to a
        // destroyed object. The next pass makes an S of its own.
        scene->clearSelection(false);
        delete primitive;
    }
}

TEST_F(ObjectControlsPanel, TheHardShadingFieldTakesOnlyAPositiveAngle) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    struct Case {
        const char* typed;
        double angle;
        const char* shown;
    };
    // -1 stands for no angle of the object's own, and zero, negative numbers and words all lead to
    // it. The word typed does not decide what is shown: FILE on a vector object still comes back
    // as AUTO. A commit is an undo step even when the stored angle stays at -1, as with -5 after
    // 0.
    const Case cases[] = {
        {"0", -1, "AUTO"}, {"-5", -1, "AUTO"}, {"AUTO", -1, "AUTO"}, {"FILE", -1, "AUTO"}, {"35", 35, "35"}};
    for (const Case& c : cases) {
        const int before = undoSteps();
        type(19, c.typed);
        EXPECT_DOUBLE_EQ(vector->hardShadingAngle(), c.angle) << c.typed;
        EXPECT_EQ(fieldText(19), c.shown) << c.typed;
        EXPECT_EQ(undoSteps(), before + 1) << c.typed;
    }
    // Smooth shading reads as the file's for imported geometry and as automatic for a primitive.
    ObjectP* imported = sphere("I");
    // The stored -1 is the same for both spheres below; only the custom primitive type makes the
    // field read FILE instead of AUTO.
    imported->setPrimitiveType(kPrimitiveCustom);
    imported->setHardShadingAngle(-1, false);
    show({imported});
    EXPECT_EQ(fieldText(19), "FILE");
    ObjectP* primitive = sphere("P");
    primitive->setHardShadingAngle(-1, false);
    show({primitive});
    EXPECT_EQ(fieldText(19), "AUTO");
}

// Builds one object of each kind first and then selects them in turn, so each case also has to
// hide the panes that the case before it showed.
TEST_F(ObjectControlsPanel, EachKindOfObjectShowsItsPageListAndTitle) {
    ObjectX* vector = vectorObject("V");
    ObjectX* lathe = objects->createVectorOrLatheObject(true, scene.get(), false, nullptr, true, false, false);
    ObjectP* primitive = sphere("P");
    ObjectP* imported = sphere("I");
    imported->setPrimitiveType(kPrimitiveCustom);
    // Top has no parent and stands for a whole track, so it has a title but no pages. The null and
    // the group parented to it below do get the group pages, each under its own title.
    ObjectP* top = ObjectP::createNullObject(scene.get(), "Top", 0);
    top->setPrimitiveType(kPrimitiveGroupNull);
    ObjectP* nestedNull = ObjectP::createNullObject(scene.get(), "N", 0);
    nestedNull->setParentByName("Top");
    ObjectP* nestedGroup = ObjectP::createNullObject(scene.get(), "G", 0);
    nestedGroup->setPrimitiveType(kPrimitiveGroupNull);
    nestedGroup->setParentByName("Top");
    ObjectX* cycling = vectorObject("C");
    // A vector object counts as layer cycling once its face is a ProfileM, and one member is
    // enough for that.
    auto* sequence = new ProfileM(scene.get(), "C cycle");
    sequence->appendMember(new ProfileI(scene.get(), "C cycle a"));
    cycling->setFaceByName("C cycle");
    objects->createFlagObject(scene.get(), false, false, 100, nullptr);
    auto* flag = dynamic_cast<FlagCluster*>(scene->findMember("Flag.1"));
    ASSERT_NE(flag, nullptr);
    DynArray<SceneMember*> none;
    // The track is made without objects, because only the null that the track makes for itself is
    // selected.
    AnimTrack* cameraTrack = app.trackManager().addTrack("Cam", none, AnimTrack::kCameraTrack, {});
    ASSERT_NE(cameraTrack, nullptr);
    SceneMember* cameraNull = cameraTrack->trackNodeMember();
    ASSERT_NE(cameraNull, nullptr);

    struct Case {
        SceneMember* member;
        int list;
        const char* title;
    };
    // The list decides which panes are visible and the title is chosen apart from it: a null and a
    // group share the group pages but not the title.
    const Case cases[] = {
        {vector, VellObjectPanel::kVectorPages, "Vector Object"},
        {lathe, VellObjectPanel::kLathePages, "3D Lathe Object"},
        {cycling, VellObjectPanel::kLayerCyclingPages, "Layer Cycling Object"},
        {flag, VellObjectPanel::kFlagPages, "Drapiko"},
        {primitive, VellObjectPanel::kPrimitivePages, "3D Primitive"},
        {imported, VellObjectPanel::kImportedPages, "Imported Object"},
        {nestedNull, VellObjectPanel::kGroupPages, "Null Object"},
        {nestedGroup, VellObjectPanel::kGroupPages, "Group Object"},
        {top, VellObjectPanel::kNoPageList, "Object Track"},
        {cameraNull, VellObjectPanel::kNoPageList, "Camera Track"},
    };
    for (const Case& c : cases) {
        show({c.member});
        EXPECT_EQ(panel->currentPageList(), c.list) << c.member->name();
        EXPECT_EQ(title(), c.title) << c.member->name();
        // Goes through the panes of all lists and not just the current one, so a pane left over
        // from the previous selection fails the test.
        for (int list = 0; list < VellObjectPanel::kPageListCount; ++list)
            for (ovTwirlyPane* pane : panel->pageList(list))
                EXPECT_EQ(shownItself(pane), list == c.list) << c.member->name() << " list " << list;
    }
    // With nothing selected the title is empty, no page list is current and the name field cannot
    // be typed in.
    show({});
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(panel->nameField()->isDisabled());
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kNoPageList);
}

TEST_F(ObjectControlsPanel, AGlyphShowsTheTextPage) {
    textobjects::installFonts();
    // The block has two names: its own, AB Block, and the official name AB.
    auto* block = new TextBlock(scene.get(), "AB Block");
    block->setOfficialName("AB");
    TextAttr* run = block->appendAttribute(nullptr);
    run->setFontName(textobjects::kSans);
    // Attribute 0 is the one run appended above, so both letters take their font from it.
    for (unsigned char code : std::string("AB")) block->appendChar(new TextChar(code))->attrIndex = 0;
    // Fonts come first, then the line layout, then the objects; rebuildTextObjects returns 0 on
    // success.
    rebuildTextBlockFonts(block);
    layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    ASSERT_EQ(objects->rebuildTextObjects(block, block, {}), 0);
    DynArray<Object*> glyphs;
    block->collectGlyphObjects(glyphs);
    ASSERT_FALSE(glyphs.isEmpty());
    show({glyphs[0]});
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kTextPages);
    EXPECT_EQ(title(), "3D Text");
}

TEST_F(ObjectControlsPanel, PanesStackFivePixelsApartAndSetTheContentHeight) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    const DynArray<ovTwirlyPane*>& panes = panel->pageList(VellObjectPanel::kVectorPages);
    ASSERT_EQ(panes.count(), 3);
    // A pane has one rectangle for each state, and the height that counts is the one of its
    // present state.
    auto heightOf = [](ovTwirlyPane* pane) {
        return pane->isOpen() ? pane->openRect().height() : pane->closedRect().height();
    };
    auto expectStacked = [&] {
        // Each pane starts 5 pixels below the end of the one before. The closed rectangle's top is
        // used for open panes too, so it must be kept up to date in both states.
        for (int i = 1; i < panes.count(); ++i)
            EXPECT_EQ(panes[i]->closedRect().top(), panes[i - 1]->closedRect().top() + heightOf(panes[i - 1]) + 5);
        const int last = panes.count() - 1;
        // The content height includes the gap of 5 after the last pane.
        EXPECT_EQ(panel->contentHeight(), panes[last]->closedRect().top() + heightOf(panes[last]) + 5);
    };
    EXPECT_EQ(panes[0]->closedRect().top(), VellObjectPanel::kPaneTop);
    expectStacked();
    // Opening the Info pane pushes the others down.
    panes[0]->sendCommand(ovTwirlyPane::kTwirlCommand, 0, kNotify);
    ASSERT_TRUE(panes[0]->isOpen());
    expectStacked();
    // The open Info pane is 223 pixels high, so with the gap the second pane moves to 228 below
    // the top of the first.
    EXPECT_EQ(panes[1]->closedRect().top(), VellObjectPanel::kPaneTop + 223 + 5);
}

// Goes from the stored name to the menu name and back to the index for every built-in profile, so
// two of them may not share a menu name. A name that is not built in passes through unchanged, and
// a name the menus do not use gives -1.
TEST_F(ObjectControlsPanel, EveryBuiltInBevelNameComesBackToItsLibraryIndex) {
    const char* const* stored = builtInProfileNames();
    for (int i = 0; i < kBuiltInProfileCount; ++i)
        EXPECT_EQ(VellObjectPanel::builtInBevelIndex(VellObjectPanel::bevelDisplayName(stored[i])), i) << stored[i];
    EXPECT_STREQ(VellObjectPanel::bevelDisplayName("Semicircle"), "Half Pipe");
    EXPECT_STREQ(VellObjectPanel::bevelDisplayName("edges.ai:Edge 3"), "edges.ai:Edge 3");
    EXPECT_EQ(VellObjectPanel::builtInBevelIndex("Semicircle"), -1) << "menus know it only as Half Pipe";
}

TEST_F(ObjectControlsPanel, TheBevelMenuShowsTheStylesBevel) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(46));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->itemCount(), 8) << "without custom edges and user-drawn bevels, only the categories";

    // A library bevel shows under its menu name.
    Profile* semicircle = objects->edgeProfileForMenuIndex(scene.get(), 85);
    ASSERT_NE(semicircle, nullptr);
    // The style is changed behind the panel's back, so the menu shows the new bevel only after the
    // selectionChanged that follows.
    vector->style()->setPerimProfileByName(semicircle->name());
    panel->selectionChanged(0);
    EXPECT_EQ(menu->shownText(), "Half Pipe");

    // A custom edge no item names shows its item, the text after the colon.
    new ProfileI(scene.get(), "edges.ai:Edge 3");
    // The menu was filled before this profile existed, so no item names it yet. The part up to the
    // colon is dropped for display: edges.ai:Edge 3 reads Edge 3.
    vector->style()->setPerimProfileByName("edges.ai:Edge 3");
    panel->selectionChanged(0);
    EXPECT_EQ(menu->shownText(), "Edge 3");
}

TEST_F(ObjectControlsPanel, ABevelChosenFromTheMenuIsOneUndoStep) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(46));
    ASSERT_NE(menu, nullptr);
    // Kept as a std::string, so the name outlives the style it came from and the comparison after
    // the undo is one of text.
    const std::string bevelBefore = vector->style()->perimName();
    // The sixth of the first category.
    const int id = 1005;
    std::string text;
    // Checks first that the id stands for the expected bevel, so a change in the menu's order
    // fails here and not in the style checks below.
    ASSERT_TRUE(menu->itemTextById(id, text));
    ASSERT_EQ(text, "Bevel, Medium");
    const int before = undoSteps();
    menu->selectItem(id);
    panel->sendCommand(46, id, kNotify);
    EXPECT_STREQ(vector->style()->perimName(), "Bevel, Medium");
    EXPECT_STREQ(vector->style()->holeName(), "Bevel, Medium") << "the holes follow the outside bevel";
    EXPECT_EQ(undoSteps(), before + 1);
    app.sceneManager().undo();
    auto* restored = dynamic_cast<ObjectX*>(scene->findMember("V"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->style()->perimName(), bevelBefore);
}

TEST_F(ObjectControlsPanel, ReloadingCustomEdgesChangesNoObjectAndRecordsNothing) {
    ObjectX* vector = vectorObject("V");
    ObjectX* other = vectorObject("W");
    show({vector, other});
    const int before = undoSteps();
    const std::string bevel = vector->style()->perimName();
    // Only the event is sent, without selecting an item. This id asks for an action and names no
    // bevel, so it must not be handled as a choice that goes to the two selected objects.
    panel->sendCommand(46, 10000, kNotify);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(vector->style()->perimName(), bevel);
}

TEST_F(ObjectControlsPanel, BevelScaleMinusOneHundredStoresMinusOne) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    // The slider works in per cent, so -100 is stored as -1; the sign must survive the conversion.
    drag(47, {-100});
    EXPECT_DOUBLE_EQ(vector->style()->perimXScale(), -1);
    EXPECT_DOUBLE_EQ(vector->style()->holeXScale(), -1) << "the holes keep the outside scale while tracking";
}

TEST_F(ObjectControlsPanel, UseSameProfileOffTurnsUseSameMaterialsOff) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    auto* box = dynamic_cast<ovCheckbox*>(panel->findPageControl(49));
    ASSERT_NE(box, nullptr);
    const int before = undoSteps();
    // The box is cleared before its event goes out. Switching the shared profile off must also
    // clear the shared properties and disable control 51, all within one undo step.
    box->uncheck();
    panel->sendCommand(49, 0, kNotify);
    EXPECT_FALSE(vector->style()->trackProfile());
    EXPECT_FALSE(vector->style()->trackProperties());
    EXPECT_TRUE(panel->findPageControl(51)->isDisabled());
    EXPECT_EQ(undoSteps(), before + 1);
}

// Makes three attempts on the same object: an empty name, a taken one and a free one. Only the
// last may rename it and record a step.
TEST_F(ObjectControlsPanel, AnEmptyOrTakenNameRenamesNothing) {
    ObjectX* vector = vectorObject("V");
    sphere("Taken");
    show({vector});
    const int before = undoSteps();
    panel->nameField()->setText("");
    // The name field is reached through nameField and not by a page control id, so its three
    // commit events are sent by hand. As the empty name must leave the step count alone, the
    // beginning event cannot record a step by itself here.
    for (int value : {kBegins, 1, 0}) panel->sendCommand(13, value, kNotify);
    EXPECT_STREQ(vector->name(), "V");
    EXPECT_EQ(undoSteps(), before);
    shown.clear();
    panel->nameField()->setText("Taken");
    for (int value : {kBegins, 1, 0}) panel->sendCommand(13, value, kNotify);
    EXPECT_STREQ(vector->name(), "V");
    // One message for the three events of the commit, so the refusal must not be repeated for each
    // of them.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(std::string(shown[0]).find("That name already exists."), std::string::npos);
    panel->nameField()->setText("Renamed");
    for (int value : {kBegins, 1, 0}) panel->sendCommand(13, value, kNotify);
    EXPECT_STREQ(vector->name(), "Renamed");
    // Counted from before the two refused names, so one step in all shows that neither of them
    // left any.
    EXPECT_EQ(undoSteps(), before + 1);
}

} // namespace

namespace {

// Adds a text built in code, without the text window, for the commands that work on text.
class ObjectControlsCommands : public ObjectControlsPanel {
protected:
    // A text block "AB" with its glyph objects under the block's text null.
    ObjectP* textNull() {
        textobjects::installFonts();
        auto* block = new TextBlock(scene.get(), "AB Block");
        block->setOfficialName("AB");
        TextAttr* run = block->appendAttribute(nullptr);
        run->setFontName(textobjects::kSans);
        for (unsigned char code : std::string("AB")) block->appendChar(new TextChar(code))->attrIndex = 0;
        rebuildTextBlockFonts(block);
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        // A failed rebuild is reported as null, because ASSERT cannot be used in a function that
        // returns a value; callers have to check the result.
        if (objects->rebuildTextObjects(block, block, {}) != 0) return nullptr;
        objects->linkTextBlocks(scene.get());
        // The null carries the block's official name AB, while AB Block finds the block itself.
        return dynamic_cast<ObjectP*>(scene->findMember("AB"));
    }
};

TEST_F(ObjectControlsCommands, ConvertToOutlinesCanBeUndoneBackToEditableText) {
    ObjectP* null = textNull();
    ASSERT_NE(null, nullptr);
    ASSERT_TRUE(null->isTextBlockNull());
    // An object outside the selection, there to show that the command leaves the rest of the scene
    // alone.
    sphere("Beside");
    show({null});
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kTextPages);
    EXPECT_EQ(title(), "3D Text");
    const int before = undoSteps();
    // Conversion removes the text block but keeps its null as the same object, compared by
    // pointer, and the null then no longer counts as a text null.
    panel->sendCommand(VellObjectPanel::kConvertToOutlinesCommand, 0, kNotify);
    EXPECT_EQ(scene->findTextBlock("AB Block"), nullptr);
    // Only what the text alone used goes: its null and the other objects stay.
    ASSERT_EQ(scene->findMember("AB"), null);
    EXPECT_NE(scene->findMember("Beside"), nullptr);
    EXPECT_FALSE(null->isTextBlockNull());
    EXPECT_EQ(undoSteps(), before + 1);
    app.sceneManager().undo();
    EXPECT_NE(scene->findTextBlock("AB Block"), nullptr) << "the text block is back";
    // Looked up again, because undo may bring the null back as another object.
    auto* restored = dynamic_cast<ObjectP*>(scene->findMember("AB"));
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->isTextBlockNull());
}

// A selection without text gets a message and no undo step, so the check has to come before the
// step is recorded.
TEST_F(ObjectControlsCommands, ConvertToOutlinesAsksForText) {
    ObjectP* primitive = sphere("P");
    show({primitive});
    const int before = undoSteps();
    panel->sendCommand(VellObjectPanel::kConvertToOutlinesCommand, 0, kNotify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Only text objects can be converted."), std::string::npos);
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(ObjectControlsCommands, ClearObjectsAsksAndCanBeUndone) {
    sphere("A");
    sphere("B");
    // Counts whatever the default scene already holds as well, so the undo has to bring back
    // everything and not just A and B.
    const int count = scene->objectCount();
    // Nothing is selected here, as the command works on the whole scene. The fixture answers the
    // question with Return, which confirms it.
    panel->sendCommand(VellObjectPanel::kClearObjectsCommand, 0, kNotify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Are you sure you want to delete all objects in the scene?");
    EXPECT_EQ(scene->findMember("A"), nullptr);
    EXPECT_EQ(scene->findMember("B"), nullptr);
    app.sceneManager().undo();
    EXPECT_NE(scene->findMember("A"), nullptr);
    EXPECT_NE(scene->findMember("B"), nullptr);
    EXPECT_EQ(scene->objectCount(), count);
}

TEST_F(ObjectControlsCommands, TheFirstResetTweaksOnlyWarns) {
    // The warning depends on this preference, so the test switches it on itself.
    app.sceneManager().preferences().alertAboutTweaks = true;
    ObjectP* primitive = sphere("P");
    primitive->transform().setTranslate(Vector3(5, 0, 0));
    show({primitive});
    // The same command is sent twice. The first time it only warns and the position stays at 5;
    // the second time it resets the position to 0.
    panel->sendCommand(VellObjectPanel::kResetTweaksCommand, 0, kNotify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("You are about to Tweak something."), std::string::npos);
    EXPECT_DOUBLE_EQ(primitive->transform().translate().x, 5) << "the warning is all the first request does";
    panel->sendCommand(VellObjectPanel::kResetTweaksCommand, 0, kNotify);
    EXPECT_DOUBLE_EQ(primitive->transform().translate().x, 0);
    primitive->transform().setTranslate(Vector3(5, 0, 0));
    panel->sendCommand(VellObjectPanel::kMoveToCenterCommand, 0, kNotify);
    // Move to center is another command, yet it brings no second message: the commands share one
    // warning.
    EXPECT_EQ(shown.size(), 1u) << "one warning a run";
}

TEST_F(ObjectControlsCommands, TheOpenInfoPaneFollowsTheTime) {
    ObjectP* primitive = sphere("P");
    show({primitive});
    ovTwirlyPane* info = panel->pageList(VellObjectPanel::kPrimitivePages)[0];
    ASSERT_FALSE(info->isOpen());
    // Moves the object without telling the panel, so the field can only learn of it through a
    // change of time.
    primitive->transform().setTranslate(Vector3(7, 0, 0));
    app.trackManager().setCurrentTime(3, true);
    EXPECT_EQ(fieldText(24), "0") << "a closed Info pane is not refreshed";
    info->sendCommand(ovTwirlyPane::kTwirlCommand, 0, kNotify);
    ASSERT_TRUE(info->isOpen());
    // A time other than the 3 set above, so that there is again a change for the open pane to
    // follow.
    app.trackManager().setCurrentTime(4, true);
    EXPECT_EQ(fieldText(24), "7");
}

} // namespace

namespace {

TEST_F(ObjectControlsCommands, UndoOfADepthDragOnATextKeepsTheText) {
    ObjectP* null = textNull();
    ASSERT_NE(null, nullptr);
    show({null});
    DynArray<Object*> glyphs;
    // The letters are reached through the null's text block, since the null is what is selected
    // while the depth belongs to each letter's style.
    TextBlock::textBlockOfObject(null)->appendGlyphObjects(glyphs);
    ASSERT_FALSE(glyphs.isEmpty());
    const double depth = static_cast<ObjectX*>(glyphs[0])->style()->depth();
    // With a text null selected the depth has to reach the styles of its letters.
    drag(54, {30});
    EXPECT_DOUBLE_EQ(static_cast<ObjectX*>(glyphs[0])->style()->depth(), 30);
    app.sceneManager().undo();
    EXPECT_NE(scene->findTextBlockByOfficialName("AB"), nullptr);
    auto* glyph = dynamic_cast<ObjectX*>(scene->findMember(glyphs[0]->name()));
    ASSERT_NE(glyph, nullptr);
    EXPECT_DOUBLE_EQ(glyph->style()->depth(), depth);
}

} // namespace

namespace {

// The text a user makes with the 3D Text window: an editor block linked to the block of the objects.
class ObjectControlsOnEditedText : public ObjectControlsCommands {
protected:
    ObjectP* typedText() {
        textobjects::installFonts();
        // Sets the last font used to one from the test's own set before the window opens. The
        // buffer holds 256 characters, and snprintf cuts a longer name and still ends it with a
        // null.
        std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", textobjects::kSans);
        // The script must be in place before createTextObject, which runs the window that the
        // typing goes to.
        apptest::TextWindowScript script;
        script.thenTyping("AB");
        objects->createTextObject(nullptr, nullptr, false, nullptr, false);
        // The program names the text itself, and its first text in the scene becomes TextBlock.1.
        // The result is null if no such object was made.
        return dynamic_cast<ObjectP*>(scene->findMember("TextBlock.1"));
    }
};

TEST_F(ObjectControlsOnEditedText, UndoOfADepthDragKeepsTheText) {
    ObjectP* null = typedText();
    ASSERT_NE(null, nullptr);
    {
        DynArray<Object*> letters;
        TextBlock::textBlockOfObject(null)->appendGlyphObjects(letters);
        ASSERT_FALSE(letters.isEmpty());
        // A click on a letter in the 3D Preview selects its text.
        select({letters[0]});
        // Widens the selection from one letter to its whole text before it is synced to the panel.
        // The fixture's show has no such step, so the selection is made by hand here.
        objects->extendSelectionToTextBlocks();
        objects->syncSelection(true);
        panel->selectionChanged(0);
    }
    // The project is saved before the edit, as a user does.
    const std::string path = ::testing::TempDir() + "object-controls-text.ova";
    // writeFile returns 0 on success. Saving comes before the undo steps are counted, so it cannot
    // affect the count.
    ASSERT_EQ(app.sceneManager().writeFile(path.c_str(), false), 0);
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kTextPages);
    DynArray<Object*> glyphs;
    TextBlock::textBlockOfObject(null)->appendGlyphObjects(glyphs);
    // One glyph for each letter of AB.
    ASSERT_EQ(glyphs.count(), 2);
    // The name is copied before the edit, so the letter can be found again after the undo without
    // touching the old pointer.
    const std::string glyphName = glyphs[0]->name();
    const double depth = static_cast<ObjectX*>(glyphs[0])->style()->depth();
    const int before = undoSteps();
    drag(54, {30});
    EXPECT_EQ(undoSteps(), before + 1);
    app.sceneManager().undo();
    ASSERT_NE(scene->findTextBlockByOfficialName("TextBlock.1"), nullptr);
    auto* glyph = dynamic_cast<ObjectX*>(scene->findMember(glyphName.c_str()));
    ASSERT_NE(glyph, nullptr);
    EXPECT_DOUBLE_EQ(glyph->style()->depth(), depth);
}

} // namespace

namespace {

TEST_F(ObjectControlsPanel, DeletingAUserDrawnBevelAsksAndChangesNoObject) {
    VellPrefs* prefs = app.prefs();
    ASSERT_NE(prefs->userDrawnBevels(), nullptr);
    // The preferences may already hold bevels, so the test works from this count and not from
    // zero.
    const int drawn = prefs->userDrawnBevels()->profileCount();
    auto* bevel = new ProfileI(prefs->userDrawnBevels(), "bevel");
    // The question shows the layer name, not the profile name given to the constructor.
    bevel->setLayerName("My Bevel");
    ObjectX* vector = vectorObject("V");
    show({vector});
    // The bevel was added straight to the preferences, so the menu has to be filled again before
    // it offers it.
    panel->refreshEdgeStyleMenu(false, true);
    auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(46));
    ASSERT_NE(menu, nullptr);
    EXPECT_GE(menu->indexOfText("User-Drawn Bevels"), 0);
    EXPECT_GE(menu->indexOfText("Delete User-Drawn Bevel"), 0);
    const std::string perim = vector->style()->perimName();
    const int before = undoSteps();
    shown.clear();
    // Delete items are numbered from 20001 in the order of the bevels. The new one was added last,
    // at index drawn; with none before it the id is 20001.
    panel->sendCommand(46, 20001 + drawn, kNotify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Are you sure you want to delete the user-drawn bevel:\rMy Bevel");
    EXPECT_EQ(prefs->userDrawnBevels()->profileCount(), drawn);
    // The delete entry stays only while a bevel is left, so it must be gone when the test's own
    // was the only one.
    EXPECT_EQ(menu->indexOfText("Delete User-Drawn Bevel") >= 0, drawn > 0);
    EXPECT_EQ(vector->style()->perimName(), perim);
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(ObjectControlsPanel, LightAndWarpTrackNullsShowNoPages) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    DynArray<SceneMember*> none;
    AnimTrack* light = app.trackManager().addTrack("Lamp", none, AnimTrack::kLightTrack, {});
    ASSERT_NE(light, nullptr);
    show({light->trackNodeMember()});
    EXPECT_EQ(title(), "Light Track");
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kNoPageList);
    // Shows the vector again between the two tracks, so that the name field holds V when the
    // warp's null is selected.
    show({vector});
    AnimTrack* warp = app.trackManager().addTrack("Bend", none, AnimTrack::kWarpTrack, {});
    ASSERT_NE(warp, nullptr);
    // A warp's null is handled differently from a light's: the light gives a title, while here the
    // title is empty and the name field is not touched.
    show({warp->trackNodeMember()});
    EXPECT_EQ(title(), "");
    char name[64] = {};
    panel->nameField()->getText(name, sizeof name);
    EXPECT_STREQ(name, "V") << "a warp's null leaves the name field as it was";
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kNoPageList);
}

} // namespace

namespace {

TEST_F(ObjectControlsPanel, SelectAllChildrenShowsForAnObjectWithChildren) {
    ObjectP* parent = sphere("Parent");
    sphere("Child", parent);
    ObjectP* alone = sphere("Alone");
    // Only the parent is selected, since the button depends on the object having children and not
    // on their being selected.
    show({parent});
    ovPictureButton* button = panel->selectChildrenButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shownItself(button));
    EXPECT_NE(button->normalPicture(), nullptr) << "the button's picture is a resource of the program";
    show({alone});
    EXPECT_FALSE(shownItself(button));
}

// ---- the primitive pane

constexpr int kTypeMenu = 301;

// What the three sizes mean depends on the primitive's type: width, height and depth for a cube,
// radius and height for a cylinder, width, depth and radius for a torus.
struct Sizes {
    double s1, s2, s3;
};

class ObjectControlsPrimitive : public ObjectControlsPanel {
protected:
    // A primitive of the type with the sizes set in turn through its setters, so that the type's links apply.
    ObjectP* primitive(const char* name, int type, Sizes sizes) {
        ObjectP* made = sphere(name);
        // The type is set before the sizes because the setters apply its links. A sphere given 40,
        // 20 and 60 holds 40, 40, 40, whereas a cube keeps the three apart.
        made->setPrimitiveType(type);
        made->setPrimVal1(sizes.s1);
        made->setPrimVal2(sizes.s2);
        made->setPrimVal3(sizes.s3);
        return made;
    }

    // A menu choice as the menu reports it: one event with the chosen item's id.
    void chooseType(int type) {
        // The item ids of this menu are the primitive type constants themselves, so the type
        // serves both as the selection and as the event's value.
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(kTypeMenu));
        ASSERT_NE(menu, nullptr);
        menu->selectItem(type);
        panel->sendCommand(kTypeMenu, type, kNotify);
    }

    void clickFace(int id, bool on) {
        auto* box = dynamic_cast<ovCheckbox*>(panel->findPageControl(id));
        ASSERT_NE(box, nullptr) << id;
        if (on)
            box->check();
        else
            box->uncheck();
        // The event carries 0 whether the face goes on or off, so the panel has to read the new
        // state from the box.
        panel->sendCommand(id, 0, kNotify);
    }

    // The titles of the shown sliders and the labels of the shown face boxes, in id order.
    std::vector<std::string> shownTitles(int first, int last) {
        std::vector<std::string> titles;
        for (int id = first; id <= last; ++id) {
            ovControl* control = panel->findPageControl(id);
            // Hidden controls are left out, so the result also tells how many of them the type
            // uses: two names from three sliders for a cylinder.
            if (control == nullptr || !shownItself(control)) continue;
            if (auto* box = dynamic_cast<ovCheckbox*>(control))
                titles.push_back(box->label());
            else
                titles.push_back(control->title());
        }
        return titles;
    }

    static Sizes sizesOf(const ObjectP* object) { return {object->primVal1(), object->primVal2(), object->primVal3()}; }
};

TEST_F(ObjectControlsPrimitive, ATypeChangeCarriesTheSizesOverInOneUndoStepAndIsSaved) {
    // Start sizes (40, 20, 60), set through the old type's setters: a sphere holds (40, 40, 40), cylinders, cones
    // and pyramids (40, 20, 40).
    struct Case {
        int oldType;
        int newType;
        Sizes expected;
    };
    // Where a radius becomes an edge it is doubled: the cone holds (40, 20, 40) and becomes a cube
    // 80 wide, 20 high and 80 deep. Types that measure alike keep their numbers, as from cone to
    // cylinder. For a cylinder made a sphere, the sphere's link alone turns (40, 20, 40) into (40,
    // 40, 40).
    const Case cases[] = {
        {kPrimitivePlane, kPrimitiveSphere, {20, 20, 20}},
        {kPrimitiveCube, kPrimitiveSphere, {20, 20, 20}},
        {kPrimitiveTorus, kPrimitiveSphere, {40, 40, 40}},
        {kPrimitiveSphere, kPrimitivePlane, {80, 80, 40}},
        {kPrimitiveCylinder, kPrimitivePlane, {80, 20, 40}},
        {kPrimitiveTorus, kPrimitivePlane, {80, 40, 60}},
        {kPrimitiveSlab, kPrimitivePlane, {40, 40, 60}},
        {kPrimitiveSphere, kPrimitiveCube, {80, 80, 80}},
        {kPrimitivePlane, kPrimitiveCube, {40, 20, 40}},
        {kPrimitiveCone, kPrimitiveCube, {80, 20, 80}},
        {kPrimitiveTorus, kPrimitiveCube, {80, 80, 40}},
        {kPrimitiveSlab, kPrimitiveCube, {40, 40, 60}},
        {kPrimitiveSphere, kPrimitiveCylinder, {40, 80, 40}},
        {kPrimitivePlane, kPrimitiveCone, {20, 20, 20}},
        {kPrimitiveCube, kPrimitiveCylinder, {30, 20, 30}},
        {kPrimitiveTorus, kPrimitiveCone, {40, 80, 40}},
        {kPrimitivePyramid3, kPrimitiveCylinder, {20, 20, 20}},
        {kPrimitiveSlab, kPrimitiveCylinder, {30, 60, 30}},
        {kPrimitiveSphere, kPrimitiveTorus, {40, 40, 10}},
        {kPrimitiveCylinder, kPrimitiveTorus, {40, 40, 10}},
        {kPrimitivePlane, kPrimitiveTorus, {20, 10, 5}},
        {kPrimitiveCube, kPrimitiveTorus, {20, 30, 5}},
        {kPrimitivePyramid4, kPrimitiveTorus, {20, 20, 5}},
        {kPrimitiveCone, kPrimitivePyramid3, {80, 80, 80}},
        {kPrimitivePlane, kPrimitivePyramid4, {40, 20, 40}},
        {kPrimitiveSlab, kPrimitivePyramid3, {40, 40, 40}},
        {kPrimitiveSphere, kPrimitiveSlab, {80, 4, 80}},
        {kPrimitivePlane, kPrimitiveSlab, {40, 1, 40}},
        {kPrimitiveCube, kPrimitiveSlab, {40, 2, 60}},
        {kPrimitiveCylinder, kPrimitiveSlab, {80, 1, 80}},
        {kPrimitiveTorus, kPrimitiveSlab, {80, 4, 40}},
        // A pair without a row keeps the sizes, the new type's links applied.
        {kPrimitiveCone, kPrimitiveCylinder, {40, 20, 40}},
        {kPrimitiveCylinder, kPrimitiveSphere, {40, 40, 40}},
    };
    for (const Case& c : cases) {
        ObjectP* object = primitive("P", c.oldType, {40, 20, 60});
        // Read back from the object and not taken from the arguments, because the old type's links
        // may have changed them and the undo must return to what was really held.
        const Sizes before = sizesOf(object);
        show({object});
        ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kPrimitivePages);
        const int steps = undoSteps();
        chooseType(c.newType);
        const std::string label = std::to_string(c.oldType) + " to " + std::to_string(c.newType);
        EXPECT_EQ(object->primitiveType(), c.newType) << label;
        EXPECT_DOUBLE_EQ(object->primVal1(), c.expected.s1) << label;
        EXPECT_DOUBLE_EQ(object->primVal2(), c.expected.s2) << label;
        EXPECT_DOUBLE_EQ(object->primVal3(), c.expected.s3) << label;
        EXPECT_EQ(undoSteps(), steps + 1) << label;
        {
            // What the project file keeps of the converted object.
            std::string message;
            // Reading the project text back shows that the new type and sizes are saved together,
            // and that applying the type's links on loading does not change them.
            std::unique_ptr<SceneX> read(readScene(profiletest::allText(scene.get()), &message));
            ASSERT_TRUE(read) << label << ": " << message;
            auto* saved = dynamic_cast<ObjectP*>(read->findMember("P"));
            ASSERT_NE(saved, nullptr) << label;
            EXPECT_EQ(saved->primitiveType(), c.newType) << label;
            EXPECT_DOUBLE_EQ(saved->primVal1(), c.expected.s1) << label;
            EXPECT_DOUBLE_EQ(saved->primVal2(), c.expected.s2) << label;
            EXPECT_DOUBLE_EQ(saved->primVal3(), c.expected.s3) << label;
        }

        app.sceneManager().undo();
        auto* restored = dynamic_cast<ObjectP*>(scene->findMember("P"));
        ASSERT_NE(restored, nullptr) << label;
        EXPECT_EQ(restored->primitiveType(), c.oldType) << label;
        EXPECT_DOUBLE_EQ(restored->primVal1(), before.s1) << label;
        EXPECT_DOUBLE_EQ(restored->primVal2(), before.s2) << label;
        EXPECT_DOUBLE_EQ(restored->primVal3(), before.s3) << label;
        // Removes the object so that the next pass can make its own P, and so that the lookup by
        // name finds that one.
        scene->destroyMember(restored);
    }
}

TEST_F(ObjectControlsPrimitive, TheTypeEdgeCases) {
    ObjectP* ball = primitive("Ball", kPrimitiveSphere, {50, 50, 50});
    show({ball});
    chooseType(kPrimitiveCube);
    EXPECT_DOUBLE_EQ(ball->primVal1(), 100);
    EXPECT_DOUBLE_EQ(ball->primVal2(), 100);
    EXPECT_DOUBLE_EQ(ball->primVal3(), 100);
    // The slab's height follows the cube's width and not its height: 100 / 20 gives 5 here, and
    // the cube in the table above, 40 wide and 20 high, gets 2, where a twentieth of its height
    // would be 1.
    chooseType(kPrimitiveSlab);
    EXPECT_DOUBLE_EQ(ball->primVal2(), 5);

    // The torus is as high as it is wide, so its first size of 40 gives both 80s. Its second, 20,
    // doubles to the depth of 40, and the third, 10, has no part in the result.
    ObjectP* ring = primitive("Ring", kPrimitiveTorus, {40, 20, 10});
    show({ring});
    chooseType(kPrimitiveCube);
    EXPECT_DOUBLE_EQ(ring->primVal1(), 80) << "width";
    EXPECT_DOUBLE_EQ(ring->primVal2(), 80) << "height";
    EXPECT_DOUBLE_EQ(ring->primVal3(), 40) << "depth";
}

TEST_F(ObjectControlsPrimitive, TheSlidersAndFacesFollowTheType) {
    ObjectP* box = primitive("Box", kPrimitiveCube, {100, 100, 100});
    show({box});
    EXPECT_EQ(shownTitles(302, 304), (std::vector<std::string>{"Width", "Height", "Depth"}));
    // Six boxes serve all types. They get new labels and the spare ones are hidden, so box 306 is
    // Back for a cube and Top for a cylinder.
    EXPECT_EQ(shownTitles(305, 310), (std::vector<std::string>{"Front", "Back", "Top", "Bottom", "Right", "Left"}));
    chooseType(kPrimitiveCylinder);
    EXPECT_EQ(shownTitles(302, 304), (std::vector<std::string>{"Radius", "Height"}));
    EXPECT_EQ(shownTitles(305, 310), (std::vector<std::string>{"Sides", "Top", "Bottom"}));
    chooseType(kPrimitiveTorus);
    EXPECT_EQ(shownTitles(302, 304), (std::vector<std::string>{"Width", "Depth", "Radius"}));
    EXPECT_TRUE(shownTitles(305, 310).empty());
    auto* radius = dynamic_cast<ovSlider*>(panel->findPageControl(304));
    ASSERT_NE(radius, nullptr);
    // The limit belongs to the type as well: the slider for the third size may go no further than
    // 100 when that size is a torus's radius.
    EXPECT_DOUBLE_EQ(radius->maximum(), 100);
}

TEST_F(ObjectControlsPrimitive, AFaceBoxSetsTheFaceOfEachObjectsOwnType) {
    ObjectP* box = primitive("Box", kPrimitiveCube, {100, 100, 100});
    ObjectP* can = primitive("Can", kPrimitiveCylinder, {50, 100, 50});
    show({box, can});
    const int steps = undoSteps();
    // Box 308 is the cube's Bottom, which is face 4 of a cube but face 3 of a cylinder. The number
    // must be worked out for each object's own type; one number for both would switch off the
    // wrong face on one of them.
    clickFace(308, false);
    EXPECT_FALSE(box->faceOn(4)) << "the cube's bottom";
    EXPECT_FALSE(can->faceOn(3));
    EXPECT_TRUE(can->faceOn(2)) << "the cylinder's own bottom stays";
    // The five other faces of the cube must stay on.
    for (int face : {0, 1, 2, 3, 5}) EXPECT_TRUE(box->faceOn(face)) << face;
    EXPECT_EQ(undoSteps(), steps + 1);
}

TEST_F(ObjectControlsPrimitive, ASizeDragIsOneStepAndASizeBeyondTheSliderIsKept) {
    ObjectP* ball = primitive("Ball", kPrimitiveSphere, {100, 100, 100});
    show({ball});
    const int steps = undoSteps();
    drag(302, {200, 400, 600});
    EXPECT_DOUBLE_EQ(ball->primVal1(), 600);
    EXPECT_DOUBLE_EQ(ball->primVal3(), 600) << "a sphere's sizes follow its radius";
    EXPECT_EQ(undoSteps(), steps + 1);
    // The radius of 600 doubles to a width of 1200, beyond the 1000 that the width slider can
    // show.
    chooseType(kPrimitiveCube);
    EXPECT_DOUBLE_EQ(ball->primVal1(), 1200);
    auto* width = dynamic_cast<ovSlider*>(panel->findPageControl(302));
    ASSERT_NE(width, nullptr);
    EXPECT_DOUBLE_EQ(width->value(), 1000) << "the slider shows the size clamped";
    // Shows the object a second time with the slider at its limit. If the panel wrote the
    // control's value back, the size would shrink from 1200 to 1000.
    show({ball});
    EXPECT_DOUBLE_EQ(ball->primVal1(), 1200) << "showing writes nothing back";
}

TEST_F(ObjectControlsPrimitive, ATypeChangeLeavesImportedAndNullObjectsAlone) {
    ObjectP* ball = primitive("Ball", kPrimitiveSphere, {50, 50, 50});
    ObjectP* null = ObjectP::createNullObject(scene.get(), "Null", 0);
    // The null is listed last but cannot change its type. The page must stay with the ball, the
    // last object the command did change.
    show({ball, null});
    chooseType(kPrimitiveCube);
    EXPECT_EQ(ball->primitiveType(), kPrimitiveCube);
    EXPECT_EQ(null->primitiveType(), kPrimitiveNull);
    EXPECT_EQ(panel->currentPageList(), VellObjectPanel::kPrimitivePages) << "the page shows the last one changed";
}

// ---- the lathe pane

class ObjectControlsLathe : public ObjectControlsPanel {
protected:
    // The first argument makes this a lathe; vectorObject in the fixture passes false there.
    ObjectX* latheObject(const char* name) {
        ObjectX* made = objects->createVectorOrLatheObject(true, scene.get(), false, nullptr, true, false, false);
        made->rename(name);
        return made;
    }

    int menuChoice(int id) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(id));
        // Gives -1 for a missing menu, so the comparison in the test fails without a null access.
        return menu != nullptr ? menu->currentId() : -1;
    }

    void choose(int id, int item) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(id));
        ASSERT_NE(menu, nullptr) << id;
        menu->selectItem(item);
        panel->sendCommand(id, item, kNotify);
    }
};

TEST_F(ObjectControlsLathe, ANewPaneShowsTheZAxisAndFlatCapsOfSizeTwenty) {
    panel->selectionChanged(0);
    const auto& panes = panel->pageList(VellObjectPanel::kLathePages);
    ASSERT_FALSE(panes.isEmpty());
    // Nothing is selected, so the lathe pane is taken from its own page list, where it comes last.
    ovTwirlyPane* pane = panes[panes.count() - 1];
    // Control 701 is the axis, 703 and 705 are the front and back caps, and 704 and 706 are the
    // sizes of those caps.
    EXPECT_EQ(dynamic_cast<ovMenu*>(pane->findControl(701))->currentId(), 3);
    EXPECT_EQ(dynamic_cast<ovMenu*>(pane->findControl(703))->currentId(), 2);
    EXPECT_EQ(dynamic_cast<ovMenu*>(pane->findControl(705))->currentId(), 2);
    EXPECT_DOUBLE_EQ(dynamic_cast<ovSlider*>(pane->findControl(704))->value(), 20);
    EXPECT_DOUBLE_EQ(dynamic_cast<ovSlider*>(pane->findControl(706))->value(), 20);

    ObjectX* lathe = latheObject("L");
    // Cap 5 and size 70 differ from the new pane's 2 and 20, so the checks below cannot pass on
    // values left over from it.
    lathe->style()->setFrontEndCap(5);
    lathe->style()->setBackEndCapSize(70);
    show({lathe});
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kLathePages);
    EXPECT_EQ(title(), "3D Lathe Object");
    EXPECT_EQ(menuChoice(703), 5) << "a loaded object shows its own caps";
    EXPECT_DOUBLE_EQ(dynamic_cast<ovSlider*>(panel->findPageControl(706))->value(), 70);
}

TEST_F(ObjectControlsLathe, TheAxisGoesToEveryExtrudedObjectInOneUndoStep) {
    ObjectX* first = latheObject("L1");
    ObjectX* second = latheObject("L2");
    ObjectX* vector = vectorObject("V");
    // Axes 1 and 3 are set so that both objects really have to change to reach 2.
    first->style()->setBuildAxis(1);
    vector->style()->setBuildAxis(3);
    // A vector among lathes still gives the lathe pages. The axis then goes to the vector as well,
    // since its style has one too.
    show({first, second, vector});
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kLathePages);
    const int steps = undoSteps();
    choose(701, 2);
    for (ObjectX* object : {first, second, vector}) EXPECT_EQ(object->style()->buildAxis(), 2) << object->name();
    EXPECT_EQ(undoSteps(), steps + 1);
    app.sceneManager().undo();
    auto* restored = dynamic_cast<ObjectX*>(scene->findMember("L1"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->style()->buildAxis(), 1) << "Undo takes the axis back";
}

TEST_F(ObjectControlsLathe, CapsAndAnglesAreStoredAndSurviveSavingAndReading) {
    ObjectX* lathe = latheObject("L");
    show({lathe});
    const int frontBefore = lathe->style()->frontEndCap();
    const int steps = undoSteps();
    choose(705, 1);
    EXPECT_EQ(lathe->style()->backEndCap(), 1);
    EXPECT_EQ(lathe->style()->frontEndCap(), frontBefore) << "the back cap leaves the front cap";
    EXPECT_EQ(undoSteps(), steps + 1);
    choose(703, 6);
    drag(704, {30, 45});
    EXPECT_DOUBLE_EQ(lathe->style()->frontEndCapSize(), 45);

    auto* knob = dynamic_cast<ovDirectionKnob*>(panel->findPageControl(702));
    ASSERT_NE(knob, nullptr);
    // The knob holds two angles and one event has room for one number. The panel therefore reads
    // both from the knob after the event, and they are set before it is sent.
    panel->sendCommand(702, kBegins, kNotify);
    knob->setAngle1(30);
    knob->setAngle2(270);
    panel->sendCommand(702, 0, kNotify);
    EXPECT_DOUBLE_EQ(lathe->style()->buildAngleStart(), 30);
    EXPECT_DOUBLE_EQ(lathe->style()->buildAngleEnd(), 270);
    // The four steps are the back cap, the front cap, the drag through 30 to 45 and the knob.
    EXPECT_EQ(undoSteps(), steps + 4) << "each menu choice, the drag and the knob are one step each";
    app.sceneManager().undo();
    auto* undone = dynamic_cast<ObjectX*>(scene->findMember("L"));
    ASSERT_NE(undone, nullptr);
    EXPECT_DOUBLE_EQ(undone->style()->buildAngleStart(), 0) << "Undo takes the angles back";
    app.sceneManager().redo();
    // The lathe pointer is set to the object found after the redo, so the checks that follow read
    // the redone state.
    lathe = dynamic_cast<ObjectX*>(scene->findMember("L"));
    ASSERT_NE(lathe, nullptr);
    EXPECT_DOUBLE_EQ(lathe->style()->buildAngleEnd(), 270);

    std::string message;
    // The project text is taken after an undo and a redo, so it also shows that the redone angles
    // are the ones saved.
    std::unique_ptr<SceneX> read(readScene(profiletest::allText(scene.get()), &message));
    ASSERT_TRUE(read) << message;
    auto* copy = dynamic_cast<ObjectX*>(read->findMember("L"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->style(), nullptr);
    EXPECT_EQ(copy->style()->backEndCap(), 1);
    EXPECT_EQ(copy->style()->frontEndCap(), 6);
    EXPECT_DOUBLE_EQ(copy->style()->frontEndCapSize(), 45);
    EXPECT_DOUBLE_EQ(copy->style()->buildAngleStart(), 30);
    EXPECT_DOUBLE_EQ(copy->style()->buildAngleEnd(), 270);
}

// ---- the layer cycling pane

int beeps = 0;
// The hook is given as a plain function and can hold no state, so the count is kept outside it.
// The count is not reset between tests, which is why they compare with its value just before.
void countBeep() {
    ++beeps;
}

class ObjectControlsLayerCycling : public ObjectControlsPanel {
protected:
    // Windows install the display's own sound when they are made, so the counter goes in at each use.
    void typeCountingBeeps(int id, const char* text) {
        installBeepHook(&countBeep);
        type(id, text);
    }
    void TearDown() override {
        // The hook is taken out before the base class closes the application, so no later beep is
        // counted.
        installBeepHook(nullptr);
        ObjectControlsPanel::TearDown();
    }

    // A vector object whose face is a sequence of two outlines.
    ObjectX* cyclingObject(const char* name) {
        ObjectX* made = vectorObject(name);
        const std::string sequenceName = std::string(name) + " cycle";
        auto* sequence = new ProfileM(scene.get(), sequenceName.c_str());
        sequence->appendMember(new ProfileI(scene.get(), (sequenceName + " a").c_str()));
        // With two outlines the current member changes from one frame to the next, which the
        // evaluation test relies on.
        sequence->appendMember(new ProfileI(scene.get(), (sequenceName + " b").c_str()));
        made->setFaceByName(sequenceName.c_str());
        return made;
    }

    // Null when the face is a single outline and not a sequence, as with a plain vector object.
    static ProfileM* sequenceOf(ObjectX* object) { return dynamic_cast<ProfileM*>(object->faceProfile()); }

    void choose(int id, int item) {
        auto* menu = dynamic_cast<ovMenu*>(panel->findPageControl(id));
        ASSERT_NE(menu, nullptr) << id;
        menu->selectItem(item);
        panel->sendCommand(id, item, kNotify);
    }
};

TEST_F(ObjectControlsLayerCycling, ANewPaneShowsLoopAndOneHundredFrames) {
    panel->selectionChanged(0);
    const auto& panes = panel->pageList(VellObjectPanel::kLayerCyclingPages);
    ASSERT_EQ(panes.count(), 4) << "Info, smoothness, extrude and layer cycling";
    ovTwirlyPane* pane = panes[3];
    EXPECT_EQ(dynamic_cast<ovMenu*>(pane->findControl(205))->currentId(), ProfileM::kLoop);
    EXPECT_DOUBLE_EQ(dynamic_cast<ovCapEd*>(pane->findControl(202))->field()->getDouble(), 100);
}

TEST_F(ObjectControlsLayerCycling, StartFrameCountsFromOneAndOutsideTheClockIsRefused) {
    ObjectX* cycling = cyclingObject("C");
    show({cycling});
    ASSERT_EQ(panel->currentPageList(), VellObjectPanel::kLayerCyclingPages);
    EXPECT_EQ(title(), "Layer Cycling Object");
    // The total is set first because it is the upper limit for the start frame.
    type(202, "100");
    EXPECT_EQ(scene->sequenceClock().frameCount, 100);
    // The field counts from one and the sequence from zero, so 1 is stored as 0 and 5 as 4.
    type(201, "1");
    EXPECT_EQ(sequenceOf(cycling)->startFrame(), 0);
    type(201, "5");
    EXPECT_EQ(sequenceOf(cycling)->startFrame(), 4);
    // The nearest values outside 1 to 100. Each must leave the stored 4, beep once for the three
    // events of the commit and show 5 again, which is 4 + 1.
    for (const char* typed : {"0", "101"}) {
        const int before = beeps;
        typeCountingBeeps(201, typed);
        EXPECT_EQ(sequenceOf(cycling)->startFrame(), 4) << typed;
        EXPECT_EQ(beeps, before + 1) << typed;
        EXPECT_EQ(fieldText(201), "5") << "the stored start frame is shown again after " << typed;
    }
    // The total itself is limited too: 0 and 100001 are refused, while 100000, typed after this
    // loop, is still taken.
    for (const char* typed : {"0", "100001"}) {
        const int before = beeps;
        typeCountingBeeps(202, typed);
        EXPECT_EQ(scene->sequenceClock().frameCount, 100) << typed;
        EXPECT_EQ(beeps, before + 1) << typed;
        EXPECT_EQ(fieldText(202), "100") << typed;
    }
    type(202, "100000");
    EXPECT_EQ(scene->sequenceClock().frameCount, 100000);
}

TEST_F(ObjectControlsLayerCycling, TotalFramesIsOneValueForEveryLayerCyclingObject) {
    ObjectX* first = cyclingObject("C1");
    ObjectX* second = cyclingObject("C2");
    show({first});
    // Typed with the first object selected and read with the second: the total is kept in the
    // scene's sequence clock, not in the objects.
    type(202, "48");
    show({second});
    EXPECT_EQ(fieldText(202), "48");
    EXPECT_EQ(scene->sequenceClock().frameCount, 48);
}

TEST_F(ObjectControlsLayerCycling, SequenceAndChangeEveryChangeOnlyLayerCyclingObjectsInOneStepEach) {
    ObjectX* cycling = cyclingObject("C");
    ObjectX* vector = vectorObject("V");
    show({cycling, vector});
    // The face is compared by pointer, so giving the vector even a copy of its outline would count
    // as a change.
    const Profile* vectorFace = vector->faceProfile();
    const int steps = undoSteps();
    choose(205, ProfileM::kRandomize);
    EXPECT_EQ(sequenceOf(cycling)->cycleOption(), ProfileM::kRandomize);
    EXPECT_EQ(vector->faceProfile(), vectorFace) << "the vector object keeps its face";
    EXPECT_EQ(undoSteps(), steps + 1);
    choose(204, 12);
    EXPECT_EQ(sequenceOf(cycling)->changeCounter(), 12);
    EXPECT_EQ(undoSteps(), steps + 2) << "Change every is one step too";
}

TEST_F(ObjectControlsLayerCycling, AChangeEvaluatesTheSceneOnceAtTheCurrentFrame) {
    ObjectX* first = cyclingObject("C1");
    ObjectX* second = cyclingObject("C2");
    ObjectX* vector = vectorObject("V");
    show({first, second, vector});
    VellTrackManager& tracks = app.trackManager();
    tracks.setCurrentTime(12, true, 0, false);
    std::vector<double> evaluated;
    // The callback holds a reference to the local vector, so it has to be removed again at the end
    // of the test, before the vector is gone.
    tracks.setEvaluation([&evaluated](double frame) { evaluated.push_back(frame); });
    // With start 0 and a change at each frame, frame 12 is 12 steps in, and an even number of
    // steps falls on member 0 of the two.
    ASSERT_EQ(sequenceOf(first)->currentMemberIndex(), 0) << "two layers held a frame each, at an even frame";

    // Start Frame 12 is stored as 11: the twelfth frame is the second layer's turn.
    type(201, "12");
    // The two sequences and the three events of the commit must still cause a single evaluation,
    // at frame 12. That frame is now 12 - 11 = 1 step in, so both sequences move on to member 1.
    EXPECT_EQ(evaluated, std::vector<double>{12}) << "one evaluation for the two sequences";
    for (ObjectX* object : {first, second}) {
        EXPECT_EQ(sequenceOf(object)->startFrame(), 11) << object->name();
        EXPECT_EQ(sequenceOf(object)->currentMemberIndex(), 1) << object->name();
    }
    // Cleared so that the menu's choice is counted by itself.
    evaluated.clear();
    choose(205, ProfileM::kPlayOnce);
    EXPECT_EQ(evaluated, std::vector<double>{12});
    tracks.setEvaluation(nullptr);
}

TEST_F(ObjectControlsLayerCycling, TheSequenceItemsAreTheStoredCycleOptions) {
    const char* stored[] = {"PLAY_ONCE",         "PLAY_THEN_HOLD",         "LOOP",        "PING_PONG", "RANDOMIZE",
                            "REVERSE_PLAY_ONCE", "REVERSE_PLAY_THEN_HOLD", "REVERSE_LOOP"};
    // The option numbers run from 1 to 8 and the array from 0, so option 5 goes with RANDOMIZE at
    // index 4. Checking both directions keeps the numbers and the stored words paired.
    for (int option = 1; option <= 8; ++option) {
        EXPECT_STREQ(ProfileM::cycleOptionText(option), stored[option - 1]);
        EXPECT_EQ(ProfileM::parseCycleOption(stored[option - 1]), option);
    }
}

} // namespace

namespace {

TEST_F(ObjectControlsPanel, ACommandRefreshesTheOtherOpenPanelsAndTheFirstEventOfADragDoesNot) {
    ObjectX* vector = vectorObject("V");
    show({vector});
    // These entries must match the recorded calls to the letter. The object list is told with 1
    // and the other five panels with 0.
    const char* const others[] = {
        "VellObjectListPanel.selectionChanged(1)",   "Vell3DPanel.selectionChanged(0)",
        "VellObjectEditorPanel.selectionChanged(0)", "VellPalettePanel.selectionChanged(0)",
        "VellProfilePanel.selectionChanged(0)",      "VellAnimControlPanel.selectionChanged(0)"};
    auto told = [&](const char* call) { return std::find(journal.begin(), journal.end(), call) != journal.end(); };
    // Cleared because showing the selection may already have told the other panels.
    journal.clear();
    panel->sendCommand(54, kBegins, kNotify);
    panel->sendCommand(VellObjectPanel::kRestackCommand, 0, kNotify);
    // The undo step changes nothing to show, and a pane opened or closed concerns the panel alone.
    for (const char* call : others) EXPECT_FALSE(told(call)) << call;
    // The same control now sends a value instead of the beginning of a drag, and from here on the
    // other panels have something new to show.
    panel->sendCommand(54, 30, kNotify);
    for (const char* call : others) EXPECT_TRUE(told(call)) << call;
}

} // namespace
