// The Shape and Pencil tools driven by gesture scripts: what a drag makes and where, the placement keys, which
// shapes stay parametric, the defaults of each sub-tool, and the Pencil's stroke fitted on release.
#include "VectorToolGestures.h"
#include "document/UndoSteps.h"
#include "toolkit/ovPictureSlider.h"
#include "foundation/Bounds3.h"
#include "scene/PortVariant.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <string>

namespace viewtest {
namespace {

using namespace ToolShelfId;

// Drives the Shape and Pencil tools through the canvas's own input functions and checks what lands
// in the outline of object A. A gesture picks the sub-tool on the shelf, then sends a press, moves
// and a release in pixels. Expected positions come from passing the same pixels through canvasAt,
// so the checks are in canvas units. Finished shapes are appended, so tests read the last entry,
// or entry 0 when the outline started empty. Selection carries over from one gesture to the next,
// which is why tests that draw repeatedly in one place clear it in between.
class ShapeTool : public VectorToolFixture {
protected:
    // The base fixture must be set up first, because the object and the edit list are built on its
    // scene and canvas. A starts with an empty outline, so shape counts in the tests begin at
    // zero.
    void SetUp() override {
        VectorToolFixture::SetUp();
        object = outlineObject("A", {});
        edit({"A"});
    }
    InputProfile2& outline() { return outlineOf(object); }
    // A drawn shape stays selected inside its transform box, and a press on the box moves or scales it; a
    // gesture that starts where the last shape lies begins from nothing selected, as after a click on empty canvas.
    void deselectEverything() {
        // Object selection is held by the scene and shape marks by the canvas, so both are cleared
        // before the canvas refreshes its view of them.
        scene.clearSelection(false);
        canvas->deselectAll();
        canvas->refreshSelection(false);
    }
    // Leaves the selection as it finds it and leaves the new shape selected. A caller that draws
    // over an earlier shape calls deselectEverything first.
    void shapeDrag(int subTool, ovPoint from, ovPoint to, const Keys& keys = {}) {
        shelf->selectTool(kShape, subTool, true);
        drag(&VellSceneViewVector::shapeToolInput, subTool, from, to, keys);
    }
    // A Pencil stroke along a wave from pixel (6, 24) to (58, 24).
    void pencilWave() {
        press(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(6, 24));
        // The wave swings 12 pixels around y 24 and covers just under one period: at x 58 the
        // angle is 52 * 0.12 = 6.24 radians. The last move rounds to y 23, and the release then
        // ends the stroke at y 24.
        for (int x = 7; x <= 58; ++x)
            moveTo(&VellSceneViewVector::pencilToolInput, kPencilSlider,
                   ovPoint(x, 24 + int(std::lround(12 * std::sin((x - 6) * 0.12)))));
        release(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(58, 24));
    }
    ObjectX* object = nullptr;
};

TEST_F(ShapeTool, AClickDrawsNothing) {
    shelf->selectTool(kShape, 57, true);
    click(&VellSceneViewVector::shapeToolInput, 57, ovPoint(20, 20));
    EXPECT_EQ(outline().shapes.count(), 0);
    // A press that moves less than a drag leaves no sliver either.
    shelf->selectTool(kShape, 57, true);
    // Three pixels across and two down still count as a click. The count is of the whole outline,
    // so zero here covers both gestures.
    drag(&VellSceneViewVector::shapeToolInput, 57, ovPoint(20, 20), ovPoint(23, 22));
    EXPECT_EQ(outline().shapes.count(), 0);
}

TEST_F(ShapeTool, ADragBackwardsMakesTheSameShapeAsTheForwardDrag) {
    // The outline is not emptied between sub-tools, so it holds 2, 4, 6 and then 8 shapes. Only
    // the last two, drawn by the current sub-tool, are compared.
    for (int subTool : {52, 55, 57, 59}) {
        SCOPED_TRACE(subTool);
        deselectEverything();
        shapeDrag(subTool, ovPoint(10, 8), ovPoint(40, 30));
        deselectEverything();
        shapeDrag(subTool, ovPoint(40, 30), ovPoint(10, 8));
        // The new shape's points are selected, the earlier one's not; the outlines are compared without the marks.
        deselectEverything();
        ASSERT_GE(outline().shapes.count(), 2);
        const CompositeCurve2& a = outline().shapes[outline().shapes.count() - 2];
        const CompositeCurve2& b = outline().shapes[outline().shapes.count() - 1];
        EXPECT_DOUBLE_EQ(a.shapeX, b.shapeX);
        EXPECT_DOUBLE_EQ(a.shapeY, b.shapeY);
        EXPECT_DOUBLE_EQ(a.shapeWidth, b.shapeWidth);
        EXPECT_DOUBLE_EQ(a.shapeHeight, b.shapeHeight);
        // The counts must agree before the loop, which indexes both shapes with the same c.
        ASSERT_EQ(a.curves.count(), b.curves.count());
        for (int c = 0; c < a.curves.count(); ++c) EXPECT_TRUE(a.curves[c].equals(b.curves[c])) << c;
    }
}

TEST_F(ShapeTool, PlacementFollowsTheDragAndTheKeys) {
    const double u = unitsPerPixel();
    // The drag goes 12 pixels right and 8 pixels up. Pixel y grows downwards and canvas y upwards,
    // so the expected centres lie at p.y plus something.
    const Point2D p = canvasAt(ovPoint(30, 24)), c = canvasAt(ovPoint(42, 16));
    const double w = std::fabs(c.x - p.x), h = std::fabs(c.y - p.y);
    // Expected centre and size for each key set. Taken in pixels from the press point: no keys
    // give a 12 by 8 shape centred at (6, 4); alt centres a 24 by 16 shape on the press point;
    // ctrl with alt keeps that doubled size but puts the press point at a corner, centre (12, 8);
    // shift makes a 12 by 12 square box from the width, centre (6, 6).
    struct Case {
        Keys keys;
        double x, y, width, height;
    } cases[] = {
        {{}, p.x + w / 2, p.y + h / 2, w, h},
        {{.alt = true}, p.x, p.y, 2 * w, 2 * h},
        {{.ctrl = true, .alt = true}, p.x + w, p.y + h, 2 * w, 2 * h},
        {{.shift = true}, p.x + w / 2, p.y + w / 2, w, w},
    };
    ASSERT_GT(u, 0);
    for (const Case& k : cases) {
        deselectEverything();
        shapeDrag(56, ovPoint(30, 24), ovPoint(42, 16), k.keys);
        const CompositeCurve2& s = outline().shapes[outline().shapes.count() - 1];
        EXPECT_NEAR(s.shapeX, k.x, 1e-9);
        EXPECT_NEAR(s.shapeY, k.y, 1e-9);
        EXPECT_NEAR(s.shapeWidth, k.width, 1e-9);
        EXPECT_NEAR(s.shapeHeight, k.height, 1e-9);
    }
}

TEST_F(ShapeTool, ACircleFromATallNarrowDragIsAsWideAsTheDragAndEquallyHigh) {
    // The drag is 6 pixels wide and 40 high, so a circle sized by the height or by the longer side
    // would fail.
    shapeDrag(54, ovPoint(20, 4), ovPoint(26, 44));
    const CompositeCurve2& circle = outline().shapes[0];
    const double width = std::fabs(canvasAt(ovPoint(26, 4)).x - canvasAt(ovPoint(20, 4)).x);
    // Measured from the curves, because the finished circle is no longer parametric.
    const Bounds2 box = Profile::outlineBox(outline(), true);
    EXPECT_NEAR(box.xmax - box.xmin, width, 1e-9);
    EXPECT_NEAR(box.ymax - box.ymin, width, 1e-9);
    EXPECT_FALSE(circle.isParametric());
}

TEST_F(ShapeTool, ARectangleBecomesAnOutlineAndAStarKeepsItsHandles) {
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 30));
    // Beside the rectangle's transform box, whose handles reach a few pixels past its corners.
    shapeDrag(57, ovPoint(38, 10), ovPoint(60, 40));
    ASSERT_EQ(outline().shapes.count(), 2);
    // The rectangle's type becomes CUSTOM on release, while the star keeps its type and its point
    // count of 5, the default its sub-tool sets.
    EXPECT_EQ(outline().shapes[0].shapeType, CompositeCurve2::CUSTOM);
    EXPECT_TRUE(outline().shapes[0].isClosed());
    EXPECT_EQ(outline().shapes[1].shapeType, CompositeCurve2::STAR);
    EXPECT_EQ(outline().shapes[1].shapeParams[0], 5);
    // The new shape alone is selected.
    EXPECT_FALSE(outline().shapes[0].shapeSelected);
    EXPECT_TRUE(outline().shapes[1].shapeSelected);
    EXPECT_EQ(canvas->selectedShapeCount(), 1);
}

TEST_F(ShapeTool, WithTwoObjectsSelectedTheShapeGoesToTheFirstAndAloneEndsSelected) {
    ObjectX* other = outlineObject("B", {squareShape(20, 10, 10)});
    edit({"A", "B"});
    scene.addToSelection(object, SelectionOptions{});
    scene.addToSelection(other, SelectionOptions{});
    canvas->refreshSelection(false);
    // Confirms that both profiles really start selected; without this, the drop to one at the end
    // would prove nothing.
    ASSERT_EQ(canvas->selectedProfileCount(), 2);
    shapeDrag(52, ovPoint(4, 30), ovPoint(20, 44));
    ASSERT_EQ(outline().shapes.count(), 1);
    EXPECT_TRUE(outline().shapes[0].shapeSelected);
    // B keeps just the square it was created with, and that square loses its mark.
    EXPECT_EQ(outlineOf(other).shapes.count(), 1);
    EXPECT_FALSE(outlineOf(other).shapes[0].shapeSelected);
    EXPECT_EQ(canvas->selectedShapeCount(), 1);
    EXPECT_EQ(canvas->selectedProfileCount(), 1);
    EXPECT_EQ(scene.selectionCount(), 1);
}

TEST_F(ShapeTool, EachSubToolStartsWithItsDefaults) {
    // Parameters a shape type does not use must be 0. Sub-tools 51 and 62 both set up a SQUARE.
    struct Case {
        int subTool, type;
        double params[5];
    } cases[] = {
        {51, CompositeCurve2::SQUARE, {0, 0, 0, 0, 0}},
        {53, CompositeCurve2::ROUND_RECT, {0.1, 0, 0, 0, 0}},
        {56, CompositeCurve2::POLY, {6, 0, 0, 0, 0}},
        {57, CompositeCurve2::STAR, {5, 0.6666667, 0, 0, 0}},
        {58, CompositeCurve2::PLUS, {0.6666667, 0.6666667, 0.5, 0.5, 0}},
        {59, CompositeCurve2::GEAR, {6, 0.4, 0.75, 0.25, 0.3333333}},
        {62, CompositeCurve2::SQUARE, {0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        CompositeCurve2 shape;
        // A leftover position, to show that setUpShape resets the shape's place as well as its
        // type and parameters.
        shape.shapeX = 5;
        VellSceneViewVector::setUpShape(shape, k.subTool);
        EXPECT_EQ(shape.shapeType, k.type) << k.subTool;
        EXPECT_EQ(shape.shapeX, 0) << k.subTool;
        // The comparison is exact, so a default computed as 2.0 / 3 would not equal 0.6666667 and
        // would fail.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shape.shapeParams[i], k.params[i]) << k.subTool << " " << i;
    }
}

TEST_F(ShapeTool, WithoutAnEditableProfileTheUserIsToldAndNothingIsMade) {
    edit({});
    // Has to exist before the drag, so that the alert raised during the gesture is collected.
    ToolAlerts alerts;
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 30));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "\rNo editable objects are selected. Please select an object and try again.");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(outline().shapes.count(), 0);
}

TEST_F(ShapeTool, TheNewObjectSwitchDrawsIntoANewObjectAndAFailedCreationBeeps) {
    canvas->pathTools().newObjectSwitch = true;
    int made = 0;
    // A null profile stands for a failed creation. The tool must then beep once and not fall back
    // to drawing into A, though A is editable.
    canvas->pathTools().hooks.createVectorObject = [&]() -> Profile* {
        ++made;
        return nullptr;
    };
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 30));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(outline().shapes.count(), 0);
    ObjectX* second = outlineObject("B", {});
    // Replaces the failing hook. The shape must go to the profile the hook returns, even though B
    // was never put in the edit list.
    canvas->pathTools().hooks.createVectorObject = [&]() -> Profile* { return second->outlineProfile(); };
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 30));
    EXPECT_EQ(outlineOf(second).shapes.count(), 1);
    EXPECT_EQ(outline().shapes.count(), 0);
}

// Every curve point of the shape, in curve order.
std::vector<Point2D> curvePoints(const CompositeCurve2& shape) {
    std::vector<Point2D> points;
    for (const Curve2& c : shape.curves)
        for (const CurvePoint& p : c.points) points.push_back(p.position());
    return points;
}

TEST_F(ShapeTool, PolygonStarAndGearPointsEqualTheNumpyReference) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/views/shape_tool_reference.txt");
    ASSERT_TRUE(in.good());
    std::string comment;
    // The first line of the reference file is a comment and is skipped before the numeric reads.
    std::getline(in, comment);
    int cases = 0;
    int type = 0;
    double count = 0, p1 = 0, p2 = 0, p3 = 0, w = 0, h = 0, x = 0, y = 0;
    int n = 0;
    // A record is ten header values followed by n pairs of coordinates. The inner loop must
    // consume exactly n pairs, or the next header would be read from the middle of the points. The
    // loop ends when a header cannot be read.
    while (in >> type >> count >> p1 >> p2 >> p3 >> w >> h >> x >> y >> n) {
        SCOPED_TRACE(cases);
        CompositeCurve2 shape;
        const int subTool = type == CompositeCurve2::POLY ? 56 : type == CompositeCurve2::STAR ? 57 : 59;
        // Runs before the record's values are stored, because it writes defaults over the type,
        // position and parameters.
        VellSceneViewVector::setUpShape(shape, subTool);
        shape.shapeParams[0] = count;
        if (type == CompositeCurve2::STAR) shape.shapeParams[1] = p1;
        if (type == CompositeCurve2::GEAR) {
            shape.shapeParams[1] = p1;
            shape.shapeParams[2] = p2;
            shape.shapeParams[3] = p3;
        }
        shape.shapeWidth = w;
        shape.shapeHeight = h;
        shape.shapeX = x;
        shape.shapeY = y;
        // The curves are rebuilt from the fields, so this comes after the last of them is set.
        shape.regenerateShape();
        const std::vector<Point2D> points = curvePoints(shape);
        // Stops the test on a mismatch, since the loop below indexes points up to n.
        ASSERT_EQ(int(points.size()), n);
        for (int i = 0; i < n; ++i) {
            double rx = 0, ry = 0;
            in >> rx >> ry;
            EXPECT_NEAR(points[i].x, rx, 1e-9) << i;
            EXPECT_NEAR(points[i].y, ry, 1e-9) << i;
        }
        ++cases;
    }
    // A truncated or malformed file would end the loop early and otherwise pass with fewer records
    // compared.
    EXPECT_EQ(cases, 11);
}

// Shapes whose outermost points are anchors (every shape but the gear, whose tips are arcs) have the bounds of
// their anchors, which cairo's path extents of the same path must report.
TEST_F(ShapeTool, DraggedShapesHaveTheExtentsCairoGivesTheirPaths) {
    // Nothing is painted; the surface is there because a cairo context needs a target.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    for (int subTool = 51; subTool <= 58; ++subTool) {
        SCOPED_TRACE(subTool);
        shapeDrag(subTool, ovPoint(12, 9), ovPoint(47, 38));
        const CompositeCurve2& shape = outline().shapes[outline().shapes.count() - 1];
        // Drops the previous shape's path, which would otherwise widen the extents.
        cairo_new_path(cr);
        for (const Curve2& c : shape.curves) {
            const DynArray<CurvePoint>& p = c.points;
            // An empty curve has no p[0] to move to.
            if (p.count() == 0) continue;
            cairo_move_to(cr, p[0].x, p[0].y);
            if (c.type == Curve2::Bezier) {
                // Neighbouring segments share an anchor, so the step is 3: seven points give
                // segments starting at 0 and 3. The bound i + 3 keeps the last anchor inside the
                // array.
                for (int i = 0; i + 3 < p.count(); i += 3)
                    cairo_curve_to(cr, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y);
            } else {
                for (int i = 1; i < p.count(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
            }
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        // The outline also holds the shapes of earlier passes, so this one is measured in a
        // profile of its own.
        InputProfile2 alone;
        alone.shapes.append(shape);
        const Bounds2 box = Profile::outlineBox(alone, true);
        // Cairo keeps paths in 24.8 fixed point.
        const double grid = 1.0 / 256;
        EXPECT_NEAR(x1, box.xmin, grid);
        EXPECT_NEAR(y1, box.ymin, grid);
        EXPECT_NEAR(x2, box.xmax, grid);
        EXPECT_NEAR(y2, box.ymax, grid);
    }
    // The loop uses only EXPECT checks, so a mismatch does not return early and skip this release.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST_F(ShapeTool, TheSelectedExtrudedObjectTurnsAboutTheMiddleOfItsNewOutline) {
    scene.selectOnly(object, false);
    int told = 0;
    canvas->pathTools().hooks.objectControlsChanged = [&] { ++told; };
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 30));
    const Bounds3 box = object->localBounds(kVariantPreview);
    // An empty box has its minimum above its maximum, and its middle would mean nothing.
    ASSERT_LE(box.xmin, box.xmax);
    const Vector3 pivot = object->transform().pivot();
    EXPECT_NEAR(pivot.x, (box.xmin + box.xmax) / 2, 1e-9);
    EXPECT_NEAR(pivot.y, (box.ymin + box.ymax) / 2, 1e-9);
    // The same middle derived from the gesture itself, independent of the object's bounds: the
    // drag from (10, 10) to (30, 30) centres on pixel (20, 20).
    const Point2D a = canvasAt(ovPoint(10, 10)), b = canvasAt(ovPoint(30, 30));
    EXPECT_NEAR(pivot.x, (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR(pivot.y, (a.y + b.y) / 2, 1e-6);
    EXPECT_EQ(told, 1);
}

// ---- Pencil ----

TEST_F(ShapeTool, AShapeDraggedIntoTheOutlineIsOneUndoStepThatTakesItAwayAgain) {
    shapeDrag(52, ovPoint(10, 10), ovPoint(30, 24));
    ASSERT_EQ(outline().shapes.count(), 1);
    deselectEverything();
    // Read after the first shape and the deselection, so only the second drag lies between the two
    // readings.
    const int before = undoPosition();
    shapeDrag(54, ovPoint(36, 10), ovPoint(50, 30));
    ASSERT_EQ(outline().shapes.count(), 2);
    EXPECT_EQ(undoPosition(), before + 1);
    EXPECT_GE(undoSceneStep(&scene), 0);
    // The first rectangle survives the undo; only the circle is taken away.
    EXPECT_EQ(outlineOf(object).shapes.count(), 1);
}

TEST_F(ShapeTool, APencilClickDrawsNothing) {
    shelf->selectTool(kPencil, kPencilSlider, true);
    click(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(20, 20));
    EXPECT_EQ(outline().shapes.count(), 0);
    // The collected samples must be cleared on release, or they would run into the next stroke.
    EXPECT_EQ(canvas->pathTools().stroke.count(), 0);
}

TEST_F(ShapeTool, APencilStrokeBecomesOneSelectedCurveThroughItsEnds) {
    shelf->selectTool(kPencil, kPencilSlider, true);
    const int before = undoPosition();
    pencilWave();
    ASSERT_EQ(outline().shapes.count(), 1);
    CompositeCurve2& stroke = outline().shapes[0];
    EXPECT_TRUE(stroke.shapeSelected);
    // The wave ends 52 pixels from its start, too far apart to be joined.
    EXPECT_FALSE(stroke.isClosed());
    const Point2D start = canvasAt(ovPoint(6, 24));
    ASSERT_NE(stroke.firstAnchor(), nullptr);
    EXPECT_NEAR(stroke.firstAnchor()->x, start.x, 1e-9);
    EXPECT_NEAR(stroke.firstAnchor()->y, start.y, 1e-9);
    EXPECT_EQ(canvas->selectedShapeCount(), 1);
    EXPECT_EQ(canvas->pathTools().stroke.count(), 0);
    EXPECT_EQ(undoPosition(), before + 1);
}

// The shelf's Pencil slider is the curve tightness: loose, the wave is thinned to a few points too few to fit
// and stays a polyline; tight, it keeps its samples and is fitted with curves.
TEST_F(ShapeTool, ThePencilSliderSetsTheTightness) {
    // The cast gives null when the button is not a picture slider, which the next check catches
    // before it is used.
    auto* slider = dynamic_cast<ovPictureSlider*>(shelf->findSubToolButton(kPencilSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 50.0);
    EXPECT_EQ(slider->minimum(), 1.0);
    EXPECT_EQ(slider->maximum(), 100.0);
    shelf->selectTool(kPencil, kPencilSlider, true);
    struct Case {
        double tightness;
        int type;
    } cases[] = {{1, Curve2::Linear}, {100, Curve2::Bezier}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tightness);
        // Emptied on each pass so that entry 0 is this pass's stroke; the canvas selection is
        // cleared right after, as the shape it marked is gone.
        outline().shapes.setCount(0);
        canvas->clearSelection(true);
        slider->setValue(k.tightness);
        pencilWave();
        ASSERT_EQ(outline().shapes.count(), 1);
        EXPECT_EQ(outline().shapes[0].curves[0].type, k.type);
    }
}

TEST_F(ShapeTool, AStrokeBackToItsStartBecomesAClosedShape) {
    shelf->selectTool(kPencil, kPencilSlider, true);
    press(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(52, 24));
    // An ellipse around pixel (32, 24) with radii 20 and 18, walked in 3 degree steps. Step 30 is
    // at (32, 42), and step 120 rounds back to the press point (52, 24).
    for (int k = 1; k <= 120; ++k) {
        const double a = 2 * 3.14159265358979 * k / 120;
        moveTo(&VellSceneViewVector::pencilToolInput, kPencilSlider,
               ovPoint(32 + int(std::lround(20 * std::cos(a))), 24 + int(std::lround(18 * std::sin(a)))));
    }
    release(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(52, 24));
    ASSERT_EQ(outline().shapes.count(), 1);
    EXPECT_TRUE(outline().shapes[0].isClosed());
    EXPECT_TRUE(outline().shapes[0].shapeSelected);
}

TEST_F(ShapeTool, AShiftStrokeStaysOnTheAxisOfItsStart) {
    shelf->selectTool(kPencil, kPencilSlider, true);
    press(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(6, 24), {.shift = true});
    // The pointer jitters between y 23 and 25, so an unconstrained stroke would leave the line.
    for (int x = 7; x <= 58; ++x)
        moveTo(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(x, 24 + (x % 3) - 1), {.shift = true});
    // Checked before the release, because the release empties the stroke and the loop would then
    // have nothing to look at.
    for (const Point2D& p : canvas->pathTools().stroke) EXPECT_NEAR(p.y, canvasAt(ovPoint(6, 24)).y, 1e-9);
    release(&VellSceneViewVector::pencilToolInput, kPencilSlider, ovPoint(58, 24), {.shift = true});
    ASSERT_EQ(outline().shapes.count(), 1);
}

} // namespace
} // namespace viewtest
