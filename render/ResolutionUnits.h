// The units in which the Output panel shows the output size: pixels, points (72 per inch), inches and
// millimetres (25.4 per inch), converted at the renderer's dots per inch.
#pragma once

// Converts a size from one unit to another (codes 0 pixels, 1 points, 2 inches, 3 millimetres): width and
// height become the size in the new unit, each at least 1; the pixel values are the input size in pixels.
// With a code outside 0..3 the size stays and the pixel values are the input values.
void convertResolutionUnits(int fromUnit, int toUnit, double dpi, double& width, double& height, double& widthPixels,
                            double& heightPixels);
