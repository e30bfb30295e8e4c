#pragma once

#include <vector>

class Gradient;

// The colours the mixing between each pair of neighbouring stops works from (in the mixing method's colour
// model, the Special RGB middle colour made), computed once for a gradient that many samples read: the samples
// of a render then convert no stop colour again. A table answers only for the gradient it was made from, as it
// stood then; samples of any other gradient mix their stops as they go.
struct GradientPairTable {
    struct Pair {
        double start[3], middle[3], end[3];
    };
    const Gradient* source = nullptr;
    std::vector<Pair> color;
    std::vector<Pair> opacity;

    static GradientPairTable of(const Gradient& gradient);
    bool serves(const Gradient& gradient) const;
};
