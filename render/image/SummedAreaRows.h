#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundation/RGBAColor.h"
#include "render/image/PictureCodec.h"

// One row of a summed-area table: the running sums of a picture row added to the row above's sums. The row
// above is kept in a private row (it stays in the cache), so the table's own rows are only written, past the
// cache: a table is far larger than any cache, and reading its lines in before writing them would double the
// traffic of the build.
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

inline void storePastCache(double* at, double value) {
#if defined(__x86_64__)
    long long bits;
    std::memcpy(&bits, &value, sizeof bits);
    _mm_stream_si64(reinterpret_cast<long long*>(at), bits);
#else
    *at = value;
#endif
}

// Orders the stores past the cache before the table is read, possibly by other threads.
inline void finishStores() {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}

// Three colour sums per texel of an opaque row (a x r with a = 1 is r); false when some alpha is not 1. The
// row above starts as zeros: adding 0 to a running sum, which never is -0, changes nothing.
template <class Texels>
bool addOpaqueRow(const Texels& row, int width, double* above, double* out) {
    double r = 0.0, g = 0.0, b = 0.0;
    bool opaque = true;
    for (int x = 0; x < width; ++x, above += 3, out += 3) {
        r += row.r(x);
        g += row.g(x);
        b += row.b(x);
        opaque &= row.opaque(x);
        above[0] = r + above[0];
        above[1] = g + above[1];
        above[2] = b + above[2];
        storePastCache(out, above[0]);
        storePastCache(out + 1, above[1]);
        storePastCache(out + 2, above[2]);
    }
    return opaque;
}

// Four sums per texel: a x r, a x g, a x b and a.
template <class Texels>
void addRow(const Texels& row, int width, double* above, double* out) {
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
    for (int x = 0; x < width; ++x, above += 4, out += 4) {
        const double alpha = row.a(x);
        r += alpha * row.r(x);
        g += alpha * row.g(x);
        b += alpha * row.b(x);
        a += alpha;
        above[0] = r + above[0];
        above[1] = g + above[1];
        above[2] = b + above[2];
        above[3] = a + above[3];
        for (int k = 0; k < 4; ++k) storePastCache(out + k, above[k]);
    }
}

} // namespace summedarearows
