#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Bounds2.h"

class ImageBuffer;

// The two blurs of a picture, in place. Colours are averaged over the pixels that are not transparent only, so
// a shape's colour keeps its strength where it is blurred into transparency, while alpha is averaged over all
// pixels. An optional rectangle limits the work and grows in place to cover what the blur changed.
//
// Channel masks select what a box pass averages: 1 red, 2 green, 4 blue, 8 alpha (15 all); the other channels
// keep each pixel's own values.

// The n x n weights 2^(-2 (u^2 + v^2)) with u = i / R - 1, v = j / R - 1 (0 for n = 1), summing to 1.
void buildGaussianKernel(float radius, int size, float* weights);
// Blurs every pixel (or those inside the rectangle grown by the kernel size) with the kernel of that radius.
int gaussianBlur(ImageBuffer& image, float radius, Bounds2* rect);
// One blurred pixel of the source written into the destination at (x, y).
void blurPixel(const float* kernel, int size, int x, int y, const ImageBuffer& source, ImageBuffer& destination);

// Work of the box passes that a caller running several passes may keep between them.
struct BoxBlurBuffers {
    // Running two-dimensional sums of the selected channels and of the counts of pixels that are not
    // transparent, in doubles so that sums over big pictures keep the precision of small boxes.
    std::vector<double> sums;
    std::vector<int64_t> counts;
};
void buildPrefixSums(const ImageBuffer& image, BoxBlurBuffers& buffers, int channelMask);
// One box pass of radius R (a box of about R pixels, blended between two sizes for fractional radii; with
// evenBox an even box of R pixels).
int boxBlurPass(ImageBuffer& image, float radius, Bounds2* rect, int channelMask, bool evenBox,
                BoxBlurBuffers* buffers = nullptr);
// Three box passes of 2/3 R, close to a Gaussian.
int softBlur(ImageBuffer& image, float radius, Bounds2* rect, int channelMask);
