#pragma once

#include <cstdint>

class InputProfile2;

namespace orvalis {

struct GlyphRecord;

// Turns one glyph record (font units) into an outline of the curve model in em units: one closed shape per
// contour, a chain of Linear and Bezier pieces inside each. Type 1 runs of control points are cubic pieces;
// TrueType runs are quadratic B-splines, split at their implied on-curve points; OpenType (CFF) glyphs, whose
// every segment is cubic, keep their cubic pieces. Handles get their point types at the end.
void convertGlyphOutline(const GlyphRecord& record, int32_t kind, float scale, InputProfile2& outline);

} // namespace orvalis
