// EditControl: the edit window's procedure and its drawing.
#include "platform/win/EditControl.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/ControlPainting.h"
#include "platform/win/EditText.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {

// The text starts this far inside the window.
constexpr int kMargin = 3;
constexpr COLORREF kDisabledText = 0x808080;

// A window without a font of its own uses the dialog font. Measuring and painting both ask here,
// so the caret and the selection line up with the glyphs drawn.
HFONT fontOf(const NativeWindow& w) {
    return w.font ? w.font : dialogFont();
}

// GetKeyState sets the high bit while the key is down; the low bit is only the toggle state, hence
// the mask.
bool shiftHeld() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}
bool controlHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Measures runs of the text in the window's font.
class Measure {
public:
    // Borrows the screen's device context for the lifetime of the object, so text can be measured
    // outside WM_PAINT too. The destructor gives it back.
    explicit Measure(const NativeWindow& w) : dc_(GetDC(nullptr)) {
        SelectObject(dc_, fontOf(w));
        GetTextMetricsA(dc_, &metrics_);
    }
    ~Measure() { ReleaseDC(nullptr, dc_); }
    // A copy would release the same device context twice.
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int width(const std::string& text, int from, int to) const {
        if (to <= from) return 0;
        SIZE size;
        GetTextExtentPoint32A(dc_, text.c_str() + from, to - from, &size);
        return size.cx;
    }
    int lineHeight() const { return metrics_.tmHeight; }

    // The boundary of the run [from, to) nearest to x pixels from its start: a binary search over the
    // growing widths, then the nearer of the two neighbours.
    int boundaryAt(const std::string& text, int from, int to, int x) const {
        int low = from, high = to;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (width(text, from, middle + 1) <= x)
                low = middle + 1;
            else
                high = middle;
        }
        // The search leaves low at the last boundary not beyond x. With characters 10 pixels wide
        // and x = 27 that is boundary 2, at 20; boundary 3, at 30, is nearer, so the result is 3.
        // An x left of the run gives from, one far to the right gives to.
        if (low < to && std::abs(width(text, from, low + 1) - x) < std::abs(width(text, from, low) - x)) ++low;
        return low;
    }

private:
    HDC dc_;
    TEXTMETRICA metrics_{};
};

// The lines of the text as [start, end) runs without their line breaks.
std::vector<std::pair<int, int>> linesOf(const NativeWindow& w) {
    // There is at least one line, even for an empty text, and a text ending in a line break gets
    // an empty last line. "ab\r\ncd" gives (0,2) and (4,6); "ab\r\n" gives (0,2) and (4,4).
    std::vector<std::pair<int, int>> lines;
    const EditText edit(const_cast<NativeWindow&>(w));
    int start = 0;
    while (true) {
        const int end = edit.lineEnd(start);
        lines.emplace_back(start, end);
        if (end >= edit.length()) break;
        start = end + (w.text.compare(static_cast<std::size_t>(end), 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// Multi-line text starts just under the top; a single line is centred, so a client height of 20
// and a line height of 13 give 3. paint and positionAt share this value, so that clicks hit the
// row that was drawn.
int textTop(const NativeWindow& w, const Measure& measure) {
    if (EditText(const_cast<NativeWindow&>(w)).multiLine()) return 1;
    return (w.clientHeight() - measure.lineHeight()) / 2;
}

// Scrolls a one-line field sideways so that the caret stays in view.
void keepCaretInView(NativeWindow& w) {
    EditText edit(w);
    if (edit.multiLine()) return;
    const Measure measure(w);
    const int caretX = measure.width(w.text, 0, edit.caret());
    const int visible = std::max(w.clientWidth() - 2 * kMargin, 1);
    // The caret lands three quarters across instead of at the very edge, so typing on does not
    // scroll at each character. With 100 pixels visible and the caret at 250, scrollX becomes 175;
    // moving left to 170 then makes it 145.
    if (caretX - w.scrollX > visible) w.scrollX = caretX - visible * 3 / 4;
    if (caretX < w.scrollX) w.scrollX = std::max(0, caretX - visible / 4);
    const int textWidth = measure.width(w.text, 0, edit.length());
    // Leaves no empty space on the right while text is hidden on the left. If the text is 260 wide
    // and scrollX is 175, only 85 pixels would be filled, so scrollX goes back to 160.
    if (textWidth - w.scrollX < visible) w.scrollX = std::max(0, textWidth - visible);
}

// Follows every edit or caret move. Scrolling comes first because paint reads scrollX. The
// background need not be erased, as paint fills the whole client area itself.
void changed(HWND hwnd, NativeWindow& w) {
    keepCaretInView(w);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void paintLine(HDC dc, const NativeWindow& w, const Measure& measure, std::pair<int, int> line, int y, bool focused) {
    const EditText edit(const_cast<NativeWindow&>(w));
    const int x = kMargin - w.scrollX;
    // Clamping cuts the selection down to this line. In "ab\r\ncd" a selection from 1 to 5 covers
    // 1 to 2 on the first line and 4 to 5 on the second; a line outside it gets low equal to high
    // and no highlight.
    const int low = std::clamp(edit.selectionLow(), line.first, line.second);
    const int high = std::clamp(edit.selectionHigh(), line.first, line.second);
    const bool enabled = w.enabledStyle();
    SetTextColor(dc, enabled ? 0 : kDisabledText);
    TextOutA(dc, x, y, w.text.c_str() + line.first, line.second - line.first);
    // The selected part is drawn a second time, in white over its own bar, on top of the plain
    // line. Without the focus the selection is kept but not shown.
    if (focused && high > low) {
        const int left = x + measure.width(w.text, line.first, low);
        const int right = left + measure.width(w.text, low, high);
        fillSolid(dc, {left, y, right, y + measure.lineHeight()}, kSelectionColor);
        SetTextColor(dc, 0xFFFFFF);
        TextOutA(dc, left, y, w.text.c_str() + low, high - low);
    }
    const int caret = edit.caret();
    // The caret is a bar one pixel wide, drawn only when nothing is selected. The line's end
    // counts as inside, so the caret can stand after the last character.
    if (focused && edit.selectionLow() == edit.selectionHigh() && caret >= line.first && caret <= line.second) {
        const int caretX = x + measure.width(w.text, line.first, caret);
        fillSolid(dc, {caretX, y, caretX + 1, y + measure.lineHeight()}, 0);
    }
}

void paint(HWND hwnd, NativeWindow& w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{0, 0, w.clientWidth(), w.clientHeight()};
    fillSolid(dc, r, w.enabledStyle() ? 0xFFFFFF : kFaceColor);
    SelectObject(dc, fontOf(w));
    SetBkMode(dc, TRANSPARENT);
    const Measure measure(w);
    const bool focused = GetFocus() == hwnd;
    int y = textTop(w, measure);
    for (const auto& line : linesOf(w)) {
        if (y >= r.bottom) break;
        paintLine(dc, w, measure, line, y, focused);
        y += measure.lineHeight();
    }
    // The edge comes last, so that text scrolled sideways under the border is covered by it.
    drawEdge(dc, r, true);
    EndPaint(hwnd, &ps);
}

// The character position under a point of the client area.
int positionAt(const NativeWindow& w, int x, int y) {
    const Measure measure(w);
    const auto lines = linesOf(w);
    // Points above or below the text fall on the first or last row, which lets a drag leave the
    // window. The lower bound of 1 on the line height avoids a division by zero.
    const int row = std::clamp((y - textTop(w, measure)) / std::max(measure.lineHeight(), 1), 0,
                               static_cast<int>(lines.size()) - 1);
    const auto line = lines[static_cast<std::size_t>(EditText(const_cast<NativeWindow&>(w)).multiLine() ? row : 0)];
    // Undoes the offset paintLine applies: with scrollX at 40, a click at x = 13 lies 50 pixels
    // into the line.
    return measure.boundaryAt(w.text, line.first, line.second, x - kMargin + w.scrollX);
}

// Arrows, Home, End and Delete, with Shift extending the selection; the clipboard's Insert keys.
bool keyDown(HWND hwnd, NativeWindow& w, WPARAM key) {
    EditText edit(w);
    const bool extend = shiftHeld();
    const int caret = edit.caret(), low = edit.selectionLow(), high = edit.selectionHigh();
    switch (key) {
    // Without Shift, a selection collapses to its left end and the caret goes no further.
    // Otherwise the caret steps back one character, or two over a line break; at the start,
    // moveCaret clamps -1 to 0.
    case VK_LEFT:
        if (!extend && low != high)
            edit.moveCaret(low, false);
        else
            edit.moveCaret(caret - (caret >= 2 && w.text.compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1), extend);
        break;
    case VK_RIGHT:
        if (!extend && low != high)
            edit.moveCaret(high, false);
        else
            edit.moveCaret(caret + (w.text.compare(caret, 2, "\r\n") == 0 ? 2 : 1), extend);
        break;
    case VK_HOME: edit.moveCaret(controlHeld() ? 0 : edit.lineStart(caret), extend); break;
    case VK_END: edit.moveCaret(controlHeld() ? edit.length() : edit.lineEnd(caret), extend); break;
    case VK_DELETE:
        if (extend)
            edit.cut();
        else
            edit.deleteForward();
        break;
    case VK_INSERT:
        if (controlHeld()) edit.copy();
        if (extend) edit.paste();
        break;
    default: return false;
    }
    changed(hwnd, w);
    return true;
}

// Takes the characters that WM_CHAR delivers: 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X, and 8 is
// Backspace. Copying changes nothing visible and so skips the repaint.
void typed(HWND hwnd, NativeWindow& w, WPARAM c) {
    EditText edit(w);
    switch (c) {
    case 3: edit.copy(); return;
    case 22: edit.paste(); break;
    case 24: edit.cut(); break;
    case 8: edit.backspace(); break;
    case '\t':
    // Tab and Escape are dropped here because EditText::type would refuse them as control
    // characters, and the field would beep.
    case 27: return;
    default:
        if (c >= 256) return;
        if (!edit.type(static_cast<char>(c))) {
            MessageBeep(0);
            return;
        }
        break;
    }
    changed(hwnd, w);
}

LRESULT setSelection(HWND hwnd, NativeWindow& w, WPARAM wParam, LPARAM lParam) {
    EditText edit(w);
    // WPARAM is unsigned, so a start of -1 arrives as a huge number; the cast through LONG makes
    // it negative again for the test below.
    const int start = static_cast<int>(static_cast<LONG>(wParam));
    const int end = static_cast<int>(static_cast<LONG>(lParam));
    // A negative start removes the selection; a negative end selects to the end.
    if (start < 0)
        edit.moveCaret(edit.caret(), false);
    else
        edit.select(start, end < 0 ? edit.length() : end);
    changed(hwnd, w);
    return 0;
}

// A drag runs from button down to button up, with selectingWithMouse set in between. The press
// sets the anchor, or keeps it with Shift, and each move extends from there.
LRESULT mouse(HWND hwnd, NativeWindow& w, UINT message, LPARAM lParam) {
    EditText edit(w);
    const int at = positionAt(w, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        edit.moveCaret(at, shiftHeld());
        w.selectingWithMouse = true;
        // With the capture, moves and the release still arrive when the pointer leaves the window.
        // The release gives it back.
        SetCapture(hwnd);
        break;
    // A double click selects the whole line, not a word, and starts no drag.
    case WM_LBUTTONDBLCLK: edit.select(edit.lineStart(at), edit.lineEnd(at)); break;
    case WM_MOUSEMOVE:
        if (!w.selectingWithMouse) return 0;
        edit.moveCaret(at, true);
        break;
    case WM_LBUTTONUP:
        if (!w.selectingWithMouse) return 0;
        w.selectingWithMouse = false;
        ReleaseCapture();
        return 0;
    default: return 0;
    }
    changed(hwnd, w);
    return 0;
}

} // namespace

// Cases that break out of the switch have changed the text and share the scroll and repaint at the
// end; those that return need neither or have done it themselves.
LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = WindowManager::instance().find(hwnd);
    if (!w) return 0;
    EditText edit(*w);
    switch (message) {
    case WM_PAINT: paint(hwnd, *w); return 0;
    case WM_CHAR: typed(hwnd, *w, wParam); return 0;
    case WM_KEYDOWN: keyDown(hwnd, *w, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse(hwnd, *w, message, lParam);
    case WM_CUT: edit.cut(); break;
    case WM_COPY: edit.copy(); return 0;
    case WM_PASTE: edit.paste(); break;
    case WM_CLEAR: edit.replaceSelection(""); break;
    case EM_SETSEL: return setSelection(hwnd, *w, wParam, lParam);
    // The answer is in text order: an anchor at 5 with the caret at 2 still reads as 2 and 5.
    case EM_GETSEL: return MAKELPARAM(edit.selectionLow(), edit.selectionHigh());
    case EM_REPLACESEL: edit.replaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : ""); break;
    // The cap makes the value fit an int. Zero brings back the default, since EditText::limit
    // treats it as unset; text already in the field is not shortened.
    case EM_LIMITTEXT: w->textLimit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)); return 0;
    case EM_GETLIMITTEXT: return edit.limit();
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) changed(hwnd, *w);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETTEXT: {
        // The default procedure stores the text first, so that length() below measures the new
        // one. The caret then goes to its end, and changed scrolls a long text from 0 until that
        // end is in view.
        const LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        edit.moveCaret(edit.length(), false);
        w->scrollX = 0;
        changed(hwnd, *w);
        return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // Focus decides whether the caret and the selection are drawn, and the enabled state picks the
    // colours, so each of these needs a repaint.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    changed(hwnd, *w);
    return 0;
}

} // namespace kinemora::win
