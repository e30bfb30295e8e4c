// The image class against the toolkit's pictures: resources, pictures both ways, borders and backgrounds.
#include "platform/win/CompiledResources.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovPicture.h"

#include <gtest/gtest.h>

#include <memory>

// Checks how ImageBuffer loads compiled resources and exchanges pixels with ovPicture. The fixture
// registers the resource table before each test, because both classes look up kCorners by its
// number. Row order is the main trap: fromResource puts the top row first, while building an image
// from an ovPicture puts it last. The toPicture tests own the returned picture through a
// unique_ptr and read its bytes in the order blue, green, red.
const kinemora::win::CompiledResources& renderImageTestResources();

namespace {

constexpr int kCorners = 9101; // 3 x 2: red, green, blue over white, grey, black

RGBAColor pixelOf(const ImageBuffer& image, int x, int y) {
    RGBAColor c;
    image.getPixel(x, y, c);
    return c;
}

struct ImagePictures : ::testing::Test {
    void SetUp() override { kinemora::win::registerResources(renderImageTestResources()); }
};

} // namespace

TEST_F(ImagePictures, ResourceLoadsTopRowFirst) {
    const auto image = ImageBuffer::fromResource(kCorners, false);
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    EXPECT_EQ(pixelOf(*image, 0, 0).r, 1.0f);
    EXPECT_EQ(pixelOf(*image, 2, 0).b, 1.0f);
    // The tolerance is tight enough to tell division by 255 from the factor 0.00392157, which
    // would be off by about 1.8e-7.
    EXPECT_NEAR(pixelOf(*image, 1, 1).g, 128 / 255.0f, 1e-7f);
    EXPECT_EQ(pixelOf(*image, 2, 1).a, 1.0f);
    EXPECT_FALSE(image->hasTransparency());

    // With true the pure green pixel becomes fully transparent but keeps its colour, and the red
    // one stays opaque.
    const auto mask = ImageBuffer::fromResource(kCorners, true);
    const RGBAColor red = pixelOf(*mask, 0, 0), green = pixelOf(*mask, 1, 0);
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_EQ(green.g, 1.0f);
    EXPECT_EQ(green.a, 0.0f);
    EXPECT_TRUE(mask->hasTransparency());

    // An unknown number yields an image of size 0 x 0, not the -1 that an empty ImageBuffer
    // reports.
    const auto missing = ImageBuffer::fromResource(4242, false);
    EXPECT_EQ(missing->width(), 0);
    EXPECT_EQ(missing->height(), 0);
}

TEST_F(ImagePictures, PictureRowsComeUpsideDown) {
    ovPicture picture(kCorners);
    ImageBuffer image(picture);
    ASSERT_EQ(image.width(), 3);
    EXPECT_EQ(pixelOf(image, 0, 1).r, 1.0f); // the picture's top row is the image's last
    EXPECT_EQ(pixelOf(image, 0, 0).g, 1.0f);
}

TEST_F(ImagePictures, ToPictureWithBorderFrameAndBackground) {
    ImageBuffer image(3, 2, ImageBuffer::kFloat);
    image.fill(RGBAColor{1.0f, 0.5f, 0.25f, 1.0f});
    // The border adds 2 columns on each side and 1 row above and below: 3 + 4 = 7 by 2 + 2 = 4,
    // with the image starting at (2, 1).
    std::unique_ptr<ovPicture> framed(image.toPicture(nullptr, nullptr, false, 2, 1));
    ASSERT_EQ(framed->width(), 7);
    ASSERT_EQ(framed->height(), 4);
    const uint8_t* inside = framed->pixelAddress(2, 1);
    // Fractions are cut off: 0.25 * 255 = 63.75 gives 63.
    EXPECT_EQ(inside[0], 63);
    EXPECT_EQ(inside[1], 127);
    EXPECT_EQ(inside[2], 255);
    EXPECT_EQ(framed->pixelAddress(0, 0)[2], 0);
    EXPECT_EQ(framed->pixelAddress(6, 3)[2], 0);

    ImageBuffer wide(5, 3, ImageBuffer::kFloat);
    wide.fill(RGBAColor{1, 1, 1, 1});
    // With true the outermost pixels turn black, which leaves only columns 1 to 3 of row 1 white.
    std::unique_ptr<ovPicture> black(wide.toPicture(nullptr, nullptr, true, 0, 0));
    EXPECT_EQ(black->pixelAddress(0, 1)[1], 0);
    EXPECT_EQ(black->pixelAddress(2, 1)[1], 255);
    EXPECT_EQ(black->pixelAddress(4, 2)[1], 0);

    // Premultiplied half-transparent red over a blue background; a fully clear pixel shows the background.
    ImageBuffer over(2, 1, ImageBuffer::kFloat), background(2, 1, ImageBuffer::kFloat);
    over.setPixel(0, 0, RGBAColor{0.5f, 0.0f, 0.0f, 0.5f});
    // Its colour is not zero although its alpha is. Simply adding it as premultiplied would give
    // red 229, so the 0 expected below shows that clear pixels are passed over.
    over.setPixel(1, 0, RGBAColor{0.9f, 0.9f, 0.9f, 0.0f});
    background.fill(RGBAColor{0.0f, 0.0f, 1.0f, 1.0f});
    std::unique_ptr<ovPicture> mixed(over.toPicture(&background, nullptr, false, 0, 0));
    EXPECT_EQ(mixed->pixelAddress(0, 0)[2], 127);
    EXPECT_EQ(mixed->pixelAddress(0, 0)[0], 127);
    EXPECT_EQ(mixed->pixelAddress(1, 0)[2], 0);
    EXPECT_EQ(mixed->pixelAddress(1, 0)[0], 255);
}
