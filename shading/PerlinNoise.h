#pragma once

#include <cstdint>

// Classic lattice gradient noise with a fractal sum over octaves. The tables come from the seed through a fixed
// linear congruential generator, so a stored seed always gives the same picture: every constant here is part of
// that promise.
//
// A plain value: noise shaders embed it and copy it byte for byte. The tables are built by prepare() (or by the
// first evaluation); after that, evaluation only reads, so any number of threads may share one generator.
// Shaders prepare their generator whenever their settings change, never inside a parallel render.
class PerlinNoise {
public:
    static constexpr int kLatticeSize = 1024;
    static constexpr int kTableSize = kLatticeSize + kLatticeSize + 2;

    PerlinNoise();

    // Stores the settings and marks the tables for rebuilding; nothing is built until prepare or evaluation.
    void configure(int type, int octaves, float frequency, float amplitude, float persistence, int seed);
    // Builds the tables now when the settings changed.
    void prepare();

    float noise1(float x);
    float noise2(const float point[2]);
    float noise3(const float point[3]);
    // Fractal sums; the caller's point is scaled in place and is left scaled by the last octave's factor.
    float fractalSum2(float point[2]);
    float fractalSum3(float point[3]);

    // Reads without building: the tables must be prepared.
    float noise2Prepared(const float point[2]) const;
    float noise3Prepared(const float point[3]) const;
    float fractalSum2Prepared(float point[2]) const;

    bool needsInit() const { return needsInit_ != 0; }
    int type() const { return type_; }
    int octaves() const { return octaves_; }
    int seed() const { return seed_; }
    const int32_t* permutation() const { return perm_; }
    const float* gradients2() const { return &grad2_[0][0]; }

private:
    int nextRandom();
    void buildTables();

    uint32_t state_ = 1;
    int32_t type_ = 1;
    int32_t octaves_ = 3;
    float frequency_ = 1.0f;
    float amplitude_ = 1.0f;
    float persistence_ = 0.5f;
    float frequencyFactor_ = 2.0f;
    int32_t seed_ = 1;
    int32_t perm_[kTableSize];
    float grad3_[kTableSize][3];
    float grad2_[kTableSize][2];
    float grad1_[kTableSize];
    uint8_t needsInit_ = 1;
};

// Scale a two- or three-float vector to unit length in place (by the reciprocal of its length).
void normalizeFloats2(float v[2]);
void normalizeFloats3(float v[3]);
