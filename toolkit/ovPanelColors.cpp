// ovPanelColors: the fixed colours of the animation panels and a few controls, built once at start-up.
#include "toolkit/ovPanelColors.h"

#include <array>

#include "toolkit/ovPalette.h"

namespace {

// Builds fixed colour tables from 24-bit values and palette entries and hands out pointers to
// them. Each table is a function-local static, filled on the first call and shared by later ones,
// so callers must not free it. Channels are widened from 8 to 16 bits by multiplying by 257 and
// narrowed by dividing by it. Palette colours carry red in the lowest byte, while the 24-bit
// values carry it in the highest of their three.
ovColor paletteGrey(int index) {
    const uint32_t packed = ovPaletteColor(index);
    return ovColor(static_cast<int>(packed & 0xFF) * 257, static_cast<int>((packed >> 8) & 0xFF) * 257,
                   static_cast<int>((packed >> 16) & 0xFF) * 257);
}

} // namespace

// Multiplying by 257 repeats the byte: 0xAA becomes 0xAAAA and 0xFF becomes 65535. Bits above the
// low 24 are ignored.
ovColor ovColorFromRGB24(uint32_t rgb) {
    return ovColor(static_cast<int>((rgb >> 16) & 0xFF) * 257, static_cast<int>((rgb >> 8) & 0xFF) * 257,
                   static_cast<int>(rgb & 0xFF) * 257);
}

// Truncates rather than rounds, so 0xD5D4 gives 0xD4. Channels must lie within 0 to 65535, or a
// quotient above 255 would spill into the neighbouring byte.
uint32_t packColor24(const ovColor& color) {
    // Integer division: 0xD5D5 / 257 is exactly 0xD5, where a float product could fall just below it.
    return (static_cast<uint32_t>(color.red() / 257) << 16) | (static_cast<uint32_t>(color.green() / 257) << 8) |
           static_cast<uint32_t>(color.blue() / 257);
}

const ovColor* animationControlColors() {
    // Palette entry 1 is 238, so the first colour is #EEEEEE.
    static const std::array<ovColor, kAnimationControlColorCount> colors = {
        paletteGrey(1), ovColorFromRGB24(0xAAAAAA), ovColorFromRGB24(0x757575), ovColorFromRGB24(0x999999),
        ovColorFromRGB24(0x666666)};
    return colors.data();
}

const ovColor* animationControlAccentColors() {
    static const std::array<ovColor, kAnimationControlAccentColorCount> colors = {
        ovColorFromRGB24(0x607191), ovColorFromRGB24(0x9FA9C2), ovColorFromRGB24(0x75916E),
        ovColorFromRGB24(0x9EBA99), ovColorFromRGB24(0x785884), ovColorFromRGB24(0xA991B1)};
    return colors.data();
}

const ovColor* animationTimelineColors() {
    static const std::array<ovColor, kAnimationTimelineColorCount> colors = {paletteGrey(8),
                                                                             ovColorFromRGB24(0xDBA6A6)};
    return colors.data();
}

const uint32_t* timelineRowColors() {
    // The accent colours are written out again here, so a change to animationControlAccentColors
    // does not reach the timeline rows.
    static const std::array<uint32_t, kTimelineRowColorCount> packed = [] {
        constexpr uint32_t rgb[kTimelineRowColorCount] = {0x607191, 0x9FA9C2, 0x75916E, 0x9EBA99,
                                                          0x785884, 0xA991B1,                     // the accent colours
                                                          0xCAD6EC, 0x3F4A5F, 0xD5DCEC, 0x767D8F, // first set
                                                          0xCAD6EC, 0x3F4A5F, 0xD5DCEC, 0x767D8F, // second set
                                                          0xCFB9D8, 0x4E3A57, 0xD3C3D8, 0x7E6C83};
        std::array<uint32_t, kTimelineRowColorCount> out{};
        for (int i = 0; i < kTimelineRowColorCount; ++i) out[i] = packColor24(ovColorFromRGB24(rgb[i]));
        return out;
    }();
    return packed.data();
}

const ovColor& twirlDownPaneColor() {
    static const ovColor color = ovColorFromRGB24(0x666666);
    return color;
}

const ovRect& captionedEditFieldRect() {
    static const ovRect rect;
    return rect;
}
