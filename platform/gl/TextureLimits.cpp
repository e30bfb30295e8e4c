// TextureLimits: Mesa's texture size limit, asked once.
#include "platform/gl/TextureLimits.h"

#include "platform/gl/OffscreenMesa.h"

#include <cstdint>

namespace {

// What every OpenGL implementation must accept, used when no context can be made.
constexpr int kGuaranteedSide = 1024;

int askMesa() {
    if (!kinemora::gl::glLibraryAvailable()) return kGuaranteedSide;
    OSMesaContext previous = OSMesaGetCurrentContext();
    GLint previousWidth = 0, previousHeight = 0, previousFormat = 0, previousType = 0;
    void* previousBuffer = nullptr;
    // Making the probe current replaces the caller's binding, so its buffer, size, format and type
    // are read first.
    if (previous != nullptr) {
        OSMesaGetColorBuffer(previous, &previousWidth, &previousHeight, &previousFormat, &previousBuffer);
        OSMesaGetIntegerv(OSMESA_TYPE, &previousType);
    }
    OSMesaContext probe = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (probe == nullptr) return kGuaranteedSide;
    // One RGBA pixel of unsigned bytes takes four bytes, exactly this variable; it must outlive
    // the probe's use as its colour buffer.
    uint32_t pixel = 0;
    // Stays 0 if the probe cannot be made current, which selects the fallback at the end.
    GLint side = 0;
    if (OSMesaMakeCurrent(probe, &pixel, GL_UNSIGNED_BYTE, 1, 1)) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    OSMesaDestroyContext(probe);
    if (previous != nullptr)
        OSMesaMakeCurrent(previous, previousBuffer,
                          static_cast<GLenum>(previousType != 0 ? previousType : GL_UNSIGNED_BYTE), previousWidth,
                          previousHeight);
    return side > 0 ? side : kGuaranteedSide;
}

} // namespace

int largestTextureSide() {
    // The static initialiser runs askMesa on the first call only, so a fallback of 1024 is also
    // kept for the rest of the process.
    static const int side = askMesa();
    return side;
}
