#pragma once
// The preview picture written into every Cinema 4D material: a JPEG (JFIF) picture of 64 x 64 pixels.

#include <cstddef>

const unsigned char* c4dPreviewJpeg();
size_t c4dPreviewJpegSize();
