#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/RGBAColor.h"
#include "render/image/PictureCodec.h"

// The rows of a summed-area table: the running sums of each picture row added to the entries above. The table is
// written once, front to back, so each page the kernel has just mapped in is filled while still in the cache.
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

// The running sums along a row of an opaque picture: three colour sums (a x r with a = 1 is r). The row starts
// as zeros: adding 0 to a running sum, which never is -0, changes nothing.
struct OpaqueSums {
    static constexpr int kCount = 3;
    static constexpr bool kOpaqueOnly = true;
    double r = 0.0, g = 0.0, b = 0.0;

    template <class Texels>
    void add(const Texels& row, int x) {
        r += row.r(x);
        g += row.g(x);
        b += row.b(x);
    }
    // These sums added to the entry above: the entry's own.
    OpaqueSums plus(const double* above) const { return OpaqueSums{r + above[0], g + above[1], b + above[2]}; }
    OpaqueSums plus(const OpaqueSums& above) const { return OpaqueSums{r + above.r, g + above.g, b + above.b}; }
    void store(double* out) const {
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
};

// The running sums along a row of any picture: a x r, a x g, a x b and a.
struct PremultipliedSums {
    static constexpr int kCount = 4;
    static constexpr bool kOpaqueOnly = false;
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;

    template <class Texels>
    void add(const Texels& row, int x) {
        const double alpha = row.a(x);
        r += alpha * row.r(x);
        g += alpha * row.g(x);
        b += alpha * row.b(x);
        a += alpha;
    }
    PremultipliedSums plus(const double* above) const {
        return PremultipliedSums{r + above[0], g + above[1], b + above[2], a + above[3]};
    }
    PremultipliedSums plus(const PremultipliedSums& above) const {
        return PremultipliedSums{r + above.r, g + above.g, b + above.b, a + above.a};
    }
    void store(double* out) const {
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = a;
    }
};

// One row of entries: the row's running sums added to the entries above. False when the sums are the opaque
// kind and some texel's alpha is not 1.
template <class Sums, class Texels>
bool addRow(const Texels& row, int width, const double* above, double* out) {
    Sums sums;
    bool opaque = true;
    for (int x = 0; x < width; ++x, above += Sums::kCount, out += Sums::kCount) {
        sums.add(row, x);
        if constexpr (Sums::kOpaqueOnly) opaque &= row.opaque(x);
        sums.plus(above).store(out);
    }
    return opaque;
}

// Two rows of entries at once. Each row's running sums are a chain of adds that waits on itself; two chains side
// by side keep the adder busy, and the first row's entries, still in registers, are the entries above the
// second's. Every entry is the same sum of the same terms as a row at a time gives.
template <class Sums, class Texels>
bool addRowPair(const Texels& first, const Texels& second, int width, const double* above, double* outFirst,
                double* outSecond) {
    Sums firstSums, secondSums;
    bool opaque = true;
    for (int x = 0; x < width; ++x, above += Sums::kCount, outFirst += Sums::kCount, outSecond += Sums::kCount) {
        firstSums.add(first, x);
        secondSums.add(second, x);
        if constexpr (Sums::kOpaqueOnly) {
            opaque &= first.opaque(x);
            opaque &= second.opaque(x);
        }
        const Sums entry = firstSums.plus(above);
        entry.store(outFirst);
        secondSums.plus(entry).store(outSecond);
    }
    return opaque;
}

// Every entry of a width x height table from the rows the source gives (row y into a scratch row of width
// colours), two rows at a time, each pair reading the entries above it from the table's row just written. The
// opaque kind stops with false after the first rows with an alpha other than 1.
template <class Sums, class RowSource>
bool fillTable(const RowSource& rowOf, int width, int height, double* table) {
    const size_t stride = static_cast<size_t>(width) * Sums::kCount;
    const std::vector<double> zeros(stride, 0.0);
    std::vector<RGBAColor> scratch(2 * static_cast<size_t>(width));
    RGBAColor* const firstScratch = scratch.data();
    RGBAColor* const secondScratch = firstScratch + width;
    const double* above = zeros.data();
    bool whole = true;
    int y = 0;
    for (; y + 1 < height && whole; y += 2) {
        double* out = table + static_cast<size_t>(y) * stride;
        whole = addRowPair<Sums>(rowOf(y, firstScratch), rowOf(y + 1, secondScratch), width, above, out, out + stride);
        above = out + stride;
    }
    if (y < height && whole) whole = addRow<Sums>(rowOf(y, firstScratch), width, above, table + y * stride);
    return whole;
}

} // namespace summedarearows
