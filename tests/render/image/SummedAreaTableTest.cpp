// The summed-area table against a numpy brute force (tools/make_sat_reference.py) and the worked cases of its
// filtered lookup: wrapping, bilinear samples, the blend between sample and box, and resizing.
#include "render/image/ImageBuffer.h"
#include "render/image/SummedAreaTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

// A 4 x 4 picture whose texel (x, y) has red x / 4, green y / 4, blue 1 and alpha 1 - (x + y) / 8.
ImageBuffer fourByFour() {
    ImageBuffer image(4, 4, ImageBuffer::kFloat);
    // Alpha runs from 1 at (0, 0) down to 0.25 at (3, 3), so premultiplied and plain colours
    // differ at nearly every texel. All the values are multiples of 1/8 and exact in a float, so
    // the picture itself adds no rounding to the tests.
    image.setHasAlpha(true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, RGBAColor{x / 4.0f, y / 4.0f, 1.0f, 1.0f - (x + y) / 8.0f});
    return image;
}

// The default tolerance suits colours that have passed through floats; sums kept in doubles are
// checked against 1e-9 instead.
void expectColor(const RGBAColor& c, double r, double g, double b, double a, double tolerance = 1e-6) {
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
    EXPECT_NEAR(c.a, a, tolerance);
}

// The premultiplied texel of fourByFour.
RGBAColor premultipliedTexel(int x, int y) {
    // Blue is 1 in the picture, so its premultiplied value is the alpha itself. Texel (2, 2) has a
    // = 1 - 4/8 = 0.5 and gives (0.25, 0.25, 0.5, 0.5).
    const double a = 1.0 - (x + y) / 8.0;
    return RGBAColor{static_cast<float>(a * x / 4.0), static_cast<float>(a * y / 4.0), static_cast<float>(a),
                     static_cast<float>(a)};
}

} // namespace

TEST(SummedAreaTable, BoxesEqualTheBruteForceMean) {
    // The file holds a word, the width and height, the pixels row by row as r g b a, a second word
    // with the number of boxes, and then each box's corners and mean.
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/pictures/sat_reference.txt");
    std::string word;
    int w = 0, h = 0;
    ASSERT_TRUE(in >> word >> w >> h);
    ImageBuffer image(w, h, ImageBuffer::kFloat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // These reads are not checked one by one: a failed stream stays failed, so a file that
            // ends early is caught by the next ASSERT_TRUE.
            RGBAColor c;
            in >> c.r >> c.g >> c.b >> c.a;
            image.setPixel(x, y, c);
        }
    int count = 0;
    ASSERT_TRUE(in >> word >> count);
    // Without a fixed count, a reference file with few boxes or none would let the loop pass while
    // proving little.
    ASSERT_EQ(count, 250);
    SummedAreaTable table(&image, "reference", false);
    for (int i = 0; i < count; ++i) {
        int x0, y0, x1, y1;
        double r, g, b, a;
        ASSERT_TRUE(in >> x0 >> y0 >> x1 >> y1 >> r >> g >> b >> a);
        // Corners are stored as whole 64ths of a texel, which a double holds exactly: 96 stands
        // for 1.5. The result is a mean in doubles, not a sum, hence the tight tolerance below.
        const SummedAreaTable::Sums mean = table.fractionalBoxAverageSums(x0 / 64.0, y0 / 64.0, x1 / 64.0, y1 / 64.0);
        EXPECT_NEAR(mean.r, r, 1e-9) << i;
        EXPECT_NEAR(mean.g, g, 1e-9) << i;
        EXPECT_NEAR(mean.b, b, 1e-9) << i;
        EXPECT_NEAR(mean.a, a, 1e-9) << i;
    }
}

TEST(SummedAreaTable, IntegerBoxes) {
    ImageBuffer image = fourByFour();
    SummedAreaTable table(&image, nullptr, false);
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const RGBAColor t = premultipliedTexel(x, y);
            r += t.r, g += t.g, b += t.b, a += t.a;
        }
    // Both corners of boxAverage are inclusive, so (0, 0, 3, 3) takes in 16 texels and (2, 2, 2,
    // 2) just one. The alphas add up to 16 - 48/8 = 10, a mean of 0.625.
    expectColor(table.boxAverage(0, 0, 3, 3), r / 16, g / 16, b / 16, a / 16);
    const RGBAColor t = premultipliedTexel(2, 2);
    expectColor(table.boxAverage(2, 2, 2, 2), t.r, t.g, t.b, t.a);
    SummedAreaTable::Sums sums;
    // Column 4 is one past the last, and entryAt refuses it by returning false. Entry (3, 3) is
    // the sum over the whole picture.
    EXPECT_FALSE(table.entryAt(4, 0, sums));
    ASSERT_TRUE(table.entryAt(3, 3, sums));
    EXPECT_NEAR(sums.a, a, 1e-9);
}

TEST(SummedAreaTable, LookupsWrapAcrossTheEdges) {
    ImageBuffer image = fourByFour();
    SummedAreaTable table(&image, nullptr, false);
    // Columns 3 and 0 over rows 0 and 1: 5 wraps to 1.
    const RGBAColor right = table.boxAverage(3, 0, 3, 1), left = table.boxAverage(0, 0, 0, 1);
    // averageOver takes edges rather than texel indices: 3 to 5 is two columns wide. The parts on
    // either side of the seam hold two texels each, so their plain mean is the expected colour.
    expectColor(table.averageOver(3, 0, 5, 2), (right.r + left.r) / 2, (right.g + left.g) / 2, (right.b + left.b) / 2,
                (right.a + left.a) / 2, 1e-6);
    // A whole number of turns lands on the same box; huge and infinite coordinates answer at once.
    const RGBAColor once = table.averageOver(1, 1, 3, 3);
    // The shifts are multiples of the picture's size of 4, and doubles hold the shifted
    // coordinates exactly, so wrapping loses nothing.
    expectColor(table.averageOver(1 + 4e6, 1 - 8e6, 3 + 4e6, 3 - 8e6), once.r, once.g, once.b, once.a, 1e-6);
    const double infinity = std::numeric_limits<double>::infinity();
    // No particular colour is expected of such coordinates, only that no infinity or NaN reaches
    // the result.
    const RGBAColor odd = table.averageOver(infinity, -infinity, 1e300, std::nan(""));
    EXPECT_TRUE(std::isfinite(odd.r) && std::isfinite(odd.a));
}

TEST(SummedAreaTable, SmallFootprintsSampleBilinearly) {
    ImageBuffer image = fourByFour();
    SummedAreaTable table(&image, nullptr, false);
    // The centre is 1.25 on both axes. Texel centres lie at halves, so 1.25 - 0.5 = 0.75 puts the
    // sample three quarters of the way from texel 0 to texel 1.
    const RGBAColor c = table.averageOver(1.2, 1.2, 1.3, 1.3);
    // Texels 0 and 1 on each axis with t = 0.75.
    auto mix = [](float p, float q, double t) { return p + (q - p) * t; };
    const RGBAColor t00 = premultipliedTexel(0, 0), t01 = premultipliedTexel(0, 1), t10 = premultipliedTexel(1, 0),
                    t11 = premultipliedTexel(1, 1);
    const double r = mix(mix(t00.r, t01.r, 0.75), mix(t10.r, t11.r, 0.75), 0.75);
    // The inner mixes run along y and the outer one along x. For alpha they give 0.90625 and
    // 0.78125, then 0.8125.
    const double a = mix(mix(t00.a, t01.a, 0.75), mix(t10.a, t11.a, 0.75), 0.75);
    EXPECT_NEAR(c.r, r, 1e-6);
    EXPECT_NEAR(c.a, a, 1e-6);
}

TEST(SummedAreaTable, OneAndAHalfTexelsBlendSampleAndBoxEvenly) {
    ImageBuffer image = fourByFour();
    SummedAreaTable table(&image, nullptr, false);
    const RGBAColor blended = table.averageOver(1.0, 1.0, 2.5, 1.5);
    const RGBAColor box = table.fractionalBoxAverage(1.0, 1.0, 2.5, 1.5);
    // The bilinear sample around the centre (1.75, 1.25): columns 1 and 2 with t = 0.25, rows 0 and 1 with t = 0.75.
    auto mix = [](double p, double q, double t) { return p + (q - p) * t; };
    // The weights differ per axis here, so a swap of x and y would show in the colours' positions:
    // rows are mixed first to 0.78125 and 0.65625, then columns to 0.75.
    const double sampleA = mix(mix(premultipliedTexel(1, 0).a, premultipliedTexel(1, 1).a, 0.75),
                               mix(premultipliedTexel(2, 0).a, premultipliedTexel(2, 1).a, 0.75), 0.25);
    // The box half comes from the table itself, so this checks only the blend; the box averages
    // have their own test against the reference file.
    EXPECT_NEAR(blended.a, 0.5 * box.a + 0.5 * sampleA, 1e-6);
}

TEST(SummedAreaTable, ClearRegionsHaveNoColourAndChannelCodes) {
    ImageBuffer image(2, 2, ImageBuffer::kFloat);
    // Premultiplied, this white would still leave 0.00001 in each colour. The lookup must return
    // exactly zero red at so small an alpha, yet keep the alpha.
    image.fill(RGBAColor{1.0f, 1.0f, 1.0f, 0.00001f});
    image.setHasAlpha(true);
    SummedAreaTable table(&image, "clear", false);
    const RGBAColor c = table.averageOver(0, 0, 2, 2);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_NEAR(c.a, 0.00001f, 1e-9);

    float value = 0;
    const RGBAColor grey{0.5f, 0.25f, 1.0f, 0.4f};
    // With an alpha channel, code 4 reads alpha and code 5 its complement, 1 - 0.4 = 0.6. Code 6
    // is out of range and reports -1.
    EXPECT_EQ(table.channelValue(grey, 4, value), 0);
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_EQ(table.channelValue(grey, 5, value), 0);
    EXPECT_FLOAT_EQ(value, 0.6f);
    EXPECT_EQ(table.channelValue(grey, 6, value), -1);
    ImageBuffer opaque(1, 1, ImageBuffer::kFloat);
    SummedAreaTable plain(&opaque, nullptr, false);
    // The same colour and code now give the luminance, 0.41025, because this table's picture has
    // no alpha channel: the table decides, not the colour passed in.
    plain.channelValue(grey, 4, value);
    EXPECT_FLOAT_EQ(value, 0.299f * 0.5f + 0.587f * 0.25f + 0.114f);
    plain.channelValue(grey, 3, value);
    EXPECT_EQ(value, 1.0f);
}

TEST(SummedAreaTable, DeferredBuildAndResize) {
    auto* held = new ImageBuffer(fourByFour());
    SummedAreaTable table(held, "deferred", true);
    int w = 0, h = 0;
    // The size is asked for before any lookup, so it must be right whether or not the sums exist
    // yet.
    EXPECT_EQ(table.getSize(w, h), 0);
    EXPECT_EQ(w, 4);
    expectColor(table.boxAverage(2, 2, 2, 2), premultipliedTexel(2, 2).r, premultipliedTexel(2, 2).g,
                premultipliedTexel(2, 2).b, premultipliedTexel(2, 2).a);
    EXPECT_STREQ(table.name(), "deferred");

    const ImageBuffer source = fourByFour();
    const auto half = SummedAreaTable::resizeImage(source, 2, 2);
    ASSERT_EQ(half->width(), 2);
    RGBAColor c;
    half->getPixel(1, 0, c);
    const RGBAColor expected = [] {
        RGBAColor sum{};
        // Pixel (1, 0) of the half-size picture covers columns 2 and 3 of rows 0 and 1. The
        // expected values are premultiplied, with alpha (0.75 + 0.625 + 0.625 + 0.5) / 4 = 0.625.
        for (const auto& [x, y] : {std::pair{2, 0}, {3, 0}, {2, 1}, {3, 1}}) {
            const RGBAColor t = premultipliedTexel(x, y);
            sum.r += t.r / 4, sum.g += t.g / 4, sum.b += t.b / 4, sum.a += t.a / 4;
        }
        return sum;
    }();
    expectColor(c, expected.r, expected.g, expected.b, expected.a);

    // A table over no picture has no width, getSize reports -1, and lookups give a clear colour
    // instead of failing.
    SummedAreaTable empty(static_cast<ImageBuffer*>(nullptr), nullptr, false);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.getSize(w, h), -1);
    expectColor(empty.averageOver(0, 0, 1, 1), 0, 0, 0, 0);
}
