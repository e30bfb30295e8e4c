#pragma once

#include <cstdint>

// A colour channel as an 8-bit output byte (bitmap sections, pictures, host rows, saved files): trunc(v x 255),
// clamped to 0..255 so that values above 1 stay bright instead of wrapping to dark. NaN gives 0.
inline uint8_t outputByte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}
