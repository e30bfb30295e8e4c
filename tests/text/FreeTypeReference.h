#pragma once

// FreeType as the outside reference for the font readers: unscaled, unhinted outlines and metrics.
#include "text/GlyphRecord.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

struct ReferenceFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit ReferenceFace(const std::string& path, int faceIndex = 0);
    ~ReferenceFace();
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;
};

struct ReferenceGlyph {
    bool loaded = false;
    orvalis::GlyphContours contours;
    int advance = 0;
    int bearingX = 0;
};

ReferenceGlyph loadReferenceGlyph(FT_Face face, FT_UInt glyph);

// The left side bearing that an sfnt font's 'hmtx' table gives a glyph, from the table FreeType loaded.
int referenceSfntBearing(FT_Face face, FT_UInt glyph);

// A contour as a list of segments, lines and cubics, closed back to its start, without zero-length lines:
// the form in which a CFF or Type 1 outline of ours and FreeType's can be compared point for point.
struct Segment {
    bool cubic = false;
    orvalis::GlyphPoint p[4];
    bool operator==(const Segment& other) const;
};
using SegmentContour = std::vector<Segment>;
std::vector<SegmentContour> segmentsOfOurs(const orvalis::GlyphContours& contours);
std::vector<SegmentContour> segmentsOfFreeType(const orvalis::GlyphContours& contours);

// Our TrueType contours end with a copy of their first point; FreeType's do not.
orvalis::GlyphContours withoutClosingCopies(orvalis::GlyphContours contours);

std::string describe(const orvalis::GlyphContours& contours);
