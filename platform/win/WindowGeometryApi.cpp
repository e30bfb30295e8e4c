// Window rectangles, coordinates, the window tree and z-order.
#include <algorithm>
#include <unistd.h>

#include "platform/win/DisplayBackend.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {
// Answers questions about window positions and the window tree, and changes both. A window's rect
// is relative to its parent's client area, or to the screen for a top-level window, so conversions
// go through the client origin that the WindowManager supplies. Sibling lists run from bottom to
// top, hence the searches and enumerations walk them backwards. Calls that run callbacks or send
// messages look the handle up again afterwards, because the code they reach may have destroyed the
// window.
WindowManager& wm() {
    return WindowManager::instance();
}

RECT onScreen(const NativeWindow* w) {
    RECT r = w->rect;
    if (w->parent) {
        const POINT origin = wm().clientOriginOnScreen(w->parent);
        r.left += origin.x;
        r.right += origin.x;
        r.top += origin.y;
        r.bottom += origin.y;
    }
    return r;
}

// Calls fn for the windows from top to bottom, each followed by its descendants when deep is set.
// It works on a copy of the handles, since fn may destroy, create or reorder windows; handles that
// died meanwhile are skipped. A FALSE from fn ends the whole walk, including the outer levels.
BOOL enumerate(const std::vector<NativeWindow*>& windows, WNDENUMPROC fn, LPARAM arg, bool deep) {
    std::vector<HWND> handles;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) handles.push_back((*it)->handle);
    for (HWND h : handles) {
        NativeWindow* w = wm().find(h);
        if (!w) continue;
        if (!fn(h, arg)) return FALSE;
        // Looked up again because fn may have destroyed the window whose children come next.
        if (deep && (w = wm().find(h)) && !enumerate(w->children, fn, arg, true)) return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->clientWidth(), w->clientHeight()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = onScreen(w);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Moves both edges by the same amount, so the size is kept unless the next step changes
        // it.
        const int dx = x - r.left, dy = y - r.top;
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::clamp(width, 0, Surface::maxSide);
        r.bottom = r.top + std::clamp(height, 0, Surface::maxSide);
    }
    // Taken before setRect, as the comparison at the end needs the client size from before the
    // change.
    const int oldWidth = w->clientWidth(), oldHeight = w->clientHeight();
    const bool moved = r.left != w->rect.left || r.top != w->rect.top;
    if (moved || r.right != w->rect.right || r.bottom != w->rect.bottom) wm().setRect(w, r);
    // HWND_TOP is the null handle, so a caller that passes null and wants the order kept must set
    // SWP_NOZORDER, as MoveWindow does.
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP) wm().raise(w);
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    // Showing or hiding can run window procedures that destroy the window; the request itself was
    // still carried out.
    if (!(w = wm().find(hwnd))) return TRUE;
    if (moved) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->clientRectInParent().left, w->clientRectInParent().top));
    // WM_SIZE is sent only for a changed client area, after the WM_MOVE handler has run and the
    // window is known to have survived it.
    if ((w = wm().find(hwnd)) && (w->clientWidth() != oldWidth || w->clientHeight() != oldHeight)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(w->clientWidth(), w->clientHeight()));
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    const BOOL done = SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (done && repaint) InvalidateRect(hwnd, nullptr, TRUE);
    return done;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
    if (!rect) return FALSE;
    // Menu bars are drawn by the program inside the client area, so a menu adds no frame.
    NativeWindow probe;
    // A temporary window with just the style set lets frameInsets work out the frame thickness.
    probe.style = style;
    const RECT insets = probe.frameInsets();
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !point) return FALSE;
    const POINT origin = wm().clientOriginOnScreen(w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    NativeWindow* w = wm().find(hwnd);
    if (!w || !point) return FALSE;
    const POINT origin = wm().clientOriginOnScreen(w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a, b;
    // A null handle stands for the screen, whose origin is the default (0, 0). With client origins
    // (100, 50) and (30, 20) the shift is (70, 30), so point (5, 5) becomes (75, 35).
    if (from && !ClientToScreen(from, &a)) return 0;
    if (to && !ClientToScreen(to, &b)) return 0;
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELPARAM(dx, dy);
}

HWND GetParent(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return nullptr;
    // A top-level window has no parent, so its owner is reported, which may be null.
    return w->parent ? w->parent->handle : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    NativeWindow* w = wm().find(hwnd);
    NativeWindow* p = wm().find(newParent);
    if (!w || (newParent && !p)) return nullptr;
    // Walks up from the new parent; meeting w there means the move would close a loop in the tree.
    for (NativeWindow* a = p; a; a = a->parent)
        if (a == w) return nullptr; // a window cannot move below itself
    HWND old = w->parent ? w->parent->handle : nullptr;
    if (w->parent == p) return old;
    const bool wasTop = !w->parent;
    // Must be fetched while w->parent is still the old one, since the list is chosen by the
    // parent.
    auto& siblings = wm().siblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    // The old parent has to be redrawn where the window used to be.
    if (w->parent) wm().surfaceChanged(w->parent);
    w->parent = p;
    // The end of the list is the top, so the window arrives above its new siblings.
    wm().siblingsOf(w).push_back(w);
    // As a child it is drawn within its parent, so its own window on the display is hidden.
    if (wasTop && p) display().hideWindow(hwnd);
    wm().shownStateChanged(w);
    return old;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM arg) {
    NativeWindow* p = wm().find(parent);
    if (!fn) return FALSE;
    // A null parent enumerates the top-level windows and their descendants.
    return enumerate(p ? p->children : wm().topLevels(), fn, arg, true);
}

BOOL EnumThreadWindows(DWORD, WNDENUMPROC fn, LPARAM arg) {
    if (!fn) return FALSE;
    return enumerate(wm().topLevels(), fn, arg, false);
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    NativeWindow* p = wm().find(parent);
    if (!p) return nullptr;
    if (point.x < 0 || point.y < 0 || point.x >= p->clientWidth() || point.y >= p->clientHeight()) return nullptr;
    // Goes from the topmost child down and looks at direct children only. Child rects are in the
    // parent's client coordinates, as the point is, so no conversion is needed.
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        NativeWindow* c = *it;
        if ((flags & CWP_SKIPINVISIBLE) && !c->visibleStyle()) continue;
        if ((flags & CWP_SKIPDISABLED) && !c->enabledStyle()) continue;
        const RECT r = c->rect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return c->handle;
    }
    // Inside the client area but on no accepted child: the parent itself is the answer.
    return parent;
}

HWND WindowFromPoint(POINT screenPoint) {
    NativeWindow* w = wm().windowAt(screenPoint);
    return w ? w->handle : nullptr;
}

BOOL BringWindowToTop(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    wm().raise(w);
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return display().screenWidth();
    case SM_CYSCREEN: return display().screenHeight();
    case SM_CYCAPTION: return 20;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    // Metrics without a case here report 0.
    default: return 0;
    }
}
