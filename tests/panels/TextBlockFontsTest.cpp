// The text block font operations: the missing-font check and its notice, the rebuild of a block's fonts, the
// attribute copy and the favourites' arrays.
#include "DejaVuSansInstalled.h"
#include "panels/text/TextBlockFonts.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kw = kinemora::win;
using textviews::kSans;

namespace {

struct BlockFonts : ::testing::Test {
    void SetUp() override { textviews::installDejaVuSans(); }
    void TearDown() override { kw::setDialogResponder(nullptr); }

    // Appends a run in the font with the text's characters.
    void addRun(const char* font, const char* text) {
        TextAttr* run = block->appendAttribute(nullptr);
        run->setFontName(font);
        const int index = block->attributeCount() - 1;
        for (const char* c = text; *c; ++c) block->appendChar(new TextChar(uint16_t(*c)))->attrIndex = index;
    }
    // The notice's text and the answer given: Escape is Cancel, Enter OK.
    std::string answerNotice(int key) {
        std::string seen;
        kw::setDialogResponder([&seen, key](HWND dialog) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, 11, text, sizeof text);
            seen = text;
            kw::injectKeyStroke(key);
        });
        answer = checkMissingFonts(block, nullptr, true, false);
        return seen;
    }

    SceneX scene{"fonts"};
    TextBlock* block = new TextBlock(&scene, "Fonts Block");
    bool answer = false;
};

} // namespace

TEST_F(BlockFonts, TheNoticeCountsEachMissingNameOnceAndShowsThreeOfThem) {
    struct Case {
        std::vector<const char*> fonts;
        std::string expected;
    } cases[] = {
        {{"Nowhere One", "Nowhere One"},
         "\rUnable to find 1 font. A substitute will be used.\rMissing fonts:\r  - Nowhere One\r"},
        {{"A1", kSans, "B2", "A1", "C3", "D4"},
         "\rUnable to find 4 fonts. A substitute will be used.\rMissing fonts:\r  - A1\r  - B2\r  - C3\r    ..."},
    };
    for (const Case& c : cases) {
        block = new TextBlock(&scene, "Fonts Block");
        for (const char* font : c.fonts) addRun(font, "x");
        EXPECT_EQ(answerNotice(VK_RETURN), c.expected);
        EXPECT_TRUE(answer);
        EXPECT_EQ(answerNotice(VK_ESCAPE), c.expected);
        EXPECT_FALSE(answer) << "Cancel stops the command";
    }
}

TEST_F(BlockFonts, ANoticeOfLongNamesStaysBelowItsBound) {
    const std::string longName(255, 'n');
    for (char c : std::string("abcd")) addRun((longName.substr(0, 254) + c).c_str(), "x");
    EXPECT_LT(answerNotice(VK_RETURN).size(), 512u);
}

TEST_F(BlockFonts, WithoutNoticeNothingIsShownAndARefusedAlertConfirms) {
    addRun("Nowhere One", "x");
    bool asked = false;
    kw::setDialogResponder([&asked](HWND) { asked = true; });
    EXPECT_TRUE(checkMissingFonts(block, nullptr, false, false));
    EXPECT_FALSE(asked);
    kw::setDialogResponder(nullptr);
    // While another alert is up the toolkit refuses the notice: the check goes on as confirmed.
    kw::setDialogResponder([this](HWND) {
        EXPECT_TRUE(checkMissingFonts(block, nullptr, true, false));
        kw::injectKeyStroke(VK_RETURN);
    });
    checkMissingFonts(block, nullptr, true, false);
}

TEST_F(BlockFonts, SubstitutionSetsAMissingRunInAnInstalledFace) {
    addRun("Nowhere One", "ab");
    addRun(kSans, "c");
    EXPECT_TRUE(checkMissingFonts(block, nullptr, false, true));
    EXPECT_STREQ(block->attributeAt(0)->fontName(), kSans) << "DejaVu Sans is the only face installed";
    EXPECT_EQ(block->attributeAt(0)->fontIndex, 0);
}

TEST_F(BlockFonts, OneTrueTypeFontOverSeveralRunsIsOneFontWithTheirDistinctCodes) {
    addRun(kSans, "bab");
    addRun(kSans, "ca");
    checkMissingFonts(block, nullptr, false, true);
    rebuildTextBlockFonts(block);
    ASSERT_EQ(block->fontCount(), 1);
    EXPECT_EQ(block->fontAt(0)->name, kSans);
    EXPECT_EQ(block->attributeAt(0)->fontIndex, 0);
    EXPECT_EQ(block->attributeAt(1)->fontIndex, 0);
    EXPECT_EQ(block->fontOfRun(*block->attributeAt(1)), block->fontAt(0));
    // The font is built for exactly the codes the block uses (and the "M" every font measures its em by).
    std::string codes;
    for (uint16_t code : block->fontAt(0)->subset) codes.push_back(char(code));
    EXPECT_EQ(codes, "Mabc");
}

TEST_F(BlockFonts, AnIndexOutsideTheListCountsAsMissingAndIsSubstituted) {
    addRun("Nowhere One", "a");
    block->attributeAt(0)->fontIndex = 7; // a list that has since shrunk to one face
    rebuildTextBlockFonts(block);
    EXPECT_STREQ(block->attributeAt(0)->fontName(), kSans);
    ASSERT_EQ(block->fontCount(), 1);
    // An empty list: nothing to read, nothing built.
    InstalledFontList::buildFrom({});
    rebuildTextBlockFonts(block);
    EXPECT_EQ(block->fontCount(), 0);
}

TEST_F(BlockFonts, ACopysDestructionLeavesTheSourcesFontUsable) {
    TextAttr source;
    source.setFontName(kSans);
    source.rebuildFont();
    ASSERT_TRUE(source.hasFont());
    {
        const TextAttr copy(source);
        EXPECT_TRUE(copy.hasFont());
    }
    EXPECT_TRUE(source.hasFont());
    EXPECT_GT(source.measureEmWidth(), 0);
}

TEST_F(BlockFonts, TheFavouritesArraysAndTheSpareOperations) {
    DynArray<TextAttr*> favourites = newTextAttrArray(3);
    ASSERT_EQ(favourites.count(), 3);
    EXPECT_EQ(favourites[2]->size, 72.0);
    freeTextAttrArray(favourites);
    EXPECT_EQ(favourites.count(), 0);

    addRun("Nowhere One", "ab");
    addRun(kSans, "c");
    EXPECT_EQ(renumberTextChars(block), 3);
    EXPECT_EQ(block->charAt(2)->origIndex, 2);
    block->attributeAt(1)->fontIndex = 5;
    refreshRunFontIndexes(block);
    EXPECT_EQ(block->attributeAt(0)->fontIndex, 0);
    EXPECT_EQ(block->attributeAt(1)->fontIndex, 0);
}

TEST_F(BlockFonts, ANameTooLongForItsFieldIsCutAtACharacterBoundary) {
    // 254 letters and a two-byte letter: the field holds 255 bytes, so the whole last letter goes.
    const std::string typed = std::string(254, 'a') + "\xC3\xA9";
    TextAttr favourite;
    favourite.setDisplayName(typed.c_str());
    EXPECT_EQ(std::string(favourite.displayName()), std::string(254, 'a'));
    favourite.setDisplayName("Title \xC3\xA9");
    EXPECT_STREQ(favourite.displayName(), "Title \xC3\xA9");
}
