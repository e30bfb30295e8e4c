// DialogRunner: builds a dialog window from a template and runs its modal loop.
#include "platform/win/DialogRunner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Mnemonic.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {

DialogResponder& responder() {
    static DialogResponder r;
    return r;
}

struct BaseUnits {
    int x, y;
};

BaseUnits baseUnits() {
    HDC dc = GetDC(nullptr);
    SelectObject(dc, dialogFont());
    SIZE size;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    ReleaseDC(nullptr, dc);
    return {std::max<int>(1, (size.cx / 26 + 1) / 2), std::max<int>(1, tm.tmHeight)};
}

std::vector<HWND> tabStops(HWND dialog) {
    std::vector<HWND> stops;
    NativeWindow* d = WindowManager::instance().find(dialog);
    if (!d) return stops;
    for (NativeWindow* c : d->children)
        if ((c->style & WS_TABSTOP) && c->visibleStyle() && c->enabledStyle()) stops.push_back(c->handle);
    return stops;
}

int defaultButtonId(HWND dialog) {
    NativeWindow* d = WindowManager::instance().find(dialog);
    if (d)
        for (NativeWindow* c : d->children)
            if (c->windowClass->name == "button" && (c->style & 0xF) == BS_DEFPUSHBUTTON)
                return static_cast<int>(c->id);
    return IDOK;
}

// The stop after (or before) the focus, wrapping; from outside the stops, the first (or the last).
HWND neighbourStop(HWND dialog, bool back) {
    const std::vector<HWND> stops = tabStops(dialog);
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), GetFocus());
    if (it == stops.end()) return back ? stops.back() : stops.front();
    const std::size_t index = static_cast<std::size_t>(it - stops.begin());
    return stops[back ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size()];
}

// Up and Down step through the buttons as Tab does (a menu's rows are buttons); a focused edit field or list
// keeps its arrows for itself.
bool arrowStepsFocus(HWND dialog) {
    HWND focus = GetFocus();
    if (focus == dialog) return true;
    NativeWindow* w = WindowManager::instance().find(focus);
    return w != nullptr && w->windowClass->name == "button";
}

// A typed letter presses the enabled button whose text marks it with '&' (a menu's rows are buttons): alone
// while no edit field or list has the keyboard, or with Alt held. Of several such buttons, the first after the
// focus takes the focus and none is pressed, so that the letter walks them. True when the letter was used up.
bool pressMnemonic(HWND dialog, const MSG& msg) {
    const bool withAlt = msg.message == WM_SYSCHAR;
    if (!withAlt && (msg.message != WM_CHAR || !arrowStepsFocus(dialog))) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<int>(msg.wParam & 0xFF)));
    if (letter == 0) return false;
    std::vector<HWND> matches;
    for (HWND stop : tabStops(dialog)) {
        NativeWindow* w = WindowManager::instance().find(stop);
        if (w != nullptr && w->windowClass->name == "button" && mnemonicLetter(w->text.c_str()) == letter)
            matches.push_back(stop);
    }
    if (matches.empty()) return withAlt;
    if (matches.size() > 1) {
        auto focused = std::find(matches.begin(), matches.end(), GetFocus());
        SetFocus(focused == matches.end() || focused + 1 == matches.end() ? matches.front() : *(focused + 1));
        return true;
    }
    SetFocus(matches.front());
    // Pressed as Space presses it, so that a check box turns over too.
    SendMessageA(matches.front(), WM_KEYDOWN, VK_SPACE, 0);
    return true;
}

// Keyboard navigation of dialogs: Escape cancels, Enter presses the default button, Tab moves
// the focus, and so do the arrows on buttons; letters press their buttons. True when the message was used up.
bool dialogKey(HWND dialog, const MSG& msg, DialogKeyHook ownKeys) {
    if (!isDescendantOrSelf(msg.hwnd, dialog)) return false;
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) return pressMnemonic(dialog, msg);
    if (msg.message != WM_KEYDOWN) return false;
    if (ownKeys != nullptr && ownKeys(dialog, msg.wParam)) return true;
    switch (msg.wParam) {
    case VK_DOWN:
    case VK_UP: {
        if (!arrowStepsFocus(dialog)) return false;
        if (HWND next = neighbourStop(dialog, msg.wParam == VK_UP)) SetFocus(next);
        return true;
    }
    case VK_ESCAPE:
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    case VK_RETURN: {
        const int id = defaultButtonId(dialog);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        return true;
    }
    case VK_TAB: {
        const std::vector<HWND> stops = tabStops(dialog);
        if (stops.empty()) return true;
        auto it = std::find(stops.begin(), stops.end(), GetFocus());
        const bool back = GetAsyncKeyState(VK_SHIFT) != 0;
        std::size_t index = it == stops.end() ? 0 : static_cast<std::size_t>(it - stops.begin());
        index = back ? (index + stops.size() - 1) % stops.size() : (it == stops.end() ? 0 : (index + 1) % stops.size());
        SetFocus(stops[index]);
        return true;
    }
    default: return false;
    }
}

} // namespace

void setDialogResponder(DialogResponder r) {
    responder() = std::move(r);
}

short dialogUnitsAcross(int pixels) {
    const int perFour = baseUnits().x;
    return static_cast<short>(std::clamp((std::max(0, pixels) * 4 + perFour - 1) / perFour, 0, 0x7FFF));
}

INT_PTR runModalDialog(const CompiledDialog& t, HWND owner, DLGPROC proc, LPARAM param, DialogKeyHook ownKeys) {
    registerBuiltinClasses();
    const BaseUnits units = baseUnits();
    auto px = [&](int du) { return du * units.x / 4; };
    auto py = [&](int du) { return du * units.y / 8; };
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, px(t.cx), py(t.cy)};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, kDialogClass, t.caption ? t.caption : "", style, x, y, width,
                                  height, owner, nullptr, nullptr, nullptr);
    if (!dialog) return -1;
    NativeWindow* d = WindowManager::instance().find(dialog);
    for (int i = 0; i < t.itemCount; ++i) {
        const CompiledDialogItem& item = t.items[i];
        DWORD itemStyle = item.style | WS_CHILD | WS_VISIBLE;
        if (std::strcmp(item.className, "static") != 0) itemStyle |= WS_TABSTOP;
        CreateWindowExA(0, item.className, item.text ? item.text : "", itemStyle, px(item.x), py(item.y), px(item.cx),
                        py(item.cy), dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr,
                        nullptr);
    }
    d->dialogProc = proc;
    const std::vector<HWND> stops = tabStops(dialog);
    HWND first = stops.empty() ? nullptr : stops.front();
    if (proc && proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(first))
        SetFocus(first);
    if (!IsWindow(dialog)) return -1;

    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    // The press that opened the dialog is over with it: the first press after the dialog, however soon it comes,
    // is a press of its own and not the second half of a double-click.
    Input::instance().forgetLastClick();
    ShowWindow(dialog, SW_SHOW);
    if (responder()) responder()(dialog);

    MSG msg;
    while ((d = WindowManager::instance().find(dialog)) && !d->dialogEnded) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is quitting: the dialog ends as cancelled and the quit goes on to the
            // outer loop instead of being lost here.
            PostQuitMessage(static_cast<int>(msg.wParam));
            if ((d = WindowManager::instance().find(dialog))) {
                d->dialogEnded = true;
                d->dialogResult = IDCANCEL;
            }
            break;
        }
        if (dialogKey(dialog, msg, ownKeys)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    INT_PTR result = IDCANCEL;
    if ((d = WindowManager::instance().find(dialog))) result = d->dialogResult;
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

} // namespace kinemora::win

using namespace kinemora::win;

INT_PTR DialogBoxParamA(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    if (!IS_INTRESOURCE(templateName)) return -1;
    const CompiledDialog* t = findDialog(static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName)));
    if (!t) return -1;
    return runModalDialog(*t, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    NativeWindow* d = WindowManager::instance().find(dialog);
    if (!d || !d->isDialog) return FALSE;
    d->dialogEnded = true;
    d->dialogResult = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    NativeWindow* d = WindowManager::instance().find(dialog);
    if (!d) return nullptr;
    for (NativeWindow* c : d->children)
        if (c->id == id) return c->handle;
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(GetWindowTextA(item, buffer, size)) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}
