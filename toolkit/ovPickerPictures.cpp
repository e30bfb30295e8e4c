// The picker's hue strip, saturation and value square and opacity bar.
#include "toolkit/ovPickerPictures.h"

#include <cstdint>
#include <vector>

#include "toolkit/ovAreaFraction.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovPicture.h"

namespace {

// Draws the colour picker's three pictures pixel by pixel, three bytes each with blue first.
// Colours come from ovColor's HSV form as 16-bit channels and are narrowed to bytes when stored.
// Repeated work is shared: the hue strip computes one row and copies it down, and the square
// computes one colour per column and scales it for each row. A picture without width or height is
// left untouched.
constexpr double kFull = 65535.0;
constexpr int kQuarterSaturation = 0x3FFF;

// Dividing by 257 takes 65535 to exactly 255, so a full channel stays full.
void storeBGR(uint8_t* pixel, int red16, int green16, int blue16) {
    pixel[0] = static_cast<uint8_t>(blue16 / 257);
    pixel[1] = static_cast<uint8_t>(green16 / 257);
    pixel[2] = static_cast<uint8_t>(red16 / 257);
}

struct RGB16 {
    int red, green, blue;
};

RGB16 rgbOfHSV(int hue, int saturation, int value) {
    const ovColor color(hue, saturation, value, ovColor::kHSV);
    return {color.red(), color.green(), color.blue()};
}

void copyFirstRowDown(ovPicture& picture) {
    const int rowBytes = picture.rowBytes();
    const uint8_t* first = picture.pixelAddress(0, 0);
    for (int y = 1; y < picture.height(); ++y) std::copy(first, first + rowBytes, picture.pixelAddress(0, y));
}

} // namespace

void ovDrawHueStrip(ovPicture& picture, bool enabled) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return;
    const int saturation = enabled ? 65535 : kQuarterSaturation;
    uint8_t* row = picture.pixelAddress(0, 0);
    for (int i = 0; i < w; ++i) {
        const RGB16 c = rgbOfHSV(static_cast<int>(ovAreaFraction(i, w) * kFull), saturation, 65535);
        storeBGR(row + i * 3, c.red, c.green, c.blue);
    }
    copyFirstRowDown(picture);
}

void ovDrawSaturationValueSquare(ovPicture& picture, double hue, bool enabled) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return;
    // Every channel of an HSV colour is proportional to its value: one colour per column at full value, scaled
    // down the rows, gives the square without a conversion per pixel.
    std::vector<RGB16> columns(static_cast<size_t>(w));
    double valueBase = 1.0, valueSpan = 0.0;
    if (enabled) {
        for (int i = 0; i < w; ++i)
            columns[i] = rgbOfHSV(static_cast<int>(hue * kFull), static_cast<int>(ovAreaFraction(i, w) * kFull), 65535);
        valueSpan = 1.0;
        valueBase = 0.0;
    } else {
        for (int i = 0; i < w; ++i)
            columns[i] = rgbOfHSV(0, static_cast<int>(ovAreaFraction(i, w) * 0.25 * kFull), 65535);
        valueBase = 0.75;
        valueSpan = 0.25;
    }
    for (int j = 0; j < h; ++j) {
        // At an area fraction of 0.5 the factor is 0.5 when enabled and 0.875 when disabled, since
        // the disabled square darkens only to 0.75.
        const double value = valueBase + valueSpan * (1.0 - ovAreaFraction(j, h));
        uint8_t* row = picture.pixelAddress(0, j);
        for (int i = 0; i < w; ++i)
            storeBGR(row + i * 3, static_cast<int>(columns[i].red * value), static_cast<int>(columns[i].green * value),
                     static_cast<int>(columns[i].blue * value));
    }
}

void ovDrawOpacityBar(ovPicture& picture, bool enabled) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return;
    for (int j = 0; j < h; ++j) {
        const double t = ovAreaFraction(j, h);
        uint8_t* row = picture.pixelAddress(0, j);
        for (int i = 0; i < w; ++i) {
            // The disabled grey runs from 255 at t = 0 down to 191 at t = 1.
            int grey = static_cast<int>((1.0 - t * 0.25) * 255);
            if (enabled) {
                // The tested bit flips every 4 pixels, which gives 4 by 4 squares: pixel (5, 2) is
                // dark and pixel (5, 6) is light.
                const bool darkSquare = ((i & 4) != 0) != ((j & 4) != 0);
                const int checker = darkSquare ? 32 : 64;
                const double o = 1.0 - t;
                // Blends white over the checker by opacity: at t = 0.5 a dark square gives 143 and
                // a light one 159. Row 0 is set to white outright, whatever its fraction.
                grey = j == 0 ? 255 : static_cast<int>((1.0 - o) * checker + o * 255);
            }
            row[i * 3] = row[i * 3 + 1] = row[i * 3 + 2] = static_cast<uint8_t>(grey);
        }
    }
}
