#pragma once

#include "foundation/RGBAColor.h"

class Gradient;

// The colour and opacity of a gradient at a point (x, y) of its plane, laid out by the gradient's type with
// neutral wipe settings: no placement, size 1, a full turn for the angular kinds, no stretch, flip, shift or
// repeats, and the Repeat edge mode. Reads the gradient only, so render workers may call it at once.
RGBAColor sampleGradientAt(const Gradient& gradient, double x, double y, bool colorWanted);
