// The pointer's picture as the X server shows it (XFixes), read on a connection of the test's own.
#pragma once

#include <cstdint>
#include <vector>

struct ShownCursorImage {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    // 0xAARRGGBB, rows top first.
    std::vector<std::uint32_t> pixels;
};

// Moves the pointer to the screen point, then reads what it shows; false when the display or its cursor cannot
// be read.
bool readShownCursorImage(int screenX, int screenY, ShownCursorImage& image);
