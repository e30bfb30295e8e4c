// The 3D text editor control driven by key scripts and mouse events as the 3D Text window hands them on, in
// DejaVu Sans; on the X11 back-end its clipboard meets other programs' through xclip.
#include "ControlOwner.h"
#include "X11Tools.h"
#include "platform/win/WinClipboard.h"
#include "DejaVuSansInstalled.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/VellTextEdit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using textviews::kSans;
// The id the owner must hear with each notification from the editor.
constexpr int kEditorId = 30;
using Held = VellTextEdit::Modifiers;
// Modifiers not named are off. Where a key needs two, alt is written before control, since
// designated initialisers must follow the order of declaration.
const Held kNone{};
const Held kCtrl{.control = true};
const Held kAlt{.alt = true};
// Marks a table row that expects no notification; it is never compared with one.
constexpr int kNothingHeard = 999;

class VellTextEditTest : public ::testing::Test {
protected:
    // The font is installed first, because the default attribute names it and then rebuilds its
    // font.
    void SetUp() override {
        textviews::installDejaVuSans();
        defaults.setFontName(kSans);
        defaults.rebuildFont();
    }

    // An editor on a block with the text, in DejaVu Sans at 72 with automatic leading.
    VellTextEdit& editorOn(const std::string& text) {
        // The counter gives each block in the scene a name of its own, "Edited 1", then "Edited
        // 2". The characters all point at run 0, the one appended just before. An empty text adds
        // no run, so typing has only the defaults to go by.
        auto* block = new TextBlock(&scene, ("Edited " + std::to_string(++made)).c_str());
        if (!text.empty()) {
            TextAttr* run = block->appendAttribute(nullptr);
            run->setFontName(kSans);
            for (unsigned char code : text) block->appendChar(new TextChar(code))->attrIndex = 0;
        }
        // This replaces the editor of an earlier call, so a reference returned before is dead from
        // here on.
        editor = std::make_unique<VellTextEdit>(ovRect(0, 0, 600, 300), &owner, kEditorId, 560, block, defaults);
        return *editor;
    }
    // Sends each byte as one key, with '\r' as Return. Keys without a character are passed
    // elsewhere as 1000 plus their Windows virtual-key code: 1037 is Left (37), 1040 is Down (40).
    void type(const std::string& keys, const Held& held = kNone) {
        for (unsigned char code : keys) editor->handleKey(code, held);
    }
    std::string text() const {
        std::string out;
        const TextBlock& block = *editor->textBlock();
        for (int k = 0; k < block.charCount(); ++k) out.push_back(char(block.charAt(k)->code));
        return out;
    }

    SceneX scene{"edited"};
    int made = 0;
    TextAttr defaults;
    toolkittest::ControlOwner owner{700, 400};
    // Declared last so that it is destroyed first, while the owner, the default attribute and the
    // scene with its blocks still exist.
    std::unique_ptr<VellTextEdit> editor;
};

// A space opens a new undo step and belongs to the word after it: "ab c" is undone as " c" and
// then "ab". Redo brings the caret back as well as the text.
TEST_F(VellTextEditTest, UndoGoesWordByWord) {
    VellTextEdit& edit = editorOn("");
    type("ab c");
    EXPECT_EQ(text(), "ab c");
    edit.undo();
    EXPECT_EQ(text(), "ab");
    edit.undo();
    EXPECT_EQ(text(), "");
    edit.redo();
    EXPECT_EQ(text(), "ab");
    edit.redo();
    EXPECT_EQ(text(), "ab c");
    EXPECT_EQ(edit.selectionStart(), 4);
}

TEST_F(VellTextEditTest, TheUndoStackKeepsAtMostTheLimitAndNoLimitIsTheUndoRingsMost) {
    struct Case {
        int numberUndos;
        int most;
    };
    for (const Case& c : {Case{50, 50}, Case{5, 5}, Case{0, 100}}) {
        SCOPED_TRACE(c.numberUndos);
        VellTextEdit& edit = editorOn("");
        edit.setUndoLimit(c.numberUndos);
        // Each space opens a step, so 150 rounds overrun even the limit of 100. With 50 kept, the
        // oldest is the state before the 101st space: 100 pairs and one letter, 2 * 100 + 1 = 201
        // characters.
        for (int i = 0; i < 150; ++i) type("a ");
        EXPECT_EQ(edit.undoStateCount(), c.most);
        // More undos than there are states; the surplus ones must do nothing.
        for (int i = 0; i < 200; ++i) edit.undo();
        EXPECT_EQ(text().size(), 2u * (150 - c.most) + 1) << "the oldest state kept: before the space after that";
    }
}

TEST_F(VellTextEditTest, ControlKeysMeanOnlyWhatTheyNameAndNotifyTheOwner) {
    struct Case {
        int code;
        Held held;
        std::string typed;
        int heard;
        bool handled;
    };
    // Ctrl with an unassigned letter still types it. The digit keys arrive either as a character
    // or as 1000 plus the key code: '3' asks for font entry 3, and 1053 (53 is the 5 key) for
    // entry 5. Return types a line break, but with Ctrl, or as code 10, it applies. Code 7 is
    // swallowed: handled, yet with no text and no notification.
    const Case cases[] = {
        {'b', kCtrl, "xb", VellTextEdit::kChanged, true},
        {'f', kCtrl, "x", VellTextEdit::kFontList, false},
        {'j', kCtrl, "x", VellTextEdit::kApplyKey, false},
        {'3', kCtrl, "x", VellTextEdit::kFontEntry1 + 2, false},
        {1053, kCtrl, "x", VellTextEdit::kFontEntry1 + 4, false},
        {13, kCtrl, "x", VellTextEdit::kApply, true},
        {10, kNone, "x", VellTextEdit::kApply, true},
        {27, kNone, "x", VellTextEdit::kCancel, false},
        {13, kNone, "x\r", VellTextEdit::kChanged, true},
        {7, kNone, "x", kNothingHeard, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        editorOn("x");
        // Cleared after the editor is built, so that only the key itself can account for what is
        // heard.
        owner.heard.clear();
        EXPECT_EQ(editor->handleKey(c.code, c.held), c.handled);
        EXPECT_EQ(text(), c.typed);
        if (c.heard == kNothingHeard) {
            EXPECT_TRUE(owner.heard.empty());
        } else {
            EXPECT_EQ(owner.values(), std::vector<int>{c.heard});
            EXPECT_EQ(owner.heard.back().first, kEditorId);
        }
    }
}

// The two letters have equal attributes and still sit in different runs, because the return
// between them has its own. Runs are therefore compared by index here and not by content.
TEST_F(VellTextEditTest, ACharacterAfterAReturnStartsARunOfItsOwn) {
    editorOn("");
    type("a\ra");
    const TextBlock& block = *editor->textBlock();
    ASSERT_EQ(block.charCount(), 3);
    EXPECT_TRUE(block.attributeOf(0)->equals(*block.attributeOf(2)));
    EXPECT_NE(block.charAt(0)->attrIndex, block.charAt(2)->attrIndex);
    EXPECT_NE(block.charAt(1)->attrIndex, block.charAt(0)->attrIndex) << "the return has its own run";
}

// The links fit -100 less the link of the character before: after the one linked 5 that is -105,
// and with none before it is -99, as if from -1. The z follows the y but gets -105 too, so a run
// of typed characters shares the link of the last original one.
TEST_F(VellTextEditTest, InsertedCharactersLinkBelowTheCharacterBeforeThem) {
    editorOn("");
    type("x");
    EXPECT_EQ(editor->textBlock()->charAt(0)->origIndex, -99);
    editorOn("abcdef");
    EXPECT_EQ(editor->textBlock()->charAt(5)->origIndex, 5);
    editor->handleKey(1037, kNone); // Left: the caret after "abcde", before the character linked 5
    editor->handleKey(1039, kNone);
    type("yz");
    EXPECT_EQ(editor->textBlock()->charAt(6)->origIndex, -105);
    EXPECT_EQ(editor->textBlock()->charAt(7)->origIndex, -105);
    EXPECT_EQ(text(), "abcdefyz");
}

TEST_F(VellTextEditTest, AltArrowsStepLeadingSpacingAndKerning) {
    editorOn("ab");
    // The arrow alone steps by 2 and with Ctrl by 10: 84.4 is 2 under 86.4, which is 1.2 times the
    // size of 72, and 94.4 is 10 more.
    editor->handleKey(1038, kAlt);
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(1)->leading, 84.4);
    editor->handleKey(1040, Held{.alt = true, .control = true});
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(1)->leading, 94.4);
    // With only a caret the sideways arrows change the kerning, and just for the last character,
    // so "ab" ends up in two runs. With a selection the same arrows change the spacing of all of
    // it. That is why spacing is shared at the end, while kerning, 0 and 20, is not.
    editor->handleKey(1039, kAlt);
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(1)->kerning, 20);
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(0)->kerning, 0);
    editor->selectAll();
    editor->handleKey(1037, Held{.alt = true, .control = true});
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(0)->spacing, -100);
    EXPECT_DOUBLE_EQ(editor->spacing().value, -100);
    EXPECT_TRUE(editor->spacing().shared);
    EXPECT_FALSE(editor->kerning().shared);
}

TEST_F(VellTextEditTest, ADoubleClickSelectsTheWordAndEndsThePress) {
    editorOn("one two three");
    // The characters get their positions from the layout, so it has to be brought up to date
    // before posX is read.
    editor->updateLayout();
    // Inside "two": the line's top band, a little right of the word's first letter.
    const TextChar& t = *editor->textBlock()->charAt(5);
    // Adds half of the 560 given to the constructor to turn posX into a window position; the final
    // 3 moves the point inside the letter.
    const int x = int(t.posX + 560 * 0.5 - 2.5 + 5 + 3), y = 40;
    ovEvent press = toolkittest::mouseAt(x, y);
    editor->onMouseDown(press);
    editor->onMouseUp(press);
    editor->onDoubleClick(press);
    EXPECT_EQ(editor->selectionStart(), 4);
    EXPECT_EQ(editor->selectionLength(), 3);
    // No button release follows the double-click. If it had left a drag open, this move 200 pixels
    // to the right would stretch the selection.
    ovEvent drag = toolkittest::mouseAt(x + 200, y);
    editor->onMouseMove(drag);
    EXPECT_EQ(editor->selectionStart(), 4);
    EXPECT_EQ(editor->selectionLength(), 3);
}

TEST_F(VellTextEditTest, CopyingThreeOfTenCharactersPastesThree) {
    editorOn("0123456789");
    editor->handleKey(1036, kNone); // Home
    // Puts the caret before the 3; the next three steps, with Shift, select "345".
    for (int i = 0; i < 3; ++i) editor->handleKey(1039, kNone);
    for (int i = 0; i < 3; ++i) editor->handleKey(1039, Held{.shift = true});
    EXPECT_EQ(editor->selectionLength(), 3);
    editor->handleKey('c', kCtrl);
    std::string onClipboard;
    ASSERT_TRUE(kinemora::win::clipboardUtf8Text(onClipboard));
    EXPECT_EQ(onClipboard, "345");
    // Drops the selection too, so the paste is added at the end and replaces nothing.
    editor->handleKey(1035, kNone); // End
    editor->handleKey('v', kCtrl);
    EXPECT_EQ(text(), "0123456789345");
}

TEST_F(VellTextEditTest, ThePrivateCopyKeepsItsAttributesUntilNewerTextIsOnTheClipboard) {
    editorOn("abc");
    editor->selectAll();
    editor->setSize(30);
    editor->handleKey('c', kCtrl);
    editor->handleKey(1035, kNone);
    // Nothing is selected now, so this changes only what is typed next. The pasted text must still
    // come in at 30, from the copy's own attributes.
    editor->setSize(72);
    editor->handleKey('v', kCtrl);
    EXPECT_EQ(text(), "abcabc");
    EXPECT_DOUBLE_EQ(editor->textBlock()->attributeOf(4)->size, 30);
    // Another program copies since: its text wins, in the typing attribute.
    ASSERT_TRUE(kinemora::win::putClipboardUtf8Text("a\r\nb"));
    // The carriage return and the line feed each become a return, so four characters are added and
    // the b ends up at index 9.
    editor->handleKey('v', kCtrl);
    EXPECT_EQ(text(), "abcabca\r\rb");
    EXPECT_EQ(editor->textBlock()->charAt(9)->code, 'b');
}

TEST_F(VellTextEditTest, TheCaretBlinksAfterFourHundredMilliseconds) {
    editorOn("a");
    editor->handleKey(1037, kNone);
    ASSERT_TRUE(editor->isCaretVisible());
    // Times are passed in, so the test never waits. The first is far enough past the key to flip
    // the caret, 300 ms later is too soon, and 401 ms after the flip it turns again.
    const DWORD start = GetTickCount();
    editor->blinkCaret(start + 2000);
    EXPECT_FALSE(editor->isCaretVisible());
    editor->blinkCaret(start + 2300);
    EXPECT_FALSE(editor->isCaretVisible());
    editor->blinkCaret(start + 2401);
    EXPECT_TRUE(editor->isCaretVisible());
}

TEST_F(VellTextEditTest, CaretKeysFollowTheLines) {
    // The returns are at 3 and 9, so the lines start at 0, 4 and 10, and the caret begins at 12.
    editorOn("abc\rdefgh\rij");
    editor->handleKey(1036, kNone);
    EXPECT_EQ(editor->selectionStart(), 10) << "Home: the start of the last line";
    editor->handleKey(1038, kNone);
    EXPECT_EQ(editor->selectionStart(), 4) << "Up from the line's start";
    editor->handleKey(1035, Held{.shift = true});
    EXPECT_EQ(editor->selectionStart(), 4);
    EXPECT_EQ(editor->selectionLength(), 5) << "Shift+End: up to the return";
    // Up leaves from the start of the selection, 4, and not from its end, so it reaches 0 and
    // Right then gives 1.
    editor->handleKey(1038, kNone);
    editor->handleKey(1039, kNone);
    EXPECT_EQ(editor->selectionStart(), 1);
    editor->handleKey(1040, kNone);
    editor->handleKey(1033, kNone);
    EXPECT_EQ(editor->selectionStart(), 4) << "Page Up: the paragraph's start";
    editor->handleKey(1033, kNone);
    EXPECT_EQ(editor->selectionStart(), 0) << "again: the previous paragraph's";
    editor->handleKey(1034, kNone);
    EXPECT_EQ(editor->selectionStart(), 3);
    editor->handleKey(1040, kNone);
    EXPECT_EQ(editor->selectionStart(), 7) << "Down keeps the caret's x";
    // Backspace at 7 removes the f at 6, which confirms where the caret really was.
    editor->handleKey(8, kNone);
    EXPECT_EQ(text(), "abc\rdegh\rij");
}

TEST_F(VellTextEditTest, PaintingShowsTheTextAndTheCaret) {
    editorOn("Hi");
    // The owner is shown first, since a child window is visible only while its parent is.
    owner.show();
    editor->show();
    const kinemora::win::Capture shot = toolkittest::painted(*editor);
    ASSERT_GT(shot.width, 0);
    // Setting this variable saves the picture to the file it names, for a look by eye.
    if (const char* dump = std::getenv("KINEMORA_DUMP")) kinemora::win::savePng(shot, dump);
    int dark = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < 200 && x < shot.width; ++x)
            if ((shot.at(x, y) & 0xFF) < 80) ++dark;
    EXPECT_GT(dark, 50) << "the letters are drawn";
}

TEST_F(VellTextEditTest, ShiftArrowsAndDraggingMoveOneEndOfTheSelection) {
    const Held shift{.shift = true};
    struct Step {
        int code;
        Held held;
        int start, length;
        bool atEnd;
    };
    editorOn("abcdef");
    // Shift moves the caret end while the other end stays at 6, and stepping right past the end of
    // the text changes nothing. Right without Shift goes to the end of the selection, 6, and not
    // one step on from the caret at 0. The caret's side is checked only while something is
    // selected.
    const Step steps[] = {
        {1037, shift, 5, 1, false}, {1037, shift, 4, 2, false}, {1039, shift, 5, 1, false}, {1039, shift, 6, 0, false},
        {1039, shift, 6, 0, false}, {1036, shift, 0, 6, false}, {1039, kNone, 6, 0, true},  {1037, kNone, 5, 0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code * 10 + step.start);
        editor->handleKey(step.code, step.held);
        EXPECT_EQ(editor->selectionStart(), step.start);
        EXPECT_EQ(editor->selectionLength(), step.length);
        if (step.length > 0) {
            EXPECT_EQ(editor->caretAtEnd(), step.atEnd);
        }
    }
    editor->updateLayout();
    // A pixel just inside the left edge of a letter, so that a click there puts the caret before
    // that letter.
    auto xOf = [this](int index) {
        const TextChar& c = *editor->textBlock()->charAt(index);
        return int(c.posX + 560 * 0.5 - 2.5 + 5 + 1);
    };
    ovEvent press = toolkittest::mouseAt(xOf(2), 40);
    editor->onMouseDown(press);
    ovEvent right = toolkittest::mouseAt(xOf(4), 40);
    editor->onMouseMove(right);
    EXPECT_EQ(editor->selectionStart(), 2);
    EXPECT_EQ(editor->selectionLength(), 2);
    EXPECT_TRUE(editor->caretAtEnd());
    // The drag crosses its starting point: 2 stays fixed, the selection turns from 2 to 4 into 0
    // to 2, and the caret changes to the front.
    ovEvent left = toolkittest::mouseAt(xOf(0), 40);
    editor->onMouseMove(left);
    EXPECT_EQ(editor->selectionStart(), 0);
    EXPECT_EQ(editor->selectionLength(), 2);
    EXPECT_FALSE(editor->caretAtEnd());
    editor->onMouseUp(left);
    ovEvent after = toolkittest::mouseAt(xOf(5), 40);
    editor->onMouseMove(after);
    EXPECT_EQ(editor->selectionLength(), 2) << "released: moving selects nothing more";
}

// On the X11 back-end, against another program's clipboard.
TEST_F(VellTextEditTest, OnX11TheClipboardIsTheDisplays) {
    if (!toolkittest::onX11()) GTEST_SKIP() << "needs the X11 back-end";
    if (!toolkittest::runToolPumping({"xclip", "-version"}, "", "/dev/null")) GTEST_SKIP() << "needs xclip";
    // Named by process: test runs side by side on one machine share the temporary folder.
    const std::string stem = ::testing::TempDir() + "kinemora-textedit-clip-" + std::to_string(getpid());
    const std::string in = stem + "-in.txt";
    const std::string out = stem + "-out.txt";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before xclip reads it. Binary mode keeps the bytes as given.
    std::ofstream(in, std::ios::binary) << "a\r\nb";
    ASSERT_TRUE(toolkittest::xclipOffers(in, "a\r\nb"));
    editorOn("");
    editor->handleKey('v', kCtrl);
    EXPECT_EQ(text(), "a\r\rb");
    editor->selectAll();
    editor->handleKey('c', kCtrl);
    // After the copy this process owns the clipboard and must answer xclip's request, so messages
    // have to be handled while the tool runs; simply waiting for it would block both. Each return
    // goes out as a line feed.
    ASSERT_TRUE(toolkittest::runToolPumping({"xclip", "-selection", "clipboard", "-o"}, "", out));
    EXPECT_EQ(toolkittest::fileText(out), "a\n\nb");
    std::remove(in.c_str());
    std::remove(out.c_str());
}

} // namespace
