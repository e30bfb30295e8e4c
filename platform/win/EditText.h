// The text operations of the layer's edit window: typing, deleting, moving the caret and the
// selection, and the clipboard, each honouring the window's styles (numbers only, upper case,
// multi-line) and its character limit.
#pragma once

#include <string>

#include "platform/win/NativeWindow.h"

namespace kinemora::win {

class EditText {
public:
    // Without EM_LIMITTEXT a field takes this many characters.
    static constexpr int kDefaultLimit = 30000;

    explicit EditText(NativeWindow& window) : w_(window) {}

    int length() const { return static_cast<int>(w_.text.size()); }
    int limit() const { return w_.textLimit > 0 ? w_.textLimit : kDefaultLimit; }
    bool multiLine() const;
    // The selection in text order.
    int selectionLow() const;
    int selectionHigh() const;
    int caret() const { return clamp(w_.selectionEnd); }

    // A typed character; false when refused (not a digit in a number field, a full field, a line
    // break in a one-line field).
    bool type(char c);
    // Replaces the selection with the text as far as the limit allows (a one-line field takes the
    // first line only); false when any of it had to be left out.
    bool replaceSelection(const std::string& text);
    void backspace();
    void deleteForward();
    // Moves the caret; with `extend` the anchor stays and the selection grows or shrinks.
    void moveCaret(int to, bool extend);
    void select(int anchor, int caret);
    void selectAll() { select(0, length()); }
    // Start and end of the line the caret is on (the whole text in a one-line field).
    int lineStart(int at) const;
    int lineEnd(int at) const;

    bool copy() const;
    bool cut();
    bool paste();

private:
    int clamp(int at) const;
    char filtered(char c) const;

    NativeWindow& w_;
};

} // namespace kinemora::win
