#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "render/image/PictureCodec.h"

// JPEG pictures straight through libjpeg-turbo: decoded rows go into the float or byte block as they come, and saved
// rows are handed to the compressor, without FreeImage's intermediate bitmap. Decoding is libjpeg's accurate
// default (slow integer IDCT, smooth chroma upsampling), as every common viewer shows JPEG.

// 0; -1 for a stream libjpeg refuses, one whose data are damaged (libjpeg's corrupt-data warnings, or an end
// before the picture's) and a frame larger than the limits allow (refused before any pixel memory is taken,
// the reason in the last-error text); kJpegNeedsConversion for colour spaces libjpeg cannot turn into RGB
// (CMYK, YCCK), which the caller hands to FreeImage.
constexpr int kJpegNeedsConversion = -2;
int decodeJpeg(FILE* stream, const uint8_t* bytes, size_t size, const PictureSink& sink, const PictureLimits& limits);
// Baseline JPEG at quality 75 with 4:2:0 chroma, FreeImage's default, into the open stream: 0, or -1.
int encodeJpeg(FILE* stream, int width, int height, const PictureRowSource& source);
