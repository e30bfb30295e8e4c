// Attribute runs and characters: defaults, comparison, copies and their keyword blocks.
#include "tests/text/TextModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Tests attribute runs and single characters on their own, without a block around them: their
// defaults, what counts as equal, what a copy carries and how they are written and read. Most
// tests set fields directly or read a short record, then look at the fields or at the text from
// recordText. A nonzero result from readRecord means that the record was refused.
bool contains(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

TEST(TextAttr, NewRecordHasAutomaticLeadingUntilOneIsSet) {
    TextAttr attribute;
    // A new record holds -1000 as its leading, which is written as it stands. The effective value
    // is then worked out as 86.4, and the display value carries a minus sign to tell it from a
    // leading that was set, such as the 12 below.
    EXPECT_TRUE(contains(recordText(attribute), " Leading -1000.000000\n"));
    EXPECT_DOUBLE_EQ(attribute.effectiveLeading(), 86.4);
    EXPECT_DOUBLE_EQ(attribute.displayLeading(), -86.4);
    attribute.leading = 12;
    EXPECT_DOUBLE_EQ(attribute.effectiveLeading(), 12);
    EXPECT_DOUBLE_EQ(attribute.displayLeading(), 12);
}

TEST(TextAttr, EqualityIgnoresDisplayNameFontIndexAndEmWidth) {
    TextAttr a, b;
    b.setDisplayName("Shown");
    b.fontIndex = 7;
    b.emWidth = 40;
    EXPECT_TRUE(a.equals(b));
    struct Change {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so the table needs no
        // wrapper type.
        void (*apply)(TextAttr&);
    } changes[] = {
        {"font name", [](TextAttr& t) { t.setFontName("times new roman"); }},
        {"alignment", [](TextAttr& t) { t.alignment = TextAttr::kRight; }},
        {"size", [](TextAttr& t) { t.size = 48; }},
        {"leading", [](TextAttr& t) { t.leading = 10; }},
        {"spacing", [](TextAttr& t) { t.spacing = 5; }},
        {"width scale", [](TextAttr& t) { t.widthScale = 90; }},
        {"height scale", [](TextAttr& t) { t.heightScale = 90; }},
        {"baseline shift", [](TextAttr& t) { t.baseShift = 3; }},
        {"kerning", [](TextAttr& t) { t.kerning = -2; }},
    };
    for (const Change& change : changes) {
        // A fresh record for each change, so that one field alone must break the equality.
        TextAttr changed;
        change.apply(changed);
        EXPECT_FALSE(a.equals(changed)) << change.what;
    }
}

TEST(TextAttr, FontThatIsNotInstalledStillReadsAndWritesEveryField) {
    TextAttr attribute;
    // The quotes inside the name check that writing and reading agree on how to escape them.
    attribute.setDisplayName("Shown \"quoted\"");
    attribute.setFontName("No Such Font Anywhere");
    attribute.fontIndex = 3;
    attribute.alignment = TextAttr::kJustified;
    attribute.size = 36.5;
    attribute.leading = 40;
    attribute.spacing = 12;
    attribute.widthScale = 80;
    attribute.heightScale = 120;
    attribute.baseShift = -5;
    attribute.kerning = 7;
    attribute.emWidth = 33;
    // The font cannot be built, yet the record must keep its name and numbers, which the round
    // trip below compares.
    EXPECT_FALSE(attribute.rebuildFont());
    EXPECT_FALSE(attribute.hasFont());
    std::string text = recordText(attribute);
    TextAttr read;
    ASSERT_EQ(readRecord(text, read), 0) << text;
    EXPECT_STREQ(read.displayName(), "Shown \"quoted\"");
    EXPECT_STREQ(read.fontName(), "No Such Font Anywhere");
    // Checked one by one because equals() passes over the font index, the em width and the display
    // name.
    EXPECT_EQ(read.fontIndex, 3);
    EXPECT_EQ(read.emWidth, 33);
    EXPECT_TRUE(read.equals(attribute));
    EXPECT_EQ(recordText(read), text);
}

TEST(TextAttr, TooLongANameIsAnErrorNotACutName) {
    TextAttr attribute;
    // 300 characters are more than the field takes, and the read must fail instead of storing a
    // shortened name.
    std::string text = "begin TextAttr\n Name \"" + std::string(300, 'x') + "\"\nend TextAttr\n";
    EXPECT_NE(readRecord(text, attribute), 0);
}

TEST(TextChar, ReadsTheDoubledBaselineKeywordAndWritesItOnce) {
    TextChar character;
    std::string text = "begin TextChar\n Char 65\n AttrIndex 2\n CharBaseY 3.5\n CharBaseY 4.5\n ProfileOffset 1 2 3\n"
                       " ProfileScale 2 2 1\nend TextChar\n";
    ASSERT_EQ(readRecord(text, character), 0);
    EXPECT_EQ(character.code, 65);
    EXPECT_EQ(character.attrIndex, 2);
    // Both lines are accepted and the later one wins.
    EXPECT_DOUBLE_EQ(character.baseY, 4.5);
    EXPECT_DOUBLE_EQ(character.profileOffset[2], 3);
    std::string written = recordText(character);
    // First and last find agree when the keyword occurs once. They would also agree if it were
    // absent, which the list below rules out.
    EXPECT_EQ(written.find("CharBaseY"), written.rfind("CharBaseY"));
    for (const char* line : {"Char 65\n", "AttrIndex 2\n", "CharBaseY 4.500000\n", "OrigIndex -1\n",
                             "ProfileOffset 1 2 3\n", "ProfileScale 2 2 1\n"})
        EXPECT_TRUE(contains(written, line)) << line;
}

TEST(TextChar, CodesOutsideSixteenBitsAreErrors) {
    // The nearest values on either side of the range 0 to 65535 that the 16-bit code can hold.
    for (const char* code : {"-1", "65536"}) {
        TextChar character;
        EXPECT_NE(readRecord(std::string("begin TextChar\n Char ") + code + "\nend TextChar\n", character), 0) << code;
    }
}

TEST(TextChar, AssignCarriesStoredFieldsAndNewFlagButNotMarkerOrLineMetrics) {
    TextChar source(66);
    source.attrIndex = 4;
    source.origIndex = 9;
    source.isNew = false;
    source.posX = 1;
    source.posY = 2;
    source.profileOffset[1] = 3;
    source.profileScale[0] = 4;
    source.charWidth = 5;
    source.baseY = 6;
    source.baseShift = 7;
    // The marker and the line metrics get values unlike those of a new character, so that copying
    // them by mistake would show.
    source.inVariable = true;
    source.lineMetrics[0] = 8;
    source.lineMetrics[1] = 9;
    TextChar copy;
    copy.assign(source);
    // Comparing the written records covers every stored field at once; the lines after it cover
    // what a record does not show.
    EXPECT_EQ(recordText(copy), recordText(source));
    EXPECT_FALSE(copy.isNew);
    EXPECT_FALSE(copy.inVariable);
    EXPECT_EQ(copy.lineMetrics[0], 0);
    EXPECT_EQ(copy.lineMetrics[1], 0);
}

TEST(TextChar, SeparatorsAreOneLineFeedReturnAndSpace) {
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and never end the
    // loop. ASSERT stops at the first wrong code.
    for (int code = 0; code < 0x10000; ++code) {
        bool expected = code == 1 || code == 10 || code == 13 || code == 32;
        ASSERT_EQ(TextChar::isSeparatorCode(code), expected) << code;
        ASSERT_EQ(TextChar(uint16_t(code)).isSeparator(), expected) << code;
    }
}

} // namespace
