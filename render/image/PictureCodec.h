#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/RGBAColor.h"
#include "render/image/PictureLimits.h"

// Picture files in and out through FreeImage, kept apart from the image class because FreeImage's header
// brings its own Windows types.
//
// A decoded picture arrives top row first (or bottom first where the block asks), either as four floats per pixel: 8-bit channels x 1/255, palettes
// looked up, 16-bit and float pictures converted by FreeImage; or, where the sink answers a byte block, as four
// bytes r, g, b, a per pixel: 8-bit channels as the file holds them (alpha 255 without an alpha channel), deeper
// ones through the float form by the byte store's rule. The sink gets the size and whether the picture has an
// alpha channel and answers the width x height pixels to fill (it may throw).
//
// A picture whose header declares more than the limits allow is refused before its pixels are decoded: -1 with
// the reason in the last-error text. The forms without limits take them from the user's settings.
struct PictureBlock {
    RGBAColor* floats = nullptr;
    uint8_t* bytes = nullptr;
    // Whether the block's rows run bottom first: the decoders then put the picture's top row last, so that a
    // caller that keeps pictures that way round needs no pass of its own to turn them over.
    bool bottomFirst = false;
    bool empty() const { return floats == nullptr && bytes == nullptr; }
    // The block row that picture row y (0 the top) of a picture of the height goes to.
    size_t rowOf(int y, int height) const { return static_cast<size_t>(bottomFirst ? height - 1 - y : y); }
};
// The float a decoded 8-bit channel becomes in the float form (byte x 1/255 in single precision); a byte form
// read by this rule gives back exactly the float form's pixels.
constexpr float kDecodedByteScale = 1.0f / 255.0f;
inline float decodedChannel(uint8_t byte) {
    return byte * kDecodedByteScale;
}
// A decoded r, g, b, a byte pixel in the float form.
inline RGBAColor decodedColor(const uint8_t* rgba) {
    return RGBAColor{decodedChannel(rgba[0]), decodedChannel(rgba[1]), decodedChannel(rgba[2]),
                     decodedChannel(rgba[3])};
}
using PictureSink = std::function<PictureBlock(int width, int height, bool hasAlpha)>;
// The form asked for: the sink answers a block of that form.
enum class PictureForm { kFloats, kBytes };
int decodePictureFile(const char* path, const PictureSink& sink, const PictureLimits& limits,
                      PictureForm form = PictureForm::kFloats);
int decodePictureMemory(const uint8_t* bytes, size_t size, const PictureSink& sink, const PictureLimits& limits,
                        PictureForm form = PictureForm::kFloats);
int decodePictureFile(const char* path, const PictureSink& sink);
int decodePictureMemory(const uint8_t* bytes, size_t size, const PictureSink& sink);

// The size a picture in memory declares, read from its header without decoding the pixels: 0, or -1 when the
// format is unknown or cannot tell its size without decoding.
int pictureSizeOfMemory(const uint8_t* bytes, size_t size, int& width, int& height);

// Writes a picture in the format the name's extension gives, 24 bits, or 32 with alpha. The source answers one
// row (top row first) of width colours, either its own or filled into the scratch row it is given. -1 when the format is unknown or cannot be written at that depth or
// the write fails; an existing file is replaced only by a complete new one. With parallelSource the rows are
// asked for from several threads at once.
using PictureRowSource = std::function<const RGBAColor*(int row, RGBAColor* scratch)>;
int encodePictureFile(const char* path, int width, int height, bool withAlpha, const PictureRowSource& source,
                      bool parallelSource);
