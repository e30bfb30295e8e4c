// Tests of ovAiThumbnail: an eight bit compressed thumbnail expands through its palette.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ovAiThumbnail.h"
#include "toolkit/ovPicture.h"

namespace {

// The thumbnail lines of an Illustrator file around the given data bytes, 32 bytes of hex a line.
std::string thumbnailText(int width, int height, int depth, const std::vector<int>& bytes, const char* eol = "\r\n") {
    // The header line and the line ends are built from eol, so one helper covers files that end
    // lines with CR LF and files that end them with CR alone.
    std::string text = std::string("%!PS-Adobe-3.0") + eol + "%%Creator: test" + eol;
    text +=
        "%AI7_Thumbnail: " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(depth) + eol;
    // The count covers the hex digits and leaves out the leading percent signs and line ends: 48
    // bytes announce 96, the number the last test searches for.
    text += "%%BeginData: " + std::to_string(bytes.size() * 2) + " Hex Bytes" + eol;
    std::string line = "%";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        line += hex;
        // A full line is the percent sign plus 64 digits, 65 characters, hence 32 bytes. The
        // second condition flushes a shorter last line, which would otherwise be lost.
        if (line.size() >= 65 || i + 1 == bytes.size()) {
            text += line + eol;
            line = "%";
        }
    }
    return text + "%%EndData" + eol + "%%EOF" + eol;
}

// Entry i is (i, 255 - i, i / 2), so a swapped channel or a wrong index shows in the colour. Index
// 7 gives 7, 248, 3.
std::vector<int> palette() {
    std::vector<int> bytes;
    for (int i = 0; i < 256; ++i) bytes.insert(bytes.end(), {i, 255 - i, i / 2});
    return bytes;
}

// Puts the byte at the highest address on top. For palette pixels that is the entry's first byte,
// so index 7 reads as 7, 248, 3 from high to low.
std::uint32_t rgbAt(const ovPicture& picture, int x, int y) {
    const std::uint8_t* p = picture.pixelAddress(x, y);
    return (p[2] << 16) | (p[1] << 8) | p[0];
}

} // namespace

TEST(AiThumbnail, AnEightBitCompressedThumbnailExpandsThroughItsPalette) {
    std::vector<int> bytes = palette();
    bytes.insert(bytes.end(), {'R', 'L', 'E'});
    // Row 0 and most of row 1 in runs of 100 (index 7), then 253 itself, then literals until the picture is full.
    const int total = 128 * 78;
    int written = 0;
    // Two runs make 200 pixels: the 128 of row 0 and x 0 to 71 of row 1. Pixel (71, 1) is
    // therefore the last one of index 7.
    while (written + 100 <= 200) {
        bytes.insert(bytes.end(), {253, 100, 7});
        written += 100;
    }
    // 253 introduces a run, so the value itself is written as the pair 253 253. It becomes pixel
    // 200, at (72, 1), with the colour 253, 2, 126.
    bytes.insert(bytes.end(), {253, 253});
    ++written;
    bytes.insert(bytes.end(), {253, 0, 9}); // an empty run gives nothing
    // The remainder stays below 200, so no literal can be mistaken for the run marker 253.
    while (written < total) {
        bytes.push_back(written % 200);
        ++written;
    }
    bytes.insert(bytes.end(), {1, 2, 3}); // beyond the picture: ignored
    std::unique_ptr<ovPicture> picture(ovAiThumbnailFromText(thumbnailText(128, 78, 8, bytes)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 128);
    EXPECT_EQ(picture->height(), 78);
    EXPECT_EQ(rgbAt(*picture, 0, 0), (7u << 16) | (248u << 8) | 3u);
    EXPECT_EQ(rgbAt(*picture, 71, 1), (7u << 16) | (248u << 8) | 3u);
    EXPECT_EQ(rgbAt(*picture, 72, 1), (253u << 16) | (2u << 8) | 126u);
    const int last = total - 1;
    // The last pixel is number 9983, index 183. It matches only if the runs, the escaped 253 and
    // the empty run before it produced exactly the pixels counted in written.
    const int index = last % 200;
    EXPECT_EQ(rgbAt(*picture, 127, 77),
              (std::uint32_t(index) << 16) | (std::uint32_t(255 - index) << 8) | std::uint32_t(index / 2));
}

// Pixel (1, 1) is the fourth, i = 3, so its bytes are 30, 31, 32. Here the file's first byte lands
// at the lowest address, unlike a palette entry's.
TEST(AiThumbnail, OtherDepthsCopyThreeBytesAPixel) {
    std::vector<int> bytes;
    for (int i = 0; i < 2 * 2; ++i) bytes.insert(bytes.end(), {10 * i, 10 * i + 1, 10 * i + 2});
    std::unique_ptr<ovPicture> picture(ovAiThumbnailFromText(thumbnailText(2, 2, 24, bytes, "\r")));
    ASSERT_NE(picture, nullptr);
    const std::uint8_t* p = picture->pixelAddress(1, 1);
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 31);
    EXPECT_EQ(p[2], 32);
}

TEST(AiThumbnail, FilesWithoutAReadableThumbnailGiveNoPicture) {
    const std::string good = thumbnailText(4, 4, 24, std::vector<int>(48, 1));
    auto without = [&](const std::string& what, const std::string& with) {
        // The text to be replaced must occur in the good file: find would otherwise give npos and
        // replace would throw. The count 96 comes from 4 x 4 pixels of three bytes, two digits
        // each.
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const std::string cases[] = {
        "",
        "%!PS-Adobe-3.0\r\n%%EOF\r\n",
        without("%AI7_Thumbnail: 4 4", "%AI7_Thumbnail: 0 4"),
        without("%AI7_Thumbnail: 4 4 24", "%AI7_Thumbnail: 4 4"),
        without("%%BeginData: 96", "%%Data: 96"),
        without("%%BeginData: 96", "%%BeginData: 1"),
        without("%AI7_Thumbnail: 4 4", "%AI7_Thumbnail: 99999 99999"),
    };
    for (const std::string& text : cases) EXPECT_EQ(ovAiThumbnailFromText(text), nullptr) << text.substr(0, 80);
    EXPECT_EQ(ovReadAiThumbnail("/nonexistent/file.ai"), nullptr);
    // Data cut short leaves the rest of the picture as it was made.
    std::unique_ptr<ovPicture> shortData(ovAiThumbnailFromText(without("%%BeginData: 96", "%%BeginData: 960")));
    // The file announces 960 digits and holds 96, yet a picture of the announced size is still
    // returned.
    ASSERT_NE(shortData, nullptr);
    EXPECT_EQ(shortData->width(), 4);
}
