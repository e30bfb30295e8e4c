// The table's entries, however it is built (from a float picture or straight from a file's decoded bytes, with
// three sums per opaque texel or four), hold bit for bit the sums the plain four-double build gives: the running
// row sums of a x r, a x g, a x b and a in doubles, added to the entries above.
#include "render/image/ImageBuffer.h"
#include "render/image/PictureCodec.h"
#include "render/image/PictureFileKinds.h"
#include "render/image/SummedAreaTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Sums = SummedAreaTable::Sums;

enum class Content { kFullRange, kWhite, kBlack, kDarkest, kClearCorners };

// width x height r, g, b, a bytes; with alpha, random alphas (some 0, some 255), else 255.
std::vector<uint8_t> pictureBytes(int width, int height, Content content, bool alpha, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            const uint8_t full = static_cast<uint8_t>(random() & 0xFF);
            bytes[i + k] = content == Content::kWhite     ? 255
                           : content == Content::kBlack   ? 0
                           : content == Content::kDarkest ? 1
                                                          : full;
        }
        bytes[i + 3] = alpha ? static_cast<uint8_t>(random() & 0xFF) : 255;
    }
    if (content == Content::kClearCorners) bytes[3] = bytes[bytes.size() - 1] = 0;
    return bytes;
}

std::unique_ptr<ImageBuffer> byteImage(int width, int height, const std::vector<uint8_t>& bytes, bool alpha) {
    auto image = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kByte);
    std::memcpy(image->pixelData(), bytes.data(), bytes.size());
    image->setHasAlpha(alpha);
    image->detectTransparency();
    return image;
}

// The float picture the float load of those bytes gives.
std::unique_ptr<ImageBuffer> floatImage(int width, int height, const std::vector<uint8_t>& bytes, bool alpha) {
    auto image = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kFloat);
    auto* pixels = static_cast<RGBAColor*>(image->pixelData());
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) pixels[i] = decodedColor(&bytes[4 * i]);
    image->setHasAlpha(alpha);
    image->detectTransparency();
    return image;
}

// Counts the entries of the table that differ in any bit from the plain build over the decoded bytes, made a
// row at a time beside it (a 4096 x 4096 picture would need half a gigabyte more in one piece).
size_t entriesOffThePlainBuild(SummedAreaTable& table, int width, int height, const std::vector<uint8_t>& bytes) {
    std::vector<Sums> above(static_cast<size_t>(width));
    size_t differing = 0;
    for (int y = 0; y < height; ++y) {
        Sums row;
        for (int x = 0; x < width; ++x) {
            const RGBAColor c = decodedColor(&bytes[(static_cast<size_t>(y) * width + x) * 4]);
            row.r += static_cast<double>(c.a) * c.r;
            row.g += static_cast<double>(c.a) * c.g;
            row.b += static_cast<double>(c.a) * c.b;
            row.a += c.a;
            Sums expected = row;
            if (y > 0) {
                expected.r += above[x].r;
                expected.g += above[x].g;
                expected.b += above[x].b;
                expected.a += above[x].a;
            }
            above[x] = expected;
            Sums built;
            if (!table.entryAt(x, y, built) || std::memcmp(&built, &expected, sizeof built) != 0) ++differing;
        }
    }
    return differing;
}

struct Case {
    int width, height;
    Content content;
    bool alpha;
};

class TableBuilds : public ::testing::TestWithParam<Case> {};

TEST_P(TableBuilds, HoldThePlainBuildsSumsBitForBit) {
    const Case c = GetParam();
    const std::vector<uint8_t> bytes = pictureBytes(c.width, c.height, c.content, c.alpha, 20261219u + c.width);
    const auto decoded = byteImage(c.width, c.height, bytes, c.alpha);
    SummedAreaTable fromBytes(*decoded, "bytes", SummedAreaTable::DecodedBytes{});
    ASSERT_EQ(fromBytes.width(), c.width);
    ASSERT_EQ(fromBytes.height(), c.height);
    EXPECT_EQ(entriesOffThePlainBuild(fromBytes, c.width, c.height, bytes), 0u);
    // An opaque picture keeps three sums a texel, any other four.
    const bool opaque = c.content != Content::kClearCorners && !c.alpha;
    EXPECT_EQ(fromBytes.storageBytes(), sizeof(double) * (opaque ? 3 : 4) * c.width * c.height);

    if (static_cast<size_t>(c.width) * c.height > 1u << 20) return; // the float picture adds nothing at that size
    const auto floats = floatImage(c.width, c.height, bytes, c.alpha);
    SummedAreaTable fromFloats(floats.get(), nullptr, false);
    EXPECT_EQ(entriesOffThePlainBuild(fromFloats, c.width, c.height, bytes), 0u);
    // A picture whose flags say opaque but whose alphas are not is found out and kept in four sums.
    floats->setHasTransparency(false);
    SummedAreaTable unflagged(floats.get(), nullptr, false);
    EXPECT_EQ(entriesOffThePlainBuild(unflagged, c.width, c.height, bytes), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndContents, TableBuilds,
    ::testing::Values(Case{1, 1, Content::kFullRange, false}, Case{1, 9, Content::kFullRange, true},
                      Case{9, 1, Content::kDarkest, false}, Case{33, 17, Content::kFullRange, true},
                      Case{33, 17, Content::kClearCorners, false}, Case{640, 480, Content::kFullRange, false},
                      Case{640, 480, Content::kFullRange, true}, Case{1021, 767, Content::kWhite, false},
                      Case{1021, 767, Content::kDarkest, true}, Case{512, 512, Content::kBlack, false},
                      // Sums past 2^22, where adding doubles starts to round: the order of the adds must match.
                      Case{4096, 4096, Content::kFullRange, false}, Case{4096, 4096, Content::kWhite, false}));

// A JPEG's byte load, widened, is the float load pixel for pixel and flag for flag, and its table is the float
// picture's table.
TEST(TableBuilds, AJpegsBytesGiveTheFloatLoadsPictureAndTable) {
    namespace fs = std::filesystem;
    const std::string path =
        (fs::temp_directory_path() / ("kinemora-sat-" + std::to_string(::getpid()) + ".jpg")).string();
    const std::vector<uint8_t> bytes = pictureBytes(97, 61, Content::kFullRange, false, 7u);
    ASSERT_EQ(floatImage(97, 61, bytes, false)->saveFile(path.c_str(), false), 0);
    EXPECT_TRUE(loadsAsExactBytes(path.c_str()));

    const ImageBuffer floats(path.c_str(), false);
    const auto loaded = ImageBuffer::fromFileBytes(path.c_str());
    ASSERT_EQ(loaded->format(), ImageBuffer::kByte);
    ASSERT_EQ(loaded->width(), 97);
    EXPECT_STREQ(loaded->name(), floats.name());
    SummedAreaTable fromFloats(const_cast<ImageBuffer*>(&floats), nullptr, false);
    SummedAreaTable fromBytes(*loaded, nullptr, SummedAreaTable::DecodedBytes{});
    ASSERT_EQ(fromBytes.storageBytes(), fromFloats.storageBytes());
    EXPECT_EQ(std::memcmp(fromBytes.storage(), fromFloats.storage(), fromBytes.storageBytes()), 0);

    loaded->widenLoadedBytes();
    ASSERT_EQ(loaded->format(), ImageBuffer::kFloat);
    EXPECT_EQ(std::memcmp(loaded->pixelData(), floats.pixelData(), sizeof(RGBAColor) * 97 * 61), 0);
    EXPECT_EQ(loaded->hasAlpha(), floats.hasAlpha());
    EXPECT_EQ(loaded->hasTransparency(), floats.hasTransparency());
    EXPECT_STREQ(loaded->path().text(), floats.path().text());
    std::remove(path.c_str());

    const std::string png = path + ".png";
    ASSERT_EQ(floats.saveFile(png.c_str(), false), 0);
    EXPECT_FALSE(loadsAsExactBytes(png.c_str()));
    std::remove(png.c_str());
}

} // namespace
