// Picture files in and out through FreeImage.
#include <FreeImage.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/ColorByte.h"
#include "foundation/FileReplacement.h"
#include "render/image/JpegPictureCodec.h"
#include "render/image/OutputByte.h"
#include "render/image/PictureCodec.h"
#include "render/image/PictureFileKinds.h"
#include "render/image/PngPictureCodec.h"

namespace {

// Pictures smaller than this convert on one thread: starting the team would cost more than it saves.
constexpr long kParallelPixels = 1 << 16;

// Unloads the bitmap when it goes out of scope.
struct BitmapHolder {
    FIBITMAP* bitmap = nullptr;
    explicit BitmapHolder(FIBITMAP* b) : bitmap(b) {}
    ~BitmapHolder() {
        if (bitmap != nullptr) FreeImage_Unload(bitmap);
    }
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;
};

// FreeImage reports problems through a global callback; the loaders answer -1 themselves, so its texts
// would only be noise on the console.
void quietFreeImage() {
    static const bool installed = [] {
        FreeImage_SetOutputMessage([](FREE_IMAGE_FORMAT, const char*) {});
        return true;
    }();
    (void)installed;
}

// Standard 24- and 32-bit colour rows are read as they are. Everything else FreeImage converts: palettes are
// looked up (keeping alpha where the palette has transparency), and 16-bit and float pictures become four floats
// per pixel.
bool readableAsItIs(FIBITMAP* bitmap) {
    const unsigned depth = FreeImage_GetBPP(bitmap);
    return FreeImage_GetImageType(bitmap) == FIT_BITMAP && (depth == 24 || depth == 32) &&
           FreeImage_GetColorType(bitmap) != FIC_CMYK;
}

FIBITMAP* convertedForm(FIBITMAP* bitmap, bool& floats) {
    floats = FreeImage_GetImageType(bitmap) != FIT_BITMAP;
    if (floats) return FreeImage_ConvertToRGBAF(bitmap);
    return FreeImage_IsTransparent(bitmap) ? FreeImage_ConvertTo32Bits(bitmap) : FreeImage_ConvertTo24Bits(bitmap);
}

// FreeImage decodes JPEG with the fast integer IDCT and blocky chroma unless asked for accuracy; pictures
// should look as every other decoder shows them.
int loadFlags(int format) {
    return format == FIF_JPEG ? JPEG_ACCURATE : 0;
}

// Writes through a C stream whose every failed write is remembered, since FreeImage's writers do not all
// check what their writes answered.
struct CheckedOutput {
    FILE* stream = nullptr;
    bool failed = false;
};

unsigned DLL_CALLCONV checkedWrite(void* buffer, unsigned size, unsigned count, fi_handle handle) {
    auto* output = static_cast<CheckedOutput*>(handle);
    const size_t written = std::fwrite(buffer, size, count, output->stream);
    if (written != count) output->failed = true;
    return static_cast<unsigned>(written);
}

int DLL_CALLCONV checkedSeek(fi_handle handle, long offset, int origin) {
    return std::fseek(static_cast<CheckedOutput*>(handle)->stream, offset, origin);
}

long DLL_CALLCONV checkedTell(fi_handle handle) {
    return std::ftell(static_cast<CheckedOutput*>(handle)->stream);
}

unsigned DLL_CALLCONV noRead(void*, unsigned, unsigned, fi_handle) {
    return 0;
}

bool saveChecked(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const char* path) {
    CheckedOutput output;
    output.stream = std::fopen(path, "wb");
    if (output.stream == nullptr) return false;
    FreeImageIO io{noRead, checkedWrite, checkedSeek, checkedTell};
    const bool saved = FreeImage_SaveToHandle(format, bitmap, &io, &output, 0);
    const bool flushed = std::fflush(output.stream) == 0 && !std::ferror(output.stream);
    const bool closed = std::fclose(output.stream) == 0;
    return saved && flushed && closed && !output.failed;
}

int encodeJpegFile(const char* path, int width, int height, const PictureRowSource& source) {
    FileReplacement replacement;
    if (replacement.begin(path) != 0) return -1;
    FILE* stream = std::fopen(replacement.temporaryPath(), "wb");
    if (stream == nullptr) return -1;
    const bool written = encodeJpeg(stream, width, height, source) == 0;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) return -1;
    return replacement.commit() == 0 ? 0 : -1;
}

bool hasAlphaChannel(FIBITMAP* original) {
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(original);
    if (type == FIT_RGBA16 || type == FIT_RGBAF) return true;
    return type == FIT_BITMAP && (FreeImage_GetBPP(original) == 32 || FreeImage_IsTransparent(original));
}

} // namespace

namespace {

// Whether the size a header declares is within the limits; a header FreeImage cannot read alone passes here
// and is judged by its decoded size. FreeImage's size is unsigned: anything beyond an int is beyond the limits.
bool headerWithinLimits(FIBITMAP* header, const PictureLimits& limits) {
    BitmapHolder holder(header);
    if (header == nullptr) return true;
    const int64_t w = FreeImage_GetWidth(header), h = FreeImage_GetHeight(header);
    if (limits.allows(w, h)) return true;
    limits.reportRefused("the picture", w, h);
    return false;
}

// A row of FreeImage's 24- or 32-bit pixels as r, g, b, a bytes.
void byteRowToBytes(const BYTE* line, int width, unsigned step, uint8_t* out) {
    for (int x = 0; x < width; ++x, line += step, out += 4) {
        out[0] = line[FI_RGBA_RED];
        out[1] = line[FI_RGBA_GREEN];
        out[2] = line[FI_RGBA_BLUE];
        out[3] = step == 4 ? line[FI_RGBA_ALPHA] : 255;
    }
}

// A row of float pixels as the byte store keeps them.
void floatRowToBytes(const RGBAColor* colors, int width, bool hasAlpha, uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        out[0] = colorChannelToByte(colors[x].r);
        out[1] = colorChannelToByte(colors[x].g);
        out[2] = colorChannelToByte(colors[x].b);
        out[3] = hasAlpha ? colorChannelToByte(colors[x].a) : 255;
    }
}

// Picture rows go top first: FreeImage's scan line 0 is the bottom of the picture, so row r is scan line
// height - 1 - r, on decoding as on encoding, and a loaded picture saves upright. A block of rows bottom first
// takes the scan lines in their own order.
int takeBitmap(FIBITMAP* loaded, const PictureSink& sink, const PictureLimits& limits) {
    BitmapHolder holder(loaded);
    if (loaded == nullptr || !FreeImage_HasPixels(loaded)) return -1;
    const int64_t declaredWidth = FreeImage_GetWidth(loaded), declaredHeight = FreeImage_GetHeight(loaded);
    if (!limits.allows(declaredWidth, declaredHeight)) {
        limits.reportRefused("the picture", declaredWidth, declaredHeight);
        return -1;
    }
    const int w = static_cast<int>(declaredWidth);
    const int h = static_cast<int>(declaredHeight);
    bool floats = false;
    const bool asItIs = readableAsItIs(loaded);
    BitmapHolder converted(asItIs ? nullptr : convertedForm(loaded, floats));
    if (!asItIs && converted.bitmap == nullptr) return -1;
    FIBITMAP* bitmap = asItIs ? loaded : converted.bitmap;
    const unsigned step = FreeImage_GetBPP(bitmap) / 8;
    const bool hasAlpha = hasAlphaChannel(loaded);

    const PictureBlock block = sink(w, h, hasAlpha);
    if (block.empty()) return -1;
        // Rows convert independently; spreading them over the cores also spreads the first touch of the block.
#pragma omp parallel for schedule(static) if (static_cast <long>(w) * h > kParallelPixels)
    for (int row = 0; row < h; ++row) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - row);
        const size_t first = block.rowOf(row, h) * static_cast<size_t>(w);
        if (block.bytes != nullptr) {
            uint8_t* out = block.bytes + first * 4;
            if (floats)
                floatRowToBytes(reinterpret_cast<const RGBAColor*>(line), w, hasAlpha, out);
            else
                byteRowToBytes(line, w, step, out);
            continue;
        }
        RGBAColor* out = block.floats + first;
        if (floats) {
            std::memcpy(out, line, static_cast<size_t>(w) * sizeof(RGBAColor));
            if (!hasAlpha)
                for (int x = 0; x < w; ++x) out[x].a = 1.0f;
            continue;
        }
        for (int x = 0; x < w; ++x, line += step) {
            out[x].r = decodedChannel(line[FI_RGBA_RED]);
            out[x].g = decodedChannel(line[FI_RGBA_GREEN]);
            out[x].b = decodedChannel(line[FI_RGBA_BLUE]);
            out[x].a = step == 4 ? decodedChannel(line[FI_RGBA_ALPHA]) : 1.0f;
        }
    }
    return 0;
}

} // namespace

int decodePictureFile(const char* path, const PictureSink& sink, const PictureLimits& limits, PictureForm form) {
    quietFreeImage();
    const int format = pictureFormatOfFile(path);
    if (format < 0 || !FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format))) return -1;
    if (format == FIF_JPEG) {
        FILE* stream = std::fopen(path, "rb");
        if (stream == nullptr) return -1;
        const int result = decodeJpeg(stream, nullptr, 0, sink, limits);
        std::fclose(stream);
        if (result != kJpegNeedsConversion) return result;
    }
    if (format == FIF_PNG && form == PictureForm::kBytes) {
        FILE* stream = std::fopen(path, "rb");
        if (stream == nullptr) return -1;
        const int result = decodePngBytes(stream, nullptr, 0, sink, limits);
        std::fclose(stream);
        if (result != kPngNeedsConversion) return result;
    }
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    if (FreeImage_FIFSupportsNoPixels(fif) && !headerWithinLimits(FreeImage_Load(fif, path, FIF_LOAD_NOPIXELS), limits))
        return -1;
    return takeBitmap(FreeImage_Load(fif, path, loadFlags(format)), sink, limits);
}

int decodePictureMemory(const uint8_t* bytes, size_t size, const PictureSink& sink, const PictureLimits& limits,
                        PictureForm form) {
    quietFreeImage();
    const int format = pictureFormatOfMemory(bytes, size);
    if (format < 0 || !FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format))) return -1;
    if (format == FIF_JPEG) {
        const int result = decodeJpeg(nullptr, bytes, size, sink, limits);
        if (result != kJpegNeedsConversion) return result;
    }
    if (format == FIF_PNG && form == PictureForm::kBytes) {
        const int result = decodePngBytes(nullptr, bytes, size, sink, limits);
        if (result != kPngNeedsConversion) return result;
    }
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
    if (memory == nullptr) return -1;
    int result = -1;
    if (!FreeImage_FIFSupportsNoPixels(fif) ||
        headerWithinLimits(FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS), limits)) {
        FreeImage_SeekMemory(memory, 0, SEEK_SET);
        result = takeBitmap(FreeImage_LoadFromMemory(fif, memory, loadFlags(format)), sink, limits);
    }
    FreeImage_CloseMemory(memory);
    return result;
}

int decodePictureFile(const char* path, const PictureSink& sink) {
    return decodePictureFile(path, sink, PictureLimits::fromSettings());
}

int decodePictureMemory(const uint8_t* bytes, size_t size, const PictureSink& sink) {
    return decodePictureMemory(bytes, size, sink, PictureLimits::fromSettings());
}

namespace {

// One row of colours as FreeImage's bytes: blue, green, red (and alpha), clamped.
template <int Step>
void packRow(const RGBAColor* colors, int width, BYTE* line) {
    for (int x = 0; x < width; ++x, line += Step) {
        line[FI_RGBA_RED] = outputByte(colors[x].r);
        line[FI_RGBA_GREEN] = outputByte(colors[x].g);
        line[FI_RGBA_BLUE] = outputByte(colors[x].b);
        if constexpr (Step == 4) line[FI_RGBA_ALPHA] = outputByte(colors[x].a);
    }
}

} // namespace

int pictureSizeOfMemory(const uint8_t* bytes, size_t size, int& width, int& height) {
    quietFreeImage();
    width = height = 0;
    const int format = pictureFormatOfMemory(bytes, size);
    if (format < 0 || !FreeImage_FIFSupportsNoPixels(static_cast<FREE_IMAGE_FORMAT>(format))) return -1;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
    if (memory == nullptr) return -1;
    BitmapHolder header(FreeImage_LoadFromMemory(static_cast<FREE_IMAGE_FORMAT>(format), memory, FIF_LOAD_NOPIXELS));
    FreeImage_CloseMemory(memory);
    if (header.bitmap == nullptr) return -1;
    width = static_cast<int>(FreeImage_GetWidth(header.bitmap));
    height = static_cast<int>(FreeImage_GetHeight(header.bitmap));
    return 0;
}

int encodePictureFile(const char* path, int width, int height, bool withAlpha, const PictureRowSource& source,
                      bool parallelSource) {
    quietFreeImage();
    if (path == nullptr || width <= 0 || height <= 0) return -1;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN) return -1;
    const int depth = withAlpha ? 32 : 24;
    if (!FreeImage_FIFSupportsWriting(format) || !FreeImage_FIFSupportsExportBPP(format, depth)) return -1;
    // JPEG has no alpha channel (FreeImage's 32-bit JPEG is CMYK, not colour with alpha).
    if (format == FIF_JPEG) return withAlpha ? -1 : encodeJpegFile(path, width, height, source);
    BitmapHolder holder(FreeImage_Allocate(width, height, depth, 0, 0, 0));
    if (holder.bitmap == nullptr) return -1;
    auto convertRow = [&](int row, RGBAColor* scratch) {
        const RGBAColor* colors = source(row, scratch);
        BYTE* line = FreeImage_GetScanLine(holder.bitmap, height - 1 - row);
        if (withAlpha)
            packRow<4>(colors, width, line);
        else
            packRow<3>(colors, width, line);
    };
    if (parallelSource) {
#pragma omp parallel if (static_cast <long>(width) * height > kParallelPixels)
        {
            std::vector<RGBAColor> colors(static_cast<size_t>(width));
#pragma omp for schedule(static)
            for (int row = 0; row < height; ++row) convertRow(row, colors.data());
        }
    } else {
        std::vector<RGBAColor> colors(static_cast<size_t>(width));
        for (int row = 0; row < height; ++row) convertRow(row, colors.data());
    }
    // The new picture takes the old one's place only once FreeImage has written all of it.
    FileReplacement replacement;
    if (replacement.begin(path) != 0) return -1;
    if (!saveChecked(format, holder.bitmap, replacement.temporaryPath())) return -1;
    return replacement.commit() == 0 ? 0 : -1;
}
