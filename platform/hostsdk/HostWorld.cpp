// HostWorld: the sizes of a host's pixel worlds.
#include "platform/hostsdk/HostTypes.h"

namespace hostsdk {

int bytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Argb16: return 8;
    case PixelFormat::Argb32f: return 16;
    case PixelFormat::Argb8: break;
    }
    return 4;
}

// Padded rows pass, while a negative rowBytes is refused. An Argb16 world 100 pixels wide needs
// rowBytes of at least 800. The cast makes the multiplication 64-bit, like rowBytes itself.
bool worldIsUsable(const HostWorld& world) {
    if (world.data == nullptr) return false;
    if (world.width < 1 || world.height < 1 || world.width > kMaxWorldSide || world.height > kMaxWorldSide)
        return false;
    return world.rowBytes >= static_cast<int64_t>(world.width) * bytesPerPixel(world.format);
}

} // namespace hostsdk
