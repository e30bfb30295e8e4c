// Window procedures of the layer's own classes.
#include "platform/win/BuiltinClasses.h"

#include <algorithm>
#include <cstring>

#include "platform/win/ControlPainting.h"
#include "platform/win/EditControl.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {

// Bits of NativeWindow::controlFlags. They are independent, so pressing a checked box doesn't
// disturb its mark.
constexpr int kPressed = 1;
constexpr int kChecked = 2;

// Timer ids on the tooltip's own window: one for the wait before it shows, one for how long it
// stays.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;

NativeWindow* record(HWND hwnd) {
    return WindowManager::instance().find(hwnd);
}

// Tells the parent of an event by WM_COMMAND, with the control's id in the low word of wParam, the
// code in the high word and the control's handle in lParam. The send is synchronous, so the
// parent's handler has run by the time this returns and may have changed or destroyed the control;
// the callers here return at once without using their record again.
void notifyParent(HWND hwnd, int code) {
    NativeWindow* w = record(hwnd);
    if (!w || !w->parent) return;
    SendMessageA(w->parent->handle, WM_COMMAND, MAKEWPARAM(static_cast<int>(w->id), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

// r is a copy, so whatever DrawTextA does to it stays here. The font, mode and color remain
// selected in dc afterwards.
void paintText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color) {
    SelectObject(dc, dialogFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextA(dc, text.c_str(), -1, &r, format);
}

// A disabled control's text, as the system greys it: etched, a white copy one pixel down and right under the
// grey, so that it reads as out of reach and never as an enabled label.
void paintDisabledText(HDC dc, const std::string& text, RECT r, UINT format) {
    RECT etch = r;
    OffsetRect(&etch, 1, 1);
    paintText(dc, text, etch, format, kEtchColor);
    // Must come second. Both passes draw with a transparent background, so the white copy stays
    // visible around the grey letters.
    paintText(dc, text, r, format, kGreyTextColor);
}

void paintControlText(HDC dc, const NativeWindow* w, RECT r, UINT format) {
    if (w->enabledStyle())
        paintText(dc, w->text, r, format, 0);
    else
        paintDisabledText(dc, w->text, r, format);
}

bool isCheckBox(const NativeWindow* w) {
    // The low four bits hold the button's kind as a number, not as flags, so they are compared
    // whole: BS_AUTORADIOBUTTON (9) contains the bit of BS_DEFPUSHBUTTON (1).
    return (w->style & 0xF) == BS_AUTOCHECKBOX;
}
bool isRadioButton(const NativeWindow* w) {
    return (w->style & 0xF) == BS_AUTORADIOBUTTON;
}

// A check box or radio button: the box (round marks for radio buttons) and the text beside it.
void paintCheckBox(HDC dc, const NativeWindow* w) {
    RECT r{0, 0, w->clientWidth(), w->clientHeight()};
    fillSolid(dc, r, kFaceColor);
    // Centers the box vertically: a control 21 pixels high gives top = 4 and a box from 4 to 17.
    const int side = 13, top = (r.bottom - side) / 2;
    RECT box{0, top, side, top + side};
    fillSolid(dc, box, 0xFFFFFF);
    drawEdge(dc, box, true);
    if (w->controlFlags & kChecked) {
        // Three pixels in from each side of the 13 pixel box leaves a 7 by 7 mark; for a radio
        // button it shrinks to 5 by 5.
        RECT mark{3, top + 3, side - 3, top + side - 3};
        if (isRadioButton(w)) InflateRect(&mark, -1, -1);
        fillSolid(dc, mark, 0);
    }
    RECT text{side + 4, 0, r.right, r.bottom};
    paintControlText(dc, w, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// A click on a check box turns it over; a radio button becomes the one chosen in its group, the run of radio
// buttons among its siblings that it stands in.
void toggle(NativeWindow* w) {
    if (isCheckBox(w)) w->controlFlags ^= kChecked;
    if (isRadioButton(w)) {
        if (NativeWindow* parent = w->parent) {
            const auto& siblings = parent->children;
            std::size_t at = 0;
            while (at < siblings.size() && siblings[at] != w) ++at;
            // The run grows both ways from w and ends at the first sibling that isn't a radio
            // button. With radio A, radio B, a push button and radio C, a click on B covers A and
            // B and leaves C alone.
            std::size_t first = at, last = at;
            while (first > 0 && isRadioButton(siblings[first - 1])) --first;
            while (last + 1 < siblings.size() && isRadioButton(siblings[last + 1])) ++last;
            // The bound on siblings.size() matters when w isn't among the children: at, and with
            // it last, is then one past the end.
            for (std::size_t i = first; i <= last && i < siblings.size(); ++i)
                if (siblings[i] != w && (siblings[i]->controlFlags & kChecked)) {
                    siblings[i]->controlFlags &= ~kChecked;
                    InvalidateRect(siblings[i]->handle, nullptr, FALSE);
                }
        }
        w->controlFlags |= kChecked;
    }
}

// Serves push buttons, check boxes and radio buttons alike. A press sets kPressed and takes the
// capture; the release clears both and counts as a click only if it falls inside the button. Only
// toggle tells the kinds apart there, and it does nothing for a push button.
LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = record(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (isCheckBox(w) || isRadioButton(w)) {
            paintCheckBox(dc, w);
            EndPaint(hwnd, &ps);
            return 0;
        }
        RECT r{0, 0, w->clientWidth(), w->clientHeight()};
        const bool pressed = (w->controlFlags & kPressed) != 0;
        fillSolid(dc, r, kFaceColor);
        RECT edge = r;
        // The default button gets a black frame, and its raised edge moves in by one pixel to make
        // room.
        if ((w->style & 0xF) == BS_DEFPUSHBUTTON) {
            HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            FrameRect(dc, &edge, black);
            InflateRect(&edge, -1, -1);
        }
        drawEdge(dc, edge, pressed);
        RECT text = r;
        // The label moves with the sunken edge, which makes the button look pushed in.
        if (pressed) OffsetRect(&text, 1, 1);
        const bool left = (w->style & BS_LEFT) != 0;
        if (left) text.left += kLeftButtonTextMargin;
        paintControlText(dc, w, text, (left ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
        if (GetFocus() == hwnd) {
            RECT focus = r;
            InflateRect(&focus, -4, -4);
            DrawFocusRect(dc, &focus);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The class is registered with CS_DBLCLKS, so the second press of a quick pair arrives as a
    // double click. Handled as a plain press, it keeps fast clicking from losing every second
    // click.
    case WM_LBUTTONDBLCLK:
        w->controlFlags |= kPressed;
        // With the capture the release arrives here even when the pointer has left the button;
        // otherwise kPressed could stay set.
        SetCapture(hwnd);
        SetFocus(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        // Read before the flag is cleared. A release whose press began elsewhere must not count as
        // a click.
        const bool wasPressed = (w->controlFlags & kPressed) != 0;
        w->controlFlags &= ~kPressed;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        // Under capture the point may lie outside and be negative, which is why the coordinates
        // are signed. Dragging off the button, say to x = -3, and letting go cancels the click.
        if (wasPressed && x >= 0 && y >= 0 && x < w->clientWidth() && y < w->clientHeight()) {
            // Toggled before the parent hears of it, so that a handler asking BM_GETCHECK gets the
            // new state.
            toggle(w);
            notifyParent(hwnd, BN_CLICKED);
        }
        return 0;
    }
    case BM_GETCHECK: return (w->controlFlags & kChecked) ? BST_CHECKED : BST_UNCHECKED;
    // Sets this button alone: unlike toggle it leaves the other radio buttons of the group as they
    // are, and the parent isn't notified.
    case BM_SETCHECK:
        if (wParam == BST_CHECKED)
            w->controlFlags |= kChecked;
        else
            w->controlFlags &= ~kChecked;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            toggle(w);
            notifyParent(hwnd, BN_CLICKED);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // The focus rectangle and the greyed text depend on these states, so a change of either needs
    // a repaint.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
        // The default handling goes first, as it stores the text that the repaint will draw.
        const LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = record(hwnd);
    if (!w) return 0;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{0, 0, w->clientWidth(), w->clientHeight()};
        // The class has no background brush, so the old text is cleared here before the new one is
        // drawn.
        fillSolid(dc, r, kFaceColor);
        // The program's messages use carriage returns as line breaks.
        paintText(dc, w->text, r, DT_WORDBREAK | ((w->style & SS_CENTER) ? DT_CENTER : DT_LEFT), 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_SETTEXT) {
        const LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// True only for the tool's own window: a child window lying over that spot makes windowAt answer
// with the child.
bool pointerIsOver(HWND tool) {
    const NativeWindow* under = WindowManager::instance().windowAt(Input::instance().cursor());
    return under != nullptr && under->handle == tool;
}

// The system tooltip: shows its tool's text near the pointer after it rests on the tool.
LRESULT toolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = record(hwnd);
    if (!w) return 0;
    switch (message) {
    // A tip holds a single tool and text; adding another replaces them. A missing text becomes an
    // empty string, and a missing tool window is refused.
    case TTM_ADDTOOLA: {
        const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
        if (!info || !info->hwnd) return FALSE;
        w->toolTipText = info->lpszText ? info->lpszText : "";
        w->toolTipTool = info->hwnd;
        return TRUE;
    }
    case TTM_RELAYEVENT: {
        // The tool passes on a move the layer saw before the tip existed: the tip waits as for any move onto it,
        // unless the pointer has left the tool since (the move was queued before it went on).
        const auto* relayed = reinterpret_cast<const MSG*>(lParam);
        if (relayed && relayed->message == WM_MOUSEMOVE && relayed->hwnd == w->toolTipTool && !w->visibleStyle() &&
            pointerIsOver(w->toolTipTool))
            SetTimer(hwnd, kShowTimer, 500, nullptr);
        return 0;
    }
    case TTM_SETDELAYTIME:
    case TTM_SETMAXTIPWIDTH: return 0;
    case WM_TIMER:
        // Timers repeat until killed, and both of these are meant to fire once. wParam is the id
        // of the one that fired.
        KillTimer(hwnd, wParam);
        if (wParam == kShowTimer) {
            HDC dc = GetDC(hwnd);
            // Measuring needs the same font and the same wrapping flags as WM_PAINT below, or the
            // text would break differently from the size found here.
            SelectObject(dc, dialogFont());
            RECT text{0, 0, 500, 0};
            // DT_CALCRECT draws nothing; it sets text to the size needed, wrapping at 500 pixels.
            DrawTextA(dc, w->toolTipText.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            ReleaseDC(hwnd, dc);
            const POINT at = Input::instance().cursor();
            // The extra 8 and 6 pixels are the margins of 4 and 3 on each side that WM_PAINT takes
            // off again: a text of 100 by 13 gets a window of 108 by 19. The 20 pixels downwards
            // keep the tip clear of the pointer.
            SetWindowPos(hwnd, nullptr, at.x, at.y + 20, text.right + 8, text.bottom + 6, SWP_NOZORDER);
            // Shown without being activated, so the window in use keeps the focus.
            ShowWindow(hwnd, SW_SHOWNA);
            SetTimer(hwnd, kHideTimer, 30000, nullptr);
        } else {
            ShowWindow(hwnd, SW_HIDE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{0, 0, w->clientWidth(), w->clientHeight()};
        fillSolid(dc, r, RGB(255, 255, 225));
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &r, black);
        InflateRect(&r, -4, -3);
        paintText(dc, w->toolTipText, r, DT_WORDBREAK | DT_NOPREFIX, 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT mdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = record(hwnd);
    if (!w) return 0;
    // The dialog's own procedure sees each message first. Any nonzero answer ends the handling,
    // and the sender gets TRUE, not the value itself.
    if (w->dialogProc && w->dialogProc(hwnd, message, wParam, lParam)) return TRUE;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r{0, 0, w->clientWidth(), w->clientHeight()};
        fillSolid(reinterpret_cast<HDC>(wParam), r, kFaceColor);
        return 1;
    }
    // Closing is turned into the Cancel command, so the dialog's procedure handles both in one
    // place. The default handling, which would destroy the window, is bypassed.
    case WM_CLOSE: PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

HFONT dialogFont() {
    // Created on first use and shared by all controls from then on, so a caller must not delete
    // it.
    static HFONT font =
        CreateFontA(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "MS Sans Serif");
    return font;
}

void registerBuiltinClasses() {
    static bool done = false;
    // Makes repeated calls harmless: the classes are registered once.
    if (done) return;
    done = true;
    WindowManager& wm = WindowManager::instance();
    // Classes added with a null brush fill their own background; the MDI client paints nothing
    // itself and relies on its brush.
    auto add = [&](const char* name, WNDPROC proc, UINT style, HBRUSH background) {
        WNDCLASSA wc;
        wc.lpszClassName = name;
        wc.lpfnWndProc = proc;
        wc.style = style;
        wc.hbrBackground = background;
        wm.registerClass(wc);
    };
    add(kMdiClientClass, mdiClientProc, 0, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    add("button", buttonProc, CS_DBLCLKS, nullptr);
    add("static", staticProc, 0, nullptr);
    add("edit", editProc, CS_DBLCLKS, nullptr);
    add(kToolTipClass, toolTipProc, 0, nullptr);
    add(kDialogClass, dialogProc, CS_DBLCLKS, nullptr);
}

// The pointer moved onto `target`: tooltips of the tools it left hide, the tool's tooltip waits.
void toolTipsFollowPointer(HWND target) {
    for (NativeWindow* top : WindowManager::instance().topLevels()) {
        if (!top->isToolTip || !top->toolTipTool) continue;
        // A null target matches no tool, as tips without one were skipped above, so every tip is
        // then hidden.
        if (top->toolTipTool == target) {
            if (!top->visibleStyle()) SetTimer(top->handle, kShowTimer, 500, nullptr);
        } else {
            // Without this a tip still waiting would appear after the pointer had gone.
            KillTimer(top->handle, kShowTimer);
            if (top->visibleStyle()) ShowWindow(top->handle, SW_HIDE);
        }
    }
}

} // namespace kinemora::win
