// The Corner tool driven by gesture scripts: the radius of a drag, the click that repeats it, presses on and
// beside a corner circle, Shift on a selected anchor's circle, and the question before a parametric shape.
#include "VectorToolGestures.h"
#include "toolkit/ovAlert.h"

#include <cmath>

namespace viewtest {
namespace {

using namespace ToolShelfId;

// The square's first anchor lies exactly under pixel (8, 24), so the tests can give presses and
// drags in pixels and know their distance from that anchor. Radii are stored in canvas units,
// hence the products with unitsPerPixel().
class CornerTool : public VectorToolFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since canvasAt and the shelf depend on what it
        // creates.
        VectorToolFixture::SetUp();
        corner = canvasAt(ovPoint(8, 24));
        object = outlineObject("A", {squareShape(corner.x, corner.y, 12)});
        edit({"A"});
        selectShape(object, 0, false);
        shelf->selectTool(kCorner, kRoundCorner, true);
    }
    InputProfile2& outline() { return outlineOf(object); }
    // Looks the point up in the live outline on each call, so tests can both read what the tool
    // did and write corner values directly.
    CurvePoint& firstAnchor() { return outline().shapes[0].curves[0].points[0]; }
    void cornerDrag(ovPoint from, ovPoint to, const Keys& keys = {}) {
        drag(&VellSceneViewVector::cornerToolInput, kRoundCorner, from, to, keys);
    }
    void cornerClick(ovPoint at, const Keys& keys = {}) {
        click(&VellSceneViewVector::cornerToolInput, kRoundCorner, at, keys);
    }
    Point2D corner;
    ObjectX* object = nullptr;
};

TEST_F(CornerTool, TheDragLengthIsTheRadiusAndShortDragsTakeTheCornerAway) {
    const double u = unitsPerPixel();
    // From x = 8 to x = 48 is 40 pixels, which becomes a radius of 40 * u and is also remembered
    // for later clicks.
    cornerDrag(ovPoint(8, 24), ovPoint(48, 24));
    EXPECT_EQ(firstAnchor().pCornerType, CurvePoint::CORNER_ROUND);
    EXPECT_NEAR(firstAnchor().pCornerRadius, 40 * u, 1e-9);
    EXPECT_NEAR(canvas->pathTools().lastCornerRadius, 40 * u, 1e-9);
    EXPECT_TRUE(outline().pointModification);
    press(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(8, 24));
    moveTo(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(14, 24));
    // The mouse goes 6 pixels out and comes back to about 3.2 pixels from the anchor. The final
    // distance decides, so the round corner left by the first drag is removed.
    moveTo(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(11, 25));
    release(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(11, 25));
    EXPECT_EQ(firstAnchor().pCornerType, CurvePoint::CORNER_NONE);
    EXPECT_EQ(firstAnchor().pCornerRadius, 0);
}

TEST_F(CornerTool, AClickGivesTheSelectedAnchorTheLastRadius) {
    const double u = unitsPerPixel();
    cornerDrag(ovPoint(8, 24), ovPoint(28, 24));
    const ovPoint other = pixelOf(corner.x + 12, corner.y);
    // Read after the drag, so that the difference counts the click's step alone.
    const int before = undoPosition();
    cornerClick(other);
    CurvePoint& second = outline().shapes[0].curves[0].points[1];
    EXPECT_NEAR(second.pCornerRadius, 20 * u, 1e-9);
    EXPECT_EQ(second.pCornerType, CurvePoint::CORNER_ROUND);
    EXPECT_EQ(undoPosition(), before + 1);
}

TEST_F(CornerTool, APressTwoPixelsOffACornerCirclePicksItFourPixelsStartsAnArrowPress) {
    const double u = unitsPerPixel();
    // Starting from a bevel makes the press visible in the type, which becomes round as soon as
    // the circle is picked.
    firstAnchor().pCornerType = CurvePoint::CORNER_BEVEL;
    firstAnchor().pCornerRadius = 20 * u;
    // The circle has a radius of 20 pixels around (8, 24), so a press 22 pixels above the anchor
    // is 2 pixels off it.
    press(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(8, 24 - 22));
    EXPECT_EQ(canvas->pathTools().cornerCirclePoint, &firstAnchor());
    EXPECT_EQ(firstAnchor().pCornerType, CurvePoint::CORNER_ROUND);
    EXPECT_TRUE(firstAnchor().selected);
    release(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(8, 24 - 22));
    EXPECT_EQ(canvas->currentTool(), kCorner);

    // Cleared by hand so that the next press can be seen not to select the anchor; the lists are
    // then rebuilt to match the flag.
    firstAnchor().selected = 0;
    canvas->rebuildSelectionLists();
    // Now 24 pixels above the anchor, 4 off the circle: no corner is picked and the tool changes
    // to the Arrow's point selection.
    press(&VellSceneViewVector::cornerToolInput, kRoundCorner, ovPoint(8, 24 - 24));
    EXPECT_EQ(canvas->pathTools().cornerCirclePoint, nullptr);
    EXPECT_FALSE(firstAnchor().selected);
    EXPECT_EQ(canvas->currentTool(), kArrow);
    EXPECT_EQ(canvas->currentSubTool(), kPointSelect);
}

TEST_F(CornerTool, ShiftOnTheCircleOfASelectedAnchorDeselectsItsHandlesOnly) {
    const double u = unitsPerPixel();
    CompositeCurve2 round;
    round.makeEllipse(20, 20);
    round.translate(corner.x + 10, corner.y);
    // The ellipse is turned into a custom shape, so that the press works on ordinary anchors and
    // handles.
    round.makeCustom();
    ObjectX* ring = outlineObject("R", {round});
    edit({"R"});
    // The points must come from the object's own outline; round was copied when the shape list was
    // built, so changing it would have no effect on the ring.
    CompositeCurve2& shape = outlineOf(ring).shapes[0];
    shape.shapeSelected = 1;
    CurvePoint* anchor = &shape.curves[0].points[0];
    CurvePoint* twin = shape.jointTwin(anchor);
    CurvePoint* out = shape.handleOfAnchor(anchor, twin);
    CurvePoint* in = shape.handleBeforeAnchor(anchor, twin);
    ASSERT_TRUE(out && in);
    anchor->selected = out->selected = in->selected = 1;
    // The twin is the joint's other anchor and may be null, so it is selected only if there is
    // one.
    if (twin) twin->selected = 1;
    anchor->pCornerRadius = 20 * u;
    canvas->rebuildSelectionLists();
    int px = 0, py = 0;
    canvas->canvasToScreen(Vector3(anchor->x, anchor->y, 0), px, py, nullptr);
    // Screen y grows downwards, so this is 20 pixels straight above the anchor, right on its
    // circle.
    const ovPoint onCircle(px, py - 20);
    press(&VellSceneViewVector::cornerToolInput, kRoundCorner, onCircle, {.shift = true});
    EXPECT_EQ(canvas->pathTools().cornerCirclePoint, anchor);
    EXPECT_TRUE(anchor->selected);
    EXPECT_FALSE(out->selected);
    EXPECT_FALSE(in->selected);
}

TEST_F(CornerTool, AParametricShapeIsConvertedOnlyWhenTheUserSaysYes) {
    struct Case {
        // Suppressed alerts count as a refusal: nothing is shown and the shape stays parametric,
        // just as after a No.
        bool answerNo, suppressed, converted;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answerNo * 2 + k.suppressed);
        CompositeCurve2 star;
        VellSceneViewVector::setUpShape(star, 57);
        star.shapeX = corner.x + 20;
        star.shapeY = corner.y;
        star.shapeWidth = star.shapeHeight = 20;
        // The points are computed from the position and size set above, so this has to come before
        // the outline is stored and its tip is read.
        star.regenerateShape();
        ObjectX* holder = outlineObject(k.answerNo ? "N" : k.suppressed ? "S" : "Y", {star});
        edit({holder->name()});
        selectShape(holder, 0, false);
        ToolAlerts alerts;
        alerts.answerNo = k.answerNo;
        ovSetAlertsSuppressed(k.suppressed);
        // Copied by value, because the click may convert the shape and replace its points.
        const CurvePoint tip = outlineOf(holder).shapes[0].curves[0].points[0];
        cornerClick(pixelOf(tip.x, tip.y));
        // Suppression outlives the loop body, so it is switched off again before the next case.
        ovSetAlertsSuppressed(false);
        EXPECT_EQ(alerts.shown.size(), k.suppressed ? 0u : 1u);
        EXPECT_EQ(outlineOf(holder).shapes[0].isParametric(), !k.converted);
        // Even after a Yes, the click ends with the conversion and gives no anchor a corner.
        for (const Curve2& c : outlineOf(holder).shapes[0].curves)
            for (const CurvePoint& p : c.points) EXPECT_EQ(p.pCornerType, CurvePoint::CORNER_NONE);
    }
}

} // namespace
} // namespace viewtest
