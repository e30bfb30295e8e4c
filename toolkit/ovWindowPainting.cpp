// Repainting, background painting and hit testing of ovWindow.
#include "platform/win/WinUser.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

namespace {

void fillClient(ovWindow& window, ovDevice& device, const ovColor* color) {
    ovRect client;
    window.getClientRect(client);
    const ovColor fallback(1);
    ovBrush brush(color ? *color : fallback);
    device.fillRect(client, brush);
}

} // namespace

bool ovWindow::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    if (!backgroundPicture_) {
        paintBackground(device);
        return false;
    }
    fillClient(*this, device, backgroundColor_);
    backgroundPicture_->draw(device, -backgroundOffset_.x, -backgroundOffset_.y, 0, 0, 0);
    return false;
}

bool ovWindow::onPaintInto(ovEvent& event) {
    ovDevice device(reinterpret_cast<HDC>(static_cast<std::uintptr_t>(event.wParam)));
    paintBackground(device);
    return false;
}

bool ovWindow::paintBackground(ovDevice& device) {
    ovWindow* host = hostWindow();
    ovWindow* withPicture = nullptr;
    for (ovWindow* a = parent_; a; a = a->parent_) {
        if (a->backgroundPicture_) {
            withPicture = a;
            break;
        }
        if (a == host) break;
    }
    auto paintOwn = [&] {
        fillClient(*this, device, backgroundColor_);
        if (backgroundPicture_) {
            ovRect client;
            getClientRect(client);
            backgroundPicture_->draw(device, backgroundOffset_.x,
                                     backgroundOffset_.y + client.height() - backgroundPicture_->height(), 0, 0, 0);
        }
        return false;
    };
    if (host == this || !withPicture) return paintOwn();
    // The ancestor's picture continues across its children without a seam.
    ovRect theirs, own;
    withPicture->getBoundsInRoot(theirs, true);
    getBoundsInRoot(own, true);
    withPicture->backgroundPicture_->draw(device, theirs.left() - own.left(), theirs.top() - own.top(), 0, 0, 0);
    return true;
}

void ovWindow::redrawNow(bool force) {
    const bool due = force || needsRedraw_;
    const bool hidden = isHidden();
    if (due && offscreen_ && !hidden && windowless_) {
        ovEvent event;
        event.window = this;
        onPaint(event);
    }
    if (!hidden)
        for (int i = 0; i < children_.count(); ++i) children_[i]->redrawNow(force || needsRedraw_);
    if (due && !offscreen_ && !hidden) {
        if (windowless_) {
            ovEvent event;
            event.window = this;
            onPaint(event);
        } else {
            InvalidateRect(handle_, nullptr, FALSE);
            UpdateWindow(handle_);
        }
    }
    needsRedraw_ = false;
}

ovWindow* ovWindow::childAt(int x, int y) {
    if (!windowless_) {
        HWND host = hostWindow()->nativeHandle();
        HWND current = nativeHandle();
        while (true) {
            POINT p{x, y};
            MapWindowPoints(host, current, &p, 1);
            HWND deeper = ChildWindowFromPointEx(current, p, CWP_SKIPINVISIBLE);
            if (!deeper || deeper == current) break;
            current = deeper;
        }
        ovWindow* found = ovWindowFromHandle(current);
        return found == this ? nullptr : found;
    }
    if (isHidden()) return nullptr;
    for (int i = 0; i < children_.count(); ++i) {
        ovWindow* child = children_[i];
        if (child->hasChildren())
            if (ovWindow* inner = child->childAt(x, y)) return inner;
        if (child->isHidden()) continue;
        ovRect r;
        child->getBoundsInRoot(r, true);
        if (x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom()) return child;
    }
    return nullptr;
}
