// ovPaintDevice: a device between the begin and end of a window's painting.
#include "toolkit/ovPaintDevice.h"

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovWindow.h"

// Opens a window's painting when constructed and closes it when destroyed, so drawing belongs
// within the object's life. A window with its own handle goes through BeginPaint and EndPaint. A
// windowless one borrows its host's offscreen context, whose origin and clip region beginPaint
// saves and endPaint puts back, less the painted rectangle.
ovPaintDevice::ovPaintDevice(ovWindow* window) : ovDevice(window, false) {
    savedClip_ = nullptr;
    window_ = window;
    beginPaint();
}

ovPaintDevice::~ovPaintDevice() {
    endPaint();
    releaseOnDestroy_ = false;
}

void ovPaintDevice::reset() {
    ovDevice::reset();
    savedClip_ = nullptr;
}

void ovPaintDevice::beginPaint() {
    painting_ = true;
    if (!window_ || !window_->isWindowless()) {
        dc_ = BeginPaint(window_ ? window_->nativeHandle() : nullptr, &paint_);
        return;
    }
    dc_ = window_->hostWindow()->offscreenDC();
    POINT saved{};
    GetWindowOrgEx(dc_, &saved);
    savedOrigin_[0] = static_cast<int16_t>(saved.x);
    savedOrigin_[1] = static_cast<int16_t>(saved.y);
    ovRect r;
    window_->getBoundsInRoot(r, true);
    r.getCorners(&paintedRect_);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc_, clip) == 1) {
        savedClip_ = clip;
        // The clip is in device pixels; the rectangle too, while the origin is not yet moved.
        SetWindowOrgEx(dc_, 0, 0, nullptr);
        IntersectClipRect(dc_, paintedRect_.left, paintedRect_.top, paintedRect_.right, paintedRect_.bottom);
    } else {
        DeleteObject(clip);
    }
    // Shifts the origin so that the window's top left corner is logical 0,0: with a saved origin
    // of 0 and r.left() of 40, the origin becomes -40 and logical x 0 lands on device x 40.
    SetWindowOrgEx(dc_, saved.x - r.left(), saved.y - r.top(), nullptr);
}

void ovPaintDevice::endPaint() {
    if (!painting_) return;
    painting_ = false;
    if (!window_ || !window_->isWindowless()) {
        EndPaint(window_ ? window_->nativeHandle() : nullptr, &paint_);
        dc_ = nullptr;
        return;
    }
    SetWindowOrgEx(dc_, savedOrigin_[0], savedOrigin_[1], nullptr);
    if (savedClip_) {
        SelectClipRgn(dc_, savedClip_);
        const POINT origin{savedOrigin_[0], savedOrigin_[1]};
        // ExcludeClipRect takes logical coordinates, so the origin just restored is added to the
        // device rectangle.
        ExcludeClipRect(dc_, paintedRect_.left + origin.x, paintedRect_.top + origin.y, paintedRect_.right + origin.x,
                        paintedRect_.bottom + origin.y);
        DeleteObject(savedClip_);
        savedClip_ = nullptr;
    }
}
