#pragma once

#include <cstdint>
#include <vector>

class ImageBuffer;

// A picture as the host's drawing suites take it: four bytes a pixel (blue, green, red, alpha), rows top to
// bottom, width x 4 bytes a row.
struct HostPixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    int rowBytes() const { return width * 4; }
};

// The image's pixels for the host: its rows run bottom-up, so buffer row r is image row height - 1 - r; each
// channel is held to 0..1 and cut to a byte (0.999 gives 254). An image without pixels gives an empty buffer.
HostPixelBuffer hostPixelsOf(const ImageBuffer& image);
