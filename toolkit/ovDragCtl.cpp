// ovDragCtl: the base of controls that can be dragged onto another window.
#include "toolkit/ovDragCtl.h"

#include <cmath>
#include <cstdlib>

#include "platform/win/WinUser.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovDropTarget.h"
#include "toolkit/ovEvent.h"

namespace {

// Turns a moved press into a drag and its release into a drop or a plain click. A press stores the
// payload in this program-wide pointer, and the pointer stays set until the release has been
// handled, so a target can read it from within its drop. Moves go through followDrag, which finds
// the window under the pointer and sends it enter, over and leave calls in its own coordinates.
// The outline is exclusive-or drawn, so each step must erase it at the old point before moving on.
void* dragPayloadNow = nullptr;

// The deepest toolkit window under a point of the screen, or null.
ovWindow* toolkitWindowAt(POINT screen) {
    // The window hit may be one the toolkit doesn't know, so the walk climbs through its parents
    // until a toolkit window turns up; null means none was found on the way.
    for (HWND hwnd = WindowFromPoint(screen); hwnd != nullptr; hwnd = GetParent(hwnd))
        if (ovWindow* window = ovWindowFromHandle(hwnd)) {
            POINT inWindow = screen;
            ScreenToClient(window->nativeHandle(), &inWindow);
            ovRect root;
            // childAt is asked in root coordinates, hence the client point is shifted by the
            // window's own place in the root.
            window->getBoundsInRoot(root, true);
            // Windowless children draw into this window: the deepest of them under the point takes it.
            if (ovWindow* inner = window->childAt(inWindow.x + root.left(), inWindow.y + root.top()))
                if (inner->isWindowless()) return inner;
            return window;
        }
    return nullptr;
}

} // namespace

void* ovDragPayload() {
    return dragPayloadNow;
}

ovDragCtl::ovDragCtl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId, int dragKind)
    : ovControl(bounds, parent, title, controlId), dragKind_(dragKind) {}

ovDragCtl::~ovDragCtl() {
    if (outlineShown_) drawDragOutline();
}

void ovDragCtl::publishPayload() {
    dragPayloadNow = dragPayload();
}

bool ovDragCtl::dragAllowed() {
    // A payload that is already published permits the drag even when canDrag says no.
    return dragKind_ != 0 && (canDrag() || dragPayloadNow != nullptr);
}

bool ovDragCtl::onMouseDown(ovEvent& event) {
    // A double-click left the release notification off; a new press starts afresh.
    suppressReleaseNotification(false);
    altAtPress_ = event.alt;
    publishPayload();
    pressX_ = event.position.x();
    pressY_ = event.position.y();
    moved_ = false;
    stepCount_ = 0;
    return ovControl::onMouseDown(event);
}

void ovDragCtl::countSteps(const ovEvent& event) {
    ovRect client;
    getClientRect(client);
    if (!isPressed() || !repeatsMouseMove() || client.height() <= 0) return;
    // floor rather than integer division, so that a point just above the control counts. With a
    // height of 20, y = 45 gives 2, y = 10 gives 0 and y = -5 gives -1, where integer division
    // would give 0.
    const int steps = static_cast<int>(std::floor(static_cast<double>(event.position.y()) / client.height()));
    if (steps == stepCount_) return;
    // The count is stored before the owner hears of it, and a return to 0 is stored silently, so
    // leaving the control again reports anew.
    stepCount_ = steps;
    if (steps != 0) notifyOwner(steps, kNotifyKind);
}

void ovDragCtl::eraseOutline() {
    if (dragging_ && outlineShown_) {
        drawDragOutline();
        outlineShown_ = false;
    }
}

void ovDragCtl::followDrag(const ovEvent& event) {
    // Must come before lastDragPoint_ changes, because the erasing stroke has to fall exactly on
    // the drawn one; it also clears the screen for whatever the target draws.
    eraseOutline();
    POINT screen{event.position.x(), event.position.y()};
    ClientToScreen(nativeHandle(), &screen);
    ovWindow* under = toolkitWindowAt(screen);
    if (under == nullptr) under = hostWindow();
    ovEvent atTarget = event;
    POINT local = screen;
    ScreenToClient(under->nativeHandle(), &local);
    atTarget.position.set(local.x, local.y);
    // Enter and leave are sent on a change of window only. A window that refused is remembered
    // too, so it isn't asked again until the pointer has been over another one.
    if (under != target_) {
        if (targetAccepts_)
            if (auto* old = dynamic_cast<ovDropTarget*>(target_)) old->dragLeave(this, atTarget);
        target_ = under;
        auto* candidate = dynamic_cast<ovDropTarget*>(under);
        targetAccepts_ = candidate != nullptr && candidate->dragEnter(this, atTarget);
    }
    bool showOutline = true;
    if (targetAccepts_)
        if (auto* accepting = dynamic_cast<ovDropTarget*>(target_)) accepting->dragOver(this, atTarget, showOutline);
    lastDragPoint_ = event.position;
    dragging_ = true;
    // A drag that ends outside the control, on a window that refused it, is no click.
    setPointerInside(hitTest(event.position));
    if (showOutline) {
        outlineShown_ = true;
        drawDragOutline();
    }
}

bool ovDragCtl::onMouseMove(ovEvent& event) {
    if (!moved_ && (event.position.x() != pressX_ || event.position.y() != pressY_)) moved_ = true;
    // The step notification may lead the owner to delete this control; the watch tells, and then
    // no member may be touched.
    Watch watch(this);
    countSteps(event);
    if (watch.gone()) return false;
    if (moved_ && isPressed() && dragAllowed()) {
        followDrag(event);
        return false;
    }
    return ovControl::onMouseMove(event);
}

void ovDragCtl::drawDragOutline() {
    ovWindow* host = hostWindow();
    if (host == nullptr) return;
    ovRect client;
    getClientRect(client);
    POINT centre{lastDragPoint_.x(), lastDragPoint_.y()};
    MapWindowPoints(nativeHandle(), host->nativeHandle(), &centre, 1);
    // The right and bottom edges add the full size to the left and top ones, so odd sizes survive
    // the halving: width 21 around x = 100 runs from 90 to 111.
    const ovRect outline(centre.x - client.width() / 2, centre.y - client.height() / 2,
                         centre.x - client.width() / 2 + client.width(),
                         centre.y - client.height() / 2 + client.height());
    ovDevice device(host, true);
    device.drawFocusRect(outline);
}

void ovDragCtl::cancelDrag() {
    // Erasing comes first because endGesture clears the flags that say an outline is on the
    // screen.
    eraseOutline();
    endGesture();
    // Another control's payload is left alone.
    if (dragPayloadNow != nullptr && dragPayloadNow == dragPayload()) dragPayloadNow = nullptr;
    // Whether anyone holds the mouse is asked first: an owner clearing thousands of controls would otherwise
    // read every one's window for nothing.
    if (HWND held = GetCapture(); held != nullptr && held == nativeHandle()) releaseMouse();
}

void ovDragCtl::endGesture() {
    target_ = nullptr;
    dragging_ = targetAccepts_ = outlineShown_ = false;
}

bool ovDragCtl::onMouseUp(ovEvent& event) {
    if (dragKind_ == 0 || (!canDrag() && dragPayloadNow == nullptr)) {
        // Every release ends what is being dragged, so no later drop finds a stale payload.
        dragPayloadNow = nullptr;
        return ovControl::onMouseUp(event);
    }
    eraseOutline();
    // Reaching the limit in one direction is enough: a move of 5 and 0 can drop, a move of 4 and 4
    // stays a click.
    const bool movedFar =
        std::abs(event.position.x() - pressX_) >= kClickSlop || std::abs(event.position.y() - pressY_) >= kClickSlop;
    // Kept in a local because endGesture clears target_ before the drop is delivered.
    ovWindow* target = target_;
    if (dragging_ && movedFar && target != nullptr && targetAccepts_) {
        const bool wasSuppressed = releaseNotificationSuppressed();
        // The base class still has to finish its press, but with its release notification held
        // back, so that a drop isn't also reported as a click. The earlier setting is put back
        // afterwards.
        suppressReleaseNotification(true);
        ovControl::onMouseUp(event);
        suppressReleaseNotification(wasSuppressed);
        // The gesture is over before drop runs, and after drop just the program-wide pointer is
        // written, so nothing here depends on this control still existing then.
        endGesture();
        POINT screen{event.position.x(), event.position.y()};
        ClientToScreen(nativeHandle(), &screen);
        ScreenToClient(target->nativeHandle(), &screen);
        ovEvent atTarget = event;
        atTarget.position.set(screen.x, screen.y);
        if (auto* accepting = dynamic_cast<ovDropTarget*>(target)) accepting->drop(this, atTarget);
        dragPayloadNow = nullptr;
        return false;
    }
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone()) {
        dragPayloadNow = nullptr;
        return false;
    }
    endGesture();
    dragPayloadNow = nullptr;
    return false;
}

bool ovDragCtl::onDoubleClick(ovEvent&) {
    // On false the method leaves without touching a member.
    if (!notifyAndSurvive(kDoubleClicked)) return false;
    suppressReleaseNotification(true);
    return false;
}
