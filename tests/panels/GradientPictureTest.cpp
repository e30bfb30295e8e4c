// The gradient picture renderer against pictures written by tools/make_gradient_picture_reference.py and
// against ImageMagick's own gradient, with the edge cases of empty, transparent and unknown gradients.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/CommandOutput.h"
#include "panels/materials/GradientPicture.h"
#include "shading/Gradient.h"
#include "toolkit/ovPicture.h"

namespace {

// The reference script's test gradient.
Gradient referenceGradient() {
    // The stored pictures depend on these exact values, so a change here needs the same change in
    // the script and new reference files. The middle opacity, 19661 of 65535, is 30 %, which
    // brings the checkerboard into the comparison.
    Gradient g;
    g.interpType = Gradient::kRGB;
    g.interpSmoothness = 1.0;
    g.colorStops.append(ColorStop(0.0, 65535, 0, 0));
    g.colorStops.append(ColorStop(0.4, 0, 65535, 13107));
    // Indexing works only once the second stop has been appended.
    g.colorStops[1].midPoint = 0.3;
    g.colorStops.append(ColorStop(1.0, 0, 0, 65535));
    g.opacityStops.append(ColorStop(0.0, 65535, 65535, 65535));
    g.opacityStops.append(ColorStop(0.7, 19661, 19661, 19661));
    g.opacityStops.append(ColorStop(1.0, 65535, 65535, 65535));
    return g;
}

// Rows are fetched one by one through pixelAddress, so the result is packed from the top row down
// whatever the picture's row spacing or storage order.
std::vector<uint8_t> pixelsOf(const ovPicture& picture) {
    std::vector<uint8_t> out;
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* row = picture.pixelAddress(0, y);
        out.insert(out.end(), row, row + picture.width() * 4);
    }
    return out;
}

std::vector<uint8_t> referencePixels(const std::string& name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/gradient_pictures/" + name, std::ios::binary);
    // A file that can't be opened gives an empty vector, which the caller's size check reports.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fields not named here keep the defaults of GradientPictureOptions.
GradientPictureOptions thumbnail(int shape, double angle, double scale) {
    return {.shape = shape, .angle = angle, .scale = scale, .samplesPerAxis = 4};
}

} // namespace

TEST(GradientPicture, TheSixThumbnailsAndTheStripMatchTheReferenceByteForByte) {
    struct Case {
        const char* file;
        int width, height;
        GradientPictureOptions options;
    } cases[] = {
        {"thumbnail_0.bgra", 50, 50, thumbnail(0, 45.0, 1.0)},    {"thumbnail_1.bgra", 50, 50, thumbnail(1, 0.0, 1.0)},
        {"thumbnail_2.bgra", 50, 50, thumbnail(2, 0.0, 0.5)},     {"thumbnail_3.bgra", 50, 50, thumbnail(3, 0.0, 0.6)},
        {"thumbnail_4.bgra", 50, 50, thumbnail(4, 0.0, 0.52)},    {"thumbnail_5.bgra", 50, 50, thumbnail(5, 0.0, 0.9)},
        {"strip_505x33.bgra", 505, 33, GradientPictureOptions{}},
    };
    const Gradient gradient = referenceGradient();
    for (const Case& c : cases) {
        const auto picture = renderGradientPicture(gradient, c.width, c.height, c.options);
        ASSERT_NE(picture, nullptr) << c.file;
        const std::vector<uint8_t> expected = referencePixels(c.file);
        // The comparison below indexes the expected bytes by position, so a short file must stop
        // the test first. A thumbnail is 50 x 50 x 4 = 10000 bytes.
        ASSERT_EQ(expected.size(), size_t(c.width) * c.height * 4) << c.file;
        const std::vector<uint8_t> got = pixelsOf(*picture);
        size_t differing = 0;
        // Counting all differing bytes lets a failure tell a stray pixel from a wholly different
        // picture.
        for (size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
        EXPECT_EQ(differing, 0u) << c.file;
    }
}

TEST(GradientPicture, ARedBlueStripAgreesWithImageMagickColumnByColumn) {
    Gradient g;
    g.interpType = Gradient::kRGB;
    // Smoothness 0 is used for the comparison with ImageMagick's plain linear ramp; the reference
    // gradient uses 1.
    g.interpSmoothness = 0.0;
    g.colorStops.append(ColorStop(0.0, 65535, 0, 0));
    g.colorStops.append(ColorStop(1.0, 0, 0, 65535));
    const auto picture = renderGradientPicture(g, 505, 33, GradientPictureOptions{});
    ASSERT_NE(picture, nullptr);
    // With a height of one pixel ImageMagick runs the gradient along the columns. Its error text
    // is discarded, so a missing program shows up as output of the wrong size.
    const std::string magick = commandOutput("convert -size 505x1 gradient:red-blue -depth 8 rgb:- 2>/dev/null");
    ASSERT_EQ(magick.size(), 505u * 3) << "ImageMagick's convert is needed";
    for (int x = 0; x < 505; ++x) {
        // Row 32 is the last of the 33.
        const uint8_t* p = picture->pixelAddress(x, 32);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(int(p[2 - k]), int(uint8_t(magick[x * 3 + k])), 2) << "column " << x << " channel " << k;
    }
}

TEST(GradientPicture, EdgeCasesOfTheGradientItself) {
    // No stops: white, opaque.
    {
        const auto picture = renderGradientPicture(Gradient(), 20, 4, GradientPictureOptions{});
        for (int x = 0; x < 20; ++x) EXPECT_EQ(picture->pixelAddress(x, 3)[0], 255) << x;
    }
    // A transparent stop, and an unknown shape: the bare 209 / 145 checkerboard.
    Gradient transparent;
    transparent.colorStops.append(ColorStop(0.0, 0, 65535, 0));
    transparent.opacityStops.append(ColorStop(0.0, 0, 0, 0));
    // The stops are valid here, so only shape 6, one past the shapes 0 to 5 used above, can leave
    // the checkerboard bare.
    Gradient unknownShape = referenceGradient();
    struct Case {
        const Gradient* gradient;
        int shape;
    } cases[] = {{&transparent, 0}, {&unknownShape, 6}};
    for (const Case& c : cases) {
        GradientPictureOptions options;
        options.shape = c.shape;
        const auto picture = renderGradientPicture(*c.gradient, 16, 12, options);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t* p = picture->pixelAddress(x, y);
                // Cells are 4 pixels wide and high, with the light one at the origin: (0, 0) is
                // 209, (4, 0) is 145 and (4, 4) is 209 again.
                const int grey = ((x >> 2) & 1) == ((y >> 2) & 1) ? 209 : 145;
                ASSERT_EQ(p[0], grey) << c.shape << " at " << x << "," << y;
                ASSERT_EQ(p[1], grey);
                ASSERT_EQ(p[2], grey);
                // With the default options the picture stays opaque even where the gradient
                // contributes nothing.
                ASSERT_EQ(p[3], 255);
            }
    }
}

TEST(GradientPicture, TheRadialSweepStartsStraightBelowAndRunsClockwise) {
    Gradient g;
    g.interpType = Gradient::kRGB;
    g.interpSmoothness = 0.0;
    g.colorStops.append(ColorStop(0.0, 0, 0, 0));
    g.colorStops.append(ColorStop(1.0, 65535, 65535, 65535));
    // One sample per pixel keeps the seam below the centre, where the sweep jumps from white back
    // to black, from averaging into grey.
    const auto picture = renderGradientPicture(g, 50, 50, {.shape = 1, .samplesPerAxis = 1});
    // The ramp runs from black to white, so the channels are equal and the first byte stands for
    // them all.
    const auto grey = [&](int x, int y) { return int(picture->pixelAddress(x, y)[0]); };
    // Below the centre t is 0 (black), then left (a quarter), above (half), right (three quarters).
    EXPECT_EQ(grey(25, 45), 0);
    // A quarter of 255 is 63.75, and the tolerance of 1 accepts it cut or rounded. The half and
    // three-quarter points, 127.5 and 191.25, work the same way.
    EXPECT_NEAR(grey(5, 25), 63, 1);
    EXPECT_NEAR(grey(25, 5), 127, 1);
    EXPECT_NEAR(grey(45, 25), 191, 1);
}

TEST(GradientPicture, SizesAndScalesThatHoldNoGradientGiveNoPicture) {
    const Gradient g = referenceGradient();
    // Width needs at least two pixels but height only one, as the 2 by 1 picture at the end shows.
    // Callers must be ready for null.
    EXPECT_EQ(renderGradientPicture(g, 1, 10, {}), nullptr);
    EXPECT_EQ(renderGradientPicture(g, 0, 10, {}), nullptr);
    EXPECT_EQ(renderGradientPicture(g, 10, 0, {}), nullptr);
    EXPECT_EQ(renderGradientPicture(g, 10, 10, {.scale = 0.0}), nullptr);
    EXPECT_NE(renderGradientPicture(g, 2, 1, {}), nullptr);
}

TEST(GradientPicture, FrameAndAlphaFlags) {
    Gradient g;
    g.colorStops.append(ColorStop(0.0, 65535, 65535, 65535));
    g.opacityStops.append(ColorStop(0.0, 32768, 32768, 32768));
    // Turning off both the checkerboard and the opaque flag leaves the gradient's own alpha in the
    // pixels.
    const auto picture = renderGradientPicture(g, 10, 10, {.overCheckerboard = false, .frame = true, .opaque = false});
    const uint8_t* corner = picture->pixelAddress(0, 0);
    // The frame is solid black and ignores the gradient's half opacity.
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[3], 255);
    const uint8_t* inside = picture->pixelAddress(5, 5);
    // The colour stays at 255, not multiplied by alpha. Alpha is 32768 / 65535 of 255, about
    // 127.5, cut to 127.
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[3], 127);
}
