// Writes the outlines of DejaVu Sans glyphs 33..126, decomposed by FreeType and flattened into polylines, as the
// glyph fixture of the polygon tests and benchmarks (tests/data/geometry/dejavu_glyphs.txt).
//
//   g++ -O2 -std=c++20 tools/dump_glyph_outlines.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/dump
//   /tmp/dump /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf > tests/data/geometry/dejavu_glyphs.txt
//
// Format: "glyph <code> <loops>", then per loop "loop <points>" and one "x y" line per point. Coordinates are
// font units scaled so that the em is 100; loops keep FreeType's direction and carry no closing point.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <vector>

namespace {

struct Point {
    double x, y;
};

struct Flattener {
    double scale;
    std::vector<std::vector<Point>> loops;
    Point last{0, 0};

    Point at(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
    void add(Point p) {
        loops.back().push_back(p);
        last = p;
    }
};

constexpr int kCurveSteps = 8;

int moveTo(const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    f->loops.emplace_back();
    f->add(f->at(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    f->add(f->at(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    const Point p0 = f->last, p1 = f->at(control), p2 = f->at(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, u = 1 - t;
        f->add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    const Point p0 = f->last, p1 = f->at(c1), p2 = f->at(c2), p3 = f->at(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        f->add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s font.ttf\n", argv[0]);
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) return 1;
    const FT_Outline_Funcs funcs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
    for (int code = 33; code <= 126; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) return 1;
        Flattener f{100.0 / face->units_per_EM, {}};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &f);
        std::printf("glyph %d %zu\n", code, f.loops.size());
        for (auto& loop : f.loops) {
            // FreeType closes each contour back onto its first point; the fixture keeps no closing point.
            if (loop.size() > 1 && loop.back().x == loop.front().x && loop.back().y == loop.front().y) loop.pop_back();
            std::printf("loop %zu\n", loop.size());
            for (const Point& p : loop) std::printf("%.6f %.6f\n", p.x, p.y);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
