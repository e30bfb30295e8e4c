// The window base: creation of the native window, the tree of windows, geometry, placement and the default
// event answers.
#include "toolkit/ovWindow.h"
#include "foundation/BusyCursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/SystemUtilities.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovDisplayHooks.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovWindowPainting.h"
#include "toolkit/ovWindowToolTips.h"

namespace {

const char* const kWindowClass = "__ovWindowClassName";
const char* const kMDIWindowClass = "__ovMDIWindowClassName";
// The property value is the ovWindow pointer itself. create() sets it on the new native window,
// and it is removed before DestroyWindow, so that messages sent during destruction no longer find
// the object.
const char* const kObjectProperty = "OVPROP";
bool showToolTips = true;

// The arrow, as the base window shows while the mouse moves over it.
void showArrowCursor() {
    setCursorResource(-1);
}

} // namespace

void ovSetShowToolTips(bool on) {
    showToolTips = on;
}
bool ovShowToolTips() {
    return showToolTips;
}

// A native window without the property answers null. create() sets the property only on windows it
// makes natively, so a windowless window is not found by its host's handle; the lookup gives the
// object that owns that handle.
ovWindow* ovWindowFromHandle(HWND hwnd) {
    return hwnd ? static_cast<ovWindow*>(GetPropA(hwnd, kObjectProperty)) : nullptr;
}

// GetFocus sees only windows of the calling thread. While a windowless control has the keyboard,
// this still answers the owner of the native handle.
ovWindow* ovFocusedWindow() {
    return ovWindowFromHandle(GetFocus());
}

ovWindow* ovFocusedHostWindow() {
    ovWindow* focused = ovFocusedWindow();
    return focused ? focused->hostWindow() : nullptr;
}

void ovSetFocus(ovWindow* window) {
    if (!window) return;
    ovWindow* focused = ovFocusedWindow();
    // When the native focus moves, its focus message tells the window that had it; a window inside the same host
    // gets no message, so it is told here.
    HWND target = window->nativeHandle();
    // This and the previous holder must be read before SetFocus, after which GetFocus would
    // already answer the target. A windowless window targets its host's handle, so a move between
    // two controls of one host leaves this false.
    const bool nativeFocusMoves = GetFocus() != target;
    if (focused && focused != window && !nativeFocusMoves) focused->onFocusLost();
    SetFocus(target);
    // The native focus message told the window that owns the handle; any other window is told here.
    if (!nativeFocusMoves || ovWindowFromHandle(target) != window) window->onFocusGained();
}

int ovScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int ovScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

ovWindow::ovWindow(const ovRect& bounds, ovWindow* parent, const char* title, const ovWindowOptions& options) {
    // Runs first because it overwrites fields such as initiallyVisible_, isMDI_, windowless_ and
    // parent_, which are filled in below. Called from a constructor, it is the base version that
    // runs, not an override.
    resetState();
    initiallyVisible_ = options.initiallyVisible;
    isPopup_ = options.popup;
    isMDI_ = options.mdi;
    reservedA_ = options.reservedA;
    reservedB_ = options.reservedB;
    resizable_ = options.resizable;
    ovWindow* host = parent ? parent->hostWindow() : nullptr;
    // The host is tested, not the direct parent: a windowless panel inside a native root does not
    // make its children windowless, while a windowless host does.
    windowless_ = options.windowless || (host && host->isWindowless());
    centreOnCreate_ = true;
    ovCopyTextField(title_, sizeof title_, title);
    bounds_ = bounds;
    if (parent) {
        parent_ = parent;
        // A window being made is in no list yet: no search for it, which would make filling a window with
        // thousands of children quadratic.
        parent->children_.append(this);
    }
    repeatsMouseMove_ = false;
}

// Children are not owned: they are only detached, and whoever made them deletes them. The parent
// check is needed because setParentAndBounds() can give a child another parent while it still
// stands in this list.
ovWindow::~ovWindow() {
    destroyToolTipControl();
    if (parent_) parent_->removeChild(this);
    for (ovWindow* child : children_)
        if (child->parent_ == this) child->parent_ = nullptr;
    // A windowless window may hold a borrowed host handle, so neither the property nor the native
    // window is touched for it. The property goes first because DestroyWindow sends its messages
    // before it returns, and they must not reach an object that is half torn down.
    if (handle_ && !windowless_) RemovePropA(handle_, kObjectProperty);
    painting_.reset();
    if (handle_ && !windowless_) DestroyWindow(handle_);
}

// Only forgets: the native window is not destroyed and the parent's list is not changed, so a
// window that has either must let go of it before. Bounds, children, the popup and resizable flags
// and the system class keep their values.
void ovWindow::resetState() {
    handle_ = nullptr;
    parent_ = nullptr;
    title_[0] = '\0';
    toolTips_.reset();
    id_ = 0;
    painting_ = std::make_unique<ovWindowPainting>();
    initiallyVisible_ = true;
    needsRedraw_ = true;
    created_ = false;
    windowless_ = false;
    windowlessHidden_ = false;
    isMDI_ = false;
    hostOrigin_ = POINT{};
    screenOffset_ = POINT{};
    instance_ = moduleInstance();
}

// A windowless window with a parent answers its host's handle. One without a parent answers its
// own handle_, which is the one attachToHostHandle() stored, or null. The const_cast is there only
// because hostWindow() is not const; it changes nothing.
HWND ovWindow::nativeHandle() const {
    if (windowless_ && parent_) return const_cast<ovWindow*>(this)->hostWindow()->handle_;
    return handle_;
}

// Unlike setParent(), this changes neither the parents' child lists nor the native parent; only
// the stored pointer, the rectangle and the native position follow.
void ovWindow::setParentAndBounds(const ovRect& rect, ovWindow* parent) {
    parent_ = parent;
    bounds_ = rect;
    SetWindowPos(handle_, nullptr, rect.left(), rect.top(), rect.width(), rect.height(), SWP_NOZORDER);
}

void ovWindow::getClientRect(ovRect& rect) const {
    if (windowless_) {
        rect = bounds_;
        rect.moveToOrigin();
        return;
    }
    RECT r{};
    GetClientRect(handle_, &r);
    rect.set(r.left, r.top, r.right, r.bottom);
}

// The native window moves only for a window with a parent. A top-level or windowless window just
// stores the rectangle, and no redraw is marked in either case.
void ovWindow::setBounds(const ovRect& rect) {
    bounds_ = rect;
    if (!windowless_ && parent_ && handle_)
        SetWindowPos(handle_, nullptr, rect.left(), rect.top(), rect.width(), rect.height(), SWP_NOZORDER);
}

// For a windowless window this is the corner of the whole host window, frame included, not of the
// control's own rectangle; getWindowSize() likewise gives the host's size.
void ovWindow::getScreenPosition(int& x, int& y) const {
    RECT r{};
    GetWindowRect(nativeHandle(), &r);
    x = r.left;
    y = r.top;
}

void ovWindow::getWindowSize(int& w, int& h) const {
    RECT r{};
    GetWindowRect(nativeHandle(), &r);
    w = r.right - r.left;
    h = r.bottom - r.top;
}

// Puts the area into the native update region, whereas invalidate() only sets a flag. create()
// leaves handle_ null for a windowless window, so one of those gets past the first test only after
// a handle was attached or set. Its rectangle needs the host origin added, because the update
// region is in the native window's client pixels.
void ovWindow::invalidateNow() {
    if (!handle_) return;
    if (!windowless_) {
        InvalidateRect(handle_, nullptr, FALSE);
        return;
    }
    ovRect inRoot;
    getBoundsInRoot(inRoot, true);
    RECT r;
    inRoot.getCorners(&r);
    InvalidateRect(hostWindow()->nativeHandle(), &r, FALSE);
}

void ovWindow::moveTo(int x, int y) {
    bounds_.set(x, y, bounds_.right(), bounds_.bottom());
    SetWindowPos(nativeHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ovWindow::setClientSize(int w, int h) {
    HWND hwnd = nativeHandle();
    const DWORD nativeStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    RECT r{0, 0, w, h};
    // WS_CAPTION is two bits, one of them WS_BORDER, so the full mask is compared: a window with a
    // plain border must not be grown by a caption. The adjusted rectangle can start at negative
    // coordinates, hence the differences below.
    if ((nativeStyle & WS_CAPTION) == WS_CAPTION)
        AdjustWindowRectEx(&r, nativeStyle, FALSE, static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

void ovWindow::centreOnScreen() {
    const int x = static_cast<int16_t>((ovScreenWidth() - bounds_.width()) / 2);
    const int y = static_cast<int16_t>((ovScreenHeight() - bounds_.height()) / 2);
    SetWindowPos(nativeHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ovWindow::placeLowOnScreen() {
    const int h = bounds_.height();
    const int x = static_cast<int16_t>((ovScreenWidth() - bounds_.width()) / 2);
    // Leaves one sixth of the free height below the window. With a screen height of 1080 and a
    // window height of 480, 600 are free, 100 stay below and y is 500.
    const int y = static_cast<int16_t>(ovScreenHeight() - (ovScreenHeight() - h) / 6 - h);
    SetWindowPos(nativeHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ovWindow::moveOnScreen(int x, int y) {
    int w = 0, h = 0;
    getWindowSize(w, h);
    // Only the bottom edge is held on the screen: with a height of 300 on a screen of 1080, y 900
    // becomes 780. A window taller than the screen gets a negative y.
    if (y + h > ovScreenHeight()) y = ovScreenHeight() - h;
    SetWindowPos(hostWindow()->nativeHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Calls the window's own onCommand directly, so the handler has finished when this returns; its
// answer is dropped. A kind of kOther is sent as kCommand.
void ovWindow::sendCommand(int command, int value, int kind) {
    ovEvent event;
    event.window = this;
    event.eventKind = kind == ovEvent::kOther ? ovEvent::kCommand : kind;
    event.commandId = command;
    event.value = value;
    onCommand(event);
}

void ovWindow::setTitle(const char* text) {
    ovCopyTextField(title_, sizeof title_, text);
    invalidate();
}

void ovWindow::show() {
    if (windowless_) {
        windowlessHidden_ = false;
        return;
    }
    ShowWindow(handle_, SW_SHOW);
    InvalidateRect(handle_, nullptr, FALSE);
}

void ovWindow::hide() {
    if (windowless_) {
        windowlessHidden_ = true;
        return;
    }
    ShowWindow(handle_, SW_HIDE);
    InvalidateRect(handle_, nullptr, FALSE);
}

// Leaves the old list before entering the new one, so the window is never in both, and returns the
// old parent so that a caller can put it back. A null parent hands SetParent a null handle, which
// makes the desktop the native parent.
ovWindow* ovWindow::setParent(ovWindow* parent) {
    ovWindow* old = parent_;
    if (old) old->removeChild(this);
    parent_ = parent;
    if (parent) parent->addChild(this);
    setParentHandle(parent ? parent->nativeHandle() : nullptr);
    return old;
}

void ovWindow::getWindowRect(ovRect& rect) const {
    RECT r{};
    GetWindowRect(handle_, &r);
    rect.set(r.left, r.top, r.right, r.bottom);
}

// The result is what must be added to a point relative to this window to make it relative to the
// other. With this window at (300, 200) and the other at (100, 150) it is (200, 50), or (200, 30)
// if the other has no parent.
void ovWindow::offsetTo(ovPoint& point, ovWindow* other) const {
    ovRect own, theirs;
    getWindowRect(own);
    if (other) other->getWindowRect(theirs);
    point.set(own.left() - theirs.left(), own.top() - theirs.top());
    if (other && !other->parent()) point.offset(0, -20);
}

void ovWindow::offsetRectTo(ovRect& rect, ovWindow* other) const {
    ovPoint p;
    offsetTo(p, other);
    rect.offset(p.x(), p.y());
}

void ovWindow::offsetPointTo(ovPoint& point, ovWindow* other) const {
    ovPoint p;
    offsetTo(p, other);
    point.offset(p.x(), p.y());
}

// The count is read again at each step, so children appended by fn are visited too. If fn removes
// the current child, the next one moves into its place and is passed over.
void ovWindow::forEachChild(void (*fn)(ovWindow*, void*), void* arg) {
    for (int i = 0; i < children_.count(); ++i) fn(children_[i], arg);
}

bool ovWindow::isHidden() const {
    if (windowless_) return windowlessHidden_;
    // IsWindowVisible is also false while a native ancestor is hidden; the windowless branch looks
    // only at the window's own flag.
    return !IsWindowVisible(handle_);
}

bool ovWindow::onCreate(ovEvent& event) {
    event.setResult(0);
    return false;
}

bool ovWindow::onMouseDown(ovEvent&) {
    ovSetFocus(this);
    return true;
}

bool ovWindow::onMouseMove(ovEvent&) {
    showArrowCursor();
    return true;
}

void ovWindow::onMouseEnter(void*) {
    showArrowCursor();
}
void ovWindow::onMouseLeave(void*) {
    showArrowCursor();
}

// Wheel and keys climb from parent to parent until an override answers; at the top, with nobody
// taking them, the answer is false.
bool ovWindow::onWheel(float dx, float dy) {
    return parent_ ? parent_->onWheel(dx, dy) : false;
}
bool ovWindow::onKeyDown(ovEvent& event) {
    return parent_ ? parent_->onKeyDown(event) : false;
}
bool ovWindow::onKeyUp(ovEvent& event) {
    return parent_ ? parent_->onKeyUp(event) : false;
}

void ovWindow::makeResizable() {
    SetWindowLongPtrA(handle_, GWL_STYLE, GetWindowLongPtrA(handle_, GWL_STYLE) | WS_THICKFRAME);
}

void ovWindow::makePopup() {
    SetWindowLongPtrA(handle_, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP));
}

void ovWindow::setParentHandle(HWND hwnd) {
    SetParent(handle_, hwnd);
}

void ovWindow::setUserPair(int a, int b) {
    userPair_[0] = a;
    userPair_[1] = b;
}

void ovWindow::registerClasses() {
    ovInstallDisplayHooks();
    WNDCLASSA existing;
    if (!GetClassInfoA(instance_, kWindowClass, &existing)) {
        ovColor background(1);
        WNDCLASSA wc;
        // CS_NOCLOSE disables Close for windows of this class; the MDI class below leaves it out,
        // so its windows can be closed by the user.
        wc.style = CS_DBLCLKS | CS_NOCLOSE;
        wc.lpfnWndProc = ovWindowProc;
        wc.hInstance = instance_;
        // The colour parts are 16 bits wide and RGB takes 8: dividing by 257 maps 65535 to 255 and
        // 0 to 0. Once the class is registered the brush belongs to the system, which deletes it
        // with the class.
        wc.hbrBackground =
            CreateSolidBrush(RGB(background.red() / 257, background.green() / 257, background.blue() / 257));
        wc.lpszMenuName = kWindowClass;
        wc.lpszClassName = kWindowClass;
        RegisterClassA(&wc);
    }
    if (!GetClassInfoA(instance_, kMDIWindowClass, &existing)) {
        ovColor background(1);
        WNDCLASSA wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ovMDIWindowProc;
        wc.hInstance = instance_;
        wc.hbrBackground =
            CreateSolidBrush(RGB(background.red() / 257, background.green() / 257, background.blue() / 257));
        wc.lpszClassName = kMDIWindowClass;
        RegisterClassA(&wc);
    }
    // The atoms count the registrations, so the classes go away with the last user.
    GlobalAddAtomA(kWindowClass);
    GlobalAddAtomA(kMDIWindowClass);
}

// Each call gives back one count of each atom, so it must be paired with one registerClasses().
// After three registrations, the first two calls only lower the counts and the third, finding no
// atom left, unregisters the class.
void ovWindow::unregisterClasses() {
    for (const char* name : {kWindowClass, kMDIWindowClass}) {
        if (ATOM atom = GlobalFindAtomA(name)) GlobalDeleteAtom(atom);
        if (!GlobalFindAtomA(name)) UnregisterClassA(name, instance_);
    }
}

DWORD ovWindow::extendedStyle() const {
    if (systemClass_.name) return systemClass_.extendedStyle;
    return isPopup_ ? WS_EX_DLGMODALFRAME : 0;
}

DWORD ovWindow::style() const {
    // A system class brings its complete style: neither the clipping bits nor WS_VISIBLE from
    // initiallyVisible_ is added to it.
    if (systemClass_.name) return systemClass_.style;
    DWORD s = (isMDI_ || isPopup_) ? (WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS)
                                   : (WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    if (initiallyVisible_) s |= WS_VISIBLE;
    return s;
}

// No length is passed, so the buffer must have room for the name and its final zero; create()
// supplies 64 bytes.
void ovWindow::windowClassName(char* buffer) const {
    std::strcpy(buffer, systemClass_.name ? systemClass_.name : kWindowClass);
}
void ovWindow::mdiWindowClassName(char* buffer) const {
    std::strcpy(buffer, kMDIWindowClass);
}

// Capture belongs to a native window, so a windowless control gets none of its own and the call
// does nothing.
void ovWindow::captureMouse() {
    if (windowless_) return;
    hasCapture_ = true;
    SetCapture(handle_);
}

void ovWindow::releaseMouse() {
    if (windowless_) return;
    hasCapture_ = false;
    ReleaseCapture();
}

void ovWindow::create() {
    if (handle_ && !windowless_) {
        ovMessageBox("Double create!", this);
        // The first native window goes away instead of leaking; it no longer reaches this object.
        RemovePropA(handle_, kObjectProperty);
        DestroyWindow(handle_);
        handle_ = nullptr;
    }
    if (windowless_) {
        windowlessHidden_ = !initiallyVisible_;
        created_ = true;
        return;
    }
    registerClasses();
    DWORD nativeStyle = style();
    const DWORD nativeExStyle = extendedStyle();
    if (resizable_) nativeStyle |= WS_THICKFRAME;
    char className[64];
    windowClassName(className);
    RECT r;
    bounds_.getCorners(&r);
    // For a popup without a parent the bounds mean the client area, so the rectangle is grown by
    // the frame; the other kinds pass their bounds on unchanged. A nonzero id counts as having a
    // menu in that calculation.
    if (!parent_ && isPopup_ && !isToolTip_) {
        nativeStyle |= WS_POPUP;
        AdjustWindowRectEx(&r, nativeStyle, id_ != 0, nativeExStyle);
    }
    // For a child window the menu argument of CreateWindowExA is the child's id, not a menu.
    HMENU idAsMenu = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id_));
    HWND owner = nullptr;
    if (!isToolTip_ && !isMDI_ && !isPopup_) {
        owner = parent_ ? parent_->nativeHandle() : ovMainWindowHandle();
        // The first messages arrive before CreateWindowExA returns, when the object property is
        // not set yet. The object is therefore passed as the creation parameter as well.
        handle_ = CreateWindowExA(nativeExStyle, className, title_, nativeStyle | WS_CHILD, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, owner, idAsMenu, instance_, this);
    } else {
        owner = ovMainWindowHandle();
        if (isToolTip_) {
            handle_ =
                CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", title_, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, owner, idAsMenu, instance_, this);
        } else if (isPopup_) {
            handle_ = CreateWindowExA(nativeExStyle, className, title_, nativeStyle, r.left, r.top, r.right - r.left,
                                      r.bottom - r.top, owner, idAsMenu, instance_, this);
        } else {
            mdiWindowClassName(className);
            isMDIChild_ = true;
            int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
            if (!initiallyVisible_) {
                ovRect centred = bounds_;
                centreRectOnScreen(centred);
                x = centred.left();
                y = centred.top();
            }
            handle_ = CreateMDIWindowA(className, title_, WS_OVERLAPPEDWINDOW, x, y, bounds_.width(), bounds_.height(),
                                       owner, instance_, reinterpret_cast<LPARAM>(this));
            if (handle_) {
                RECT outer, client;
                GetWindowRect(handle_, &outer);
                GetClientRect(handle_, &client);
                // Width and height of the frame. With an outer size of 816 by 639 and a client of
                // 800 by 600, f is 16 and g is 39: 8 for each side border and 31 for the caption
                // and top border. Moving by -8 and -31 and growing by f and g puts a client area
                // of the size of bounds_ exactly at x, y. A window placed by the system is not
                // moved and keeps bounds_ as its outer size.
                const int f = (outer.right - outer.left) - client.right;
                const int g = (outer.bottom - outer.top) - client.bottom;
                if (x != CW_USEDEFAULT)
                    MoveWindow(handle_, x - f / 2, y - (g - f / 2), bounds_.width() + f, bounds_.height() + g, TRUE);
                if (!initiallyVisible_) ShowWindow(handle_, SW_HIDE);
                BringWindowToTop(handle_);
            }
        }
    }
    if (handle_) {
        SetPropA(handle_, kObjectProperty, this);
        // The toolkit's own tooltip window draws and handles the mouse itself.
        if (isToolTip_) SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ovWindowProc));
        // Centres popups that have an owner, and windows with neither parent nor owner; ordinary
        // children stay where their bounds put them.
        if (centreOnCreate_ && ((isPopup_ && owner) || (!parent_ && !owner))) {
            RECT w;
            GetWindowRect(handle_, &w);
            const int x = (ovScreenWidth() - (w.right - w.left)) / 2;
            // A third of the free height goes above the window: with 1080 and 480, y is 200 and
            // 400 remain below.
            const int y = (ovScreenHeight() - (w.bottom - w.top)) * 2 / 6;
            SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    // Set whether or not a handle was obtained, so isCreated() tells that create() has run, and
    // nativeHandle() tells whether there is a native window.
    created_ = true;
}

// A native child does not answer itself: the climb goes to the outermost ancestor, stopping just
// below the one whose handle is the main window's. The test for a null client matters while there
// is no main window, since a parent without a handle would otherwise compare equal and end the
// climb early.
ovWindow* ovWindow::hostWindow() {
    if (windowless_) return parent_ ? parent_->hostWindow() : this;
    HWND client = ovMainWindowHandle();
    ovWindow* w = this;
    while (w->parent_ && !(client && w->parent_->nativeHandle() == client)) w = w->parent_;
    return w;
}

// Adding twice keeps one entry. Neither this nor removeChild() touches the child's parent_;
// setParent() keeps the two in step.
void ovWindow::addChild(ovWindow* window) {
    children_.appendUnique(window);
}

void ovWindow::removeChild(ovWindow* window) {
    // Children mostly go in the reverse order of their making (a list's rows, a row's switches): the search starts
    // at the end, so that emptying a window of thousands of children stays linear.
    for (int index = children_.count() - 1; index >= 0; --index) {
        if (children_[index] != window) continue;
        children_.removeAt(index, 1);
        return;
    }
}

void ovWindow::getBoundsInRoot(ovRect& rect, bool withHostOrigin) {
    if (!windowless_) {
        RECT r{};
        GetClientRect(nativeHandle(), &r);
        // Maps both corners from this window's client area to the host's. withHostOrigin plays no
        // part for native windows.
        MapWindowPoints(nativeHandle(), hostWindow()->nativeHandle(), reinterpret_cast<POINT*>(&r), 2);
        rect.set(r.left, r.top, r.right, r.bottom);
        return;
    }
    rect = bounds_;
    // Adds the corner of each ancestor up to the top. A control at (5, 5) in a panel at (10, 20)
    // under a root at (0, 0) gives (15, 25); a host origin of (30, 40) makes it (45, 65).
    for (ovWindow* a = parent_; a; a = a->parent_) rect.offset(a->bounds_.left(), a->bounds_.top());
    if (withHostOrigin) {
        const POINT origin = hostWindow()->hostOrigin_;
        rect.offset(origin.x, origin.y);
    }
}

void ovWindow::clearNeedsRedrawTree() {
    needsRedraw_ = false;
    for (ovWindow* child : children_) child->clearNeedsRedrawTree();
}

// Passing each window its stored rectangle again pushes it to the native window, which brings back
// in line those whose bounds were changed by setStoredBounds() alone. Descendants are done before
// the window itself.
void ovWindow::reapplyBounds() {
    for (ovWindow* child : children_) child->reapplyBounds();
    ovRect r;
    getBounds(r);
    setBounds(r);
}

// Descendants hear of it before their parent. The child list is being walked meanwhile, so an
// onIdle override must not add or remove siblings.
void ovWindow::broadcastIdle() {
    for (ovWindow* child : children_) child->broadcastIdle();
    onIdle();
}

int ovWindow::measureText(const char* text, bool plainFont) {
    ovDevice device(this, true);
    ovFont font(plainFont ? 0 : 2);
    font.select(&device);
    return device.textWidth(text);
}

// The handle is borrowed: no object property is set on it, and only the windowless flag keeps the
// destructor from destroying it, so the window must be windowless.
void ovWindow::attachToHostHandle(HWND hwnd, int x, int y) {
    handle_ = hwnd;
    hostOrigin_ = POINT{x, y};
}

void ovWindow::centreRectOnScreen(ovRect& rect) {
    rect.moveTopLeftTo((ovScreenWidth() - rect.width()) / 2, (ovScreenHeight() - rect.height()) / 2);
}
