#pragma once

#include <cstdint>

// A colour channel in 0..1 as a byte: times 256, truncated toward zero, clamped to 0..255, so 1.0 and 0.999
// both give 255 and 0.5 gives 128. NaN gives 0.
inline uint8_t colorChannelToByte(double channel) {
    const double scaled = channel * 256.0;
    if (!(scaled > 0.0)) return 0;
    if (scaled >= 255.0) return 255;
    return static_cast<uint8_t>(scaled);
}
