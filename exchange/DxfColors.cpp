// The DXF colour palette and the nearest colour number.
#include "exchange/DxfColors.h"

#include <array>
#include <cmath>

namespace {

// Holds a table of 256 colours and reads it both ways, from a number to its colour and from a
// colour to the nearest number. The table is computed once, on first use, from fixed entries, a
// formula for the hue rows and a short grey ramp, and both public functions reach it through
// palette(). The index is the colour number itself, so slot 0 is filler that neither function
// reads.
struct PaletteColor {
    float r, g, b;
};

// Three decimals of a byte value, as the palette stores its channels.
float stored(double byte) {
    return static_cast<float>(std::round(byte / 255.0 * 1000.0) / 1000.0);
}

// A colour of the hue rows, worked in byte values as the Color Index is.
PaletteColor hueRowColor(int number) {
    static constexpr int kBrightness[10] = {255, 255, 166, 166, 127, 127, 76, 76, 38, 38};
    // Number 21 is row 1, step 1: top 255, bottom 127, hue 15, so the fraction is 0.25 and rising
    // is floor(127 + 128 * 0.25) = 159. The result is stored as 1, 0.624, 0.498.
    const int row = (number - 10) / 10, step = (number - 10) % 10;
    const double top = kBrightness[step];
    const double bottom = step % 2 ? std::floor(top * 0.5) : 0.0;
    const int hue = 15 * row, sector = hue / 60;
    const double fraction = (hue % 60) / 60.0;
    const double rising = std::floor(bottom + (top - bottom) * fraction);
    const double falling = std::floor(top - (top - bottom) * fraction);
    double r = top, g = bottom, b = bottom;
    // In each 60 degree sector one channel stays at top, one at bottom, and the third moves
    // between them with the fraction.
    switch (sector) {
    case 0: r = top, g = rising, b = bottom; break;
    case 1: r = falling, g = top, b = bottom; break;
    case 2: r = bottom, g = top, b = rising; break;
    case 3: r = bottom, g = falling, b = top; break;
    case 4: r = rising, g = bottom, b = top; break;
    default: r = top, g = bottom, b = falling; break;
    }
    return {stored(r), stored(g), stored(b)};
}

std::array<PaletteColor, kDxfColorCount + 1> buildPalette() {
    std::array<PaletteColor, kDxfColorCount + 1> palette{};
    const PaletteColor fixed[10] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                                    {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}};
    for (int n = 1; n <= 9; ++n) palette[n] = fixed[n];
    for (int n = 10; n <= 249; ++n) palette[n] = hueRowColor(n);
    // This must come after the loop above, which also fills number 34.
    palette[34] = {1, 1, 1};
    const float greys[6] = {0.196f, 0.329f, 0.463f, 0.6f, 0.733f, 0.867f};
    for (int i = 0; i < 6; ++i) palette[250 + i] = {greys[i], greys[i], greys[i]};
    palette[256] = {1, 1, 1};
    return palette;
}

const std::array<PaletteColor, kDxfColorCount + 1>& palette() {
    static const auto table = buildPalette();
    return table;
}

} // namespace

int nearestDXFColor(const RGBAColor& color) {
    int best = 1;
    // Channels in 0..1 differ by a squared distance of at most 3, so the first entry always
    // replaces this start value.
    double bestDistance = 400000;
    for (int n = 1; n <= kDxfColorCount; ++n) {
        const PaletteColor& entry = palette()[n];
        const double dr = color.r - entry.r, dg = color.g - entry.g, db = color.b - entry.b;
        const double distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest of equal entries: pure blue gives 5 although 9
        // has the same colour.
        if (distance < bestDistance) bestDistance = distance, best = n;
    }
    return best;
}

int dxfColorToRGBA(int number, RGBAColor& color) {
    if (number < 1 || number > kDxfColorCount) return -1;
    const PaletteColor& entry = palette()[number];
    color.r = entry.r;
    color.g = entry.g;
    color.b = entry.b;
    color.a = 1;
    return 0;
}
