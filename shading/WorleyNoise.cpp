// Cellular (Worley) noise.
#include "shading/WorleyNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Turns a 3D point into a cellular noise value. value() scales the point and asks nearest() for
// distances, which it then shapes by noise type. nearest() fills a Search on its own stack, first
// from the cube holding the point, then from neighbours close enough to improve the list. A cube's
// feature points are regenerated from its hash at each visit, so nothing is cached between calls.
// The settings and Perlin tables written by configure() are only read during evaluation.
constexpr double kNudge = 1e-7;
// With this density the count rule in addCube() gives 2 to 6 points a cube.
constexpr double kDensity = 3.0;

// Cube indices of finite coordinates far beyond any texture: NaN, infinities and |v| >= 2^62 map to cube 0 so
// that no conversion overflows.
int64_t cubeOf(double v) {
    // The negated comparison is what catches NaN, for which every ordinary comparison is false.
    if (!(std::fabs(v) < 4.6e18)) return 0;
    return static_cast<int64_t>(std::floor(v));
}

// The unsigned arithmetic wraps, so negative cubes hash without overflow: cube (0, 0, -1) with
// seed 50 gives 49, and cube (1, 2, 3) gives 65536 + 512 + 3 + 50 = 66101.
uint32_t cellSeed(int64_t x, int64_t y, int64_t z, int32_t seed) {
    return static_cast<uint32_t>(x) * 65536u + static_cast<uint32_t>(y) * 256u + static_cast<uint32_t>(z) +
           static_cast<uint32_t>(seed);
}

// The working state of one nearest() call. The first `order` distances stay sorted ascending, with
// offsets[i] belonging to distances[i]; unfilled places hold infinity, so the caller must set them
// before the first addCube().
struct Search {
    const double* point;
    int order;
    int metric;
    float exponent;
    int32_t seed;
    double density;
    double distances[WorleyNoise::kMaxOrder];
    double offsets[WorleyNoise::kMaxOrder][3];
    int64_t best[3];

    // Gives a value for ranking points, with no root taken: offsets (0.3, 0.4, 0) measure 0.25 by
    // the Euclidean default, 0.7 by Manhattan and 0.4 by Chebyshev.
    double measure(double dx, double dy, double dz) const {
        switch (metric) {
        case WorleyNoise::kManhattan: return std::fabs(dx) + std::fabs(dy) + std::fabs(dz);
        case WorleyNoise::kChebyshev:
            return std::max({static_cast<float>(std::fabs(dx)), static_cast<float>(std::fabs(dy)),
                             static_cast<float>(std::fabs(dz))});
        case WorleyNoise::kMinkowski:
            return std::pow(std::fabs(dx), exponent) + std::pow(std::fabs(dy), exponent) +
                   std::pow(std::fabs(dz), exponent);
        default: return dx * dx + dy * dy + dz * dz;
        }
    }

    // Adds the feature points of one cube; whether any of them entered the list.
    bool addCube(int64_t cx, int64_t cy, int64_t cz) {
        // The order of draws fixes the picture: first the count, then z, y and x for each point.
        // Swapping two draws moves every feature point.
        uint32_t state = cellSeed(cx, cy, cz, seed);
        const double e = worleyNextRandom(state);
        // Blends from half the density to twice the density. At density 3 a draw of 0.5 gives 0.75
        // + 3 + 0.5 = 4.25, hence 4 points.
        int count = static_cast<int>((1.0 - e) * (density * 0.5) + e * (density * 2.0) + 0.5);
        count = std::clamp(count, 1, 64);
        bool inserted = false;
        const float fx = static_cast<float>(cx), fy = static_cast<float>(cy), fz = static_cast<float>(cz);
        for (int n = 0; n < count; ++n) {
            // The sum is made in float and widened afterwards; summing in double would shift the
            // points slightly.
            const double z = static_cast<double>(fz + worleyNextRandom(state));
            const double y = static_cast<double>(fy + worleyNextRandom(state));
            const double x = static_cast<double>(fx + worleyNextRandom(state));
            const double d = measure(point[0] - x, point[1] - y, point[2] - z);
            int i = 0;
            while (i < order && !(d < distances[i])) ++i;
            // A point no nearer than the whole list is dropped, and so is a NaN measure, which
            // compares less than nothing. On a tie the earlier point keeps its place.
            if (i == order) continue;
            // Shifts from the end downwards so that no entry is overwritten before it has been
            // copied; the last one falls out.
            for (int k = order - 1; k > i; --k) {
                distances[k] = distances[k - 1];
                offsets[k][0] = offsets[k - 1][0], offsets[k][1] = offsets[k - 1][1], offsets[k][2] = offsets[k - 1][2];
            }
            distances[i] = d;
            offsets[i][0] = x - point[0], offsets[i][1] = y - point[1], offsets[i][2] = z - point[2];
            inserted = true;
        }
        // Records the latest cube to enter the list. With order 1 each entry is a new nearest
        // point, so this ends as the nearest point's cube.
        if (inserted) best[0] = cx, best[1] = cy, best[2] = cz;
        return inserted;
    }
};

// Squared distances from the coordinate to its cube's upper and lower faces.
void faceDistances(double x, double& upper2, double& lower2) {
    // At 2.3 the upper face is 0.7 away and the lower 0.3, giving 0.49 and 0.09. At -2.3 the cube
    // is -3 with its upper face at -2, so the two results change places.
    if (x >= 0.0) {
        const double f = x - std::trunc(x);
        upper2 = (1.0 - f) * (1.0 - f);
        lower2 = f * f;
    } else {
        const double g = std::fabs(x) - std::trunc(std::fabs(x));
        upper2 = g * g;
        lower2 = (1.0 - g) * (1.0 - g);
    }
}

} // namespace

// The division truncates towards zero where a shift would round down: state -1 yields 0 here, but
// a shift would yield 32767. From state 1 the next value is 16838 / 32767, about 0.514. Both 0 and
// 1 can occur.
float worleyNextRandom(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    const int32_t signedState = static_cast<int32_t>(state);
    return static_cast<float>((signedState / 65536) & 0x7FFF) / 32767.0f;
}

void WorleyNoise::configure(int type, int metric, float scale, int seed, double ringComplexity, double exponentSetting,
                            int flatQuality) {
    *this = WorleyNoise();
    type_ = type;
    metric_ = metric;
    scale_ = scale;
    seed_ = seed;
    // The flat supersampling grid costs the square of its side per sample; the editor offers 1 to 10.
    flatQuality_ = std::clamp(flatQuality, -1, 32);
    // Ring complexity sets the octave count of the ring pattern; files are bounded to what the editor offers
    // and a little beyond, so that a damaged value cannot make every sample loop for ever.
    const double bounded = std::isnan(ringComplexity) ? 0.0 : std::clamp(ringComplexity, -1.0, 64.0);
    ringComplexity_ = static_cast<int32_t>(bounded);
    // The default setting of 5 gives 5 / 20 + 0.3 = 0.55.
    exponent_ = static_cast<float>(exponentSetting / 20.0 + 0.3);
    perlin_.configure(1, ringComplexity_, static_cast<float>(ringComplexity_), 1.0f, 0.5f, seed_);
    // Built now rather than at the first sample, so that render workers only ever read the generator.
    perlin_.prepare();
}

double WorleyNoise::nearest(const double point[3], double density, int order, double* offsets) const {
    order = std::clamp(order, 1, kMaxOrder);
    // Used for choosing the cube and for the face distances, while the measures use the point
    // itself. It keeps whole negative coordinates off the face: -2 becomes -1.9999999, in cube -2,
    // where faceDistances() finds the lower face close by; exactly -2 would swap the two faces.
    const double p[3] = {point[0] + kNudge, point[1] + kNudge, point[2] + kNudge};
    Search search;
    search.point = point;
    search.order = order;
    search.metric = metric_;
    search.exponent = exponent_;
    search.seed = seed_;
    search.density = density;
    for (int i = 0; i < order; ++i) search.distances[i] = std::numeric_limits<double>::infinity();
    const int64_t cx = cubeOf(p[0]), cy = cubeOf(p[1]), cz = cubeOf(p[2]);
    search.best[0] = cx, search.best[1] = cy, search.best[2] = cz;
    search.addCube(cx, cy, cz);

    double upper[3], lower[3];
    for (int axis = 0; axis < 3; ++axis) faceDistances(p[axis], upper[axis], lower[axis]);
    // Points at the live entry, so each cube added tightens the tests that follow. It stays
    // infinite until the list is full, and until then every neighbour of a finite point is
    // searched.
    const double* const last = &search.distances[order - 1];
    if (upper[0] < *last) search.addCube(cx + 1, cy, cz);
    if (lower[0] < *last) search.addCube(cx - 1, cy, cz);
    if (upper[1] < *last) search.addCube(cx, cy + 1, cz);
    if (lower[1] < *last) search.addCube(cx, cy - 1, cz);
    if (upper[2] < *last) search.addCube(cx, cy, cz + 1);
    if (lower[2] < *last) search.addCube(cx, cy, cz - 1);
    auto faceTerm = [&](int step, int axis) { return step == 1 ? upper[axis] : step == -1 ? lower[axis] : 0.0; };
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k) {
                // Skips the centre and the six face neighbours already handled, whose points would
                // otherwise enter the list twice. Twenty edge and corner cubes remain.
                if (std::abs(i) + std::abs(j) + std::abs(k) <= 1) continue;
                // The squared distance to the shared edge or corner: 0.1 and 0.2 from two upper
                // faces give 0.01 + 0.04 = 0.05.
                const double reach = faceTerm(i, 0) + faceTerm(j, 1) + faceTerm(k, 2);
                if (reach < *last) search.addCube(cx + i, cy + j, cz + k);
            }

    if (offsets != nullptr)
        for (int i = 0; i < order; ++i)
            for (int k = 0; k < 3; ++k) offsets[3 * i + k] = search.offsets[i][k];
    // Flat noise returns a shade hashed from the winning cube instead of a distance, so all points
    // won by one cube share it. The noise seed acts only through which cube wins.
    if (type_ == kFlat) {
        uint32_t state = static_cast<uint32_t>(search.best[0]) * 5u + static_cast<uint32_t>(search.best[1]) * 17u +
                         static_cast<uint32_t>(search.best[2]) * 11u;
        return worleyNextRandom(state);
    }
    return *last;
}

float WorleyNoise::value(double point[3]) const {
    // The array stays scaled after the call: at scale 0.5 a coordinate 1 becomes 2, so a caller
    // must refill it before sampling again.
    for (int k = 0; k < 3; ++k) point[k] /= scale_;
    auto distance = [&](const double* at, int order) {
        const double d = nearest(at, kDensity, order);
        // A flat shade is already the final value, so only distances get the square root.
        return type_ == kFlat ? d : std::sqrt(d);
    };
    switch (type_) {
    case kHard: {
        // The difference is 0 where two feature points are equally near, which draws the cell
        // borders.
        const double f2 = distance(point, 2);
        const double f1 = distance(point, 1);
        return static_cast<float>(f2 - f1);
    }
    case kRings: {
        const float f = static_cast<float>(distance(point, 1));
        // The same distance serves as both coordinates, so places equally far from their nearest
        // point get equal values and form rings.
        float ringPoint[2] = {f, f};
        return static_cast<float>((perlin_.fractalSum2Prepared(ringPoint) + 1.0f) * 0.5);
    }
    case kFlat: {
        const int q = flatQuality_;
        if (q <= 1) return static_cast<float>(distance(point, 1));
        constexpr float kStep = 0.005f;
        double sum = 0.0;
        // Takes exactly q steps for odd and even q: q = 4 runs from -1 to 2, q = 5 from -2 to 2.
        // That is why the sum is divided by q * q.
        for (int i = -((q - 1) / 2); i <= q / 2; ++i)
            for (int j = -((q - 1) / 2); j <= q / 2; ++j) {
                const double at[3] = {point[0] + j * kStep, point[1] + i * kStep, point[2]};
                sum += distance(at, 1);
            }
        return static_cast<float>(sum / (q * q));
    }
    // Soft noise, and also any type value outside the enum.
    default: return static_cast<float>(distance(point, 1));
    }
}
