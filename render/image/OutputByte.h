#pragma once

#include <algorithm>
#include <cstdint>

// A colour channel as an 8-bit output byte (bitmap sections, pictures, host rows, saved files): trunc(v x 255),
// clamped to 0..255 so that values above 1 stay bright instead of wrapping to dark. NaN gives 0.
inline uint8_t outputByte(float value) {
    // Branch-free so that whole rows vectorise; max(0, NaN) is 0.
    return static_cast<uint8_t>(std::min(std::max(0.0f, value * 255.0f), 255.0f));
}
