// The 32 x 32 polygon stipples that mark partly opaque and ghosted objects in OpenGL views.
#pragma once

#include <cstdint>

// 128 bytes: the pattern for an object of that opacity (below 1).
const uint8_t* opacityStipple(double opacity);
// Diagonal lines for ghosted objects.
const uint8_t* ghostStipple();
