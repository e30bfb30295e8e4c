#pragma once

#include "foundation/RGBAColor.h"

// One decoded picture or movie frame behind an image file, as the shading reads it: its size, its movie timing
// and its lookups. The renderer's texture cache makes and owns these; image files and materials only point at
// them.
class MapTexture {
public:
    virtual ~MapTexture() = default;

    virtual int textureWidth() const = 0;
    virtual int textureHeight() const = 0;
    // Seconds of the movie, 0 for pictures and single-frame movies.
    virtual double duration() const = 0;
    // The movie time of the decoded frame.
    virtual double frameTime() const = 0;
    // External (host-supplied) entries and movies change with time.
    virtual bool isDynamic() const = 0;

    // The filtered average over the texel rectangle (x0, y0)-(x1, y1), wrapping at the edges; false when the
    // texture has no table to look in.
    virtual bool averageOver(double x0, double y0, double x1, double y1, RGBAColor& out) const = 0;
    // The table's size for filtered lookups: false without one.
    virtual bool tableSize(int& width, int& height) const = 0;
    // One value of a colour: 0..3 the components, 4 alpha for pictures with transparency else luminance, 5 one
    // minus that alpha. False for other codes.
    virtual bool channelValue(const RGBAColor& color, int channel, float& value) const = 0;
    // Whether a decoded picture is at hand (no decoding happens here), and its pixel clamped to the picture.
    virtual bool hasPicture() const = 0;
    virtual bool pictureSize(int& width, int& height) const = 0;
    virtual bool pixelAt(int x, int y, RGBAColor& out) const = 0;
};
