// Repainting, the background, offscreen painting and hit testing of ovWindow, and the painting state it keeps.
#include <algorithm>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"
#include "toolkit/ovWindowPainting.h"

namespace {

void fillClient(ovWindow& window, ovDevice& device, const ovColor* color) {
    ovRect client;
    window.getClientRect(client);
    // Stands in for a null colour, so callers can pass a window's background colour whether or not
    // one was ever set.
    const ovColor fallback(1);
    ovBrush brush(color ? *color : fallback);
    device.fillRect(client, brush);
}

} // namespace

ovWindowPainting::~ovWindowPainting() {
    delete backgroundPicture;
    delete backgroundColor;
    delete[] pixels;
    if (offscreenBitmap) {
        // A bitmap must not be deleted while it is selected into a device context, so the context
        // gets its previous bitmap back first. A borrowed context, which is not deleted below, is
        // thus left with the bitmap it came with.
        if (offscreenDC) SelectObject(offscreenDC, previousBitmap);
        DeleteObject(offscreenBitmap);
    }
    if (offscreenDC && ownsOffscreenDC) DeleteDC(offscreenDC);
}

// A window with its own picture draws it here over its colour; one without leaves the work to
// paintBackground, which looks for an ancestor's picture.
bool ovWindow::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    const ovWindowPainting& own = *painting_;
    if (!own.backgroundPicture) {
        paintBackground(device);
        return false;
    }
    fillClient(*this, device, own.backgroundColor);
    own.backgroundPicture->draw(device, -own.backgroundOffset.x, -own.backgroundOffset.y, 0, 0, 0);
    return false;
}

bool ovWindow::onPaintInto(ovEvent& event) {
    // The target device context travels as an integer in wParam, so the event must carry a valid
    // HDC there.
    ovDevice device(reinterpret_cast<HDC>(static_cast<std::uintptr_t>(event.wParam)));
    paintBackground(device);
    return false;
}

// Returns true when an ancestor's picture was drawn, false when the window painted its own colour
// and picture.
bool ovWindow::paintBackground(ovDevice& device) {
    ovWindow* host = hostWindow();
    ovWindow* withPicture = nullptr;
    for (ovWindow* a = parent_; a; a = a->parent_) {
        // The nearest ancestor with a picture wins. The picture is tested before the host, so for
        // a window below the host the host's own picture still counts, but nothing above it does.
        if (a->painting_->backgroundPicture) {
            withPicture = a;
            break;
        }
        if (a == host) break;
    }
    auto paintOwn = [&] {
        const ovWindowPainting& own = *painting_;
        fillClient(*this, device, own.backgroundColor);
        if (own.backgroundPicture) {
            ovRect client;
            getClientRect(client);
            // The picture is aligned to the bottom of the client area, then shifted by the offset:
            // with a client 200 high, a picture 50 high and offset 0, y is 150.
            own.backgroundPicture->draw(device, own.backgroundOffset.x,
                                        own.backgroundOffset.y + client.height() - own.backgroundPicture->height(), 0,
                                        0, 0);
        }
        return false;
    };
    if (host == this || !withPicture) return paintOwn();
    // The ancestor's picture continues across its children without a seam.
    ovRect theirs, ownBounds;
    withPicture->getBoundsInRoot(theirs, true);
    getBoundsInRoot(ownBounds, true);
    // The difference of the two origins places the picture where the ancestor has it: an ancestor
    // at left 10 and a child at left 50 give x = -40, so the child shows the picture from its
    // column 40 on.
    withPicture->painting_->backgroundPicture->draw(device, theirs.left() - ownBounds.left(),
                                                    theirs.top() - ownBounds.top(), 0, 0, 0);
    return true;
}

// Redraws the window and its children when forced or marked. A windowless offscreen window paints
// before its children, so that they land on top of it; a window that is not offscreen comes after
// them. The mark is cleared last because the children's calls still read it.
void ovWindow::redrawNow(bool force) {
    const bool due = force || needsRedraw_;
    const bool hidden = isHidden();
    if (due && painting_->offscreen && !hidden && windowless_) {
        ovEvent event;
        event.window = this;
        onPaint(event);
    }
    if (!hidden)
        for (int i = 0; i < children_.count(); ++i) children_[i]->redrawNow(force || needsRedraw_);
    if (due && !painting_->offscreen && !hidden) {
        if (windowless_) {
            ovEvent event;
            event.window = this;
            onPaint(event);
        } else {
            InvalidateRect(handle_, nullptr, FALSE);
            // UpdateWindow sends WM_PAINT at once instead of leaving it in the queue, so the
            // window is painted before this call returns.
            UpdateWindow(handle_);
        }
    }
    needsRedraw_ = false;
}

// Finds the window under a point, or null when there is no child there. A window with a native
// handle asks the system, taking x and y in the host's client coordinates; a windowless one
// compares them with its children's bounds in the root.
ovWindow* ovWindow::childAt(int x, int y) {
    if (!windowless_) {
        HWND host = hostWindow()->nativeHandle();
        HWND current = nativeHandle();
        while (true) {
            POINT p{x, y};
            // ChildWindowFromPointEx looks at immediate children alone and wants client
            // coordinates of the window it is given, so the original point is mapped afresh at
            // each level of the descent.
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
        // Descendants are asked before the child's own bounds are tested, so the deepest hit wins,
        // even where it lies outside the child's rectangle. Among siblings the first in the list
        // wins.
        if (child->hasChildren())
            if (ovWindow* inner = child->childAt(x, y)) return inner;
        if (child->isHidden()) continue;
        ovRect r;
        child->getBoundsInRoot(r, true);
        // Right and bottom are exclusive: a child from 10 to 20 is hit at 10 to 19, so children
        // that touch never share a pixel.
        if (x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom()) return child;
    }
    return nullptr;
}

// Repeats childAt from each window found until it yields nothing deeper. The result is the
// starting window itself when no child lies under the point, and null for a null start alone.
ovWindow* ovWindowAtPoint(ovWindow* window, int x, int y) {
    if (window == nullptr) return nullptr;
    for (ovWindow* deeper = window->childAt(x, y); deeper != nullptr && deeper != window;
         deeper = window->childAt(x, y))
        window = deeper;
    return window;
}

void ovWindow::setBackgroundPicture(int resourceId) {
    delete painting_->backgroundPicture;
    // Cleared at once, so that the early returns below cannot leave a pointer to the deleted
    // picture. The id is kept even when the resource yields no picture.
    painting_->backgroundPicture = nullptr;
    painting_->backgroundPictureId = resourceId;
    if (resourceId == 0) return;
    auto* picture = new ovPicture(resourceId);
    // A missing resource is no picture at all: kept, it would stand in front of the background colour with
    // nothing in it, and the children that continue their parent's picture would show black.
    if (picture->width() <= 0 || picture->height() <= 0) {
        delete picture;
        return;
    }
    painting_->backgroundPicture = picture;
}

// Takes ownership: the picture must come from new, as it is later deleted here or in the
// destructor. Passing the current picture again keeps it, and null removes it. The id becomes 0
// because no resource id was given.
void ovWindow::adoptBackgroundPicture(ovPicture* picture) {
    if (picture != painting_->backgroundPicture) delete painting_->backgroundPicture;
    painting_->backgroundPicture = picture;
    painting_->backgroundPictureId = 0;
}

const ovPicture* ovWindow::backgroundPicture() const {
    return painting_->backgroundPicture;
}

void ovWindow::setBackgroundOffset(int x, int y) {
    painting_->backgroundOffset = POINT{x, y};
    invalidate();
}

void ovWindow::getBackgroundOffset(int& x, int& y) const {
    x = painting_->backgroundOffset.x;
    y = painting_->backgroundOffset.y;
}

void ovWindow::setBackgroundColor(const ovColor& color, bool applyToDescendants) {
    delete painting_->backgroundColor;
    painting_->backgroundColor = new ovColor(color.red(), color.green(), color.blue(), ovColor::kRGB);
    if (!applyToDescendants) return;
    struct Apply {
        static void to(ovWindow* w, void* c) {
            // The false matters: the recursion below already visits the children, and true would
            // colour each deeper level repeatedly.
            w->setBackgroundColor(*static_cast<const ovColor*>(c), false);
            w->forEachChild(&Apply::to, c);
        }
    };
    forEachChild(&Apply::to, const_cast<ovColor*>(&color));
}

const ovColor* ovWindow::backgroundColor() const {
    return painting_->backgroundColor;
}

void ovWindow::setOffscreen(bool flag) {
    painting_->offscreen = flag;
}

bool ovWindow::isOffscreen() const {
    return painting_->offscreen;
}

HDC ovWindow::offscreenDC() const {
    return painting_->offscreenDC;
}

// The context belongs to the host, so a call on a descendant is passed up. setOffscreen(true) must
// come first on the host, because the bitmap is made here and not when the flag changes.
void ovWindow::setOffscreenContext(HDC dc, bool owns) {
    ovWindow* host = hostWindow();
    if (host != this) {
        host->setOffscreenContext(dc, owns);
        return;
    }
    ovWindowPainting& own = *painting_;
    own.offscreenDC = dc;
    own.ownsOffscreenDC = owns;
    if (!own.offscreen || !dc) return;
    ovRect client;
    getClientRect(client);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = std::max(1, client.width());
    // At least 1 each way, as a bitmap section of zero size cannot be created. The positive height
    // makes the rows bottom-up, which readPixels reverses.
    info.bmiHeader.biHeight = std::max(1, client.height());
    info.bmiHeader.biBitCount = 24;
    own.offscreenBitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &own.offscreenBits, nullptr, 0);
    if (own.offscreenBitmap) own.previousBitmap = SelectObject(dc, own.offscreenBitmap);
}

void ovWindow::ensurePixelBuffer(int w, int h) {
    ovWindowPainting& own = *painting_;
    if (own.pixels && w == own.pixelWidth && h == own.pixelHeight) return;
    delete[] own.pixels;
    // Null before the allocation, so that if new throws, the destructor does not delete the old
    // buffer a second time.
    own.pixels = nullptr;
    own.pixelWidth = std::max(0, w);
    own.pixelHeight = std::max(0, h);
    own.pixels = new std::uint8_t[static_cast<std::size_t>(own.pixelWidth) * own.pixelHeight * 4]();
}

// Returns null, leaving width and height untouched, when this window has no offscreen bitmap.
// Otherwise the returned buffer still belongs to the window and is overwritten by the next call,
// so callers must not free it.
const std::uint8_t* ovWindow::readPixels(int* width, int* height) {
    const ovWindowPainting& own = *painting_;
    if (!own.offscreenBits || !own.offscreenBitmap) return nullptr;
    BITMAP bm;
    GetObjectA(own.offscreenBitmap, sizeof bm, &bm);
    ensurePixelBuffer(bm.bmWidth, bm.bmHeight);
    const auto* bits = static_cast<const std::uint8_t*>(own.offscreenBits);
    for (int y = 0; y < own.pixelHeight; ++y) {
        // Rows are taken from the last to the first to turn the image top-down. The stride must
        // come from bmWidthBytes, since rows are padded to four bytes: 5 pixels take 15 bytes but
        // occupy 16.
        const std::uint8_t* row = bits + static_cast<std::size_t>(own.pixelHeight - 1 - y) * bm.bmWidthBytes;
        std::uint8_t* out = own.pixels + static_cast<std::size_t>(y) * own.pixelWidth * 4;
        for (int x = 0; x < own.pixelWidth; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    if (width != nullptr) *width = own.pixelWidth;
    if (height != nullptr) *height = own.pixelHeight;
    return own.pixels;
}
