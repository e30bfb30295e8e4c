// Getting and releasing device contexts, painting, and the state a device context keeps.
#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {

Gdi& gdi() {
    return Gdi::instance();
}

// The context is registered first because SelectObject works on a handle. The default objects go
// in through SelectObject too, which matches the deselected() calls in releaseContext.
HDC newContext(DeviceContext::Kind kind, HWND window) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    dc->window = window;
    HDC handle = gdi().addContext(std::move(dc));
    SelectObject(handle, GetStockObject(BLACK_PEN));
    SelectObject(handle, GetStockObject(WHITE_BRUSH));
    SelectObject(handle, GetStockObject(SYSTEM_FONT));
    // Only memory contexts get this extra object; a window context finds its surface through the
    // window.
    if (kind == DeviceContext::Kind::Memory) SelectObject(handle, gdi().stockObject(19));
    return handle;
}

void releaseContext(HDC handle) {
    // Takes the record out of the table, so a second release of the same handle finds nothing and
    // stops. The record itself lives to the end of the function, long enough to read its four
    // handles.
    std::unique_ptr<DeviceContext> dc = gdi().removeContext(handle);
    if (!dc) return;
    for (HGDIOBJ object : {dc->pen, dc->brush, dc->font, dc->bitmap}) gdi().deselected(object);
}

// Runs fn on the context, or answers failure for an unknown handle. T comes from the failure
// argument, which is why callers pass a typed value such as HWND(nullptr).
template <class T, class F>
T withContext(HDC hdc, T failure, F&& fn) {
    DeviceContext* dc = gdi().context(hdc);
    return dc ? fn(*dc) : failure;
}

} // namespace

HDC GetDC(HWND hwnd) {
    // No window means the whole screen. An unknown window is refused before any context is made,
    // so there is nothing to release then.
    if (!hwnd) return newContext(DeviceContext::Kind::Screen, nullptr);
    if (!WindowManager::instance().find(hwnd)) return nullptr;
    return newContext(DeviceContext::Kind::Window, hwnd);
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext* context = gdi().context(dc);
    // Memory contexts are turned away here and must go through DeleteDC, which takes every kind.
    if (!context || context->kind == DeviceContext::Kind::Memory) return 0;
    releaseContext(dc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    NativeWindow* w = WindowManager::instance().find(hwnd);
    if (!w || !paint) return nullptr;
    HDC hdc = newContext(DeviceContext::Kind::Window, hwnd);
    paint->hdc = hdc;
    paint->rcPaint = w->updateRegion.bounds();
    const bool erase = w->eraseBackground;
    // Cleared before the erase message goes out, so a BeginPaint nested in its handler does not
    // send it again.
    w->eraseBackground = false;
    DeviceContext* dc = gdi().context(hdc);
    // Copied before validate() is called on the window, so this paint stays limited to the area
    // that needed it. It must also precede the erase message, whose drawing is then held to the
    // same region.
    dc->paintRegion = w->updateRegion;
    WindowManager::instance().validate(w, nullptr);
    paint->fErase = TRUE;
    if (erase) paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    // The paint region is part of the context, so it ends with it.
    releaseContext(paint->hdc);
    return TRUE;
}

// The context passed in is not consulted; depth and size come from the bitmap selected later.
HDC CreateCompatibleDC(HDC) {
    return newContext(DeviceContext::Kind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    if (!gdi().context(dc)) return FALSE;
    releaseContext(dc);
    return TRUE;
}

HWND WindowFromDC(HDC hdc) {
    // Memory and screen contexts hold no window, so null does not prove that the handle is bad.
    return withContext(hdc, HWND(nullptr), [](DeviceContext& dc) { return dc.window; });
}

namespace {
// Stores a new value in one field of a context's state and answers the old one.
template <class T>
T swapField(HDC hdc, T DeviceContext::*field, T value, T failure) {
    return withContext(hdc, failure, [&](DeviceContext& dc) {
        T old = dc.*field;
        dc.*field = value;
        return old;
    });
}
template <class T>
T readField(HDC hdc, T DeviceContext::*field, T failure) {
    return withContext(hdc, failure, [&](DeviceContext& dc) { return dc.*field; });
}
// Cannot be mistaken for a stored colour: the setters keep only the low 24 bits, so 0x01FF0000 is
// stored as 0xFF0000.
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;
} // namespace

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return swapField(hdc, &DeviceContext::backColor, color & 0xFFFFFF, kInvalidColor);
}
COLORREF GetBkColor(HDC hdc) {
    return readField(hdc, &DeviceContext::backColor, kInvalidColor);
}

int SetBkMode(HDC hdc, int mode) {
    // An unknown mode is refused before the swap and the old one stays. 0 can mean failure because
    // it is neither of the accepted modes.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return swapField(hdc, &DeviceContext::backMode, mode, 0);
}
int GetBkMode(HDC hdc) {
    return readField(hdc, &DeviceContext::backMode, 0);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return swapField(hdc, &DeviceContext::textColor, color & 0xFFFFFF, kInvalidColor);
}
COLORREF GetTextColor(HDC hdc) {
    return readField(hdc, &DeviceContext::textColor, kInvalidColor);
}

int SetROP2(HDC hdc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return swapField(hdc, &DeviceContext::rop2, mode, 0);
}

int SetStretchBltMode(HDC hdc, int mode) {
    return swapField(hdc, &DeviceContext::stretchMode, mode, 0);
}

int SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return swapField(hdc, &DeviceContext::polyFillMode, mode, 0);
}

namespace {
// The old point is saved before the new one is written. With (10, 5) stored, a relative (3, -2)
// reports (10, 5) and leaves (13, 3). For an unknown context, previous is not touched.
BOOL swapPoint(HDC hdc, POINT DeviceContext::*field, int x, int y, POINT* previous, bool relative) {
    return withContext(hdc, FALSE, [&](DeviceContext& dc) {
        POINT& p = dc.*field;
        if (previous) *previous = p;
        p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
        return TRUE;
    });
}
} // namespace

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return swapPoint(hdc, &DeviceContext::brushOrigin, x, y, previous, false);
}
// toDevice subtracts this origin: with (10, 20) set, the point (15, 25) lands on device pixel (5,
// 5).
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return swapPoint(hdc, &DeviceContext::windowOrigin, x, y, previous, false);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    return swapPoint(hdc, &DeviceContext::windowOrigin, dx, dy, previous, true);
}
// The position is kept as given, before any window origin is applied.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    return swapPoint(hdc, &DeviceContext::position, x, y, previous, false);
}

// A null origin is allowed and still answers TRUE; FALSE means only that the context is unknown.
BOOL GetWindowOrgEx(HDC hdc, POINT* origin) {
    return withContext(hdc, FALSE, [&](DeviceContext& dc) {
        if (origin) *origin = dc.windowOrigin;
        return TRUE;
    });
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position) {
    return withContext(hdc, FALSE, [&](DeviceContext& dc) {
        if (position) *position = dc.position;
        return TRUE;
    });
}
