// Duplicating objects and texts, copying and pasting through the application's object clipboard, and the
// track duplication that copies a track's objects.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TextObjectsFixture.h"

#include "animation/AnimElementCache.h"
#include "app/AppSetupActions.h"
#include "app/VellFrameWindow.h"
#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

// Adds to the answered fixture what text tests need: installed fonts, a default answer, and
// helpers that make a sphere or a typed text. The tests read their results from the scene and the
// managers, and the dialogs that came up from `shown`.
class ObjectDuplicateTest : public AnsweredObjectManagerTest {
protected:
    // The base set-up comes first, since the scene and the answering of dialogs belong to it. With
    // a default answer in place, an unexpected dialog does not stop a test, so a test that must
    // not be asked anything has to check `shown` itself.
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        textobjects::installFonts();
        // Every question is answered with its first button unless a test says otherwise.
        answerWith(VK_RETURN);
    }

    // The new object comes back through the last argument and stays null if none was made, so
    // callers check it. The tests rely on the sphere being left selected, current and on a track
    // of its own: several copy or delete it without selecting it first.
    Object* makeSphere() {
        Object* made = nullptr;
        objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, false, nullptr, nullptr, &made);
        return made;
    }

    // A typed text on a track of its own, as the text command leaves it.
    TextBlock* makeText(const char* official, const std::string& text) {
        // The text has two names. With "TextBlock.1" the block is called "TextBlock.1 Block",
        // while the official name stays "TextBlock.1", which is what findTextBlockByOfficialName
        // is asked for.
        auto* block = new TextBlock(scene.get(), (std::string(official) + " Block").c_str());
        block->setOfficialName(official);
        block->appendAttribute(nullptr)->setFontName(textobjects::kSans);
        // Index 0 is the attribute appended just above, so that attribute has to exist before the
        // characters. Reading the text as unsigned char keeps codes above 127 from turning
        // negative.
        for (unsigned char code : text) block->appendChar(new TextChar(code))->attrIndex = 0;
        // The order is fonts, then lines, then objects: the lines are laid out with the fonts in
        // place, and the glyph objects are made from the finished layout. The selection is synced
        // last because the rebuild selects the new objects.
        rebuildTextBlockFonts(block);
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        VellObjectManager::TextRebuildOptions options;
        options.resetTransforms = true;
        options.selectObjects = true;
        options.updateAnimation = true;
        objects->rebuildTextObjects(block, block, options);
        objects->syncSelection(false);
        return block;
    }

    // Returns a snapshot in character order, which lets tests pair old[i] with made[i]. Blanks
    // have no object, so "A B" gives two entries. After a deletion, an undo or a rebuild the list
    // must be fetched again, as its pointers may no longer be valid.
    static std::vector<Object*> glyphsOf(TextBlock* block) {
        DynArray<Object*> found;
        VellObjectManager::collectGlyphObjectsByBlockName(found, block);
        return std::vector<Object*>(found.begin(), found.end());
    }

    // Measures the input outline itself and not the placed object, so two glyphs at different
    // positions compare equal if their outlines are equal. The cast is unchecked: the glyph must
    // be an ObjectX with a face profile.
    static double outlineMinX(Object* glyph) {
        Profile* face = static_cast<ObjectX*>(glyph)->faceProfile();
        return Profile::outlineBox(*face->inputProfile(), true).xmin;
    }

    // Returns the application's own actions by reference, so what one call puts on the clipboard
    // is there for the next call in the same test.
    AppSetupActions& actions() { return app.setupActions(); }
};

// A null offset means no displacement. The source is moved away from the origin first, so a copy
// that lost its transform would be noticed.
TEST_F(ObjectDuplicateTest, APlainObjectsCopyLiesOnTopOfItOnTheSameTrack) {
    Object* source = makeSphere();
    ASSERT_NE(source, nullptr);
    source->transform().setTranslate(Vector3(10, 20, 30));
    objects->syncSelection(false);
    const int objectsBefore = scene->objectCount();
    const int stepsBefore = undoSteps();
    objects->duplicateSelection(nullptr);
    ASSERT_EQ(scene->objectCount(), objectsBefore + 1);
    Object* copy = objects->currentObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_STRNE(copy->name(), source->name());
    const Vector3 at = copy->transform().translate();
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(at.y, 20);
    EXPECT_EQ(at.z, 30);
    EXPECT_EQ(app.trackManager().trackOfObject(copy), app.trackManager().trackOfObject(source));
    EXPECT_EQ(scene->trackCount(), 1);
    EXPECT_EQ(selectionNames(), std::vector<std::string>{copy->name()});
    // The number of steps is left open, but a single undo has to remove the copy. A result of zero
    // or more from undo counts as success.
    EXPECT_GT(undoSteps(), stepsBefore);
    EXPECT_GE(app.sceneManager().undo(), 0);
    EXPECT_EQ(scene->objectCount(), objectsBefore) << "undo takes the copy away";
}

// Copying the parent already brings a copy of the child. If the selected child were also copied
// for itself, three objects would be added instead of two.
TEST_F(ObjectDuplicateTest, AParentSelectedWithItsChildIsDuplicatedOnce) {
    Object* parent = makeSphere();
    ObjectP* child = sphere("Child", parent);
    select({parent, child});
    objects->syncSelection(false);
    const int objectsBefore = scene->objectCount();
    objects->duplicateSelection(nullptr);
    EXPECT_EQ(scene->objectCount(), objectsBefore + 2) << "one parent and one child";
    Object* copy = objects->currentObject();
    ASSERT_NE(copy, nullptr);
    DynArray<DAGNode*> below;
    // Exactly one node below the copy shows that the child's copy hangs under the parent's copy.
    // It needs a name of its own because objects are looked up by name.
    copy->collectDescendants(below, true);
    ASSERT_EQ(below.count(), 1);
    EXPECT_STRNE(below[0]->name(), "Child");
}

// makeSphere leaves a current object behind. Clearing the scene's selection is not enough for this
// test: the sync carries the empty selection over to the object manager.
TEST_F(ObjectDuplicateTest, NothingHappensWithoutACurrentObject) {
    makeSphere();
    scene->clearSelection(false);
    objects->syncSelection(false);
    const int objectsBefore = scene->objectCount();
    const int stepsBefore = undoSteps();
    objects->duplicateSelection(nullptr);
    EXPECT_EQ(scene->objectCount(), objectsBefore);
    EXPECT_EQ(undoSteps(), stepsBefore);
}

// Only the second glyph is selected, yet the block and both glyphs must be copied. The copy has to
// keep edits that building the text from its characters and font alone would lose.
TEST_F(ObjectDuplicateTest, ATextIsBuiltAgainAtTheOffsetAndOneCharacterBringsTheWholeText) {
    TextBlock* source = makeText("TextBlock.1", "Ab");
    std::vector<Object*> old = glyphsOf(source);
    ASSERT_EQ(old.size(), 2u);
    // The first glyph gets a depth position of its own. With the offset's third value of 4, its
    // copy must end at 5 + 4 = 9, which shows that glyph transforms are carried over and not just
    // laid out anew.
    old[0]->transform().setTranslate(Vector3(0, 0, 5));
    // A style edit of one character and an outline edit of the other go with the copies.
    static_cast<ObjectX*>(old[0])->style()->setDepth(33);
    // The outline is moved 7 to the right inside the profile, and the refresh makes the face
    // profile take up the change. A copy made afresh from the font would have its left edge 7
    // units too far left and fail the outline comparison below.
    static_cast<ObjectX*>(old[1])->faceProfile()->inputProfile()->translate(7, 0);
    static_cast<ObjectX*>(old[1])->faceProfile()->refreshInputProfile();
    select({old[1]});
    objects->syncSelection(false);
    const double offset[3] = {50, -50, 4};
    const int blocksBefore = scene->textBlockCount();
    objects->duplicateSelection(offset);

    EXPECT_GT(scene->textBlockCount(), blocksBefore);
    TextBlock* copy = static_cast<TextBlock*>(scene->findTextBlockByOfficialName("TextBlock.2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name(), "TextBlock.2 Block");
    // The block's origin takes the x and y parts of the offset but not the third: 50 and -50 are
    // added, while the depth of 4 shows up only in the glyph transforms checked below.
    EXPECT_DOUBLE_EQ(copy->origin()[0], source->origin()[0] + 50);
    EXPECT_DOUBLE_EQ(copy->origin()[1], source->origin()[1] - 50);
    EXPECT_DOUBLE_EQ(copy->origin()[2], source->origin()[2]);
    std::vector<Object*> made = glyphsOf(copy);
    ASSERT_EQ(made.size(), 2u) << "both characters, though one was selected";
    for (int i = 0; i < 2; ++i) {
        const Vector3 was = old[i]->transform().translate();
        const Vector3 now = made[i]->transform().translate();
        EXPECT_DOUBLE_EQ(now.x, was.x + 50) << i;
        EXPECT_DOUBLE_EQ(now.y, was.y - 50) << i;
        EXPECT_DOUBLE_EQ(now.z, was.z + 4) << i;
        auto* oldStyle = static_cast<ObjectX*>(old[i])->style();
        auto* newStyle = static_cast<ObjectX*>(made[i])->style();
        ASSERT_NE(newStyle, nullptr);
        // The copy must have the same values in a separate style object. If the style were shared,
        // a later edit of the copy would also change the source.
        EXPECT_NE(newStyle, oldStyle) << "a style of its own";
        EXPECT_EQ(newStyle->depth(), oldStyle->depth());
        EXPECT_DOUBLE_EQ(outlineMinX(made[i]), outlineMinX(old[i])) << "the old outline, edits included";
    }
    // Names are collected in a set and tested one by one, so other objects selected along with the
    // glyphs do not matter. What counts is that both new glyphs are selected and the first old one
    // is not.
    std::set<std::string> selectedNames;
    for (int i = 0; i < scene->selectionCount(); ++i) selectedNames.insert(scene->selectionAt(i)->name());
    EXPECT_TRUE(selectedNames.count(made[0]->name()) && selectedNames.count(made[1]->name()));
    EXPECT_FALSE(selectedNames.count(old[0]->name()));
}

// Cutting is played here as a copy followed by a deletion. Both work on the selection that
// makeSphere leaves.
TEST_F(ObjectDuplicateTest, CutAndPasteBringsTheObjectBackAndPasteOnAnEmptyClipboardDoesNothing) {
    EXPECT_FALSE(actions().clipboardHasContent());
    EXPECT_FALSE(actions().pasteObjects(false, false)) << "nothing to paste";
    Object* source = makeSphere();
    // The name is copied into a string because the deletion invalidates `source`, which must not
    // be used from then on.
    const std::string name = source->name();
    ASSERT_TRUE(actions().copyObjects(*scene));
    EXPECT_TRUE(actions().clipboardHasContent());
    answerWith(VK_RETURN);
    objects->deleteSelectedObjects(true, true, true);
    ASSERT_EQ(scene->findObject(name.c_str()), nullptr);
    // The sphere was alone on its track, so the track goes with it. The paste therefore finds no
    // track to land on and has to make one, which the count of 1 at the end confirms.
    EXPECT_EQ(scene->trackCount(), 0);
    EXPECT_TRUE(actions().pasteObjects(false, false));
    Object* pasted = objects->currentObject();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(app.trackManager().trackOfObject(pasted), nullptr) << "on a new track, since none was current";
    EXPECT_EQ(scene->trackCount(), 1);
}

// While the name text is set, the deletion stops before it touches anything and returns the text's
// length, 3 for "Sph". The selection survives as well, which is why the second deletion needs no
// new selection.
TEST_F(ObjectDuplicateTest, AnObjectNameBeingTypedBlocksDeletion) {
    Object* source = makeSphere();
    const std::string name = source->name();
    const int steps = undoSteps();
    app.sceneManager().setObjectNameText("Sph");
    EXPECT_EQ(objects->deleteSelectedObjects(true, true, true), 3) << "the length of the name";
    EXPECT_NE(scene->findObject(name.c_str()), nullptr);
    EXPECT_EQ(undoSteps(), steps) << "no undo step";
    app.sceneManager().setObjectNameText(nullptr);
    answerWith(VK_RETURN);
    objects->deleteSelectedObjects(true, true, true);
    EXPECT_EQ(scene->findObject(name.c_str()), nullptr) << "with the name done, Delete deletes again";
}

// With the duplication offset the copy of a sphere moves by it; with curves a zero offset asks first.
TEST_F(ObjectDuplicateTest, APasteWithTheOffsetMovesTheCopiesAndKeepsTheirSourcesTweaks) {
    // A sphere made by this helper has no track yet, unlike one from makeSphere. trackFor must
    // come first, or there would be no element cache to hold the tweak.
    ObjectP* source = sphere("Ball");
    trackFor(source);
    scene->selectOnly(source, false);
    AnimElementCache* sourceCache = app.trackManager().elementCacheOfObject(source);
    ASSERT_NE(sourceCache, nullptr);
    Transform tweak;
    tweak.setRotate(Vector3(0, 0, 30));
    tweak.setTranslate(Vector3(1, 2, 3));
    sourceCache->setTweak(tweak);
    // The tracks are evaluated again so that the source's transform includes the tweak before
    // `was` is read. Otherwise the copy would be compared with an outdated position.
    app.trackManager().reevaluateTracks();
    const Vector3 was = source->transform().translate();
    ASSERT_TRUE(actions().copyObjects(*scene));
    // The first argument asks for the duplication offset from the preferences, the second for a
    // new layer. The expected numbers rest on the default offset of 50 and -50.
    ASSERT_TRUE(actions().pasteObjects(true, false));
    Object* copy = objects->currentObject();
    ASSERT_NE(copy, source);
    EXPECT_EQ(app.trackManager().trackOfObject(copy), app.trackManager().trackOfObject(source));
    const Vector3 at = copy->transform().translate();
    EXPECT_DOUBLE_EQ(at.x, was.x + 50);
    EXPECT_DOUBLE_EQ(at.y, was.y - 50);
    AnimElementCache* copyCache = app.trackManager().elementCacheOfObject(copy);
    ASSERT_NE(copyCache, nullptr);
    // The rotation is taken over as it is, while the translation moves by the offset: x becomes 1
    // + 50 = 51 and y becomes 2 - 50 = -48.
    EXPECT_DOUBLE_EQ(copyCache->tweak().rotate().z, 30);
    EXPECT_DOUBLE_EQ(copyCache->tweak().translate().x, 51) << "the tweak moves by the offset";
    EXPECT_DOUBLE_EQ(copyCache->tweak().translate().y, -48);
}

// Runs through four pastes of the same curve: declined, accepted, accepted without a question, and
// onto a new layer. The question stops coming only after it was accepted once.
TEST_F(ObjectDuplicateTest, ZeroOffsetCurvesAskFirstAndPasteOnNewLayerMakesAVectorObject) {
    app.prefs()->settings().duplicationOffset[0] = 0;
    app.prefs()->settings().duplicationOffset[1] = 0;
    ObjectX* target = objects->createVectorOrLatheObject(false, scene.get(), true, nullptr, true, false, false);
    ASSERT_NE(target, nullptr);
    InputProfile2* outline = target->outlineProfile()->inputProfile();
    const int shapesBefore = outline->shapeCount();
    ASSERT_GT(shapesBefore, 0);
    DynArray<CompositeCurve2> curves;
    // The clipboard is filled directly with a shape of the target's own outline, so pasted at zero
    // offset it would lie exactly on its source.
    curves.append(outline->shapes[0]);
    actions().objectScrap().setCurveScrap(curves);
    // Measured before any paste, because the outline grows with each pasted shape and its box
    // would then cover the copies too.
    const Bounds2 sourceBox = Profile::outlineBox(*outline, true);

    answerWith(VK_ESCAPE); // "Don't Paste"
    select({target});
    // Declining leaves out the curves but does not make the paste fail: the result is still true.
    // Callers cannot tell from it whether anything was added.
    EXPECT_TRUE(actions().pasteObjects(true, false));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("without an offset may cause problems"), std::string::npos) << shown[0];
    EXPECT_EQ(outline->shapeCount(), shapesBefore) << "the curves are left out";
    EXPECT_TRUE(actions().asksBeforeZeroOffsetPaste()) << "and the question comes again";

    shown.clear();
    answerWith(VK_RETURN); // "Paste"
    select({target});
    EXPECT_TRUE(actions().pasteObjects(true, false));
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(outline->shapeCount(), shapesBefore + 1);
    EXPECT_FALSE(actions().asksBeforeZeroOffsetPaste());
    // The new shape is appended at the end, so its index is the old count. It is put into a
    // profile of its own to measure it without the shapes that were there before.
    InputProfile2 added;
    added.shapes.append(outline->shapes[shapesBefore]);
    const Bounds2 movedBox = Profile::outlineBox(added, true);
    // Even with a zero offset in the preferences the curves are shifted, by 1 in x and by -1 in y,
    // so the pasted outline does not coincide with its source.
    EXPECT_DOUBLE_EQ(movedBox.xmin, sourceBox.xmin + 1);
    EXPECT_DOUBLE_EQ(movedBox.ymax, sourceBox.ymax - 1);

    shown.clear();
    select({target});
    EXPECT_TRUE(actions().pasteObjects(true, false));
    EXPECT_TRUE(shown.empty()) << "from then on without asking";
    EXPECT_EQ(outline->shapeCount(), shapesBefore + 2);

    const int objectsBefore = scene->objectCount();
    select({target});
    // The clipboard still holds the curve after two pastes. This time it goes into an extruded
    // object made for it, which becomes the current object although the target was selected.
    EXPECT_TRUE(actions().pasteObjects(false, true));
    EXPECT_EQ(outline->shapeCount(), shapesBefore + 2) << "Paste On New Layer leaves the selected object alone";
    EXPECT_GT(scene->objectCount(), objectsBefore);
    auto* layer = dynamic_cast<ObjectX*>(objects->currentObject());
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer, target);
    EXPECT_GE(layer->outlineProfile()->inputProfile()->shapeCount(), 1);
}

// The panels are opened first because the command goes through the set-up window. The track's node
// is selected, not the sphere, so the sphere can only be copied as part of its track.
TEST_F(ObjectDuplicateTest, DuplicatingATrackNodeCopiesTheTracksObjectsOntoTheNewTrack) {
    openPanels();
    Object* source = makeSphere();
    AnimTrack* track = app.trackManager().trackOfObject(source);
    ASSERT_NE(track, nullptr);
    scene->selectOnly(track->trackNodeMember(), false);
    // The track manager's own choice of track is set to match the selected node.
    app.trackManager().selectTrackAt(0);
    VellFrameWindow* window = app.frameManager()->setupWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->duplicate(true));
    // The message reads shown[0], but it is evaluated only if the check fails, and then there is
    // at least one entry.
    EXPECT_TRUE(shown.empty()) << shown[0];
    ASSERT_EQ(scene->trackCount(), 2);
    AnimTrack* copy = app.trackManager().track(1);
    DynArray<SceneMember*> copied;
    copy->collectObjects(copied, app.trackManager().currentFrame());
    bool foundCopy = false;
    // The copied track also holds its own node, which does not count as a copied object. The
    // source is excluded too, since a track that merely refers to the old sphere would not be a
    // real copy.
    for (SceneMember* member : copied)
        if (member != copy->trackNodeMember() && member != source && dynamic_cast<ObjectP*>(member)) foundCopy = true;
    EXPECT_TRUE(foundCopy) << "the copied track animates a copy of the sphere";
    EXPECT_EQ(app.trackManager().trackOfObject(source), track) << "the source stays on its track";
}

} // namespace

namespace {

// Codes are narrowed to a single byte, which is enough for the plain ASCII texts used here.
std::string textOf(TextBlock* block) {
    std::string text;
    for (int i = 0; i < block->charCount(); ++i) text += static_cast<char>(block->charAt(i)->code);
    return text;
}

// The index is the character's place in the text, blanks included, and not its place in the glyph
// list: "A B" gives 0 and 2. The casts are unchecked, so only glyph objects of a text may be
// passed.
std::vector<int> charIndices(const std::vector<Object*>& glyphs) {
    std::vector<int> indices;
    for (Object* glyph : glyphs)
        indices.push_back(static_cast<ProfileT*>(static_cast<ObjectX*>(glyph)->faceProfile())->charIndex());
    return indices;
}

// Deleting characters of a text: which glyphs go, what the text keeps and whether the text survives.
TEST_F(ObjectDuplicateTest, DeletedCharactersLeaveTheirTextWhichIsLaidOutAgain) {
    struct Case {
        const char* text;
        std::vector<int> deleted;
        const char* left; // null: the text is gone
    };
    // In the second case the first and third letters go. B moves from index 1 to 0 and D from 3 to
    // 1, so each kept glyph has to shift by the number of characters deleted before it.
    const Case cases[] = {
        {"ABC", {1}, "AC"},
        {"ABCD", {0, 2}, "BD"},
        {"ABC", {0, 1, 2}, nullptr},
        {"A B", {0, 2}, nullptr}, // only a blank is left, which has no object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBlock* block = makeText("TextBlock.1", c.text);
        std::vector<Object*> glyphs = glyphsOf(block);
        // Blanks are subtracted because they have no glyph: "A B" has three characters and two
        // objects.
        ASSERT_EQ(glyphs.size(), std::string(c.text).size() - std::count(c.text, c.text + std::strlen(c.text), ' '));
        scene->clearSelection(false);
        std::vector<std::string> doomedNames;
        // The wanted indices are matched against the profile's character index, not the list
        // position. In "A B" the character with index 2 is the second glyph, at position 1.
        for (int index : c.deleted) {
            for (Object* glyph : glyphs) {
                auto* profile = static_cast<ProfileT*>(static_cast<ObjectX*>(glyph)->faceProfile());
                if (profile->charIndex() != index) continue;
                scene->addToSelection(glyph, SelectionOptions{});
                doomedNames.emplace_back(glyph->name());
            }
        }
        objects->syncSelection(false);
        objects->deleteSelectedObjects(false, true, false);
        for (const std::string& name : doomedNames) EXPECT_EQ(scene->findObject(name.c_str()), nullptr) << name;
        // The block is looked up again, since the deletion may have removed it and `block` would
        // then be dangling.
        auto* left = static_cast<TextBlock*>(scene->findTextBlockByOfficialName("TextBlock.1"));
        if (c.left == nullptr) {
            EXPECT_EQ(left, nullptr) << "the text goes";
            // The null that carries the text bears the official name, so it is found as an object
            // under "TextBlock.1".
            EXPECT_EQ(scene->findObject("TextBlock.1"), nullptr) << "with its null";
            continue;
        }
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(textOf(left), c.left);
        std::vector<Object*> kept = glyphsOf(left);
        ASSERT_EQ(kept.size(), std::strlen(c.left));
        std::vector<int> expected;
        for (size_t i = 0; i < kept.size(); ++i) expected.push_back(static_cast<int>(i));
        EXPECT_EQ(charIndices(kept), expected) << "the glyphs behind a gap move down";
        // The next case starts on an empty scene.
        scene->clearSelection(false);
        // Deleting every remaining glyph takes the text with it. This frees the name
        // "TextBlock.1", which the next case uses again.
        for (Object* glyph : kept) scene->addToSelection(glyph, SelectionOptions{});
        objects->syncSelection(false);
        objects->deleteSelectedObjects(false, true, false);
        ASSERT_EQ(scene->findTextBlockByOfficialName("TextBlock.1"), nullptr);
    }
}

TEST_F(ObjectDuplicateTest, UndoingACharactersDeletionBringsItsGlyphBack) {
    TextBlock* block = makeText("TextBlock.1", "AB");
    // The text's null is put on a track if there is one, otherwise its first glyph.
    trackFor(scene->findObject("TextBlock.1") != nullptr ? scene->findObject("TextBlock.1") : glyphsOf(block)[0]);
    std::vector<Object*> glyphs = glyphsOf(block);
    ASSERT_EQ(glyphs.size(), 2u);
    select({glyphs[1]});
    objects->syncSelection(false);
    objects->deleteSelectedObjects(true, true, true);
    ASSERT_EQ(glyphsOf(block).size(), 1u);
    ASSERT_GE(app.sceneManager().undo(), 0);
    // Fetched again by name after the undo, because the undo may put another block in the old
    // one's place. Both the characters and the glyph objects must be back.
    auto* restored = static_cast<TextBlock*>(scene->findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(textOf(restored), "AB");
    EXPECT_EQ(glyphsOf(restored).size(), 2u);
}

// Purging: objects no track animates go, and so do object blocks left without character objects.
TEST_F(ObjectDuplicateTest, PurgingDropsTextsWithoutCharacterObjectsAndKeepsTheOthers) {
    TextBlock* kept = makeText("TextBlock.1", "AB");
    for (Object* glyph : glyphsOf(kept)) trackFor(glyph);
    if (Object* null = scene->findObject("TextBlock.1")) trackFor(null);
    TextBlock* emptied = makeText("TextBlock.2", "C");
    for (Object* glyph : glyphsOf(emptied)) trackFor(glyph);
    // The glyph is first put on a track and then taken off it. It still exists in the scene but
    // nothing animates it, which is the state the purge looks for.
    for (Object* glyph : glyphsOf(emptied)) {
        DynArray<SceneMember*> off;
        off.append(glyph);
        app.trackManager().removeObjectsFromTracks(off);
    }
    ASSERT_NE(emptied->editorBlock(), nullptr);
    objects->purgeOrphanObjects();
    EXPECT_EQ(scene->findTextBlockByOfficialName("TextBlock.2"), nullptr) << "its glyph had no track";
    // The same pointer is expected: a text whose glyphs are on tracks is left alone and not built
    // again.
    ASSERT_EQ(scene->findTextBlockByOfficialName("TextBlock.1"), kept);
    EXPECT_EQ(glyphsOf(kept).size(), 2u);
}

// Pasted curves that do not connect become shapes of their own.
TEST_F(ObjectDuplicateTest, PastedCurvesThatDoNotConnectBecomeShapesOfTheirOwn) {
    ObjectX* target = objects->createVectorOrLatheObject(false, scene.get(), true, nullptr, true, false, false);
    ASSERT_NE(target, nullptr);
    InputProfile2* outline = target->outlineProfile()->inputProfile();
    const int shapesBefore = outline->shapeCount();
    auto line = [](Point2D a, Point2D b) {
        Curve2 curve;
        curve.type = Curve2::Linear;
        curve.points.append(CurvePoint(a));
        curve.points.append(CurvePoint(b));
        return curve;
    };
    // The first two lines meet at (10, 0), while the third starts at (50, 50), away from the end
    // at (10, 10). The one composite curve therefore has to be split into a shape of two lines and
    // a shape of one.
    CompositeCurve2 broken;
    broken.curves.append(line({0, 0}, {10, 0}));
    broken.curves.append(line({10, 0}, {10, 10}));
    broken.curves.append(line({50, 50}, {60, 50}));
    DynArray<CompositeCurve2> curves;
    curves.append(broken);
    actions().objectScrap().setCurveScrap(curves);
    select({target});
    ASSERT_TRUE(actions().pasteObjects(false, false));
    ASSERT_EQ(outline->shapeCount(), shapesBefore + 2);
    // Only the sum of 3 is checked, which shows that no line is lost or doubled. The order of the
    // two shapes is left open.
    EXPECT_EQ(outline->shapes[shapesBefore].curves.count() + outline->shapes[shapesBefore + 1].curves.count(), 3);
}

// Each pasted unit is animated under the node of the track it lands on, and a curve target keeps its parent.
TEST_F(ObjectDuplicateTest, PastedObjectsAreAnimatedUnderTheirTracksNodeAndACurveTargetUnderItsParent) {
    ObjectP* source = sphere("Ball");
    trackFor(source);
    scene->selectOnly(source, false);
    AnimTrack* track = app.trackManager().trackOfObject(source);
    ASSERT_NE(track, nullptr);
    // This sphere takes no part in the copy. It only serves as a wrong parent further down.
    Object* stray = sphere("Stray");
    ASSERT_TRUE(actions().copyObjects(*scene));
    ASSERT_TRUE(actions().pasteObjects(false, false));
    Object* copy = objects->currentObject();
    ASSERT_NE(copy, source);
    AnimElementCache* copyCache = app.trackManager().elementCacheOfObject(copy);
    ASSERT_NE(copyCache, nullptr);
    EXPECT_EQ(copyCache->parent(), track->trackNodeMember());

    ObjectX* target = objects->createVectorOrLatheObject(false, scene.get(), true, nullptr, true, false, false);
    ASSERT_NE(target, nullptr);
    AnimElementCache* targetCache = app.trackManager().elementCacheOfObject(target);
    ASSERT_NE(targetCache, nullptr);
    AnimTrack* targetTrack = app.trackManager().trackOfObject(target);
    // A stale parent on the target's element shows that the paste teaches it again.
    targetCache->setParent(stray);
    DynArray<CompositeCurve2> curves;
    curves.append(target->outlineProfile()->inputProfile()->shapes[0]);
    actions().objectScrap().setCurveScrap(curves);
    select({target});
    ASSERT_TRUE(actions().pasteObjects(true, false));
    // The curves go into the existing target and no new object is made, yet the paste must still
    // set the target's parent to the node of its track, replacing the stray one.
    EXPECT_EQ(targetCache->parent(), targetTrack->trackNodeMember()) << "the target hangs under the root";
}

} // namespace
