// Shows top-level windows as X windows and turns X input into the layer's input.
// Only this file sees Xlib, whose macros would collide with the layer's names elsewhere.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <thread>

#include "platform/win/AnsiText.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/Surface.h"
#include "platform/win/X11Cursors.h"

namespace kinemora::win {

namespace {

// Joins one X connection to the window layer in both directions. Calls from the layer become Xlib
// requests on an X window kept for each HWND; readNativeEvents drains the queue, and handle turns
// events into the layer's display callbacks, finding the HWND through byWindow_. That map is the
// reverse of windows_, so an entry must enter and leave both together. Events give positions
// relative to the X window, and the client origin kept in Shown turns them into screen positions.
// Clipboard traffic uses a window of its own that is never mapped, and its events are sorted out
// first.
int virtualKeyOf(KeySym sym) {
    // Virtual keys name keys, not characters, so both cases of a letter give the same code: XK_a
    // and XK_A are both 'A'.
    if (sym >= XK_a && sym <= XK_z) return static_cast<int>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return static_cast<int>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9) return static_cast<int>('0' + (sym - XK_0));
    // XK_F5 is four after XK_F1, so it gives 0x74.
    if (sym >= XK_F1 && sym <= XK_F12) return static_cast<int>(0x70 + (sym - XK_F1));
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<int>(0x60 + (sym - XK_KP_0));
    switch (sym) {
    case XK_BackSpace: return 0x08;
    case XK_Tab:
    case XK_ISO_Left_Tab: return 0x09;
    case XK_Return:
    case XK_KP_Enter: return 0x0D;
    case XK_Shift_L:
    case XK_Shift_R: return 0x10;
    case XK_Control_L:
    case XK_Control_R: return 0x11;
    case XK_Alt_L:
    case XK_Alt_R: return 0x12;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return 0x1B;
    case XK_space: return 0x20;
    case XK_Prior: return 0x21;
    case XK_Next: return 0x22;
    case XK_End: return 0x23;
    case XK_Home: return 0x24;
    case XK_Left: return 0x25;
    case XK_Up: return 0x26;
    case XK_Right: return 0x27;
    case XK_Down: return 0x28;
    case XK_Insert: return 0x2D;
    case XK_Delete: return 0x2E;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    // The codes from here on belong to the keys that carry these signs, unshifted, on a US
    // keyboard.
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    // Zero means no counterpart; handle drops such keys.
    default: return 0;
    }
}

// Takes over the connection it is given and closes it at the end. It must be built on the
// interface thread, because the constructing thread is recorded as the owner.
class X11Backend final : public DisplayBackend {
public:
    explicit X11Backend(::Display* display) : display_(display) {
        screen_ = DefaultScreen(display_);
        deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        gc_ = DefaultGC(display_, screen_);
        clipboardAtom_ = XInternAtom(display_, "CLIPBOARD", False);
        targetsAtom_ = XInternAtom(display_, "TARGETS", False);
        utf8Atom_ = XInternAtom(display_, "UTF8_STRING", False);
        textAtom_ = XInternAtom(display_, "TEXT", False);
        incrAtom_ = XInternAtom(display_, "INCR", False);
        // The property on the clipboard window into which other programs put the text asked of
        // them.
        transferAtom_ = XInternAtom(display_, "KINEMORA_CLIPBOARD", False);
        // The clipboard's own window: it owns the selection and receives what other programs send.
        clipboardWindow_ = XCreateSimpleWindow(display_, RootWindow(display_, screen_), 0, 0, 1, 1, 0, 0, 0);
        // Selection events come to the window without being selected; the mask only adds property
        // changes.
        XSelectInput(display_, clipboardWindow_, PropertyChangeMask);
    }

    // The connection is closed last, since destroying the windows still needs it.
    ~X11Backend() override {
        for (auto& [hwnd, shown] : windows_) XDestroyWindow(display_, shown.window);
        XDestroyWindow(display_, clipboardWindow_);
        XCloseDisplay(display_);
    }

    const char* name() const override { return "x11"; }
    bool keyHeldNow(int virtualKey) override {
        // The display connection is the interface thread's; other threads answer from the events read. While the
        // program reads its events the input they gave is current, and a question to the server (a round trip)
        // per key query would slow every loop that asks; only a loop that has read none for a while asks the
        // server, and then at most once in a short while.
        if (std::this_thread::get_id() != owner_) return false;
        const auto now = std::chrono::steady_clock::now();
        // GetAsyncKeyState combines this answer with the key state from the events read, so false
        // here means only that the server has nothing to add.
        if (now - lastEventsRead_ < kEventsCurrentFor) return false;
        // A loop that checks ten keys within 20 ms asks the server once and reads the other nine
        // from the kept map.
        if (now - lastKeymapAsked_ >= kKeymapKeptFor) {
            XQueryKeymap(display_, keymap_);
            lastKeymapAsked_ = now;
        }
        for (int code = 0; code < 256; ++code) {
            // The map has one bit for each keycode: code 38 is bit 6 of byte 4.
            if ((keymap_[code / 8] & (1 << (code % 8))) == 0) continue;
            // Several keycodes can give one virtual key, as the two Shift keys do, so the search
            // goes on until one matches. The unshifted symbol is used, as in handle.
            if (virtualKeyOf(XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0)) == virtualKey) return true;
        }
        return false;
    }
    void ringBell() override {
        XBell(display_, 0);
        // Xlib buffers requests, and without a flush the bell could wait until events are next
        // read.
        XFlush(display_);
    }
    void showCursor(HCURSOR cursor) override {
        // Kept so that windows created later start with the same cursor.
        cursor_ = cursors_.cursorFor(cursor);
        for (auto& [hwnd, shown] : windows_) XDefineCursor(display_, shown.window, cursor_);
        // Shown by the time the call returns, as a system cursor is.
        XSync(display_, False);
    }
    int screenWidth() const override { return DisplayWidth(display_, screen_); }
    int screenHeight() const override { return DisplayHeight(display_, screen_); }

    // Creates the X window on first use and moves it afterwards; in both cases it is then titled,
    // mapped and raised.
    void showWindow(HWND hwnd, const RECT& client, const std::string& title) override {
        // X refuses windows of zero width or height, so an empty rectangle becomes one pixel wide
        // or high.
        const int w = client.right > client.left ? client.right - client.left : 1;
        const int h = client.bottom > client.top ? client.bottom - client.top : 1;
        auto it = windows_.find(hwnd);
        if (it == windows_.end()) {
            XSetWindowAttributes attributes{};
            attributes.background_pixel = BlackPixel(display_, screen_);
            attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                    KeyPressMask | KeyReleaseMask | StructureNotifyMask;
            ::Window window =
                XCreateWindow(display_, RootWindow(display_, screen_), client.left, client.top, w, h, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
            // With this protocol announced, a click on the close button arrives as a ClientMessage
            // instead of the connection being cut.
            XSetWMProtocols(display_, window, &deleteAtom_, 1);
            if (cursor_ != None) XDefineCursor(display_, window, cursor_);
            XSizeHints hints{};
            // Marks place and size as chosen by the user, which asks the window manager to keep
            // them.
            hints.flags = USPosition | USSize;
            hints.x = client.left;
            hints.y = client.top;
            hints.width = w;
            hints.height = h;
            XSetWMNormalHints(display_, window, &hints);
            it = windows_.emplace(hwnd, Shown{window, client, {}}).first;
            byWindow_[window] = hwnd;
        } else {
            // Noted before the request is sent, so that handle can tell the server's report of
            // this move from a move made outside.
            it->second.ownMoves.push_back({client.left, client.top});
            XMoveResizeWindow(display_, it->second.window, client.left, client.top, w, h);
            it->second.client = client;
        }
        XStoreName(display_, it->second.window, title.c_str());
        // Raises the window even if it is already mapped, which is how a raised top-level window
        // comes to the front here.
        XMapRaised(display_, it->second.window);
        XFlush(display_);
    }

    void setWindowTitle(HWND hwnd, const std::string& title) override {
        auto it = windows_.find(hwnd);
        if (it == windows_.end()) return;
        XStoreName(display_, it->second.window, title.c_str());
        XFlush(display_);
    }

    // Only unmaps: the X window stays in both maps, and a later showWindow uses it again.
    void hideWindow(HWND hwnd) override {
        auto it = windows_.find(hwnd);
        if (it == windows_.end()) return;
        XUnmapWindow(display_, it->second.window);
        XFlush(display_);
    }

    void destroyWindow(HWND hwnd) override {
        auto it = windows_.find(hwnd);
        if (it == windows_.end()) return;
        // The key is read from the entry erased below, so this comes first. Events still queued
        // for the window then find no HWND and are dropped.
        byWindow_.erase(it->second.window);
        XDestroyWindow(display_, it->second.window);
        windows_.erase(it);
        XFlush(display_);
    }

    void present(HWND hwnd, const Surface& composed) override {
        auto it = windows_.find(hwnd);
        if (it == windows_.end() || composed.width() == 0 || composed.height() == 0) return;
        Visual* visual = DefaultVisual(display_, screen_);
        const int depth = DefaultDepth(display_, screen_);
        // The surface has four bytes for each pixel, which fits the image layout only at these
        // depths; at others nothing is drawn.
        if (depth != 24 && depth != 32) return;
        // The image borrows the surface's pixels without a copy. The const is cast away only to
        // fit the parameter, as XPutImage just reads them.
        XImage* image = XCreateImage(display_, visual, depth, ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<std::uint8_t*>(composed.bits())),
                                     composed.width(), composed.height(), 32, composed.stride());
        if (!image) return;
        XPutImage(display_, it->second.window, gc_, image, 0, 0, 0, 0, composed.width(), composed.height());
        image->data = nullptr; // the pixels belong to the surface
        XDestroyImage(image);
        XFlush(display_);
    }

    // No text is sent now. It is kept here and handed out when another program asks.
    bool setClipboardText(const std::string& text) override {
        XSetSelectionOwner(display_, clipboardAtom_, clipboardWindow_, CurrentTime);
        // Setting the owner reports no result, so the owner is asked back to learn whether it
        // worked.
        const bool owned = XGetSelectionOwner(display_, clipboardAtom_) == clipboardWindow_;
        if (owned) ownText_ = text;
        XFlush(display_);
        return owned;
    }

    bool clipboardText(std::string& text) override {
        const ::Window owner = XGetSelectionOwner(display_, clipboardAtom_);
        if (owner == None) return false;
        // Asking ourselves through fetchSelection would wait for an answer that only
        // readNativeEvents can give, and would run into the time limit.
        if (owner == clipboardWindow_) {
            text = ownText_;
            return true;
        }
        std::string utf8;
        if (fetchSelection(utf8Atom_, utf8)) {
            text = utf8ToAnsi(utf8);
            return true;
        }
        // Older programs offer Latin-1 STRING only, which is the program's own bytes below 0x80 and
        // from 0xA0 on.
        return fetchSelection(XA_STRING, text);
    }

    bool clipboardUtf8Text(std::string& utf8) override {
        const ::Window owner = XGetSelectionOwner(display_, clipboardAtom_);
        if (owner == None) return false;
        if (owner == clipboardWindow_) {
            utf8 = ansiToUtf8(ownText_);
            return true;
        }
        // A failed fetch leaves utf8 untouched, so the STRING attempt starts from a clean state.
        if (fetchSelection(utf8Atom_, utf8)) return true;
        std::string latin1;
        if (!fetchSelection(XA_STRING, latin1)) return false;
        utf8 = ansiToUtf8(latin1);
        return true;
    }

    bool screenPixel(int x, int y, std::uint32_t& rgb) override {
        // Read from the root window, so the pixel may belong to another program's window.
        XImage* image = XGetImage(display_, RootWindow(display_, screen_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        rgb = rgbOfVisualPixel(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return true;
    }

    bool grabPointer(HWND topLevel) override {
        auto it = windows_.find(topLevel);
        if (it == windows_.end()) return false;
        const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        // The False argument has all pointer events reported relative to this window, so adding
        // its client origin in handle stays right when the pointer is over another program.
        const int pointer = XGrabPointer(display_, it->second.window, False, mask, GrabModeAsync, GrabModeAsync, None,
                                         None, CurrentTime);
        // Escape must reach the program even when the press is meant for another one.
        XGrabKeyboard(display_, it->second.window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XFlush(display_);
        // Only the pointer grab decides the result; a refused keyboard grab is not reported.
        return pointer == GrabSuccess;
    }

    void releasePointerGrab() override {
        XUngrabPointer(display_, CurrentTime);
        XUngrabKeyboard(display_, CurrentTime);
        XFlush(display_);
    }

    int eventDescriptor() const override { return ConnectionNumber(display_); }
    // Events Xlib has already taken off the socket, for instance while fetchSelection waited, no
    // longer make the descriptor readable. A caller that waits on the descriptor must ask here
    // too.
    bool nativeEventsWaiting() const override { return XQLength(display_) > 0; }

    void readNativeEvents() override {
        // Stamped even when no event is waiting, because keyHeldNow wants to know whether the
        // program reads events at all.
        lastEventsRead_ = std::chrono::steady_clock::now();
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
    }

private:
    struct Shown {
        ::Window window;
        // The client rectangle in screen coordinates as last set or reported; its corner is the
        // origin for mouse positions.
        RECT client;
        // Where the program's own moves put the window, oldest first, until the server reports each; a report of
        // another place is a move from outside.
        std::deque<POINT> ownMoves;
    };

    // A pixel of the default visual, whatever its channel masks, as 0xRRGGBB.
    std::uint32_t rgbOfVisualPixel(unsigned long pixel) const {
        const Visual* visual = DefaultVisual(display_, screen_);
        const auto channel = [pixel](unsigned long mask) -> std::uint32_t {
            // A mask without bits would keep the loop below from finding its lowest one.
            if (mask == 0) return 0;
            int shift = 0;
            while (((mask >> shift) & 1) == 0) ++shift;
            const unsigned long top = mask >> shift;
            // Scales the channel to 0 to 255 whatever its width. With mask 0xF800 the shift is 11
            // and top is 31, so 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
            return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
        };
        return (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
    }

    // client is set only when the window is known. It points into windows_, whose entries stay in
    // place until erased, so it follows later changes to the rectangle.
    HWND owner(::Window window, const RECT** client) const {
        auto it = byWindow_.find(window);
        if (it == byWindow_.end()) return nullptr;
        *client = &windows_.at(it->second).client;
        return it->second;
    }

    // Asks the selection's owner for its text in one format and waits for it at most a second.
    // Transfers in pieces (INCR), which only texts far longer than a field's take, are refused.
    bool fetchSelection(Atom target, std::string& text) {
        // Clears what an earlier transfer may have left, so that old data is not taken for the
        // answer.
        XDeleteProperty(display_, clipboardWindow_, transferAtom_);
        XConvertSelection(display_, clipboardAtom_, target, transferAtom_, clipboardWindow_, CurrentTime);
        XFlush(display_);
        XEvent reply;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // Takes only the awaited event out of the queue; input that arrives meanwhile stays there
        // for readNativeEvents.
        while (!XCheckTypedWindowEvent(display_, clipboardWindow_, SelectionNotify, &reply)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            // Sleeps at most 20 ms at a time, so the deadline is checked regularly even if nothing
            // arrives.
            poll(&wait, 1, 20);
            XEventsQueued(display_, QueuedAfterReading);
        }
        // The owner cannot give the text in this format; the callers then try another one or give
        // up.
        if (reply.xselection.property == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display_, clipboardWindow_, transferAtom_, 0, kMaxTransferLongs, True,
                                              AnyPropertyType, &type, &format, &count, &remaining, &data);
        // Data left over means the text is above the size limit, and it is refused rather than cut
        // short.
        const bool usable = status == Success && type != incrAtom_ && format == 8 && remaining == 0;
        if (usable) text.assign(reinterpret_cast<const char*>(data), count);
        // Xlib allocated the buffer, so it is freed even when the content is refused.
        if (data) XFree(data);
        return usable;
    }

    // Another program asks for the text the clipboard window owns.
    void answerSelectionRequest(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // None tells the asker that the request is refused. It is replaced only in the branches
        // that have written the property.
        reply.property = None;
        // Old clients name no property; the target's name serves then.
        const Atom property = request.property == None ? request.target : request.property;
        if (request.target == targetsAtom_) {
            const Atom offered[] = {targetsAtom_, utf8Atom_, XA_STRING, textAtom_};
            // Xlib expects 32-bit items as an array of longs, which is what Atom values are.
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
            reply.property = property;
        } else if (request.target == utf8Atom_ || request.target == XA_STRING || request.target == textAtom_) {
            // STRING gets the program's own bytes; UTF8_STRING and TEXT both get UTF-8, labelled
            // as such.
            const std::string bytes = request.target == XA_STRING ? ownText_ : ansiToUtf8(ownText_);
            XChangeProperty(display_, request.requestor, property, request.target == XA_STRING ? XA_STRING : utf8Atom_,
                            8, PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
            reply.property = property;
        }
        // Sent for a refusal too, or the asker would wait for an answer until it gave up.
        XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
    }

    // Events of the clipboard window; false for events of other windows.
    bool handleClipboard(XEvent& event) {
        // In a selection request this field holds the owner, so the test works for that event as
        // well.
        if (event.xany.window != clipboardWindow_) return false;
        if (event.type == SelectionRequest) answerSelectionRequest(event.xselectionrequest);
        // A loss that arrives after the program took the clipboard back again is old news.
        if (event.type == SelectionClear && XGetSelectionOwner(display_, clipboardAtom_) != clipboardWindow_)
            ownText_.clear();
        // This also swallows a SelectionNotify that comes after fetchSelection has stopped
        // waiting.
        return true;
    }

    void handle(XEvent& event) {
        if (handleClipboard(event)) return;
        const RECT* client = nullptr;
        HWND hwnd = owner(event.xany.window, &client);
        if (!hwnd) return;
        switch (event.type) {
        case Expose:
            // Exposures come in series that count down to 0, so the window is redrawn once, at the
            // last.
            if (event.xexpose.count == 0) displayExposed(hwnd);
            break;
        case MapNotify:
            // X refuses the focus to a window that is not viewable, so it is requested here and
            // not when mapping is asked for.
            XSetInputFocus(display_, event.xmap.window, RevertToParent, CurrentTime);
            displayExposed(hwnd);
            break;
        case ConfigureNotify: {
            // A move from outside: the program's own moves are recognised by where they put the window.
            const RECT moved{event.xconfigure.x, event.xconfigure.y, event.xconfigure.x + event.xconfigure.width,
                             event.xconfigure.y + event.xconfigure.height};
            Shown& shown = windows_.at(hwnd);
            auto own = std::find_if(shown.ownMoves.begin(), shown.ownMoves.end(),
                                    [&](const POINT& p) { return p.x == moved.left && p.y == moved.top; });
            if (own != shown.ownMoves.end()) {
                // Older entries go too, since a later move has been reported. With (0, 0), (10,
                // 10), (20, 20) noted, a report of (10, 10) leaves only (20, 20).
                shown.ownMoves.erase(shown.ownMoves.begin(), own + 1);
                break;
            }
            // Same corner, so at most the size changed. This must be tested before the next line,
            // because client points to the very rectangle it overwrites.
            if (moved.left == client->left && moved.top == client->top) break;
            // Stored before the layer is told, so that mouse positions already use the new origin.
            shown.client = moved;
            displayMoved(hwnd, moved.left, moved.top);
            break;
        }
        // With the window at (100, 50), a motion to (5, 5) inside it is reported as (105, 55).
        case MotionNotify: displayMouseMove(client->left + event.xmotion.x, client->top + event.xmotion.y); break;
        case ButtonPress:
        case ButtonRelease: {
            const bool down = event.type == ButtonPress;
            // The pointer is moved first so that the press or release counts at the place where it
            // happened.
            displayMouseMove(client->left + event.xbutton.x, client->top + event.xbutton.y);
            switch (event.xbutton.button) {
            case Button1: displayMouseButton(0, down); break;
            // X numbers the middle button 2 and the right one 3, while the layer takes 2 for
            // middle and 1 for right.
            case Button2: displayMouseButton(2, down); break;
            case Button3: displayMouseButton(1, down); break;
            case Button4:
                // X reports a wheel step as a press and a release of a button; counting only the
                // press gives one step of 120.
                if (down) displayWheel(120);
                break;
            case Button5:
                if (down) displayWheel(-120);
                break;
            default: break;
            }
            break;
        }
        case KeyPress:
        case KeyRelease: {
            // Index 0 is the unshifted symbol, so the 1 key stays '1' while Shift is held, and
            // press and release give the same code.
            const int vk = virtualKeyOf(XLookupKeysym(&event.xkey, 0));
            if (vk) displayKey(vk, event.type == KeyPress);
            break;
        }
        case ClientMessage:
            // Other protocols' messages also arrive as ClientMessage, so the atom is compared.
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom_) displayCloseRequested(hwnd);
            break;
        default: break;
        }
    }

    // 4 MB of text at most, counted in the 32-bit units the property call takes.
    static constexpr long kMaxTransferLongs = 1L << 20;

    ::Display* display_;
    const std::thread::id owner_ = std::this_thread::get_id();
    // The key state asked of the server for loops that read no events (keyHeldNow).
    static constexpr std::chrono::milliseconds kEventsCurrentFor{100};
    static constexpr std::chrono::milliseconds kKeymapKeptFor{20};
    std::chrono::steady_clock::time_point lastEventsRead_{};
    std::chrono::steady_clock::time_point lastKeymapAsked_{};
    // 32 bytes of 8 bits, one for each of the 256 keycodes.
    char keymap_[32] = {};
    int screen_ = 0;
    Atom clipboardAtom_, targetsAtom_, utf8Atom_, textAtom_, incrAtom_, transferAtom_;
    ::Window clipboardWindow_;
    // Held in the program's ANSI bytes and converted when handed out as UTF-8; emptied once
    // another program owns the clipboard.
    std::string ownText_;
    Atom deleteAtom_;
    GC gc_;
    // Hidden windows stay listed; destroyWindow removes them.
    std::map<HWND, Shown> windows_;
    // Built from display_, which is declared earlier and so is already set.
    X11Cursors cursors_{display_};
    ::Cursor cursor_ = None;
    std::map<::Window, HWND> byWindow_;
};

} // namespace

// Returns null when no X server can be reached, so the caller must be ready to do without this
// backend.
std::unique_ptr<DisplayBackend> makeX11Backend() {
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::make_unique<X11Backend>(display);
}

} // namespace kinemora::win
