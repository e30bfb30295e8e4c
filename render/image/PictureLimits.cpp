// The largest picture the program takes on, from the user's settings or this machine's memory.
#include "render/image/PictureLimits.h"

#include <unistd.h>

#include "foundation/LastErrorText.h"
#include "platform/sys/Registry.h"

namespace {

// Settles the largest side and pixel total a picture may have. The built-in defaults come first,
// the total is then lowered to what half of physical memory holds, and last each usable setting
// replaces its own limit, even with a larger value than memory suggested. The refusal message
// quotes the same two limits.
constexpr int64_t kBytesPerFloatPixel = 16;

// Half of the machine's memory as float pixels: a picture must leave room for the scene and a copy or two.
int64_t pixelsMemoryHolds() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // When the system will not tell its memory, 32768 x 4096 pixels stand in, which is 2 GiB of
    // float pixels.
    if (pages <= 0 || pageSize <= 0) return int64_t{PictureLimits::kDefaultLargestSide} * 4096;
    // With 16 GiB this gives 2^34 / 2 / 16 = 536,870,912 pixels.
    return int64_t{pages} * pageSize / 2 / kBytesPerFloatPixel;
}

// Leaves value untouched unless the entry is a non-zero DWORD, so a stored zero counts as unset.
bool readSetting(HKEY key, const char* name, DWORD& value) {
    DWORD type = 0, size = sizeof value;
    DWORD read = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || read == 0)
        return false;
    value = read;
    return true;
}

} // namespace

PictureLimits PictureLimits::fromSettings() {
    PictureLimits limits;
    const int64_t held = pixelsMemoryHolds();
    if (held < limits.largestPixels) limits.largestPixels = held;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvalis\\Pictures", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return limits;
    DWORD side = 0, megapixels = 0;
    if (readSetting(key, "LargestSide", side))
        limits.largestSide = side > 0x7fffffffu ? 0x7fffffff : static_cast<int>(side);
    if (readSetting(key, "LargestMegapixels", megapixels)) limits.largestPixels = int64_t{megapixels} * 1000000;
    RegCloseKey(key);
    return limits;
}

void PictureLimits::reportRefused(const char* what, int64_t width, int64_t height) const {
    setLastErrorText("Picture error: %s of %lld x %lld pixels is larger than the largest picture allowed (%d pixels "
                     "a side, %lld pixels in all).",
                     what, static_cast<long long>(width), static_cast<long long>(height), largestSide,
                     static_cast<long long>(largestPixels));
}
