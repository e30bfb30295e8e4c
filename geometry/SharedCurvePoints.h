#pragma once

#include "foundation/DynArray.h"
#include "foundation/SharedElementBlock.h"

#include <cstdint>

class Curve2;

// The points of all the curves of a path built in one go (a glyph's contour) kept in one outline block, each
// curve's points a span of it, instead of a block a curve: a font builds and frees thousands of such curves
// together. The curves stay ordinary curves: their points grow into blocks of their own when edited beyond their
// span, and copies of them take blocks of their own.

// A block for `count` points, lending `spans` spans; its points are left for the caller to construct, every
// one of them (they are never destroyed). Throws when memory is exhausted.
SharedElementBlock* makeSharedCurvePoints(int32_t count, uint32_t spans);

// Lets go of the points of a list of curves where they are spans of shared blocks, each run of curves sharing one
// block giving its shares back at once; curves with points of their own keep them.
void releaseSharedCurvePoints(DynArray<Curve2>& curves) noexcept;
