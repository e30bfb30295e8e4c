// The pixel aspect of the standard video frame sizes.
#include "document/PixelRatioGuess.h"

namespace {

struct FrameAspect {
    int width, height;
    double aspect;
};

constexpr FrameAspect kVideoFrames[] = {
    {720, 480, 0.9},    {720, 486, 0.9},   {720, 534, 0.9},  {720, 576, 1.07},
    {1440, 1080, 1.33}, {1440, 1024, 1.9}, {960, 720, 1.33}, {1280, 1080, 1.5},
};

} // namespace

// Only an aspect of exactly 1.0 is replaced, and both dimensions must match: 720 x 576 gives 1.07,
// 1920 x 1080 stays 1.0, and a given 1.2 is returned unchanged.
double guessPixelAspect(int width, int height, double aspect) {
    if (aspect != 1.0) return aspect;
    for (const FrameAspect& frame : kVideoFrames)
        if (frame.width == width && frame.height == height) return frame.aspect;
    return 1.0;
}
