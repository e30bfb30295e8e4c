#pragma once

#include <cstdint>

// The largest picture the program takes on: pictures that declare more are refused from their headers, before
// any pixel memory is taken, and renders of more are refused before their picture is made. The user changes
// the limits in the settings (key "Software\Orvalis\Pictures", values "LargestSide" in pixels and
// "LargestMegapixels"); without them a side may be 32,768 pixels and the total what half the machine's memory
// holds as float pixels.
struct PictureLimits {
    static constexpr int kDefaultLargestSide = 32768;

    int largestSide = kDefaultLargestSide;
    int64_t largestPixels = int64_t{kDefaultLargestSide} * kDefaultLargestSide;

    // The limits of the user's settings, or the defaults for this machine.
    static PictureLimits fromSettings();
    bool allows(int64_t width, int64_t height) const {
        return width > 0 && height > 0 && width <= largestSide && height <= largestSide &&
               width * height <= largestPixels;
    }
    // Puts the refusal of a picture of that size into the last-error text, naming what was refused.
    void reportRefused(const char* what, int64_t width, int64_t height) const;
};
