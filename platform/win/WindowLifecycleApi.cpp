// Creating and destroying native windows, their default procedure, properties and texts.
#include <algorithm>
#include <cstring>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MenuBar.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {

// Runs a window's life from creation to removal, with the default message handling and the
// per-window data in between. createWindow builds the record through the WindowManager and then
// lets the window procedure accept or refuse it by message; destroyTree takes down owned windows,
// children and finally the record. Sizes, styles and texts live in the NativeWindow, while focus,
// capture and the active MDI child live in the shared Input. Since messages run foreign code,
// handles are looked up again after sending before the window is used further.
WindowManager& wm() {
    return WindowManager::instance();
}

// Counts default placements so that successive windows cascade instead of covering each other.
int defaultPlacementCount = 0;

// Makes the window and runs its creation messages; null when the class is unknown or the
// procedure refuses creation.
HWND createWindow(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, LONG_PTR id, HINSTANCE instance, void* param) {
    // Must precede the lookup, or the first use of a built-in class would not find it.
    registerBuiltinClasses();
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    auto cls = wm().findClass(className);
    if (!cls) return nullptr;
    NativeWindow* parentWindow = wm().find(parent);
    // A parent that was given but no longer exists is an error, unlike no parent at all.
    if (parent && !parentWindow) return nullptr;
    HWND owner = nullptr;
    if (!(style & WS_CHILD)) {
        // A top-level window is owned by the window given as parent, not placed inside it.
        owner = parent;
        parentWindow = nullptr;
    } else if (!parentWindow) {
        return nullptr;
    }
    if (x == CW_USEDEFAULT) {
        // The offsets run from 40 to 40 + 24 * 7 = 208 and then start over; the ninth window is
        // back at 40. A default x overrides y as well.
        x = 40 + 24 * (defaultPlacementCount % 8);
        y = 40 + 24 * (defaultPlacementCount % 8);
        ++defaultPlacementCount;
    }
    // A default width decides the height too, whatever was passed for it.
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    width = std::clamp(width, 0, Surface::maxSide);
    height = std::clamp(height, 0, Surface::maxSide);
    // Visibility is held back until the creation messages have succeeded, so a refused window
    // never appears through this function.
    const DWORD visible = style & WS_VISIBLE;
    // Only a child keeps the id; for a top-level window the same argument is a menu and is merely
    // passed on in the creation record.
    NativeWindow* w = wm().create(cls, exStyle, style & ~WS_VISIBLE, title, {x, y, x + width, y + height}, parentWindow,
                                  owner, (style & WS_CHILD) ? id : 0);
    w->isMdiClient = cls->name == kMdiClientClass;
    w->isDialog = cls->name == kDialogClass;
    w->isToolTip = cls->name == kToolTipClass;
    HWND handle = w->handle;

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    // Carries the menu or the control id, depending on the style.
    cs.hMenu = reinterpret_cast<HMENU>(id);
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // WM_NCCREATE refuses with 0, WM_CREATE with -1. The short circuit means a window refused by
    // the first never sees the second.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The procedure may have destroyed its own window during creation; w may be used below only
    // because this lookup succeeded.
    if (!wm().find(handle)) return nullptr;
    SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(w->clientWidth(), w->clientHeight()));
    if (!wm().find(handle)) return nullptr;
    if (visible) ShowWindow(handle, SW_SHOW);
    return wm().find(handle) ? handle : nullptr;
}

// Destroys a window with everything that depends on it. The window hears WM_DESTROY while its
// children still exist and WM_NCDESTROY once they are gone, so a procedure can free its own data
// at the latter. The record is discarded last, as both messages need it.
void destroyTree(HWND handle) {
    NativeWindow* w = wm().find(handle);
    if (!w || w->destroying) return;
    // Stops a second run when a handler calls DestroyWindow on the same window again.
    w->destroying = true;
    // Owned top-level windows go first, as they cannot outlive their owner.
    std::vector<HWND> owned;
    // The handles are collected first, since destroying a window changes the list being read.
    if (w->ownedCount > 0)
        for (NativeWindow* top : wm().topLevels())
            if (top->owner == handle) owned.push_back(top->handle);
    for (HWND o : owned) DestroyWindow(o);

    Input& input = Input::instance();
    // Done while the tree is still linked, because the test climbs from the focused window to its
    // ancestors. Focus or capture held by a descendant is dropped as well.
    if (input.focus && isDescendantOrSelf(input.focus, handle)) input.focus = nullptr;
    if (input.capture && isDescendantOrSelf(input.capture, handle)) input.capture = nullptr;
    if (!w->parent && w->visibleStyle()) display().hideWindow(handle);

    SendMessageA(handle, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    // Copied only after WM_DESTROY, whose handler may already have removed some children.
    if ((w = wm().find(handle)))
        for (NativeWindow* c : w->children) children.push_back(c->handle);
    for (HWND c : children) destroyTree(c);
    SendMessageA(handle, WM_NCDESTROY, 0, 0);

    // Comes after the last message, so that anything the handlers posted to this window is dropped
    // too.
    MessageQueue::instance().purge(handle);
    input.forget(handle);
    if ((w = wm().find(handle))) {
        // A child leaves a gap in its parent's picture, whereas a top-level window has its own
        // window on the display to remove.
        if (w->parent) wm().surfaceChanged(w->parent);
        if (!w->parent) display().destroyWindow(handle);
        wm().discard(w);
    }
}

} // namespace

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return createWindow(exStyle, className, title, style, x, y, width, height, parent,
                        reinterpret_cast<LONG_PTR>(menuOrId), instance, param);
}

HWND CreateMDIWindowA(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                      HWND mdiClient, HINSTANCE instance, LPARAM param) {
    NativeWindow* client = wm().find(mdiClient);
    if (!client || !client->isMdiClient) return nullptr;
    if (x == CW_USEDEFAULT) {
        // Each existing child shifts the next by 24 pixels; the ninth starts at 0 again.
        const int step = static_cast<int>(client->children.size() % 8) * 24;
        x = step;
        y = step;
    }
    if (width == CW_USEDEFAULT) {
        // Two thirds of the client area, but at least 100 by 80: a client 900 wide gives 600, one
        // 120 wide gives 100.
        width = std::max(100, client->clientWidth() * 2 / 3);
        height = std::max(80, client->clientHeight() * 2 / 3);
    }
    // Lives on this stack frame, so the child's procedure must copy what it needs during creation.
    MDICREATESTRUCTA mdi;
    mdi.szClass = className;
    mdi.szTitle = title;
    mdi.hOwner = instance;
    mdi.x = x;
    mdi.y = y;
    mdi.cx = width;
    mdi.cy = height;
    mdi.style = style;
    mdi.lParam = param;
    // WS_POPUP is removed because an MDI child lies inside the client window, and visibility is
    // forced on.
    const DWORD childStyle = (style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;
    HWND handle =
        createWindow(WS_EX_MDICHILD, className, title, childStyle, x, y, width, height, mdiClient, 0, instance, &mdi);
    if (!handle) return nullptr;
    Input& input = Input::instance();
    HWND previous = input.mdiActive;
    // Set before the messages go out, so handlers already see the new active child.
    input.mdiActive = handle;
    // The old child is told first, then the new one. Both get the same pair: the window losing
    // activation in wParam, the one gaining it in lParam.
    if (previous && wm().find(previous))
        SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(handle));
    SendMessageA(handle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(handle));
    return handle;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!wm().find(hwnd)) return FALSE;
    destroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return wm().find(hwnd) ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return 0;
    switch (message) {
    // Must be non-zero: createWindow takes 0 as a refusal, which would fail every procedure that
    // forwards this message here.
    case WM_NCCREATE: return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Paints nothing, but the pair marks the area as valid; otherwise the window would keep
        // asking to be painted.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->windowClass->background;
        // Without a class brush nothing is erased, and the 0 tells the sender so.
        if (!Gdi::instance().brush(brush)) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCLBUTTONDOWN:
        // The position is cut into two signed 16-bit halves, so coordinates left of or above the
        // screen origin stay negative.
        if (wParam == HTMENU)
            trackMenuBar(hwnd, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_SYSCHAR:
        // Alt with a title's mnemonic opens that menu of the top-level window.
        trackMenuBarMnemonic(hwnd, static_cast<char>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are reserved for the system's use and are masked off before comparing.
        // The close is posted, so it runs after the current message has finished.
        if ((wParam & 0xFFF0) == SC_CLOSE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_ACTIVATE:
        // Focus already inside the window stays where it is, so activation does not take it from a
        // child control.
        if (LOWORD(wParam) != 0 && !(Input::instance().focus && isDescendantOrSelf(Input::instance().focus, hwnd)))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns go to the parent, as the system does.
        if (w->parent) return SendMessageA(w->parent->handle, message, wParam, lParam);
        return 0;
    case WM_SETTEXT:
        // Null text clears the title.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (!w->parent && wm().isOnScreen(w)) display().setWindowTitle(hwnd, w->text);
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam) return 0;
        // wParam counts the terminator: a buffer of 10 receives at most 9 characters, and the
        // result leaves the terminator out.
        const std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam - 1));
        std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    default: return 0;
    }
}

LRESULT DefMDIChildProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL SetPropA(HWND hwnd, const char* name, void* data) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !name) return FALSE;
    // Replaces any earlier value of that name. Only the pointer is stored, so whoever set it still
    // has to free the data.
    w->properties[name] = data;
    return TRUE;
}

void* GetPropA(HWND hwnd, const char* name) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->properties.find(name);
    return it == w->properties.end() ? nullptr : it->second;
}

void* RemovePropA(HWND hwnd, const char* name) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->properties.find(name);
    if (it == w->properties.end()) return nullptr;
    // Read before the erase invalidates the iterator; the caller gets the pointer back to release.
    void* data = it->second;
    w->properties.erase(it);
    return data;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA: return w->userData;
    case DWLP_USER: return w->dialogData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return 0;
    // Read first, because the result is the value from before the change.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        const bool wasVisible = w->visibleStyle();
        w->style = static_cast<DWORD>(value);
        // The style determines the frame and with it the client size, which the surface must
        // match.
        w->surface->resize(w->clientWidth(), w->clientHeight());
        if (wasVisible != w->visibleStyle()) wm().shownStateChanged(w);
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = value; break;
    case GWLP_WNDPROC:
        // A null procedure is ignored, as the window could not handle messages without one.
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_USERDATA: w->userData = value; break;
    case DWLP_USER: w->dialogData = value; break;
    default: return 0;
    }
    return old;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    // Sent as a message rather than stored directly, so a control or subclass can react to its new
    // text.
    return wm().find(hwnd) ? static_cast<BOOL>(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)))
                           : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves a valid empty string if the window is unknown or its procedure writes nothing.
    buffer[0] = '\0';
    if (!wm().find(hwnd)) return 0;
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return wm().find(hwnd) ? static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetDlgCtrlID(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}
