#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalis {

// One point of a glyph outline as the font stores it: font units, y up.
struct GlyphPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool onCurve = true;

    bool operator==(const GlyphPoint&) const = default;
};

using GlyphContour = std::vector<GlyphPoint>;

// The hand-over from a font reader to the outline conversion: one character's contours and metrics.
struct GlyphRecord {
    int32_t code = 0;
    std::string name;
    std::vector<GlyphContour> contours;
    int32_t leftSideBearing = 0;
    int32_t advanceWidth = 0;

    size_t pointCount() const;
};

// Hostile files can declare huge glyphs (or composites of composites); a record never grows beyond this.
inline constexpr size_t kMaxGlyphPoints = 1u << 17;

} // namespace orvalis
