#pragma once

#include <cstdint>

// The millisecond tick count that timed control behaviour (repeat, blink, type-ahead) reads in the
// idle tick. It is the system's tick count unless a test installs its own clock.
using ovTickSource = uint32_t (*)();
void ovSetTickSource(ovTickSource source);
uint32_t ovTickCount();
// True once `now` has reached `deadline`, also across the wrap of the 32-bit count.
bool ovTickPassed(uint32_t now, uint32_t deadline);
