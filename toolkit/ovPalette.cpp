// ovPalette: one of the 20 grey and blue interface colours as a packed colour (red in the lowest byte).
#include "toolkit/ovPalette.h"

namespace {

constexpr uint8_t kPalette[20][3] = {
    {255, 255, 255}, {238, 238, 238}, {180, 180, 180}, {204, 204, 204}, {187, 187, 187},
    {170, 170, 170}, {153, 153, 153}, {136, 136, 136}, {119, 119, 119}, {102, 102, 102},
    {85, 85, 85},    {68, 68, 68},    {34, 34, 34},    {0, 0, 0},       {51, 51, 51},
    {17, 17, 17},    {204, 204, 255}, {153, 153, 255}, {102, 102, 204}, {51, 51, 153},
};

} // namespace

uint32_t ovPaletteColor(int index) {
    const int8_t signedIndex = static_cast<int8_t>(index);
    if (signedIndex < 0 || signedIndex >= 20) return 0;
    const uint8_t* rgb = kPalette[signedIndex];
    return static_cast<uint32_t>(rgb[0]) | (static_cast<uint32_t>(rgb[1]) << 8) | (static_cast<uint32_t>(rgb[2]) << 16);
}
