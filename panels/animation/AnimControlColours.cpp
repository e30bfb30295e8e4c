// The section captions' colours, given in 8-bit components and widened to the toolkit's 16 bits.
#include "panels/animation/AnimControlColours.h"

namespace {

struct Rgb8 {
    int red, green, blue;
};

constexpr Rgb8 kColours[] = {
    {140, 140, 140}, // caption grey
    {96, 113, 145},  // object pose
    {117, 145, 110}, // camera pose
    {120, 88, 132},  // warp
    {159, 169, 194}, // object transition
    {158, 186, 153}, // camera transition
    {169, 145, 177}, // warp transition
};

constexpr int kEightToSixteen = 257;

} // namespace

ovColor animControlColour(AnimControlColour colour) {
    const Rgb8& c = kColours[static_cast<int>(colour)];
    return ovColor(c.red * kEightToSixteen, c.green * kEightToSixteen, c.blue * kEightToSixteen);
}
