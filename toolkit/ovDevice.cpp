// ovDevice: a thin object over a device context.
#include "toolkit/ovDevice.h"

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovRegion.h"
#include "toolkit/ovWindow.h"

namespace {

RECT corners(const ovRect& rect) {
    RECT r;
    rect.getCorners(&r);
    return r;
}

UINT textFormat(int flags) {
    UINT format = 0;
    if (flags & 1) format |= DT_CENTER;
    if (flags & 2) format |= DT_VCENTER;
    return format;
}

} // namespace

ovDevice::ovDevice(ovWindow* window, bool beginNow) {
    reset();
    window_ = window;
    if (beginNow) beginDrawing();
}

ovDevice::ovDevice(const BitmapHolder& holder) {
    reset();
    dc_ = CreateCompatibleDC(nullptr);
    ownsMemoryDC_ = true;
    // The bitmap stays selected for the device's lifetime and cannot be selected into another
    // context meanwhile; the object it displaces is kept for the destructor.
    previousObject_ = SelectObject(dc_, holder.bitmap());
}

ovDevice::ovDevice(HDC dc) {
    reset();
    dc_ = dc;
    // drawing_ stays false as well, so endDrawing() on a wrapped context returns at once and
    // leaves it to its owner.
    releaseOnDestroy_ = false;
}

ovDevice::~ovDevice() {
    if (ownsMemoryDC_) {
        // Putting the original object back releases the holder's bitmap: GDI will not delete a
        // bitmap while it is selected into a context.
        if (previousObject_) SelectObject(dc_, previousObject_);
        DeleteDC(dc_);
        return;
    }
    // A virtual call made from a destructor runs this class's endDrawing(), not a subclass's
    // override.
    if (releaseOnDestroy_) endDrawing();
}

void ovDevice::reset() {
    window_ = nullptr;
    dc_ = nullptr;
    previousObject_ = nullptr;
    drawing_ = false;
    releaseOnDestroy_ = true;
    ownsMemoryDC_ = false;
}

void ovDevice::beginDrawing() {
    drawing_ = true;
    releaseOnDestroy_ = true;
    if (window_ && window_->isWindowless()) {
        // The host's offscreen context is shared, so the origin found there is saved for
        // endDrawing() to put back; otherwise later drawing would stay shifted. With a saved
        // origin of 0 and a rectangle starting at x = 30, the origin becomes -30 and the window's
        // x = 0 lands on 30.
        dc_ = window_->hostWindow()->offscreenDC();
        POINT saved{};
        GetWindowOrgEx(dc_, &saved);
        savedOrigin_[0] = static_cast<int16_t>(saved.x);
        savedOrigin_[1] = static_cast<int16_t>(saved.y);
        ovRect inRoot;
        window_->getBoundsInRoot(inRoot, true);
        // The window's own (0, 0) falls on its rectangle in the host.
        SetWindowOrgEx(dc_, saved.x - inRoot.left(), saved.y - inRoot.top(), nullptr);
        return;
    }
    dc_ = GetDC(window_ ? window_->nativeHandle() : nullptr);
}

void ovDevice::endDrawing() {
    // Lets the destructor follow an explicit endDrawing(): without the flag the context would be
    // given back twice.
    if (!drawing_) return;
    drawing_ = false;
    if (window_ && window_->isWindowless()) {
        SetWindowOrgEx(dc_, savedOrigin_[0], savedOrigin_[1], nullptr);
        return;
    }
    ReleaseDC(window_ ? window_->nativeHandle() : nullptr, dc_);
    dc_ = nullptr;
}

void ovDevice::moveTo(int x, int y) {
    MoveToEx(dc_, x, y, nullptr);
}
void ovDevice::lineTo(int x, int y) {
    LineTo(dc_, x, y);
}

// LineTo leaves out its end point, so each corner is drawn by the line that starts there, and the
// last line ends on the pixel the first one began with. The right and bottom edges lie outside the
// rectangle, hence the - 1.
void ovDevice::strokeRect(const ovRect& rect) {
    moveTo(rect.left(), rect.top());
    lineTo(rect.left(), rect.bottom() - 1);
    lineTo(rect.right() - 1, rect.bottom() - 1);
    lineTo(rect.right() - 1, rect.top());
    lineTo(rect.left(), rect.top());
}

void ovDevice::frameRect(const ovRect& rect, const ovBrush& brush) {
    const RECT r = corners(rect);
    FrameRect(dc_, &r, static_cast<HBRUSH>(brush.handle()));
}

void ovDevice::fillRect(const ovRect& rect, const ovBrush& brush) {
    const RECT r = corners(rect);
    FillRect(dc_, &r, static_cast<HBRUSH>(brush.handle()));
}

void ovDevice::drawSelectionFrame(const ovRect& rect) {
    ovBrush red(65535, 0, 0);
    ovBrush white(65535, 65535, 65535);
    drawHatchedFrame(rect, red, white);
}

void ovDevice::drawHatchedFrame(const ovRect& rect, const ovBrush&, const ovBrush&) {
    SetBkColor(dc_, RGB(255, 0, 0));
    SetBrushOrgEx(dc_, 0, 0, nullptr);
    HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(255, 255, 255));
    const RECT r = corners(rect);
    FrameRect(dc_, &r, hatch);
    DeleteObject(hatch);
}

void ovDevice::invertRect(const ovRect& rect) {
    const RECT r = corners(rect);
    InvertRect(dc_, &r);
}

void ovDevice::fillRegion(const ovRegion& region, const ovBrush& brush) {
    FillRgn(dc_, region.handle(), static_cast<HBRUSH>(brush.handle()));
}

void ovDevice::frameRegion(const ovRegion& region, const ovBrush& brush) {
    FrameRgn(dc_, region.handle(), static_cast<HBRUSH>(brush.handle()), 1, 1);
}

void ovDevice::strokeCircle(const ovRect& rect) {
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    // AngleArc first joins the current position to the arc's start, which for angle 0 is at the
    // right; without this move a line would run in from wherever the pen last was.
    moveTo(rect.right() - 1, cy);
    AngleArc(dc_, cx, cy, static_cast<DWORD>(rect.width() / 2), 0.0f, 360.0f);
}

void ovDevice::drawWrappedText(const char* text, const ovRect& rect, int flags) {
    RECT r = corners(rect);
    DrawTextA(dc_, text, -1, &r, DT_WORDBREAK | textFormat(flags));
}

void ovDevice::drawText(const char* text, const ovRect& rect, int flags, bool wrap) {
    RECT r = corners(rect);
    // Transparent mode keeps the text from painting a box in the background colour; the former
    // mode is restored because the context outlives this call.
    const int previousMode = SetBkMode(dc_, TRANSPARENT);
    DrawTextA(dc_, text, -1, &r, (wrap ? DT_WORDBREAK : 0) | textFormat(flags));
    SetBkMode(dc_, previousMode);
}

int ovDevice::textWidth(const char* text) {
    // GetTabbedTextExtent packs the width into the low word and the height into the high word.
    return LOWORD(GetTabbedTextExtentA(dc_, text, -1, 0, nullptr));
}
int ovDevice::textHeight(const char* text) {
    return HIWORD(GetTabbedTextExtentA(dc_, text, -1, 0, nullptr));
}

// DrawFocusRect works by XOR, so a second call with the same rectangle erases the frame.
void ovDevice::drawFocusRect(const ovRect& rect) {
    const RECT r = corners(rect);
    DrawFocusRect(dc_, &r);
}

void ovDevice::setBackColor(const ovColor& color) {
    // Takes the high byte of each component, so 65535 becomes 255.
    SetBkColor(dc_, RGB(color.red() >> 8, color.green() >> 8, color.blue() >> 8));
}

void ovDevice::getClientRect(ovRect& rect) const {
    if (window_) window_->getClientRect(rect);
}
