// Every character of Windows code page 1252 shows its own glyph: for each code 32 to 255 the Font's advance,
// contour count and enclosed area equal those of FreeType's glyph for the character's Unicode value, in the
// load of all 256 codes and in a subset load, for a TrueType font, an OpenType CFF font, a Type 1 font and a
// Type 1 font with a custom encoding.
#include "FreeTypeReference.h"
#include "text/Font.h"
#include "text/SlotCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace orvalis;

namespace {

using Bytes = std::vector<uint8_t>;

// The signed area under a cubic from (x0, y0) to (x3, y3), the integral of (x dy - y dx) / 2: its integrand
// is of degree 5, which three-point Gauss-Legendre integration gives exactly.
double cubicArea(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    static const double nodes[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static const double weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    double area = 0;
    for (int i = 0; i < 3; ++i) {
        double t = (nodes[i] + 1) / 2, s = 1 - t;
        double x = s * s * s * x0 + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * x3;
        double y = s * s * s * y0 + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * y3;
        double dx = 3 * (s * s * (x1 - x0) + 2 * s * t * (x2 - x1) + t * t * (x3 - x2));
        double dy = 3 * (s * s * (y1 - y0) + 2 * s * t * (y2 - y1) + t * t * (y3 - y2));
        area += weights[i] / 2 * (x * dy - y * dx) / 2;
    }
    return area;
}

// The signed area of an outline of the curve model: polylines and cubic pieces, by Green's theorem.
double areaOf(const InputProfile2& outline) {
    double area = 0;
    for (const CompositeCurve2& shape : outline.shapes) {
        for (const Curve2& curve : shape.curves) {
            const auto& p = curve.points;
            if (curve.type == Curve2::Bezier && p.count() == 4) {
                area += cubicArea(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
            } else if (curve.type == Curve2::Bezier && p.count() == 3) {
                area += cubicArea(p[0].x, p[0].y, p[0].x + 2.0 / 3 * (p[1].x - p[0].x),
                                  p[0].y + 2.0 / 3 * (p[1].y - p[0].y), p[2].x + 2.0 / 3 * (p[1].x - p[2].x),
                                  p[2].y + 2.0 / 3 * (p[1].y - p[2].y), p[2].x, p[2].y);
            } else {
                for (int i = 0; i + 1 < p.count(); ++i) area += (p[i].x * p[i + 1].y - p[i + 1].x * p[i].y) / 2;
            }
        }
    }
    return area;
}

// The same for a FreeType outline, walked point by point: conic controls (with the implied on-curve points
// between two of them) raised to cubic ones, cubic controls in pairs.
double areaOf(const FT_Outline& outline, double scale) {
    double area = 0;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        struct Point {
            double x, y;
            char tag;
        };
        std::vector<Point> points;
        for (int i = first; i <= last; ++i)
            points.push_back(
                {outline.points[i].x * scale, outline.points[i].y * scale, char(FT_CURVE_TAG(outline.tags[i]))});
        first = last + 1;
        // Implied on-curve points between two conic controls, then a start on the curve.
        std::vector<Point> walk;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % points.size()];
            walk.push_back(p);
            if (p.tag == FT_CURVE_TAG_CONIC && q.tag == FT_CURVE_TAG_CONIC)
                walk.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2, FT_CURVE_TAG_ON});
        }
        size_t start = 0;
        while (start < walk.size() && walk[start].tag != FT_CURVE_TAG_ON) ++start;
        if (start == walk.size()) continue;
        std::rotate(walk.begin(), walk.begin() + long(start), walk.end());
        walk.push_back(walk.front());
        for (size_t i = 0; i + 1 < walk.size();) {
            const Point& p = walk[i];
            const Point& q = walk[i + 1];
            if (q.tag == FT_CURVE_TAG_ON) {
                area += (p.x * q.y - q.x * p.y) / 2;
                i += 1;
            } else if (q.tag == FT_CURVE_TAG_CONIC) {
                const Point& r = walk[i + 2];
                area += cubicArea(p.x, p.y, p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y),
                                  r.x + 2.0 / 3 * (q.x - r.x), r.y + 2.0 / 3 * (q.y - r.y), r.x, r.y);
                i += 2;
            } else {
                const Point& r = walk[i + 2];
                const Point& s = walk[i + 3];
                area += cubicArea(p.x, p.y, q.x, q.y, r.x, r.y, s.x, s.y);
                i += 3;
            }
        }
    }
    return area;
}

uint32_t unicodeOf(int code) {
    return code < 128 ? uint32_t(code) : windows1252ToUnicode[code - 128];
}

struct Mismatch {
    int count = 0;
    std::string first;
    void note(const std::string& what) {
        if (count++ == 0) first = what;
    }
};

// Compares the characters 32..255 of a Font built from the data with FreeType's glyphs of the same data.
void compareCharacters(const Bytes& data, int32_t kind, bool subsetLoad, Mismatch& out) {
    DynArray<uint16_t> subset;
    for (uint16_t code = 32; code < 256; ++code) subset.append(code);
    Font font(false, kind, "", data.data(), int32_t(data.size()), subsetLoad ? &subset : nullptr);
    ASSERT_EQ(font.status, 0) << font.statusText();

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Memory_Face(library, data.data(), FT_Long(data.size()), 0, &face), 0);
    ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
    const double scale = 1.0 / face->units_per_EM;
    for (int code = 32; code < 256; ++code) {
        FT_UInt glyph = FT_Get_Char_Index(face, unicodeOf(code));
        const std::string where = std::string(subsetLoad ? "subset" : "all") + " code " + std::to_string(code);
        float advance = font.advanceFor(uint16_t(code));
        if (glyph == 0) {
            // A missing character: no advance (the text builder shows its placeholder), unless it is the
            // first one, which shows the font's missing glyph.
            FT_Load_Glyph(face, 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            if (advance != 0.0f && std::fabs(advance - face->glyph->metrics.horiAdvance * scale) > 1e-6)
                out.note(where + ": a missing character shows another glyph");
            continue;
        }
        ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        FT_GlyphSlot slot = face->glyph;
        if (std::fabs(advance - slot->metrics.horiAdvance * scale) > 1e-6)
            out.note(where + ": advance " + std::to_string(advance) + " against " +
                     std::to_string(slot->metrics.horiAdvance * scale));
        const InputProfile2& outline = font.outlineFor(uint16_t(code));
        if (outline.shapeCount() != slot->outline.n_contours)
            out.note(where + ": " + std::to_string(outline.shapeCount()) + " shapes against " +
                     std::to_string(slot->outline.n_contours) + " contours");
        else if (std::fabs(areaOf(outline) - areaOf(slot->outline, scale)) > 1e-6)
            out.note(where + ": area " + std::to_string(areaOf(outline)) + " against " +
                     std::to_string(areaOf(slot->outline, scale)));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void compareBothLoads(const Bytes& data, int32_t kind) {
    ASSERT_FALSE(data.empty());
    Mismatch mismatch;
    compareCharacters(data, kind, false, mismatch);
    compareCharacters(data, kind, true, mismatch);
    EXPECT_EQ(mismatch.count, 0) << mismatch.first;
}

} // namespace

TEST(CharacterGlyph, TrueTypeShowsEachCharactersOwnGlyph) {
    compareBothLoads(fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), TrueType);
}

TEST(CharacterGlyph, OpenTypeCffShowsEachCharactersOwnGlyph) {
    compareBothLoads(fileBytes("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"), OpenType);
}

TEST(CharacterGlyph, Type1ShowsEachCharactersOwnGlyph) {
    compareBothLoads(fileBytes("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"), Type1);
}

TEST(CharacterGlyph, CustomEncodedType1ShowsEachCharactersOwnGlyph) {
    // The same glyphs under an encoding of the font's own (Mac OS Roman order, which puts other characters
    // at many Windows codes).
    compareBothLoads(fileBytes(KINEMORA_TEST_DATA "/fonts/NimbusSansMacEncoded.pfb"), Type1);
}
