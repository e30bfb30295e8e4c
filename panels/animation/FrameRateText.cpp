// The frame-rate menu's presets and texts.
#include "panels/animation/FrameRateText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct PresetRate {
    int itemId;
    double rate;
    const char* text;
};
// The order must match the menu's rows, since a preset's index is added to the first rate row: 25
// has index 2 and lands on row 5.
constexpr PresetRate kPresets[] = {
    {10060, 15.0, "15 FPS"},     {10061, 24.0, "24 FPS"}, {10062, 25.0, "25 FPS"},
    {10063, 29.97, "29.97 FPS"}, {10064, 30.0, "30 FPS"},
};
constexpr int kPresetCount = static_cast<int>(sizeof kPresets / sizeof kPresets[0]);
// 29.97 is matched loosely: typed drop-frame rates differ in their last digits.
constexpr double kNtscTolerance = 0.01;

int presetIndexOf(double rate) {
    for (int i = 0; i < kPresetCount; ++i) {
        const bool ntsc = kPresets[i].itemId == 10063;
        // 29.976 is within 0.01 of 29.97 and matches, while 30 is 0.03 away and goes on to its own
        // entry. The others need an exact match, so 23.976 is custom.
        if (ntsc ? std::fabs(rate - kPresets[i].rate) <= kNtscTolerance : rate == kPresets[i].rate) return i;
    }
    return -1;
}

} // namespace

double presetFrameRate(int itemId) {
    for (const PresetRate& preset : kPresets)
        if (preset.itemId == itemId) return preset.rate;
    return 0.0;
}

int frameRateItemIndex(double rate) {
    const int preset = presetIndexOf(rate);
    return preset >= 0 ? kFirstRateItemIndex + preset : kCustomRateItemIndex;
}

std::string frameRateText(double rate) {
    const int preset = presetIndexOf(rate);
    if (preset >= 0) return kPresets[preset].text;
    char text[64];
    // Two decimals are for display only: 23.976 reads "23.98 FPS".
    std::snprintf(text, sizeof text, "%.2f FPS", rate);
    return text;
}

bool parseFrameRate(const char* text, double* rate) {
    if (text == nullptr) return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // No digits at all leaves end at text; "inf", "nan" and an overflowing "1e999" fail the finite
    // test.
    if (end == text || !std::isfinite(value)) return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // "24 " passes but "24 fps" does not, and rate is left untouched on failure.
    if (*end != '\0') return false;
    *rate = value;
    return true;
}
