// Thumbnails of picture files through FreeImage.
#include "toolkit/ovPictureFileDecoder.h"

#include <FreeImage.h>

#include <algorithm>
#include <memory>

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

FREE_IMAGE_FORMAT formatOf(const char* path) {
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path);
    return format;
}

// FreeImage's JPEG reader takes the wanted size in the high 16 bits and reduces by 2, 4 or 8 while decoding.
int loadFlags(FREE_IMAGE_FORMAT format, int width, int height) {
    if (format != FIF_JPEG) return 0;
    const int largest = std::clamp(std::max(width, height), 1, 0xFFFF);
    return JPEG_FAST | (largest << 16);
}

} // namespace

bool ovIsReadablePictureFile(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    const FREE_IMAGE_FORMAT format = formatOf(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return false;
    // A name alone proves nothing: a text file called ".png" must fail here and not later, in the thumbnail.
    if (!FreeImage_FIFSupportsNoPixels(format)) return true;
    Bitmap header(FreeImage_Load(format, path, FIF_LOAD_NOPIXELS));
    return header != nullptr;
}

bool ovDecodePictureFileAt(const char* path, int width, int height, std::vector<uint8_t>& bgr) {
    if (width <= 0 || height <= 0 || !ovIsReadablePictureFile(path)) return false;
    const FREE_IMAGE_FORMAT format = formatOf(path);
    Bitmap loaded(FreeImage_Load(format, path, loadFlags(format, width, height)));
    if (!loaded) return false;
    Bitmap rgb(FreeImage_ConvertTo24Bits(loaded.get()));
    if (!rgb) return false;
    loaded.reset();
    Bitmap sized(FreeImage_Rescale(rgb.get(), width, height, FILTER_BILINEAR));
    if (!sized) return false;
    bgr.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // FreeImage keeps the bottom row first.
        const BYTE* row = FreeImage_GetScanLine(sized.get(), height - 1 - y);
        uint8_t* out = bgr.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            out[x * 3] = row[x * 3 + FI_RGBA_BLUE];
            out[x * 3 + 1] = row[x * 3 + FI_RGBA_GREEN];
            out[x * 3 + 2] = row[x * 3 + FI_RGBA_RED];
        }
    }
    return true;
}
