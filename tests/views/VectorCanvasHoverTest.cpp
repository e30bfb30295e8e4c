// Hit-testing of the vector canvas in pixels: point markers, the parts of the transform box, the Corner tool's
// anchors, overlapping outlines and the background image.
#include "VectorCanvasFixture.h"
#include "render/gl/EditBoxGL.h"

#include <gtest/gtest.h>

namespace viewtest {
namespace {

// Checks what lies under a pixel of the canvas, through the state that updateHover leaves in
// hover(). A test puts outlines into edit mode, sets by hand the box, pivot or display state it
// needs, turns a canvas position into a pixel and reads back the point, object, box part or
// background flag. The box's answer can depend on the press point as well as the pixel, so the box
// tests set both. Box parts are plain numbers: 1 to 4 are corners, 5 to 8 edges, 9 move, 10 pivot,
// 11 rotation, 12 and up the parameter panel.
class VectorCanvasHover : public VectorCanvasFixture {};

TEST_F(VectorCanvasHover, APointIsPickedWithinItsMarkerAndMissedBeyondIt) {
    ObjectX* object = outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    ASSERT_EQ(canvas->editedProfiles().count(), 1);
    const ovPoint corner = pixelOf(10, 20);
    // Offsets in pixels from the corner: one or two pixels away still hits, six or seven miss. No
    // case pins the exact limit between them.
    struct Case {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {1, 1, true}, {-2, 1, true}, {0, 6, false}, {7, 0, false}};
    for (const Case& c : cases) {
        canvas->updateHover(ovPoint(corner.x() + c.dx, corner.y() + c.dy));
        const bool hit = canvas->hover().point != nullptr;
        EXPECT_EQ(hit, c.hit) << c.dx << "," << c.dy;
        if (hit) {
            EXPECT_EQ(canvas->hover().point->x, 10);
            EXPECT_EQ(canvas->hover().point->y, 20);
            EXPECT_EQ(canvas->hover().object, object);
        }
    }
}

TEST_F(VectorCanvasHover, BoxPartsFollowTheirTolerances) {
    outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    // A box from (-20, -10) to (10, 20), placed by the identity.
    Vector3* corners = canvas->boxPoints();
    // The corners run bottom left, bottom right, top left, top right, so 0 and 3 are opposite. The
    // part numbers follow another order: part 1 is the top left corner and part 3 the bottom left.
    corners[0] = Vector3(-20, -10, 0), corners[1] = Vector3(10, -10, 0), corners[2] = Vector3(-20, 20, 0),
    corners[3] = Vector3(10, 20, 0);
    canvas->boxSize()[0] = canvas->boxSize()[1] = 30;
    canvas->boxPivot() = Vector3(-8, 8, 0);
    // One pixel in canvas units, so distances from the box can be given in pixels: 6 above the top
    // edge still moves the box, 13.5 above it reaches the rotation handle.
    const double u = 100.0 / kWidth;
    struct Case {
        double x, y;
        int part;
    } cases[] = {
        {-20, 20, 1},
        {10, 20, 2},
        {-20, -10, 3},
        {10, -10, 4},
        {-5, 20, 5},
        {10, 5, 6},
        {-20, 5, 7},
        {-5, -10, 8},
        {5, -3, 9},
        {-5, 20 + 6 * u, 9},
        {-5, 20 + 7.5 * u + 6 * u, 11},
        {30, 5, 0},
    };
    for (const Case& c : cases) {
        canvas->setBoxShown(true);
        const ovPoint at = pixelOf(c.x, c.y);
        // The position is read back from the pixel, so that the press point and the hovered pixel
        // name the same spot and do not differ by a rounding fraction.
        const Point2D back(canvas->screenToCanvas(at.x(), at.y(), nullptr).x,
                           canvas->screenToCanvas(at.x(), at.y(), nullptr).y);
        canvas->setPressCanvasPoint(Vector3(back.x, back.y, 0));
        canvas->updateHover(at);
        EXPECT_EQ(canvas->hover().boxPart, c.part) << c.x << "," << c.y;
    }
    // The pivot is taken at the press point.
    canvas->setBoxShown(true);
    // The press lies one pixel to the right of the pivot, so the pivot must be found within a
    // tolerance and not just on an exact match.
    canvas->setPressCanvasPoint(Vector3(-8 + u, 8, 0));
    canvas->updateHover(pixelOf(-8, 8));
    EXPECT_EQ(canvas->hover().boxPart, 10);
}

TEST_F(VectorCanvasHover, AZeroWidthBoxOffersOnlyMovePivotAndRotate) {
    outlineObject("A", {squareShape(-20, -10, 30)});
    edit({"A"});
    Vector3* corners = canvas->boxPoints();
    // All four corners fall on the origin, where every corner and edge handle would then lie under
    // the pointer. Part 9 is expected there, so the scaling handles must give way to moving.
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(0, 0, 0);
    canvas->boxSize()[0] = canvas->boxSize()[1] = 0;
    // The pivot at (40, 40) and the press at (-30, -30) are far apart, which keeps part 10 out of
    // the answer.
    canvas->boxPivot() = Vector3(40, 40, 0);
    canvas->setBoxShown(true);
    canvas->setPressCanvasPoint(Vector3(-30, -30, 0));
    canvas->updateHover(pixelOf(0, 0));
    EXPECT_EQ(canvas->hover().boxPart, 9);
    const double u = 100.0 / kWidth;
    canvas->setBoxShown(true);
    canvas->updateHover(pixelOf(0, 7.5 * u + 6 * u));
    EXPECT_EQ(canvas->hover().boxPart, 11);
}

TEST_F(VectorCanvasHover, TheCornerToolPicksTheAnchorUnderAHandle) {
    // A Bezier curve whose first handle lies on top of its first anchor's neighbour spot.
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Bezier;
    for (const Point2D& p : {Point2D(0, 0), Point2D(2, 1), Point2D(20, 20), Point2D(30, 0)}) {
        CurvePoint point(p);
        // The count is read before the append, so it is the new point's index: 0 and 3 become
        // anchors, 1 and 2 the handles between them.
        point.pType =
            curve.points.count() == 1 || curve.points.count() == 2 ? CurvePoint::HANDLE_FIXED : CurvePoint::ANCHOR;
        curve.points.append(point);
    }
    shape.curves.append(curve);
    shape.detectClosedCurves();
    outlineObject("A", {shape});
    edit({"A"});
    canvas->updateHover(pixelOf(2, 1));
    ASSERT_NE(canvas->hover().point, nullptr);
    // The same pixel already hit a point before the tool changed, so the anchor at x = 0 found
    // next comes from the Corner tool's own choice.
    shelf->selectTool(ToolShelfId::kCorner, ToolShelfId::kBevelCorner, true);
    canvas->updateHover(pixelOf(2, 1));
    ASSERT_NE(canvas->hover().point, nullptr);
    EXPECT_TRUE(canvas->hover().point->isAnchor());
    EXPECT_EQ(canvas->hover().point->x, 0);
}

TEST_F(VectorCanvasHover, ASelectedOutlineWinsOverAnUnselectedOne) {
    ObjectX* below = outlineObject("Below", {squareShape(-20, -10, 30)});
    ObjectX* above = outlineObject("Above", {squareShape(-20, -10, 30)});
    edit({"Below", "Above"});
    // The two outlines coincide, so the pixel is on a corner of both. Choosing each in turn rules
    // out an answer that follows from their order alone.
    for (ObjectX* chosen : {below, above}) {
        scene.selectOnly(chosen, false);
        canvas->updateHover(pixelOf(10, 20));
        EXPECT_EQ(canvas->hover().object, chosen);
    }
}

TEST_F(VectorCanvasHover, ALockedBackgroundImageIsNeverHit) {
    outlineObject("A", {squareShape(-20, -10, 10)});
    edit({"A"});
    ViewDisplayState& s = canvas->displayState();
    s.backgroundPicture = NameRef(&scene.nameTable(), "A");
    s.backgroundPictureWidth = 80;
    s.backgroundPictureHeight = 60;
    // The image is centred on its transform, so 80 by 60 covers -40 to 40 and -30 to 30. The probe
    // at (25, 15) is inside it but clear of the square, which ends at (-10, 0).
    s.backgroundPictureTransform = Transform("trs", "xyz");
    s.showBackgroundPicture = true;
    for (bool locked : {false, true}) {
        canvas->setBackgroundLocked(locked);
        // Cleared on each pass because the hover update itself selects an image it hits. Otherwise
        // the locked pass would still see the selection made by the unlocked one.
        canvas->setBackgroundSelected(false);
        canvas->setPressCanvasPoint(Vector3(25, 15, 0));
        canvas->updateHover(pixelOf(25, 15));
        EXPECT_EQ(canvas->hover().backgroundHit, !locked);
        EXPECT_EQ(canvas->backgroundSelected(), !locked);
    }
}

TEST_F(VectorCanvasHover, AnOpenEndIsFoundAsStartOrEnd) {
    outlineObject("A", {polylineShape({{-20, -10}, {0, 10}, {20, -10}}, false)});
    edit({"A"});
    CompositeCurve2* shape = nullptr;
    // Starts false, must turn true at the first end and false again at the last, so both answers
    // have to be written. The middle vertex is an anchor but no end.
    bool start = false;
    canvas->updateHover(pixelOf(-20, -10));
    EXPECT_TRUE(canvas->hitShapeEnd(pixelOf(-20, -10), &shape, &start));
    EXPECT_TRUE(start);
    canvas->updateHover(pixelOf(20, -10));
    EXPECT_TRUE(canvas->hitShapeEnd(pixelOf(20, -10), &shape, &start));
    EXPECT_FALSE(start);
    canvas->updateHover(pixelOf(0, 10));
    EXPECT_FALSE(canvas->hitShapeEnd(pixelOf(0, 10), &shape, &start));
}

// The parameter panel beside the box's top right corner, hit where the renderer draws it: its title bar carries
// the bevel point, one knob per handle value, the convert box in the row after the last handle, then the body.
TEST_F(VectorCanvasHover, TheParameterPanelIsHitWhereItIsDrawn) {
    outlineObject("A", {squareShape(-20, -10, 10)});
    edit({"A"});
    Vector3* corners = canvas->boxPoints();
    corners[0] = Vector3(-20, -10, 0), corners[1] = Vector3(-10, -10, 0), corners[2] = Vector3(-20, 0, 0),
    corners[3] = Vector3(-10, 0, 0);
    canvas->boxSize()[0] = canvas->boxSize()[1] = 10;
    canvas->boxPivot() = Vector3(-15, -5, 0);
    ViewDisplayState& s = canvas->displayState();
    // The panel helpers take their placement from the display state, so the box corners are copied
    // there as well.
    for (int i = 0; i < 4; ++i) s.editBoxCorners[i] = corners[i];
    s.editBoxMatrix.setIdentity();
    s.sliderValue[0] = 0.5;
    s.sliderValue[1] = 0.25;
    // With two values in use and -1 in the third slot, the last handle is in row 2, which puts the
    // convert box in row 3.
    s.sliderValue[2] = -1;
    s.infoPanelX = 10;
    s.infoPanelY = -4;
    const double u = 100.0 / kWidth;
    s.unitsPerPixel = u;
    // The panel's shift is kept in pixels and scaled here. Points from sliderRowPoint need it
    // added, while the rectangles from sliderPanelBoxes are used as they come.
    const Vector3 offset(s.infoPanelX * u, s.infoPanelY * u, 0);
    const Vector3 knob1 = sliderRowPoint(1, s, 0.5, SliderRowPart::kBar) + offset;
    const Vector3 knob2 = sliderRowPoint(2, s, 0.25, SliderRowPart::kBar) + offset;
    const Vector3 box = sliderRowPoint(3, s, 0.0, SliderRowPart::kLabel) + offset;
    const SliderPanelBoxes boxes = sliderPanelBoxes(s);
    const Vector3 title((boxes.title.xmin + boxes.title.xmax) / 2, (boxes.title.ymin + boxes.title.ymax) / 2, 0);
    const Vector3 body(boxes.body.xmax - 3 * u, sliderRowPoint(1, s, 0.0, SliderRowPart::kLabel).y + offset.y, 0);
    const double r = 5.25 * u;
    struct Case {
        Vector3 at;
        bool switchOn;
        int part;
    } cases[] = {
        {title, true, 12},
        {knob1, true, 13},
        {knob1 + Vector3(4 * u, 0, 0), true, 13},
        {knob1 + Vector3(8 * u, 0, 0), true, 18},
        {knob2, true, 14},
        {box + Vector3(2 * r, 2.5 * r, 0), true, 17},
        {body, true, 18},
        {title, false, 0},
        {knob2, false, 14},
        {body, false, 0},
    };
    for (const Case& c : cases) {
        // With the switch off the title and body answer 0, but a knob stays live, as knob2 shows
        // with 14.
        s.showConvertCheckbox = c.switchOn;
        canvas->setBoxShown(true);
        canvas->setPressCanvasPoint(c.at);
        int px = 0, py = 0;
        canvas->canvasToScreen(c.at, px, py, nullptr);
        canvas->updateHover(ovPoint(px, py));
        EXPECT_EQ(canvas->hover().boxPart, c.part) << c.at.x << "," << c.at.y << " switch " << c.switchOn;
    }
}

} // namespace
} // namespace viewtest
