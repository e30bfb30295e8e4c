// BellListener: hears the X display's bell from a second client through the keyboard extension.
#include "BellListener.h"

#include <X11/XKBlib.h>

#include <chrono>
#include <thread>

// Opens its own connection to the display, asks for bell events, runs the action and polls for up
// to two seconds. XSync comes before the action because the request must have reached the server
// before the bell rings. Keyboard extension events share one event type, so the subtype is
// compared too. Failing to open the display or find the extension gives cannotListen without
// running the action.
BellHeard listenForBell(const std::function<void()>& action) {
    Display* listener = XOpenDisplay(nullptr);
    if (listener == nullptr) return BellHeard::cannotListen;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(listener, &opcode, &event, &error, &major, &minor)) {
        XCloseDisplay(listener);
        return BellHeard::cannotListen;
    }
    XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(listener, False);
    action();
    bool rang = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!rang && std::chrono::steady_clock::now() < end) {
        while (XPending(listener)) {
            XEvent received;
            XNextEvent(listener, &received);
            if (received.type == event && reinterpret_cast<XkbEvent*>(&received)->any.xkb_type == XkbBellNotify)
                rang = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(listener);
    return rang ? BellHeard::rang : BellHeard::silent;
}
