// Picture files from memory as a user meets them: load whatever FreeImage recognises, look at the pixels,
// load them as bytes too (a JPEG's bytes widened again and tabled), premultiply, crop, resample and convert,
// then save small pictures, load them again and compare.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PictureCodec.h"
#include "render/image/PictureFileKinds.h"
#include "render/image/PictureLimits.h"
#include "render/image/SummedAreaTable.h"

namespace {

// The format families the program reads pictures in (FreeImage's codes for BMP, JPEG, PNG, TARGA, TIFF).
constexpr int kJpegFamily = 2;
constexpr int kPngFamily = 13;

bool isPictureFamily(int format) {
    return format == 0 || format == 2 || format == 13 || format == 17 || format == 18;
}

// The loader's own limits, set as a user on a small machine would set them, keep every picture within the
// fuzzer's memory limit: pictures that declare more are refused from their headers, however they lie.
PictureLimits fuzzLimits() {
    PictureLimits limits;
    limits.largestPixels = int64_t{1} << 24;
    return limits;
}

// Larger pictures are only looked at, not converted, cropped and resampled: that costs time, not coverage.
constexpr long kLargestWorkedPicture = 1 << 20;
constexpr long kLargestSavedPicture = 4096;

const std::string& scratchPath() {
    static const std::string path = makeFuzzScratchFolder("picture") + "/saved.png";
    return path;
}

void saveAndCompare(const ImageBuffer& image) {
    const std::string& path = scratchPath();
    if (image.saveFile(path.c_str(), true) != 0) std::abort();
    ImageBuffer back;
    if (back.loadFile(path.c_str()) != 0 || back.width() != image.width() || back.height() != image.height())
        std::abort();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            RGBAColor a, b;
            image.getPixel(x, y, a);
            back.getPixel(x, y, b);
            if (outputByte(a.r) != outputByte(b.r + 0.5f / 255) || outputByte(a.a) != outputByte(b.a + 0.5f / 255))
                std::abort();
        }
    std::remove(path.c_str());
}

// A JPEG's bytes stand for its float load: the table built from them is the float picture's, entry for entry
// and bit for bit, and widened they are the float picture itself.
void compareWidenedJpeg(ImageBuffer& bytes, const ImageBuffer& floats) {
    SummedAreaTable fromBytes(bytes, nullptr, SummedAreaTable::DecodedBytes{});
    SummedAreaTable fromFloats(const_cast<ImageBuffer*>(&floats), nullptr, false);
    if (fromBytes.storageBytes() != fromFloats.storageBytes() ||
        std::memcmp(fromBytes.storage(), fromFloats.storage(), fromBytes.storageBytes()) != 0)
        std::abort();
    bytes.widenLoadedBytes();
    const size_t pixels = static_cast<size_t>(floats.width()) * floats.height();
    if (bytes.format() != ImageBuffer::kFloat || bytes.hasAlpha() != floats.hasAlpha() ||
        bytes.hasTransparency() != floats.hasTransparency() ||
        std::memcmp(bytes.pixelData(), floats.pixelData(), pixels * sizeof(RGBAColor)) != 0)
        std::abort();
}

// A JPEG or PNG load into bytes, which has decoders of its own, holds what the float load holds, byte for byte
// as the byte store keeps floats; a picture only one of the two readers takes is left alone, since each judges
// damage its own way. Other formats share FreeImage's decoding, which leaves the pixels a damaged file lacks
// as it found them, so only their sizes are compared.
void compareByteLoad(const uint8_t* data, size_t size, const PictureLimits& limits, const ImageBuffer& floats) {
    ImageBuffer image;
    if (image.loadMemory(data, size, limits, ImageBuffer::kByte) != 0) return;
    if (image.format() != ImageBuffer::kByte || image.pixelData() == nullptr ||
        !limits.allows(image.width(), image.height()))
        std::abort();
    if (floats.width() != image.width() || floats.height() != image.height()) return;
    const int format = pictureFormatOfMemory(data, size);
    if (format != kJpegFamily && format != kPngFamily) return;
    const ImageBuffer converted(floats, ImageBuffer::kByte);
    const size_t bytes = static_cast<size_t>(image.width()) * image.height() * 4;
    if (std::memcmp(image.pixelData(), converted.pixelData(), bytes) != 0) std::abort();
    if (format == kJpegFamily) compareWidenedJpeg(image, floats);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!isPictureFamily(pictureFormatOfMemory(data, size))) return 0;
    static const PictureLimits limits = fuzzLimits();
    ImageBuffer image;
    if (image.loadMemory(data, size, limits) != 0) return 0;
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || image.format() != ImageBuffer::kFloat || image.pixelData() == nullptr) std::abort();
    if (!limits.allows(w, h)) std::abort();
    RGBAColor corner;
    image.getPixel(w - 1, h - 1, corner);
    if (static_cast<long>(w) * h > kLargestWorkedPicture) return 0;
    compareByteLoad(data, size, limits, image);
    if (static_cast<long>(w) * h <= kLargestSavedPicture) saveAndCompare(image);
    ImageBuffer bytes(image, ImageBuffer::kByte);
    image.premultiplyAlpha();
    const auto part = image.crop(w / 3, h / 3, w / 2, h / 2, true);
    ImageBuffer small(7, 5, ImageBuffer::kFloat);
    image.resampleInto(small);
    image.flipVertical();
    return part->width() > 0 ? 0 : 0;
}
