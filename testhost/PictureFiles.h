#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pictures of the test host: straight RGBA rows, 8 bits (values 0..255) or 16 bits (0..65535) a channel.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    std::vector<uint16_t> samples; // width x height x 4
};

// A PNG file as 8-bit RGBA; false when it cannot be read.
bool readPngFile(const std::string& path, RgbaPicture& out);
bool writePngFile(const std::string& path, const RgbaPicture& picture);
// The floats as they are, little-endian, after a line "width height channels\n".
bool writeFloatDump(const std::string& path, int width, int height, const std::vector<float>& argb);
