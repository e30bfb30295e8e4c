// The pixel aspect guessed for a frame the host calls square.
#include "document/PixelRatioGuess.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelAspectGuess, SquarePixelsOfAVideoFrameSizeTakeThatFormatsAspect) {
    const struct {
        int width, height;
        double aspect, expected;
    } cases[] = {
        {720, 480, 1.0, 0.9},
        {720, 486, 1.0, 0.9},
        {720, 534, 1.0, 0.9},
        {720, 576, 1.0, 1.07},
        {1440, 1080, 1.0, 1.33},
        {1440, 1024, 1.0, 1.9},
        {960, 720, 1.0, 1.33},
        {1280, 1080, 1.0, 1.5},
        {640, 480, 1.0, 1.0},
        {1920, 1080, 1.0, 1.0},
        {480, 720, 1.0, 1.0},
        // An aspect the host gave is kept, whatever the size.
        {720, 480, 1.2, 1.2},
        {640, 480, 0.5, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guessPixelAspect(c.width, c.height, c.aspect), c.expected) << c.width << " x " << c.height;
}

} // namespace
