#pragma once

#include <memory>

class Gradient;
class ovPicture;

// How renderGradientPicture lays a gradient into a picture.
struct GradientPictureOptions {
    // The gradient type codes: 0 linear, 1 angular sweep, 2 mirrored sweep, 3 circle, 4 square, 5 triangle;
    // any other code gives colour 0 and opacity 0 everywhere.
    int shape = 0;
    // Degrees; the circle ignores it.
    double angle = 0.0;
    // Every gradient parameter is divided by it.
    double scale = 1.0;
    // Blend each pixel by its opacity over a grey checkerboard of 4 x 4 squares.
    bool overCheckerboard = true;
    // The outermost row and column on every side opaque black.
    bool frame = false;
    // Alpha byte 255 everywhere.
    bool opaque = true;
    // Parameters outside 0..1 give transparent black instead of the clamped ends.
    bool outsideTransparent = false;
    // Each pixel averages samples x samples points from its corner to the next pixel's corner.
    int samplesPerAxis = 1;
};

// A new 32-bit picture (blue, green, red, alpha) of the gradient in the chosen shape. Sizes that cannot hold
// a gradient (width below 2, height below 1) or a scale of 0 give no picture; a picture that cannot be made
// throws.
std::unique_ptr<ovPicture> renderGradientPicture(const Gradient& gradient, int width, int height,
                                                 const GradientPictureOptions& options);

// The grey of the transparency checkerboard at a pixel.
int gradientCheckerGrey(int column, int row);
