#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "render/image/PictureCodec.h"

// PNG pictures read straight through libpng into a byte block, for callers that ask for bytes: palettes, grey
// and low depths are expanded to r, g, b, a by libpng itself, without FreeImage's intermediate bitmap. No gamma
// is applied, as FreeImage applies none.

// 0; -1 for a stream libpng refuses or finds damaged or cut short, and for a picture larger than the limits
// allow (refused before any pixel memory is taken, the reason in the last-error text); kPngNeedsConversion for
// 16-bit channels, which the caller hands to FreeImage.
constexpr int kPngNeedsConversion = -2;
int decodePngBytes(FILE* stream, const uint8_t* bytes, size_t size, const PictureSink& sink,
                   const PictureLimits& limits);
