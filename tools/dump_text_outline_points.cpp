// Writes the outline segments and advances of the characters of a word in the given fonts, as FreeType loads
// (unhinted, unscaled) and decomposes them, for the test of the 3D text objects' outline placement
// (tests/data/app/text_outline_points.txt).
//
//   g++ -O2 -std=c++20 tools/dump_text_outline_points.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/dump
//   /tmp/dump Kinemora /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
//       /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf > tests/data/app/text_outline_points.txt
//
// Format: "font <family> <style>", then per character "glyph <code> <advance> <contours>", per contour
// "contour <segments>" and one line per segment: "L x0 y0 x1 y1", "Q x0 y0 cx cy x1 y1" or
// "C x0 y0 c1x c1y c2x c2y x1 y1". Values are in ems (font units over units per em); each contour carries its
// closing line when FreeType's last point is not its first. The points are FreeType's own; the on-curve points
// it implies between two off-curve ones are exact midpoints.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kExact = 64;

struct Point {
    double x, y;
};

struct Segments {
    double scale;
    std::vector<std::vector<std::vector<Point>>> contours;
    Point last{0, 0};
    Point first{0, 0};

    Point at(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
    void add(std::vector<Point> segment) {
        last = segment.back();
        contours.back().push_back(std::move(segment));
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<Segments*>(user);
    s->contours.emplace_back();
    s->first = s->last = s->at(to);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<Segments*>(user);
    s->add({s->last, s->at(to)});
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* s = static_cast<Segments*>(user);
    s->add({s->last, s->at(control), s->at(to)});
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<Segments*>(user);
    s->add({s->last, s->at(c1), s->at(c2), s->at(to)});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s word font.ttf...\n", argv[0]);
        return 2;
    }
    const std::string word = argv[1];
    FT_Library library;
    if (FT_Init_FreeType(&library)) return 1;
    const FT_Outline_Funcs funcs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
    for (int f = 2; f < argc; ++f) {
        FT_Face face;
        if (FT_New_Face(library, argv[f], 0, &face)) return 1;
        std::printf("font %s %s\n", face->family_name, face->style_name);
        for (unsigned char code : word) {
            if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) return 1;
            // The points are scaled up first, so that the on-curve points FreeType implies between two off-curve
            // points (integer midpoints) are exact.
            FT_Outline& outline = face->glyph->outline;
            for (int i = 0; i < outline.n_points; ++i) {
                outline.points[i].x *= kExact;
                outline.points[i].y *= kExact;
            }
            Segments s{1.0 / (double(kExact) * face->units_per_EM), {}};
            FT_Outline_Decompose(&outline, &funcs, &s);
            std::printf("glyph %d %.17g %zu\n", code, double(face->glyph->advance.x) / face->units_per_EM,
                        s.contours.size());
            // FreeType closes each contour implicitly; the closing line is written out.
            for (size_t c = 0; c < s.contours.size(); ++c) {
                auto& contour = s.contours[c];
                const Point start = contour.front().front(), end = contour.back().back();
                if (start.x != end.x || start.y != end.y) contour.push_back({end, start});
                std::printf("contour %zu\n", contour.size());
                for (const auto& segment : contour) {
                    std::printf("%c", segment.size() == 2 ? 'L' : segment.size() == 3 ? 'Q' : 'C');
                    for (const Point& p : segment) std::printf(" %.17g %.17g", p.x, p.y);
                    std::printf("\n");
                }
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return 0;
}
