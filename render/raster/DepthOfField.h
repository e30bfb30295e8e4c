#pragma once

#include <memory>

#include "foundation/DynArray.h"

class ImageBuffer;

// The software renderer's depth of field: every pixel is spread over a disc whose radius grows with its blur
// amount, so pixels out of focus scatter into their surroundings.

// (2r + 1)^2 weights, rows then columns from -r: the share of each pixel's nine sample points that lie inside
// the disc of radius r, divided by the disc's area (a single weight 1 for r = 0).
void buildDiskKernel(int radius, DynArray<double>& weights);
// A new float picture: each pixel of the source (also the edge pixels repeated up to maxRadius beyond the
// picture) scattered over the disc of radius amount x maxRadius, the amount being the red of the amount
// picture, or without one larger toward the top and bottom. Sums are limited to 1 per channel. A fractional
// radius blends the kernels of the whole radii around it, so 0.5 blurs half as far as 1.
std::unique_ptr<ImageBuffer> depthOfFieldScatter(const ImageBuffer& source, const ImageBuffer* amount,
                                                 double maxRadius);
