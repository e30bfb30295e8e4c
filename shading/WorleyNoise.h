#pragma once

#include <cstdint>

#include "shading/PerlinNoise.h"

// Cellular (Worley) noise: each unit cube holds 2 to 6 pseudo-random feature points derived from the cube's
// coordinates and the seed, and the value at a point comes from the distances to the nearest of them. The
// random stream, the cube hash and the point-count rule fix the picture for a stored seed.
//
// A plain value copied with its shader. Evaluation reads only, once prepare() has built the ring pattern's
// Perlin tables, so render workers may share one generator.
class WorleyNoise {
public:
    enum Type : int32_t { kSoft = 1, kHard = 2, kRings = 3, kFlat = 4 };
    enum Metric : int32_t { kEuclidean = 1, kManhattan = 2, kChebyshev = 3, kMinkowski = 4 };
    static constexpr int kMaxOrder = 8;

    // Back to the defaults, then the given settings; the Minkowski exponent is exponentSetting / 20 + 0.3.
    void configure(int type, int metric, float scale, int seed, double ringComplexity, double exponentSetting,
                   int flatQuality);
    void prepare() { perlin_.prepare(); }

    // The value of the current type at the point; the caller's point is divided by the scale in place.
    float value(double point[3]) const;
    // The order-th smallest distance measure (1-based, at most kMaxOrder) and, when asked, the offsets from the
    // point to the nearest feature points (order entries of three doubles).
    double nearest(const double point[3], double density, int order, double* offsets = nullptr) const;

    int type() const { return type_; }
    int metric() const { return metric_; }
    float scale() const { return scale_; }
    int seed() const { return seed_; }
    int ringComplexity() const { return ringComplexity_; }
    float exponent() const { return exponent_; }
    int flatQuality() const { return flatQuality_; }

private:
    PerlinNoise perlin_;
    int32_t type_ = kSoft;
    int32_t metric_ = kEuclidean;
    float scale_ = 0.5f;
    int32_t seed_ = 1;
    int32_t ringComplexity_ = 5;
    float exponent_ = 0.5f;
    int32_t flatQuality_ = 1;
};

// The cellular generator's random stream: one step of the shared congruential generator, read through a
// signed division (which differs from the Perlin tables' shift for negative states).
float worleyNextRandom(uint32_t& state);
