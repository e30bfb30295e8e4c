// The float accumulation buffer: averages of passes over the picture's own floats, the clamp at 1 only, the
// row modes and the flipped write.
#include "render/FloatAccumBuffer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A picture of w x h pixels, every pixel the same RGBA value.
std::vector<float> picture(int w, int h, float r, float g, float b, float a) {
    std::vector<float> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    return pixels;
}

// The expected values are the plain means of the two passes: (0.8 + 0.6) / 2 = 0.7 for red, (0.2 +
// 0.0) / 2 = 0.1 for green.
TEST(FloatAccumBuffer, TwoPassesAverageInPlace) {
    std::vector<float> pixels = picture(2, 1, 0.8f, 0.2f, 0.4f, 1.0f);
    FloatAccumBuffer buffer(2, 1, pixels.data());
    buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
    // Assigning a new vector replaces the storage the buffer was built on, so the next pass has to
    // hand over the new address; the average is then looked for in that new storage.
    pixels = picture(2, 1, 0.6f, 0.0f, 0.4f, 1.0f);
    buffer.addImage(pixels.data(), FloatAccumBuffer::kAllRows);
    EXPECT_EQ(buffer.passCount(), 2);
    buffer.writeAverage(false);
    const float expected[4] = {0.7f, 0.1f, 0.4f, 1.0f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(pixels[i], expected[i % 4], 1e-6) << i;
}

TEST(FloatAccumBuffer, ClampsAtOneButNotAtZero) {
    struct Case {
        // The clamp belongs to the average, not to each pass: 0.9 and 1.5 give 1.2, written as 1,
        // whereas clamping 1.5 on the way in would give 0.95. A negative average is kept, and a
        // NaN comes out as 1.
        float first, second, average;
    } cases[] = {{0.9f, 1.5f, 1.0f}, {-0.2f, 0.0f, -0.1f}, {0.25f, 0.75f, 0.5f}, {NAN, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        float pixel[4] = {c.first, 0, 0, 0};
        FloatAccumBuffer buffer(1, 1, pixel);
        buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
        // A null image makes the buffer read its own target again, so changing the pixel here is
        // what supplies the second pass.
        pixel[0] = c.second;
        buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
        buffer.writeAverage(false);
        EXPECT_FLOAT_EQ(pixel[0], c.average) << c.first << " " << c.second;
    }
}

TEST(FloatAccumBuffer, NoPassWritesTheSumsClamped) {
    float pixel[4] = {0.5f, 2.0f, 0.25f, 1.0f};
    FloatAccumBuffer buffer(1, 1, pixel);
    buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
    // Resetting drops the count but keeps the sums. With a count of zero the write must not
    // divide: 0.5 stays 0.5, and 2.0 is still clamped to 1.
    buffer.resetCount();
    EXPECT_EQ(buffer.passCount(), 0);
    buffer.writeAverage(false);
    EXPECT_EQ(pixel[0], 0.5f);
    EXPECT_EQ(pixel[1], 1.0f);
    EXPECT_EQ(pixel[2], 0.25f);
}

TEST(FloatAccumBuffer, RowModesTakeTheirRowsAndCountOnePass) {
    struct Case {
        int mode;
        // The expected red of rows 0 to 2. A row that the mode passes over has a sum of 0, and the
        // write puts that 0 over the picture's original 1. Modes 3 and -1 take no row, yet still
        // count as a pass.
        float rows[3];
    } cases[] = {{0, {1, 1, 1}}, {1, {1, 0, 1}}, {2, {0, 1, 0}}, {3, {0, 0, 0}}, {-1, {0, 0, 0}}};
    for (const Case& c : cases) {
        std::vector<float> pixels = picture(1, 3, 1, 1, 1, 1);
        FloatAccumBuffer buffer(1, 3, pixels.data());
        buffer.addImage(nullptr, c.mode);
        EXPECT_EQ(buffer.passCount(), 1) << c.mode;
        buffer.writeAverage(false);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(pixels[r * 4], c.rows[r]) << "mode " << c.mode << " row " << r;
    }
}

TEST(FloatAccumBuffer, FlipWritesRowsUpsideDown) {
    // One pixel per row, so index 0 is the red of the first row and index 4 that of the second.
    std::vector<float> pixels = {0.1f, 0.1f, 0.1f, 0.1f, 0.9f, 0.9f, 0.9f, 0.9f};
    FloatAccumBuffer buffer(1, 2, pixels.data());
    buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
    buffer.writeAverage(true);
    EXPECT_FLOAT_EQ(pixels[0], 0.9f);
    EXPECT_FLOAT_EQ(pixels[4], 0.1f);
    EXPECT_EQ(buffer.passCount(), 1);
}

TEST(FloatAccumBuffer, RowsComeThroughReadRow) {
    // A buffer whose rows come from elsewhere: addImage must read each row through the virtual operation.
    struct Shifted : FloatAccumBuffer {
        float row[8] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
        Shifted(float* target) : FloatAccumBuffer(2, 1, target) {}
        // The row index is ignored and the target holds only zeros, so a 0.5 in the result can
        // only have come through this override.
        float* readRow(int) override { return row; }
    };
    std::vector<float> pixels(8, 0.0f);
    Shifted buffer(pixels.data());
    buffer.addImage(nullptr, FloatAccumBuffer::kAllRows);
    buffer.writeAverage(false);
    EXPECT_EQ(pixels[7], 0.5f);
}

} // namespace
