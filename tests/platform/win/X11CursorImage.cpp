// Kept apart from the layer's headers: Xlib's macros collide with their names.
#include "X11CursorImage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

// Warps the pointer over a connection opened just for this call, waits with XSync until the server
// has handled the warp, and copies the cursor's size, hot spot and pixels before freeing Xlib's
// copy.
bool readShownCursorImage(int screenX, int screenY, ShownCursorImage& image) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screenX, screenY);
    XSync(display, False);
    XFixesCursorImage* shown = XFixesGetCursorImage(display);
    const bool ok = shown != nullptr;
    if (ok) {
        image.width = shown->width;
        image.height = shown->height;
        image.hotX = shown->xhot;
        image.hotY = shown->yhot;
        // Xlib hands each pixel over in an unsigned long, so assign narrows element by element; a
        // memcpy would misplace pixels where long has 64 bits.
        image.pixels.assign(shown->pixels, shown->pixels + static_cast<size_t>(shown->width) * shown->height);
        XFree(shown);
    }
    XCloseDisplay(display);
    return ok;
}
