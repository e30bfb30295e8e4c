// SeededRandom: repeatable jitter (Knuth's subtractive generator, re-seeded at every call) and its chains.
#include "foundation/SeededRandom.h"

#include <cmath>

namespace {

constexpr int32_t kModulus = 1000000000;
constexpr uint32_t kSeedOffset = 161803398;

thread_local SeededRandomChain threadChain;

// |(|seed| + offset)| in wrapping 32-bit arithmetic, then reduced; every seed, INT32_MIN included, is defined.
int32_t initialValue(int32_t seed) {
    const uint32_t magnitude = seed < 0 ? 0u - static_cast<uint32_t>(seed) : static_cast<uint32_t>(seed);
    const int32_t sum = static_cast<int32_t>(magnitude + kSeedOffset);
    const uint32_t absoluteSum = sum < 0 ? 0u - static_cast<uint32_t>(sum) : static_cast<uint32_t>(sum);
    return static_cast<int32_t>(absoluteSum % static_cast<uint32_t>(kModulus));
}

// The table positions of the generator's set-up, worked out once instead of by two divisions in every step:
// where step i of the filling writes, and which entry step i of a mixing pass subtracts.
struct SetupIndexes {
    int fill[55] = {};
    int partner[56] = {};
    constexpr SetupIndexes() {
        for (int i = 1; i <= 54; ++i) fill[i] = (21 * i) % 55;
        for (int i = 1; i <= 55; ++i) partner[i] = 1 + (i + 30) % 55;
    }
};
constexpr SetupIndexes kIndexes;

} // namespace

float seededRandom(int32_t seed) {
    return seededRandom(seed, threadChain);
}

float seededRandom(int32_t seed, SeededRandomChain& chain) {
    if (seed == 0 && chain.hasRun) seed = chain.savedSeed;
    chain.hasRun = true;

    int32_t table[56];
    int32_t mj = initialValue(seed);
    table[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i <= 54; ++i) {
        const int ii = kIndexes.fill[i];
        table[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kModulus;
        mj = table[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i <= 55; ++i) {
            table[i] -= table[kIndexes.partner[i]];
            if (table[i] < 0) table[i] += kModulus;
        }
    }
    mj = table[1] - table[32];
    if (mj < 0) mj += kModulus;

    const double value = mj * 1e-9;
    chain.savedSeed = static_cast<int32_t>(value * 1000000.0);
    // Values within 3e-8 of 1 would round up to 1.0f and index one past the end in callers that scale by n.
    const float rounded = static_cast<float>(value);
    return rounded < 1.0f ? rounded : std::nextafter(1.0f, 0.0f);
}
