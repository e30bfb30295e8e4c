// The Arrow tool as a user drives it: clicks and Shift-clicks on anchors and handles, the reversal of a path
// pressed at its start, marquees, the join and close questions with every answer, tightness drags, Shift
// rotation, parameter handles, smooth and broken handles and snapping to the origin.
#include "VectorCanvasFixture.h"
#include "render/gl/EditBoxGL.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace viewtest {
namespace {

// A path of Bezier segments through the anchors, each segment given as anchor, handle, handle, anchor.
CompositeCurve2 bezierShape(const std::vector<std::array<Point2D, 4>>& segments) {
    // Neighbouring segments each store their own copy of the anchor they share, so a path of n
    // segments holds 4n points. Whoever counts or edits points has to treat the end of one curve
    // and the start of the next as one anchor.
    CompositeCurve2 shape;
    for (const auto& segment : segments) {
        Curve2 curve;
        curve.type = Curve2::Bezier;
        for (int i = 0; i < 4; ++i) {
            CurvePoint point(segment[i]);
            point.pType = i == 1 || i == 2 ? CurvePoint::HANDLE_FIXED : CurvePoint::ANCHOR;
            curve.points.append(point);
        }
        shape.curves.append(curve);
    }
    shape.detectClosedCurves();
    return shape;
}

// An open S: anchors (-30, -10), (0, 20), (30, -10), the middle one with handles 10 to either side.
CompositeCurve2 sCurve() {
    // The middle anchor is stored twice, as curves[0].points[3] and curves[1].points[0]. Its
    // handles are curves[0].points[2] at (-10, 20) and curves[1].points[1] at (10, 20). Tests
    // below reach the handles by these indexes, so reordering the segments here breaks them.
    return bezierShape({{Point2D(-30, -10), Point2D(-30, 10), Point2D(-10, 20), Point2D(0, 20)},
                        {Point2D(0, 20), Point2D(10, 20), Point2D(30, 10), Point2D(30, -10)}});
}

// Counts the marks on the stored points instead of asking the canvas for its list, so both copies
// of a shared anchor are counted.
int selectedCount(const CompositeCurve2& shape) {
    int n = 0;
    for (const Curve2& curve : shape.curves)
        for (const CurvePoint& point : curve.points) n += point.selected ? 1 : 0;
    return n;
}

// Puts a recorder in place of the canvas's ask hook. A question is written down with its button
// labels and answered at once with the value in answer, so a test picks the outcome before it
// makes the gesture.
class VectorCanvasArrow : public VectorCanvasFixture {
protected:
    void SetUp() override {
        VectorCanvasFixture::SetUp();
        // A null label becomes an empty string, because appending a null char pointer to a
        // std::string is undefined. A two-button question therefore ends in a bare bar, as in
        // "|Close Curve|Don't Close|". The base SetUp runs first since the hook is set through
        // canvas.
        canvas->hooks().ask = [this](const char* message, const char* b1, const char* b2, const char* b3) {
            questions.push_back(std::string(message) + "|" + (b1 ? b1 : "") + "|" + (b2 ? b2 : "") + "|" +
                                (b3 ? b3 : ""));
            return answer;
        };
    }
    std::vector<std::string> questions;
    // Read at the moment of the question, so it has to be set before the drag that leads to it; 1
    // is the first button.
    int answer = 1;
};

TEST_F(VectorCanvasArrow, AShiftClickDeselectsAnAnchorWithItsHandlesAndJoinedEnd) {
    ObjectX* object = outlineObject("A", {sCurve()});
    edit({"A"});
    press(pixelOf(0, 20));
    release(pixelOf(0, 20));
    const CompositeCurve2& shape = outlineOf(object).shapes[0];
    // The anchor, its twin at the start of the next segment and both handles.
    EXPECT_EQ(selectedCount(shape), 4);
    // Only the handles next to the middle anchor are marked. curves[0].points[1] and
    // curves[1].points[2] belong to the outer anchors and are not among the four.
    EXPECT_TRUE(shape.curves[0].points[2].selected);
    EXPECT_TRUE(shape.curves[1].points[1].selected);
    const ModifierKeys shift{true, false, false};
    press(pixelOf(0, 20), shift);
    release(pixelOf(0, 20), shift);
    EXPECT_EQ(selectedCount(shape), 0);
}

TEST_F(VectorCanvasArrow, APressOnTheFirstAnchorTurnsThePathRound) {
    ObjectX* object = outlineObject("A", {polylineShape({{-30, -10}, {0, 15}, {30, -10}}, false)});
    edit({"A"});
    press(pixelOf(-30, -10));
    CompositeCurve2& shape = outlineOf(object).shapes[0];
    EXPECT_EQ(shape.lastAnchor()->x, -30);
    EXPECT_EQ(shape.firstAnchor()->x, 30);
    ASSERT_GT(canvas->selectedPointCount(), 0);
    // Comparing addresses shows that the selection followed the anchor to its new place in the
    // array. A reference kept by the old index 0 would now give the anchor at x = 30.
    EXPECT_EQ(canvas->selectedPoint(0), shape.lastAnchor());
    release(pixelOf(-30, -10));
}

TEST_F(VectorCanvasArrow, APointMarqueeTakesInPointsFourPixelsOutsideIt) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    const ovPoint corner = pixelOf(10, 20);
    struct Case {
        int shortBy;
        bool taken;
    } cases[] = {{2, true}, {3, true}, {6, false}};
    for (const Case& c : cases) {
        // Pixel y grows downwards, so ending 2 pixels below the corner covers it in height and
        // only shortBy in x decides. Stopping 2 or 3 pixels short still takes the point, 6 does
        // not. The last case also needs a plain marquee to drop the earlier selection, because the
        // cases before it left this point marked.
        drag(pixelOf(-45, 35), ovPoint(corner.x() - c.shortBy, corner.y() + 2));
        const CurvePoint& p = outlineOf(object).shapes[0].curves[0].points[2];
        ASSERT_EQ(p.x, 10);
        EXPECT_EQ(p.selected != 0, c.taken) << c.shortBy;
        EXPECT_TRUE(outlineOf(object).shapes[0].curves[0].points[3].selected) << c.shortBy;
    }
}

// Dropping an end anchor on an end of an open path asks; only an answer that agrees changes the paths. An
// alert that was never shown (-1) counts as a refusal.
TEST_F(VectorCanvasArrow, ClosingAndJoiningAskAndOnlyAnAgreedAnswerChangesThePaths) {
    // What an answer means depends on the number of buttons: 2 refuses in a two-button question
    // but is Corner Point in a three-button one, where 3 refuses. Straight paths bring the
    // two-button form, and a Bezier path among those involved brings the three-button form.
    struct Case {
        const char* kind;
        int answer;
        bool changed;
        const char* question;
    } cases[] = {
        {"close", 1, true, "\rWould you like to close this curve?|Close Curve|Don't Close|"},
        {"close", 2, false, "\rWould you like to close this curve?|Close Curve|Don't Close|"},
        {"close", -1, false, "\rWould you like to close this curve?|Close Curve|Don't Close|"},
        {"join", 1, true, "\rWould you like to join these curves?|Join Curves|Don't Join|"},
        {"join", -1, false, "\rWould you like to join these curves?|Join Curves|Don't Join|"},
        {"curved", 2, true, "\rWould you like to close this curve?|Smooth Point|Corner Point|Don't Close"},
        {"curved", 3, false, "\rWould you like to close this curve?|Smooth Point|Corner Point|Don't Close"},
        {"curved", -1, false, "\rWould you like to close this curve?|Smooth Point|Corner Point|Don't Close"},
        {"mixed", 1, true, "\rWould you like to join these curves?|Smooth Point|Corner Point|Don't Join"},
    };
    int serial = 0;
    for (const Case& c : cases) {
        // Objects of earlier cases stay in the scene, so each case gives its object a name of its
        // own.
        const std::string name = "P" + std::to_string(serial++);
        const std::string kind = c.kind;
        std::vector<CompositeCurve2> shapes;
        Point2D from, to;
        if (kind == "close") {
            shapes = {polylineShape({{-30, -10}, {0, 15}, {30, -10}}, false)};
            from = Point2D(30, -10), to = Point2D(-30, -10);
        } else if (kind == "curved") {
            shapes = {sCurve()};
            from = Point2D(30, -10), to = Point2D(-30, -10);
        } else {
            // The dragged end (-10, 10) closes the first path and the target (10, 10) starts the
            // second. In the mixed case only the first path is a Bezier, which is already enough
            // to be offered a smooth point.
            shapes = {kind == "mixed"
                          ? bezierShape({{Point2D(-40, -10), Point2D(-40, 0), Point2D(-20, 10), Point2D(-10, 10)}})
                          : polylineShape({{-40, -10}, {-10, 10}}, false),
                      polylineShape({{10, 10}, {40, -10}}, false)};
            from = Point2D(-10, 10), to = Point2D(10, 10);
        }
        ObjectX* object = outlineObject(name.c_str(), shapes);
        edit({name.c_str()});
        questions.clear();
        answer = c.answer;
        drag(pixelOf(from.x, from.y), pixelOf(to.x, to.y));
        ASSERT_EQ(questions.size(), 1u) << name;
        EXPECT_EQ(questions[0], c.question) << name;
        const InputProfile2& outline = outlineOf(object);
        if (kind == "close" || kind == "curved") {
            // Closing shows in the shape itself, joining in the number of shapes: two paths become
            // one when agreed and stay two when refused.
            EXPECT_EQ(outline.shapes[0].isClosed(), c.changed) << name;
        } else {
            EXPECT_EQ(outline.shapes.count(), c.changed ? 1 : 2) << name;
        }
        scene.clearSelection(false);
    }
}

TEST_F(VectorCanvasArrow, ATightnessDragStaysBetweenNoneAndTwo) {
    struct Case {
        // The turned offset of 7.0711 pixels changes the tightness by 0.0707, so 0.01 per pixel.
        // The first case arrives at 0.04 and is expected as 0, so a value that close to none
        // counts as none. The second arrives at 2.5 and is held at 2. From 1.0, a drag down gives
        // 0.9293 and one to the right 1.0707.
        double start;
        int dx, dy;
        double expected;
    } cases[] = {
        // The offset turned by -45 degrees: 10 pixels down is 7.0711 pixels of turned y.
        {0.04 + 0.1 * std::sqrt(0.5), 0, 10, 0.0},
        {2.5 - 0.1 * std::sqrt(0.5), 0, -10, 2.0},
        {1.0, 0, 10, 1.0 - 0.1 * std::sqrt(0.5)},
        {1.0, 10, 0, 1.0 + 0.1 * std::sqrt(0.5)},
    };
    int serial = 0;
    for (const Case& c : cases) {
        const std::string name = "T" + std::to_string(serial++);
        ObjectX* object = outlineObject(name.c_str(), {polylineShape({{-30, -20}, {-10, 15}, {20, -25}}, false)});
        edit({name.c_str()});
        outlineOf(object).autoHandle = 1;
        CurvePoint& anchor = outlineOf(object).shapes[0].curves[0].points[1];
        anchor.pPointTightness = c.start;
        const ModifierKeys ctrl{false, true, false};
        const ovPoint at = pixelOf(-10, 15);
        drag(at, offset(at, c.dx, c.dy), ctrl);
        // The point is looked up again instead of read through anchor, so the check does not
        // depend on the drag having left the point array in place.
        EXPECT_NEAR(outlineOf(object).shapes[0].curves[0].points[1].pPointTightness, c.expected, 1e-12) << name;
        scene.clearSelection(false);
    }
}

TEST_F(VectorCanvasArrow, AShiftRotationSnapsToFortyFiveDegrees) {
    struct Case {
        // The angle goes to the nearest multiple of 45 degrees: -30 is 15 away from -45 and 30
        // from 0, while 20 is 20 away from 0 and 25 from 45. In the second case the square thus
        // ends where it began.
        double turn, snapped;
    } cases[] = {{-30, -45}, {20, 0}};
    int serial = 0;
    for (const Case& c : cases) {
        const std::string name = "R" + std::to_string(serial++);
        ObjectX* object = outlineObject(name.c_str(), {squareShape(-20, -10, 30)});
        edit({name.c_str()});
        selectShape(object, 0);
        canvas->refreshSelection(true);
        ASSERT_TRUE(canvas->boxShown());
        const InputProfile2 before(outlineOf(object));
        const Vector3 pivot = canvas->boxPivot();
        const ModifierKeys shift{true, false, false};
        // (-5, 20) is the middle of the square's upper edge, which runs from x = -20 to 10. The
        // mouse turns by the raw angle, while the expected matrix below takes the snapped one
        // about the same pivot.
        dragRotationHandle(-5, 20, pivot, c.turn, shift);
        const Matrix4 expected = turnAbout(pivot, c.snapped);
        const Curve2& now = outlineOf(object).shapes[0].curves[0];
        for (int i = 0; i < now.pointCount(); ++i) {
            const CurvePoint& was = before.shapes[0].curves[0].points[i];
            const Vector3 q = expected.transformPoint(Vector3(was.x, was.y, 0));
            EXPECT_NEAR(now.points[i].x, q.x, 1e-9) << name << " " << i;
            EXPECT_NEAR(now.points[i].y, q.y, 1e-9) << name << " " << i;
        }
        scene.clearSelection(false);
    }
}

TEST_F(VectorCanvasArrow, AParameterHandleStopsAtOne) {
    CompositeCurve2 rounded;
    rounded.shapeType = CompositeCurve2::ROUND_RECT;
    rounded.shapeWidth = 30, rounded.shapeHeight = 20, rounded.shapeParams[0] = 0.25;
    rounded.regenerateShape();
    rounded.detectClosedCurves();
    ObjectX* object = outlineObject("A", {rounded});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    selectShape(object, 0);
    canvas->refreshSelection(true);
    ViewDisplayState& s = canvas->displayState();
    s.unitsPerPixel = 100.0 / kWidth;
    ASSERT_TRUE(s.showConvertCheckbox);
    // A stored parameter of 0.25 shows as 0.5 on the slider. The slider's end at 1.0 is therefore
    // a stored 0.5, the pair of values checked after the drag.
    ASSERT_DOUBLE_EQ(s.sliderValue[0], 0.5);
    const double u = s.unitsPerPixel;
    // The row's position is relative to the info panel, whose offset is held in pixels and so is
    // scaled by the units per pixel before it is added.
    const Vector3 knob =
        sliderRowPoint(1, s, 0.5, SliderRowPart::kBar) + Vector3(s.infoPanelX * u, s.infoPanelY * u, 0);
    int px = 0, py = 0;
    canvas->canvasToScreen(knob, px, py, nullptr);
    press(ovPoint(px, py));
    ASSERT_EQ(canvas->dragBoxPart(), 13);
    moveTo(ovPoint(px + 150, py));
    moveTo(ovPoint(px + 300, py));
    release(ovPoint(px + 300, py));
    EXPECT_DOUBLE_EQ(outlineOf(object).shapes[0].shapeParams[0], 0.5);
    EXPECT_DOUBLE_EQ(s.sliderValue[0], 1.0);
}

// The middle anchor's in-handle is dragged 10 units up: a broken pair leaves the out-handle alone, a smooth
// pair swings it onto the line through the anchor, keeping its length.
TEST_F(VectorCanvasArrow, ABrokenHandleMovesAloneAndAFixedOneSwingsItsPartner) {
    for (int16_t kind : {CurvePoint::HANDLE_BROKEN, CurvePoint::HANDLE_FIXED}) {
        const std::string name = "H" + std::to_string(kind);
        ObjectX* object = outlineObject(name.c_str(), {sCurve()});
        edit({name.c_str()});
        CompositeCurve2& made = outlineOf(object).shapes[0];
        made.curves[0].points[2].pType = made.curves[1].points[1].pType = kind;
        const ovPoint at = pixelOf(-10, 20);
        drag(at, offset(at, 0, -7));
        const CompositeCurve2& now = outlineOf(object).shapes[0];
        const CurvePoint& in = now.curves[0].points[2];
        const CurvePoint& out = now.curves[1].points[1];
        EXPECT_EQ(in.pType, kind) << name;
        EXPECT_NEAR(in.x, -10, 1e-9) << name;
        EXPECT_NEAR(in.y, 20 + 7 * 100.0 / kWidth, 1e-9) << name;
        if (kind == CurvePoint::HANDLE_BROKEN) {
            EXPECT_EQ(out.x, 10);
            EXPECT_EQ(out.y, 20);
        } else {
            const double length = std::hypot(out.x, out.y - 20);
            EXPECT_NEAR(length, 10, 1e-9);
            // Opposite directions from the anchor at (0, 20).
            const double cross = in.x * (out.y - 20) - (in.y - 20) * out.x;
            EXPECT_NEAR(cross, 0, 1e-9);
            // A cross product of 0 only says that both handles lie on one line through the anchor;
            // the negative dot product adds that they lie on opposite sides of it. Before the drag
            // it was -10 * 10 = -100.
            EXPECT_LT(in.x * out.x + (in.y - 20) * (out.y - 20), 0);
        }
        scene.clearSelection(false);
    }
}

TEST_F(VectorCanvasArrow, AnAnchorDroppedNearTheOriginLandsOnItAndTheRestMoveAlike) {
    ObjectX* object = outlineObject("A", {polylineShape({{-20, -20}, {-40, -30}, {-30, -45}})});
    edit({"A"});
    const InputProfile2 before(outlineOf(object));
    const ovPoint origin = pixelOf(0, 0);
    drag(pixelOf(-20, -20), offset(origin, 2, -3));
    const Curve2& now = outlineOf(object).shapes[0].curves[0];
    EXPECT_EQ(now.points[0].x, 0);
    EXPECT_EQ(now.points[0].y, 0);
    for (int i = 1; i < now.pointCount(); ++i) {
        const CurvePoint& was = before.shapes[0].curves[0].points[i];
        const bool still = now.points[i].x == was.x && now.points[i].y == was.y;
        // A point either stayed put or moved by exactly (20, 20), the snapped way from (-20, -20)
        // to the origin. Applying the raw mouse distance to it instead would bend the path against
        // the snapped anchor.
        const bool movedAlike = now.points[i].x == was.x + 20 && now.points[i].y == was.y + 20;
        EXPECT_TRUE(still || movedAlike) << i;
    }
}

// An anchor dropped near both axes but not near the origin snaps to one of them: with the bevels one above the
// other the horizontal line wins, with them side by side (the bevel canvas) the upright one.
TEST_F(VectorCanvasArrow, TheAxisAnAnchorSnapsToFollowsTheBevelOrientation) {
    for (const bool sideBySide : {false, true}) {
        ObjectX* object =
            outlineObject(sideBySide ? "Upright" : "Across", {polylineShape({{-20, -20}, {-40, -30}, {-30, -45}})});
        edit({object->name()});
        canvas->bevelSwitches().splitBevelDisplay = sideBySide;
        // Four pixels right of and above the origin: within the five pixels of both axes, not of the origin.
        drag(pixelOf(-20, -20), offset(pixelOf(0, 0), 4, -4));
        const CurvePoint& dropped = outlineOf(object).shapes[0].curves[0].points[0];
        const double snapped = sideBySide ? dropped.x : dropped.y;
        const double kept = sideBySide ? dropped.y : dropped.x;
        EXPECT_EQ(snapped, 0.0) << sideBySide;
        EXPECT_GT(kept, 5.0) << sideBySide;
        scene.clearSelection(false);
    }
}

// At object level a press on an outline selects its object and a drag moves the whole outline; a marquee over
// empty canvas then takes every outline it reaches.
TEST_F(VectorCanvasArrow, AtObjectLevelAPressAndDragMovesTheWholeOutline) {
    ObjectX* a = outlineObject("A", {squareShape(-40, -20, 20), squareShape(-10, -20, 5)});
    ObjectX* b = outlineObject("B", {squareShape(20, 0, 20)});
    edit({"A", "B"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kObjectSelect, true);
    const InputProfile2 before(outlineOf(a));
    // Halfway up the left side of the first square, which runs from y = -20 to 0, so the press
    // meets the outline away from its corners.
    const ovPoint edge = pixelOf(-40, -10);
    drag(edge, offset(edge, 8, -4));
    EXPECT_TRUE(scene.isSelected(a));
    EXPECT_FALSE(scene.isSelected(b));
    const double u = 100.0 / kWidth;
    for (int s = 0; s < 2; ++s) {
        const CurvePoint& was = before.shapes[s].curves[0].points[0];
        const CurvePoint& now = outlineOf(a).shapes[s].curves[0].points[0];
        EXPECT_NEAR(now.x, was.x + 8 * u, 1e-9) << s;
        EXPECT_NEAR(now.y, was.y + 4 * u, 1e-9) << s;
    }
    EXPECT_EQ(outlineOf(b).shapes[0].curves[0].points[0].x, 20);

    // The start at (-48, 35) lies off both outlines; a press on an edge would begin a move instead
    // of a marquee.
    drag(pixelOf(-48, 35), pixelOf(48, -35));
    EXPECT_TRUE(scene.isSelected(a));
    EXPECT_TRUE(scene.isSelected(b));
    EXPECT_EQ(canvas->selectedProfileCount(), 2);
}

// At object level a click on one of several selected outlines leaves its object alone selected.
TEST_F(VectorCanvasArrow, AtObjectLevelAClickOnOneOfTheSelectedOutlinesNarrowsTheSelectionToIt) {
    ObjectX* a = outlineObject("A", {squareShape(-40, -20, 20)});
    ObjectX* b = outlineObject("B", {squareShape(20, 0, 20)});
    edit({"A", "B"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kObjectSelect, true);
    const ovPoint edge = pixelOf(-40, -10);
    drag(edge, edge);
    // The object is added to the scene directly and not by a gesture, so the canvas's lists are
    // rebuilt and refreshed before the click relies on them.
    scene.addToSelection(b, SelectionOptions{});
    canvas->rebuildSelectionLists();
    canvas->refreshSelection(false);
    ASSERT_TRUE(scene.isSelected(a));
    ASSERT_TRUE(scene.isSelected(b));
    drag(edge, edge);
    EXPECT_TRUE(scene.isSelected(a));
    EXPECT_FALSE(scene.isSelected(b));
}

} // namespace
} // namespace viewtest
