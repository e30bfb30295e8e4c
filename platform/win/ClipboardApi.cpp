// The clipboard calls: text blocks in and out of the display's clipboard.
#include <cstring>
#include <vector>

#include "platform/win/AnsiText.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/WinClipboard.h"

namespace {

// Whether the clipboard is open, and the blocks it handed out or was given while open; they
// belong to the clipboard and go when it closes.
struct OpenState {
    bool open = false;
    std::vector<HGLOBAL> blocks;
};

// Built on first use and shared by every clipboard call below, so the open flag and the block list
// stay in step.
OpenState& state() {
    static OpenState s;
    return s;
}

// Copies the terminating zero as well, so "abc" takes a block of 4 bytes.
HGLOBAL blockOf(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return nullptr;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

} // namespace

BOOL OpenClipboard(HWND) {
    // The window argument is ignored, so a second open fails until CloseClipboard has run, even
    // from the same window.
    if (state().open) return FALSE;
    state().open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!state().open) return FALSE;
    // Handles from GetClipboardData, and those SetClipboardData accepted, are dead from here on; a
    // caller that needs the text longer must copy it first.
    for (HGLOBAL block : state().blocks) GlobalFree(block);
    state().blocks.clear();
    state().open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!state().open) return FALSE;
    return kinemora::win::putClipboardText("") ? TRUE : FALSE;
}

// On success the block joins the list and CloseClipboard frees it. On any null return it is not
// listed, so the caller still owns it.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
    if (format != CF_TEXT || !state().open || !block) return nullptr;
    const std::size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    // The search stops at the block's size: a 4-byte block holding "abcd" with no zero is refused
    // instead of being read past its end.
    const void* end = bytes ? std::memchr(bytes, 0, size) : nullptr;
    const std::string text = end ? std::string(bytes, static_cast<const char*>(end)) : std::string();
    GlobalUnlock(block);
    if (!end || !kinemora::win::putClipboardText(text)) return nullptr;
    state().blocks.push_back(block);
    return block;
}

HGLOBAL GetClipboardData(UINT format) {
    std::string text;
    if (format != CF_TEXT || !state().open || !kinemora::win::clipboardText(text)) return nullptr;
    // Each call makes a fresh block, so two calls in one session give two handles, both kept until
    // the close.
    HGLOBAL block = blockOf(text);
    if (block) state().blocks.push_back(block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // Works without opening the clipboard; the text is fetched only to learn whether there is any.
    std::string text;
    return format == CF_TEXT && kinemora::win::clipboardText(text) ? TRUE : FALSE;
}

namespace kinemora::win {

bool putClipboardText(const std::string& text) {
    return display().setClipboardText(text);
}

bool clipboardText(std::string& text) {
    return display().clipboardText(text);
}

bool putClipboardUtf8Text(const std::string& utf8) {
    return display().setClipboardText(utf8ToAnsi(utf8));
}

bool clipboardUtf8Text(std::string& utf8) {
    return display().clipboardUtf8Text(utf8);
}

} // namespace kinemora::win
