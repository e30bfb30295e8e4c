// PNG pictures straight through libpng into byte blocks.
#include "render/image/PngPictureCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// The compressed bytes: the C stream, or what is left of the memory block.
struct PngInput {
    // A non-null stream wins; bytes and left count only without one.
    FILE* stream = nullptr;
    const uint8_t* bytes = nullptr;
    size_t left = 0;
};

// libpng expects exactly count bytes or an error. png_error does not return but jumps out of this
// function, so no object with a destructor may live here.
void readInput(png_structp png, png_bytep out, size_t count) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->stream != nullptr) {
        if (std::fread(out, 1, count, input->stream) != count) png_error(png, "the file ends early");
        return;
    }
    if (count > input->left) png_error(png, "the file ends early");
    std::memcpy(out, input->bytes, count);
    input->bytes += count;
    input->left -= count;
}

// libpng would print its messages: a failure is answered as -1 instead, and warnings change nothing.
void failQuietly(png_structp png, png_const_charp) {
    // Lands at the setjmp in decodePngBytes; libpng does not allow an error handler to return.
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Holds the reader so that every way out destroys it.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngReader() {
        // If either struct cannot be made, info stays null, which is the one thing the caller has
        // to test.
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
        if (png != nullptr) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

// Asks libpng for r, g, b, a bytes whatever the file holds below 16 bits; whether the picture has alpha.
bool expandToRGBA(png_structp png, png_infop info) {
    // Colour type and transparency are read first, since png_read_update_info below rewrites info
    // to describe the converted output.
    const int colorType = png_get_color_type(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparent) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool hasAlpha = transparent || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    // Pictures without alpha get an opaque fourth byte, so every row has the same four-byte
    // layout.
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must be set before the update, so that png_read_image runs all passes of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return hasAlpha;
}

} // namespace

int decodePngBytes(FILE* stream, const uint8_t* bytes, size_t size, const PictureSink& sink,
                   const PictureLimits& limits) {
    PngReader reader;
    if (reader.info == nullptr) return -1;
    PngInput input{stream, bytes, size};
    // Declared ahead of setjmp along with the reader and input, because jumping over the life of
    // an object with a destructor is undefined in C++.
    std::vector<png_bytep> rows;
    // Any libpng error from here on comes back to this line and ends as -1.
    if (setjmp(png_jmpbuf(reader.png))) return -1;
    png_set_read_fn(reader.png, &input, readInput);
    png_read_info(reader.png, reader.info);
    const png_uint_32 declaredWidth = png_get_image_width(reader.png, reader.info);
    const png_uint_32 declaredHeight = png_get_image_height(reader.png, reader.info);
    if (!limits.allows(declaredWidth, declaredHeight)) {
        limits.reportRefused("the picture", declaredWidth, declaredHeight);
        return -1;
    }
    // Leaves before the sink is asked for a block, so the caller can still turn to another
    // decoder.
    if (png_get_bit_depth(reader.png, reader.info) > 8) return kPngNeedsConversion;
    const bool hasAlpha = expandToRGBA(reader.png, reader.info);
    const int w = static_cast<int>(declaredWidth), h = static_cast<int>(declaredHeight);
    // Checks that the conversions really yield four bytes per pixel, as the row pointers below are
    // spaced by that.
    if (w <= 0 || h <= 0 || png_get_rowbytes(reader.png, reader.info) != static_cast<size_t>(w) * 4) return -1;
    const PictureBlock block = sink(w, h, hasAlpha);
    if (block.bytes == nullptr) return -1;
    rows.resize(static_cast<size_t>(h));
    // With three rows and a bottom-first block, picture row 0 goes to block row 2, at byte 2 x w x
    // 4.
    for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = block.bytes + block.rowOf(y, h) * w * 4;
    png_read_image(reader.png, rows.data());
    return 0;
}
