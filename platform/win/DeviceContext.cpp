// DeviceContext: the layer's record of a device context: what it draws into, its selected objects and state.
#include "platform/win/DeviceContext.h"

#include "platform/win/GdiObjects.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

// Looks the window or bitmap up by handle on each call, so a context that outlives its window gets
// null, not a stale pointer. Screen contexts have no surface to draw into.
Surface* DeviceContext::surface() const {
    switch (kind) {
    case Kind::Window: {
        NativeWindow* w = WindowManager::instance().find(window);
        return w ? w->surface.get() : nullptr;
    }
    case Kind::Memory: {
        BitmapObject* b = Gdi::instance().bitmap(bitmap);
        return b ? b->surface.get() : nullptr;
    }
    case Kind::Screen: return nullptr;
    }
    return nullptr;
}

Region DeviceContext::visibleRegion() const {
    Surface* s = surface();
    if (!s) return {};
    // Each step can only shrink the region: a surface 100 wide with a clip from 80 to 200 leaves
    // 80 to 100.
    Region visible = Region::rect(0, 0, s->width(), s->height());
    if (paintRegion) visible = visible.intersected(*paintRegion);
    if (clip) visible = visible.intersected(*clip);
    return visible;
}

void DeviceContext::drawn() const {
    // Memory contexts draw into a bitmap, which the display does not show.
    if (kind != Kind::Window) return;
    if (NativeWindow* w = WindowManager::instance().find(window)) WindowManager::instance().surfaceChanged(w);
}

} // namespace kinemora::win
