#pragma once

#include <cstdint>

// Repeatable jitter for animation, flags, warps and rendering: Knuth's subtractive generator, re-seeded at every
// call. A non-zero seed always gives the same number; a seed of 0 continues a chain from the previous result,
// so one seeded call followed by zero-seed calls gives a sequence fixed by the first seed. The chain state is
// process-wide and belongs to one thread at a time.
//
// The answer lies in [0, 1) (strictly below 1, also after rounding to single precision).
float seededRandom(int32_t seed);
