// WindowManager: the tree of native windows, their classes, z-order, update regions and composition.
#include "platform/win/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <cairo.h>

#include "platform/win/AnsiText.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/FontResolver.h"
#include "platform/win/MenuBar.h"
#include "platform/win/WinConstants.h"

namespace kinemora::win {

// Keeps the records behind window handles and turns changes to them into two kinds of pending
// work. Invalidating grows a window's update region, which the paint search later finds; changes
// to pixels, place or visibility put top-level handles into changedTopLevels_, which
// presentChanged drains, composing each window and passing it to the display. Sibling lists run
// from the bottom of the z-order to the top, so hit tests walk them backwards and composition
// walks them forwards. The handle table owns the records, while lists and parent links are plain
// pointers, so a window must leave its list before its record goes.
WindowManager& WindowManager::instance() {
    static WindowManager manager;
    return manager;
}

namespace {
// The cast to unsigned char matters: tolower is undefined for negative values, which accented ANSI
// bytes give where char is signed.
std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

// Returns 0 for a missing name or procedure and for a name already taken. Names are compared
// without case, so after "Edit" a class "EDIT" is refused, while cls->name keeps the spelling
// given.
ATOM WindowManager::registerClass(const WNDCLASSA& wc) {
    if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
    const std::string key = lowerCase(wc.lpszClassName);
    if (classes_.count(key)) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // A menu may be named by an integer packed into the pointer; copying that as a string would
    // read from a bogus address.
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) cls->menuName = wc.lpszMenuName;
    classes_[key] = cls;
    // The class just stored is already counted, so the first one registered gives 0xC001.
    return static_cast<ATOM>(0xC000 + classes_.size());
}

std::shared_ptr<const WindowClass> WindowManager::findClass(const std::string& name) const {
    auto it = classes_.find(lowerCase(name));
    return it == classes_.end() ? nullptr : it->second;
}

// Drops only the map's reference. Windows made from the class hold their own shared pointer, so
// their class record outlives this call.
bool WindowManager::unregisterClass(const std::string& name) {
    return classes_.erase(lowerCase(name)) > 0;
}

// A null handle gives null, which lets callers pass an owner or a stored handle that may be unset
// and test only the result.
NativeWindow* WindowManager::find(HWND handle) const {
    return handle ? windows_.find(reinterpret_cast<std::uintptr_t>(handle)) : nullptr;
}

// Makes the record and links it into the tree, but sends no message and shows nothing. The class
// must not be null, as its procedure is read at once.
NativeWindow* WindowManager::create(std::shared_ptr<const WindowClass> cls, DWORD exStyle, DWORD style,
                                    const char* title, RECT rect, NativeWindow* parent, HWND owner, LONG_PTR id) {
    auto record = std::make_unique<NativeWindow>();
    NativeWindow* w = record.get();
    w->windowClass = cls;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->text = title ? title : "";
    w->rect = rect;
    w->parent = parent;
    w->owner = owner;
    w->id = id;
    w->creationOrder = nextCreationOrder();
    // The surface is sized from the record itself, so this comes after the rectangle and the
    // styles are filled in.
    w->surface = std::make_unique<Surface>(w->clientWidth(), w->clientHeight());
    w->handle = reinterpret_cast<HWND>(windows_.add(std::move(record)));
    // Balanced by the decrement in discard.
    if (NativeWindow* owning = find(owner)) ++owning->ownedCount;
    siblingsOf(w).push_back(w);
    return w;
}

// Undoes create. The window's own children are not visited, and the pointer must not be used
// afterwards.
void WindowManager::discard(NativeWindow* window) {
    if (NativeWindow* owning = find(window->owner)) --owning->ownedCount;
    auto& siblings = siblingsOf(window);
    // A window is listed once; the ones made last (tool tips, the rows of a list) go first, so the search starts
    // at the end.
    auto listed = std::find(siblings.rbegin(), siblings.rend(), window);
    // A reverse iterator's base() lies one element further on. With siblings A, B, C and B found,
    // listed.base() is C, and stepping once before converting gives B, the one to erase.
    if (listed != siblings.rend()) siblings.erase(std::next(listed).base());
    // Both this line and the next read the handle from the record, so the removal comes last.
    changedTopLevels_.erase(window->handle);
    windows_.remove(reinterpret_cast<std::uintptr_t>(window->handle));
}

// cleanLeadingChildren is an index into a list of children. With a count of 3, a window inserted
// at index 1 would be passed over by the paint search, so the counts go back to 0 before the list
// is handed out.
std::vector<NativeWindow*>& WindowManager::siblingsOf(NativeWindow* window) {
    // The caller may change the list: the paint search forgets what it knew of the trees above.
    for (NativeWindow* above = window->parent; above; above = above->parent) above->cleanLeadingChildren = 0;
    return window->parent ? window->parent->children : topLevels_;
}

// Moves the window to the top of its group. With siblings A, B, T where T is topmost, raising A
// first leaves B, T, then steps back over T and gives B, A, T.
void WindowManager::raise(NativeWindow* window) {
    auto& siblings = siblingsOf(window);
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Topmost windows stay above the others.
    auto insertAt = siblings.end();
    if (!(window->exStyle & WS_EX_TOPMOST))
        while (insertAt != siblings.begin() && ((*(insertAt - 1))->exStyle & WS_EX_TOPMOST)) --insertAt;
    siblings.insert(insertAt, window);
    if (!window->parent) shownStateChanged(window);
}

// Follows parent links only, so an owned window without a parent is its own top level. Null gives
// null.
NativeWindow* WindowManager::topLevelOf(NativeWindow* window) const {
    while (window && window->parent) window = window->parent;
    return window;
}

bool WindowManager::isOnScreen(const NativeWindow* window) const {
    for (; window; window = window->parent)
        if (!window->visibleStyle()) return false;
    return true;
}

// One disabled ancestor is enough to disable the whole branch, unlike IsWindowEnabled, which looks
// at the window alone.
bool WindowManager::isEnabledTree(const NativeWindow* window) const {
    for (; window; window = window->parent)
        if (!window->enabledStyle()) return false;
    return true;
}

POINT WindowManager::clientOriginOnScreen(const NativeWindow* window) const {
    POINT p;
    for (; window; window = window->parent) {
        const RECT client = window->clientRectInParent();
        // Each client rectangle is relative to the parent's client area, so a child at (10, 20) in
        // a window at (100, 50) contributes both offsets.
        p.x += client.left;
        p.y += client.top;
    }
    return p;
}

// The point is in the client coordinates of window. The topmost visible child that holds it
// decides; siblings beneath that child are not tried.
NativeWindow* WindowManager::deepestAt(NativeWindow* window, POINT clientPoint) const {
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        NativeWindow* child = *it;
        if (!child->visibleStyle() || child->isToolTip) continue;
        const RECT r = child->clientRectInParent();
        if (clientPoint.x < r.left || clientPoint.x >= r.right || clientPoint.y < r.top || clientPoint.y >= r.bottom)
            continue;
        // A disabled child lets its parent have the input.
        if (!child->enabledStyle()) return window;
        // The point is moved into the child's coordinates: (30, 40) over a child at (10, 15)
        // becomes (20, 25).
        return deepestAt(child, {clientPoint.x - r.left, clientPoint.y - r.top});
    }
    return window;
}

NativeWindow* WindowManager::windowAt(POINT screen) const {
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        NativeWindow* top = *it;
        // System tooltips let the pointer through; a tooltip whose owner took over its procedure does not.
        if (!top->visibleStyle() || (top->isToolTip && top->proc == top->windowClass->proc)) continue;
        // The right and bottom edges are outside, so two windows that touch never both claim a
        // point.
        const RECT shown = top->shownRect();
        if (screen.x < shown.left || screen.x >= shown.right || screen.y < shown.top || screen.y >= shown.bottom)
            continue;
        // The menu bar belongs to the window itself.
        const RECT r = top->clientRectInParent();
        if (screen.y < r.top) return top;
        return deepestAt(top, {screen.x - r.left, screen.y - r.top});
    }
    return nullptr;
}

// The rectangle is stored first because the client size for the surface is taken from the record.
// The update region is left as it is.
void WindowManager::setRect(NativeWindow* window, RECT rect) {
    window->rect = rect;
    window->surface->resize(window->clientWidth(), window->clientHeight());
    // A child reaches the display only as part of its top-level window's picture, whereas a
    // top-level window must also pass on its new place.
    if (window->parent) {
        surfaceChanged(window->parent);
    } else {
        shownStateChanged(window);
    }
}

// A null rectangle means the whole client area. In a 100 by 50 client, (90, 40, 200, 200) adds
// only (90, 40, 100, 50); a rectangle wholly outside changes nothing, not even the erase flag.
void WindowManager::invalidate(NativeWindow* window, const RECT* clientRect, bool erase) {
    const Region whole = Region::rect(0, 0, window->clientWidth(), window->clientHeight());
    Region added = clientRect ? whole.intersected(*clientRect) : whole;
    if (added.empty()) return;
    window->updateRegion = Region::combine(window->updateRegion, added, Region::Op::Or);
    // A request to erase sticks: a later call without erase does not cancel it.
    window->eraseBackground = window->eraseBackground || erase;
    // Without this the paint search could start beyond the branch that has just become dirty.
    for (NativeWindow* above = window->parent; above; above = above->parent) above->cleanLeadingChildren = 0;
}

// The clean counts can stay as they are, since taking area away cannot make a clean child dirty.
void WindowManager::validate(NativeWindow* window, const RECT* clientRect) {
    if (!clientRect) {
        window->updateRegion = Region();
        return;
    }
    window->updateRegion = Region::combine(
        window->updateRegion, Region::rect(clientRect->left, clientRect->top, clientRect->right, clientRect->bottom),
        Region::Op::Diff);
}

namespace {
// The first window of the tree below `window` with something to paint, in z-order from the bottom.
// Painting a thousand invalidated rows in turn must not scan the rows already painted each time, so the
// search remembers how many leading children are wholly clean.
NativeWindow* firstToPaintBelow(NativeWindow* window) {
    auto& children = window->children;
    // The count may grow only over an unbroken run of clean children, so that every index below it
    // can be skipped.
    bool advancing = true;
    // The count is capped at the list's size, so a start beyond the end is impossible.
    for (std::size_t i = std::min(window->cleanLeadingChildren, children.size()); i < children.size(); ++i) {
        NativeWindow* child = children[i];
        if (child->visibleStyle()) {
            // A window comes before its own children, which are searched only once its region is
            // empty.
            if (!child->updateRegion.empty()) return child;
            if (NativeWindow* found = firstToPaintBelow(child)) return found;
        }
        // A hidden window paints nothing until it is shown, and showing it invalidates it, which starts the search
        // over: it counts as clean, or a list with hidden rows would be searched through on every pass.
        const bool clean = !child->visibleStyle() ||
                           (child->updateRegion.empty() && child->cleanLeadingChildren >= child->children.size());
        advancing = advancing && clean;
        // Written during the scan, so it also holds when a later child is returned: if rows 0 to
        // 499 are clean, the next pass starts at row 500.
        if (advancing) window->cleanLeadingChildren = i + 1;
    }
    return nullptr;
}

NativeWindow* firstToPaint(const std::vector<NativeWindow*>& windows) {
    for (NativeWindow* w : windows) {
        if (!w->visibleStyle()) continue;
        if (!w->updateRegion.empty()) return w;
        if (NativeWindow* child = firstToPaintBelow(w)) return child;
    }
    return nullptr;
}
} // namespace

// Returns the same window again until its update region is emptied, so whoever paints must
// validate it. Though const, the call updates the clean counts in the records.
NativeWindow* WindowManager::nextWindowToPaint() const {
    return firstToPaint(topLevels_);
}

// Only notes the handle, so many changes before the next presentChanged cost a single composition.
// A hidden top-level window is not noted; shownStateChanged adds it when it appears.
void WindowManager::surfaceChanged(NativeWindow* window) {
    NativeWindow* top = topLevelOf(window);
    if (top && isOnScreen(top)) changedTopLevels_.insert(top->handle);
}

void WindowManager::presentChanged() {
    if (changedTopLevels_.empty()) return;
    std::set<HWND> changed;
    // The set is emptied before the work starts, so a change noted meanwhile waits for the next
    // call instead of disturbing this loop.
    changed.swap(changedTopLevels_);
    if (!display().showsPixels()) return;
    for (HWND handle : changed) {
        NativeWindow* top = find(handle);
        if (!top || !isOnScreen(top)) continue;
        std::unique_ptr<Surface> composed = compose(top);
        display().present(handle, *composed);
    }
}

// dx and dy are where the window's client origin falls in the target, and clip is in target
// coordinates. The window's own pixels go first, then its children from the bottom up.
void WindowManager::composeInto(const NativeWindow* window, Surface& target, int dx, int dy, const RECT& clip) const {
    const Surface& own = *window->surface;
    const int x0 = std::max<int>(clip.left, dx), y0 = std::max<int>(clip.top, dy);
    const int x1 = std::min<int>(clip.right, dx + own.width()), y1 = std::min<int>(clip.bottom, dy + own.height());
    // A pixel takes four bytes. The max keeps a negative width from turning into a huge unsigned
    // size: x0 = 10 and x1 = 5 copy nothing.
    for (int y = y0; y < y1; ++y)
        std::memcpy(target.row(y) + x0 * 4, own.row(y - dy) + (x0 - dx) * 4,
                    static_cast<std::size_t>(std::max(0, x1 - x0)) * 4);
    for (const NativeWindow* child : window->children) {
        if (!child->visibleStyle()) continue;
        // The frame fills the child's whole rectangle, so it must be drawn before the child's
        // client pixels. It also comes before the empty test below, as a frame can show where the
        // client area does not.
        drawFrame(child, target, dx, dy, RECT{x0, y0, x1, y1});
        const RECT r = child->clientRectInParent();
        // Cut to the parent's visible part, so no descendant draws outside an ancestor.
        const RECT childClip{std::max<LONG>(x0, dx + r.left), std::max<LONG>(y0, dy + r.top),
                             std::min<LONG>(x1, dx + r.right), std::min<LONG>(y1, dy + r.bottom)};
        if (childClip.right <= childClip.left || childClip.bottom <= childClip.top) continue;
        composeInto(child, target, dx + r.left, dy + r.top, childClip);
    }
}

void WindowManager::drawFrame(const NativeWindow* window, Surface& target, int dx, int dy, const RECT& clip) const {
    const RECT insets = window->frameInsets();
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0) return;
    cairo_surface_t* surface = target.cairoSurface();
    if (!surface) return;
    const RECT& r = window->rect;
    // composeInto writes the pixels behind cairo's back, so cairo is told before it draws; the
    // flush at the end makes its drawing visible to the direct copies that follow.
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    // The clip is set before the translation because it is already in target coordinates, unlike
    // the window's rectangle.
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    // A child window with a caption (a document window) shows its frame and title inside its parent.
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    // A top inset larger than the bottom one means a caption. Insets of 22 and 4 give a bar 18
    // high, starting 4 below the upper edge.
    if (insets.top > insets.bottom) {
        cairo_set_source_rgb(cr, 0.24, 0.35, 0.51);
        cairo_rectangle(cr, r.left + insets.left, r.top + insets.bottom, r.right - r.left - insets.left - insets.right,
                        insets.top - insets.bottom);
        cairo_fill(cr);
        FontRequest request;
        request.face = "MS Sans Serif";
        request.height = 8;
        request.weight = 700;
        const std::shared_ptr<ResolvedFont> font = resolveFont(request);
        if (font->scaledFont()) {
            cairo_set_scaled_font(cr, font->scaledFont());
            cairo_set_source_rgb(cr, 1, 1, 1);
            const int captionHeight = insets.top - insets.bottom;
            // Cairo places text by its baseline. In a bar 18 high, a cell of 13 with ascent 11
            // puts it 2 + 11 = 13 below the bar's top.
            cairo_move_to(cr, r.left + insets.left + 4,
                          r.top + insets.bottom + (captionHeight - font->cellHeight()) / 2 + font->ascent());
            cairo_show_text(cr, ansiToUtf8(window->text).c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Does not test whether the window itself is shown; presentChanged does that first. A 300 by 200
// client with a bar of 20 gives a 300 by 220 picture whose client part starts at row 20.
std::unique_ptr<Surface> WindowManager::compose(NativeWindow* window) const {
    const int bar = window->menuBarHeight();
    auto out = std::make_unique<Surface>(window->clientWidth(), window->clientHeight() + bar);
    if (bar > 0) drawMenuBar(*window, *out);
    composeInto(window, *out, 0, bar, {0, bar, out->width(), out->height()});
    return out;
}

void WindowManager::shownStateChanged(NativeWindow* window) {
    if (window->parent) {
        surfaceChanged(window->parent);
        return;
    }
    if (isOnScreen(window)) {
        display().showWindow(window->handle, window->shownRect(), window->text);
        // showWindow passes only place and title; the pixels follow at the next presentChanged.
        changedTopLevels_.insert(window->handle);
    } else {
        display().hideWindow(window->handle);
    }
}

} // namespace kinemora::win
