#pragma once

#include <cstdint>

// Repeatable jitter for animation, flags, warps and rendering: Knuth's subtractive generator, re-seeded at every
// call. A non-zero seed always gives the same number; a seed of 0 continues a chain from the previous result,
// so one seeded call followed by zero-seed calls gives a sequence fixed by the first seed.
//
// The answer lies in [0, 1) (strictly below 1, also after rounding to single precision).

// Where a chain of zero-seed calls continues from. Code that draws a sequence of its own (a flag, a warp, one
// render tile) holds one, so that sequences drawn at the same time on other threads cannot cut into it.
struct SeededRandomChain {
    bool hasRun = false;
    int32_t savedSeed = 0;
};

float seededRandom(int32_t seed, SeededRandomChain& chain);
// The same on the calling thread's own chain.
float seededRandom(int32_t seed);
