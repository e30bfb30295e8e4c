// Editing and querying a block's text: runs split, shared and compacted, words, paragraphs, counts and summaries.
#include "tests/text/TextModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Edits a text block through typed insertions, deletions and range splits, then checks its
// characters, its list of attribute runs and the run index each character carries into that list.
// The fixture gives each test a fresh block in its own scene, plus two styles that differ only in
// size. Tests type text first and edit it next, and the short ones compare runs() before and
// after, because most edits renumber the runs. Later tests cover the paired editor block, word and
// paragraph bounds, summaries and the text copied to a buffer.
class TextEditing : public ::testing::Test {
protected:
    TextEditing() : block(new TextBlock(&scene, "Edit")) { red.size = 40; }

    // Every character names an existing run and every run is named.
    void expectRunsConsistent() {
        std::vector<bool> used(block->attributeCount(), false);
        for (int i = 0; i < block->charCount(); ++i) {
            int run = block->charAt(i)->attrIndex;
            // ASSERT leaves this helper at once, so an index outside the list never reaches the
            // write into used below. The calling test still goes on.
            ASSERT_GE(run, 0);
            ASSERT_LT(run, block->attributeCount());
            used[run] = true;
        }
    }

    // The run index of each character, as a string of digits.
    std::string runs() const {
        std::string text;
        // One digit per run works for indexes 0 to 9 only; run 10 would show as ':'.
        for (int i = 0; i < block->charCount(); ++i) text += char('0' + block->charAt(i)->attrIndex);
        return text;
    }

    // Declared before block, since members are built in this order and the block's constructor is
    // handed the scene.
    SceneX scene{"S"};
    TextBlock* block;
    TextAttr plain;
    TextAttr red;
};

TEST_F(TextEditing, SameStyleJoinsTheRunAndAnotherSplitsIt) {
    typeText(*block, "abcd", plain);
    EXPECT_EQ(block->attributeCount(), 1);
    // The insertion falls inside the single run, which splits: "ab" stays run 0, 'X' is run 1 and
    // "cd" becomes run 2 with a copy of the plain style.
    block->insertChar(2, 'X', red, false);
    EXPECT_EQ(textOf(*block), "abXcd");
    EXPECT_EQ(block->attributeCount(), 3);
    EXPECT_EQ(runs(), "00122");
    EXPECT_TRUE(block->attributeAt(2)->equals(plain));
    EXPECT_TRUE(block->attributeAt(1)->equals(red));
    // 'Y' has the style of the run on its left, so it joins run 1 and the count stays 3.
    block->insertChar(3, 'Y', red, false);
    EXPECT_EQ(block->attributeCount(), 3);
    EXPECT_EQ(runs(), "001122");
}

TEST_F(TextEditing, FirstCharacterOfAnEmptyBlockMakesOneRun) {
    block->insertChar(0, 'a', red, false);
    EXPECT_EQ(block->attributeCount(), 1);
    // The style equals that of the run already there, but with true as the last argument the
    // character gets a run of its own. 'Y' in the test above passed false and joined its
    // neighbour.
    block->insertChar(0, 'b', red, true);
    EXPECT_EQ(block->attributeCount(), 2);
    EXPECT_EQ(textOf(*block), "ba");
}

// Valid positions go from 0 to charCount(), where the last one appends. For "ab" that is 0 to 2,
// so -1 and 3 are both ignored.
TEST_F(TextEditing, InsertionsOutsideTheListChangeNothing) {
    typeText(*block, "ab", plain);
    block->insertChar(-1, 'x', plain, false);
    block->insertChar(3, 'x', plain, false);
    EXPECT_EQ(textOf(*block), "ab");
}

TEST_F(TextEditing, ReturnTakesTheStyleOfTheTextAfterIt) {
    typeText(*block, "ab", plain);
    // Passing true keeps the return in a run of its own, so the two lookups below have different
    // runs to answer with: attributeOf(2) gives that of 'c', ownAttribute(2) that of the return
    // itself.
    block->insertChar(2, 13, plain, true);
    block->insertChar(3, 'c', red, true);
    EXPECT_EQ(block->attributeOf(2), block->attributeAt(block->charAt(3)->attrIndex));
    EXPECT_EQ(block->ownAttribute(2), block->attributeAt(block->charAt(2)->attrIndex));
    EXPECT_EQ(block->attributeOf(9), nullptr);
    EXPECT_EQ(block->ownAttribute(-1), nullptr);
}

TEST_F(TextEditing, DeletingARunsCharactersLeavesNoUnusedRun) {
    typeText(*block, "abcd", plain);
    block->insertChar(2, 'X', red, false);
    block->insertChar(3, 'Y', red, false);
    // Removing "XY" drops the run between the plain halves, but the halves are not merged although
    // their styles are equal, so two runs remain.
    block->deleteRange(2, 2);
    EXPECT_EQ(textOf(*block), "abcd");
    EXPECT_EQ(block->attributeCount(), 2);
    expectRunsConsistent();
    // Deletes the character at index 2, the 'c'. Position 0 has nothing before it, so the later
    // call with 0 changes nothing.
    block->deleteBefore(3);
    EXPECT_EQ(textOf(*block), "abd");
    block->deleteBefore(0);
    block->deleteRange(-5, 6); // only the first character lies in the range
    EXPECT_EQ(textOf(*block), "bd");
    expectRunsConsistent();
    // The count is cut at the end of the text, and a block without characters keeps no runs.
    block->deleteRange(0, 100);
    EXPECT_EQ(block->attributeCount(), 0);
}

TEST_F(TextEditing, IsolatingARangeSplitsOnlyWhereItSharesARun) {
    typeText(*block, "abcdef", plain);
    // Start and length: characters 2 and 3 get a run of their own, which leaves "ab" and "ef" in
    // runs 0 and 2.
    block->isolateRange(2, 2);
    EXPECT_EQ(runs(), "001122");
    int runsBefore = block->attributeCount();
    block->isolateRange(2, 2);
    EXPECT_EQ(block->attributeCount(), runsBefore);
    // The range holds three whole runs and cuts none of them, so nothing is split or joined.
    block->isolateRange(0, 6);
    EXPECT_EQ(block->attributeCount(), runsBefore);
}

TEST_F(TextEditing, DeletingACharacterDropsItsEditorCharacterAndShiftsTheLinks) {
    TextBlock* editor = block->editorBlock();
    ASSERT_NE(editor, nullptr);
    typeText(*block, "abc", plain);
    typeText(*editor, "abc", plain);
    // Sets each editor character's origIndex to its own position, which links the two equal texts
    // one to one.
    editor->renumberChars();
    // The editor's 'b' links to 1 and goes too; the link of 'c' drops from 2 to 1 to follow its
    // object character.
    EXPECT_FALSE(block->deleteCharacter(1));
    EXPECT_EQ(textOf(*block), "ac");
    EXPECT_EQ(textOf(*editor), "ac");
    EXPECT_EQ(editor->charAt(1)->origIndex, 1);
    EXPECT_FALSE(block->deleteCharacter(7));
    EXPECT_FALSE(block->deleteCharacter(0));
    // True is returned only here, where the deletion empties the block; an index outside the text
    // gives false.
    EXPECT_TRUE(block->deleteCharacter(0));
}

TEST_F(TextEditing, WordAndParagraphBounds) {
    typeText(*block, "hello world", plain);
    // Both bounds are inclusive. The space at 5 counts to the word before it, and indexes outside
    // the text are taken as its nearest end: 11 gives "world", -3 gives "hello".
    struct Case {
        int index, first, last;
    } words[] = {{6, 6, 10}, {5, 0, 4}, {0, 0, 4}, {10, 6, 10}, {11, 6, 10}, {-3, 0, 4}};
    for (const Case& c : words) {
        int first = -1, last = -1;
        block->wordBounds(c.index, &first, &last);
        EXPECT_EQ(first, c.first) << c.index;
        EXPECT_EQ(last, c.last) << c.index;
    }
    block->deleteRange(0, 100);
    typeText(*block, "ab\rcd\ref", plain);
    // Here end is exclusive and stops at the return: "ab" is 0 to 2. The return at 2 belongs to
    // the paragraph it closes, and any index past the text gives the last paragraph.
    struct Paragraph {
        int index, first, end;
    } paragraphs[] = {{0, 0, 2}, {2, 0, 2}, {3, 3, 5}, {7, 6, 8}, {8, 6, 8}, {20, 6, 8}};
    for (const Paragraph& c : paragraphs) {
        int first = -1, end = -1;
        block->paragraphBounds(c.index, &first, &end);
        EXPECT_EQ(first, c.first) << c.index;
        EXPECT_EQ(end, c.end) << c.index;
    }
}

TEST_F(TextEditing, CountsAndSummaries) {
    EXPECT_TRUE(block->isBlank());
    EXPECT_EQ(block->uniformAlignment(), 0);
    block->updateTopBaseline();
    EXPECT_EQ(block->topBaseline(), 0);
    // The space, the return, the line feed and code 1 make four separators, which leaves 'a' and
    // 'b' as visible.
    typeText(*block, "a b\r\n\x01", plain);
    EXPECT_EQ(block->separatorCount(), 4);
    EXPECT_EQ(block->visibleCount(), 2);
    EXPECT_FALSE(block->isBlank());
    EXPECT_EQ(block->uniformAlignment(), 1);
    TextAttr right;
    right.alignment = TextAttr::kRight;
    TextAttr centred;
    centred.alignment = TextAttr::kCentred;
    TextBlock rightOnly(block);
    rightOnly.deleteRange(0, 100);
    typeText(rightOnly, "xy", right);
    EXPECT_EQ(rightOnly.uniformAlignment(), 2);
    // One centred character among the others makes the alignment mixed, which is reported as 0, as
    // for an empty block.
    block->insertChar(0, 'c', centred, false);
    EXPECT_EQ(block->uniformAlignment(), 0);
    // The insertion moved the text on by one, so index 2 is now the space. Its -50 still decides
    // the top baseline.
    block->charAt(2)->posY = -50;
    block->charAt(4)->posY = 20;
    block->updateTopBaseline();
    EXPECT_EQ(block->topBaseline(), -50);
    EXPECT_EQ(block->renumberChars(), 7);
    EXPECT_EQ(block->charAt(6)->origIndex, 6);
    EXPECT_FALSE(block->charAt(6)->isNew);
    block->clearCharLinks();
    EXPECT_EQ(block->charAt(6)->origIndex, -1);
}

TEST_F(TextEditing, TextToBufferShowsWrappedLinesAndFitsTheBuffer) {
    typeText(*block, "one two\nthree", plain);
    // The start at 4 puts a return before "two". The start at 8 adds none, because the line feed
    // before it is already written as a return, and the start at 0 has no line before it.
    block->appendLineStart(0);
    block->appendLineStart(4); // "two" wrapped
    block->appendLineStart(8); // after the line feed
    char buffer[64];
    block->textToBuffer(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "one \rtwo\rthree");
    char one[1] = {'x'};
    block->textToBuffer(one, 1);
    EXPECT_EQ(one[0], 0);
    // Four characters and the closing zero fill the buffer; the rest of the text is cut.
    char five[5];
    block->textToBuffer(five, 5);
    EXPECT_STREQ(five, "one ");
    EXPECT_EQ(block->lastFontName().length(), 0);
}

TEST_F(TextEditing, LongTextsStayConsistent) {
    // Alternating styles over a long text: every insertion makes runs, every deletion compacts them.
    for (int i = 0; i < 20000; ++i)
        block->insertChar(block->charCount() / 2, uint16_t('a' + i % 26), i % 3 ? plain : red, i % 7 == 0);
    expectRunsConsistent();
    // The ranges start 50 apart and are 25 long, so they never overlap, and the last ends at 9975,
    // well inside the 20000 characters.
    for (int i = 0; i < 200; ++i) block->isolateRange(i * 50, 25);
    expectRunsConsistent();
    while (block->charCount() > 0) block->deleteRange(block->charCount() / 3, 997);
    // A third of a positive count is always a valid index, so each pass above removed something
    // and the loop could end.
    EXPECT_EQ(block->attributeCount(), 0);
}

} // namespace
