// The toolkit picture: sections and resources, pixel access, copies, and its JPEG thumbnails in keyword text
// with the JPEG managers checked against djpeg.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/win/CompiledResources.h"
#include "foundation/JpegManagers.h"
#include "toolkit/ovHandleLocker.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovResourceFile.h"
#include "tests/support/CommandOutput.h"

// Declared outside the unnamed namespace so that it links to the definition elsewhere. The table
// must be registered before ids such as 9001 and 9002 can be found.
const kinemora::win::CompiledResources& toolkitTestResources();

namespace {

constexpr int kStripesResource = 9001; // 8 x 4: red top half, blue bottom half

// Red changes by column, green by row and blue along the diagonals, so a shifted, flipped or
// channel-swapped copy gives other bytes. For example, red is 0 in column 0 and 90 in column 10.
void paintPattern(ovPicture& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The colour needs a variable of its own because setPixel can write to it, as the test
            // of alpha zero shows.
            RGBAColor c{(x * 9 % 256) / 255.0f, (y * 11 % 256) / 255.0f, ((x + y) * 5 % 256) / 255.0f, 1.0f};
            picture.setPixel(x, y, c);
        }
}

// The shell prints the program's path when it finds it and nothing when it does not.
bool haveDjpeg() {
    return !commandOutput("command -v djpeg").empty();
}

// djpeg's RGB pixels of a JPEG file (its binary PPM without the header).
std::string djpegPixels(const std::string& path) {
    const std::string ppm = commandOutput("djpeg -pnm '" + path + "'");
    size_t at = 0;
    // A binary PPM starts with four fields split by white space: the format mark, width, height
    // and largest value. Each round skips the space before one field and then the field.
    for (int fields = 0; fields < 4 && at < ppm.size(); ++fields) {
        while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
        while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    }
    // Exactly one white space byte ends the header. Skipping more would be wrong, since a pixel
    // byte can have the value of a space or a line feed.
    return ppm.substr(at + 1);
}

// Gives the rows from the top down as red, green, blue, the order of a PPM, so the result can be
// compared with djpeg's. Memory holds blue first. Row padding and a fourth byte per pixel are left
// out.
std::string picturePixels(const ovPicture& picture) {
    std::string rgb;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t* p = picture.pixelAddress(x, y);
            rgb += static_cast<char>(p[2]);
            rgb += static_cast<char>(p[1]);
            rgb += static_cast<char>(p[0]);
        }
    return rgb;
}

// The process id keeps parallel runs apart, and the endings keep the tests of one run apart.
std::string temporaryName(const char* ending) {
    return "/tmp/kinemora-ovpicture-" + std::to_string(getpid()) + ending;
}

// Owns the block through early exits. It starts with no bytes, and the same handle is read after
// writing, so the stream has to resize this block and not replace it.
struct WrittenStream {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ~WrittenStream() { GlobalFree(block); }
    std::string text;
};

// What writeThumbnail wrote, as bytes.
std::string thumbnailText(ovPicture& picture, bool binary, int* result) {
    WrittenStream written;
    {
        // The stream lives in an inner scope so that it is finished and gone before the block is
        // locked and read.
        MemCmdIO io(nullptr);
        io.setOutput(written.block, 0);
        *result = picture.writeThumbnail(io, binary);
        io.finishOutput();
    }
    const char* bytes = static_cast<const char*>(GlobalLock(written.block));
    std::string text(bytes, GlobalSize(written.block));
    GlobalUnlock(written.block);
    // GlobalSize can be larger than what was written, so the text is cut at the end mark and not
    // at the size of the block.
    const size_t end = text.find("**EndOfStream**");
    return end == std::string::npos ? text : text.substr(0, end);
}

// Reads a thumbnail body (after the count keyword's line) into the picture.
int readThumbnailFrom(const std::string& text, ovPicture& picture, bool binary) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    int result;
    {
        // The stream must be destroyed before the block it reads from is freed, hence the inner
        // scope.
        MemCmdIO io(nullptr);
        io.setInput(block, 0);
        result = picture.readThumbnail(io, binary);
    }
    GlobalFree(block);
    return result;
}

} // namespace

TEST(ovPicture, ResourceIsBottomUpAndMissingOneIsEmpty) {
    // The tests that need resources register them for themselves, so each can run alone or in any
    // order.
    kinemora::win::registerResources(toolkitTestResources());
    ovPicture stripes(kStripesResource);
    ASSERT_EQ(stripes.width(), 8);
    ASSERT_EQ(stripes.height(), 4);
    EXPECT_EQ(stripes.bitsPerPixel(), 24);
    RGBAColor c;
    // Resource rows are stored from the bottom up, yet y = 0 is the top row for callers: red is at
    // y = 0 and blue at y = 3.
    stripes.getPixel(3, 0, c);
    EXPECT_EQ(c.r, 1.0f);
    stripes.getPixel(3, 3, c);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(stripes.colorCount(), 0);
    // An unknown id gives a picture with no size and null pixel addresses, not an error.
    ovPicture missing(4242);
    EXPECT_EQ(missing.width(), 0);
    EXPECT_EQ(missing.pixelAddress(0, 0), nullptr);

    ovPicture copied(kStripesResource);
    // With id 0 the picture keeps the resource it already has: the same stripes are there
    // afterwards, now in a section.
    copied.loadFromResource(0, true);
    ASSERT_TRUE(copied.isSection());
    copied.getPixel(0, 0, c);
    EXPECT_EQ(c.r, 1.0f);
    copied.getPixel(7, 3, c);
    EXPECT_EQ(c.b, 1.0f);
}

TEST(ovPicture, SectionPixelsAndAlphaZero) {
    ovPicture picture(5, 3, 24); // rows of 15 bytes padded to 16
    EXPECT_EQ(picture.rowBytes(), 15);
    // The step from row to row is 16 with padding, while rowBytes gives the 15 bytes of pixels, so
    // it must not be used to move down a row.
    EXPECT_EQ(picture.pixelAddress(0, 1) - picture.pixelAddress(0, 0), 16);
    RGBAColor c{1.0f, 0.5f, 0.25f, 1.0f};
    picture.setPixel(4, 2, c);
    const uint8_t* p = picture.pixelAddress(4, 2);
    // Bytes lie in the order blue, green, red and are cut, not rounded: 0.25 * 255 = 63.75 becomes
    // 63.
    EXPECT_EQ(p[0], 63);
    EXPECT_EQ(p[1], 127);
    EXPECT_EQ(p[2], 255);
    // A pixel with zero alpha is stored as black, and the caller's colour is blackened too, which
    // the check of clear.r shows.
    RGBAColor clear{1.0f, 1.0f, 1.0f, 0.0f};
    picture.setPixel(4, 2, clear);
    EXPECT_EQ(p[0] + p[1] + p[2], 0);
    EXPECT_EQ(clear.r, 0.0f);
    // Column 5 is the first one past the edge; it gives null and not an address in the padding.
    EXPECT_EQ(picture.pixelAddress(5, 0), nullptr);
}

TEST(ovPicture, CopiesTakeTheMiddleColumns) {
    ovPicture source(120, 60, 24);
    paintPattern(source);
    // A size of 0 by 0 means the size of the source.
    ovPicture same(&source, 0, 0);
    EXPECT_EQ(same.width(), 120);
    EXPECT_EQ(std::memcmp(same.pixelAddress(119, 59), source.pixelAddress(119, 59), 3), 0);
    // Columns are taken from the middle but rows from the top: (120 - 100) / 2 = 10, so (0, 0)
    // comes from (10, 0) and (99, 49) from (109, 49).
    ovPicture middle(&source, 100, 50);
    ASSERT_EQ(middle.width(), 100);
    ASSERT_EQ(middle.height(), 50);
    EXPECT_EQ(std::memcmp(middle.pixelAddress(0, 0), source.pixelAddress(10, 0), 3), 0);
    EXPECT_EQ(std::memcmp(middle.pixelAddress(99, 49), source.pixelAddress(109, 49), 3), 0);
    // A null source gives an empty picture even when a size is asked for.
    ovPicture empty(nullptr, 10, 10);
    EXPECT_EQ(empty.width(), 0);
}

TEST(ovPicture, FlipFieldsAndPremultiply) {
    ovPicture a(2, 4, 24), b(2, 4, 24);
    const float red[3] = {1, 0, 0}, white[3] = {1, 1, 1};
    a.fill(red);
    b.fill(white);
    RGBAColor blue{0, 0, 1, 1};
    // One marked corner is enough to follow the flip: with four rows, y = 0 moves to y = 3.
    b.setPixel(0, 0, blue);
    b.flipVertically();
    EXPECT_EQ(b.pixelAddress(0, 3)[0], 255);
    EXPECT_EQ(b.pixelAddress(0, 3)[2], 0);
    a.copyField(b, true); // rows whose distance from the bottom is even: 3 and 1
    EXPECT_EQ(a.pixelAddress(1, 3)[1], 255);
    // Green tells the two pictures apart, 255 in the white one and 0 in the red one, so row 2 is
    // seen to be untouched.
    EXPECT_EQ(a.pixelAddress(1, 2)[1], 0);
    EXPECT_EQ(a.pixelAddress(1, 1)[1], 255);

    ovPicture out(1, 1, 24), color(1, 1, 24), alpha(1, 1, 24);
    const float grey[3] = {0.8f, 0.4f, 0.2f}, half[3] = {0.5f, 0.5f, 0.5f};
    color.fill(grey);
    alpha.fill(half);
    out.premultiplyFrom(color, alpha);
    // The red of 0.8 is stored as 204 and the alpha of 0.5 as 127, so the product 204 * 127 / 255
    // = 101.6 is cut to 101.
    EXPECT_EQ(out.pixelAddress(0, 0)[2], static_cast<int>(204 * (127 / 255.0f)));
}

TEST(ovPicture, JpegRoundTripsThroughDjpeg) {
    if (!haveDjpeg()) GTEST_SKIP() << "djpeg is not installed";
    // Neither 23 nor 17 is a multiple of 8, so the JPEG has part-filled blocks at the edges, and
    // rows of 69 bytes need padding that must not reach the compared pixels.
    ovPicture picture(23, 17, 32);
    paintPattern(picture);
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(picture.writeJPEG(jpeg, 100), 0);
    const std::string path = temporaryName(".jpg");
    // The unnamed stream closes at the end of the statement, so djpeg finds the complete file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    // Our memory decoding equals djpeg's decoding of the same bytes.
    ovPicture decoded(23, 17, 24);
    ASSERT_EQ(decoded.readJPEG(jpeg.data(), jpeg.size()), 0);
    const std::string reference = djpegPixels(path);
    std::remove(path.c_str());
    // Checked first, so that a failed djpeg run shows up as a wrong size and not as a difference
    // in pixels.
    ASSERT_EQ(reference.size(), static_cast<size_t>(23 * 17 * 3));
    EXPECT_EQ(picturePixels(decoded), reference);
    // At quality 100 the picture comes back close.
    const std::string original = picturePixels(picture), back = picturePixels(decoded);
    // Holds the largest difference of any one channel. The inner casts to uint8_t matter because
    // char may be signed, and 250 against 5 would otherwise look close.
    int worst = 0;
    for (size_t i = 0; i < original.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(static_cast<uint8_t>(original[i])) -
                                         static_cast<int>(static_cast<uint8_t>(back[i]))));
    EXPECT_LE(worst, 12);
}

TEST(ovPicture, JpegOfAnotherSizeIsRefused) {
    ovPicture big(40, 30, 24);
    paintPattern(big);
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(big.writeJPEG(jpeg, 90), 0);
    ovPicture small(8, 8, 24);
    const float green[3] = {0, 1, 0};
    // The fill is a marker: if any decoded row reached the picture, the last pixel would be
    // unlikely to keep a green of 255.
    small.fill(green);
    EXPECT_EQ(small.readJPEG(jpeg.data(), jpeg.size()), -1);
    EXPECT_EQ(small.pixelAddress(7, 7)[1], 255); // nothing decoded
    // One row too many is refused as well, so the size has to match exactly and not just be large
    // enough.
    ovPicture taller(40, 31, 24);
    EXPECT_EQ(taller.readJPEG(jpeg.data(), jpeg.size()), -1);
}

TEST(ovPicture, CutAndEmptyJpegStreams) {
    ovPicture picture(16, 16, 24);
    paintPattern(picture);
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(picture.writeJPEG(jpeg, 80), 0);
    // Without its end marker the stream still decodes, with a warning and a fake marker.
    {
        // The last two bytes of a JPEG are its end marker, so this removes the marker and leaves
        // the image data whole.
        std::vector<uint8_t> cut(jpeg.begin(), jpeg.end() - 2);
        jpeg_decompress_struct cinfo;
        JpegErrorTrap trap;
        // The trap has to be in place before the decompressor is created, since creating it can
        // already report an error. Errors then jump back to the setjmp below in place of ending
        // the program.
        cinfo.err = installJpegErrorTrap(trap);
        jpeg_create_decompress(&cinfo);
        if (setjmp(trap.jump) == 0) {
            installJpegSource(&cinfo, nullptr, cut.data(), cut.size());
            jpeg_read_header(&cinfo, TRUE);
            jpeg_start_decompress(&cinfo);
            std::vector<uint8_t> row(16 * 3);
            while (cinfo.output_scanline < cinfo.output_height) {
                JSAMPROW rows[1] = {row.data()};
                jpeg_read_scanlines(&cinfo, rows, 1);
            }
            jpeg_finish_decompress(&cinfo);
        } else {
            ADD_FAILURE() << trap.message;
        }
        EXPECT_GE(trap.warnings, 1);
        // Reached on both paths, after success and after a jump, so the decompressor is released
        // either way.
        jpeg_destroy_decompress(&cinfo);
    }
    // An empty source is libjpeg's empty-input error, reported and not fatal.
    {
        jpeg_decompress_struct cinfo;
        JpegErrorTrap trap;
        cinfo.err = installJpegErrorTrap(trap);
        jpeg_create_decompress(&cinfo);
        bool failed = false;
        if (setjmp(trap.jump) == 0) {
            installJpegSource(&cinfo, nullptr, jpeg.data(), 0);
            // Reading the header is the first step that asks the source for bytes, so the error of
            // an empty source is raised here.
            jpeg_read_header(&cinfo, TRUE);
        } else {
            failed = true;
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(cinfo.err->msg_code, 42); // JERR_INPUT_EMPTY
        jpeg_destroy_decompress(&cinfo);
    }
    // Garbage is refused.
    const uint8_t noise[64] = {0xFF, 0xD8, 0xFF, 0xC0, 0, 5, 1, 2, 3};
    // All 64 bytes are passed; those after the nine listed are zero.
    EXPECT_EQ(picture.readJPEG(noise, sizeof noise), -1);
}

TEST(ovPicture, DestinationWritesToAStreamToo) {
    ovPicture picture(9, 9, 24);
    paintPattern(picture);
    const std::string path = temporaryName("-stream.jpg");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> block;
    jpeg_compress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = installJpegErrorTrap(trap);
    jpeg_create_compress(&cinfo);
    // A later libjpeg error comes back to this line with a value other than 0, which fails the
    // assertion and ends the test.
    ASSERT_EQ(setjmp(trap.jump), 0);
    // Given both a file and a block, the destination has to write the same bytes to each. It must
    // be set before jpeg_start_compress, which already writes output.
    installJpegDestination(&cinfo, file, &block);
    cinfo.image_width = 9;
    cinfo.image_height = 9;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of 9 pixels with 3 bytes each; the same grey row is sent for all nine lines.
    std::vector<uint8_t> row(27, 100);
    while (cinfo.next_scanline < 9) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the file, which must happen before it is read back.
    std::fclose(file);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    std::remove(path.c_str());
    EXPECT_EQ(written, std::string(block.begin(), block.end()));
    EXPECT_GT(block.size(), 100u);
}

TEST(ovPicture, ThumbnailRecordsInBothForms) {
    ovPicture picture(2, 2, 24);
    paintPattern(picture);
    int result = -1;
    const std::string text = thumbnailText(picture, false, &result);
    ASSERT_EQ(result, 0);
    // A memory stream adds its own line feed after each line's, and indents by the stack depth.
    std::vector<std::string> lines;
    // Splits the text into lines without their indent and drops empty ones. A line of spaces
    // becomes empty too, because erase then removes everything.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty()) lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ThumbnailSize 2 2");
    EXPECT_EQ(lines[1], "JPEGThumbnail");
    // The count is that of the hex digits on the next line, not of the JPEG bytes they stand for.
    const int digits = std::stoi(lines[2]);
    EXPECT_EQ(static_cast<int>(lines[3].size()), digits);
    EXPECT_EQ(lines[3].find_first_not_of("0123456789abcdef"), std::string::npos);

    ovPicture fromText(2, 2, 24);
    // The reader starts at the count, as its caller has already taken the keyword line.
    ASSERT_EQ(readThumbnailFrom(lines[2] + "\n" + lines[3] + "\n", fromText, false), 0);

    const std::string binary = thumbnailText(picture, true, &result);
    ASSERT_EQ(result, 0);
    // The search starts at the keyword, because the size line before it has digits of its own. In
    // this form the count is in bytes.
    const size_t countStart = binary.find_first_of("0123456789", binary.find("JPEGBinaryThumbnail"));
    const std::string count = binary.substr(countStart, binary.find('\n', countStart) - countStart);
    const std::string jpeg = binary.substr(binary.find("\xFF\xD8"), static_cast<size_t>(std::stoi(count)));
    ovPicture plain(2, 2, 24), afterNewline(2, 2, 24);
    ASSERT_EQ(readThumbnailFrom(count + "\n" + jpeg, plain, true), 0);
    // A file stream's count line leaves its line feed before the data.
    ASSERT_EQ(readThumbnailFrom(count + "\n\n" + jpeg, afterNewline, true), 0);
    // The hex and the binary record carry the same JPEG, so the decoded pixels must match exactly
    // despite the lossy format.
    EXPECT_EQ(picturePixels(plain), picturePixels(fromText));
    EXPECT_EQ(picturePixels(afterNewline), picturePixels(fromText));

    kinemora::win::registerResources(toolkitTestResources());
    ovPicture resourceOnly(kStripesResource);
    // A picture that is still a plain resource and not a section cannot be written: the call gives
    // -1 and leaves neither the size line nor a keyword behind.
    EXPECT_EQ(thumbnailText(resourceOnly, false, &result).find("Thumbnail"), std::string::npos);
    EXPECT_EQ(result, -1);
    ovPicture wrongSize(3, 2, 24);
    EXPECT_EQ(readThumbnailFrom(count + "\n" + jpeg, wrongSize, true), -1);
    // A negative count, and below it one larger than the data that follows, must be refused before
    // any decoding.
    EXPECT_EQ(readThumbnailFrom("-5 xx", plain, true), -1);
    EXPECT_EQ(readThumbnailFrom("99999 ab", plain, true), -1);
}

TEST(ovResources, LockersAndStrings) {
    kinemora::win::registerResources(toolkitTestResources());
    ovResourceFile file;
    ovResString text(file, 9002);
    EXPECT_STREQ(text.text(), "Pictures and resources");
    ovResString missing(file, 9999);
    // A missing string reads as empty text and not as null, so callers can use it directly.
    EXPECT_STREQ(missing.text(), "");
    file.close();
    char buffer[ovResString::kSize] = "x";
    // The id exists, so the failure comes from the closed file.
    EXPECT_EQ(file.loadString(9002, buffer), -1);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        ovHandleLocker locker(block, false);
        ASSERT_NE(locker.pointer(), nullptr);
        static_cast<char*>(locker.pointer())[0] = 'k';
        locker.unlock();
        EXPECT_EQ(locker.pointer(), nullptr);
        // The locker can be used again after unlock. This second lock is the one its destructor
        // gives back at the end of the scope.
        EXPECT_NE(locker.lock(), nullptr);
    }
    EXPECT_FALSE(GlobalUnlock(block)); // every lock was given back
    GlobalFree(block);
    // A null handle is accepted and simply has no pointer.
    ovHandleLocker none(nullptr, true);
    EXPECT_EQ(none.pointer(), nullptr);
}
