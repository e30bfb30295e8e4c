// Colours for guides and marks that stay visible on any background: each is chosen from the
// luminance of the colour drawn behind it.
#pragma once

#include "foundation/RGBAColor.h"

// Luminance with the shading code's weights (they add to 1).
double guideLuminance(const RGBAColor& color);
// The 2D grid's background: a little lighter than a dark colour, a little darker than a light one.
RGBAColor gridShade(const RGBAColor& color);
// White text on dark colours, dark grey on light ones.
RGBAColor contrastGrey(const RGBAColor& color);
// The letterbox edge and the half-transparent mask outside the frame.
RGBAColor letterboxLineColor(const RGBAColor& color);
RGBAColor letterboxFillColor(const RGBAColor& color);
