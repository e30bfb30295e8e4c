// Text blocks: their file form, official names, pairing of object and editor blocks, copies and damaged files.
#include "foundation/LastErrorText.h"
#include "tests/text/TextModelTestSupport.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds scenes of text blocks, writes them as text, reads that text back and compares the blocks
// and the second writing with the first. A block made in a scene normally brings an editor block
// with it, so block counts go up in twos unless a test deletes the editor. Many tests turn on the
// links of such a pair: how they are written by name, restored on reading, carried over by a scene
// copy and undone on deletion. The others feed hand-written records to the reader, some of them
// damaged, and look at the notes it leaves on the block.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string blockText(TextBlock& block) {
    std::string text = recordText(block);
    return text;
}

// A scene with one text object's blocks: two runs in two fonts over "Hi there", laid out on two lines.
std::unique_ptr<SceneX> sceneWithText() {
    auto scene = std::make_unique<SceneX>("Texts");
    auto* block = new TextBlock(scene.get(), "Title Block");
    block->setOfficialName("Title");
    TextAttr serif;
    serif.setFontName("DejaVu Serif");
    serif.setDisplayName("DejaVu Serif");
    TextAttr sans;
    sans.setFontName("DejaVu Sans Bold");
    sans.size = 48;
    sans.alignment = TextAttr::kCentred;
    typeText(*block, "Hi ", serif);
    typeText(*block, "there", sans);
    for (int i = 0; i < block->charCount(); ++i) {
        block->charAt(i)->posX = 10.25 * i;
        // The first three characters, "Hi ", sit on the first baseline and the rest 86.4 below it.
        // This matches the line starts 0 and 3 added further down.
        block->charAt(i)->posY = i < 3 ? 0 : -86.4;
        block->charAt(i)->profileScale[0] = 0.72;
    }
    block->appendLineStart(0);
    block->appendLineStart(3);
    // The call returns a new font entry of the block, which is filled in through the pointer. The
    // order of the entries is that of the runs: serif first.
    orvalis::Font* font = block->appendFont(nullptr);
    font->name = "DejaVu Serif";
    font = block->appendFont(nullptr);
    font->name = "DejaVu Sans Bold";
    // Comes last because it copies what the block holds at this moment; text or fonts added
    // afterwards would be missing from the editor block.
    block->editorBlock()->copyWithFonts(*block);
    return scene;
}

TEST(TextBlock, DefaultBlockWritesItsWidthLinkedStateAndNoLinks) {
    SceneX scene("S");
    auto* block = new TextBlock(&scene, "Plain Block");
    // The constructor made an editor block. Without it no pair is left, so neither of the two link
    // keywords may appear in the text.
    delete block->editorBlock();
    std::string text = writeInUse(&scene);
    EXPECT_TRUE(contains(text, " MaxWidth 525\n")) << text;
    EXPECT_TRUE(contains(text, " IsLinked 1\n")) << text;
    EXPECT_FALSE(contains(text, "EditorTextBlock")) << text;
    EXPECT_FALSE(contains(text, "ObjectTextBlock")) << text;
    EXPECT_FALSE(contains(text, "LockTopBaseline")) << text;
}

// Takes two runs, two fonts, two lines and a linked pair through the file form. The count of 2
// shows that reading restored the written editor block and did not add another.
TEST(TextBlock, WriteReadWriteIsByteIdentical) {
    std::unique_ptr<SceneX> scene = sceneWithText();
    std::string first = writeInUse(scene.get());
    std::string message;
    std::unique_ptr<SceneX> read(readScene(first, &message));
    ASSERT_NE(read, nullptr) << message;
    auto* block = static_cast<TextBlock*>(read->findTextBlock("Title Block"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(textOf(*block), "Hi there");
    EXPECT_EQ(block->attributeCount(), 2);
    EXPECT_EQ(block->fontCount(), 2);
    EXPECT_EQ(block->lineCount(), 2);
    EXPECT_EQ(block->ownAttribute(5)->alignment, TextAttr::kCentred);
    ASSERT_NE(block->editorBlock(), nullptr);
    EXPECT_EQ(block->editorBlock()->objectBlock(), block);
    EXPECT_EQ(textOf(*block->editorBlock()), "Hi there");
    EXPECT_EQ(read->textBlockCount(), 2);
    EXPECT_EQ(writeInUse(read.get()), first);
}

// The keyword alone sets the lock; its number is not used as a switch, so 0 locks as well. The
// locked state is not written back in the block's text.
TEST(TextBlock, LockTopBaselineLocksWhateverItsValue) {
    SceneX scene("S");
    auto* block = new TextBlock(&scene, "B");
    ASSERT_EQ(readRecord("begin TextBlock\n LockTopBaseline 0\nend TextBlock\n", *block), 0);
    EXPECT_TRUE(block->isTopBaselineLocked());
    EXPECT_FALSE(contains(blockText(*block), "LockTopBaseline"));
}

// The line is written for both states, but a record without it reads as linked, as the second
// block with only a MaxWidth line shows.
TEST(TextBlock, IsLinkedReadsZeroAsNotLinkedAndDefaultsToLinked) {
    SceneX scene("S");
    auto* unlinked = new TextBlock(&scene, "U");
    ASSERT_EQ(readRecord("begin TextBlock\n IsLinked 0\nend TextBlock\n", *unlinked), 0);
    EXPECT_FALSE(unlinked->isLinked());
    EXPECT_TRUE(contains(blockText(*unlinked), " IsLinked 0\n"));
    auto* plain = new TextBlock(&scene, "P");
    ASSERT_EQ(readRecord("begin TextBlock\n MaxWidth 300\nend TextBlock\n", *plain), 0);
    EXPECT_TRUE(plain->isLinked());
    EXPECT_TRUE(contains(blockText(*plain), " IsLinked 1\n"));
    EXPECT_EQ(plain->maxWidth(), 300);
}

// A member name that ends in " Block." and digits gives the official name, and the stored one is
// passed over: "Title Block.123" with "Stored" gives "Title". Without digits, or with a letter
// after them, the stored name is used. Only the last such ending is cut, so "A Block.7 Block.2"
// gives "A Block.7". A stored "TextBlock 4" wins over the member name.
TEST(TextBlock, OfficialNameIsDerivedFromTheMemberName) {
    struct Case {
        const char* memberName;
        const char* stored;
        const char* derived;
    } cases[] = {
        {"Title Block.1", "", "Title"},
        {"Title Block.12", "", "Title"},
        {"Title Block.123", "Stored", "Title"},
        {"Title Block", "", ""},
        {"Title Block", "Stored", "Stored"},
        {"Title Block.", "Stored", "Stored"},
        {"Title Block.1a", "", ""},
        {"A Block.7 Block.2", "", "A Block.7"},
        {"Title Block.3", "TextBlock 4", "TextBlock 4"},
    };
    for (const Case& c : cases) {
        SceneX scene("S");
        auto* block = new TextBlock(&scene, c.memberName);
        block->setOfficialName(c.stored);
        EXPECT_STREQ(block->officialName(), c.derived) << c.memberName;
        // Deriving the name must leave the stored one as it was set.
        EXPECT_STREQ(block->storedOfficialName(), c.stored) << c.memberName;
    }
}

TEST(TextBlock, CopyInItsOwnSceneMakesAnOfficialNameThatNamesAMemberUnique) {
    SceneX scene("S");
    auto* block = new TextBlock(&scene, "Title");
    block->setOfficialName("Title");
    // The scene already has a member called "Title", so the copy's stored name gets a suffix. The
    // copy is declared after the scene and is therefore destroyed before it.
    TextBlock copy(block);
    EXPECT_STRNE(copy.storedOfficialName(), "Title");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(copy.storedOfficialName()).rfind("Title.", 0), 0u) << copy.storedOfficialName();
    SceneX other("Other");
    // A copy into another scene keeps the name unchanged.
    auto* across = new TextBlock(&other, block, 1);
    EXPECT_STREQ(across->storedOfficialName(), "Title");
}

TEST(TextBlock, ObjectBlockFillsAnEditorBlockReadWithoutText) {
    // The editor block comes first and has no characters, so its text can be filled in only after
    // the object block has been read. Both records name each other, and no further block is made
    // for either.
    std::string text =

        "begin TextBlock\n name \"T - Editor TextBlock\"\n ObjectTextBlock \"T\"\nend TextBlock\n"
        "begin TextBlock\n name \"T\"\n EditorTextBlock \"T - Editor TextBlock\"\n"
        " begin TextAttr\n end TextAttr\n begin TextChar\n  Char 65\n end TextChar\n"
        "end TextBlock\n";
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_NE(scene, nullptr) << message;
    EXPECT_EQ(scene->textBlockCount(), 2);
    auto* object = static_cast<TextBlock*>(scene->findTextBlock("T"));
    auto* editor = static_cast<TextBlock*>(scene->findTextBlock("T - Editor TextBlock"));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(object->editorBlock(), editor);
    EXPECT_EQ(editor->objectBlock(), object);
    EXPECT_EQ(textOf(*editor), "A");
}

// A later link line replaces an earlier one, and a line that names its own block leaves the editor
// link empty. What a replaced line named must survive: "Keep" is still in the scene at the end.
TEST(TextBlock, RepeatedOrSelfNamingLinkLinesDeleteNoBlock) {
    std::string text =

        "begin TextBlock\n name \"Keep\"\n IsLinked 1\nend TextBlock\n"
        "begin TextBlock\n name \"T\"\n EditorTextBlock \"Keep\"\n EditorTextBlock \"Other\"\n"
        " ObjectTextBlock \"Keep\"\n EditorTextBlock \"T\"\nend TextBlock\n";
    clearLastErrorText();
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_NE(scene, nullptr) << message;
    EXPECT_NE(scene->findTextBlock("Keep"), nullptr);
    EXPECT_NE(scene->findTextBlock("T"), nullptr);
    auto* block = static_cast<TextBlock*>(scene->findTextBlock("T"));
    // ASSERT, because the next line reads the first note. Of the four link lines only the one that
    // names its own block is reported.
    ASSERT_EQ(block->readNotes().size(), 1u);
    EXPECT_TRUE(contains(block->readNotes()[0], "EditorTextBlock line names the block itself"));
    EXPECT_STREQ(block->editorLinkName(), "");
    EXPECT_STREQ(block->objectLinkName(), "Keep");
}

// Of the starts 0, 99 and -1 only 0 is kept. The record has no attribute run at all, so one is
// made and both characters, with indexes 5 and -3, are set to it. The four bad values yield two
// notes, not four.
TEST(TextBlock, RunIndexesAndLineStartsOutsideTheListsAreMendedAndReported) {
    SceneX scene("S");
    auto* block = new TextBlock(&scene, "B");
    clearLastErrorText();
    ASSERT_EQ(readRecord("begin TextBlock\n LineCharStart 0\n LineCharStart 99\n LineCharStart -1\n"
                         " begin TextChar\n  Char 65\n  AttrIndex 5\n end TextChar\n"
                         " begin TextChar\n  Char 66\n  AttrIndex -3\n end TextChar\nend TextBlock\n",
                         *block),
              0);
    EXPECT_EQ(block->attributeCount(), 1);
    EXPECT_EQ(block->charAt(0)->attrIndex, 0);
    EXPECT_EQ(block->charAt(1)->attrIndex, 0);
    EXPECT_EQ(block->lineCount(), 1);
    EXPECT_EQ(block->readNotes().size(), 2u);
}

// A nested record of the wrong class is not skipped; the read as a whole returns an error.
TEST(TextBlock, NestedBlockOfAnotherClassFailsTheRead) {
    SceneX scene("S");
    auto* block = new TextBlock(&scene, "B");
    EXPECT_NE(readRecord("begin TextBlock\n begin MaterialX\n end MaterialX\nend TextBlock\n", *block), 0);
}

TEST(TextBlock, DeletingTheObjectBlockDeletesItsEditorAndDeletingAnEditorOnlyUnlinks) {
    SceneX scene("S");
    auto* first = new TextBlock(&scene, "One");
    EXPECT_EQ(scene.textBlockCount(), 2);
    TextBlock* editor = first->editorBlock();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->name(), "One - Editor TextBlock");
    EXPECT_EQ(editor->objectBlock(), first);
    // The object block takes its editor with it, so the count falls from 2 to 0 and the editor
    // pointer must not be used after this.
    delete first;
    EXPECT_EQ(scene.textBlockCount(), 0);

    auto* second = new TextBlock(&scene, "Two");
    // In this direction only the link goes: the object block stays in the scene and reports that
    // it has no editor.
    delete second->editorBlock();
    EXPECT_EQ(scene.textBlockCount(), 1);
    EXPECT_FALSE(second->hasEditorBlock());
}

TEST(TextBlock, CopiedSceneKeepsThePairing) {
    std::unique_ptr<SceneX> scene = sceneWithText();
    SceneX copy("Copy", scene.get());
    EXPECT_EQ(copy.textBlockCount(), 2);
    auto* block = static_cast<TextBlock*>(copy.findTextBlock("Title Block"));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->editorBlock(), nullptr);
    // The way there and back must end at the block in the copy. A link still leading to the first
    // scene would return that scene's block instead.
    EXPECT_EQ(block->editorBlock()->objectBlock(), block);
    EXPECT_EQ(textOf(*block), "Hi there");
    EXPECT_EQ(block->fontCount(), 2);
}

// Each block names the other as its editor. As an object block deletes its editor, following the
// links on deletion would lead from A to B and back to A.
TEST(TextBlock, LinksRunningInACircleAreDeletedOnce) {
    std::string text =

        "begin TextBlock\n name \"A\"\n EditorTextBlock \"B\"\nend TextBlock\n"
        "begin TextBlock\n name \"B\"\n EditorTextBlock \"A\"\nend TextBlock\n";
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_NE(scene, nullptr) << message;
    scene.reset(); // the sanitizer build catches a double delete
}

} // namespace

namespace {

TEST(TextBlock, HundredThousandCharactersReadBackWhole) {
    SceneX scene("Long");
    auto* block = new TextBlock(&scene, "Long Block");
    TextAttr even, odd;
    odd.size = 30;
    // Each insertion is at the end. The style changes every 100 characters, which makes 1000 runs,
    // and a line start every 50 makes 2000 lines.
    for (int i = 0; i < 100000; ++i) block->insertChar(i, uint16_t('a' + i % 26), (i / 100) % 2 ? odd : even, false);
    for (int i = 0; i < 100000; i += 50) block->appendLineStart(i);
    EXPECT_EQ(block->attributeCount(), 1000);
    std::string text = writeInUse(&scene);
    std::string message;
    std::unique_ptr<SceneX> read(readScene(text, &message));
    ASSERT_NE(read, nullptr) << message;
    auto* copy = static_cast<TextBlock*>(read->findTextBlock("Long Block"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->charCount(), 100000);
    EXPECT_EQ(copy->attributeCount(), 1000);
    EXPECT_EQ(copy->lineCount(), 2000);
    EXPECT_EQ(copy->charAt(99999)->attrIndex, 999);
    // Cuts exactly between runs 499 and 500, so the first 500 runs lose all their characters and
    // the other 500 stay whole.
    copy->deleteRange(0, 50000);
    EXPECT_EQ(copy->attributeCount(), 500);
}

} // namespace

namespace {

TEST(TextBlock, NoLinkLineNamesATemporaryBlockTheSceneDoesNotWrite) {
    SceneX scene("S");
    auto* object = new TextBlock(&scene, "__scratch");
    // The new name makes the editor block one that is written, while its object block is still
    // left out. Its record must then carry no link line with the object's name.
    object->editorBlock()->rename("Kept Editor");
    std::string first = writeInUse(&scene);
    EXPECT_FALSE(contains(first, "__scratch")) << first;
    std::string message;
    std::unique_ptr<SceneX> read(readScene(first, &message));
    ASSERT_NE(read, nullptr) << message;
    std::string second = writeInUse(read.get());
    std::unique_ptr<SceneX> again(readScene(second, &message));
    ASSERT_NE(again, nullptr) << message;
    // The comparison starts with the second text. The kept editor comes back without a link, as a
    // block that gets an editor of its own, so the first text may differ from the second.
    EXPECT_EQ(writeInUse(again.get()), second);
}

// A block read under a temporary name is left out of the saved scene, and so is the editor block made for it:
// saved on its own, without its link, it would come back as a block of its own with an editor of its own.
TEST(TextBlock, EditorMadeForABlockReadUnderATemporaryNameIsLeftOutWithIt) {
    std::string message;
    std::unique_ptr<SceneX> first(readScene("begin TextBlock\n name \"__scratch\"\nend TextBlock\n"
                                            "begin TextBlock\n name \"Kept\"\nend TextBlock\n",
                                            &message));
    ASSERT_NE(first, nullptr) << message;
    auto* scratch = static_cast<TextBlock*>(first->findTextBlock("__scratch"));
    ASSERT_NE(scratch, nullptr);
    ASSERT_NE(scratch->editorBlock(), nullptr);
    // The editor's name starts with that of its block, so it carries the same temporary prefix.
    EXPECT_STREQ(scratch->editorBlock()->name(), "__scratch - Editor TextBlock");
    const std::string text1 = writeInUse(first.get());
    EXPECT_FALSE(contains(text1, "__scratch")) << text1;
    std::unique_ptr<SceneX> second(readScene(text1, &message));
    ASSERT_NE(second, nullptr) << message;
    EXPECT_EQ(second->textBlockCount(), 2); // "Kept" and its editor
    // The first text is already stable here, because "Kept" received its editor block during the
    // first read and both were written.
    EXPECT_EQ(writeInUse(second.get()), text1);
}

} // namespace
