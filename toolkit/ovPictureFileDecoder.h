#pragma once

#include <cstdint>
#include <vector>

// Picture files read for the toolkit's thumbnails through FreeImage, behind a plain interface: FreeImage's header
// brings Windows types of its own that must not meet the layer's.

// Whether FreeImage knows the file's format (from its content, else its name) and can read it.
bool ovIsReadablePictureFile(const char* path);
// The picture stretched to exactly width x height, as blue, green, red bytes, top row first. A JPEG is decoded
// at the smallest power-of-two reduction that still covers the size, so a photograph's thumbnail costs a fraction
// of a full decode. False when the file cannot be read or the size is not positive.
bool ovDecodePictureFileAt(const char* path, int width, int height, std::vector<uint8_t>& bgr);
