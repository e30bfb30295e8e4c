// Tests of the layer's edit window: typed keys against its text and selection, its styles and
// limit, and the clipboard through the Win32 calls and the clipboard keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WinTestWindow.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

using namespace wintest;
namespace kw = kinemora::win;

namespace {

// Types a script: plain characters, and <Left>, <S-Left>, <Right>, <Home>, <S-Home>, <End>,
// <S-End>, <BS>, <Del>, <Enter>, <C-c>, <C-v>, <C-x> for the keys with those names.
void typeScript(const std::string& script) {
    // Pairs a name in a script with the key it sends and the modifiers held during the stroke.
    struct Named {
        const char* name;
        int key;
        kw::HeldKeys held;
    };
    static const Named names[] = {
        {"<Left>", VK_LEFT, {}},
        {"<S-Left>", VK_LEFT, {.shift = true}},
        {"<Right>", VK_RIGHT, {}},
        {"<Home>", VK_HOME, {}},
        {"<S-Home>", VK_HOME, {.shift = true}},
        {"<End>", VK_END, {}},
        {"<S-End>", VK_END, {.shift = true}},
        {"<BS>", VK_BACK, {}},
        {"<Del>", VK_DELETE, {}},
        {"<Enter>", VK_RETURN, {}},
        {"<C-c>", 'C', {.control = true}},
        {"<C-v>", 'V', {.control = true}},
        {"<C-x>", 'X', {.control = true}},
    };
    for (std::size_t i = 0; i < script.size();) {
        bool matched = false;
        for (const Named& n : names)
            if (script.compare(i, std::strlen(n.name), n.name) == 0) {
                kw::injectKeyStroke(n.key, n.held);
                i += std::strlen(n.name);
                matched = true;
                break;
            }
        if (matched) continue;
        // A character with no branch below is skipped without a key, a "<" that starts no known
        // name included.
        const char c = script[i++];
        // Letter keys are numbered by their capitals, so 'a' sends 'A' without shift, and a
        // capital sends the same key with shift.
        if (c >= 'a' && c <= 'z')
            kw::injectKeyStroke(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            kw::injectKeyStroke(c, {.shift = true});
        else if (c >= '0' && c <= '9')
            kw::injectKeyStroke(c);
        else if (c == ' ')
            kw::injectKeyStroke(VK_SPACE);
        else if (c == '-')
            kw::injectKeyStroke(VK_OEM_MINUS);
        else if (c == '.')
            kw::injectKeyStroke(VK_OEM_PERIOD);
        kw::dispatchPending();
    }
    // Named keys jump past the dispatch in the loop, so this one delivers those at the end of a
    // script before the caller looks at the field.
    kw::dispatchPending();
}

// Texts beyond 511 characters would be cut to fit the buffer with its closing zero.
std::string textOf(HWND edit) {
    char buffer[512] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
}

// Every test gets its own top-level window; destroying it takes the child fields along, so tests
// need not destroy the fields they make.
struct EditWindowTest : ::testing::Test {
    HWND top = nullptr;
    void SetUp() override {
        top = makeTopLevel(100, 100, 300, 120);
        kw::dispatchPending();
    }
    void TearDown() override {
        DestroyWindow(top);
        kw::dispatchPending();
    }
    // The new field takes the focus, and typeScript's keys go to the focused window, so the field
    // made last receives them. Fields are 20 high; the offsets 10 and 40 keep two of them apart.
    HWND makeEdit(DWORD style, int y = 10) {
        HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, y,
                                    200, 20, top, nullptr, nullptr, nullptr);
        SetFocus(edit);
        kw::dispatchPending();
        return edit;
    }
};

} // namespace

TEST_F(EditWindowTest, TypedKeysEditTheTextAtTheCaretAndTheSelection) {
    // A limit of 0 means none is set. Equal selection ends mean a bare caret at that position.
    struct Case {
        const char* name;
        DWORD style;
        int limit;
        const char* script;
        const char* text;
        int selectionLow, selectionHigh;
    } cases[] = {
        {"typing", 0, 0, "abc", "abc", 3, 3},
        {"backspace at the caret", 0, 0, "abc<Left><Left><BS>", "bc", 0, 0},
        {"delete after Home", 0, 0, "hello<Home><Del>", "ello", 0, 0},
        {"Shift+Home selects, typing replaces", 0, 0, "hello<S-Home>x", "x", 1, 1},
        {"Shift+Left twice, Delete", 0, 0, "abcd<S-Left><S-Left><Del>", "ab", 2, 2},
        {"Left leaves a selection at its start", 0, 0, "abcd<S-Left><S-Left><Left>", "abcd", 2, 2},
        {"End after Home", 0, 0, "ab<Home><End>c", "abc", 3, 3},
        {"Shift+End from the middle", 0, 0, "abcd<Left><Left><Left><S-End>", "abcd", 1, 4},
        {"number style refuses letters", ES_NUMBER, 0, "1a2-", "12", 2, 2},
        {"upper-case style", ES_UPPERCASE, 0, "ab1", "AB1", 3, 3},
        {"limit", 0, 3, "abcd", "abc", 3, 3},
        {"limit after a deletion", 0, 3, "abc<BS>de", "abd", 3, 3},
        {"one-line field ignores Enter", 0, 0, "a<Enter>b", "ab", 2, 2},
        {"multi-line Enter breaks the line", ES_MULTILINE, 0, "a<Enter>b", "a\r\nb", 4, 4},
        {"a line break goes with one backspace", ES_MULTILINE, 0, "a<Enter><BS>b", "ab", 2, 2},
        {"Home in a multi-line field goes to the line start", ES_MULTILINE, 0, "ab<Enter>cd<Home>x", "ab\r\nxcd", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = makeEdit(c.style);
        if (c.limit) SendMessageA(edit, EM_LIMITTEXT, c.limit, 0);
        typeScript(c.script);
        EXPECT_EQ(textOf(edit), c.text);
        // The start of the selection is in the low word and its end in the high word. A line break
        // counts as two characters: after "a<Enter>b" the caret is at 4, and Home on the second
        // line of "ab\r\ncd" goes to 4, so typing x leaves it at 5.
        const LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(selection), c.selectionLow);
        EXPECT_EQ(HIWORD(selection), c.selectionHigh);
        // Removes the field before the next case puts another in the same place.
        DestroyWindow(edit);
    }
}

TEST_F(EditWindowTest, RefusedCharactersRingTheWarningBeep) {
    HWND edit = makeEdit(ES_NUMBER);
    const int before = kw::beepCount();
    typeScript("x");
    // One refused key gives exactly one beep and leaves the text alone.
    EXPECT_EQ(kw::beepCount(), before + 1);
    EXPECT_EQ(textOf(edit), "");
}

TEST_F(EditWindowTest, ClipboardKeysCutCopyAndPasteBetweenFields) {
    HWND from = makeEdit(0, 10);
    typeScript("copy me");
    // Characters 5 and 6 of "copy me" are "me"; the end of the range is exclusive.
    SendMessageA(from, EM_SETSEL, 5, 7);
    typeScript("<C-c>");
    HWND to = makeEdit(0, 40);
    // typeScript has no key for the square brackets, so only the paste changes the field.
    typeScript("[<C-v>]");
    EXPECT_EQ(textOf(to), "me");
    // The keys follow the focus, which the second field took when it was made.
    SetFocus(from);
    SendMessageA(from, EM_SETSEL, 0, 5);
    typeScript("<C-x>");
    EXPECT_EQ(textOf(from), "me");
    SetFocus(to);
    typeScript("<End><C-v>");
    // The cut took "copy " with its space, and pasting at the end puts it after "me".
    EXPECT_EQ(textOf(to), "mecopy ");
}

TEST_F(EditWindowTest, PasteTakesTheFirstLineOfAOneLineFieldUpToItsLimitAndAnythingInANumberField) {
    HWND edit = makeEdit(ES_NUMBER);
    SendMessageA(edit, EM_LIMITTEXT, 6, 0);
    ASSERT_TRUE(kw::putClipboardText("abc\r\nsecond"));
    typeScript("1<C-v>");
    // The number style refuses typed letters but not pasted ones, and the one-line field stops at
    // the line break.
    EXPECT_EQ(textOf(edit), "1abc");
    typeScript("<C-v>");
    // Four of the six allowed characters are used, so only "ab" of "abc" still fits.
    EXPECT_EQ(textOf(edit), "1abcab");
    HWND lines = makeEdit(ES_MULTILINE, 40);
    typeScript("<C-v>");
    EXPECT_EQ(textOf(lines), "abc\r\nsecond");
}

TEST_F(EditWindowTest, TheClipboardCallsCarryTextInGlobalBlocks) {
    HGLOBAL refused = GlobalAlloc(GMEM_ZEROINIT, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr) << "closed clipboard";
    GlobalFree(refused); // a refused block stays the caller's
    ASSERT_TRUE(OpenClipboard(top));
    EXPECT_FALSE(OpenClipboard(top)) << "one opening at a time";
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    // Six bytes are the five letters and the closing zero, which the clipboard insists on.
    std::memcpy(GlobalLock(block), "block", 6);
    GlobalUnlock(block);
    // An accepted block belongs to the clipboard from here on, so unlike the refused ones it is
    // not freed.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    HGLOBAL unterminated = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(unterminated), "abc", 3);
    GlobalUnlock(unterminated);
    EXPECT_EQ(SetClipboardData(CF_TEXT, unterminated), nullptr) << "a block without its zero byte";
    GlobalFree(unterminated);
    EXPECT_EQ(SetClipboardData(CF_TEXT + 1, block), nullptr);
    EXPECT_TRUE(CloseClipboard());
    // Asking whether a format is there works without opening the clipboard.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's: it is locked, read and unlocked, but not freed.
    HGLOBAL read = GetClipboardData(CF_TEXT);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(read)), "block");
    GlobalUnlock(read);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "closed clipboard";
}

TEST_F(EditWindowTest, ALongTextScrollsSoTheCaretStaysInView) {
    HWND edit = makeEdit(0);
    typeScript("the quick brown fox jumps over the lazy dog again and again");
    // The caret is a black line taller than any stroke of the text, inside the field.
    auto caretColumn = [](const kw::Capture& shot, int x) {
        // Nine rows around the middle must all be black; one lighter pixel rules the column out.
        for (int y = shot.height / 2 - 4; y <= shot.height / 2 + 4; ++y)
            if (shot.at(x, y) != 0) return false;
        return true;
    };
    const kw::Capture end = kw::captureWindow(edit, false);
    bool caretShown = false;
    // After typing, the caret should stand near the right end, so only the last 40 columns are
    // searched, without the outermost two.
    for (int x = end.width - 40; x < end.width - 2; ++x) caretShown = caretShown || caretColumn(end, x);
    EXPECT_TRUE(caretShown);
    typeScript("<Home>");
    EXPECT_TRUE(caretColumn(kw::captureWindow(edit, false), 3)) << "caret back at the start";
}
