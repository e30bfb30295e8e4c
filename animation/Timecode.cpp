// Conversions between frame counts and time-code text at a frame rate.
#include "animation/Timecode.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWorkingCopySize = 64; // 63 characters and the end
constexpr int kMostGroupDigits = 19; // the most that always fit 64 unsigned bits

// Truncation toward zero that stops at the ends of the int range: a tiny rate must not make a component overflow.
int clampedTrunc(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Bare digits get their separators before the last four and the last two characters.
bool makeWorkingCopy(const char* text, char (&copy)[kWorkingCopySize]) {
    const size_t length = std::strlen(text);
    if (std::strchr(text, ':')) {
        if (length >= sizeof copy) return false;
        std::memcpy(copy, text, length + 1);
        return true;
    }
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        if (n + 2 >= sizeof copy) return false;
        copy[n++] = text[i];
        const size_t left = length - i; // this character included
        if (left == 5 || left == 3) copy[n++] = ':';
    }
    copy[n] = 0;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits [begin, end) as a number; false when more significant digits than fit.
bool groupValue(const char* begin, const char* end, uint64_t* value) {
    while (begin < end && *begin == '0') ++begin;
    if (end - begin > kMostGroupDigits) return false;
    uint64_t v = 0;
    for (const char* p = begin; p < end; ++p) v = v * 10 + static_cast<uint64_t>(*p - '0');
    *value = v;
    return true;
}

} // namespace

void formatTimecode(int frames, float rate, bool forceHours, char* out, size_t size) {
    const double f = frames;
    const double F = rate;
    const int wholeHourUnits = frames / 60 / 60;
    const int h = clampedTrunc(wholeHourUnits / F);
    const double r1 = f - h * 3600.0 * F;
    const int m = clampedTrunc(r1 / 60.0 / F);
    const double r2 = r1 - m * 60.0 * F;
    const int s = clampedTrunc(r2 / F);
    const int fr = clampedTrunc(r2 - s * F);
    if (forceHours || h != 0)
        std::snprintf(out, size, "%d:%02d:%02d:%02d", h, m, s, fr);
    else if (m != 0)
        std::snprintf(out, size, "%02d:%02d:%02d", m, s, fr);
    else
        std::snprintf(out, size, "%02d:%02d", s, fr);
}

bool parseTimecode(const char* text, float rate, int* frames) {
    char copy[kWorkingCopySize];
    if (!makeWorkingCopy(text, copy)) return false;
    uint64_t groups[4] = {0, 0, 0, 0}; // frames, seconds, minutes, hours
    int group = 0;
    int groupEnd = static_cast<int>(std::strlen(copy));
    // From the end backwards, every non-digit and the start of the text close the group of digits after them.
    for (int p = groupEnd - 1; p >= -1; --p) {
        if (p >= 0 && isDigit(copy[p])) continue;
        uint64_t value = 0;
        if (!groupValue(copy + (p + 1), copy + groupEnd, &value)) return false;
        if (group < 4) groups[group++] = value;
        groupEnd = p;
    }
    // Rounded to the nearest frame: frames are added unscaled and the time of the other groups is the rate times
    // whole units, so at a fractional rate "01:00:00" names the frame nearest to one minute. The sum is exact in
    // double precision for every result in the int range.
    const double F = rate;
    const double time = static_cast<double>(groups[1]) * F + static_cast<double>(groups[0]) +
                        60.0 * static_cast<double>(groups[2]) * F + 3600.0 * static_cast<double>(groups[3]) * F;
    const double total = std::trunc(time + 0.5);
    if (!(total > -2147483649.0 && total < 2147483648.0)) return false;
    *frames = static_cast<int>(total);
    return true;
}
