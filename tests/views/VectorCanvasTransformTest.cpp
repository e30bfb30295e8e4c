// Duplicating, transforming and framing the vector canvas's selection, against cairo's path extents and matrices
// (tests/data/vector_canvas_reference.txt, written by tools/make_vector_canvas_reference.py), and the path tools'
// small geometry.
#include "VectorCanvasFixture.h"
#include "foundation/Bounds3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace viewtest {
namespace {

// One case of the reference file. The extents are xmin, ymin, xmax, ymax, and the matrix starts as
// the identity in cairo's order. The moved points form one flat list that runs through all paths
// in turn.
struct ReferenceCase {
    std::vector<std::vector<Point2D>> paths;
    double extents[4] = {0, 0, 0, 0};
    double matrix[6] = {1, 0, 0, 1, 0, 0};
    std::vector<Point2D> moved;
};

// Reads one tagged line at a time. A "case" line opens a new entry and the other tags fill the
// latest one, so "case" must come first: back() on an empty vector is undefined. A file that
// cannot be opened yields an empty list, which the size check in the bounds test catches.
std::vector<ReferenceCase> readReference() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/vector_canvas_reference.txt");
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "case") {
            cases.emplace_back();
        } else if (tag == "path") {
            std::vector<Point2D> points;
            // The word before each coordinate pair is read only to step over it; the points alone
            // make up the path.
            std::string command;
            double x, y;
            while (words >> command >> x >> y) points.emplace_back(x, y);
            cases.back().paths.push_back(points);
        } else if (tag == "extents") {
            for (double& v : cases.back().extents) words >> v;
        } else if (tag == "matrix") {
            for (double& v : cases.back().matrix) words >> v;
        } else if (tag == "moved") {
            double x, y;
            while (words >> x >> y) cases.back().moved.emplace_back(x, y);
        }
    }
    return cases;
}

// Cairo's matrix (xx, yx, xy, yy, x0, y0) as a matrix for row vectors.
Matrix4 cairoMatrix(const double (&m)[6]) {
    // A row vector gives x' = x * m[0][0] + y * m[1][0] + m[3][0], so cairo's translation belongs
    // in the fourth row. For example, {1, 0, 0, 1, 5, -3} sends (2, 2) to (7, -1).
    Matrix4 out;
    out.m[0][0] = m[0], out.m[0][1] = m[1];
    out.m[1][0] = m[2], out.m[1][1] = m[3];
    out.m[3][0] = m[4], out.m[3][1] = m[5];
    return out;
}

// Exact comparison is right here because it is used on points that should be plain copies, not
// results of arithmetic.
bool same(const Point2D& a, const Point2D& b) {
    return a.x == b.x && a.y == b.y;
}

// The tolerance grows with the expected value but never drops below 1e-9: an expected 2000 allows
// 2e-6, while an expected 0 still allows 1e-9 instead of demanding an exact match.
void expectRelative(double value, double expected, const char* what) {
    EXPECT_NEAR(value, expected, 1e-9 * std::fmax(1.0, std::fabs(expected))) << what;
}

class VectorCanvasTransform : public VectorCanvasFixture {
protected:
    // Makes one open polyline shape per path and selects every shape. The object needs a name of
    // its own for each case, since objects from earlier cases stay in the scene; edit then puts
    // just this one on the canvas, which keeps the others out of the bounds.
    ObjectX* referenceObject(const ReferenceCase& c, const char* name) {
        std::vector<CompositeCurve2> shapes;
        for (const auto& path : c.paths) shapes.push_back(polylineShape(path, false));
        ObjectX* object = outlineObject(name, shapes);
        edit({name});
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        for (int s = 0; s < int(shapes.size()); ++s) selectShape(object, s);
        return object;
    }
};

TEST_F(VectorCanvasTransform, TheSelectionsBoundsAreCairosPathExtents) {
    const std::vector<ReferenceCase> cases = readReference();
    ASSERT_EQ(cases.size(), 6u);
    int index = 0;
    for (const ReferenceCase& c : cases) {
        const std::string name = "Case" + std::to_string(index++);
        referenceObject(c, name.c_str());
        // Every shape of the only edited object is selected, so both modes must give the same box.
        for (bool selectedOnly : {true, false}) {
            const Bounds3 box = canvas->framingBounds(selectedOnly, nullptr);
            expectRelative(box.xmin, c.extents[0], name.c_str());
            expectRelative(box.ymin, c.extents[1], name.c_str());
            expectRelative(box.xmax, c.extents[2], name.c_str());
            expectRelative(box.ymax, c.extents[3], name.c_str());
        }
    }
}

TEST_F(VectorCanvasTransform, ATransformMovesPointsAsCairosMatrixDoes) {
    int index = 0;
    for (const ReferenceCase& c : readReference()) {
        const std::string name = "Case" + std::to_string(index++);
        ObjectX* object = referenceObject(c, name.c_str());
        TransformRequest request;
        request.matrix = cairoMatrix(c.matrix);
        request.restart = true;
        canvas->transformSelection(request);
        size_t k = 0;
        // The points are visited shape by shape, in the order of the flat list of moved points. An
        // open polyline keeps all its points in its first curve, so no other curve is read.
        for (const CompositeCurve2& shape : outlineOf(object).shapes)
            for (const CurvePoint& point : shape.curves[0].points) {
                ASSERT_LT(k, c.moved.size());
                expectRelative(point.x, c.moved[k].x, name.c_str());
                expectRelative(point.y, c.moved[k].y, name.c_str());
                ++k;
            }
        // The assertion in the loop catches surplus points; this one catches missing ones.
        EXPECT_EQ(k, c.moved.size());
    }
}

TEST_F(VectorCanvasTransform, ARestartWithTheIdentityLeavesPointsAndBoxInPlace) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    selectShape(object, 0);
    // The box and the pivot get values away from their defaults, so a restart that reset them
    // would be noticed.
    Matrix4 placed;
    placed.makeTranslation(5, -3, 0);
    canvas->boxTransform().setMatrix(placed);
    canvas->boxPivot() = Vector3(7, 8, 0);
    // A real copy is needed, because outlineOf returns the live outline that the transform works
    // on.
    const InputProfile2 before(outlineOf(object));
    TransformRequest request;
    request.restart = true;
    canvas->transformSelection(request);
    EXPECT_TRUE(outlineOf(object).equals(before));
    EXPECT_TRUE(canvas->boxTransform().matrix().equals(placed));
    EXPECT_EQ(canvas->boxPivot().x, 7);
    EXPECT_EQ(canvas->boxPivot().y, 8);
    EXPECT_TRUE(canvas->displayState().editBoxMatrix.equals(placed));
}

TEST_F(VectorCanvasTransform, DuplicatingAtPointLevelCopiesWholeShapes) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 20), squareShape(40, 0, 10)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    scene.addToSelection(object, SelectionOptions{});
    outlineOf(object).shapes[0].shapeSelected = 1;
    // One selected point out of the whole square is enough for the complete shape to be copied.
    outlineOf(object).shapes[0].curves[0].points[1].selected = 1;
    // The flags were written straight into the outline, so the canvas has to gather its selection
    // lists again before it can duplicate.
    canvas->rebuildSelectionLists();
    canvas->duplicateSelection();
    const InputProfile2& outline = outlineOf(object);
    // The copy is appended after the two existing shapes, at index 2. The original keeps its
    // selection and the copy starts without any.
    ASSERT_EQ(outline.shapes.count(), 3);
    EXPECT_TRUE(outline.shapes[0].shapeSelected);
    EXPECT_FALSE(outline.shapes[2].shapeSelected);
    EXPECT_EQ(outline.shapes[2].curves[0].pointCount(), outline.shapes[0].curves[0].pointCount());
    for (int i = 0; i < outline.shapes[2].curves[0].pointCount(); ++i) {
        EXPECT_FALSE(outline.shapes[2].curves[0].points[i].selected);
        EXPECT_TRUE(
            same(outline.shapes[2].curves[0].points[i].position(), outline.shapes[0].curves[0].points[i].position()));
    }
    EXPECT_EQ(canvas->currentSubTool(), ToolShelfId::kPointSelect);
    // Duplicating leaves the canvas as if a drag had begun with its undo step already taken.
    EXPECT_TRUE(canvas->dragStarted());
    EXPECT_TRUE(canvas->gestureUndoTaken());
}

TEST_F(VectorCanvasTransform, FramingNothingLeavesTheCameraWhereItIs) {
    // With no edited object there is nothing to enclose, whether all outlines or only the selected
    // ones are asked for.
    edit({});
    const Matrix4 before = top->worldMatrix();
    const double width = top->orthoWidth();
    canvas->frameSelection(false, nullptr);
    canvas->frameSelection(true, nullptr);
    EXPECT_TRUE(top->worldMatrix().equals(before));
    EXPECT_EQ(top->orthoWidth(), width);
}

TEST_F(VectorCanvasTransform, HandlesAreConstrainedToAxesDiagonalsAndRatios) {
    const Vector3 anchor(10, 20, 0);
    struct Case {
        // A ratio of 0 asks for the nearest axis or diagonal. The expected ex and ey are read only
        // in that case.
        double x, y, ratio;
        double ex, ey;
    } cases[] = {
        {25, 20, 0, 25, 20}, // on the anchor's horizontal: unchanged
        {30, 25, 0, 30, 20}, // mostly horizontal
        {12, 40, 0, 10, 40}, // mostly vertical
        {20, 28, 0, 20, 30}, // near the diagonal, wider than high
        {18, 32, 0, 22, 32}, // near the diagonal, higher than wide
        {14, 10, 0, 10, 10}, // g = 0.4, below the anchor: vertical
        {20, 25, 2, 0, 0},   // a ratio: onto the line dx = -c dy, checked below
        {20, 5, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        // Without a ratio, the smaller offset over the larger one decides. (30, 25) is off by 20
        // and 5, so 0.25 gives the horizontal. (20, 28) is off by 10 and 8, so 0.8 gives the
        // diagonal, and the larger offset, 10, is used for both directions.
        const Vector3 out = VellSceneViewVector::endTangentPoint(anchor, Vector3(c.x, c.y, 0), c.ratio);
        if (c.ratio != 0) {
            // For (20, 25) with ratio 2 the offsets are 10 and 5; 20 <= -5 is false, so the result
            // is off by (-10, 5). For (20, 5) with ratio 0.5 they are 10 and -15; 5 <= 15 holds,
            // giving (5, -10). Both satisfy dx = -c dy.
            const double dx = c.x - anchor.x, dy = c.y - anchor.y;
            const bool first = c.ratio * dx <= -dy;
            EXPECT_DOUBLE_EQ(out.x - anchor.x, first ? c.ratio * dx : -c.ratio * dy);
            EXPECT_DOUBLE_EQ(out.y - anchor.y, first ? -dx : dy);
            continue;
        }
        EXPECT_DOUBLE_EQ(out.x, c.ex) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(out.y, c.ey) << c.x << "," << c.y;
    }
    const ovPoint screen = VellSceneViewVector::constrainScreenPoint(ovPoint(10, 20), ovPoint(30, 25), 0);
    EXPECT_EQ(screen, ovPoint(30, 20));
}

TEST_F(VectorCanvasTransform, PointAlongDirectionKeepsTheDistanceAndNeverGoesBack) {
    const Vector3 base(0, 0, 0), direction(10, 0, 0);
    // The full distance from the base is laid along the direction, not the projection onto it: (3,
    // 4) gives 5, where a projection would give 3.
    EXPECT_DOUBLE_EQ(VellSceneViewVector::pointAlongDirection(base, direction, Vector3(3, 4, 0)).x, 5);
    // A point behind the base, or on it as in the next check, gives a tiny positive step instead
    // of a negative or zero one.
    EXPECT_DOUBLE_EQ(VellSceneViewVector::pointAlongDirection(base, direction, Vector3(-3, 0, 0)).x, 0.0001);
    EXPECT_DOUBLE_EQ(VellSceneViewVector::pointAlongDirection(base, direction, base).x, 0.0001);
}

// The one-pass thinning keeps exactly the points a walk that removes them one by one keeps.
TEST_F(VectorCanvasTransform, ThinningKeepsTheEndsAndTheSamePointsAsOneByOneRemoval) {
    std::vector<Point2D> stroke;
    for (int i = 0; i < 400; ++i) stroke.emplace_back(i * 0.37 + std::sin(i * 0.1) * 2, std::cos(i * 0.05) * 9);
    struct Case {
        double minDistance, tightness;
    } cases[] = {{0.5, 1.0}, {0.05, 0.5}, {3.0, 1.0}, {1000, 1.0}};
    for (const Case& c : cases) {
        std::vector<Point2D> expected = stroke;
        // Lower tightness widens the spacing: 0.05 at tightness 0.5 becomes 0.05 * 11 = 0.55. With
        // 1000 the limit exceeds the length of the stroke, so just the two ends survive.
        const double limit = c.minDistance * (1 + 20 * (1 - c.tightness));
        size_t last = expected.size() - 1;
        // Walks from the last point but one down to index 1. The condition tests before it
        // decrements, so index 0 is never visited and the first point stays however close its
        // neighbour is.
        for (size_t i = expected.size() - 1; i-- > 1;) {
            if (std::hypot(expected[i].x - expected[last].x, expected[i].y - expected[last].y) < limit) {
                expected.erase(expected.begin() + long(i));
                // Erasing point i shifts the kept point behind it down by one, so its index has to
                // follow.
                --last;
            } else {
                last = i;
            }
        }
        DynArray<Point2D> points;
        for (const Point2D& p : stroke) points.append(p);
        VellSceneViewVector::thinPolyline(points, c.minDistance, c.tightness);
        ASSERT_EQ(points.count(), int(expected.size())) << c.minDistance;
        for (int i = 0; i < points.count(); ++i) EXPECT_TRUE(same(points[i], expected[size_t(i)])) << i;
        EXPECT_TRUE(same(points[0], stroke.front()));
        EXPECT_TRUE(same(points[points.count() - 1], stroke.back()));
    }
    DynArray<Point2D> single;
    // The only point is both first and last, so it must survive any limit.
    single.append(Point2D(1, 2));
    VellSceneViewVector::thinPolyline(single, 10, 1);
    EXPECT_EQ(single.count(), 1);
}

} // namespace
} // namespace viewtest
