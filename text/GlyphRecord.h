#pragma once

#include "geometry/CurveBlockCache.h"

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

// The contours of a glyph come and go by the thousand as a font is built, so their blocks are recycled.
using GlyphContour = std::vector<GlyphPoint, CurveBlockAllocator<GlyphPoint>>;
using GlyphContours = std::vector<GlyphContour, CurveBlockAllocator<GlyphContour>>;

// The hand-over from a font reader to the outline conversion: one character's contours and metrics.
struct GlyphRecord {
    int32_t code = 0;
    std::string name;
    GlyphContours contours;
    int32_t leftSideBearing = 0;
    int32_t advanceWidth = 0;

    size_t pointCount() const;
    // Points plus contours: what a record costs against the bounds below.
    size_t weight() const { return pointCount() + contours.size(); }
};

// Hostile files can declare huge glyphs (or composites of composites): a record never grows beyond
// kMaxGlyphPoints, and once a font's records hold kMaxFontPoints points in all, later records stay empty.
// Contours count as points (each at least one), so that empty contours cannot pile up either. Real fonts
// stay far below both.
inline constexpr size_t kMaxGlyphPoints = 1u << 17;
inline constexpr size_t kMaxFontPoints = 1u << 19;

// Keeps a font's records within kMaxFontPoints: a record that would pass it loses its contours (and the
// answer is false).
class FontPointBudget {
public:
    bool charge(GlyphRecord& record) {
        if (take(record.weight())) return true;
        record.contours.clear();
        return false;
    }
    // Whether points more fit, which are then counted.
    bool take(size_t points) {
        if (points > left_) return false;
        left_ -= points;
        return true;
    }

private:
    size_t left_ = kMaxFontPoints;
};

} // namespace orvalis
