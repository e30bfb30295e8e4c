// The text commands around the 3D Text window: the window is driven through its run hook as a user would type
// and close it, and the scene, the remembered window values and the scrap are checked after each run.
#include "TextObjectsFixture.h"

#include "app/OrvalisApp.h"
#include "app/TextOutlineShapes.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "document/VellTextManager.h"
#include "TextWindowScript.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"

#include <stdexcept>

#include "../document/ProjectTestSupport.h"

#include <cstring>

using namespace textobjects;

namespace {

// Joins the text fixture's scene and manager to an application. The application's scene manager
// only borrows that scene, so TearDown takes it back before the base class cleans up.
class TextCommandsTest : public TextObjectsTest {
protected:
    void SetUp() override {
        TextObjectsTest::SetUp();
        app.sceneManager().setCurrentScene(&scene);
        // lastFontUsed hands out a writable buffer, and 256 bounds the write. A known font here
        // makes the letters of new text predictable.
        std::snprintf(texts().lastFontUsed(), 256, "%s", kSans);
    }
    void TearDown() override {
        app.sceneManager().setCurrentScene(nullptr);
        TextObjectsTest::TearDown();
    }
    VellTextManager& texts() { return app.sceneManager().textManager(); }

    // A run in which the user types the text at the end and presses OK.
    static apptest::TextWindowScript::Act typing(const char* text) { return apptest::TextWindowScript::typing(text); }
    // Escape closes the window without applying what it holds.
    static void escape(VellTextDialog& window) { apptest::TextWindowScript::type(window, "\x1b"); }

    OrvalisApp app;
    apptest::TextWindowScript script;
};

TEST_F(TextCommandsTest, NewTextIsNamedBesideAnExistingBlockAndStandsUnderItsNull) {
    // Takes the first name, so the text made below has to become TextBlock.2.
    new TextBlock(&scene, "TextBlock.1");
    // The act stays installed for each later window run until another one replaces it.
    script.everyTime(typing("Hi"));
    // Null is returned although the text is made, so the result has to be looked up in the scene
    // by name.
    EXPECT_EQ(manager.createTextObject(nullptr, nullptr, false, nullptr, false), nullptr);

    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.2"));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->name(), "TextBlock.2 Block.1");
    EXPECT_EQ(names(block), (std::vector<std::string>{"TextBlock.2 H", "TextBlock.2 i"}));
    // The null carries the official name itself, the block's own name adds " Block.1" to it, and
    // each letter adds its character.
    Object* null = scene.findObject("TextBlock.2");
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(isTextBlockNullObject(null));
    for (Object* glyph : glyphs(block)) EXPECT_EQ(glyph->parent(), null);
    // The text's null comes first in the selection, not one of its letters.
    ASSERT_GE(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), null);
    EXPECT_STREQ(texts().lastFontUsed(), kSans);
}

TEST_F(TextCommandsTest, EditingKeepsTheLettersAndAddsTheTypedOne) {
    script.everyTime(typing("AB"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    // The object pointers are kept to show that editing reuses the existing letters and does not
    // build equal ones anew.
    const std::vector<Object*> before = glyphs(block);
    ASSERT_EQ(before.size(), 2u);
    script.everyTime(typing("C"));
    // Any letter leads to the whole text: the second one is passed, and the typed C lands at the
    // end of the block.
    EXPECT_TRUE(manager.editTextOfObject(before[1]));
    const std::vector<Object*> after = glyphs(block);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2]->parent(), before[0]->parent());
    // An object that stands for no text opens no window.
    Object* sphere = ObjectP::createSphereObject(&scene, "Ball", 10.0);
    EXPECT_FALSE(manager.editTextOfObject(sphere));
}

TEST_F(TextCommandsTest, WindowPlaceIsClampedToTheScreenAndRemembered) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The second case expects a left edge of w - 1000, which would be negative on a narrower
    // screen.
    ASSERT_GE(w, 1000);
    struct Case {
        int x, y, width, height;
        ovRect expected;
    };
    // The expected rectangles are given as left, top, right and bottom. In the third case a width
    // of 300 grows to 970, so the right edge is 10 + 970 = 980, while the height of 200 stays and
    // ends at 210.
    const Case cases[] = {
        {0, 0, w + 500, h + 500, ovRect(0, 0, w, h)},           // larger than the screen
        {w + 100, -40, 1000, 400, ovRect(w - 1000, 0, w, 400)}, // off screen
        {10, 10, 300, 200, ovRect(10, 10, 10 + 970, 210)},      // narrower than the least width
        {50, h - 100, 1000, 400, ovRect(50, h - 400, 1050, h)}, // below the bottom
    };
    for (const Case& c : cases) {
        // Packs both coordinates into one number for the failure message: the third case shows as
        // 10 * 10000 + 10 = 100010.
        SCOPED_TRACE(c.x * 10000 + c.y);
        // Place and size are set anew for each case, because closing the window overwrites both.
        texts().setDialogPos(c.x, c.y);
        texts().setDialogSize(c.width, c.height);
        ovRect seen;
        // The bounds have to be read inside the run, while the window is open.
        script.everyTime([&](VellTextDialog& window) {
            window.getBounds(seen);
            escape(window);
        });
        manager.createTextObject(nullptr, nullptr, false, nullptr, false);
        EXPECT_EQ(seen, c.expected);
        int x = 0, y = 0, width = 0, height = 0;
        texts().dialogPos(&x, &y);
        texts().dialogSize(&width, &height);
        EXPECT_EQ(x, c.expected.left());
        EXPECT_EQ(y, c.expected.top());
        EXPECT_EQ(width, c.expected.width());
        // The remembered height is 32 less than the window's, while the width is kept as it is: in
        // the third case the window is 200 high and 168 is remembered.
        EXPECT_EQ(height, c.expected.height() - 32);
    }
    // Runs that applied nothing leave no block behind.
    EXPECT_EQ(scene.textBlockCount(), 0);
}

TEST_F(TextCommandsTest, LockedTopBaselineOpensCentred) {
    TextBlock* block = makeBlock("Locked", "AB");
    ASSERT_EQ(build(block), 0);
    // Set after the build and before the window opens, since the window takes its centring check
    // mark from the block on opening.
    block->setTopBaselineLocked(true);
    bool centred = false;
    script.everyTime([&](VellTextDialog& window) {
        centred = window.isCenterTextBlockChecked();
        escape(window);
    });
    manager.createTextObject(block, nullptr, false, nullptr, false);
    EXPECT_TRUE(centred);
    // The run ends with Escape, yet the block is centred and the shared switch is on: opening a
    // locked block is enough, no OK is needed.
    EXPECT_TRUE(block->isCentred());
    EXPECT_TRUE(manager.textSwitches().centerTextBlock);
}

TEST_F(TextCommandsTest, TemporaryRunLeavesNoBlockButRemembersItsSwitchesAndPlace) {
    const double position[3] = {5, 6, 7};
    TextOutlineRecord record;
    script.everyTime([&](VellTextDialog& window) {
        EXPECT_TRUE(window.state().textOnly);
        // The window works on the caller's own record and not on a copy, so the record has to
        // outlive the run.
        EXPECT_EQ(window.further(), &record);
        EXPECT_EQ(window.origin()[2], 7.0);
        window.setRebuildAllChecked(true);
        window.moveTo(20, 30);
        // typing returns an act, which is called at once on this window: it types the T and
        // confirms with OK.
        typing("T")(window);
    });
    manager.createTextObject(nullptr, position, true, &record, false);
    EXPECT_EQ(scene.textBlockCount(), 0);
    EXPECT_EQ(scene.objectCount(), 0);
    // The caller's record holds what the text became: the outline of the T.
    EXPECT_EQ(record.shapes.count(), 1);
    // Although the text is temporary, the switch set in this run carries over to the manager, as
    // the window's place does.
    EXPECT_TRUE(manager.textSwitches().rebuildAllCharacters);
    int x = 0, y = 0;
    texts().dialogPos(&x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
}

TEST_F(TextCommandsTest, ScrapCopiedInOneRunIsThereInTheNext) {
    // A scene of its own for the scrap, so the copied block never counts among the document's. It
    // is declared outside the act because the scrap is kept beyond the first run.
    SceneX clipboard("clipboard");
    script.everyTime([&](VellTextDialog& window) {
        auto scrap = std::make_unique<TextBlock>(&clipboard, "copied");
        scrap->appendAttribute(nullptr);
        scrap->appendChar(new TextChar('x'));
        scrap->appendChar(new TextChar('y'));
        VellTextDialog::ScrapValues values;
        values.values[0] = 3;
        // Deliberately past the end of a scrap of two characters: the next run must see it cut to
        // 2, while the 3 comes back unchanged.
        values.values[1] = 7;
        window.setEditorScrap(std::move(scrap), values);
        escape(window);
    });
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    // Even a run closed with Escape hands its scrap to the manager, which keeps it between
    // windows.
    ASSERT_NE(manager.retainedTextScrap(), nullptr);
    std::string seen;
    int values[2] = {0, 0};
    script.everyTime([&](VellTextDialog& window) {
        // Without a scrap the string stays empty and the values stay 0, so the checks after the
        // run fail and no null is followed.
        if (TextBlock* scrap = window.editorScrap()) {
            for (int k = 0; k < scrap->charCount(); ++k) seen += char(scrap->charAt(k)->code);
            values[0] = window.editorScrapValues().values[0];
            values[1] = window.editorScrapValues().values[1];
        }
        escape(window);
    });
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    EXPECT_EQ(seen, "xy");
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], 2) << "the editor holds the scrap's two characters";
    // The scrap lives outside the document.
    EXPECT_EQ(scene.textBlockCount(), 0);
}

TEST_F(TextCommandsTest, EachRunRecordsOneUndoStep) {
    int before = 0, after = 0;
    // Passing null leaves out the redo count.
    undoPositionAndCount(&scene, &before, nullptr);
    script.everyTime(typing("A"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    undoPositionAndCount(&scene, &after, nullptr);
    EXPECT_EQ(after, before + 1);
}

TEST_F(TextCommandsTest, UnchangedVariablesRebuildNothingAndRecordNoUndo) {
    script.everyTime(typing("AB"));
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    auto* block = static_cast<TextBlock*>(scene.findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    const std::vector<Object*> objects = glyphs(block);
    int before = 0, after = 0;
    undoPositionAndCount(&scene, &before, nullptr);
    // The 0 is not proof by itself, since a pass that does rebuild returns 0 too. The unchanged
    // step count and the identical letter objects show that nothing was touched.
    EXPECT_EQ(manager.rebuildChangedTextBlocks(), 0);
    undoPositionAndCount(&scene, &after, nullptr);
    EXPECT_EQ(after, before);
    EXPECT_EQ(glyphs(block), objects);
}

TEST_F(TextCommandsTest, ChangedVariablesRebuildTheirText) {
    TextBlock* block = makeBlock("Greeting", "");
    // The variable's markup goes into the editor block, while the block itself holds the words
    // with the variables filled in.
    TextBlock* editor = block->editorBlock();
    ASSERT_NE(editor, nullptr);
    TextAttr run;
    run.setFontName(kSans);
    // Inserting at charCount appends, so the characters keep their order. The cast keeps each code
    // within 0 to 255.
    for (const char* p = "Hi <<1:who>>"; *p; ++p) editor->insertChar(editor->charCount(), uint8_t(*p), run, false);
    // The first line of the variables fills in <<1:who>>, so the text becomes "Hi Ann".
    app.sceneManager().textVariables().appendLine("Ann");
    EXPECT_EQ(manager.rebuildChangedTextBlocks(), 0);
    // The space gets no letter object, and the second n takes the suffix .1 because its name is
    // already in use.
    EXPECT_EQ(names(block),
              (std::vector<std::string>{"Greeting H", "Greeting i", "Greeting A", "Greeting n", "Greeting n.1"}));
    // The same words again change nothing.
    const std::vector<Object*> objects = glyphs(block);
    EXPECT_EQ(manager.rebuildChangedTextBlocks(), 0);
    EXPECT_EQ(glyphs(block), objects);
}

TEST_F(TextCommandsTest, ACommandFromInsideTheWindowLeavesTheWindowToItsOwner) {
    TextBlock* inner = makeBlock("Inner", "AB");
    ASSERT_EQ(build(inner), 0);
    int runs = 0;
    script.everyTime([&](VellTextDialog& window) {
        // The command below runs the same act again from inside itself. The counter sends that
        // second run straight to Escape; without it the nesting would never end.
        if (++runs > 1) return escape(window);
        manager.createTextObject(inner, nullptr, false, nullptr, false);
        // Still the open window, now on the inner block.
        EXPECT_EQ(window.block(), inner);
        escape(window);
    });
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    EXPECT_EQ(runs, 2);
}

TEST_F(TextCommandsTest, LayingAllTextOutAgainKeepsTheLettersAndFollowsTheWidth) {
    // Laying out looks up this style and throws without it, as the next test shows.
    new ObjectXStyle(&scene, "defaultObjXStyle", 15);
    TextBlock* block = makeBlock("Wide", "AAA AAA");
    ASSERT_EQ(build(block), 0);
    const std::vector<Object*> before = glyphs(block);
    // Narrow enough to push the second AAA onto a line of its own.
    block->setMaxWidth(200);
    manager.relayoutAllTextBlocks(false);
    EXPECT_EQ(glyphs(block), before);
    EXPECT_EQ(block->lineCount(), 2);
    // Character positions count the space, so the second word starts at 4, and posY grows
    // downwards.
    EXPECT_GT(block->charAt(4)->posY, block->charAt(0)->posY);
    // Letter objects leave the space out, so index 3 is the first A of the second word. Outlines
    // have y pointing up: the box named first belongs to the lower line and has to end below the
    // one named second.
    const Bounds2 first = Profile::outlineBox(*profileOf(before[3])->inputProfile(), true);
    const Bounds2 second = Profile::outlineBox(*profileOf(before[0])->inputProfile(), true);
    EXPECT_LT(first.ymax, second.ymin); // the second word went down a line
}

// Uses the base fixture, where nobody has made the default style.
TEST_F(TextObjectsTest, LayingOutWithoutTheDefaultStyleIsAnInternalError) {
    TextBlock* block = makeBlock("Plain", "A");
    EXPECT_THROW(manager.relayoutTextBlock(block, false, true), std::logic_error);
}

TEST_F(TextObjectsTest, OlderTextIsLinkedUnderANullOfItsName) {
    TextBlock* block = makeBlock("Legacy", "AB");
    ASSERT_EQ(build(block), 0);
    TextBlock* skewed = makeBlock("Skewed", "AB");
    ASSERT_EQ(build(skewed), 0);
    // One turned letter is enough to keep the whole text from being linked.
    glyphs(skewed)[1]->transform().setRotate(Vector3{0, 0, 30});
    TextBlock* empty = makeBlock("Empty", "");
    (void)empty;

    // Three outcomes in one call: the regular text gets a null, the skewed one stays unlinked and
    // causes the single alert, and the one without letters is no longer found afterwards.
    manager.linkTextBlocks(&scene);
    Object* null = scene.findObject("Legacy");
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(isTextBlockNullObject(null));
    EXPECT_EQ(static_cast<ObjectP*>(null)->primitiveType(), kPrimitiveGroupNull);
    for (Object* glyph : glyphs(block)) EXPECT_EQ(glyph->parent(), null);
    // The link state is kept per block, so one text that can't be linked doesn't hold back the
    // others.
    EXPECT_EQ(block->linkState(), TextBlock::kLinked);
    // The null stands just before its letters.
    EXPECT_EQ(scene.objectIndex(null) + 1, scene.objectIndex(glyphs(block)[0]));
    EXPECT_EQ(skewed->linkState(), TextBlock::kUnlinked);
    EXPECT_EQ(alertTexts().size(), 1u);
    EXPECT_EQ(scene.findTextBlock("Empty Block"), nullptr);
}

} // namespace

namespace {

class TypedTitleFile : public TextObjectsTest {};

TEST_F(TypedTitleFile, SavedReopenedAndSavedAgainIsTheSameText) {
    OrvalisApp app;
    // The scene manager takes ownership of this scene, so the test only borrows the pointer it
    // reads back.
    app.sceneManager().adoptScene(std::make_unique<SceneX>("Untitled"));
    SceneX* document = app.sceneManager().currentScene();
    std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", kSerif);
    apptest::TextWindowScript script;
    script.everyTime([](VellTextDialog& window) {
        // With this on, the space gets an object too: 8 letters, 1 space and 2 characters make the
        // 11 counted below. The newline adds none; it ends the run, as nothing else in the act
        // closes the window.
        window.setCreateWhitespaceChecked(true);
        apptest::TextWindowScript::type(window, "Kinemora 3D\n");
    });
    manager.createTextObject(nullptr, nullptr, false, nullptr, false);
    // Takes the act out again once the text is made.
    script.everyTime(nullptr);
    auto* block = static_cast<TextBlock*>(document->findTextBlockByOfficialName("TextBlock.1"));
    ASSERT_NE(block, nullptr);
    DynArray<Object*> letters;
    block->collectGlyphObjects(letters);
    EXPECT_EQ(letters.count(), 11);
    EXPECT_GE(document->trackCount(), 1);

    // The first save still holds what reading settles (a fresh null's unknown source format, the fonts' files,
    // the lines only an application writes); from the first reopening on, the file stays the same.
    const std::string first = projectText(app.sceneManager(), "typed-title.ova");
    ASSERT_FALSE(first.empty());
    auto reopened = newProjectManager();
    ASSERT_EQ(readProjectText(*reopened, first, nullptr, "typed-title-read.ova"), 0);
    const std::string second = projectText(*reopened, "typed-title-second.ova");
    // The block refers to its letters by name in the file, so a reader can join the two again.
    EXPECT_NE(second.find("associatedObject \"TextBlock.1 D\""), std::string::npos);
    auto again = newProjectManager();
    ASSERT_EQ(readProjectText(*again, second, nullptr, "typed-title-read-again.ova"), 0);
    // Compares the third save with the second and not with the first: each reading and writing
    // from there on must give exactly the same file.
    EXPECT_EQ(projectText(*again, "typed-title-third.ova"), second);
}

} // namespace
