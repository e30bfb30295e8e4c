#pragma once

// DejaVu Sans glyph outlines decomposed by FreeType, as the curve model holds them (each contour one path of
// Linear and quadratic Bezier curves, raised to cubics by the handle classification) and as cairo paths.
// Shared by the flattening reference tests and the flattening benchmark.

#include "geometry/InputProfile2.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>
#include <vector>

namespace glyphs {

inline const char* dejaVuSansPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// One contour as FreeType decomposed it: segments of 2 (line), 3 (conic) or 4 (cubic) points.
struct Contour {
    std::vector<std::vector<Point2D>> segments;
};

struct Glyph {
    unsigned code = 0;
    std::vector<Contour> contours;
};

namespace detail {

struct Decomposer {
    Glyph* glyph;
    Point2D last;
    static Point2D at(const FT_Vector* v) { return Point2D(v->x, v->y); }
};

inline int moveTo(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->glyph->contours.emplace_back();
    d->last = Decomposer::at(to);
    return 0;
}

inline int lineTo(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->glyph->contours.back().segments.push_back({d->last, Decomposer::at(to)});
    d->last = Decomposer::at(to);
    return 0;
}

inline int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->glyph->contours.back().segments.push_back({d->last, Decomposer::at(control), Decomposer::at(to)});
    d->last = Decomposer::at(to);
    return 0;
}

inline int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decomposer*>(user);
    d->glyph->contours.back().segments.push_back({d->last, Decomposer::at(c1), Decomposer::at(c2), Decomposer::at(to)});
    d->last = Decomposer::at(to);
    return 0;
}

} // namespace detail

// The outlines of the given character codes in font units (2048 to the em); empty when the font is missing.
inline std::vector<Glyph> loadGlyphs(const std::string& codes) {
    std::vector<Glyph> out;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return out;
    FT_Face face;
    if (FT_New_Face(library, dejaVuSansPath(), 0, &face) == 0) {
        FT_Outline_Funcs funcs{detail::moveTo, detail::lineTo, detail::conicTo, detail::cubicTo, 0, 0};
        for (unsigned char ch : codes) {
            if (FT_Load_Char(face, ch, FT_LOAD_NO_SCALE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
                continue;
            Glyph glyph;
            glyph.code = ch;
            detail::Decomposer d{&glyph, Point2D()};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
            if (!glyph.contours.empty()) out.push_back(glyph);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return out;
}

// The glyph as the font readers hand it to the curve model: a profile of one path per contour, runs of lines
// in one Linear curve, conics as three-point Bezier curves; reading ends with the handle classification.
inline InputProfile2 profileOf(const Glyph& glyph) {
    InputProfile2 profile;
    for (const Contour& contour : glyph.contours) {
        CompositeCurve2 path;
        for (const auto& segment : contour.segments) {
            int n = path.curves.count();
            if (segment.size() == 2 && n > 0 && path.curves[n - 1].type == Curve2::Linear) {
                path.curves[n - 1].points.append(CurvePoint(segment[1]));
                continue;
            }
            Curve2 curve;
            curve.type = segment.size() == 2 ? Curve2::Linear : Curve2::Bezier;
            for (const Point2D& p : segment) curve.points.append(CurvePoint(p));
            for (int i = 1; i + 1 < curve.points.count(); ++i) curve.points[i].pType = CurvePoint::HANDLE_BROKEN;
            path.curves.append(curve);
        }
        profile.shapes.append(path);
    }
    profile.normalizeHandles();
    for (CompositeCurve2& path : profile.shapes)
        for (Curve2& c : path.curves) c.computeLength();
    return profile;
}

// The same outline as a cairo path on the context (conics raised to cubics exactly).
inline void appendCairoPath(cairo_t* cr, const Glyph& glyph) {
    for (const Contour& contour : glyph.contours) {
        if (contour.segments.empty()) continue;
        cairo_move_to(cr, contour.segments[0][0].x, contour.segments[0][0].y);
        for (const auto& s : contour.segments) {
            if (s.size() == 2) {
                cairo_line_to(cr, s[1].x, s[1].y);
            } else if (s.size() == 3) {
                Point2D c1 = s[0] + (s[1] - s[0]) * (2.0 / 3.0);
                Point2D c2 = s[2] + (s[1] - s[2]) * (2.0 / 3.0);
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, s[2].x, s[2].y);
            } else {
                cairo_curve_to(cr, s[1].x, s[1].y, s[2].x, s[2].y, s[3].x, s[3].y);
            }
        }
        cairo_close_path(cr);
    }
}

// cairo's flattening of the glyph: one polyline per contour.
inline std::vector<std::vector<Point2D>> cairoFlatten(cairo_t* cr, const Glyph& glyph, double tolerance) {
    cairo_new_path(cr);
    cairo_set_tolerance(cr, tolerance);
    appendCairoPath(cr, glyph);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    std::vector<std::vector<Point2D>> loops;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO) loops.emplace_back();
        if (d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO)
            loops.back().push_back(Point2D(path->data[i + 1].point.x, path->data[i + 1].point.y));
    }
    cairo_path_destroy(path);
    // cairo follows every closed contour with a move to its start; that lone point is no contour.
    while (!loops.empty() && loops.back().size() < 2) loops.pop_back();
    return loops;
}

} // namespace glyphs
