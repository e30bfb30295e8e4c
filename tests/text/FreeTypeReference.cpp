// FreeTypeReference: freeType as the outside reference for the font readers: unscaled, unhinted outlines and metrics.
#include "FreeTypeReference.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <sstream>

using orvalis::GlyphContour;
using orvalis::GlyphContours;
using orvalis::GlyphPoint;

// Opens a font with FreeType and turns its glyphs into the same contour type that our readers
// produce, so that the two can be compared. If the library or the file cannot be opened, the face
// stays null, which callers must check before they load a glyph. TrueType contours can be compared
// directly once our closing point is removed. Cubic contours go through two parallel converters,
// one for each way of closing a contour, which give the same list of lines and curves for the same
// shape.
ReferenceFace::ReferenceFace(const std::string& path, int faceIndex) {
    if (FT_Init_FreeType(&library) == 0) FT_New_Face(library, path.c_str(), faceIndex, &face);
}

ReferenceFace::~ReferenceFace() {
    // The face goes first: closing the library also frees the faces opened from it, and the
    // pointer would then be stale.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

ReferenceGlyph loadReferenceGlyph(FT_Face face, FT_UInt glyph) {
    ReferenceGlyph result;
    // Without scaling, coordinates and metrics stay in whole font units, as our records have them.
    // On failure the result goes back with loaded still false.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return result;
    result.loaded = true;
    const FT_Outline& outline = face->glyph->outline;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        GlyphContour contour;
        // FreeType stores the index of a contour's last point, so the bound is inclusive. Ends of
        // 3 and 7 mean points 0 to 3 and 4 to 7.
        for (int i = first; i <= outline.contours[c]; ++i)
            contour.push_back(GlyphPoint{int32_t(outline.points[i].x), int32_t(outline.points[i].y),
                                         (FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON)});
        first = outline.contours[c] + 1;
        result.contours.push_back(contour);
    }
    result.advance = int(face->glyph->metrics.horiAdvance);
    result.bearingX = int(face->glyph->metrics.horiBearingX);
    return result;
}

int referenceSfntBearing(FT_Face face, FT_UInt glyph) {
    FT_ULong length = 0;
    // With no buffer and a length of 0, this call just reports the size of the table; the second
    // one below fetches the bytes.
    if (FT_Load_Sfnt_Table(face, TTAG_hmtx, 0, nullptr, &length) != 0) return 0;
    std::vector<FT_Byte> table(length);
    FT_Load_Sfnt_Table(face, TTAG_hmtx, 0, table.data(), &length);
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    FT_ULong longMetrics = hhea->number_Of_HMetrics;
    // The first entries are four bytes, an advance and then a bearing; later glyphs have a
    // two-byte bearing alone. With 3 long entries, glyph 1 is read at 4 + 2 = 6 and glyph 5 at 12
    // + 2 * 2 = 16.
    FT_ULong at = glyph < longMetrics ? 4 * glyph + 2 : 4 * longMetrics + 2 * (glyph - longMetrics);
    if (at + 2 > length) return 0;
    // The table is big-endian, and the cast brings back the sign: bytes 0xFF and 0x38 give -200.
    return int16_t((table[at] << 8) | table[at + 1]);
}

bool Segment::operator==(const Segment& other) const {
    // A line fills just the first two points, so the other two are left out. Whether a point is
    // marked as on the curve plays no part.
    int n = cubic ? 4 : 2;
    if (cubic != other.cubic) return false;
    for (int i = 0; i < n; ++i)
        if (p[i].x != other.p[i].x || p[i].y != other.p[i].y) return false;
    return true;
}

namespace {

bool samePlace(const GlyphPoint& a, const GlyphPoint& b) {
    return a.x == b.x && a.y == b.y;
}

void addLine(SegmentContour& out, GlyphPoint from, GlyphPoint to) {
    // A contour that already ends on its start would otherwise get an extra closing line of no
    // length, and the two sides would differ.
    if (samePlace(from, to)) return;
    Segment s;
    s.p[0] = from;
    s.p[1] = to;
    out.push_back(s);
}

void addCubic(SegmentContour& out, GlyphPoint p0, GlyphPoint c1, GlyphPoint c2, GlyphPoint p3) {
    // A curve with both controls on its own ends is a straight line. Type 1 outlines may write
    // lines that way, so it is stored as a line to match one written with two points.
    if (samePlace(c1, p0) && samePlace(c2, p3)) {
        addLine(out, p0, p3);
        return;
    }
    Segment s;
    s.cubic = true;
    s.p[0] = p0;
    s.p[1] = c1;
    s.p[2] = c2;
    s.p[3] = p3;
    out.push_back(s);
}

} // namespace

std::vector<SegmentContour> segmentsOfOurs(const GlyphContours& contours) {
    std::vector<SegmentContour> result;
    for (const GlyphContour& contour : contours) {
        if (contour.empty()) continue;
        SegmentContour segments;
        GlyphPoint current = contour[0];
        size_t i = 1;
        while (i < contour.size()) {
            if (contour[i].onCurve) {
                addLine(segments, current, contour[i]);
                current = contour[i];
                ++i;
            } else if (i + 2 < contour.size()) {
                addCubic(segments, current, contour[i], contour[i + 1], contour[i + 2]);
                current = contour[i + 2];
                i += 3;
            } else {
                // Fewer than three points are left, which is no complete curve. The contour is
                // then closed from the last point reached.
                break;
            }
        }
        // Adds nothing when the contour ends with a copy of its start, and closes it with a line
        // when it does not.
        addLine(segments, current, contour[0]);
        if (!segments.empty()) result.push_back(segments);
    }
    return result;
}

std::vector<SegmentContour> segmentsOfFreeType(const GlyphContours& contours) {
    std::vector<SegmentContour> result;
    for (const GlyphContour& contour : contours) {
        if (contour.empty()) continue;
        SegmentContour segments;
        const size_t n = contour.size();
        GlyphPoint current = contour[0];
        size_t i = 1;
        while (i < n) {
            if (contour[i].onCurve) {
                addLine(segments, current, contour[i]);
                current = contour[i];
                ++i;
            } else {
                // FreeType does not repeat the start, so a closing curve has to take its end from
                // there. With six points and controls at 4 and 5, index 6 is past the end and
                // point 0 is used.
                GlyphPoint end = i + 2 < n ? contour[i + 2] : contour[0];
                addCubic(segments, current, contour[i], contour[(i + 1) % n], end);
                current = end;
                i += 3;
            }
        }
        addLine(segments, current, contour[0]);
        if (!segments.empty()) result.push_back(segments);
    }
    return result;
}

GlyphContours withoutClosingCopies(GlyphContours contours) {
    // A contour of a single point keeps it, since there is no separate copy to take away.
    for (GlyphContour& contour : contours)
        if (contour.size() > 1) contour.pop_back();
    return contours;
}

std::string describe(const GlyphContours& contours) {
    std::ostringstream out;
    for (const GlyphContour& contour : contours) {
        out << "{";
        // Control points are marked with a star, as in "{ 0,0 50,100* 100,0 }".
        for (const GlyphPoint& p : contour) out << " " << p.x << "," << p.y << (p.onCurve ? "" : "*");
        out << " }";
    }
    return out.str();
}
