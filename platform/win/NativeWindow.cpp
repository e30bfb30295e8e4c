// NativeWindow: the layer's record of one native window.
#include "platform/win/NativeWindow.h"

#include <algorithm>

#include "platform/win/WinConstants.h"

namespace kinemora::win {

namespace {
// The frame the layer gives windows with a caption or a sizing border. The display shows only
// the client area; the frame exists so that window and client rectangles relate as callers expect.
constexpr int kCaptionHeight = 20;
constexpr int kSizingBorder = 4;
constexpr int kMenuBarHeight = 20;
} // namespace

bool NativeWindow::visibleStyle() const {
    return (style & WS_VISIBLE) != 0;
}
bool NativeWindow::enabledStyle() const {
    return (style & WS_DISABLED) == 0;
}
bool NativeWindow::isChild() const {
    return (style & WS_CHILD) != 0;
}

RECT NativeWindow::frameInsets() const {
    RECT insets;
    if ((style & WS_THICKFRAME) != 0) insets = {kSizingBorder, kSizingBorder, kSizingBorder, kSizingBorder};
    if ((style & WS_CAPTION) == WS_CAPTION) insets.top += kCaptionHeight;
    insets.top += menuBarHeight();
    return insets;
}

int NativeWindow::menuBarHeight() const {
    return menu != nullptr && !isChild() ? kMenuBarHeight : 0;
}

RECT NativeWindow::shownRect() const {
    RECT r = clientRectInParent();
    r.top -= menuBarHeight();
    return r;
}

RECT NativeWindow::clientRectInParent() const {
    const RECT insets = frameInsets();
    RECT r{rect.left + insets.left, rect.top + insets.top, rect.right - insets.right, rect.bottom - insets.bottom};
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    return r;
}

int NativeWindow::clientWidth() const {
    const RECT r = clientRectInParent();
    return r.right - r.left;
}

int NativeWindow::clientHeight() const {
    const RECT r = clientRectInParent();
    return r.bottom - r.top;
}

} // namespace kinemora::win
