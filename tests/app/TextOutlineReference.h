// FreeType's outline segments of "Kinemora" in DejaVu Sans and DejaVu Serif (tests/data/app/text_outline_points.txt,
// made by tools/dump_text_outline_points.cpp), and the model's outlines as the same line and cubic pieces.
#pragma once

#include "foundation/Point2D.h"
#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace textobjects {

struct ReferenceSegment {
    char kind;
    std::vector<Point2D> points;
};

struct ReferenceGlyph {
    int code = 0;
    double advance = 0;
    std::vector<std::vector<ReferenceSegment>> contours;
};

// The reference glyphs of each font family ("DejaVu Sans Book", "DejaVu Serif Book").
inline std::map<std::string, std::vector<ReferenceGlyph>> readOutlineReference() {
    std::map<std::string, std::vector<ReferenceGlyph>> fonts;
    std::ifstream in(KINEMORA_TEST_DATA "/app/text_outline_points.txt");
    std::string line;
    std::vector<ReferenceGlyph>* glyphs = nullptr;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "font") {
            glyphs = &fonts[line.substr(5)];
        } else if (tag == "glyph") {
            glyphs->emplace_back();
            size_t contours = 0;
            fields >> glyphs->back().code >> glyphs->back().advance >> contours;
        } else if (tag == "contour") {
            glyphs->back().contours.emplace_back();
        } else {
            ReferenceSegment segment{tag[0], {}};
            double x, y;
            while (fields >> x >> y) segment.points.emplace_back(x, y);
            glyphs->back().contours.back().push_back(segment);
        }
    }
    return fonts;
}

// A quadratic piece as the cubic the curve model holds it as.
inline std::vector<Point2D> asCubic(const ReferenceSegment& segment) {
    if (segment.kind != 'Q') return segment.points;
    const Point2D& p0 = segment.points[0];
    const Point2D& c = segment.points[1];
    const Point2D& p1 = segment.points[2];
    return {p0, Point2D(p0.x + 2.0 / 3.0 * (c.x - p0.x), p0.y + 2.0 / 3.0 * (c.y - p0.y)),
            Point2D(p1.x + 2.0 / 3.0 * (c.x - p1.x), p1.y + 2.0 / 3.0 * (c.y - p1.y)), p1};
}

// One shape as line and cubic pieces.
inline std::vector<std::vector<Point2D>> piecesOf(const CompositeCurve2& shape) {
    std::vector<std::vector<Point2D>> pieces;
    for (const Curve2& curve : shape.curves) {
        if (curve.type == Curve2::Bezier) {
            std::vector<Point2D> piece;
            for (const CurvePoint& p : curve.points) piece.emplace_back(p.x, p.y);
            pieces.push_back(piece);
        } else {
            for (int i = 0; i + 1 < curve.points.count(); ++i)
                pieces.push_back({Point2D(curve.points[i].x, curve.points[i].y),
                                  Point2D(curve.points[i + 1].x, curve.points[i + 1].y)});
        }
    }
    return pieces;
}

// The model's outline as line and cubic pieces, contour by contour.
inline std::vector<std::vector<std::vector<Point2D>>> piecesOf(const InputProfile2& outline) {
    std::vector<std::vector<std::vector<Point2D>>> shapes;
    for (const CompositeCurve2& shape : outline.shapes) shapes.push_back(piecesOf(shape));
    return shapes;
}

// Expects the shapes to be the glyph's reference contours scaled by size and moved to (x, y), to 1e-6.
inline void expectPlacedGlyph(const std::vector<std::vector<std::vector<Point2D>>>& model, const ReferenceGlyph& glyph,
                              double x, double y, double size) {
    ASSERT_EQ(model.size(), glyph.contours.size());
    for (size_t c = 0; c < model.size(); ++c) {
        ASSERT_EQ(model[c].size(), glyph.contours[c].size());
        for (size_t s = 0; s < model[c].size(); ++s) {
            const std::vector<Point2D> want = asCubic(glyph.contours[c][s]);
            ASSERT_EQ(model[c][s].size(), want.size());
            for (size_t p = 0; p < want.size(); ++p) {
                EXPECT_NEAR(model[c][s][p].x, x + want[p].x * size, 1e-6);
                EXPECT_NEAR(model[c][s][p].y, y + want[p].y * size, 1e-6);
            }
        }
    }
}

} // namespace textobjects
