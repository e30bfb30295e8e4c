#pragma once

#include <cstdint>

namespace orvalis {

// A font matrix other than the usual 0.001 scale, applied to every coordinate delta of a CFF or Type 1
// charstring: x' = 1000 (a x + c y + e), y' = 1000 (b x + d y + f), truncated toward zero. The factors are
// single-precision numbers as read from the font, which keeps the default matrix exact on integers.
struct FontMatrix {
    bool active = false;
    float a = 0.001f, b = 0, c = 0, d = 0.001f, e = 0, f = 0;

    void apply(int32_t& dx, int32_t& dy) const;
};

} // namespace orvalis
