// The 3D Text window without its modal loop: how it opens on a block, what the rows show of the selection, the
// presets, the favourites' names, the questions of OK (answered on copies: the block is written only once all are
// passed) and the editor's keys.
#include "FontPaneFixture.h"
#include "panels/text/VellFontMenu.h"
#include "panels/text/VellTextDialog.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovEvent.h"
#include "views/VellTextEdit.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace kw = kinemora::win;

namespace {

constexpr const char* kSans = "DejaVu Sans";
// These two are control ids inside the native dialogs: the field a name is typed into, and the
// text of an alert.
constexpr int kEditText = 1003; // the name prompt's field
constexpr int kAlertText = 11;

std::string dialogText(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Each test queues its answers first and then does what raises the dialogs, because a dialog
// blocks the call that opened it. The responder takes one answer per dialog and records the text
// shown.
struct TextWindow : ::testing::Test {
    void SetUp() override {
        // "Arial" is a face of this list, so that its name is a font's name.
        InstalledFontList::buildFrom({
            fontpanetest::face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Arial", "Arial"),
            fontpanetest::face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kSans, kSans),
            fontpanetest::face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Serif", "DejaVu Serif"),
        });
        services.fonts = &fonts;
        services.favorites = &favourites;
        services.sizeWarningGiven = &warned;
        // Every dialog is answered by the next answer; what each showed is kept.
        kw::setDialogResponder([this](HWND dialog) {
            // The text is recorded before the answer runs, since the answer may close the dialog.
            shown.push_back(dialogText(dialog, kAlertText));
            // A dialog with no answer queued fails the test, so a test that queues nothing also
            // proves that no question was asked.
            ASSERT_FALSE(answers.empty()) << "unexpected: " << shown.back();
            auto answer = std::move(answers.front());
            // The answer is removed before it runs, so a dialog that comes up meanwhile takes the
            // next one.
            answers.pop_front();
            answer(dialog);
        });
    }
    void TearDown() override {
        // The window goes first, while the responder and the services it was given are still
        // there.
        window.reset();
        kw::setDialogResponder(nullptr);
    }
    // Each call makes a new window on the same block, so a test can close one and see what the
    // next one finds there.
    void open(const char* font = kSans) {
        window = std::make_unique<VellTextDialog>(ovRect(50, 50, 1040, 550), "3D Text", block, 50, 50, font, nullptr,
                                                  false, false, nullptr, services);
    }
    void type(const std::string& text) {
        // The cast keeps characters above 127 from becoming negative key codes. Keys go straight
        // to the editor, whatever has the focus.
        for (char c : text) window->editor()->handleKey(static_cast<unsigned char>(c), {});
    }
    void key(int code, bool control) { window->editor()->handleKey(code, {.control = control}); }
    void answerWithKey(int vk) {
        answers.push_back([vk](HWND) { kw::injectKeyStroke(vk); });
    }
    void answerName(const std::string& name, std::string* proposed = nullptr) {
        answers.push_back([name, proposed](HWND dialog) {
            // The proposed name is read before it is overwritten. The string must live until the
            // dialog has been answered.
            if (proposed) *proposed = dialogText(dialog, kEditText);
            SetDlgItemTextA(dialog, kEditText, name.c_str());
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void addFavourite(const char* font, const char* name) {
        TextAttr favourite;
        favourite.setFontName(font);
        favourite.setDisplayName(name);
        favourites.append(favourite);
    }
    void pressOk() { window->sendCommand(VellTextDialog::kOk, 0, ovEvent::kCommand); }

    SceneX scene{"text window"};
    TextBlock* block = new TextBlock(&scene, "Title Block");
    VellTextManager fonts;
    fontpanetest::MemoryFavorites favourites;
    VellTextDialogServices services;
    // The flag belongs to the fixture, not to the window, so it outlives each window opened in a
    // test.
    bool warned = false;
    std::unique_ptr<VellTextDialog> window;
    std::deque<std::function<void(HWND)>> answers;
    std::vector<std::string> shown;
};

} // namespace

// An empty name and one that starts with a space both count as no font given. A real name is taken
// as it is.
TEST_F(TextWindow, AnEmptyBlockOpensAt72InTheGivenFontOrTheDefaultsSubstituteCentred) {
    struct Case {
        const char* given;
        const char* expected;
    } cases[] = {{"DejaVu Serif", "DejaVu Serif"}, {"", kSans}, {" Serif", kSans}};
    for (const Case& c : cases) {
        block->appendAttribute(nullptr);
        open(c.given);
        EXPECT_EQ(window->currentAttribute().size, 72.0) << c.given;
        // The default face is not installed here: it is set in what fontconfig matches it with, the first face.
        if (c.given[0] == '\0' || c.given[0] == ' ')
            EXPECT_NE(std::string(window->currentAttribute().fontName()), "Times New Roman");
        else
            EXPECT_STREQ(window->currentAttribute().fontName(), c.expected);
        // Alignment 1 is the centre.
        EXPECT_TRUE(window->isAlignmentPressed(1)) << c.given;
        EXPECT_EQ(window->fieldText(VellTextDialog::kSizeField), "72");
        window.reset();
    }
}

TEST_F(TextWindow, MixedFontsShowMultipleSelectedAndAutomaticLeadingItsValueInBrackets) {
    open();
    type("ab");
    // Selecting in the pane and telling the window are two steps: the command after it makes the
    // window take the font over for the text typed next.
    window->fontPane()->selectMenuItem(3);
    window->sendCommand(VellTextDialog::kFontPane, VellFontPane::kFontChosen, ovEvent::kCommand);
    type("cd");
    window->editor()->selectAll();
    // The moved command makes the window read the selection again. Now it covers "ab" and "cd" in
    // two fonts, so there is no single row to show.
    window->sendCommand(VellTextDialog::kEditor, VellTextEdit::kMoved, ovEvent::kCommand);
    EXPECT_STREQ(window->fontCaptionText(), "multiple selected");
    EXPECT_EQ(window->fontPane()->selectedRow(), -1);
    // The id two after the size field is the leading, and the one after that its presets. Brackets
    // mark a value that is worked out, here 86 for text of size 72.
    EXPECT_EQ(window->fieldText(VellTextDialog::kSizeField + 2), "(86)");
    // Confirming the bracketed value changes nothing; the "Auto" preset puts the automatic leading back.
    window->enterFieldValue(VellTextDialog::kSizeField + 2, "(86)");
    // The attribute holds the automatic marker, not 86. If the bracketed text were read as a
    // number, the leading would stop following the size.
    EXPECT_EQ(window->currentAttribute().leading, VellTextDialog::kAutoLeading);
    window->enterFieldValue(VellTextDialog::kSizeField + 2, "100");
    EXPECT_EQ(window->fieldText(VellTextDialog::kSizeField + 2), "100");
    window->choosePreset(VellTextDialog::kSizeField + 3, VellTextDialog::kAutoLeading);
    EXPECT_EQ(window->fieldText(VellTextDialog::kSizeField + 2), "(86)");
}

TEST_F(TextWindow, TheZeroPresetsSetZero) {
    open();
    type("ab");
    window->editor()->selectAll();
    // These are the field ids of the spacing, base shift and kerning, each with its presets at the
    // next id.
    for (int field : {18, 24, 26}) {
        // The 5 comes first so that the zero is a real change and not just the starting value.
        window->enterFieldValue(field, "5");
        window->choosePreset(field + 1, VellTextDialog::kZeroPreset);
        EXPECT_EQ(window->fieldText(field), "0") << field;
    }
    EXPECT_EQ(window->currentAttribute().spacing, 0.0);
    EXPECT_EQ(window->currentAttribute().baseShift, 0.0);
    EXPECT_EQ(window->currentAttribute().kerning, 0.0);
}

TEST_F(TextWindow, TheSmallSizeWarningIsGivenOnceAndItsEditKeepsTheWindowOpen) {
    open();
    window->enterFieldValue(VellTextDialog::kSizeField, "50");
    type("Hi");
    // The answer is queued before OK is pressed, as pressOk() doesn't return until the question
    // has been answered.
    answerWithKey(VK_ESCAPE); // "Edit"
    pressOk();
    EXPECT_FALSE(window->accepted());
    EXPECT_EQ(block->charCount(), 0) << "the block is not written before the questions are passed";
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 finds a match at the very start or none, so this tests
    // how the text begins.
    EXPECT_EQ(shown[0].rfind("Warning: You have set the font size below 60.", 0), 0u);
    // Nothing is queued for this second press, so a repeated warning would fail in the responder.
    pressOk();
    EXPECT_EQ(shown.size(), 1u) << "once a run";
    EXPECT_TRUE(window->accepted());
    EXPECT_EQ(block->charCount(), 2);
}

TEST_F(TextWindow, ALongVariableIsShownShortAndEditTextAgainLeavesTheBlockAsItWas) {
    open();
    // The variable is opened with << and not closed, which is what the parser objects to.
    type("<<1:description");
    answerWithKey(VK_ESCAPE); // "Edit Text Again"
    pressOk();
    ASSERT_EQ(shown.size(), 1u);
    // The message keeps the first 11 characters, "<<1:descrip", and adds three dots. With the 34
    // characters in front that makes the 48 compared.
    EXPECT_EQ(shown[0].substr(0, 48), "Error while parsing the variable: <<1:descrip...");
    EXPECT_FALSE(window->accepted());
    EXPECT_EQ(block->charCount(), 0);
    // Keeping the edits accepts the text although the variable still can't be parsed.
    answerWithKey(VK_RETURN); // "Keep Edits"
    pressOk();
    EXPECT_TRUE(window->accepted());
}

// The proposal is the font and size, with a number added while the name is taken.
TEST_F(TextWindow, FavouriteNamesCountOnAndAFontsNameIsRefused) {
    addFavourite("Arial", "Arial-72");
    open("Arial");
    std::string proposed;
    // One command raises three dialogs in turn: the prompt, the refusal and the prompt again. The
    // answers are queued in that order, and shown[1] is the refusal.
    answerName("Arial", &proposed); // a font's name: refused
    answerWithKey(VK_RETURN);       // the refusal's OK: a new proposal
    std::string again;
    answerName("Title Face", &again);
    window->sendCommand(VellTextDialog::kAddFavorite, 0, ovEvent::kCommand);
    EXPECT_EQ(proposed, "Arial-72 1");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], "\rThis name already exists as a font name. Please choose another name.");
    // The refused name was not stored, so the second proposal is the same as the first.
    EXPECT_EQ(again, "Arial-72 1");
    ASSERT_EQ(favourites.count(), 2);
    EXPECT_STREQ(favourites.at(1)->displayName(), "Title Face");
    // A favourite keeps no alignment of its own, which -1 stands for. The list is saved once, for
    // the accepted name alone.
    EXPECT_EQ(favourites.at(1)->alignment, -1);
    EXPECT_EQ(favourites.saves, 1);

    // With "Arial-72" and "Arial-72 1" both taken, the count goes on to 2.
    addFavourite("Arial", "Arial-72 1");
    // An empty name brings up no further dialog: no other answer is queued, so one would fail the
    // test.
    answerName("", &proposed);
    window->sendCommand(VellTextDialog::kAddFavorite, 0, ovEvent::kCommand);
    EXPECT_EQ(proposed, "Arial-72 2");
}

TEST_F(TextWindow, TheEditorsKeysAcceptCancelReachTheFontListAndChooseFavourites) {
    addFavourite(kSans, "Sans-72");
    addFavourite("DejaVu Serif", "Serif-72");
    open();
    // Menu items count from 1 and rows from 0, so item 4 is row 3: the first face after two
    // favourites and the separator.
    window->fontPane()->selectMenuItem(4);
    key('3', true);
    EXPECT_EQ(window->fontPane()->selectedRow(), 3) << "Ctrl+3 with two favourites keeps the selection";
    key('2', true);
    // Ctrl+2 picks the second favourite, which is row 1.
    EXPECT_EQ(window->fontPane()->selectedRow(), 1);
    key('f', true);
    EXPECT_EQ(ovFocusedWindow(), window->fontPane());
    type("x");
    // Ctrl+J accepts the window like OK, so the block gets the one letter typed.
    key('j', true);
    EXPECT_TRUE(window->accepted());
    EXPECT_EQ(block->charCount(), 1);
    window.reset();
    open();
    // Key code 27 is Escape.
    key(27, false);
    EXPECT_FALSE(window->accepted());
}

TEST_F(TextWindow, TheFontListShowsTheFavouriteTheTextIsStyledAsElseItsFont) {
    addFavourite("DejaVu Serif", "Serif-100");
    // The size is changed after adding, as addFavourite() sets just the font and the name.
    favourites.at(0)->size = 100;
    open("DejaVu Serif");
    type("ab");
    window->sendCommand(VellTextDialog::kEditor, VellTextEdit::kMoved, ovEvent::kCommand);
    // The favourite heads the list under its font's name; text at 72 is not that favourite.
    const int serifRow = window->fontPane()->selectedRow();
    // Row 0 is the favourite and row 1 the separator, so a face has to lie below both.
    EXPECT_GT(serifRow, 1);
    EXPECT_EQ(window->fontPane()->selectedName(), "DejaVu Serif");
    window->editor()->selectAll();
    window->enterFieldValue(VellTextDialog::kSizeField, "100");
    window->sendCommand(VellTextDialog::kEditor, VellTextEdit::kMoved, ovEvent::kCommand);
    EXPECT_EQ(window->fontPane()->selectedRow(), 0) << "styled as the favourite";
    // Size 120 no longer matches the favourite's 100, so the selection must fall back from row 0
    // to the font's own row.
    window->enterFieldValue(VellTextDialog::kSizeField, "120");
    window->sendCommand(VellTextDialog::kEditor, VellTextEdit::kMoved, ovEvent::kCommand);
    EXPECT_EQ(window->fontPane()->selectedRow(), serifRow);
}

// Commands are told apart by id alone, so a second child with id 6 could set the alignment by
// accident.
TEST_F(TextWindow, OnlyTheCentreButtonAnswersToSixTheFontCaptionSendsNothing) {
    open();
    int sixes = 0;
    for (ovWindow* child : window->children()) sixes += child->windowId() == 6;
    EXPECT_EQ(sixes, 1);
    // Another alignment is pressed first, so that command 6 has something to change. Pressing one
    // button releases the other.
    window->sendCommand(VellTextDialog::kAlignLeft + 2, 0, ovEvent::kCommand);
    ASSERT_TRUE(window->isAlignmentPressed(2));
    window->sendCommand(6, 0, ovEvent::kCommand);
    EXPECT_TRUE(window->isAlignmentPressed(1));
    EXPECT_FALSE(window->isAlignmentPressed(2));
}

TEST_F(TextWindow, TheTweakQuestionsCancelKeepsTheWindowOpenAndTheBlockAsItWas) {
    open();
    type("AB");
    // This first round puts "AB" into the block, so the second window opens on text that already
    // exists.
    pressOk();
    ASSERT_EQ(block->charCount(), 2);
    window.reset();
    // The block's letters now hold tweaks: a new letter asks first.
    services.hasTweaks = true;
    open();
    type("C");
    // Cancel is sent as the button's command, id 10, and not as a key.
    answers.push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, 10, 0); }); // "Cancel"
    pressOk();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Editing tweaked text can cause the letters to shift.", 0), 0u);
    EXPECT_FALSE(window->accepted());
    EXPECT_EQ(block->charCount(), 2) << "nothing is written before the questions are passed";
    ASSERT_NE(block->editorBlock(), nullptr);
    // The copy kept for the editor must stay at two letters as well, or the next window would open
    // with the cancelled "C".
    EXPECT_EQ(block->editorBlock()->charCount(), 2);
    answerWithKey(VK_RETURN); // "Reset"
    pressOk();
    EXPECT_TRUE(window->accepted());
    EXPECT_TRUE(window->resetTweaks());
    // After Reset the block holds "AB" and the new "C".
    EXPECT_EQ(block->charCount(), 3);
}

TEST_F(TextWindow, TheHiddenFontMenuHoldsTheListAndAFavouriteIsChosenAsItsFontsOwnEntry) {
    addFavourite(kSans, "Sans-72");
    addFavourite("DejaVu Serif", "Serif-72");
    open();
    VellFontMenu& menu = *window->fontMenu();
    EXPECT_TRUE(menu.isHidden());
    // Two favourites, the separator, three faces: items numbered by their place in the list.
    const std::vector<FontEntry>& list = fonts.menuList();
    ASSERT_EQ(menu.itemCount(), int(list.size()));
    for (int i = 0; i < menu.itemCount(); ++i)
        if (list[size_t(i)].sortName != "|") {
            EXPECT_EQ(menu.itemNumber(i), i + 1) << i;
        }
    // itemText() counts from 0, while item numbers start at 1.
    EXPECT_STREQ(menu.itemText(1), "Serif-72");

    type("ab");
    window->editor()->selectAll();
    struct Case {
        const char* what;
        std::function<void()> choose;
        int item;
        const char* font;
    } cases[] = {
        {"the second favourite from the pane", [&] { window->fontPane()->selectFavorite(2); }, 2, "DejaVu Serif"},
        {"a face from the pane",
         [&] {
             window->fontPane()->selectMenuItem(4);
             window->sendCommand(VellTextDialog::kFontPane, VellFontPane::kFontChosen, ovEvent::kCommand);
         },
         4, "Arial"},
        // Command 4 with a value names a favourite: its font is taken, not its other values.
        {"command 4 on the first favourite's item",
         [&] {
             menu.selectEntryItem(1);
             window->sendCommand(VellTextDialog::kFontMenu, 0, ovEvent::kCommand);
         },
         1, kSans},
    };
    // Each case starts from the font the last one left, and the expected font differs every time,
    // so a choice that did nothing would be noticed.
    for (const Case& c : cases) {
        c.choose();
        EXPECT_EQ(menu.currentItem(), c.item) << c.what;
        // The menu shows the name of the font even when the current item is a favourite with a
        // name of its own.
        EXPECT_EQ(menu.shownText(), c.font) << c.what;
        EXPECT_STREQ(window->currentAttribute().fontName(), c.font) << c.what;
        // The name and the index must move together, as both identify the font.
        EXPECT_EQ(window->currentAttribute().fontIndex, InstalledFontList::findFont(c.font)) << c.what;
        // The first letter's own attribute shows that the choice reached the selected text and not
        // just the window's controls.
        const TextAttr* first = window->editor()->textBlock()->attributeOf(0);
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->fontName(), c.font) << c.what;
    }
    // Mixed fonts leave the menu without an item, showing a blank; command 4 then does nothing.
    window.reset();
    open();
    type("ab");
    // Item 6 is the last of the three faces, DejaVu Serif, while the window was opened in DejaVu
    // Sans.
    window->fontPane()->selectMenuItem(6);
    window->sendCommand(VellTextDialog::kFontPane, VellFontPane::kFontChosen, ovEvent::kCommand);
    type("cd");
    window->editor()->selectAll();
    window->sendCommand(VellTextDialog::kEditor, VellTextEdit::kMoved, ovEvent::kCommand);
    // Items start at 1, so 0 means that there is none.
    EXPECT_EQ(window->fontMenu()->currentItem(), 0);
    EXPECT_EQ(window->fontMenu()->shownText(), " ");
    // With no item there is no font to take. The mixed caption and the first letter's font must
    // both survive the command.
    window->sendCommand(VellTextDialog::kFontMenu, 0, ovEvent::kCommand);
    EXPECT_STREQ(window->fontCaptionText(), "multiple selected");
    EXPECT_STREQ(window->editor()->textBlock()->attributeOf(0)->fontName(), kSans);
}

TEST_F(TextWindow, TheFocusTheWindowGainsGoesToTheEditor) {
    open();
    // The focus can arrive through the toolkit or straight from the system, and both ways have to
    // end at the editor.
    for (bool natively : {false, true}) {
        ovSetFocus(window->fontPane());
        EXPECT_EQ(ovFocusedWindow(), window->fontPane());
        // As when an alert over the window closes and the window is active again.
        natively ? (void)SetFocus(window->nativeHandle()) : ovSetFocus(window.get());
        EXPECT_EQ(ovFocusedWindow(), window->editor()) << natively;
        EXPECT_TRUE(window->editor()->isFocused()) << natively;
        // The pane must also learn that it lost the focus, or two parts of the window would look
        // active.
        EXPECT_TRUE(window->fontPane()->state().unfocused) << natively;
    }
}

TEST_F(TextWindow, DeletingAFavouriteInThePaneLeavesTheFontMenuOnThePanesEntry) {
    addFavourite("DejaVu Serif", "Serif-72");
    addFavourite(kSans, "Sans-72");
    open("DejaVu Serif");
    // Item 1 is the first favourite, the one in DejaVu Serif. The question about deleting it is
    // answered in advance.
    window->fontPane()->selectMenuItem(1);
    answerWithKey(VK_RETURN); // yes, delete it
    ovEvent remove = fontpanetest::key(1000 + VK_DELETE);
    window->fontPane()->onKeyDown(remove);
    ASSERT_EQ(favourites.count(), 1);
    VellFontMenu& menu = *window->fontMenu();
    EXPECT_EQ(menu.itemCount(), int(fonts.menuList().size()));
    // Deleting renumbers the entries, so the menu has to be refilled and set again. The pane's
    // index counts from 0 and the menu's items from 1.
    EXPECT_EQ(menu.currentItem(), window->fontPane()->selectedEntryIndex() + 1);
    // The pane stays on the deleted favourite's font, and so does the refilled menu.
    EXPECT_EQ(window->fontPane()->selectedName(), "DejaVu Serif");
    // The entry is now the font's own, as the favourite called Serif-72 is gone from the list.
    EXPECT_STREQ(menu.itemText(menu.currentItem() - 1), "DejaVu Serif");
}
