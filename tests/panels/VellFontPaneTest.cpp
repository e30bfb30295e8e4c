// The font pane: its rows with and without favourites, keys, clicks, type-ahead, previews, deleting a favourite
// and the limits of its drags.
#include "FontPaneFixture.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovTickSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace kw = kinemora::win;
using fontpanetest::FontPaneFixture;

namespace {

// Keys that aren't characters are sent as 1000 plus their virtual key code, which keeps them apart
// from typed characters. VK_DOWN is 40, which is also the code of an opening parenthesis, so the
// arrow is sent as 1040.
constexpr int kDown = 1000 + VK_DOWN;
constexpr int kUp = 1000 + VK_UP;
constexpr int kLeft = 1000 + VK_LEFT;

// A clock the tests move by hand, so time limits can be checked to the millisecond without
// waiting. It isn't set back between tests, so they may only add to it.
uint32_t testNow = 5000;
uint32_t testTicks() {
    return testNow;
}

// The tick source and the dialog responder are set through free functions and don't belong to the
// fixture, so both are taken out after each test lest they act on the next one.
struct FontPane : ::testing::Test, FontPaneFixture {
    void SetUp() override { ovSetTickSource(testTicks); }
    void TearDown() override {
        ovSetTickSource(nullptr);
        kw::setDialogResponder(nullptr);
    }
};

std::string lower(std::string text) {
    // The cast is needed because tolower is undefined for negative values, which bytes above 127
    // are where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The faces fontconfig lists in the formats the font list holds, as the list sorts them: by full name, each with
// its family after a tab.
std::vector<std::string> listedFaces() {
    // The set sorts the lines and drops duplicates across the two queries. Because the full name
    // comes first in each line, the order is that of the full names.
    std::set<std::string> families;
    for (const char* format : {"TrueType", "CFF"}) {
        const std::string command =
            std::string("fc-list --format '%{fullname[0]}\\t%{family[0]}\\n' ':fontformat=") + format + "'";
        FILE* pipe = popen(command.c_str(), "r");
        // A query that can't be started adds no faces. The caller then treats a start it can't
        // find as one that must select nothing.
        if (pipe == nullptr) continue;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string family = line;
            while (!family.empty() && (family.back() == '\n' || family.back() == '\r')) family.pop_back();
            if (!family.empty()) families.insert(family);
        }
        pclose(pipe);
    }
    return {families.begin(), families.end()};
}

} // namespace

TEST_F(FontPane, WithoutFavouritesThereIsNoSeparatorAndTheArrowsStepRowByRow) {
    build({});
    ASSERT_EQ(pane->rowCount(), 3);
    EXPECT_EQ(pane->rowLabel(0), "DejaVu Sans");
    EXPECT_EQ(pane->faceCount(0), 2);
    EXPECT_EQ(pane->faceLabel(0, 0), "Plain");
    EXPECT_EQ(pane->faceLabel(0, 1), "Bold");
    EXPECT_EQ(pane->rowLabel(1), "DejaVu Serif");
    // Row 3 is one past the last, since the three rows are 0 to 2. The label gives a fixed text
    // there instead of failing.
    EXPECT_EQ(pane->rowLabel(3), "<unknown font>");
    pane->selectMenuItem(1);
    press(kDown);
    EXPECT_EQ(pane->selectedRow(), 1);
    press(kDown);
    press(kDown);
    EXPECT_EQ(pane->selectedRow(), 2) << "the last row stays";
    press(kUp);
    EXPECT_EQ(pane->selectedRow(), 1);
    EXPECT_EQ(pane->selectedName(), "DejaVu Serif");
    // Menu items and rows are numbered differently: row 1 is item 3 here, so neither can be
    // derived from the other by adding one.
    EXPECT_EQ(pane->menuItem(), 3) << "the font menu follows the pane's choice";
}

TEST_F(FontPane, TheArrowsStepOverTheSeparatorAndItsRowIgnoresClicks) {
    build({"DejaVu Serif", "Nimbus Roman"});
    // Two favourites, the separator and three families make six rows: the favourites are 0 and 1,
    // the separator is 2 and the families are 3 to 5.
    ASSERT_EQ(pane->rowCount(), 2 + 1 + 3);
    EXPECT_EQ(pane->rowLabel(2), "---");
    pane->selectMenuItem(2);
    // Reading the reports also empties them. This call throws away what selecting the menu item
    // reported, so the exact comparisons below see one key press each.
    reports();
    press(kDown);
    EXPECT_EQ(pane->selectedRow(), 3) << "down from the last favourite lands on the first family";
    EXPECT_EQ(reports(), (std::vector<int>{VellFontPane::kFontChosen}));
    press(kUp);
    EXPECT_EQ(pane->selectedRow(), 1) << "and up comes back to it";
    EXPECT_EQ(reports(), (std::vector<int>{1}));
    clickRow(2);
    EXPECT_EQ(pane->selectedRow(), 1) << "the separator is no choice";
    clickRow(0);
    EXPECT_EQ(reports().back(), 0) << "a favourite reports its index";
    clickRow(5);
    EXPECT_EQ(reports().front(), VellFontPane::kFontChosen) << "a family reports a font choice";
    // After Left the arrows step through the faces of the chosen family instead of the rows, so
    // Down goes from face 0 to face 1 and the row stays.
    press(kLeft);
    press(kDown);
    EXPECT_EQ(pane->state().selectedFace, 1);
    EXPECT_EQ(pane->selectedName(), "Nimbus Roman Bold");
    EXPECT_EQ(reports().back(), VellFontPane::kFontChosen) << "so does a face";
}

TEST_F(FontPane, FavouritesAreChosenByNumberOnlyWhenThereAreThatMany) {
    build({"DejaVu Serif"});
    // Favourites are counted from 1 here although rows start at 0. With one favourite, 2 is out of
    // range and must neither select nor report, while 1 selects row 0.
    pane->selectFavorite(2);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(pane->selectedRow(), -1);
    pane->selectFavorite(1);
    EXPECT_EQ(pane->selectedRow(), 0);
    // A choice by number reports kFontChosen, whereas a click on a favourite's row reports the
    // index of the favourite.
    EXPECT_EQ(reports(), (std::vector<int>{VellFontPane::kFontChosen}));
}

TEST_F(FontPane, TypingAheadFindsTheFirstFamilyOfThatStartAndStartsAnewAfterASecond) {
    // This test searches the fonts really installed on the machine, so the expected family is
    // worked out from fontconfig and not written down.
    InstalledFontList::build(true);
    build({}, true);
    const std::vector<std::string> faces = listedFaces();
    for (const char* typed : {"ti", "dej", "nim"}) {
        // The pause and the idle call clear the letters of the round before. Otherwise "dej" would
        // be added to "ti" and match nothing.
        testNow += 5000;
        pane->onIdle();
        const auto first = std::find_if(faces.begin(), faces.end(),
                                        [&](const std::string& face) { return lower(face).rfind(typed, 0) == 0; });
        // Item 0 clears the selection, so a row selected afterwards comes from the typing and -1
        // means that nothing matched.
        pane->selectMenuItem(0);
        // Letters arrive as capitals, as key codes do, and the search has to ignore case to find
        // the names.
        for (const char* c = typed; *c; ++c) press(std::toupper(static_cast<unsigned char>(*c)));
        if (first == faces.end()) {
            EXPECT_EQ(pane->selectedRow(), -1) << typed;
            continue;
        }
        ASSERT_GE(pane->selectedRow(), 0) << typed;
        // The part after the tab is the family. Families are compared because a row stands for a
        // family, while the match is made on a face's full name.
        EXPECT_EQ(InstalledFontList::entryAt(pane->selectedEntryIndex())->family, first->substr(first->find('\t') + 1))
            << typed;
    }
    // Within the second the letters add up; after it the next letter starts a new search.
    testNow += 5000;
    pane->onIdle();
    press('D');
    // The letter is kept at 999 milliseconds and dropped at 1000, so the limit itself already
    // counts as too late. The clearing happens in onIdle, which is why each step calls it.
    testNow += 999;
    pane->onIdle();
    EXPECT_EQ(pane->state().typedAhead, "d");
    testNow += 1;
    pane->onIdle();
    EXPECT_EQ(pane->state().typedAhead, "");
    press('N');
    EXPECT_EQ(pane->state().typedAhead, "n");
}

TEST_F(FontPane, ControlTurnsThePreviewsTheOtherWay) {
    build({"Nimbus Roman"});
    EXPECT_EQ(pane->rowPreviewFace(2), "DejaVu Sans");
    EXPECT_EQ(pane->rowPreviewFace(0), "Nimbus Roman") << "a favourite is drawn in its font";
    // Control reverses the preview setting. Previews on without Control, or off with it, draw a
    // family in its own font; the other two combinations draw it in Arial.
    pane->setControlHeld(true);
    EXPECT_EQ(pane->rowPreviewFace(2), "Arial");
    pane->setPreviews(false);
    EXPECT_EQ(pane->rowPreviewFace(2), "DejaVu Sans");
    pane->setControlHeld(false);
    EXPECT_EQ(pane->rowPreviewFace(2), "Arial");
}

TEST_F(FontPane, DeletingTheOnlyFavouriteRemovesTheSeparatorAndSelectsItsFont) {
    build({"DejaVu Serif"});
    ASSERT_EQ(pane->rowCount(), 5);
    pane->selectMenuItem(1);
    std::string asked;
    kw::setDialogResponder([&asked](HWND dialog) {
        char text[512] = {};
        GetDlgItemTextA(dialog, 11, text, sizeof text);
        asked = text;
        // Escape answers No. The key is injected from within the responder because the dialog
        // waits for input, and the key press below doesn't return until it has closed.
        kw::injectKeyStroke(VK_ESCAPE);
    });
    press(1000 + VK_DELETE);
    EXPECT_EQ(asked, "\rAre you sure you want to delete the Font Favorite:\rDejaVu Serif-72");
    EXPECT_EQ(favourites.count(), 1) << "No keeps it";
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_RETURN); });
    // Character 8, the backspace, deletes just as the Delete key does. This time Return confirms.
    press(8);
    EXPECT_EQ(favourites.count(), 0);
    // Five rows become three, since the separator goes with the last favourite. The selection
    // moves to the family row of the same font.
    EXPECT_EQ(pane->rowCount(), 3);
    EXPECT_NE(pane->rowLabel(1), "---");
    EXPECT_EQ(pane->selectedName(), "DejaVu Serif");
    // The refused deletion must not save, so two attempts give one save.
    EXPECT_EQ(favourites.saves, 1);
}

TEST_F(FontPane, DragsKeepTheirLimits) {
    build({});
    // The maximum is below the present width of 400 and doesn't shrink the pane by itself. The
    // first two cases still expect 400, and only dragging the right edge applies it.
    pane->setMaximumWidth(300);
    struct Case {
        int pressX, moveX, expectedWidth, expectedColumn;
    } cases[] = {
        {152, 10, 400, 66},    // the style column no narrower than 66
        {68, 390, 400, 324},   // nor closer than 76 to the right edge
        {397, 5000, 300, 224}, // the pane no wider than its maximum, the style column kept inside it
        {297, -500, 142, 66},  // nor narrower than 142
    };
    // The cases share one pane and depend on their order, as each press must hit an edge where the
    // case before left it. Column 66 is taken at 68, the width of 400 at 397 and the width of 300
    // at 297. The column keeps 76 from the right edge, giving 400 - 76 = 324 and 300 - 76 = 224,
    // and the least width is 66 + 76 = 142.
    for (const Case& c : cases) {
        ovEvent down = toolkittest::mouseAt(c.pressX, 10);
        pane->onMouseDown(down);
        ovEvent move = toolkittest::mouseAt(c.moveX, 10);
        pane->onMouseMove(move);
        ovEvent up = toolkittest::mouseAt(c.moveX, 10);
        pane->onMouseUp(up);
        ovRect bounds;
        pane->getBounds(bounds);
        EXPECT_EQ(bounds.width(), c.expectedWidth) << c.pressX;
        EXPECT_EQ(pane->styleColumnWidth(), c.expectedColumn) << c.pressX;
    }
}

TEST_F(FontPane, AFavouriteOfAFontNotInstalledHereKeepsItsName) {
    build({"DejaVu Serif", "No Such Face"});
    EXPECT_EQ(pane->rowLabel(0), "DejaVu Serif-72");
    EXPECT_EQ(pane->rowLabel(1), "No Such Face-72");
    EXPECT_EQ(pane->rowLabel(2), "---");
    // A font that isn't installed still counts as a favourite row, so the separator stays at row 2
    // and the name isn't replaced in the label.
    EXPECT_EQ(pane->rowPreviewFace(1), "No Such Face") << "drawn in the face the resolver gives for its font";
}
