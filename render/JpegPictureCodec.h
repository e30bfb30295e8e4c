#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "render/PictureCodec.h"

// JPEG pictures straight through libjpeg-turbo: decoded rows go into the float block as they come, and saved
// rows are handed to the compressor, without FreeImage's intermediate bitmap. Decoding is libjpeg's accurate
// default (slow integer IDCT, smooth chroma upsampling), as every common viewer shows JPEG.

// 0; -1 for a stream libjpeg refuses or one that ends before the picture does; kJpegNeedsConversion for colour spaces libjpeg cannot turn into RGB
// (CMYK, YCCK), which the caller hands to FreeImage.
constexpr int kJpegNeedsConversion = -2;
int decodeJpeg(FILE* stream, const uint8_t* bytes, size_t size, const PictureSink& sink);
// Baseline JPEG at quality 75 with 4:2:0 chroma, FreeImage's default, into the open stream: 0, or -1.
int encodeJpeg(FILE* stream, int width, int height, const PictureRowSource& source);
