// The outlines a rebuild places are FreeType's own outline points of the same glyphs, scaled by the size and
// moved to the character's layout position (tests/data/app/text_outline_points.txt, made by
// tools/dump_text_outline_points.cpp).
#include "TextObjectsFixture.h"

#include "text/Font.h"
#include <fstream>
#include <map>
#include <sstream>

using namespace textobjects;

namespace {

struct Segment {
    char kind;
    std::vector<Point2D> points;
};

struct ReferenceGlyph {
    int code = 0;
    double advance = 0;
    std::vector<std::vector<Segment>> contours;
};

// The reference glyphs of each font family.
std::map<std::string, std::vector<ReferenceGlyph>> readReference() {
    std::map<std::string, std::vector<ReferenceGlyph>> fonts;
    std::ifstream in(KINEMORA_TEST_DATA "/app/text_outline_points.txt");
    std::string line, family;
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
            Segment segment{tag[0], {}};
            double x, y;
            while (fields >> x >> y) segment.points.emplace_back(x, y);
            glyphs->back().contours.back().push_back(segment);
        }
    }
    return fonts;
}

// A quadratic piece as the cubic the curve model holds it as.
std::vector<Point2D> asCubic(const Segment& segment) {
    if (segment.kind != 'Q') return segment.points;
    const Point2D& p0 = segment.points[0];
    const Point2D& c = segment.points[1];
    const Point2D& p1 = segment.points[2];
    return {p0, Point2D(p0.x + 2.0 / 3.0 * (c.x - p0.x), p0.y + 2.0 / 3.0 * (c.y - p0.y)),
            Point2D(p1.x + 2.0 / 3.0 * (c.x - p1.x), p1.y + 2.0 / 3.0 * (c.y - p1.y)), p1};
}

// The model's outline as line and cubic pieces, contour by contour.
std::vector<std::vector<std::vector<Point2D>>> piecesOf(const InputProfile2& outline) {
    std::vector<std::vector<std::vector<Point2D>>> shapes;
    for (const CompositeCurve2& shape : outline.shapes) {
        shapes.emplace_back();
        for (const Curve2& curve : shape.curves) {
            if (curve.type == Curve2::Bezier) {
                std::vector<Point2D> piece;
                for (const CurvePoint& p : curve.points) piece.emplace_back(p.x, p.y);
                shapes.back().push_back(piece);
            } else {
                for (int i = 0; i + 1 < curve.points.count(); ++i)
                    shapes.back().push_back({Point2D(curve.points[i].x, curve.points[i].y),
                                             Point2D(curve.points[i + 1].x, curve.points[i + 1].y)});
            }
        }
    }
    return shapes;
}

} // namespace

TEST_F(TextObjectsTest, OutlinePointsAreFreeTypesPlacedByTheLayout) {
    const auto reference = readReference();
    const double origin[3] = {40.0, -15.0, 0.0};
    for (const auto& [family, font] :
         {std::pair{std::string("DejaVu Sans Book"), kSans}, std::pair{std::string("DejaVu Serif Book"), kSerif}}) {
        SCOPED_TRACE(family);
        const std::vector<ReferenceGlyph>& expected = reference.at(family);
        TextBlock* block = makeBlock(font, "Kinemora", font);
        block->setOrigin(origin);
        ASSERT_EQ(build(block), 0);
        const std::vector<Object*> objects = glyphs(block);
        ASSERT_EQ(objects.size(), expected.size());
        const double size = block->attributeAt(0)->size;
        const double shift = block->maxWidth() / 2.0;
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(expected[k].code);
            const TextChar* character = block->charAt(int(k));
            // The layout sets characters on whole pixels: each advance truncated, as screen text measures it.
            EXPECT_EQ(character->charWidth, int(expected[k].advance * size + 1e-6));
            if (k > 0) {
                EXPECT_EQ(character->posX - block->charAt(int(k) - 1)->posX,
                          int(expected[k - 1].advance * size + 1e-6));
            }
            const double x = origin[0] + shift + character->posX;
            const double y = origin[1] + block->topBaseline() - character->posY;
            const auto model = piecesOf(*profileOf(objects[k])->inputProfile());
            ASSERT_EQ(model.size(), expected[k].contours.size());
            for (size_t c = 0; c < model.size(); ++c) {
                ASSERT_EQ(model[c].size(), expected[k].contours[c].size());
                for (size_t s = 0; s < model[c].size(); ++s) {
                    const std::vector<Point2D> want = asCubic(expected[k].contours[c][s]);
                    ASSERT_EQ(model[c][s].size(), want.size());
                    for (size_t p = 0; p < want.size(); ++p) {
                        EXPECT_NEAR(model[c][s][p].x, x + want[p].x * size, 1e-6);
                        EXPECT_NEAR(model[c][s][p].y, y + want[p].y * size, 1e-6);
                    }
                }
            }
        }
    }
}
