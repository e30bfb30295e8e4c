#pragma once

#include "foundation/Bounds2.h"

class ImageBuffer;

// Masks from a picture's alpha for the glint and gradient effects: an inner glow (a rim inside the shape), an
// outer glow (a halo outside it) and an edge band. They build on the box blurs and share their optional
// rectangle, clipped to the picture and grown in place by the blurs. The masks saturate at 85 % coverage.

// With a destination, the picture is first copied there and all channels are blurred; without one, the
// unblurred alpha is kept in red while only alpha is blurred. One box pass with singlePass, else a soft blur.
int innerGlow(ImageBuffer& image, float radius, Bounds2* rect, bool singlePass, ImageBuffer* destination);
int outerGlow(ImageBuffer& image, float radius, Bounds2* rect, bool singlePass, ImageBuffer* destination);
// The selected channels become 1 in a band about `width` pixels wide along the boundary of the shape that the
// last selected channel (red, green, blue, alpha; alpha wins) covers by at least one half, 0 elsewhere.
int edgesOnly(ImageBuffer& image, float width, Bounds2* rect, int channelMask);
