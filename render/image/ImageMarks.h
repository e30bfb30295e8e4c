#pragma once

#include "foundation/Bounds2.h"

class ImageBuffer;
class ovRect;

// Small passes of the effect family that mark, measure or touch up a picture in place.

// In the last selected channel: 1 on the boundary pixels of the shape whose alpha is at least 0.5 (inside
// pixels on the picture's border or beside an outside pixel), 0 elsewhere, within the rectangle grown by 1.
void markShapeOutline(ImageBuffer& image, Bounds2* rect, int channelMask);
// For each pixel of the picture with alpha, the circular mean (degrees, 0..360) of the directions toward the
// neighbours within the radius that are transparent in the mask picture, written as (angle, angle, angle, 1)
// into the output picture; pixels without such neighbours get (0, 0, 0, 0).
void edgeAngleMap(const ImageBuffer& image, int radius, const ImageBuffer& mask, ImageBuffer& output);
// Every pixel becomes its grey level, stretched so that the darkest and brightest 1 % of the pixels reach 0
// and 1; alpha becomes 1.
void autoLevelsGrey(ImageBuffer& image);
// Whether one of the eight neighbours differs from the pixel by at least the threshold in a premultiplied
// colour channel.
bool isEdgePixel(const ImageBuffer& image, int x, int y, float threshold);
// Replaces the edge pixels of the rectangle by those of a soft-blurred copy: 0, or -1 when memory runs out.
int smoothEdges(ImageBuffer& image, float radius, float threshold, const Bounds2& rect);
// Marks a rectangle on the picture: a grey border and a lightened inside, opaque.
void highlightRect(ImageBuffer& image, const ovRect& rect);
