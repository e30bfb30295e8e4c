// PictureFiles: PNG pictures in and out through libpng, and the raw dump of float worlds.
#include "testhost/PictureFiles.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

// Lets a unique_ptr close the file on each return path of the writers below.
struct FileCloser {
    void operator()(FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

bool readPngFile(const std::string& path, RgbaPicture& out) {
    png_image image{};
    // libpng's simplified calls refuse an image whose version field is not set to this.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set between the two read calls: it makes libpng convert palette, grey or 16-bit
    // files to four 8-bit channels, and PNG_IMAGE_SIZE on the next line is worked out from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // The caller's picture is filled in only after this has succeeded, so a failed read leaves it
    // as it was.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.bitDepth = 8;
    // Widens each byte without scaling: 255 stays 255, which is what bitDepth 8 promises.
    out.samples.assign(bytes.begin(), bytes.end());
    return true;
}

bool writePngFile(const std::string& path, const RgbaPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    if (picture.bitDepth == 16) {
        // libpng's simplified writer takes 16-bit samples as linear light; the samples here are plain values,
        // so the rows go through the ordinary writer.
        File file(std::fopen(path.c_str(), "wb"));
        if (!file) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        // info is also null when png could not be created, so one test covers both, and the short
        // circuit keeps png_jmpbuf away from a null png.
        if (info == nullptr || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_init_io(png, file.get());
        png_set_IHDR(png, info, image.width, image.height, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Eight bytes a pixel: four channels of two bytes.
        std::vector<png_byte> row(static_cast<size_t>(picture.width) * 8);
        for (int y = 0; y < picture.height; ++y) {
            for (int i = 0; i < picture.width * 4; ++i) {
                const uint16_t v = picture.samples[static_cast<size_t>(y) * picture.width * 4 + i];
                // PNG stores 16-bit samples high byte first, whatever the machine's own order:
                // 0x1234 is written as 0x12, 0x34.
                row[static_cast<size_t>(i) * 2] = static_cast<png_byte>(v >> 8);
                row[static_cast<size_t>(i) * 2 + 1] = static_cast<png_byte>(v & 0xFF);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return true;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(picture.samples.size());
    // Keeps the low byte only, so samples of an 8-bit picture have to lie in 0..255.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<png_byte>(picture.samples[i]);
    // The zero row stride tells libpng that the rows follow each other without gaps.
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

bool writeFloatDump(const std::string& path, int width, int height, const std::vector<float>& argb) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::fprintf(file.get(), "%d %d 4\n", width, height);
    return std::fwrite(argb.data(), sizeof(float), argb.size(), file.get()) == argb.size();
}
