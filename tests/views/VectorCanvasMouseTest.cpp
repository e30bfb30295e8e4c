// Mouse gestures on the vector canvas: when a gesture becomes a drag, the space bar's panning, the overlay
// child's share of the mouse, double clicks of the Arrow and the Pen, and Duplicate after an Alt-drag's move or
// turn.
#include "VectorCanvasFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {
namespace {

// A child window that notes which mouse events reach it and where.
class RecordingChild : public ovWindow {
public:
    RecordingChild(const ovRect& bounds, ovWindow* parent) : ovWindow(bounds, parent, "Overlay") {}
    bool onMouseDown(ovEvent& event) override { return note("down", event); }
    bool onMouseMove(ovEvent& event) override { return note("move", event); }
    bool onMouseUp(ovEvent& event) override { return note("up", event); }
    std::vector<std::string> events;
    ovPoint last;

private:
    bool note(const char* what, const ovEvent& event) {
        events.push_back(what);
        last = event.position;
        return true;
    }
};

class VectorCanvasMouse : public VectorCanvasFixture {};

TEST_F(VectorCanvasMouse, FourPixelsIsAClickAndFiveADrag) {
    outlineObject("A", {squareShape(-20, -10, 10)});
    edit({"A"});
    const ovPoint start(40, 30);
    struct Case {
        int dx, dy;
        bool drag;
    } cases[] = {{4, 4, false}, {-4, -4, false}, {5, 0, true}, {0, 5, true}, {-5, 4, true}};
    for (const Case& c : cases) {
        press(start);
        moveTo(offset(start, c.dx, c.dy));
        EXPECT_EQ(canvas->dragStarted(), c.drag) << c.dx << "," << c.dy;
        release(offset(start, c.dx, c.dy));
    }
}

TEST_F(VectorCanvasMouse, ThePressOfAGestureWithTheSpaceBarHeldPansInsteadOfReachingTheTool) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    bool space = true;
    canvas->hooks().spaceDown = [&] { return space; };
    for (int tool : {ToolShelfId::kArrow, ToolShelfId::kText, ToolShelfId::kSplit}) {
        shelf->selectTool(tool, -1, true);
        press(pixelOf(10, 20));
        EXPECT_TRUE(canvas->inputState().mouseIsDown) << tool;
        EXPECT_FALSE(scene.isSelected(object)) << tool;
        release(pixelOf(10, 20));
    }
    space = false;
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    press(pixelOf(10, 20));
    EXPECT_TRUE(scene.isSelected(object));
    release(pixelOf(10, 20));
}

TEST_F(VectorCanvasMouse, TheOverlayChildKeepsTheGestureItWasPressedIn) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    RecordingChild child(ovRect(0, 0, 20, 10), parent.get());
    canvas->setOverlayChild(&child);
    press(ovPoint(5, 4));
    moveTo(ovPoint(50, 40));
    release(ovPoint(60, 45));
    const std::vector<std::string> expected = {"down", "move", "up"};
    EXPECT_EQ(child.events, expected);
    EXPECT_EQ(child.last.x(), 60);
    EXPECT_EQ(child.last.y(), 45);
    EXPECT_FALSE(scene.isSelected(object));
    EXPECT_FALSE(canvas->overlayHasMouse());
    canvas->setOverlayChild(nullptr);
}

TEST_F(VectorCanvasMouse, AnArrowDoubleClickDeletesAnAnchorOrInsertsOneOnACurve) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    press(pixelOf(10, 20));
    release(pixelOf(10, 20));
    const int before = outlineOf(object).shapes[0].curves[0].pointCount();
    doubleClick(pixelOf(10, 20));
    EXPECT_EQ(outlineOf(object).shapes[0].curves[0].pointCount(), before - 1);
    for (const CurvePoint& p : outlineOf(object).shapes[0].curves[0].points) EXPECT_FALSE(p.x == 10 && p.y == 20);

    press(pixelOf(-20, 0));
    release(pixelOf(-20, 0));
    const int curves = outlineOf(object).shapes[0].curves.count();
    doubleClick(pixelOf(-20, 0));
    // The curve is split where the anchor goes in.
    ASSERT_EQ(outlineOf(object).shapes[0].curves.count(), curves + 1);
    const CurvePoint* joint = outlineOf(object).shapes[0].curves[0].lastPoint();
    EXPECT_NEAR(joint->x, -20, 1e-9);
    EXPECT_NEAR(joint->y, 0, 100.0 / kWidth);
}

TEST_F(VectorCanvasMouse, APenDoubleClickOnTheLastAnchorClosesThePath) {
    ObjectX* object = outlineObject("A", {polylineShape({{-30, -10}, {0, 15}, {30, -10}}, false)});
    edit({"A"});
    press(pixelOf(30, -10));
    release(pixelOf(30, -10));
    shelf->selectTool(ToolShelfId::kPen, ToolShelfId::kPenBezier, true);
    // The first anchor is an end too: a double click there neither deletes it nor closes the path.
    doubleClick(pixelOf(-30, -10));
    EXPECT_FALSE(outlineOf(object).shapes[0].isClosed());
    EXPECT_EQ(outlineOf(object).shapes[0].curves[0].pointCount(), 3);
    doubleClick(pixelOf(30, -10));
    EXPECT_TRUE(outlineOf(object).shapes[0].isClosed());
}

TEST_F(VectorCanvasMouse, DuplicateAfterAnAltDragRepeatsTheMoveOnANewCopy) {
    ObjectX* object = outlineObject("A", {squareShape(-40, -20, 40)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    press(pixelOf(-40, 0));
    release(pixelOf(-40, 0));
    ASSERT_TRUE(canvas->boxShown());
    // Inside the box, away from its handles and from the pivot at its centre.
    const ModifierKeys alt{false, false, true};
    drag(pixelOf(-30, -13), offset(pixelOf(-30, -13), 8, 0), alt);
    ASSERT_TRUE(canvas->repeatArmed());
    InputProfile2& outline = outlineOf(object);
    ASSERT_EQ(outline.shapes.count(), 2);
    const double step = outline.shapes[0].curves[0].points[0].x - outline.shapes[1].curves[0].points[0].x;
    EXPECT_NEAR(step, 8 * 100.0 / kWidth, 1e-9);
    for (int copies = 3; copies <= 4; ++copies) {
        EXPECT_TRUE(canvas->duplicate());
        ASSERT_EQ(outline.shapes.count(), copies);
        // The moved shape is the selected one; the copy left behind stands where it was.
        EXPECT_NEAR(outline.shapes[0].curves[0].points[0].x - outline.shapes[copies - 1].curves[0].points[0].x, step,
                    1e-9);
        EXPECT_NEAR(outline.shapes[0].curves[0].points[0].x, -40 + step * (copies - 1), 1e-9);
    }
    // Any other press ends the repetition: Duplicate copies and pastes instead.
    press(pixelOf(-40, 0));
    release(pixelOf(-40, 0));
    EXPECT_FALSE(canvas->repeatArmed());
    EXPECT_TRUE(canvas->duplicate());
    EXPECT_EQ(outline.shapes.count(), 4);
    EXPECT_EQ(pastes.size(), 1u);
}

// An Alt-drag of the rotation handle leaves a copy behind; each Duplicate turns the next copy on by the same
// angle about the same pivot, so the copies fan out instead of drifting.
TEST_F(VectorCanvasMouse, DuplicateAfterAnAltRotationRepeatsTheTurnOnANewCopy) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    selectShape(object, 0);
    canvas->refreshSelection(true);
    ASSERT_TRUE(canvas->boxShown());
    const InputProfile2 before(outlineOf(object));
    const Vector3 pivot = canvas->boxPivot();
    // Shift makes the turn of -30 degrees a whole -45.
    const ModifierKeys shiftAlt{true, false, true};
    dragRotationHandle(-5, 20, pivot, -30, shiftAlt);
    ASSERT_TRUE(canvas->repeatArmed());
    ASSERT_TRUE(canvas->repeatRotates());
    InputProfile2& outline = outlineOf(object);
    auto expectTurnedBy = [&](int shape, double degrees, const char* what) {
        const Matrix4 expected = turnAbout(pivot, degrees);
        const Curve2& now = outline.shapes[shape].curves[0];
        ASSERT_EQ(now.pointCount(), before.shapes[0].curves[0].pointCount()) << what;
        for (int i = 0; i < now.pointCount(); ++i) {
            const CurvePoint& was = before.shapes[0].curves[0].points[i];
            const Vector3 q = expected.transformPoint(Vector3(was.x, was.y, 0));
            EXPECT_NEAR(now.points[i].x, q.x, 1e-9) << what << " " << i;
            EXPECT_NEAR(now.points[i].y, q.y, 1e-9) << what << " " << i;
        }
    };
    ASSERT_EQ(outline.shapes.count(), 2);
    expectTurnedBy(0, -45, "the dragged shape");
    expectTurnedBy(1, 0, "the copy left behind");
    for (int copies = 3; copies <= 4; ++copies) {
        EXPECT_TRUE(canvas->duplicate());
        ASSERT_EQ(outline.shapes.count(), copies);
        const std::string step = std::to_string(copies);
        // The turned shape is the selected one; the copy left behind stands at the previous turn.
        expectTurnedBy(0, -45.0 * (copies - 1), ("selected after copy " + step).c_str());
        expectTurnedBy(copies - 1, -45.0 * (copies - 2), ("left behind by copy " + step).c_str());
    }
}

// A double click on the box opens the Transform dialog with what the part offers: inside the box everything, on
// a corner only the scale, which applies about the box's pivot.
TEST_F(VectorCanvasMouse, ADoubleClickOnTheBoxTransformsByTheDialogsValues) {
    ObjectX* object = outlineObject("A", {squareShape(-40, -20, 40)});
    edit({"A"});
    selectShape(object, 0);
    canvas->refreshSelection(true);
    ASSERT_TRUE(canvas->boxShown());
    std::vector<TransformDialogRequest> asked;
    Transform values("trs", "xyz");
    canvas->hooks().transformDialog = [&](TransformDialogRequest& request) {
        asked.push_back(request);
        request.values = values;
        return true;
    };
    const InputProfile2 before(outlineOf(object));
    values.setTranslate(Vector3(5, -3, 0));
    // The first click of the pair presses the box; the double click stands in for the second.
    press(pixelOf(-30, -13));
    release(pixelOf(-30, -13));
    doubleClick(pixelOf(-30, -13));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].translate && asked[0].rotate && asked[0].scale);
    const Curve2& moved = outlineOf(object).shapes[0].curves[0];
    for (int i = 0; i < moved.pointCount(); ++i) {
        EXPECT_NEAR(moved.points[i].x, before.shapes[0].curves[0].points[i].x + 5, 1e-9) << i;
        EXPECT_NEAR(moved.points[i].y, before.shapes[0].curves[0].points[i].y - 3, 1e-9) << i;
    }

    canvas->refreshSelection(true);
    const InputProfile2 shifted(outlineOf(object));
    const Vector3 pivot = canvas->boxPivot();
    values = Transform("trs", "xyz");
    values.setScale(Vector3(2, 1, 1));
    const Vector3* box = canvas->boxPoints();
    press(pixelOf(box[3].x, box[3].y));
    release(pixelOf(box[3].x, box[3].y));
    doubleClick(pixelOf(box[3].x, box[3].y));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].scale);
    EXPECT_FALSE(asked[1].translate || asked[1].rotate);
    for (int i = 0; i < moved.pointCount(); ++i) {
        const CurvePoint& was = shifted.shapes[0].curves[0].points[i];
        EXPECT_NEAR(moved.points[i].x, pivot.x + 2 * (was.x - pivot.x), 1e-9) << i;
        EXPECT_NEAR(moved.points[i].y, was.y, 1e-9) << i;
    }
}

} // namespace
} // namespace viewtest
