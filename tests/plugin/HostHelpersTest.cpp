// The effect's host helpers: transforms, world pixels, the layer copy, the about text and blur sample times.
#include "plugin/effect/AboutBox.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/RenderCommand.h"
#include "plugin/effect/WorldPixels.h"
#include "plugin/effect/WorldToImage.h"
#include "render/image/ImageBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using hostsdk::HostWorld;
using hostsdk::PixelFormat;

namespace {

struct MatrixCase {
    double x, y, z;
    int width, height;
    double expectX, expectY, expectZ;
};

TEST(HostHelpers, HostTranslationsMoveToTheCompositionCentreWithYUp) {
    const MatrixCase cases[] = {
        {0, 0, 0, 640, 480, -320, 240, 0},
        {100, 50, 30, 640, 480, -220, 190, -30},
        {0, 0, 0, 641, 480, -320.5, 240, 0}, // an odd width keeps the half pixel
    };
    for (const MatrixCase& c : cases) {
        Matrix4 host;
        host.m[3][0] = c.x;
        host.m[3][1] = c.y;
        host.m[3][2] = c.z;
        const Matrix4 scene = convertHostMatrix(host, c.width, c.height, 1.0);
        EXPECT_DOUBLE_EQ(scene.m[3][0], c.expectX);
        EXPECT_DOUBLE_EQ(scene.m[3][1], c.expectY);
        EXPECT_DOUBLE_EQ(scene.m[3][2], c.expectZ);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(scene.m[r][k], r == k ? 1.0 : 0.0) << r << k;
    }
}

TEST(HostHelpers, HostRotationsAreSeenThroughTheAxisFlipAndXTakesThePixelAspect) {
    Matrix4 host;
    double n = 1.0;
    for (auto& row : host.m)
        for (double& v : row) v = n++;
    const Matrix4 scene = convertHostMatrix(host, 0, 0, 2.0);
    const double sign[3][3] = {{1, -1, -1}, {-1, 1, 1}, {-1, 1, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(scene.m[r][c], sign[r][c] * host.m[r][c] * (c == 0 ? 2.0 : 1.0)) << r << c;
}

// The conversion skips building and multiplying out the pixel-aspect scale; every element must still be
// the general product's bit for bit: the sign of each zero, and a NaN or an infinity spreading along its row.
TEST(HostHelpers, HostConversionEqualsTheGeneralProductWithTheScaleBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double rows[][4] = {
        {0.0, -0.0, 0.0, 0.0},  {-0.0, -0.0, -0.0, -0.0}, {0.25, -0.0, 0.5, -0.0},
        {-0.0, 0.0, -0.0, 1.0}, {1e-310, -3.5, 7.0, 0.0}, {inf, 0.0, -0.0, 0.0},
        {0.0, nan, 0.0, 0.0},   {-2.0, 0.0, -inf, -0.0},  {320.5, 240.25, -800.0, 1.0},
    };
    const double scales[] = {1.0, 0.9, 2.0, -1.0, 0.0};
    const int sizes[][2] = {{640, 480}, {641, 0}, {0, 0}};
    int tried = 0;
    for (const auto& first : rows)
        for (const auto& second : rows)
            for (const double scale : scales)
                for (const auto& size : sizes) {
                    Matrix4 host;
                    std::memcpy(host.m[0], first, sizeof first);
                    std::memcpy(host.m[1], second, sizeof second);
                    std::memcpy(host.m[2], first, sizeof first);
                    std::memcpy(host.m[3], second, sizeof second);
                    // The product as the scene's matrices spell it out.
                    Matrix4 flipped = host;
                    flipped.m[3][0] = flipped.m[3][0] - size[0] * 0.5;
                    flipped.m[3][1] = size[1] * 0.5 - flipped.m[3][1];
                    flipped.m[3][2] = -flipped.m[3][2];
                    flipped.m[0][1] = -flipped.m[0][1];
                    flipped.m[0][2] = -flipped.m[0][2];
                    flipped.m[1][0] = -flipped.m[1][0];
                    flipped.m[2][0] = -flipped.m[2][0];
                    Matrix4 scaleMatrix, expected;
                    scaleMatrix.makeScale(scale, 1.0, 1.0);
                    Matrix4::multiply(expected, flipped, scaleMatrix);
                    const Matrix4 got = convertHostMatrix(host, size[0], size[1], scale);
                    for (int r = 0; r < 4; ++r)
                        for (int c = 0; c < 4; ++c) {
                            const bool bothNaN = std::isnan(got.m[r][c]) && std::isnan(expected.m[r][c]);
                            if (bothNaN) continue;
                            EXPECT_EQ(std::memcmp(&got.m[r][c], &expected.m[r][c], sizeof(double)), 0)
                                << "element " << r << c << ": " << got.m[r][c] << " against " << expected.m[r][c];
                        }
                    ++tried;
                }
    EXPECT_EQ(tried, 9 * 9 * 5 * 3);
}

// A world of width x height in the format, its rows padded by 12 bytes.
struct TestWorld {
    std::vector<unsigned char> bytes;
    HostWorld world;
    TestWorld(int width, int height, PixelFormat format) {
        world.width = width;
        world.height = height;
        world.format = format;
        world.rowBytes = static_cast<int64_t>(width) * hostsdk::bytesPerPixel(format) + 12;
        bytes.assign(static_cast<size_t>(world.rowBytes) * height, 0xEE);
        world.data = bytes.data();
    }
};

TEST(HostHelpers, WorldPixelsReadAndWriteInEachFormat) {
    TestWorld byteWorld(3, 2, PixelFormat::Argb8);
    unsigned char* p = byteWorld.bytes.data() + byteWorld.world.rowBytes + 2 * 4;
    const unsigned char argb[4] = {255, 255, 0, 128};
    std::memcpy(p, argb, 4);
    const RGBAColor read = readWorldPixel(byteWorld.world.data, byteWorld.world.rowBytes, PixelFormat::Argb8, 2, 1);
    EXPECT_FLOAT_EQ(read.r, 1.0f);
    EXPECT_FLOAT_EQ(read.g, 0.0f);
    EXPECT_NEAR(read.b, 0.50196, 1e-5);
    EXPECT_FLOAT_EQ(read.a, 1.0f);

    struct WriteCase {
        PixelFormat format;
        float value;
        double stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WriteCase cases[] = {
        {PixelFormat::Argb8, 0.5f, 127},    {PixelFormat::Argb8, 1.5f, 255},    {PixelFormat::Argb8, -0.5f, 0},
        {PixelFormat::Argb8, nan, 0},       {PixelFormat::Argb16, 1.0f, 32768}, {PixelFormat::Argb16, 1.5f, 32768},
        {PixelFormat::Argb16, 0.5f, 16384}, {PixelFormat::Argb32f, 1.5f, 1.5},  {PixelFormat::Argb32f, 0.25f, 0.25},
    };
    for (const WriteCase& c : cases) {
        TestWorld world(3, 2, c.format);
        writeWorldPixel(world.world.data, world.world.rowBytes, c.format, 1, 1, RGBAColor{c.value, 0, 0, 1});
        const unsigned char* pixel = world.bytes.data() + world.world.rowBytes + hostsdk::bytesPerPixel(c.format);
        double red = 0;
        if (c.format == PixelFormat::Argb8) red = pixel[1];
        if (c.format == PixelFormat::Argb16) {
            uint16_t v;
            std::memcpy(&v, pixel + 2, 2);
            red = v;
        }
        if (c.format == PixelFormat::Argb32f) {
            float v;
            std::memcpy(&v, pixel + 4, 4);
            red = v;
        }
        EXPECT_EQ(red, c.stored) << static_cast<int>(c.format) << " " << c.value;
        // Nothing is written beside the pixel: the row's padding and its neighbours keep the pattern.
        EXPECT_EQ(world.bytes[0], 0xEE);
        EXPECT_EQ(world.bytes[static_cast<size_t>(world.world.rowBytes) * 2 - 1], 0xEE);
        const RGBAColor back = readWorldPixel(world.world.data, world.world.rowBytes, c.format, 1, 1);
        if (c.format != PixelFormat::Argb8) {
            EXPECT_NEAR(back.a, 1.0f, 1e-6);
        }
    }
}

// The row forms run several pixels a step: for every run length up to past a step and every awkward value
// (NaN, infinities, values a hair below k/255, above 1) they store exactly what the pixel forms store, and read
// back the same values.
TEST(HostHelpers, WorldRowsConvertExactlyAsSinglePixelsDo) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {
        0.0f, 1.0f, 0.5f, 1.5f, -0.25f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), std::nextafter(1.0f, 0.0f),
        1e-9f};
    for (int k = 0; k <= 255; ++k) {
        values.push_back(k / 255.0f);
        values.push_back(std::nextafter(k / 255.0f, 0.0f));
        values.push_back(std::nextafter(std::nextafter(k / 255.0f, 0.0f), 0.0f));
        values.push_back(std::nextafter(k / 255.0f, 1.0f));
        values.push_back(k / 32768.0f * 128.0f);
    }
    for (PixelFormat format : {PixelFormat::Argb8, PixelFormat::Argb16, PixelFormat::Argb32f}) {
        // Wide rows reach the eight-pixel steps the copy takes where the processor has them.
        for (int count : {1, 2, 3, 4, 5, 7, 9, 16, 17, 31}) {
            for (size_t start = 0; start < values.size(); start += 4 * static_cast<size_t>(count)) {
                std::vector<RGBAColor> pixels(static_cast<size_t>(count));
                for (int x = 0; x < count; ++x) {
                    float* channels = &pixels[static_cast<size_t>(x)].r;
                    for (int c = 0; c < 4; ++c) channels[c] = values[(start + 4 * x + c) % values.size()];
                }
                TestWorld byRow(count, 1, format), byPixel(count, 1, format);
                writeWorldRow(byRow.world.data, format, pixels.data(), count);
                for (int x = 0; x < count; ++x)
                    writeWorldPixel(byPixel.world.data, byPixel.world.rowBytes, format, x, 0, pixels[x]);
                ASSERT_EQ(byRow.bytes, byPixel.bytes) << static_cast<int>(format) << " " << count << " " << start;
                std::vector<RGBAColor> back(static_cast<size_t>(count));
                readWorldRow(byRow.world.data, format, back.data(), count);
                for (int x = 0; x < count; ++x) {
                    const RGBAColor one = readWorldPixel(byRow.world.data, byRow.world.rowBytes, format, x, 0);
                    // The row form multiplies in floats, the pixel form in doubles: they may part by an ulp.
                    const float* got = &back[x].r;
                    const float* want = &one.r;
                    for (int c = 0; c < 4; ++c) {
                        const bool same = got[c] == want[c] || (std::isnan(got[c]) && std::isnan(want[c])) ||
                                          std::nextafter(got[c], want[c]) == want[c];
                        EXPECT_TRUE(same) << static_cast<int>(format) << " " << x << " " << got[c] << " " << want[c];
                    }
                }
            }
        }
    }
}

// A 4 x 2 world whose pixel (x, y) has red x and green y in 1/255 steps (16 bits cut them to 1/256 of a step).
TestWorld numberedWorld(PixelFormat format) {
    TestWorld world(4, 2, format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            writeWorldPixel(world.world.data, world.world.rowBytes, format, x, y,
                            RGBAColor{x / 255.0f, y / 255.0f, 0.0f, 1.0f});
    return world;
}

void expectShiftedCopy(const ImageBuffer& image, int shift, const char* what) {
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < 4; ++c) {
            RGBAColor pixel;
            image.getPixel(c, row, pixel);
            // Image rows run bottom-up: image row 0 is the world's last row.
            EXPECT_NEAR(pixel.r * 255.0f, static_cast<float>((c - shift + 4) % 4), 0.01) << what << c << row;
            EXPECT_NEAR(pixel.g * 255.0f, static_cast<float>(1 - row), 0.01) << what << c << row;
        }
    }
}

TEST(HostHelpers, ALayerCopyFlipsItsRowsAndWrapsItsOffsets) {
    for (PixelFormat format : {PixelFormat::Argb8, PixelFormat::Argb16, PixelFormat::Argb32f}) {
        const TestWorld world = numberedWorld(format);
        struct OffsetCase {
            double x, y;
            int shift;
        };
        const double inf = std::numeric_limits<double>::infinity();
        const OffsetCase cases[] = {
            {0.0, 0.0, 0}, {0.5, 0.0, 2},          {-0.25, 0.0, 3}, {1e12, 0.0, 0},
            {2.5, 0.0, 2}, {std::nan(""), 0.0, 0}, {inf, 0.0, 0},
        };
        for (const OffsetCase& c : cases) {
            std::unique_ptr<ImageBuffer> image = copyWorldToImage(world.world, format, "|ExtMap1", c.x, c.y, false);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->hasAlpha());
            EXPECT_TRUE(image->hasTransparency());
            expectShiftedCopy(*image, c.shift, "offset ");
        }
        // A vertical offset of a whole height wraps back onto itself.
        expectShiftedCopy(*copyWorldToImage(world.world, format, "m", 0.0, 1.0, false), 0, "whole height ");
    }
}

// The host's next picture is copied into the memory of the one it replaces: every pixel and both flags are written
// again, so the copy equals a fresh one; a picture of another size or kind is let go.
TEST(HostHelpers, ALayerCopyFillsAGivenPictureOfItsSizeAsAFreshOne) {
    const TestWorld world = numberedWorld(PixelFormat::Argb8);
    for (const double offset : {0.0, 0.37}) {
        const std::unique_ptr<ImageBuffer> fresh =
            copyWorldToImage(world.world, PixelFormat::Argb8, "|ExtMap2", offset, 0.0, false);
        ASSERT_NE(fresh, nullptr);
        auto used = std::make_unique<ImageBuffer>(4, 2, ImageBuffer::kFloat);
        used->fill(RGBAColor{0.9f, 0.8f, 0.7f, 1.0f});
        used->setPath("|ExtMap9");
        const void* memory = used->pixelData();
        const std::unique_ptr<ImageBuffer> refilled =
            copyWorldToImage(world.world, PixelFormat::Argb8, "|ExtMap2", offset, 0.0, false, std::move(used));
        ASSERT_NE(refilled, nullptr);
        EXPECT_EQ(refilled->pixelData(), memory);
        EXPECT_EQ(std::memcmp(refilled->pixelData(), fresh->pixelData(), 4 * 2 * sizeof(RGBAColor)), 0) << offset;
        EXPECT_STREQ(refilled->name(), "|ExtMap2");
        EXPECT_TRUE(refilled->hasAlpha() && refilled->hasTransparency());
    }
    const struct { int width, height, format; } others[] = {{2, 4, ImageBuffer::kFloat}, {4, 2, ImageBuffer::kByte}};
    for (const auto& kind : others) {
        auto other = std::make_unique<ImageBuffer>(kind.width, kind.height, kind.format);
        const void* memory = other->pixelData();
        const std::unique_ptr<ImageBuffer> copy =
            copyWorldToImage(world.world, PixelFormat::Argb8, "m", 0.0, 0.0, false, std::move(other));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->pixelData(), memory);
        EXPECT_EQ(copy->format(), ImageBuffer::kFloat);
        expectShiftedCopy(*copy, 0, "another picture ");
    }
}

TEST(HostHelpers, WorldsThatCannotBeReadGiveNoPicture) {
    TestWorld world(4, 2, PixelFormat::Argb8);
    HostWorld noPixels = world.world;
    noPixels.data = nullptr;
    HostWorld shortRows = world.world;
    shortRows.rowBytes = 8;
    HostWorld huge = world.world;
    huge.width = hostsdk::kMaxWorldSide + 1;
    for (const HostWorld& bad : {noPixels, shortRows, huge})
        EXPECT_EQ(copyWorldToImage(bad, PixelFormat::Argb8, "m", 0.0, 0.0, false), nullptr);
    // The rows are long enough for bytes, not for floats.
    EXPECT_EQ(copyWorldToImage(world.world, PixelFormat::Argb32f, "m", 0.0, 0.0, false), nullptr);
}

TEST(HostHelpers, TheAboutTextIsCutToItsFieldNeverPastIt) {
    char field[64 + 16];
    std::memset(field, '#', sizeof field);
    writeAboutText(field, 64, "libkinemora_effect.so");
    EXPECT_EQ(std::strlen(field), 63u);
    EXPECT_EQ(std::strncmp(field, "Kinemora, v", 11), 0);
    for (size_t i = 64; i < sizeof field; ++i) EXPECT_EQ(field[i], '#') << i;
    // A cut never splits a character: the name's two-byte letters are kept whole or left out.
    char wide[40];
    for (size_t size = 1; size <= sizeof wide; ++size) {
        writeAboutText(wide, size, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
        const size_t length = std::strlen(wide);
        ASSERT_LT(length, size);
        if (length > 0) {
            EXPECT_NE(static_cast<unsigned char>(wide[length - 1]) & 0xE0, 0xC0) << size;
        }
    }
    char full[hostsdk::kReplyMessageSize];
    writeAboutText(full, sizeof full, "libkinemora_effect.so");
    EXPECT_NE(std::strstr(full, "\r\rPlug-in Name: libkinemora_effect.so"), nullptr);
}

TEST(HostHelpers, ThePluginsFileNameHasNoFolder) {
    char name[kPluginFileNameSize];
    pluginFileName(name, sizeof name);
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_EQ(std::strchr(name, '/'), nullptr);
    char tiny[4];
    pluginFileName(tiny, sizeof tiny);
    EXPECT_EQ(std::strlen(tiny), 3u);
}

TEST(HostHelpers, BlurSampleTimesStayInsideTheHostsRange) {
    EXPECT_EQ(sampleTime(0, 4, 0.5, 0.0, 100, 1200), 1200);
    EXPECT_EQ(sampleTime(3, 4, 0.5, 0.0, 100, 1200), 1237); // 37.5 is cut, not rounded
    EXPECT_EQ(sampleTime(3, 4, 0.5, 0.0, int64_t{1} << 40, 0), (int64_t{3} << 40) * 0.5 / 4);
    EXPECT_EQ(sampleTime(3, 4, 1.0, 0.0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()),
              9223372036854774784);
    EXPECT_EQ(sampleTime(1, 2, 1.0, -4.0, std::numeric_limits<int64_t>::max(), 0), std::numeric_limits<int64_t>::min());
}

} // namespace
