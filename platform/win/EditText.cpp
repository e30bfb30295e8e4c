// EditText: what typing, deleting, selecting and the clipboard do to an edit window's text.
#include "platform/win/EditText.h"

#include <algorithm>

#include "platform/win/WinClipboard.h"
#include "platform/win/WinConstants.h"

namespace kinemora::win {

bool EditText::multiLine() const {
    return (w_.style & ES_MULTILINE) != 0;
}

// Stored positions are clamped whenever they are read, because the text can be replaced by a
// shorter one without the selection being adjusted.
int EditText::clamp(int at) const {
    return std::clamp(at, 0, length());
}

// selectionStart is the anchor and selectionEnd the caret, so a selection made backwards has its
// start after its end.
int EditText::selectionLow() const {
    return std::min(clamp(w_.selectionStart), clamp(w_.selectionEnd));
}

int EditText::selectionHigh() const {
    return std::max(clamp(w_.selectionStart), clamp(w_.selectionEnd));
}

void EditText::select(int anchor, int caret) {
    w_.selectionStart = clamp(anchor);
    w_.selectionEnd = clamp(caret);
}

// With the anchor at 2 and the caret at 5, moving to 7 with extend selects 2 to 7; without it both
// become 7 and nothing is selected.
void EditText::moveCaret(int to, bool extend) {
    const int anchor = extend ? clamp(w_.selectionStart) : clamp(to);
    select(anchor, to);
}

char EditText::filtered(char c) const {
    if ((w_.style & ES_UPPERCASE) && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}

bool EditText::type(char c) {
    if ((w_.style & ES_NUMBER) && (c < '0' || c > '9')) return false;
    // Either character is stored as the pair "\r\n", the form the line functions and the deletions
    // look for.
    if (c == '\r' || c == '\n') return multiLine() && replaceSelection("\r\n");
    // The cast matters where char is signed: an accented letter above 127 would be negative and be
    // refused as a control character.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return replaceSelection(std::string(1, filtered(c)));
}

bool EditText::replaceSelection(const std::string& text) {
    std::string taken;
    taken.reserve(text.size());
    for (char c : text) {
        if (!multiLine() && (c == '\r' || c == '\n')) break;
        taken += filtered(c);
    }
    const int low = selectionLow(), high = selectionHigh();
    // Characters about to be replaced count as free: with a limit of 10, a length of 8 and 3 of
    // them selected, 5 fit.
    const int room = limit() - (length() - (high - low));
    bool whole = taken.size() == text.size();
    if (static_cast<int>(taken.size()) > room) {
        // Room is negative when the limit was set below the present length.
        taken.resize(static_cast<std::size_t>(std::max(room, 0)));
        // A line break is never split from its carriage return.
        if (!taken.empty() && taken.back() == '\r') taken.pop_back();
        whole = false;
    }
    // With nothing to insert and nothing to delete, only an empty request counts as done.
    if (taken.empty() && high == low) return text.empty();
    w_.text.replace(static_cast<std::size_t>(low), static_cast<std::size_t>(high - low), taken);
    const int caret = low + static_cast<int>(taken.size());
    select(caret, caret);
    return whole;
}

void EditText::backspace() {
    if (selectionLow() == selectionHigh()) {
        const int caret = this->caret();
        if (caret == 0) return;
        // A line break goes as one.
        const bool lineBreak = caret >= 2 && w_.text.compare(static_cast<std::size_t>(caret - 2), 2, "\r\n") == 0;
        // Selecting the character before the caret lets replaceSelection do the deletion; an
        // existing selection is deleted as it is.
        select(caret - (lineBreak ? 2 : 1), caret);
    }
    replaceSelection("");
}

void EditText::deleteForward() {
    if (selectionLow() == selectionHigh()) {
        const int caret = this->caret();
        if (caret == length()) return;
        const bool lineBreak = w_.text.compare(static_cast<std::size_t>(caret), 2, "\r\n") == 0;
        select(caret, caret + (lineBreak ? 2 : 1));
    }
    replaceSelection("");
}

// Searches back from the character before the position, so a caret right after a break belongs to
// the new line: in "ab\r\ncd" both 4 and 5 give 4.
int EditText::lineStart(int at) const {
    if (!multiLine()) return 0;
    const std::size_t found = w_.text.rfind('\n', static_cast<std::size_t>(std::max(clamp(at) - 1, 0)));
    return found == std::string::npos || static_cast<int>(found) >= clamp(at) ? 0 : static_cast<int>(found) + 1;
}

int EditText::lineEnd(int at) const {
    if (!multiLine()) return length();
    const std::size_t found = w_.text.find('\r', static_cast<std::size_t>(clamp(at)));
    return found == std::string::npos ? length() : static_cast<int>(found);
}

bool EditText::copy() const {
    const int low = selectionLow(), high = selectionHigh();
    if (low == high) return false;
    return putClipboardText(w_.text.substr(static_cast<std::size_t>(low), static_cast<std::size_t>(high - low)));
}

bool EditText::cut() {
    // Text is removed only once the clipboard has taken it, so a failed copy loses nothing.
    if (!copy()) return false;
    replaceSelection("");
    return true;
}

// True means that the clipboard held text, even if the limit or a one-line field left some of it
// out.
bool EditText::paste() {
    std::string text;
    if (!clipboardText(text)) return false;
    replaceSelection(text);
    return true;
}

} // namespace kinemora::win
