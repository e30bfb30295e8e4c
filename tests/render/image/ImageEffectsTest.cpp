// The glow, edge and depth-of-field passes on small hand-checked pictures, and the marking passes of the
// same family.
#include "render/raster/DepthOfField.h"
#include "render/image/ImageBuffer.h"
#include "render/image/ImageGlow.h"
#include "render/image/ImageMarks.h"
#include "toolkit/ovRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 24 x 24 transparent picture with an opaque white disc of radius 6 around (12, 12).
ImageBuffer disc() {
    ImageBuffer image(24, 24, ImageBuffer::kFloat);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) <= 36) image.setPixel(x, y, RGBAColor{1, 1, 1, 1});
    return image;
}

float alphaAt(const ImageBuffer& image, int x, int y) {
    RGBAColor c;
    image.getPixel(x, y, c);
    return c.a;
}

} // namespace

TEST(ImageEffects, OuterGlowIsAHaloOutsideTheDisc) {
    // Along row 12 the disc covers columns 6 to 18, so column 19 is the first one outside and 22
    // lies at the end of the glow's reach of 4.
    ImageBuffer image = disc();
    outerGlow(image, 4.0f, nullptr, false, nullptr);
    EXPECT_EQ(alphaAt(image, 12, 12), 0.0f); // inside the disc
    EXPECT_EQ(alphaAt(image, 14, 12), 0.0f);
    EXPECT_GT(alphaAt(image, 19, 12), 0.2f); // just outside
    EXPECT_GT(alphaAt(image, 19, 12), alphaAt(image, 22, 12));
    // The corner is about 17 pixels from the centre, far beyond the disc's radius of 6 plus the
    // glow, so it must be exactly 0.
    EXPECT_EQ(alphaAt(image, 0, 0), 0.0f);
}

TEST(ImageEffects, InnerGlowIsARimInsideTheDisc) {
    ImageBuffer image = disc();
    ImageBuffer destination(24, 24, ImageBuffer::kFloat);
    // The glow replaces the disc in image, so the original picture survives only in destination.
    innerGlow(image, 3.0f, nullptr, true, &destination);
    EXPECT_EQ(alphaAt(image, 20, 12), 0.0f); // outside
    EXPECT_GT(alphaAt(image, 17, 12), 0.3f); // the rim
    // The centre is six pixels from the boundary, twice the glow radius, so the rim must be the
    // stronger.
    EXPECT_LT(alphaAt(image, 12, 12), alphaAt(image, 17, 12));
    EXPECT_EQ(alphaAt(destination, 12, 12), 1.0f); // the unblurred copy
}

TEST(ImageEffects, EdgeBandFollowsTheBoundary) {
    ImageBuffer image = disc();
    // The mask 8 selects alpha alone, the only channel checked here.
    edgesOnly(image, 2.0f, nullptr, 8);
    EXPECT_EQ(alphaAt(image, 12, 12), 0.0f);
    EXPECT_EQ(alphaAt(image, 0, 0), 0.0f);
    EXPECT_EQ(alphaAt(image, 18, 12), 1.0f);

    ImageBuffer faint(6, 6, ImageBuffer::kFloat);
    // An even picture has no boundary, and the picture's own borders must not count as one.
    faint.fill(RGBAColor{0.4f, 0.4f, 0.4f, 0.4f});
    edgesOnly(faint, 2.0f, nullptr, 15);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            RGBAColor c;
            faint.getPixel(x, y, c);
            ASSERT_EQ(c.r + c.g + c.b + c.a, 0.0f);
        }
}

TEST(ImageEffects, DiskKernels) {
    DynArray<double> weights;
    buildDiskKernel(0, weights);
    ASSERT_EQ(weights.count(), 1);
    EXPECT_EQ(weights[0], 1.0);
    buildDiskKernel(1, weights);
    // Radius 1 needs a square of 2 * 1 + 1 = 3 cells a side, with the centre at entry 4.
    ASSERT_EQ(weights.count(), 9);
    // The centre cell lies wholly inside the disc, so its weight is its area, 1, divided by the
    // disc's area, pi. The disc covers less of a corner cell than of a side cell.
    EXPECT_NEAR(weights[4], 1.0 / M_PI, 1e-12);
    EXPECT_EQ(weights[0], weights[8]);
    EXPECT_LT(weights[0], weights[1]);
}

TEST(ImageEffects, ScatterWithoutBlurRepeatsTheEdges) {
    ImageBuffer source(6, 5, ImageBuffer::kFloat);
    source.fill(RGBAColor{0.1f, 0.2f, 0.05f, 0.1f});
    // A new image holds zeros, so each position scatters with radius 0 and keeps its colour in one
    // place. What adds up at the edges comes only from positions outside, clamped onto the border.
    ImageBuffer zero(6, 5, ImageBuffer::kFloat);
    const auto result = depthOfFieldScatter(source, &zero, 2);
    RGBAColor inside, edge, corner;
    result->getPixel(3, 2, inside);
    result->getPixel(0, 2, edge);
    result->getPixel(0, 0, corner);
    EXPECT_FLOAT_EQ(inside.r, 0.1f);
    EXPECT_FLOAT_EQ(edge.r, 0.3f);   // itself and the two positions left of the picture
    EXPECT_FLOAT_EQ(corner.r, 0.9f); // a 3 x 3 block of positions clamps to the corner
    EXPECT_FLOAT_EQ(corner.g, 1.0f); // 1.8, limited to 1
    EXPECT_TRUE(result->hasTransparency());
}

TEST(ImageEffects, ScatterSpreadsOverTheDisc) {
    ImageBuffer source(9, 9, ImageBuffer::kFloat);
    // With a single lit pixel the result is a picture of the kernel itself. Radius 2 gives 5 x 5
    // entries, so 12 is the centre and 13 its right neighbour.
    source.setPixel(4, 4, RGBAColor{1, 1, 1, 1});
    ImageBuffer amount(9, 9, ImageBuffer::kFloat);
    amount.fill(RGBAColor{1, 1, 1, 1});
    const auto result = depthOfFieldScatter(source, &amount, 2);
    DynArray<double> kernel;
    buildDiskKernel(2, kernel);
    RGBAColor centre, side, far;
    result->getPixel(4, 4, centre);
    result->getPixel(5, 4, side);
    result->getPixel(7, 4, far);
    EXPECT_NEAR(centre.r, kernel[12], 1e-6);
    EXPECT_NEAR(side.r, kernel[13], 1e-6);
    // Column 7 is three away from the lit pixel, outside the disc of radius 2.
    EXPECT_EQ(far.r, 0.0f);
}

TEST(ImageEffects, OutlineLevelsEdgesAndHighlight) {
    ImageBuffer image = disc();
    markShapeOutline(image, nullptr, 1);
    RGBAColor c;
    image.getPixel(18, 12, c);
    EXPECT_EQ(c.r, 1.0f);
    image.getPixel(12, 12, c);
    EXPECT_EQ(c.r, 0.0f);

    EXPECT_TRUE(isEdgePixel(disc(), 18, 12, 0.5f));
    EXPECT_FALSE(isEdgePixel(disc(), 12, 12, 0.5f));
    ImageBuffer smooth = disc();
    Bounds2 all;
    all.extendByPoint(0, 0);
    all.extendByPoint(23, 23);
    // Only pixels near an alpha step are softened, so the boundary at (18, 12) drops below 1 while
    // the centre stays exactly 1.
    EXPECT_EQ(smoothEdges(smooth, 2.0f, 0.5f, all), 0);
    EXPECT_LT(alphaAt(smooth, 18, 12), 1.0f);
    EXPECT_EQ(alphaAt(smooth, 12, 12), 1.0f);

    ImageBuffer ramp(4, 1, ImageBuffer::kFloat);
    // The greys 0.2 to 0.5 are stretched so that the darkest becomes 0 and the brightest 1; alpha
    // 0.5 is replaced by 1.
    for (int x = 0; x < 4; ++x) ramp.setPixel(x, 0, RGBAColor{0.2f + 0.1f * x, 0.2f + 0.1f * x, 0.2f + 0.1f * x, 0.5f});
    autoLevelsGrey(ramp);
    ramp.getPixel(0, 0, c);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    ramp.getPixel(3, 0, c);
    EXPECT_EQ(c.r, 1.0f);

    ImageBuffer marked(5, 5, ImageBuffer::kFloat);
    highlightRect(marked, ovRect(1, 1, 4, 4));
    marked.getPixel(1, 1, c);
    EXPECT_EQ(c.r, 0.5f);
    marked.getPixel(2, 2, c);
    // Black inside the rectangle is lightened to 0.8, while the outline at (1, 1) is a middle
    // grey.
    EXPECT_FLOAT_EQ(c.r, 0.8f);
    marked.getPixel(0, 0, c);
    EXPECT_EQ(c.a, 0.0f);

    ImageBuffer angles(24, 24, ImageBuffer::kFloat);
    edgeAngleMap(disc(), 2, disc(), angles);
    angles.getPixel(18, 12, c); // transparent neighbours lie to the right: direction 0
    // Directions wrap at 360, so 355 must count as 5 away from 0, not 355.
    EXPECT_LT(std::min(c.r, 360.0f - c.r), 30.0f);
    angles.getPixel(12, 12, c);
    EXPECT_EQ(c.a, 0.0f);
}
