// The material badge pictures, drawn once from a disc and a small digit font.
#include "render/gl/MaterialBadges.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kPixels = kMaterialBadgeSize * kMaterialBadgeSize * 3;
using Badge = std::array<uint8_t, kPixels>;

// Digits 1 to 6 in a 3 x 5 cell, top row first, the left column in the high bit; drawn twice as large.
constexpr uint8_t kDigits[kNumberedBadges][5] = {
    {0b010, 0b110, 0b010, 0b010, 0b111}, {0b111, 0b001, 0b111, 0b100, 0b111}, {0b111, 0b001, 0b011, 0b001, 0b111},
    {0b101, 0b101, 0b111, 0b001, 0b001}, {0b111, 0b100, 0b111, 0b001, 0b111}, {0b111, 0b100, 0b111, 0b101, 0b111},
};
constexpr uint8_t kGreen[3] = {0, 153, 0};
constexpr uint8_t kRed[3] = {204, 0, 0};
constexpr uint8_t kWhite[3] = {255, 255, 255};
constexpr double kRadius = 6.4;
constexpr int kDigitScale = 2;
// The digit's lower left pixel, its cell being 6 x 10 pixels.
constexpr int kDigitLeft = 4, kDigitBottom = 2;

void put(Badge& badge, int x, int y, const uint8_t colour[3]) {
    uint8_t* p = &badge[static_cast<size_t>((y * kMaterialBadgeSize + x) * 3)];
    p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
}

bool inDisc(int x, int y) {
    const double c = (kMaterialBadgeSize - 1) / 2.0;
    return (x - c) * (x - c) + (y - c) * (y - c) <= kRadius * kRadius;
}

// Row y counts from the bottom of the picture.
bool digitPixel(int digit, int x, int y) {
    const int column = (x - kDigitLeft) / kDigitScale, row = 4 - (y - kDigitBottom) / kDigitScale;
    if (x < kDigitLeft || y < kDigitBottom || column > 2 || row < 0) return false;
    return (kDigits[digit][row] >> (2 - column)) & 1;
}

bool crossPixel(int x, int y) {
    const int d = x - y, s = x + y - (kMaterialBadgeSize - 1);
    return x >= 3 && x <= 9 && y >= 3 && y <= 9 && (d * d <= 1 || s * s <= 1);
}

Badge makeBadge(int material) {
    Badge badge{};
    const bool numbered = material >= 0 && material < kNumberedBadges;
    for (int y = 0; y < kMaterialBadgeSize; ++y)
        for (int x = 0; x < kMaterialBadgeSize; ++x) {
            const bool mark = numbered ? digitPixel(material, x, y) : crossPixel(x, y);
            if (!inDisc(x, y))
                put(badge, x, y, kWhite);
            else
                put(badge, x, y, mark ? kWhite : (numbered ? kGreen : kRed));
        }
    return badge;
}

} // namespace

const uint8_t* materialBadgePixels(int material) {
    static const std::array<Badge, kNumberedBadges + 1> badges = [] {
        std::array<Badge, kNumberedBadges + 1> all{};
        for (int i = 0; i <= kNumberedBadges; ++i) all[static_cast<size_t>(i)] = makeBadge(i);
        return all;
    }();
    const bool numbered = material >= 0 && material < kNumberedBadges;
    return badges[static_cast<size_t>(numbered ? material : kNumberedBadges)].data();
}
