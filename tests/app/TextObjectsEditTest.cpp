// Rebuilding a block's character objects after edits: kept letters keep their objects, the list stays in
// character order, and the block's options and alignment place the outlines.
#include "TextObjectsFixture.h"

#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"

using namespace textobjects;

namespace {

// Puts each character in the block's first run, so the block must already have one. The cast keeps
// codes above 127 from turning negative where char is signed.
void appendText(TextBlock& block, const char* text) {
    for (const char* p = text; *p; ++p) block.appendChar(new TextChar(uint8_t(*p)))->attrIndex = 0;
}

// Joins the boxes of the outlines themselves, not of the advances or line heights. The objects
// must be ObjectX, as the cast is unchecked.
Bounds2 outlineBounds(const std::vector<Object*>& objects) {
    Bounds2 box;
    for (Object* object : objects) {
        const Bounds2 each = Profile::outlineBox(*static_cast<ObjectX*>(object)->faceProfile()->inputProfile(), true);
        box.extendByPoint(each.xmin, each.ymin);
        box.extendByPoint(each.xmax, each.ymax);
    }
    return box;
}

} // namespace

TEST_F(TextObjectsTest, TypingALetterKeepsTheOthersAndAddsOneInOrder) {
    TextBlock* block = makeBlock("Title", "AB");
    ASSERT_EQ(build(block), 0);
    const std::vector<Object*> before = glyphs(block);
    ASSERT_EQ(before.size(), 2u);
    // The qualifier is needed because the new variable already hides the fixture's method of the
    // same name inside its own initialiser.
    const std::vector<std::string> names = this->names(block);
    ObjectXStyle* styleA = static_cast<ObjectX*>(before[0])->style();
    ObjectXStyle* styleB = static_cast<ObjectX*>(before[1])->style();
    EXPECT_EQ(names, (std::vector<std::string>{"Title A", "Title B"}));

    ASSERT_EQ(edit(block, [](TextBlock& b) { appendText(b, "C"); }), 0);
    const std::vector<Object*> after = glyphs(block);
    ASSERT_EQ(after.size(), 3u);
    // Compares pointers: the kept letters must be the very same objects, not equal copies.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(this->names(block), (std::vector<std::string>{"Title A", "Title B", "Title C"}));
    EXPECT_EQ(static_cast<ObjectX*>(after[0])->style(), styleA);
    EXPECT_EQ(static_cast<ObjectX*>(after[1])->style(), styleB);
    // The new letter's style is its own, copied from a neighbour.
    EXPECT_NE(static_cast<ObjectX*>(after[2])->style(), styleB);
    EXPECT_STREQ(static_cast<ObjectX*>(after[2])->style()->name(), "Title C-style.1");
    // The profile's index and the character's origIndex must both agree with the position in the
    // text after the rebuild, for the kept letters as well as the new one.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(profileOf(after[k])->charIndex(), k);
        EXPECT_EQ(block->charAt(k)->origIndex, k);
    }
}

TEST_F(TextObjectsTest, InsertingInTheMiddleKeepsCharacterOrderInTheObjectList) {
    TextBlock* block = makeBlock("Word", "AC");
    ASSERT_EQ(build(block), 0);
    Object* first = glyphs(block)[0];
    Object* last = glyphs(block)[1];
    // C moves from position 1 to 2. Its object is kept, but has to be given the new index and to
    // come after the object made for B.
    ASSERT_EQ(edit(block, [](TextBlock& b) { b.insertChar(1, 'B', *b.attributeAt(0), false); }), 0);
    const std::vector<Object*> after = glyphs(block);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], first);
    EXPECT_STREQ(after[1]->name(), "Word B");
    EXPECT_EQ(after[2], last);
    EXPECT_EQ(profileOf(last)->charIndex(), 2);
}

TEST_F(TextObjectsTest, DeletingEveryCharacterDeletesTheBlock) {
    TextBlock* block = makeBlock("Gone", "AB");
    ASSERT_EQ(build(block), 0);
    // A block without characters makes the rebuild answer -1 and takes the block out of the scene.
    // From here on the test looks things up by name and leaves the block pointer alone.
    EXPECT_EQ(edit(block, [](TextBlock& b) { b.deleteRange(0, b.charCount()); }), -1);
    EXPECT_EQ(scene.findTextBlock("Gone Block"), nullptr);
    EXPECT_EQ(scene.findObject("Gone A"), nullptr);
    EXPECT_EQ(scene.findObject("Gone B"), nullptr);
}

TEST_F(TextObjectsTest, MissingGlyphsGetBoxesAndOneAlertPerRebuild) {
    // The subset font has "A" and "M" but no "B" or "C".
    TextBlock* block = makeBlock("Box", "ABC\rM", kSubset);
    VellObjectManager::TextRebuildOptions options;
    options.createWhitespaceObjects = true;
    ASSERT_EQ(build(block, options), 0);
    // B and C are both missing, yet the rebuild raises a single alert for the two.
    EXPECT_EQ(alertTexts().size(), 1u);
    const std::vector<Object*> objects = glyphs(block);
    // Five objects for five characters: with the whitespace option on, the return counts as well.
    ASSERT_EQ(objects.size(), 5u);
    const double size = block->attributeAt(0)->size;
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const TextChar* character = block->charAt(k);
        const InputProfile2& box = *profileOf(objects[k])->inputProfile();
        ASSERT_EQ(box.shapeCount(), 1);
        const Bounds2 extent = Profile::outlineBox(box, true);
        // The advance as a fraction of the size. The box is nine tenths of the advance wide and
        // nine tenths of the size high: for a size of 100 and an advance of 60 that makes 54 by
        // 90.
        const double f = character->charWidth / size;
        EXPECT_NEAR(extent.xmax - extent.xmin, 0.9 * size * f, 1e-9);
        EXPECT_NEAR(extent.ymax - extent.ymin, 0.9 * size, 1e-9);
        EXPECT_NEAR(extent.xmin, character->profileOffset[0], 1e-9);
    }
    // A return has no outline and no alert of its own.
    EXPECT_EQ(profileOf(objects[3])->inputProfile()->shapeCount(), 0);
    // The recorded alerts pile up within a test, so the one from the first block has to go before
    // the second is judged.
    alertTexts().clear();
    TextBlock* returns = makeBlock("Returns", "A\rA", kSubset);
    ASSERT_EQ(build(returns, options), 0);
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(TextObjectsTest, WhitespaceOptionDecidesWhetherSeparatorsGetObjects) {
    struct Case {
        bool whitespace;
        size_t objects;
        int spaceOrigIndex;
    };
    // A space without an object has origIndex -1; with one it has its position in the text, here
    // 1.
    for (const Case& c : {Case{false, 2, -1}, Case{true, 3, 1}}) {
        SCOPED_TRACE(c.whitespace);
        // The two passes share a scene, so each block gets a name of its own.
        TextBlock* block = makeBlock(c.whitespace ? "On" : "Off", "A B");
        VellObjectManager::TextRebuildOptions options;
        options.createWhitespaceObjects = c.whitespace;
        ASSERT_EQ(build(block, options), 0);
        EXPECT_EQ(glyphs(block).size(), c.objects);
        EXPECT_EQ(block->charAt(1)->origIndex, c.spaceOrigIndex);
        EXPECT_EQ(block->createsWhitespaceObjects(), c.whitespace);
    }
}

TEST_F(TextObjectsTest, TurningWhitespaceObjectsOnGivesTheKeptSpacesObjects) {
    TextBlock* block = makeBlock("Spaces", "A B");
    ASSERT_EQ(build(block), 0);
    ASSERT_EQ(glyphs(block).size(), 2u);
    VellObjectManager::TextRebuildOptions options;
    options.createWhitespaceObjects = true;
    // The edit changes no text, only the option. The space was already there at the first build,
    // so the rebuild has to add objects for kept characters too, not just for newly typed ones.
    ASSERT_EQ(edit(
                  block, [](TextBlock&) {}, options),
              0);
    EXPECT_EQ(this->names(block), (std::vector<std::string>{"Spaces A", "Spaces space", "Spaces B"}));
    // And off again: the space loses its object.
    ASSERT_EQ(edit(block, [](TextBlock&) {}), 0);
    EXPECT_EQ(this->names(block), (std::vector<std::string>{"Spaces A", "Spaces B"}));
}

// The offset is the laid-out position plus a share of the block's width. With a width of 200, text
// that is all left-aligned moves by 100 and text that is all right-aligned by -100. Left mixed
// with centred moves nothing, not even the left-aligned letter.
TEST_F(TextObjectsTest, AlignmentShiftsTheCharacters) {
    struct Case {
        int firstAlignment;
        int secondAlignment;
        double shift; // in widths
    };
    for (const Case& c :
         {Case{TextAttr::kLeft, TextAttr::kLeft, 0.5}, Case{TextAttr::kRight, TextAttr::kRight, -0.5},
          Case{TextAttr::kLeft, TextAttr::kCentred, 0.0}, Case{TextAttr::kCentred, TextAttr::kCentred, 0.0}}) {
        // Shows the case as two digits in a failure message, the first run's alignment before the
        // second's.
        SCOPED_TRACE(c.firstAlignment * 10 + c.secondAlignment);
        TextBlock* block = makeBlock("Aligned", "AM", kSans, c.firstAlignment);
        // A second run, given to the second letter below, lets the two letters differ in alignment
        // within one line.
        TextAttr* second = block->appendAttribute(nullptr);
        second->setFontName(kSans);
        second->alignment = c.secondAlignment;
        block->charAt(1)->attrIndex = 1;
        ASSERT_EQ(build(block), 0);
        for (int k = 0; k < 2; ++k) {
            const TextChar* character = block->charAt(k);
            EXPECT_NEAR(character->profileOffset[0], character->posX + c.shift * block->maxWidth(), 1e-9);
        }
        // Removes the block so that the next pass can build another "Aligned" in the same scene.
        scene.destroyMember(block);
    }
}

TEST_F(TextObjectsTest, CentredBlockCentresItsOutlinesOnTheOrigin) {
    TextBlock* block = makeBlock("Centre", "Kinemora");
    const double origin[3] = {120.0, -30.0, 5.0};
    block->setOrigin(origin);
    block->setCentred(true);
    ASSERT_EQ(build(block), 0);
    Bounds2 box = outlineBounds(glyphs(block));
    EXPECT_NEAR((box.xmin + box.xmax) / 2.0, origin[0], 1e-9);
    EXPECT_NEAR((box.ymin + box.ymax) / 2.0, origin[1], 1e-9);
    // A kept letter after an edit still centres the whole text.
    ASSERT_EQ(edit(block, [](TextBlock& b) { appendText(b, "s"); }), 0);
    box = outlineBounds(glyphs(block));
    EXPECT_NEAR((box.xmin + box.xmax) / 2.0, origin[0], 1e-9);
    EXPECT_NEAR((box.ymin + box.ymax) / 2.0, origin[1], 1e-9);
}

TEST_F(TextObjectsTest, RebuildAllMakesEveryObjectAnew) {
    TextBlock* block = makeBlock("Again", "AB");
    ASSERT_EQ(build(block), 0);
    // Marks the old objects with a value a new one does not start with. Comparing pointers would
    // prove little, since a new object may be given the address of a deleted one.
    for (Object* object : glyphs(block)) object->setSmoothnessPreview(77.0);
    VellObjectManager::TextRebuildOptions options;
    options.rebuildAll = true;
    ASSERT_EQ(edit(
                  block, [](TextBlock&) {}, options),
              0);
    const std::vector<Object*> after = glyphs(block);
    ASSERT_EQ(after.size(), 2u);
    for (Object* object : after) EXPECT_EQ(object->smoothnessPreview(), 20.0);
    EXPECT_EQ(this->names(block), (std::vector<std::string>{"Again A", "Again B"}));
}

TEST_F(TextObjectsTest, OnlyTheLayoutWithoutCreateObjects) {
    TextBlock* block = makeBlock("Layout", "AB");
    VellObjectManager::TextRebuildOptions options;
    options.createObjects = false;
    ASSERT_EQ(build(block, options), 0);
    EXPECT_TRUE(glyphs(block).empty());
    // The character offsets are filled in even though no object was made to use them.
    EXPECT_GT(block->charAt(1)->profileOffset[0], block->charAt(0)->profileOffset[0]);
}

TEST_F(TextObjectsTest, LayoutBreaksLinesAtTheLastBlankWithinTheWidth) {
    TextBlock* block = makeBlock("Lines", "AAA AAA AAA");
    block->setMaxWidth(200);
    // Calls the layout directly, without building objects, but keeps the order of the fixture's
    // rebuild: fonts first, then lines.
    rebuildTextBlockFonts(block);
    layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    ASSERT_GE(block->lineCount(), 2);
    // The blank at index 3 stays at the end of the first line, so the second begins with the A at
    // index 4.
    EXPECT_EQ(block->lineAt(1).firstChar, 4);
    // posY grows downwards, so a later line has the larger value.
    EXPECT_GT(block->charAt(4)->posY, block->charAt(0)->posY);
    EXPECT_DOUBLE_EQ(block->charAt(4)->posX, block->charAt(0)->posX);
    // posX counts from the middle of the width, so adding half of 200 gives the distance from the
    // left edge. This bounds where each character starts, not where it ends.
    for (int k = 0; k < block->charCount(); ++k) EXPECT_LE(block->charAt(k)->posX + 100.0, 200.0 + 1e-9);
}
