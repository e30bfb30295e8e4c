#pragma once
// The DXF colour numbers 1..256 and their colours (red, green, blue in 0..1):
//   1-7 red, yellow, green, cyan, blue, magenta, white; 8 black; 9 blue;
//   10-249 the AutoCAD Color Index rows: number 10 + 10h + s has hue 15h degrees, full saturation for even s and
//          half for odd s, brightness 1.0, 1.0, 0.651, 0.651, 0.498, 0.498, 0.298, 0.298, 0.149, 0.149 by s,
//          every channel a byte value stored to three decimals; 34 is white instead;
//   250-255 greys 0.196, 0.329, 0.463, 0.6, 0.733, 0.867; 256 white.

#include "foundation/RGBAColor.h"

constexpr int kDxfColorCount = 256;

// The number whose colour lies nearest (squared RGB distance, alpha ignored); the lowest number on a tie.
int nearestDXFColor(const RGBAColor& color);

// Sets the colour (alpha 1) of a number: 0, or -1 outside 1..256 (the colour is left untouched).
int dxfColorToRGBA(int number, RGBAColor& color);
