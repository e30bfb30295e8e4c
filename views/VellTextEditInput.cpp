// VellTextEdit: keys, caret moves, the mouse and the caret's blink.
#include "views/VellTextEdit.h"

#include "platform/win/WinUser.h"
#include "text/TextChar.h"
#include "toolkit/ovEvent.h"
#include "views/TextBlockLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
// Key codes from here up are virtual keys offset by 1000, so Left (37) arrives as 1037, while
// smaller codes are characters. handleKey relies on the split to separate navigation from typing.
constexpr int kVirtualKey = 1000;
constexpr int kTabKey = kVirtualKey + 9;
constexpr int kPageUp = 1033, kPageDown = 1034, kEnd = 1035, kHome = 1036;
constexpr int kLeft = 1037, kUp = 1038, kRight = 1039, kDown = 1040, kDelete = 1046;
constexpr int kCtrlDigit1 = kVirtualKey + '1', kCtrlDigit5 = kVirtualKey + '5';
// Where the text starts inside the control.
constexpr int kMargin = 5;

// Matches either case, because Shift or Caps Lock may change the letter: for 'v' (118) the second
// test gives 118 - 97 + 65 = 86, 'V'.
bool isLetter(int code, char lower) {
    return code == lower || code == lower - 'a' + 'A';
}

} // namespace

bool VellTextEdit::onKeyDown(ovEvent& event) {
    // A notification sent by handleKey can end with this control destroyed. The watch detects
    // that, so the base class is not called on a dead object.
    Watch watch(this);
    const bool handled = handleKey(event.key, Modifiers{event.shift, event.alt, event.control});
    if (handled || watch.gone()) return false;
    return ovControl::onKeyDown(event);
}

// Returns true when the key is used up, even if it did nothing, and false to let onKeyDown pass it
// to the base class. Each notify is the last act before returning, so no member is touched after
// the owner has reacted.
bool VellTextEdit::handleKey(int code, const Modifiers& held) {
    // Restarting the blink with each key keeps the caret visible while the user types or moves.
    caretVisible_ = true;
    lastBlink_ = GetTickCount();
    if (held.control) {
        if (code == 'f') return notify(kFontList), false;
        if (code == 'j') return notify(kApplyKey), false;
        // The digit may arrive as a character or as a virtual key, and both forms give the same
        // value: Ctrl+3 sends kFontEntry1 + 2.
        if (code >= '1' && code <= '5') return notify(kFontEntry1 + code - '1'), false;
        if (code >= kCtrlDigit1 && code <= kCtrlDigit5) return notify(kFontEntry1 + code - kCtrlDigit1), false;
    }
    if (!block_) return false;
    if (code == kEscape) return notify(kCancel), false;
    if (code == kLineFeed || (code == kReturn && held.control)) return notify(kApply), true;
    const bool arrow = code == kLeft || code == kRight || code == kUp || code == kDown;
    if (held.alt && arrow) {
        handleAltArrow(code, held);
    } else if (held.control && isLetter(code, 'v')) {
        paste();
    } else if (held.control && isLetter(code, 'c')) {
        copySelection();
    } else if (held.control && isLetter(code, 'x')) {
        // The state is recorded before the deletion so that undo can bring the cut text back. The
        // copy must also come first, while the selection still exists.
        recordState(true);
        copySelection();
        deleteSelection();
    } else if (held.control && isLetter(code, 'a')) {
        selectAll();
    } else if (held.control && isLetter(code, 'z')) {
        undo();
    } else if (held.control && isLetter(code, 'y')) {
        redo();
    } else if (code == kBackspace) {
        if (count() > 0) {
            recordState(true);
            if (selLength_ > 0) {
                deleteSelection();
            } else if (selStart_ > 0) {
                // The caret index must follow the removed character: with the caret at 5,
                // character 4 goes and the caret becomes 4. Forward delete leaves the index alone.
                block_->deleteBefore(selStart_);
                --selStart_;
            }
        }
    } else if (code == kDelete) {
        if (count() > 0) {
            recordState(true);
            if (selLength_ > 0)
                deleteSelection();
            else if (selStart_ < count())
                block_->deleteRange(selStart_, 1);
        }
    } else if (code == kTab || code == kTabKey) {
        // Tab is swallowed without a change or a notification, and the base class does not see it
        // either.
        return true;
    } else if (code == kReturn) {
        recordState(true);
        typeCharacter(kReturn);
    } else if (code >= kVirtualKey) {
        // An unknown virtual key stops here, still counted as handled, so it causes no repaint and
        // no kChanged.
        if (!handleNavigation(code, held)) return true;
    } else if (code < kSpace) {
        return true;
    } else {
        // A space records a state before it is inserted; other printable characters record none at
        // this point.
        if (code == kSpace) recordState(true);
        typeCharacter(uint16_t(code));
    }
    // Typing continues in the style of the character before the caret or selection, or of the
    // first character when there is none before.
    takeTypingAttribute(selStart_ > 0 ? selStart_ - 1 : 0);
    refresh();
    notify(kChanged);
    return true;
}

// Left and Right change the spacing of a selection, or without one the kerning, by 20, or 100 with
// Ctrl. Up and Down lower and raise the leading by 2, or 10 with Ctrl. The starting value comes
// from the first selected character or the one before the caret, falling back to the typing
// attribute.
bool VellTextEdit::handleAltArrow(int code, const Modifiers& held) {
    const TextAttr* before = selStart_ > 0 ? block_->attributeOf(selStart_ - 1) : nullptr;
    if (code == kLeft || code == kRight) {
        const double step = (held.control ? 100 : 20) * (code == kLeft ? -1 : 1);
        if (selLength_ > 0) {
            const TextAttr* first = block_->attributeOf(selStart_);
            setSpacing((first ? first->spacing : typing_.spacing) + step);
        } else {
            setKerning((before ? before->kerning : typing_.kerning) + step);
        }
        return true;
    }
    const double step = (held.control ? 10 : 2) * (code == kUp ? -1 : 1);
    const TextAttr* from = selLength_ > 0 ? block_->attributeOf(selStart_) : before;
    // Automatic leading is reported as a negative number, so the sign is dropped before stepping:
    // -12 with Alt+Down sets 14.
    setLeading(std::fabs((from ? *from : typing_).effectiveLeading()) + step);
    return true;
}

int VellTextEdit::lineOf(int index) const {
    int line = 0;
    while (line + 1 < lines_.count() && lines_[line + 1].firstChar <= index) ++line;
    return line;
}

// The end is exclusive: it is the first index of the next line, or the character count for the
// last line.
int VellTextEdit::lineEnd(int line) const {
    return line + 1 < lines_.count() ? lines_[line + 1].firstChar : count();
}

double VellTextEdit::caretXOf(int index) const {
    if (index < count()) return block_->charAt(index)->posX;
    if (count() == 0) return 0;
    const TextChar& last = *block_->charAt(count() - 1);
    return last.posX + last.charWidth;
}

// Finds the character in the line above that spans the caret's x, then picks its nearer side. For
// one reaching from 10 to 20, x 14 gives the index before it and x 16 the index after. From the
// first line the caret goes to 0.
int VellTextEdit::positionAbove(int from) const {
    const int line = lineOf(from);
    if (line == 0) return 0;
    const double x = caretXOf(from);
    for (int k = lines_[line - 1].firstChar; k < lines_[line].firstChar; ++k) {
        const TextChar& character = *block_->charAt(k);
        const double right = character.posX + character.charWidth;
        if (right > x) return x >= (character.posX + right) * 0.5 ? k + 1 : k;
    }
    const int first = lines_[line].firstChar;
    // The line above is too short to reach x. Stopping before its return keeps the caret on that
    // line, since the index after the return already belongs to the next one.
    return first > 0 && codeAt(first - 1) == kReturn ? first - 1 : first;
}

// Picks the nearest left edge in the line below: with edges at 10 and 20, x 13 takes the first and
// x 15, a tie, the second. From the last line the caret goes to the end of the text.
int VellTextEdit::positionBelow(int from) const {
    const int line = lineOf(from);
    if (line + 1 >= lines_.count()) return count();
    const double x = caretXOf(from);
    const int first = lines_[line + 1].firstChar, end = lineEnd(line + 1);
    for (int k = first; k < end; ++k) {
        const double at = block_->charAt(k)->posX;
        if (at < x) continue;
        if (k > first && x - block_->charAt(k - 1)->posX < at - x) return k - 1;
        return k;
    }
    // Here x lies beyond the last left edge. Index end would already count as the following line,
    // so the caret stops one short unless this is the last line.
    return line + 2 < lines_.count() ? end - 1 : count();
}

void VellTextEdit::moveCaretTo(int target, bool extend) {
    target = std::clamp(target, 0, count());
    if (!extend) {
        selStart_ = target;
        selLength_ = 0;
        caretAtEnd_ = true;
        return;
    }
    // The end opposite the caret stays fixed, and the selection may flip over it. With characters
    // 4 to 6 selected and the caret at the end, target 2 gives start 2, length 2 and the caret at
    // the start.
    const int other = caretAtEnd_ ? selStart_ : selStart_ + selLength_;
    selStart_ = std::min(other, target);
    selLength_ = std::abs(target - other);
    caretAtEnd_ = target >= other;
}

bool VellTextEdit::handleNavigation(int code, const Modifiers& held) {
    // Line starts and character positions may be out of date after an edit, and the moves below
    // read both.
    updateLayout();
    // With Shift the moving end of the selection is the origin; without it, moves start from the
    // selection's start.
    const int from = held.shift ? caretIndex() : selStart_;
    int first = 0, end = 0;
    switch (code) {
    case kHome: moveCaretTo(lines_[lineOf(from)].firstChar, held.shift); return true;
    case kEnd: {
        const int line = lineOf(from);
        moveCaretTo(line + 1 < lines_.count() ? lineEnd(line) - 1 : count(), held.shift);
        return true;
    }
    case kPageUp: {
        block_->paragraphBounds(from, &first, &end);
        // A caret already at a paragraph's start goes on to the previous paragraph, so that
        // repeated presses keep moving.
        if (from == first && first > 0) block_->paragraphBounds(first - 1, &first, &end);
        // The return before the paragraph start stays out of a selection that shrinks back to it.
        if (held.shift && caretAtEnd_ && selLength_ > 0 && first > selStart_) --first;
        moveCaretTo(first, held.shift);
        return true;
    }
    case kPageDown:
        block_->paragraphBounds(from, &first, &end);
        if (from == end && end < count()) block_->paragraphBounds(end + 1, &first, &end);
        moveCaretTo(end, held.shift);
        return true;
    case kUp: moveCaretTo(positionAbove(from), held.shift); return true;
    case kDown: moveCaretTo(positionBelow(from), held.shift); return true;
    case kLeft:
        // A plain arrow first collapses a selection to the side it points to, without moving
        // further. With Shift, Left shortens a selection whose caret is at the end; once that is
        // empty, it grows leftwards from the same point.
        if (!held.shift) {
            if (selLength_ > 0)
                selLength_ = 0;
            else
                selStart_ = std::max(0, selStart_ - 1);
        } else if (caretAtEnd_ && selLength_ > 0) {
            --selLength_;
        } else if (selStart_ > 0) {
            caretAtEnd_ = selLength_ > 0 ? caretAtEnd_ : false;
            --selStart_;
            ++selLength_;
        }
        return true;
    case kRight:
        if (!held.shift) {
            if (selLength_ > 0) {
                selStart_ += selLength_;
                selLength_ = 0;
            } else {
                selStart_ = std::min(count(), selStart_ + 1);
            }
        } else if (!caretAtEnd_ && selLength_ > 0) {
            ++selStart_;
            --selLength_;
        } else if (selStart_ + selLength_ < count()) {
            caretAtEnd_ = true;
            ++selLength_;
        }
        return true;
    default: return false;
    }
}

// The mouse.

int VellTextEdit::hitPosition(int px, int py, bool dragMode) const {
    if (!block_ || lines_.isEmpty()) return 0;
    const double x = px + scrollX_ - kMargin, y = py + scrollY_ - kMargin;
    if (y < 0) return 0;
    int line = -1, top = 0;
    for (int i = 0; i < lines_.count(); ++i) {
        // The bottom of each line is rounded before the next leading is added, so the rounded
        // values accumulate down the text.
        top = layoutPixels(top + lines_[i].leading);
        if (y < top) {
            line = i;
            break;
        }
    }
    if (line < 0) return count();
    const TextLine& row = lines_[line];
    const int first = row.firstChar, end = lineEnd(line);
    const bool last = line + 1 == lines_.count();
    if (x < row.xOffset) return first < count() && codeAt(first) == kReturn ? first + 1 : first;
    // Dragging past a line's right edge returns the index after its last character, so the
    // selection takes that character in. A plain click there gives end - 1 and stays on the line.
    if (dragMode && !last && x > row.xOffset + row.width) {
        const bool onlyReturn = end - first == 1 && codeAt(first) == kReturn;
        return onlyReturn ? end - 1 : end;
    }
    // Page x of a character: its position less the centring of the width box.
    const double shift = maxWidth_ * 0.5 - 2.5;
    for (int k = first; k < end; ++k) {
        const TextChar& character = *block_->charAt(k);
        // The character's middle decides: left of it the caret lands before the character,
        // otherwise the search goes on to the next.
        if (character.posX + shift + character.charWidth * 0.5 > x) return k;
    }
    return last ? count() : end - 1;
}

bool VellTextEdit::onMouseDown(ovEvent& event) {
    if (!block_) return true;
    const bool hadFocus = focused_;
    if (!hadFocus) ovSetFocus(this);
    updateLayout();
    selLength_ = 0;
    const int target = hitPosition(event.position.x(), event.position.y(), false);
    // A caret-only state is recorded while selStart_ still holds the old position; a click on the
    // same spot adds none.
    if (target != selStart_) recordState(false);
    selStart_ = target;
    caretAtEnd_ = true;
    anchor_ = anchorEnd_ = target;
    pressX_ = event.position.x();
    pressY_ = event.position.y();
    mousePressed_ = true;
    // With the mouse captured, the drag and its release still reach this control when the pointer
    // leaves it.
    captureMouse();
    refresh();
    // A click that only brings the focus back places the caret but keeps the typing attribute and
    // sends no kMoved.
    if (hadFocus) {
        takeTypingAttribute(selStart_ > 0 ? selStart_ - 1 : 0);
        notify(kMoved);
    }
    return false;
}

bool VellTextEdit::onMouseMove(ovEvent& event) {
    if (!mousePressed_ || isHidden() || isDisabled() || !block_) return true;
    const int target = hitPosition(event.position.x(), event.position.y(), true);
    // The press position stays fixed while the pointer moves either way: anchor 5 and target 2
    // select from 2, length 3, with the caret at the start.
    selStart_ = std::min(anchor_, target);
    selLength_ = std::abs(target - anchor_);
    caretAtEnd_ = target >= anchor_;
    takeTypingAttribute(selLength_ > 0 ? selStart_ : selStart_ - 1);
    refresh();
    notify(kMoved);
    return false;
}

bool VellTextEdit::onMouseUp(ovEvent&) {
    if (mousePressed_) releaseMouse();
    mousePressed_ = false;
    return false;
}

bool VellTextEdit::onDoubleClick(ovEvent& event) {
    if (!block_) return true;
    updateLayout();
    if (count() > 0) {
        int first = 0, last = 0;
        block_->wordBounds(hitPosition(event.position.x(), event.position.y(), false), &first, &last);
        selStart_ = first;
        // The last index is inclusive, hence the + 1: a word from 4 to 8 has length 5.
        selLength_ = last - first + 1;
        caretAtEnd_ = true;
        anchor_ = first;
        anchorEnd_ = last;
    }
    refresh();
    Watch watch(this);
    notify(kMoved);
    // Ending the press here stops later mouse moves from replacing the word selection with a drag.
    // It uses members, so it must not run if the owner destroyed the control.
    if (!watch.gone()) onMouseUp(event);
    return false;
}

// Focus and blink.

void VellTextEdit::onFocusGained() {
    focused_ = true;
    caretVisible_ = true;
    refresh();
}

void VellTextEdit::onFocusLost() {
    focused_ = false;
    caretVisible_ = false;
    refresh();
}

void VellTextEdit::onIdle() {
    blinkCaret(GetTickCount());
}

void VellTextEdit::blinkCaret(DWORD now) {
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms, which toggles the caret.
    if (now - lastBlink_ <= kBlinkMilliseconds) return;
    caretVisible_ = !caretVisible_;
    lastBlink_ = now;
    if (focused_) refresh();
}
