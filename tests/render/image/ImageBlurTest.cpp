// The Gaussian and box blurs against scipy.ndimage (tools/make_blur_reference.py) inside the picture, and the
// worked cases: colours that keep their strength at soft edges, borders, radii and rectangles.
#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks gaussianBlur, boxBlurPass and softBlur, with the helpers buildGaussianKernel and
// blurPixel, against two kinds of truth. Two tests load a picture and its expected colours from a
// text file and hand both to expectInterior; the others paint small pictures whose results can be
// worked out, or compare two ways of computing the same blur. The blurs write into the image they
// are given, so a test that still needs the source copies it first. Two tests change the OpenMP
// thread count and set it again before they end, because later tests would otherwise run with it.
struct Reference {
    int width = 0, height = 0;
    ImageBuffer picture;
    std::vector<RGBAColor> gaussian, box;
};

// The stream must stand just behind a section's label; four numbers are taken for each pixel,
// which leaves it in front of the next label.
std::vector<RGBAColor> readColors(std::ifstream& in, int count) {
    std::vector<RGBAColor> colors(static_cast<size_t>(count));
    for (RGBAColor& c : colors) in >> c.r >> c.g >> c.b >> c.a;
    return colors;
}

// The labels are read and dropped without being compared, so the order in the file decides: size
// and picture first, then the Gaussian colours, then the box colours.
Reference loadReference() {
    Reference r;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/pictures/blur_reference.txt");
    std::string word;
    in >> word >> r.width >> r.height;
    const int count = r.width * r.height;
    const std::vector<RGBAColor> pixels = readColors(in, count);
    // The vector dies with this function, so the picture must hold its own copy of the pixels by
    // the time it is returned.
    r.picture.allocate(r.width, r.height, ImageBuffer::kFloat, pixels.data());
    in >> word;
    r.gaussian = readColors(in, count);
    in >> word;
    r.box = readColors(in, count);
    return r;
}

// Compares the picture with the expected colours on the pixels at least `margin` from every edge.
void expectInterior(const ImageBuffer& image, const std::vector<RGBAColor>& expected, int margin, float tolerance) {
    // With a margin of 3 and a width of 12 the columns 3 to 8 are compared. A margin of half the
    // size or more leaves no pixel to compare.
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            // The expected colours lie row by row: pixel (5, 2) of a picture 12 wide is entry 2 *
            // 12 + 5 = 29.
            const RGBAColor& e = expected[static_cast<size_t>(y * image.width() + x)];
            // A failed ASSERT leaves only this helper, at the first differing pixel; the calling
            // test goes on.
            ASSERT_NEAR(c.r, e.r, tolerance) << x << "," << y;
            ASSERT_NEAR(c.g, e.g, tolerance) << x << "," << y;
            ASSERT_NEAR(c.b, e.b, tolerance) << x << "," << y;
        }
}

// A 12 x 12 transparent picture with an opaque red square from (4, 4) to (7, 7).
ImageBuffer redSquare() {
    ImageBuffer image(12, 12, ImageBuffer::kFloat);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) image.setPixel(x, y, RGBAColor{1.0f, 0.0f, 0.0f, 1.0f});
    return image;
}

} // namespace

TEST(ImageBlur, GaussianMatchesScipy) {
    Reference r = loadReference();
    // If the size was not read, width keeps its initial 0 and the comparison below would have no
    // pixels to look at.
    ASSERT_EQ(r.width, 12);
    gaussianBlur(r.picture, 2.0f, nullptr);
    // With edge pixels repeated the whole picture agrees, borders included.
    expectInterior(r.picture, r.gaussian, 0, 1e-5f);
}

TEST(ImageBlur, BoxPassMatchesScipyInside) {
    Reference r = loadReference();
    // 15 sets the four lowest bits, one for each channel, so colour and alpha are both blurred; a
    // mask of 1 means red alone.
    boxBlurPass(r.picture, 4.0f, nullptr, 15, false);
    // The box leaves out the first column and row where it meets the left and top edges, so compare inside.
    expectInterior(r.picture, r.box, 3, 1e-5f);
}

TEST(ImageBlur, KernelShapes) {
    float one[1];
    buildGaussianKernel(0.4f, 1, one);
    // Exact equality is right here: the weights sum to 1, so a single one can only be 1.
    EXPECT_EQ(one[0], 1.0f);
    float five[25];
    buildGaussianKernel(2.0f, 5, five);
    double sum = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            sum += five[i * 5 + j];
            // Swapping row and column, or turning the kernel by half, must not change a weight:
            // entry 1 equals entry 5 and entry 23.
            EXPECT_FLOAT_EQ(five[i * 5 + j], five[j * 5 + i]);
            EXPECT_FLOAT_EQ(five[i * 5 + j], five[(4 - i) * 5 + (4 - j)]);
        }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    // The ratio cancels the normalisation and leaves only the falloff. Entry 14 lies two columns
    // from the centre, entry 12, and 2 is the radius.
    EXPECT_NEAR(five[2 * 5 + 4] / five[2 * 5 + 2], 0.25, 1e-6); // a quarter of the peak at distance R
}

TEST(ImageBlur, SmallGaussianOnlyClamps) {
    ImageBuffer image(3, 2, ImageBuffer::kFloat);
    image.setPixel(0, 0, RGBAColor{1.5f, 0.25f, -0.5f, 1.0f});
    image.setPixel(2, 1, RGBAColor{0.5f, 0.75f, 0.125f, 0.5f});
    // A radius of 0.4 mixes in no neighbours, so values already in range must come back bit for
    // bit. The half-transparent pixel also shows that its colour is not left multiplied by alpha:
    // 0.75 would become 0.375.
    gaussianBlur(image, 0.4f, nullptr);
    RGBAColor c;
    image.getPixel(0, 0, c);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.25f);
    EXPECT_EQ(c.b, 0.0f);
    image.getPixel(2, 1, c);
    EXPECT_EQ(c.g, 0.75f);
    EXPECT_EQ(c.a, 0.5f);
}

TEST(ImageBlur, SoftEdgesKeepTheirColour) {
    for (int filter = 0; filter < 3; ++filter) {
        SCOPED_TRACE(filter);
        ImageBuffer image = redSquare();
        if (filter == 0)
            gaussianBlur(image, 2.0f, nullptr);
        else if (filter == 1)
            boxBlurPass(image, 3.0f, nullptr, 15, false);
        else
            softBlur(image, 3.0f, nullptr, 15);
        RGBAColor edge, inside;
        // Column 3 is just left of the square. Averaging red with transparent black would darken
        // it: a quarter of coverage gives red 0.25. Weighting by alpha and dividing again gives
        // 0.25 / 0.25 = 1.
        image.getPixel(3, 5, edge);
        image.getPixel(5, 5, inside);
        EXPECT_GT(edge.a, 0.0f);
        EXPECT_LT(edge.a, inside.a);
        EXPECT_FLOAT_EQ(edge.r, 1.0f);
        EXPECT_EQ(edge.g, 0.0f);
        // The square is painted with alpha 1 only, which does not raise the flag, so the blur
        // itself has to raise it when it creates soft pixels.
        EXPECT_TRUE(image.hasTransparency());
    }
}

TEST(ImageBlur, BoxNextToTheLeftEdgeLeavesColumnZeroOut) {
    ImageBuffer image(8, 1, ImageBuffer::kFloat);
    // Only column 0 is red, so red at column 1 can come from nowhere else; averaged over columns 0
    // to 3 it would be 0.25.
    for (int x = 0; x < 8; ++x) image.setPixel(x, 0, RGBAColor{x == 0 ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f});
    boxBlurPass(image, 4.0f, nullptr, 15, false);
    RGBAColor c;
    image.getPixel(1, 0, c);
    EXPECT_EQ(c.r, 0.0f); // the box covers columns 1 to 3
}

TEST(ImageBlur, RectanglesGrowAndLimitTheWork) {
    ImageBuffer image = redSquare();
    Bounds2 empty;
    boxBlurPass(image, 2.0f, &empty, 15, true);
    // An empty rectangle comes back as the whole picture, 0 to 12, grown on each side by 3, the
    // side of the radius 2 box.
    EXPECT_EQ(empty.xmin, -3.0);
    EXPECT_EQ(empty.xmax, 15.0);
    EXPECT_EQ(empty.ymax, 15.0);

    ImageBuffer limited = redSquare();
    Bounds2 rect;
    rect.extendByPoint(0, 0);
    rect.extendByPoint(1, 1);
    gaussianBlur(limited, 1.0f, &rect);
    // The rectangle 0 to 1 grows by the kernel size, 2 * 1 + 1 = 3, to -3 to 4.
    EXPECT_EQ(rect.xmin, -3.0);
    EXPECT_EQ(rect.xmax, 4.0);
    RGBAColor c;
    // (8, 8) touches the square's corner (7, 7), so a blur of the whole picture would change both;
    // they lie beyond 4 and keep their values.
    limited.getPixel(8, 8, c);
    EXPECT_EQ(c.a, 0.0f); // outside the grown rectangle: untouched
    limited.getPixel(7, 7, c);
    EXPECT_EQ(c.a, 1.0f);

    ImageBuffer colourOnly = redSquare();
    colourOnly.fill(RGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    colourOnly.setPixel(5, 5, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    boxBlurPass(colourOnly, 2.0f, nullptr, 1, true); // red only, alpha and the rest untouched
    colourOnly.getPixel(5, 5, c);
    EXPECT_NEAR(c.r, 1.0f / 9.0f, 1e-6f); // radius 2: a 3 x 3 box
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(ImageBlur, SoftBlurOfRadiusOneBlendsTwoBoxes) {
    ImageBuffer image(9, 9, ImageBuffer::kFloat);
    image.fill(RGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    image.setPixel(4, 4, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    // The picture is opaque throughout, so alpha does not shift the weights: the centre loses
    // strength, its neighbour gains some, and the peak stays in place.
    softBlur(image, 1.0f, nullptr, 15);
    RGBAColor centre, side;
    image.getPixel(4, 4, centre);
    image.getPixel(5, 4, side);
    EXPECT_LT(centre.r, 1.0f);
    EXPECT_GT(side.r, 0.0f);
    EXPECT_GT(centre.r, side.r);
}

TEST(ImageBlur, TeamAndSingleThreadGiveTheSameBytes) {
    ImageBuffer one(300, 260, ImageBuffer::kFloat);
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 300; ++x)
            one.setPixel(x, y, RGBAColor{(x * 7 % 13) / 12.0f, (y % 5) / 4.0f, 0.5f, (x + y) % 3 ? 1.0f : 0.0f});
    // The copy must be taken before the first blur, which overwrites its input.
    ImageBuffer team(one);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    gaussianBlur(one, 6.5f, nullptr);
    omp_set_num_threads(std::max(threads, 4));
    gaussianBlur(team, 6.5f, nullptr);
    omp_set_num_threads(threads);
    // Comparing bytes is stricter than a tolerance: sums added in an order that depends on the
    // threads could differ in their last bits.
    EXPECT_EQ(std::memcmp(one.pixelData(), team.pixelData(), 300 * 260 * sizeof(RGBAColor)), 0);
}

// A picture large enough to be blurred in bands gives, on 1 and on 15 threads and inside a rectangle, the pixels
// of the direct 2D kernel.
TEST(ImageBlur, GaussianBandsAgreeWithTheDirectKernelOnAnyThreadCount) {
    const int w = 150, h = 260;
    ImageBuffer source(w, h, ImageBuffer::kFloat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks of 7 x 11 pixels, a third of them fully transparent, put hard alpha edges all
            // over the picture. In the others alpha alternates between 0.5 at even and 1 at odd
            // columns.
            const bool shows = (x / 7 + y / 11) % 3 != 0;
            source.setPixel(x, y,
                            RGBAColor{(x % 13) / 12.0f, (y % 17) / 16.0f, 0.25f, shows ? 0.5f + (x % 2) / 2.0f : 0.0f});
        }
    const float radius = 3.0f;
    const int size = 2 * 3 + 1;
    std::vector<float> kernel(size * size);
    buildGaussianKernel(radius, size, kernel.data());
    ImageBuffer direct(w, h, ImageBuffer::kFloat);
    // blurPixel reads from source and writes to direct, so no pixel sees a neighbour that is
    // already blurred.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) blurPixel(kernel.data(), size, x, y, source, direct);
    const size_t bytes = size_t(w) * h * sizeof(RGBAColor);
    std::vector<uint8_t> first;
    for (int threads : {1, 15}) {
        SCOPED_TRACE(threads);
        omp_set_num_threads(threads);
        ImageBuffer image(source);
        gaussianBlur(image, radius, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                RGBAColor a, b;
                image.getPixel(x, y, a);
                direct.getPixel(x, y, b);
                ASSERT_NEAR(a.r, b.r, 1e-5f) << x << "," << y;
                ASSERT_NEAR(a.g, b.g, 1e-5f) << x << "," << y;
                ASSERT_NEAR(a.a, b.a, 1e-5f) << x << "," << y;
            }
        const auto* pixels = static_cast<const uint8_t*>(image.pixelData());
        // The run on one thread stores its bytes, and the run on 15 is compared with them.
        if (first.empty())
            first.assign(pixels, pixels + bytes);
        else
            EXPECT_EQ(std::memcmp(first.data(), pixels, bytes), 0);
    }
    // Inside a rectangle only the grown rectangle changes, and there as the whole picture's blur.
    ImageBuffer limited(source);
    Bounds2 rect;
    rect.extendByPoint(40, 100);
    rect.extendByPoint(90, 180);
    gaussianBlur(limited, radius, &rect);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBAColor a, b;
            limited.getPixel(x, y, a);
            // Grown by the kernel size 7, the rectangle covers columns 33 to 97 and rows 93 to
            // 187. Pixels at its rim must still read unblurred neighbours from beyond it to match
            // the direct result.
            const bool inside = x >= 40 - size && x <= 90 + size && y >= 100 - size && y <= 180 + size;
            (inside ? direct : source).getPixel(x, y, b);
            ASSERT_NEAR(a.r, b.r, 1e-5f) << x << "," << y;
            ASSERT_NEAR(a.a, b.a, 1e-5f) << x << "," << y;
        }
    omp_set_num_threads(omp_get_num_procs());
}
