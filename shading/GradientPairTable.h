#pragma once

#include <cstdint>
#include <vector>

#include "shading/GradientStopIndex.h"

class Gradient;

// The colours the mixing between each pair of neighbouring stops works from (in the mixing method's colour
// model, the Special RGB middle colour made), computed once for a gradient that many samples read: the samples
// of a render then convert no stop colour again. A table answers only for the gradient it was made from, as it
// stood then; samples of any other gradient mix their stops as they go.
struct GradientPairTable {
    using Pair = GradientPairMix;
    const Gradient* source = nullptr;
    std::vector<Pair> color;
    std::vector<Pair> opacity;
    // Opacity stops in order that all hold one opacity give it wherever the outer edges do not make black, so
    // the opacity needs no search.
    bool opacityConstant = false;
    uint16_t opacityValue = 0;
    // The two lists made ready for sampling rows of positions (Gradient::sampleRGBARow).
    GradientStopIndex colorIndex;
    GradientStopIndex opacityIndex;

    static GradientPairTable of(const Gradient& gradient);
    bool serves(const Gradient& gradient) const;
};
