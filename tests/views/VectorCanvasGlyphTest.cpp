// Delete, nudge and copy on DejaVu Sans glyph outlines: the outline as written to a file after each command
// equals the written form of the outline the command should leave.
#include "VectorCanvasGlyphFixture.h"
#include "foundation/Angles.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

namespace viewtest {
namespace {

class VectorCanvasGlyph : public VectorCanvasGlyphFixture {
protected:
    // Every point of the outline, handles included, in order.
    static std::vector<Point2D> pointsOf(const InputProfile2& outline) {
        std::vector<Point2D> points;
        for (const CompositeCurve2& shape : outline.shapes)
            for (const Curve2& curve : shape.curves)
                for (const CurvePoint& point : curve.points) points.push_back(point.position());
        return points;
    }
    // cairo's extents of the points as one polyline; the glyph's points lie on a 1/32 grid, which cairo's 24.8
    // fixed point holds exactly.
    static void cairoExtents(const std::vector<Point2D>& points, double out[4]) {
        cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(surface);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (const Point2D& p : points) cairo_line_to(cr, p.x, p.y);
        cairo_path_extents(cr, &out[0], &out[1], &out[2], &out[3]);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    static void expectRelative(double actual, double expected, const char* what, size_t i) {
        EXPECT_LE(std::fabs(actual - expected), 1e-9 * std::fmax(1.0, std::fabs(expected))) << what << " " << i;
    }
    // Every point of the outline against the same point of the start outline taken through cairo's matrix.
    void expectMovedAsCairo(ObjectX* object, const std::vector<Point2D>& start, const cairo_matrix_t& m) {
        const std::vector<Point2D> now = pointsOf(outlineOf(object));
        ASSERT_EQ(now.size(), start.size());
        for (size_t i = 0; i < now.size(); ++i) {
            double x = start[i].x, y = start[i].y;
            cairo_matrix_transform_point(&m, &x, &y);
            expectRelative(now[i].x, x, "x", i);
            expectRelative(now[i].y, y, "y", i);
        }
    }
    ObjectX* selectedGlyph(char code) {
        ObjectX* object = glyphObject(code);
        if (!object) return nullptr;
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        for (int s = 0; s < outlineOf(object).shapes.count(); ++s) selectShape(object, s);
        canvas->refreshSelection(true);
        return object;
    }
};

TEST_F(VectorCanvasGlyph, ANudgeMovesTheWholeOutlineByOneUnit) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    for (int s = 0; s < outlineOf(object).shapes.count(); ++s) selectShape(object, s);
    InputProfile2 expected(outlineOf(object));
    expected.translate(1, 0);
    canvas->setBoxShown(true);
    ovEvent right = key(VellSceneViewVector::kKeyRight);
    EXPECT_TRUE(canvas->onKeyDown(right));
    EXPECT_EQ(writtenText(outlineOf(object)), writtenText(expected));
}

TEST_F(VectorCanvasGlyph, DeletingAnInnerAnchorOfALineKeepsTheRest) {
    ObjectX* object = glyphObject('E');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    InputProfile2& outline = outlineOf(object);
    // The first linear run with an inner point.
    int curveIndex = -1;
    for (int c = 0; c < outline.shapes[0].curves.count() && curveIndex < 0; ++c)
        if (outline.shapes[0].curves[c].type == Curve2::Linear && outline.shapes[0].curves[c].pointCount() >= 4)
            curveIndex = c;
    ASSERT_GE(curveIndex, 0);
    InputProfile2 expected(outline);
    expected.shapes[0].curves[curveIndex].points.removeAt(2, 1);
    outline.shapes[0].shapeSelected = 1;
    outline.shapes[0].curves[curveIndex].points[2].selected = 1;
    canvas->rebuildSelectionLists();
    ovEvent del = key(VellSceneViewVector::kKeyDelete);
    EXPECT_TRUE(canvas->onKeyDown(del));
    expected.shapes[0].shapeSelected = outline.shapes[0].shapeSelected;
    EXPECT_EQ(writtenText(outline), writtenText(expected));
}

TEST_F(VectorCanvasGlyph, CopyPutsTheSelectedContoursOnTheClipboardAsTheyAre) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    const int last = outlineOf(object).shapes.count() - 1;
    selectShape(object, last);
    ASSERT_TRUE(canvas->copy());
    ASSERT_EQ(scrap.curveScrap().count(), 1);
    CompositeCurve2 copied(scrap.curveScrap()[0]);
    EXPECT_EQ(writtenText(copied), writtenText(outlineOf(object).shapes[last]));
    EXPECT_TRUE(canvas->cut());
    EXPECT_EQ(outlineOf(object).shapes.count(), last);
}

// The box round a whole glyph is cairo's extents of its points; dragging the top right corner scales about the
// bottom left one, as cairo's matrix for that scale moves every point.
TEST_F(VectorCanvasGlyph, ACornerDragOfTheBoxScalesTheGlyphAsCairosMatrix) {
    ObjectX* object = selectedGlyph('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::vector<Point2D> start = pointsOf(outlineOf(object));
    double e[4];
    cairoExtents(start, e);
    ASSERT_TRUE(canvas->boxShown());
    const Vector3* box = canvas->boxPoints();
    expectRelative(box[0].x, e[0], "min x", 0);
    expectRelative(box[0].y, e[1], "min y", 0);
    expectRelative(box[3].x, e[2], "max x", 0);
    expectRelative(box[3].y, e[3], "max y", 0);

    const ovPoint corner = pixelOf(e[2], e[3]);
    press(corner);
    ASSERT_EQ(canvas->dragBoxPart(), 2);
    moveTo(offset(corner, 3, -2));
    moveTo(offset(corner, 6, -5));
    release(offset(corner, 6, -5));
    const Vector3 d = canvas->dragCanvasPoint() - canvas->pressCanvasPoint();
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, e[0], e[1]);
    cairo_matrix_scale(&m, 1 + d.x / (e[2] - e[0]), 1 + d.y / (e[3] - e[1]));
    cairo_matrix_translate(&m, -e[0], -e[1]);
    expectMovedAsCairo(object, start, m);
}

// A Shift drag of the rotation handle turns the glyph about the box's pivot by a whole 45 degrees.
TEST_F(VectorCanvasGlyph, AShiftTurnOfTheBoxRotatesTheGlyphAsCairosMatrix) {
    ObjectX* object = selectedGlyph('g');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::vector<Point2D> start = pointsOf(outlineOf(object));
    const Vector3 pivot = canvas->boxPivot();
    const Vector3* box = canvas->boxPoints();
    const double u = 100.0 / kWidth;
    const Vector3 handle((box[2].x + box[3].x) / 2, box[3].y + 13.5 * u, 0);
    const double reach = std::hypot(handle.x - pivot.x, handle.y - pivot.y);
    const double from = std::atan2(handle.y - pivot.y, handle.x - pivot.x);
    const double to = from + 50 * M_PI / 180;
    const ModifierKeys shift{true, false, false};
    press(pixelOf(handle.x, handle.y), shift);
    ASSERT_EQ(canvas->dragBoxPart(), 11);
    moveTo(pixelOf(pivot.x + reach * std::cos(to), pivot.y + reach * std::sin(to)), shift);
    release(pixelOf(pivot.x + reach * std::cos(to), pivot.y + reach * std::sin(to)), shift);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, pivot.x, pivot.y);
    // Degrees become radians as everywhere in the system, with its seven-digit pi.
    cairo_matrix_rotate(&m, 45 * kDegreesToRadians);
    cairo_matrix_translate(&m, -pivot.x, -pivot.y);
    expectMovedAsCairo(object, start, m);
}

} // namespace
} // namespace viewtest
