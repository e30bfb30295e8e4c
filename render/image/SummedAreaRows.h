#pragma once

#include <cstdint>

#include "foundation/RGBAColor.h"
#include "render/image/PictureCodec.h"

// One row of a summed-area table: the running sums of a picture row added to the row above's sums. The row
// above is kept in a private row that stays in the cache, so the table's own rows are only written, each line
// once, while the page just mapped in for it is still in the cache.
namespace summedarearows {

// The texels of a float row as they are.
struct FloatTexels {
    const RGBAColor* colors;
    double r(int x) const { return colors[x].r; }
    double g(int x) const { return colors[x].g; }
    double b(int x) const { return colors[x].b; }
    float a(int x) const { return colors[x].a; }
    bool opaque(int x) const { return colors[x].a == 1.0f; }
};

// The channel values of decoded bytes, by the decoders' rule, in double precision.
struct DecodedByteValues {
    double values[256];
    DecodedByteValues() {
        for (int i = 0; i < 256; ++i) values[i] = decodedChannel(static_cast<uint8_t>(i));
    }
};

// The texels of a decoded r, g, b, a byte row, each channel the float the float form holds.
struct DecodedByteTexels {
    const uint8_t* bytes;
    const DecodedByteValues* lookup;
    double r(int x) const { return lookup->values[bytes[4 * x]]; }
    double g(int x) const { return lookup->values[bytes[4 * x + 1]]; }
    double b(int x) const { return lookup->values[bytes[4 * x + 2]]; }
    float a(int x) const { return decodedChannel(bytes[4 * x + 3]); }
    bool opaque(int x) const { return bytes[4 * x + 3] == 255; }
};

// The running sums of a texel added to the entry above it, into the private row and the table alike.
template <int kCount>
void addToAbove(const double (&sums)[kCount], double* above, double* out) {
    for (int k = 0; k < kCount; ++k) {
        above[k] = sums[k] + above[k];
        out[k] = above[k];
    }
}

// Three colour sums per texel of an opaque row (a x r with a = 1 is r); false when some alpha is not 1. The
// row above starts as zeros: adding 0 to a running sum, which never is -0, changes nothing.
template <class Texels>
bool addOpaqueRow(const Texels& row, int width, double* above, double* out) {
    double sums[3] = {0.0, 0.0, 0.0};
    bool opaque = true;
    for (int x = 0; x < width; ++x, above += 3, out += 3) {
        sums[0] += row.r(x);
        sums[1] += row.g(x);
        sums[2] += row.b(x);
        opaque &= row.opaque(x);
        addToAbove(sums, above, out);
    }
    return opaque;
}

// Four sums per texel: a x r, a x g, a x b and a.
template <class Texels>
void addRow(const Texels& row, int width, double* above, double* out) {
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    for (int x = 0; x < width; ++x, above += 4, out += 4) {
        const double alpha = row.a(x);
        sums[0] += alpha * row.r(x);
        sums[1] += alpha * row.g(x);
        sums[2] += alpha * row.b(x);
        sums[3] += alpha;
        addToAbove(sums, above, out);
    }
}

} // namespace summedarearows
