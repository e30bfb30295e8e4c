// The polygon stipples that mark partly opaque and ghosted objects in OpenGL views.
#include "render/gl/PolygonStipples.h"

#include <array>
#include <cstddef>

namespace {

using Stipple = std::array<uint8_t, 128>;

// Rows of four bytes, the listed rows repeated down the 32 rows.
template <size_t N>
Stipple repeatRows(const uint32_t (&rows)[N]) {
    // Builds the patterns once, for the two functions below to hand out by pointer. A row's
    // highest byte comes first, so 0x80000000 sets the first pixel of a row, and N must divide 32
    // for the pattern to tile without a seam.
    Stipple pattern{};
    for (size_t row = 0; row < 32; ++row) {
        const uint32_t bits = rows[row % N];
        for (int b = 0; b < 4; ++b) pattern[row * 4 + b] = static_cast<uint8_t>(bits >> (24 - 8 * b));
    }
    return pattern;
}

Stipple sparseDots() {
    uint32_t rows[32] = {};
    // Four dots in 1024 pixels, each 8 rows and 8 columns on from the last.
    rows[0] = 0x80000000u;
    rows[8] = 0x00800000u;
    rows[16] = 0x00008000u;
    rows[24] = 0x00000080u;
    return repeatRows(rows);
}

const Stipple kOpacityZero = sparseDots();
const Stipple kBelowQuarter = repeatRows({0x88888888u, 0u, 0u, 0u});
const Stipple kBelowHalf = repeatRows({0u, 0x22222222u, 0u, 0x88888888u});
const Stipple kBelowThreeQuarters = repeatRows({0x55555555u, 0u, 0xaaaaaaaau, 0u});
const Stipple kBelowOne = repeatRows({0xaaaaaaaau, 0x55555555u});
const Stipple kGhost = repeatRows({0x11111111u, 0x22222222u, 0x44444444u, 0x88888888u});

} // namespace

const uint8_t* opacityStipple(double opacity) {
    // The bounds are strict, so exactly 0.25 takes the pattern for below a half; 1 and above take
    // kBelowOne.
    if (opacity <= 0.0) return kOpacityZero.data();
    if (opacity < 0.25) return kBelowQuarter.data();
    if (opacity < 0.5) return kBelowHalf.data();
    if (opacity < 0.75) return kBelowThreeQuarters.data();
    return kBelowOne.data();
}

const uint8_t* ghostStipple() {
    return kGhost.data();
}
