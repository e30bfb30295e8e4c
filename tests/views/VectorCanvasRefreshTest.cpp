// The selection refresh of the vector canvas: the lists by level, the transform box of points, shapes, outlines
// and the background image, when the pivot moves to the box's centre, and the parameter handles.
#include "VectorCanvasFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace viewtest {
namespace {

// Checks what refreshSelection derives from the current selection: the counts, the transform box
// with its size, angle and pivot, and the parameter values. A selection has three levels, the
// object in the scene, the shape's flag and the marks on its points, and the helpers set them
// directly. A test chooses the tool that decides the level, marks its selection, refreshes and
// then reads the canvas back. Passing true to the refresh asks for the pivot to return to the
// box's centre.
class VectorCanvasRefresh : public VectorCanvasFixture {
protected:
    // Builds a shape from its type, centre, size and angle. These and the parameters must be in
    // place before regenerateShape makes the points from them, and closed curves are detected
    // last, on the finished points.
    static CompositeCurve2 parametric(int type, double x, double y, double w, double h, double angle,
                                      std::initializer_list<double> params = {}) {
        CompositeCurve2 shape;
        shape.shapeType = type;
        shape.shapeX = x, shape.shapeY = y, shape.shapeWidth = w, shape.shapeHeight = h, shape.rotAngle = angle;
        int i = 0;
        for (double p : params) shape.shapeParams[i++] = p;
        shape.regenerateShape();
        shape.detectClosedCurves();
        return shape;
    }
    // Adds to the scene's selection without clearing it, so calling it for two objects selects
    // both.
    void selectObject(ObjectX* object) { scene.addToSelection(object, SelectionOptions{}); }
    // Marks the listed points of the shape selected, nothing else.
    void selectPoints(ObjectX* object, int s, std::initializer_list<int> points) {
        // The object must be selected in the scene too, since a refresh drops the marks of an
        // outline whose object is not.
        selectObject(object);
        object->outlineProfile()->deselectAllPoints();
        for (CompositeCurve2& shape : outlineOf(object).shapes) shape.shapeSelected = 0;
        CompositeCurve2& shape = outlineOf(object).shapes[s];
        shape.shapeSelected = 1;
        // Marks go on the shape's first curve. An empty list leaves the shape flagged with no
        // point marked.
        for (int p : points) shape.curves[0].points[p].selected = 1;
    }
    double boxAngle() { return canvas->boxTransform().rotate().z; }
    // The corners are held in the box's own frame, so the midpoint of the opposite corners 0 and 3
    // goes through the box transform to give the centre on the canvas.
    Vector3 boxCentre() {
        const Vector3* c = canvas->boxPoints();
        return canvas->boxTransform().matrix().transformPoint((c[0] + c[3]) * 0.5);
    }
};

TEST_F(VectorCanvasRefresh, NothingSelectedEmptiesTheListsAndFramesTheBackgroundWhenItIsSelected) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 10)});
    edit({"A"});
    // The shape and a point are marked while their object is not selected in the scene, and the
    // refresh has to clear that mismatch. The box is shown beforehand so that its hiding can be
    // seen.
    outlineOf(object).shapes[0].shapeSelected = 1;
    outlineOf(object).shapes[0].curves[0].points[1].selected = 1;
    canvas->setBoxShown(true);
    canvas->refreshSelection(false);
    EXPECT_FALSE(object->outlineProfile()->hasSelection());
    EXPECT_EQ(canvas->selectedProfileCount(), 0);
    EXPECT_EQ(canvas->selectedPointCount(), 0);
    EXPECT_FALSE(canvas->boxShown());

    ViewDisplayState& s = canvas->displayState();
    s.backgroundPictureWidth = 80;
    s.backgroundPictureHeight = 60;
    s.backgroundPictureTransform = Transform("trs", "xyz");
    s.backgroundPictureTransform.setTranslate(Vector3(10, 0, 0));
    canvas->setBackgroundSelected(true);
    canvas->refreshSelection(false);
    EXPECT_TRUE(canvas->boxShown());
    EXPECT_DOUBLE_EQ(canvas->boxSize()[0], 80);
    EXPECT_DOUBLE_EQ(canvas->boxSize()[1], 60);
    // The image's centre follows its translation of 10, and the pivot goes there although the
    // refresh was not asked to recentre.
    EXPECT_DOUBLE_EQ(canvas->boxPivot().x, 10);

    // A selected outline takes the box from the image.
    selectPoints(object, 0, {0, 1, 2});
    // Three corners already span the whole square, so a width of 10 in place of 80 tells that the
    // box is now the outline's.
    canvas->refreshSelection(false);
    EXPECT_FALSE(canvas->backgroundSelected());
    EXPECT_DOUBLE_EQ(canvas->boxSize()[0], 10);
}

TEST_F(VectorCanvasRefresh, ThePivotStaysUntilThePointsMoveOrARecentreIsAsked) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 10)});
    edit({"A"});
    selectPoints(object, 0, {0, 1, 2});
    canvas->refreshSelection(true);
    EXPECT_NEAR(canvas->boxPivot().x, 5, 1e-12);
    EXPECT_NEAR(canvas->boxPivot().y, 5, 1e-12);
    // Off the centre at (5, 5), as if placed by hand: a plain refresh must keep it, a recentring
    // one must not.
    canvas->boxPivot() = Vector3(30, 40, 0);
    canvas->refreshSelection(false);
    EXPECT_EQ(canvas->boxPivot().x, 30);
    canvas->refreshSelection(true);
    EXPECT_NEAR(canvas->boxPivot().x, 5, 1e-12);

    // Half a millionth leaves the pivot alone and a full millionth recentres it, so the limit
    // itself counts as a move.
    struct Case {
        double move;
        bool recentres;
    } cases[] = {{0.0000005, false}, {0.000001, true}};
    // Measured at the origin, where the step is exact.
    CurvePoint& moved = outlineOf(object).shapes[0].curves[0].points[0];
    for (const Case& c : cases) {
        // Each pass goes back to 0 and refreshes, to give the next refresh a known position to
        // compare with. Starting from the first case's 0.0000005, the second step could measure
        // only half its size. The pivot is set after this refresh, which may itself recentre.
        moved.x = 0;
        canvas->refreshSelection(false);
        canvas->boxPivot() = Vector3(30, 40, 0);
        moved.x = c.move;
        canvas->refreshSelection(false);
        EXPECT_EQ(canvas->boxPivot().x != 30, c.recentres) << c.move;
    }
}

TEST_F(VectorCanvasRefresh, FewPointsOnOneSpotShowNoBoxAndThreeShowAFourByFourBox) {
    // Three points share (5, 5), and the fourth stays unselected. The second shape consists of a
    // single point.
    ObjectX* object =
        outlineObject("A", {polylineShape({{5, 5}, {5, 5}, {5, 5}, {20, 0}}, false), polylineShape({{-30, 0}}, false)});
    edit({"A"});
    struct Case {
        std::initializer_list<int> points;
        bool shown;
    } cases[] = {{{0}, false}, {{0, 1}, false}, {{0, 1, 2}, true}};
    for (const Case& c : cases) {
        canvas->setBoxShown(false);
        // No box here would be centred at -7, so finding it unchanged shows that a refresh without
        // a box leaves the pivot alone.
        canvas->boxPivot() = Vector3(-7, -7, 0);
        selectPoints(object, 0, c.points);
        canvas->refreshSelection(false);
        EXPECT_EQ(canvas->boxShown(), c.shown) << c.points.size();
        if (!c.shown) {
            EXPECT_EQ(canvas->boxPivot().x, -7);
            continue;
        }
        // The points have no extent, so the box is widened to 4 about them: from 5 - 2 = 3 to 5 +
        // 2 = 7.
        EXPECT_EQ(canvas->boxSize()[0], 4);
        EXPECT_EQ(canvas->boxSize()[1], 4);
        EXPECT_EQ(canvas->boxPoints()[0].x, 3);
        EXPECT_EQ(canvas->boxPoints()[3].y, 7);
    }
    // A shape of one point at shape level.
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    selectPoints(object, 1, {0});
    canvas->refreshSelection(true);
    EXPECT_TRUE(canvas->boxShown());
    EXPECT_EQ(canvas->boxSize()[0], 4);
    EXPECT_EQ(canvas->boxPoints()[0].x, -32);
}

TEST_F(VectorCanvasRefresh, OutlinesShareTheBoxAngleWithinAHundredthOfADegree) {
    ObjectX* a = outlineObject("A", {squareShape(0, 0, 10)});
    ObjectX* b = outlineObject("B", {squareShape(20, 0, 10)});
    edit({"A", "B"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kObjectSelect, true);
    selectObject(a);
    selectObject(b);
    // 30.005 is only 0.005 away from 30, so the box turns with the outlines. 31 is a whole degree
    // off and leaves it upright. Both outlines are listed for a drag either way.
    struct Case {
        double second, boxAngle;
    } cases[] = {{30.005, 30}, {31, 0}};
    for (const Case& c : cases) {
        outlineOf(a).rotAngle = 30;
        outlineOf(b).rotAngle = c.second;
        canvas->refreshSelection(true);
        EXPECT_TRUE(canvas->boxShown());
        EXPECT_NEAR(boxAngle(), c.boxAngle, 1e-9) << c.second;
        EXPECT_EQ(canvas->dragStartProfiles().count(), 2);
    }
}

TEST_F(VectorCanvasRefresh, ARotatedParametricShapeGetsItsOwnFrame) {
    // The star's points fill neither its width nor its height: only its own frame gives 20 x 10 about (5, 5).
    struct Shape {
        const char* name;
        CompositeCurve2 shape;
    } shapes[] = {{"Rect", parametric(CompositeCurve2::RECT, 5, 5, 20, 10, 30)},
                  {"Star", parametric(CompositeCurve2::STAR, 5, 5, 20, 10, 30, {5, 0.5})}};
    // The box turns with the shape at shape level and reports no angle at point level, yet
    // measures 20 by 10 in both. Upright bounds of the turned rectangle would be about 22.3 by
    // 18.7, from 20 cos 30 + 10 sin 30 and 20 sin 30 + 10 cos 30.
    struct Case {
        int subTool;
        double angle;
    } cases[] = {{ToolShelfId::kCurveSelect, 30}, {ToolShelfId::kPointSelect, 0}};
    for (const Shape& s : shapes) {
        // The square at x = 40 stays unselected and would widen the box if the refresh took in
        // more than the marked shape.
        ObjectX* object = outlineObject(s.name, {s.shape, squareShape(40, 0, 5)});
        edit({s.name});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + (c.subTool == ToolShelfId::kPointSelect ? " points" : " shape"));
            shelf->selectTool(ToolShelfId::kArrow, c.subTool, true);
            selectPoints(object, 0, {});
            // Every anchor but the closing one, which repeats the first.
            Curve2& curve = outlineOf(object).shapes[0].curves[0];
            for (int p = 0; p + 1 < curve.pointCount(); ++p) curve.points[p].selected = 1;
            canvas->refreshSelection(true);
            EXPECT_TRUE(canvas->boxShown());
            EXPECT_NEAR(canvas->boxSize()[0], 20, 1e-9);
            EXPECT_NEAR(canvas->boxSize()[1], 10, 1e-9);
            EXPECT_NEAR(boxAngle(), c.angle, 1e-9);
            EXPECT_NEAR(boxCentre().x, 5, 1e-9);
            EXPECT_NEAR(boxCentre().y, 5, 1e-9);
        }
        // Keeps the rectangle's object from staying selected beside the star's in the next pass.
        scene.clearSelection(false);
    }
}

TEST_F(VectorCanvasRefresh, AGearShowsFiveHandleValuesAndKeepsFourToDragFrom) {
    ObjectX* object =
        outlineObject("A", {parametric(CompositeCurve2::GEAR, 0, 0, 20, 20, 0, {12, 0.4, 0.6, 0.3, 0.2})});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    selectPoints(object, 0, {0});
    canvas->refreshSelection(true);
    const ViewDisplayState& s = canvas->displayState();
    EXPECT_TRUE(s.showConvertCheckbox);
    // The first parameter, 12, is turned into a slider position of 10/35, about 0.286. The other
    // four are shown unchanged.
    const double expected[5] = {10.0 / 35, 0.4, 0.6, 0.3, 0.2};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(s.sliderValue[k], expected[k], 1e-12) << k;
    // The start values are compared for the first four. The fifth is checked through its shown
    // value and label.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(canvas->parameterStartValues()[k], expected[k], 1e-12) << k;
    EXPECT_STREQ(s.sliderLabel[4].cString(), "Hole Size");
}

} // namespace
} // namespace viewtest
