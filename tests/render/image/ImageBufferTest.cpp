// The image class on small in-memory pictures: clamped pixel access, the byte conversions, the sticky
// transparency flag and the whole-image operations with their worked cases.
#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "render/image/TiledPixelStore.h"

#include <gtest/gtest.h>

namespace {

// Exercises ImageBuffer on pictures small enough to work out by hand, from pixel access and format
// conversion to compositing, cropping, resampling and 8-bit output. Most tests write with
// setPixel, run one operation and read back through pixelOf, which drops getPixel's return code;
// expectColor then allows for float rounding. Where the stored layout matters, the tests look at
// raw bytes instead. Many operations change the image they are called on, so a test that needs the
// input twice copies it first.
RGBAColor rgba(float r, float g, float b, float a) {
    return RGBAColor{r, g, b, a};
}

// EXPECT rather than ASSERT lets one wrong pixel report all its wrong channels at once.
void expectColor(const RGBAColor& c, float r, float g, float b, float a, float tolerance = 1e-6f) {
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
    EXPECT_NEAR(c.a, a, tolerance);
}

RGBAColor pixelOf(const ImageBuffer& image, int x, int y) {
    RGBAColor c;
    image.getPixel(x, y, c);
    return c;
}

// Pixel (x, y) gets a colour that names its position.
void paintCoordinates(ImageBuffer& image) {
    // Pixel (9, 99) becomes red 0.009 and green 0.099, so a pixel that has moved still tells where
    // it came from.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, rgba(x / 1000.0f, y / 1000.0f, 0.25f, 1.0f));
}

} // namespace

TEST(ImageBuffer, EmptyImageReportsNoSize) {
    ImageBuffer image;
    EXPECT_EQ(image.width(), -1);
    EXPECT_EQ(image.format(), ImageBuffer::kNone);
    // Starting from 0 shows that getSize writes -1 into its arguments even when it reports
    // failure.
    int w = 0, h = 0;
    EXPECT_EQ(image.getSize(w, h), -1);
    EXPECT_EQ(w, -1);
    RGBAColor c;
    EXPECT_EQ(image.getPixel(0, 0, c), -1);
    EXPECT_EQ(image.setPixel(0, 0, c), -1);
    EXPECT_EQ(image.flipVertical(), -1);
    EXPECT_EQ(image.pixelData(), nullptr);
}

TEST(ImageBuffer, AllocateRejectsUnknownFormatAndSmallLimit) {
    ImageBuffer image;
    EXPECT_ANY_THROW(image.allocate(4, 4, 2));
    // The picture needs 1000 * 1000 * 16 = 16,000,000 bytes, more than either limit. A limit of
    // 500,000 makes allocate throw; with 2,048,000 the pixels go to a tiled store that keeps at
    // most 25 tiles resident.
    EXPECT_ANY_THROW(image.allocate(1000, 1000, ImageBuffer::kFloat, nullptr, 500000));
    image.allocate(1000, 1000, ImageBuffer::kFloat, nullptr, 2048000);
    ASSERT_NE(image.store()->tiles(), nullptr);
    EXPECT_EQ(image.store()->tiles()->maxResident(), 25);
    // A tiled image has no single block of pixels to point to, so code that uses pixelData must be
    // ready for null.
    EXPECT_EQ(image.pixelData(), nullptr);
    // Below the limit the pixels stay in memory.
    ImageBuffer small(100, 100, ImageBuffer::kFloat, nullptr, 2048000);
    EXPECT_NE(small.pixelData(), nullptr);
}

TEST(ImageBuffer, PixelAccessClampsAndReports) {
    ImageBuffer image(10, 10, ImageBuffer::kFloat);
    paintCoordinates(image);
    RGBAColor c;
    // The position is clamped to (0, 3) and that pixel is still delivered; -1 only tells that it
    // lay outside. Writing works the same way: (10, 10) lands on (9, 9).
    EXPECT_EQ(image.getPixel(-5, 3, c), -1);
    expectColor(c, 0.0f, 0.003f, 0.25f, 1.0f);
    EXPECT_EQ(image.getPixel(4, 3, c), 0);
    EXPECT_EQ(image.setPixel(10, 10, rgba(1, 1, 1, 1)), -1);
    expectColor(pixelOf(image, 9, 9), 1, 1, 1, 1);
}

TEST(ImageBuffer, ByteStoreConvertsBySystemRules) {
    ImageBuffer image(2, 1, ImageBuffer::kByte);
    // Writing does not cut off fractions: 0.5 becomes 128 and 0.999 becomes 255, where truncating
    // 127.5 and 254.7 would give 127 and 254. Values outside 0 to 1 are clamped first.
    image.setPixel(0, 0, rgba(1.0f, 0.5f, 0.0f, 1.0f));
    image.setPixel(1, 0, rgba(1.2f, -0.1f, 0.999f, 1.0f));
    const auto* bytes = static_cast<const uint8_t*>(image.pixelData());
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
    EXPECT_EQ(bytes[4], 255);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 255);
    const RGBAColor c = pixelOf(image, 0, 0);
    // Bytes are read with the factor 0.00392157, slightly more than 1 / 255, so 255 comes back a
    // little above 1.
    EXPECT_FLOAT_EQ(c.r, 1.0000002f);
    EXPECT_FLOAT_EQ(c.g, 0.5019608f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // Every byte survives a read and a write.
    ImageBuffer all(256, 1, ImageBuffer::kByte);
    // The bytes are set directly, past setPixel, so the round trip starts from exact values. It
    // includes 255, which reads as more than 1 and must not wrap to 0.
    auto* raw = static_cast<uint8_t*>(all.pixelData());
    for (int i = 0; i < 256; ++i) raw[i * 4] = static_cast<uint8_t>(i);
    for (int i = 0; i < 256; ++i) all.setPixel(i, 0, pixelOf(all, i, 0));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(raw[i * 4], i);
}

TEST(ImageBuffer, TransparencyIsSticky) {
    ImageBuffer image(2, 2, ImageBuffer::kFloat);
    EXPECT_FALSE(image.hasTransparency());
    image.setPixel(0, 0, rgba(1, 1, 1, 0.99f));
    EXPECT_TRUE(image.hasTransparency());
    // Overwriting the only transparent pixel does not lower the flag: setPixel raises it but does
    // not look at the rest of the picture.
    image.setPixel(0, 0, rgba(1, 1, 1, 1));
    EXPECT_TRUE(image.hasTransparency());
    image.detectTransparency(); // without alpha the flag is cleared
    EXPECT_FALSE(image.hasTransparency());
    image.setHasAlpha(true);
    image.setPixel(1, 1, rgba(0, 0, 0, 0.5f));
    // With the flag cleared by hand, only a search through the pixels can find the 0.5 at (1, 1)
    // and raise it again.
    image.setHasTransparency(false);
    image.detectTransparency();
    EXPECT_TRUE(image.hasTransparency());
}

TEST(ImageBuffer, InitialPixelsAreCopied) {
    const float pixels[8] = {0.1f, 0.2f, 0.3f, 1.0f, 0.4f, 0.5f, 0.6f, 0.5f};
    ImageBuffer image(2, 1, ImageBuffer::kFloat, pixels);
    expectColor(pixelOf(image, 1, 0), 0.4f, 0.5f, 0.6f, 0.5f);
    EXPECT_FALSE(image.hasTransparency()); // no alpha channel claimed
}

TEST(ImageBuffer, PremultiplyLeavesOpaquePixels) {
    ImageBuffer image(2, 1, ImageBuffer::kFloat);
    image.setPixel(0, 0, rgba(1.5f, 0.5f, 0.25f, 1.0f)); // above 1 stays, alpha 1 is not written
    // Colour is multiplied by alpha, 0.8 * 0.5 = 0.4, while alpha itself stays.
    image.setPixel(1, 0, rgba(0.8f, 0.4f, 0.2f, 0.5f));
    image.premultiplyAlpha();
    expectColor(pixelOf(image, 0, 0), 1.5f, 0.5f, 0.25f, 1.0f);
    expectColor(pixelOf(image, 1, 0), 0.4f, 0.2f, 0.1f, 0.5f);
}

TEST(ImageBuffer, UnpremultiplyLimitsToOne) {
    ImageBuffer image(3, 1, ImageBuffer::kFloat);
    image.setPixel(0, 0, rgba(0.4f, 0.2f, 0.0f, 0.5f));
    // 0.4 / 0.3 = 1.33 is limited to 1, and 0.2 / 0.3 stays 0.667. The next pixel has alpha 0 and
    // keeps its colour, since there is nothing to divide by.
    image.setPixel(1, 0, rgba(0.4f, 0.2f, 0.0f, 0.3f));
    image.setPixel(2, 0, rgba(0.4f, 0.2f, 0.0f, 0.0f));
    image.unpremultiplyAlpha();
    expectColor(pixelOf(image, 0, 0), 0.8f, 0.4f, 0.0f, 0.5f);
    expectColor(pixelOf(image, 1, 0), 1.0f, 0.6666667f, 0.0f, 0.3f, 1e-5f);
    expectColor(pixelOf(image, 2, 0), 0.4f, 0.2f, 0.0f, 0.0f);
}

TEST(ImageBuffer, CompositeOverBackground) {
    ImageBuffer top(1, 2, ImageBuffer::kFloat), background(1, 2, ImageBuffer::kFloat);
    top.fill(rgba(1.0f, 0.0f, 0.0f, 0.25f));
    background.setPixel(0, 0, rgba(0.0f, 0.0f, 1.0f, 1.0f));
    background.setPixel(0, 1, rgba(0.0f, 1.0f, 0.0f, 0.5f));
    ImageBuffer straight(top);
    // With true the top colour is first multiplied by its alpha: red is 0.25 * 1 and the
    // background shows through with 0.75.
    ASSERT_EQ(straight.compositeOver(background, true, false), 0);
    expectColor(pixelOf(straight, 0, 0), 0.25f, 0.0f, 0.75f, 1.0f);
    // The background's colour is not multiplied by its own alpha: green is 0.75 * 1, and alpha is
    // 0.25 + 0.75 * 0.5 = 0.625.
    expectColor(pixelOf(straight, 0, 1), 0.25f, 0.75f, 0.0f, 0.625f);
    EXPECT_TRUE(straight.hasTransparency());
    ImageBuffer flipped(top);
    flipped.compositeOver(background, false, true); // premultiplied top, background upside down
    // Red is added in full because the top counts as premultiplied, and row 0 now meets the
    // background's row 1.
    expectColor(pixelOf(flipped, 0, 0), 1.0f, 0.75f, 0.0f, 0.625f);
    expectColor(pixelOf(flipped, 0, 1), 1.0f, 0.0f, 0.75f, 1.0f);

    ImageBuffer other(2, 2, ImageBuffer::kFloat);
    // Images of different size are refused, and the top image keeps its pixels.
    EXPECT_EQ(top.compositeOver(other, true, false), -1);
    expectColor(pixelOf(top, 0, 0), 1.0f, 0.0f, 0.0f, 0.25f);
}

TEST(ImageBuffer, CompositeAndFlattenOntoColor) {
    ImageBuffer image(1, 1, ImageBuffer::kFloat);
    image.setPixel(0, 0, rgba(0.8f, 0.4f, 0.0f, 0.5f));
    const float white[3] = {1.0f, 1.0f, 1.0f};
    // The result is a new image and the source stays as it was. Red is 0.8 * 0.5 + 0.5 * 1 = 0.9,
    // green 0.4 * 0.5 + 0.5 = 0.7, and the result is opaque.
    const auto flat = image.flattenOntoColor(white, true);
    expectColor(pixelOf(*flat, 0, 0), 0.9f, 0.7f, 0.5f, 1.0f);
    expectColor(pixelOf(image, 0, 0), 0.8f, 0.4f, 0.0f, 0.5f);
    // This one works in place, and false takes the colour as premultiplied: red stays 0.8, blue is
    // 0 + 0.5 * 1, alpha 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_EQ(image.compositeOverColor(rgba(0.0f, 0.0f, 1.0f, 0.5f), false), 0);
    expectColor(pixelOf(image, 0, 0), 0.8f, 0.4f, 0.5f, 0.75f);
}

TEST(ImageBuffer, CropMovesInsideAndFlips) {
    ImageBuffer image(10, 100, ImageBuffer::kFloat);
    paintCoordinates(image);
    // A size of 0 asks for the full width or height, and the negative corner is moved to 0.
    const auto whole = image.crop(-3, -3, 0, 0, false);
    ASSERT_EQ(whole->width(), 10);
    ASSERT_EQ(whole->height(), 100);
    expectColor(pixelOf(*whole, 9, 99), 0.009f, 0.099f, 0.25f, 1.0f);
    // Rows 90 to 109 would run past the last row, 99, so the window keeps its height and moves up
    // to rows 80 to 99.
    const auto low = image.crop(0, 90, 10, 20, false);
    ASSERT_EQ(low->height(), 20);
    EXPECT_FLOAT_EQ(pixelOf(*low, 0, 0).g, 0.080f);
    EXPECT_FLOAT_EQ(pixelOf(*low, 0, 19).g, 0.099f);
    // The window covers columns 2 to 4 and rows 5 to 8. Flipping reverses the rows only, so the
    // first row is source row 8 and the columns keep their order.
    const auto flipped = image.crop(2, 5, 3, 4, true);
    expectColor(pixelOf(*flipped, 0, 0), 0.002f, 0.008f, 0.25f, 1.0f);
    expectColor(pixelOf(*flipped, 2, 3), 0.004f, 0.005f, 0.25f, 1.0f);
}

TEST(ImageBuffer, FlipVerticalInBothFormats) {
    for (const int format : {ImageBuffer::kFloat, ImageBuffer::kByte}) {
        // An odd number of rows includes the middle one, which has to stay where it is.
        ImageBuffer image(2, 3, format);
        image.setPixel(1, 0, rgba(1, 0, 0, 1));
        image.setPixel(1, 1, rgba(0, 1, 0, 1));
        image.setPixel(1, 2, rgba(0, 0, 1, 1));
        ASSERT_EQ(image.flipVertical(), 0);
        EXPECT_GT(pixelOf(image, 1, 0).b, 0.99f);
        EXPECT_GT(pixelOf(image, 1, 1).g, 0.99f);
        EXPECT_GT(pixelOf(image, 1, 2).r, 0.99f);
    }
}

TEST(ImageBuffer, ResampleAveragesAndSpreads) {
    ImageBuffer source(2, 2, ImageBuffer::kFloat);
    source.setPixel(0, 0, rgba(1, 0, 0, 1));
    source.setPixel(1, 0, rgba(0, 1, 0, 1));
    source.setPixel(0, 1, rgba(0, 0, 1, 1));
    source.setPixel(1, 1, rgba(1, 1, 1, 0));
    ImageBuffer one(1, 1, ImageBuffer::kFloat);
    source.resampleInto(one);
    // Each channel is a plain average of the four pixels, and colour is not weighted by alpha: the
    // clear white pixel counts in full, giving red (1 + 0 + 0 + 1) / 4.
    expectColor(pixelOf(one, 0, 0), 0.5f, 0.5f, 0.5f, 0.75f);
    EXPECT_TRUE(one.hasTransparency());
    ImageBuffer four(4, 4, ImageBuffer::kFloat);
    source.resampleInto(four);
    // Enlarged twofold, each source pixel fills a 2 x 2 block, so (2, 1) shows source pixel (1,
    // 0).
    expectColor(pixelOf(four, 2, 1), 0, 1, 0, 1);
    expectColor(pixelOf(four, 3, 3), 1, 1, 1, 0);
    expectColor(pixelOf(four, 0, 3), 0, 0, 1, 1);
}

TEST(ImageBuffer, CopyConvertsFormatAndKeepsAuxPlane) {
    ImageBuffer source(3, 2, ImageBuffer::kFloat);
    source.setPath("C:\\art\\logo.png");
    source.setHasAlpha(true);
    source.setPixel(2, 1, rgba(0.5f, 0.25f, 1.0f, 0.5f));
    source.allocateAuxPlane();
    // This value lies outside the range of a colour and must come back unchanged, although the
    // pixels are converted to bytes.
    source.auxPlane()[5] = 7.5;
    ImageBuffer bytes(source, ImageBuffer::kByte);
    EXPECT_EQ(bytes.format(), ImageBuffer::kByte);
    // name() returns the text as it was set, while path() gives it with forward slashes.
    EXPECT_STREQ(bytes.name(), "C:\\art\\logo.png");
    EXPECT_STREQ(bytes.path().text(), "C:/art/logo.png");
    // The alpha claim is not taken over by the converting copy, but the transparency flag is.
    EXPECT_FALSE(bytes.hasAlpha());
    EXPECT_TRUE(bytes.hasTransparency());
    expectColor(pixelOf(bytes, 2, 1), 128 * 0.00392157f, 64 * 0.00392157f, 255 * 0.00392157f, 128 * 0.00392157f);
    ASSERT_NE(bytes.auxPlane(), nullptr);
    EXPECT_EQ(bytes.auxPlane()[5], 7.5);
}

TEST(ImageBuffer, AlternateRowsCopyOneField) {
    ImageBuffer even(2, 4, ImageBuffer::kFloat), odd(2, 4, ImageBuffer::kFloat);
    even.fill(rgba(1, 0, 0, 1));
    odd.fill(rgba(0, 1, 0, 1));
    // With true the odd rows 1 and 3 are taken from the other image and the even rows stay.
    even.copyAlternateRows(odd, true);
    EXPECT_EQ(pixelOf(even, 0, 0).r, 1.0f);
    EXPECT_EQ(pixelOf(even, 0, 1).g, 1.0f);
    EXPECT_EQ(pixelOf(even, 1, 2).r, 1.0f);
    EXPECT_EQ(pixelOf(even, 1, 3).g, 1.0f);
}

TEST(ImageBuffer, EightBitOutputsClampInsteadOfWrapping) {
    ImageBuffer image(2, 1, ImageBuffer::kFloat);
    image.setPixel(0, 0, rgba(1.5f, -0.5f, 0.5f, 1.0f));
    image.setPixel(1, 0, rgba(0.2f, 0.4f, 0.6f, 0.8f));
    uint8_t block[2 * 4 + 4] = {};
    image.writeARGB(block, 1);
    // The order is alpha, red, green, blue. Here fractions are cut off, so 0.5 gives 127, unlike
    // setPixel on a byte image, which gives 128.
    const uint8_t expected[8] = {255, 255, 0, 127, 204, 51, 102, 153};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], expected[i]) << i;
    const auto back = ImageBuffer::fromHostRows(2, 1, 1, block);
    expectColor(pixelOf(*back, 1, 0), 51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f);
}

TEST(ImageBuffer, BitmapSectionIsTopDownBgra) {
    ImageBuffer image(2, 2, ImageBuffer::kFloat);
    image.setPixel(0, 0, rgba(1.0f, 0.5f, 0.0f, 1.0f));
    image.setPixel(1, 1, rgba(0.0f, 0.0f, 2.0f, 0.5f));
    ASSERT_NE(image.makeDIBSection(false), nullptr);
    // In a Windows bitmap header a negative height marks rows stored from the top down.
    EXPECT_EQ(image.dibHeader().biHeight, -2);
    const uint8_t* first = image.dibPixelAddress(0, 0);
    // Each pixel is stored as blue, green, red, alpha, so the red of 1.0 is byte 2.
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 127);
    EXPECT_EQ(first[2], 255);
    EXPECT_EQ(image.dibPixelAddress(1, 1)[0], 255);
    EXPECT_EQ(image.dibPixelAddress(1, 1)[3], 127);
    EXPECT_NE(image.deleteDIB(), 0);
    EXPECT_EQ(image.dibPixelAddress(0, 0), nullptr);
    ASSERT_NE(image.makeDIBSection(true), nullptr);
    // With true the rows are flipped, so the pixel from (0, 0) is found in row 1.
    EXPECT_EQ(image.dibPixelAddress(0, 1)[2], 255);
    image.release();
    EXPECT_EQ(image.dibHandle(), nullptr);
    EXPECT_EQ(image.width(), -1);
}

TEST(ImageBuffer, ShadingColorHelpers) {
    RGBAColor a = rgba(0.1f, 0.2f, 0.3f, 0.4f);
    // addColor changes its first argument, alpha included; modulateColor below returns the product
    // and leaves a as it is.
    addColor(a, rgba(0.1f, 0.1f, 0.1f, 0.1f));
    expectColor(a, 0.2f, 0.3f, 0.4f, 0.5f);
    expectColor(modulateColor(a, rgba(0.5f, 2.0f, 0.0f, 1.0f)), 0.1f, 0.6f, 0.0f, 0.5f);
}

TEST(ImageBuffer, WashRectWhitensInsideAndGreysTheOutline) {
    ImageBuffer image(5, 4, ImageBuffer::kFloat);
    image.fill(rgba(0.5f, 0.0f, 1.0f, 0.25f));
    // The rectangle reaches past the right edge: what lies outside the picture is left out.
    image.washRect(1, 1, 6, 3);
    const RGBAColor outline = pixelOf(image, 1, 2), inside = pixelOf(image, 2, 2), untouched = pixelOf(image, 0, 0);
    EXPECT_FLOAT_EQ(outline.r, 0.5f);
    EXPECT_FLOAT_EQ(outline.g, 0.5f);
    EXPECT_FLOAT_EQ(outline.a, 1.0f);
    // Inside, each colour channel becomes 0.8 + 0.2 * c: 0.5 gives 0.9, 0 gives 0.8 and 1 stays 1.
    // Alpha is set to 1 there and on the outline.
    EXPECT_FLOAT_EQ(inside.r, 0.9f);
    EXPECT_FLOAT_EQ(inside.g, 0.8f);
    EXPECT_FLOAT_EQ(inside.b, 1.0f);
    EXPECT_FLOAT_EQ(inside.a, 1.0f);
    // Column 4 lies inside the rectangle (its edge is column 6), row 3 is its bottom edge.
    EXPECT_FLOAT_EQ(pixelOf(image, 4, 2).r, 0.9f);
    EXPECT_FLOAT_EQ(pixelOf(image, 4, 3).r, 0.5f);
    EXPECT_FLOAT_EQ(untouched.r, 0.5f);
    EXPECT_FLOAT_EQ(untouched.a, 0.25f);
    EXPECT_FLOAT_EQ(pixelOf(image, 2, 0).b, 1.0f);
}
