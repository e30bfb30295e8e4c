// The JPEG side of the toolkit picture: encoding and decoding its pixels, and the thumbnail record of keyword
// text files.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "foundation/CommandIO.h"
#include "foundation/OutOfMemory.h"
#include "foundation/JpegManagers.h"
#include "toolkit/ovPicture.h"

namespace {

// A thumbnail's JPEG is a few kilobytes; counts beyond this come from damaged files.
constexpr int kLargestThumbnail = 64 * 1024 * 1024;
// Bounds how many line ends readThumbnail() skips before the JPEG bytes.
constexpr int kMostLeadingNewlines = 19;

} // namespace

// Compresses the pixels row by row through one RGB buffer into block. Returns 0, or -1 for an
// empty picture, fewer than 24 bits per pixel or a libjpeg error.
int ovPicture::writeJPEG(std::vector<uint8_t>& block, int quality) const {
    const int w = width(), h = height();
    const int step = bitsPerPixel() / 8;
    if (w <= 0 || h <= 0 || step < 3) return -1;
    // Allocated before setjmp(), so that a jump back from libjpeg skips neither its construction
    // nor its release.
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[static_cast<size_t>(w) * 3]);
    if (!row) throwOutOfMemory();
    jpeg_compress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = installJpegErrorTrap(trap);
    // An error inside libjpeg returns here a second time with a nonzero value, so cinfo is
    // released on that path too.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        return -1;
    }
    jpeg_create_compress(&cinfo);
    installJpegDestination(&cinfo, nullptr, &block);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* pixel = pixelAddress(0, static_cast<int>(cinfo.next_scanline));
        // Pixels lie as blue, green, red while libjpeg is told RGB, so the ends are swapped; at 32
        // bits step is 4, which passes over the fourth byte.
        for (int x = 0; x < w; ++x, pixel += step) {
            row[static_cast<size_t>(x) * 3] = pixel[2];
            row[static_cast<size_t>(x) * 3 + 1] = pixel[1];
            row[static_cast<size_t>(x) * 3 + 2] = pixel[0];
        }
        JSAMPROW rows[1] = {row.get()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

// Decodes into the existing pixels and never resizes the picture. A stream of another size leaves
// them untouched, but an error part way through leaves the rows decoded so far in place.
int ovPicture::readJPEG(const uint8_t* data, size_t size) {
    const int w = width(), h = height();
    const int step = bitsPerPixel() / 8;
    if (data == nullptr || size == 0 || w <= 0 || h <= 0 || step < 3) return -1;
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[static_cast<size_t>(w) * 3]);
    if (!row) throwOutOfMemory();
    jpeg_decompress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = installJpegErrorTrap(trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return -1;
    }
    jpeg_create_decompress(&cinfo);
    installJpegSource(&cinfo, nullptr, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header is read, which fills in a default, and before decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // A stream of another size than the picture would be decoded past it: refused whole.
    if (cinfo.output_width != static_cast<JDIMENSION>(w) || cinfo.output_height != static_cast<JDIMENSION>(h) ||
        cinfo.output_components != 3) {
        // Destroyed without jpeg_finish_decompress(), which raises an error while rows are still
        // unread.
        jpeg_destroy_decompress(&cinfo);
        return -1;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.get()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint8_t* pixel = pixelAddress(0, y);
        for (int x = 0; x < w; ++x, pixel += step) {
            pixel[2] = row[static_cast<size_t>(x) * 3];
            pixel[1] = row[static_cast<size_t>(x) * 3 + 1];
            pixel[0] = row[static_cast<size_t>(x) * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

int ovPicture::writeThumbnail(CommandIO& stream, bool binary) {
    if (!isSection_ || width() <= 0 || height() <= 0) return -1;
    std::vector<uint8_t> jpeg;
    if (writeJPEG(jpeg, 100) != 0) return -1;
    const int n = static_cast<int>(jpeg.size());
    // The text form is one line of the stream's line buffer; a JPEG whose digits would not fit is not cut.
    if (!binary && 2 * n >= CommandIO::lineBufferSize) return -1;
    // Nothing is written before the JPEG exists and fits, so a refusal leaves no partial record. A
    // JPEG of 1500 bytes is announced as 1500 in binary form and as 3000, its digits, in text
    // form.
    stream.writeFormattedLine("ThumbnailSize %d %d\n", width(), height());
    if (binary) {
        stream.writeFormattedLine("JPEGBinaryThumbnail\n");
        stream.writeFormattedLine("%d\n", n);
        stream.writeBytes(jpeg.data(), n);
    } else {
        stream.writeFormattedLine("JPEGThumbnail\n");
        stream.writeFormattedLine("%d\n", 2 * n);
        stream.formatHex(jpeg.data(), n);
        stream.writeLine();
    }
    return 0;
}

// Starts at the count; the size and keyword lines are not read here. The picture must already have
// the thumbnail's size, or readJPEG() refuses the data.
int ovPicture::readThumbnail(CommandIO& stream, bool binary) {
    if (!isSection_ || width() <= 0 || height() <= 0) return -1;
    int count = 0;
    if (stream.readSwitch(&count) != 0 || count <= 0 || count > kLargestThumbnail) return -1;
    std::vector<uint8_t> data;
    try {
        data.resize(static_cast<size_t>(count) + 32);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    size_t size = 0;
    if (binary) {
        if (stream.readBytes(data.data(), count) != 0) return -1;
        // Line ends left after the count may come first in the block. A JPEG starts with byte
        // 0xFF, so none of its own bytes are skipped.
        int newlines = 0;
        while (newlines < count && newlines < kMostLeadingNewlines &&
               (data[static_cast<size_t>(newlines)] == '\n' || data[static_cast<size_t>(newlines)] == '\r'))
            ++newlines;
        if (newlines > 0) {
            // With a count of 1000 and two line ends, 998 bytes move to the front and 2 more are
            // read behind them. The ranges can overlap, hence memmove.
            std::memmove(data.data(), data.data() + newlines, static_cast<size_t>(count - newlines));
            if (stream.readBytes(data.data() + count - newlines, newlines) != 0) return -1;
        }
        size = static_cast<size_t>(count);
    } else {
        // Hexadecimal digits, two per byte, after the spaces that end the count's line.
        char first = ' ';
        do {
            if (stream.readBytes(&first, 1) != 0) return -1;
        } while (first == ' ' || first == '\n' || first == '\r' || first == '\t');
        std::string digits(static_cast<size_t>(count), '0');
        digits[0] = first;
        if (count > 1 && stream.readBytes(&digits[1], count - 1) != 0) return -1;
        // An odd last digit is ignored: a count of 5 gives 2 bytes.
        size = static_cast<size_t>(count / 2);
        for (size_t i = 0; i < size; ++i) {
            unsigned value = 0;
            for (int k = 0; k < 2; ++k) {
                const char c = digits[2 * i + static_cast<size_t>(k)];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0) return -1;
                // The high digit comes first: "4a" gives 4 * 16 + 10 = 74.
                value = value * 16 + static_cast<unsigned>(digit);
            }
            data[i] = static_cast<uint8_t>(value);
        }
    }
    return readJPEG(data.data(), size) == 0 ? 0 : -1;
}
