// Classic lattice gradient noise with a fractal sum over octaves.
#include "shading/PerlinNoise.h"

#include <cmath>
#include <cstring>

namespace {

// Computes gradient noise in one, two and three dimensions from tables drawn from a seed, and sums
// octaves of it. Changing the settings only marks the tables stale; prepare() then reseeds the
// generator and rebuilds them, and the non-const evaluations call it first. An evaluation splits
// each coordinate into a lattice cell and a fraction, hashes the cell through the permutation and
// blends the gradient products of the cell's corners. The Prepared variants are const and skip the
// table check, so prepare() has to run before them.
constexpr int kMask = PerlinNoise::kLatticeSize - 1;
constexpr float kOffset = 4096.0f;

struct LatticeCoordinate {
    int b0, b1;
    float r0, r1;
};

// The whole part of t, truncated toward zero. Beyond 2^62 (and for NaN) every float is whole or meaningless, and
// the cell is taken as 0 so that no conversion overflows.
int64_t wholePart(float t) {
    if (!(std::fabs(t) < 4.6e18f)) return 0;
    return static_cast<int64_t>(t);
}

// Truncation toward zero, as the lattice has always been addressed: below -4096 r0 turns negative.
LatticeCoordinate setUp(float v) {
    // The offset is a multiple of the lattice size, so it leaves the cell index alone and lifts
    // inputs down to -4096 to where truncation equals floor. For v = 2.25, t is 4098.25 and k is
    // 4098, which gives b0 = 2, b1 = 3, r0 = 0.25 and r1 = -0.75.
    const float t = v + kOffset;
    const int64_t k = wholePart(t);
    LatticeCoordinate c;
    c.b0 = static_cast<int>(k & kMask);
    // The mask makes cell 0 the right-hand neighbour of cell 1023, so the pattern closes on
    // itself.
    c.b1 = (c.b0 + 1) & kMask;
    c.r0 = t - static_cast<float>(k);
    c.r1 = c.r0 - 1.0f;
    return c;
}

inline float fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}
inline float lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Maps the low 11 bits to -1 up to 1023/1024 in steps of 1/1024: r = 1536 gives 512/1024 = 0.5.
float randomGradientComponent(int r) {
    return static_cast<float>((r & 0x7FF) - 1024) * 0.0009765625f;
}

} // namespace

// A zero vector (all random components drawn as 1024) stays zero instead of turning into NaN.
void normalizeFloats2(float v[2]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    if (length == 0.0f) return;
    const float s = 1.0f / length;
    v[0] *= s;
    v[1] *= s;
}

void normalizeFloats3(float v[3]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f) return;
    const float s = 1.0f / length;
    v[0] *= s;
    v[1] *= s;
    v[2] *= s;
}

// With zeroed tables a Prepared evaluation before the first build answers 0 instead of reading
// indeterminate values.
PerlinNoise::PerlinNoise() {
    std::memset(perm_, 0, sizeof perm_);
    std::memset(grad3_, 0, sizeof grad3_);
    std::memset(grad2_, 0, sizeof grad2_);
    std::memset(grad1_, 0, sizeof grad1_);
}

void PerlinNoise::configure(int type, int octaves, float frequency, float amplitude, float persistence, int seed) {
    type_ = type;
    octaves_ = octaves;
    frequency_ = frequency;
    amplitude_ = amplitude;
    persistence_ = persistence;
    // The inverse ties frequency to weight: a persistence of 0.5 doubles the frequency and halves
    // the weight from one octave to the next.
    frequencyFactor_ = 1.0f / persistence;
    seed_ = seed;
    needsInit_ = 1;
}

void PerlinNoise::prepare() {
    if (needsInit_ == 0) return;
    // Restarting from the seed makes a rebuild independent of how many numbers were drawn before.
    state_ = static_cast<uint32_t>(seed_);
    needsInit_ = 0;
    buildTables();
}

int PerlinNoise::nextRandom() {
    // Unsigned arithmetic wraps modulo 2^32. Seed 1 first yields 16838, whose low 11 bits are 454,
    // so grad1_[0] becomes -570/1024.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

void PerlinNoise::buildTables() {
    for (int i = 0; i < kLatticeSize; ++i) {
        perm_[i] = i;
        // The six draws per entry come in a fixed order (one, two, then three components);
        // reordering them changes the picture of a stored seed.
        grad1_[i] = randomGradientComponent(nextRandom());
        for (int j = 0; j < 2; ++j) grad2_[i][j] = randomGradientComponent(nextRandom());
        normalizeFloats2(grad2_[i]);
        for (int j = 0; j < 3; ++j) grad3_[i][j] = randomGradientComponent(nextRandom());
        normalizeFloats3(grad3_[i]);
    }
    // Swapping keeps perm_ a permutation of 0..1023. The partner j comes from the whole table, not
    // just from 0..i, and stored seeds depend on that.
    for (int i = kLatticeSize - 1; i > 0; --i) {
        const int j = nextRandom() & kMask;
        const int32_t k = perm_[i];
        perm_[i] = perm_[j];
        perm_[j] = k;
    }
    // Repeating the start of the tables lets lookups add a hashed value and a cell index, at most
    // 1023 + 1023 = 2046, without masking.
    for (int i = 0; i < kLatticeSize + 2; ++i) {
        perm_[kLatticeSize + i] = perm_[i];
        grad1_[kLatticeSize + i] = grad1_[i];
        grad2_[kLatticeSize + i][0] = grad2_[i][0];
        grad2_[kLatticeSize + i][1] = grad2_[i][1];
        for (int j = 0; j < 3; ++j) grad3_[kLatticeSize + i][j] = grad3_[i][j];
    }
}

float PerlinNoise::noise1(float x) {
    prepare();
    const LatticeCoordinate c = setUp(x);
    const float u = c.r0 * grad1_[perm_[c.b0]];
    const float v = c.r1 * grad1_[perm_[c.b1]];
    return lerp(fade(c.r0), u, v);
}

float PerlinNoise::noise2(const float point[2]) {
    prepare();
    return noise2Prepared(point);
}

float PerlinNoise::noise2Prepared(const float point[2]) const {
    const LatticeCoordinate x = setUp(point[0]);
    const LatticeCoordinate y = setUp(point[1]);
    const int i = perm_[x.b0];
    const int j = perm_[x.b1];
    // Each corner hashes x first and then y, so the four corners pick their gradients
    // independently of the sample's place in the cell.
    const int b00 = perm_[i + y.b0];
    const int b10 = perm_[j + y.b0];
    const int b01 = perm_[i + y.b1];
    const int b11 = perm_[j + y.b1];
    const float sx = fade(x.r0);
    const float sy = fade(y.r0);
    auto at = [this](int b, float rx, float ry) { return rx * grad2_[b][0] + ry * grad2_[b][1]; };
    const float a = lerp(sx, at(b00, x.r0, y.r0), at(b10, x.r1, y.r0));
    const float b = lerp(sx, at(b01, x.r0, y.r1), at(b11, x.r1, y.r1));
    return lerp(sy, a, b);
}

float PerlinNoise::noise3(const float point[3]) {
    prepare();
    return noise3Prepared(point);
}

float PerlinNoise::noise3Prepared(const float point[3]) const {
    const LatticeCoordinate x = setUp(point[0]);
    const LatticeCoordinate y = setUp(point[1]);
    const LatticeCoordinate z = setUp(point[2]);
    const int i = perm_[x.b0];
    const int j = perm_[x.b1];
    const int b00 = perm_[i + y.b0];
    const int b10 = perm_[j + y.b0];
    const int b01 = perm_[i + y.b1];
    const int b11 = perm_[j + y.b1];
    const float sx = fade(x.r0);
    const float sy = fade(y.r0);
    const float sz = fade(z.r0);
    auto at = [this](int b, float rx, float ry, float rz) {
        return rx * grad3_[b][0] + ry * grad3_[b][1] + rz * grad3_[b][2];
    };
    // The z cell is added to the hashed corner without another permutation lookup; the sum stays
    // inside the doubled grad3_.
    auto layer = [&](int bz, float rz) {
        return lerp(sy, lerp(sx, at(b00 + bz, x.r0, y.r0, rz), at(b10 + bz, x.r1, y.r0, rz)),
                    lerp(sx, at(b01 + bz, x.r0, y.r1, rz), at(b11 + bz, x.r1, y.r1, rz)));
    };
    const float c = layer(z.b0, z.r0);
    const float d = layer(z.b1, z.r1);
    return lerp(sz, c, d);
}

float PerlinNoise::fractalSum2(float point[2]) {
    prepare();
    return fractalSum2Prepared(point);
}

float PerlinNoise::fractalSum2Prepared(float point[2]) const {
    point[0] *= frequency_;
    point[1] *= frequency_;
    float sum = 0.0f;
    float w = amplitude_;
    for (int octave = 0; octave < octaves_; ++octave) {
        // Type 1 sums signed noise, types 2 and 3 its absolute value; another type adds nothing
        // and the sum stays 0.
        if (type_ == 1)
            sum += w * noise2Prepared(point);
        else if (type_ == 2 || type_ == 3)
            sum += w * std::fabs(noise2Prepared(point));
        // With frequency 1, persistence 0.5 and three octaves, the weights are 1, 0.5 and 0.25
        // times the amplitude, and the point is left at 8 times its input.
        point[0] *= frequencyFactor_;
        point[1] *= frequencyFactor_;
        w *= persistence_;
    }
    return sum;
}

float PerlinNoise::fractalSum3(float point[3]) {
    prepare();
    point[0] *= frequency_;
    point[1] *= frequency_;
    point[2] *= frequency_;
    float sum = 0.0f;
    float w = amplitude_;
    for (int octave = 0; octave < octaves_; ++octave) {
        // The type is not consulted here: the three-dimensional sum is signed for all types.
        sum += w * noise3Prepared(point);
        for (int k = 0; k < 3; ++k) point[k] *= frequencyFactor_;
        w *= persistence_;
    }
    return sum;
}
