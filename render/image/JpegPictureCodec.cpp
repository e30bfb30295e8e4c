// JPEG pictures straight through libjpeg-turbo.
#include "render/image/JpegPictureCodec.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "foundation/OutOfMemory.h"
#include "render/image/OutputByte.h"
#include "foundation/JpegManagers.h"

namespace {

constexpr int kSaveQuality = 75;

// Holds the decompressor so that every way out destroys it.
struct Decompressor {
    jpeg_decompress_struct cinfo;
    JpegErrorTrap trap;
    Decompressor() {
        cinfo.err = installJpegErrorTrap(trap);
        jpeg_create_decompress(&cinfo);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

struct Compressor {
    jpeg_compress_struct cinfo;
    JpegErrorTrap trap;
    Compressor() {
        cinfo.err = installJpegErrorTrap(trap);
        jpeg_create_compress(&cinfo);
    }
    ~Compressor() { jpeg_destroy_compress(&cinfo); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

} // namespace

namespace {

// Rows handed to libjpeg at once when it writes straight into a byte block: enough for its largest output
// group, so a call never stops short for want of room.
constexpr int kRowsPerRead = 16;

// Once the data are damaged or used up the rest is filler: a frame that lies about its size ends there.
bool dataLost(const JpegErrorTrap& trap) {
    return trap.endedEarly || trap.corruptData;
}

// libjpeg writes r, g, b, 255 straight into the block's rows.
bool decodeRowsIntoBytes(Decompressor& jpeg, const PictureBlock& block, int width, int height) {
    jpeg_decompress_struct& cinfo = jpeg.cinfo;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    JSAMPROW rows[kRowsPerRead];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, cinfo.output_height - first);
        for (JDIMENSION k = 0; k < count; ++k)
            rows[k] = block.bytes + block.rowOf(static_cast<int>(first + k), height) * rowBytes;
        jpeg_read_scanlines(&cinfo, rows, count);
        if (dataLost(jpeg.trap)) return false;
    }
    return true;
}

// Every channel of the rows, alpha's 255 among them, by the decoders' rule (255 x 1/255 is exactly 1 in single
// precision, the alpha of a picture without one). The floats are four times the bytes and are not read again
// here: where the block allows, they go straight to memory past the cache, one pixel per store.
void widenChannels(const JSAMPLE* in, size_t count, float* out) {
    size_t i = 0;
#ifdef __SSE2__
    if (reinterpret_cast<uintptr_t>(out) % 16 == 0) {
        const __m128 scale = _mm_set1_ps(kDecodedByteScale);
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= count; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
            const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                      _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
            for (int k = 0; k < 4; ++k) _mm_stream_ps(out + i + 4 * k, _mm_mul_ps(_mm_cvtepi32_ps(words[k]), scale));
        }
        _mm_sfence();
    }
#endif
    for (; i < count; ++i) out[i] = decodedChannel(in[i]);
}

static_assert(sizeof(RGBAColor) == 4 * sizeof(float), "a float pixel is its four channels, nothing between");

// libjpeg writes r, g, b, 255 rows into a small block that stays in the cache; each group of rows is widened
// into the floats from there, in one run where the rows lie top first, row by row where they lie bottom first.
bool decodeRowsIntoFloats(Decompressor& jpeg, const PictureBlock& block, int width, int height) {
    jpeg_decompress_struct& cinfo = jpeg.cinfo;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<JSAMPLE> group(rowBytes * kRowsPerRead);
    JSAMPROW rows[kRowsPerRead];
    for (int k = 0; k < kRowsPerRead; ++k) rows[k] = group.data() + static_cast<size_t>(k) * rowBytes;
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, cinfo.output_height - first);
        const JDIMENSION read = jpeg_read_scanlines(&cinfo, rows, count);
        if (dataLost(jpeg.trap)) return false;
        const auto rowStart = [&](JDIMENSION y) {
            return reinterpret_cast<float*>(block.floats + block.rowOf(static_cast<int>(y), height) * width);
        };
        if (!block.bottomFirst) {
            widenChannels(group.data(), static_cast<size_t>(read) * rowBytes, rowStart(first));
            continue;
        }
        for (JDIMENSION k = 0; k < read; ++k) widenChannels(rows[k], rowBytes, rowStart(first + k));
    }
    return true;
}

} // namespace

int decodeJpeg(FILE* stream, const uint8_t* bytes, size_t size, const PictureSink& sink, const PictureLimits& limits) {
    Decompressor jpeg;
    jpeg_decompress_struct& cinfo = jpeg.cinfo;
    if (setjmp(jpeg.trap.jump)) return -1;
    installJpegSource(&cinfo, stream, bytes, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!limits.allows(cinfo.image_width, cinfo.image_height)) {
        limits.reportRefused("the picture", cinfo.image_width, cinfo.image_height);
        return -1;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) return kJpegNeedsConversion;
    jpeg_calc_output_dimensions(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (w <= 0 || h <= 0) return -1;
    const PictureBlock block = sink(w, h, false);
    if (block.empty()) return -1;
    // The same decoding either way: r, g, b, 255, kept as bytes or widened to floats.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const int components = 4;
    if (static_cast<int>(cinfo.output_width) != w || static_cast<int>(cinfo.output_height) != h ||
        cinfo.output_components != components)
        return -1;
    const bool whole =
        block.bytes != nullptr ? decodeRowsIntoBytes(jpeg, block, w, h) : decodeRowsIntoFloats(jpeg, block, w, h);
    if (!whole) return -1;
    jpeg_finish_decompress(&cinfo);
    // A picture cut short or with damaged data decodes with grey where the data were lost; it is reported, not
    // passed off as whole.
    return dataLost(jpeg.trap) ? -1 : 0;
}

int encodeJpeg(FILE* stream, int width, int height, const PictureRowSource& source) {
    Compressor jpeg;
    jpeg_compress_struct& cinfo = jpeg.cinfo;
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    std::vector<RGBAColor> scratch(static_cast<size_t>(width));
    if (setjmp(jpeg.trap.jump)) return -1;
    installJpegDestination(&cinfo, stream, nullptr);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kSaveQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const RGBAColor* colors = source(static_cast<int>(cinfo.next_scanline), scratch.data());
        JSAMPLE* out = row.data();
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = outputByte(colors[x].r);
            out[1] = outputByte(colors[x].g);
            out[2] = outputByte(colors[x].b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return 0;
}
