// The Pen driven by gesture scripts: undo steps of the first points, corner anchors from clicks and handles
// from drags, closing a path on its first anchor, the conversion prompts, closed shapes and failed creations.
#include "VectorToolGestures.h"
#include "extrude/ProfileM.h"
#include "toolkit/ovAlert.h"

#include <cmath>

namespace viewtest {
namespace {

using namespace ToolShelfId;

class PenTool : public VectorToolFixture {
protected:
    void SetUp() override {
        VectorToolFixture::SetUp();
        object = outlineObject("A", {});
        edit({"A"});
        shelf->selectTool(kPen, kPenBezier, true);
    }
    InputProfile2& outline() { return outlineOf(object); }
    void penClick(ovPoint at, const Keys& keys = {}) {
        click(&VellSceneViewVector::penToolInput, kPenBezier, at, keys);
    }
    void penDrag(ovPoint from, ovPoint to, const Keys& keys = {}) {
        drag(&VellSceneViewVector::penToolInput, kPenBezier, from, to, keys);
    }
    // Every anchor of the shape with the handles on either side of it.
    struct Anchor {
        Point2D at, in, out;
        bool hasIn = false, hasOut = false;
    };
    std::vector<Anchor> anchorsOf(CompositeCurve2& shape) {
        std::vector<Anchor> list;
        for (Curve2& c : shape.curves) {
            for (CurvePoint& p : c.points) {
                if (!p.isAnchor()) continue;
                bool repeated = false;
                for (const Anchor& a : list) repeated = repeated || (a.at.x == p.x && a.at.y == p.y);
                if (repeated) continue;
                Anchor a;
                a.at = p.position();
                CurvePoint* twin = shape.jointTwin(&p);
                if (CurvePoint* h = shape.handleOfAnchor(&p, twin)) a.out = h->position(), a.hasOut = true;
                if (CurvePoint* h = shape.handleBeforeAnchor(&p, twin)) a.in = h->position(), a.hasIn = true;
                list.push_back(a);
            }
        }
        return list;
    }
    static double length(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    ObjectX* object = nullptr;
};

TEST_F(PenTool, TheFirstClickInAnEmptyProfileRecordsNoUndoStepTheSecondDoes) {
    const int before = undoPosition();
    penClick(ovPoint(10, 10));
    EXPECT_EQ(undoPosition(), before);
    ASSERT_EQ(outline().shapes.count(), 1);
    penClick(ovPoint(40, 12));
    EXPECT_EQ(undoPosition(), before + 1);
    EXPECT_EQ(outline().shapes.count(), 1);
    EXPECT_EQ(anchorsOf(outline().shapes[0]).size(), 2u);
}

TEST_F(PenTool, ClicksMakeCornersAndDragsPullHandlesThatShortOnesCollapse) {
    const double u = unitsPerPixel();
    penClick(ovPoint(8, 30));
    // A press that moves less than 5 pixels leaves its handles on the anchor.
    press(&VellSceneViewVector::penToolInput, kPenBezier, ovPoint(24, 10));
    moveTo(&VellSceneViewVector::penToolInput, kPenBezier, ovPoint(26, 12));
    release(&VellSceneViewVector::penToolInput, kPenBezier, ovPoint(26, 12));
    penDrag(ovPoint(40, 30), ovPoint(52, 30));
    penClick(ovPoint(56, 10));
    std::vector<Anchor> anchors = anchorsOf(outline().shapes[0]);
    ASSERT_EQ(anchors.size(), 4u);
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        if (anchors[i].hasIn) {
            EXPECT_LT(length(anchors[i].in, anchors[i].at), 1e-9);
        }
        if (anchors[i].hasOut) {
            EXPECT_LT(length(anchors[i].out, anchors[i].at), 1e-9);
        }
    }
    // The dragged anchor is smooth: its incoming handle mirrors the drag and its outgoing one follows it.
    const Anchor& pulled = anchors[2];
    const Point2D mouse = canvasAt(ovPoint(52, 30));
    ASSERT_TRUE(pulled.hasIn);
    ASSERT_TRUE(pulled.hasOut);
    EXPECT_NEAR(pulled.in.x, 2 * pulled.at.x - mouse.x, 1e-9);
    EXPECT_NEAR(pulled.in.y, 2 * pulled.at.y - mouse.y, 1e-9);
    EXPECT_NEAR(pulled.out.x, mouse.x, 1e-9);
    EXPECT_NEAR(pulled.out.y, mouse.y, 1e-9);
    EXPECT_GT(length(pulled.out, pulled.at), 5 * u);
}

TEST_F(PenTool, PressingTheFirstAnchorClosesThePathAndPullsBothClosingHandles) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        if (alt) {
            TearDown();
            SetUp();
        }
        penClick(ovPoint(10, 10));
        penClick(ovPoint(40, 10));
        penClick(ovPoint(40, 36));
        penDrag(ovPoint(10, 10), ovPoint(10, 40), {.alt = alt});
        ASSERT_EQ(outline().shapes.count(), 1);
        CompositeCurve2& path = outline().shapes[0];
        EXPECT_TRUE(path.isClosed());
        std::vector<Anchor> anchors = anchorsOf(path);
        ASSERT_EQ(anchors.size(), 3u);
        const Anchor& start = anchors[0];
        const Point2D mouse = canvasAt(ovPoint(10, 40));
        ASSERT_TRUE(start.hasOut && start.hasIn);
        EXPECT_NEAR(start.out.y, mouse.y, 1e-9);
        if (alt) {
            EXPECT_LT(length(start.in, start.at), 1e-9);
        } else {
            EXPECT_NEAR(start.in.y, 2 * start.at.y - mouse.y, 1e-9);
        }
        // A closed path takes no more points: the next click starts a path of its own.
        penClick(ovPoint(56, 40));
        ASSERT_EQ(outline().shapes.count(), 2);
        EXPECT_EQ(anchorsOf(outline().shapes[0]).size(), 3u);
        EXPECT_EQ(anchorsOf(outline().shapes[1]).size(), 1u);
    }
}

TEST_F(PenTool, ANewPathBesideAClosedShapeRecordsOneStepAndLeavesNothingEmpty) {
    ObjectX* square = outlineObject("B", {squareShape(-20, -10, 16)});
    edit({"B"});
    selectShape(square, 0, false);
    const int before = undoPosition();
    penClick(ovPoint(56, 40));
    EXPECT_EQ(undoPosition(), before + 1);
    ASSERT_EQ(outlineOf(square).shapes.count(), 2);
    EXPECT_TRUE(outlineOf(square).shapes[0].isClosed());
    EXPECT_FALSE(outlineOf(square).shapes[0].shapeSelected);
    EXPECT_EQ(anchorsOf(outlineOf(square).shapes[1]).size(), 1u);
    for (CompositeCurve2& s : outlineOf(square).shapes) EXPECT_GT(s.curves.count(), 0);
}

TEST_F(PenTool, AFailedCreationLeavesNoUndoStepAndNoShape) {
    canvas->pathTools().newObjectSwitch = true;
    canvas->pathTools().hooks.createVectorObject = []() -> Profile* { return nullptr; };
    const int before = undoPosition();
    penClick(ovPoint(20, 20));
    EXPECT_EQ(undoPosition(), before);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(outline().shapes.count(), 0);
    EXPECT_EQ(canvas->selectedShapeCount(), 0);
}

// With the new-object switch on, a press away from the selection starts a new object unless the first selected
// shape is the open path being drawn or is the shape under the mouse. The stand-in for the object command records
// its creation step and selects only the object it makes, as the command does.
TEST_F(PenTool, TheNewObjectSwitchStartsAnObjectOnlyWhenTheFirstSelectedShapeIsClosedAndNotPressed) {
    struct Case {
        const char* name;
        bool switchOn;
        bool openFirst;
        bool pressOnFirst;
        bool makesObject;
        int steps;
    } cases[] = {
        {"an open first selected shape takes the click", true, true, false, false, 1},
        {"a press on the closed first selected shape", true, false, true, false, -1},
        {"a closed first selected shape away from the press", true, false, false, true, 1},
        {"switch off: an open first selected shape takes the click", false, true, false, false, 1},
        {"switch off: beside a closed shape a new path of its own", false, false, false, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        ObjectX* drawn = outlineObject("B", {polylineShape({{-20, -10}, {-4, -10}, {-4, 6}}, !k.openFirst)});
        // The object the command makes, already on the canvas as the panel puts it there once it is selected.
        ObjectX* fresh = outlineObject("C", {});
        edit({"B", "C"});
        selectShape(drawn, 0, false);
        canvas->pathTools().newObjectSwitch = k.switchOn;
        ObjectX* made = nullptr;
        canvas->pathTools().hooks.createVectorObject = [&]() -> Profile* {
            beginCreationUndo(&scene);
            made = fresh;
            scene.selectOnly(made, true);
            finishCreationUndo(&scene);
            return made->outlineProfile();
        };
        const int before = undoPosition();
        penClick(k.pressOnFirst ? pixelOf(-12, -10) : pixelOf(24, 20));
        EXPECT_EQ(made != nullptr, k.makesObject);
        // The press on the closed shape ends as the Arrow's, which records steps of its own.
        if (k.steps >= 0) {
            EXPECT_EQ(undoPosition(), before + k.steps);
        }
        EXPECT_EQ(beeps, 0);
        const int shapes = k.openFirst || k.pressOnFirst || k.makesObject ? 1 : 2;
        ASSERT_EQ(outlineOf(drawn).shapes.count(), shapes);
        EXPECT_EQ(anchorsOf(outlineOf(drawn).shapes[0]).size(), k.openFirst ? 4u : 3u);
        ASSERT_EQ(outlineOf(fresh).shapes.count(), k.makesObject ? 1 : 0);
        if (!made) continue;
        EXPECT_EQ(anchorsOf(outlineOf(made).shapes[0]).size(), 1u);
        EXPECT_EQ(scene.selectionCount(), 1);
        EXPECT_TRUE(scene.isSelected(made));
        ASSERT_EQ(canvas->selectedProfileCount(), 1);
        EXPECT_EQ(canvas->selectedProfile(0), made->outlineProfile());
        EXPECT_FALSE(outlineOf(drawn).shapes[0].shapeSelected);
        EXPECT_TRUE(outlineOf(made).shapes[0].shapeSelected);
    }
}

// The object command has made its object and recorded its step, but the object's outline cannot take a point: the
// press takes both back, also when the history is full and the step took the place of the oldest one.
TEST_F(PenTool, ANewObjectWhosePathCannotStartLeavesNoUndoStepAndNoObject) {
    constexpr int kCapacity = 3;
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        TearDown();
        SetUp();
        if (full) {
            setUndoCapacity(&scene, kCapacity);
            for (int i = 0; i < kCapacity; ++i) recordSelectionUndo(&scene);
        }
        canvas->pathTools().newObjectSwitch = true;
        canvas->pathTools().hooks.createVectorObject = [&]() -> Profile* {
            beginCreationUndo(&scene);
            new ProfileM(&scene, "EmptyMorph");
            auto* made = new ObjectX(&scene, "Vector Object.1");
            made->setFaceByName("EmptyMorph");
            made->setStyleByName("Style");
            made->setParentByName(scene.root()->name());
            scene.selectOnly(made, true);
            finishCreationUndo(&scene);
            return made->outlineProfile();
        };
        const int before = undoPosition();
        const int objects = scene.objectCount();
        const int beepsBefore = beeps;
        penClick(ovPoint(20, 20));
        EXPECT_EQ(beeps, beepsBefore + 1);
        int position = 0, redo = 0;
        undoPositionAndCount(&scene, &position, &redo);
        // A full history gave up its oldest step to the creation's.
        EXPECT_EQ(position, full ? kCapacity - 1 : before);
        EXPECT_EQ(redo, 0);
        EXPECT_EQ(scene.objectCount(), objects);
        EXPECT_EQ(scene.findObject("Vector Object.1"), nullptr);
        EXPECT_EQ(outline().shapes.count(), 0);
        EXPECT_EQ(canvas->selectedShapeCount(), 0);
    }
}

TEST_F(PenTool, ARefusedConversionSwitchesTheSubToolAndKeepsTheProfile) {
    struct Case {
        int subTool;
        bool autoCurve;
        bool suppressed;
        int expectedSubTool;
        const char* message;
    } cases[] = {
        {kPenBezier, true, false, kPenAuto,
         "\rWould you like to convert this Auto Curve into a Bezier Curve?\r\rYour path will not change shape."},
        {kPenBezier, true, true, kPenAuto, nullptr},
        {kPenAuto, false, false, kPenBezier,
         "\rWould you like to convert this Bezier Curve into an Auto Curve?\r\rThis may change the shape of your "
         "path."},
        {kPenAuto, false, true, kPenBezier, nullptr},
    };
    const char* names[] = {"P", "S", "Q", "T"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.subTool * 10 + k.suppressed);
        ObjectX* square = outlineObject(names[&k - cases], {squareShape(-20, -10, 16)});
        outlineOf(square).autoHandle = k.autoCurve ? 1 : 0;
        edit({square->name()});
        selectShape(square, 0, false);
        shelf->selectTool(kPen, k.subTool, true);
        const InputProfile2 kept = outlineOf(square);
        ToolAlerts alerts;
        alerts.answerNo = true;
        ovSetAlertsSuppressed(k.suppressed);
        click(&VellSceneViewVector::penToolInput, k.subTool, pixelOf(-20, -10));
        ovSetAlertsSuppressed(false);
        EXPECT_EQ(shelf->currentSubTool(), k.expectedSubTool);
        if (k.message) {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0], k.message);
        } else {
            EXPECT_TRUE(alerts.shown.empty());
        }
        EXPECT_EQ(outlineOf(square).autoHandle, kept.autoHandle);
        ASSERT_EQ(outlineOf(square).shapes.count(), 1);
        EXPECT_EQ(outlineOf(square).shapes[0].curves.count(), kept.shapes[0].curves.count());
    }
}

TEST_F(PenTool, PenSubtractDeletesTheAnchorUnderTheMouseAndBeepsElsewhere) {
    ObjectX* square = outlineObject("B", {squareShape(-20, -10, 16)});
    edit({"B"});
    selectShape(square, 0, false);
    shelf->selectTool(kPen, kPenSubtract, true);
    click(&VellSceneViewVector::penToolInput, kPenSubtract, pixelOf(30, 20));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(anchorsOf(outlineOf(square).shapes[0]).size(), 4u);
    const int before = undoPosition();
    click(&VellSceneViewVector::penToolInput, kPenSubtract, pixelOf(-4, -10));
    EXPECT_EQ(undoPosition(), before + 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(anchorsOf(outlineOf(square).shapes[0]).size(), 3u);
}

TEST_F(PenTool, PenConvertSwitchesAnAnchorBetweenCornerAndSmooth) {
    CompositeCurve2 square = squareShape(-20, -10, 24);
    square.convertLinearToBezier();
    ObjectX* holder = outlineObject("B", {square});
    edit({"B"});
    selectShape(holder, 0, false);
    shelf->selectTool(kPen, kPenConvert, true);
    const ovPoint corner = pixelOf(4, 14);
    auto anchorAtCorner = [&]() {
        for (const Anchor& a : anchorsOf(outlineOf(holder).shapes[0]))
            if (length(a.at, Point2D(4, 14)) < 1e-9) return a;
        return Anchor();
    };
    const int before = undoPosition();
    click(&VellSceneViewVector::penToolInput, kPenConvert, corner);
    Anchor smooth = anchorAtCorner();
    ASSERT_TRUE(smooth.hasIn && smooth.hasOut);
    EXPECT_NEAR(length(smooth.in, smooth.at), 8, 1e-9);
    EXPECT_NEAR(length(smooth.out, smooth.at), 8, 1e-9);
    // The two handles lie on one line through the anchor, on either side of it.
    EXPECT_NEAR(smooth.in.x + smooth.out.x, 2 * smooth.at.x, 1e-9);
    EXPECT_NEAR(smooth.in.y + smooth.out.y, 2 * smooth.at.y, 1e-9);
    EXPECT_EQ(undoPosition(), before + 1);
    click(&VellSceneViewVector::penToolInput, kPenConvert, corner);
    const Anchor back = anchorAtCorner();
    EXPECT_LT(length(back.in, back.at), 1e-9);
    EXPECT_LT(length(back.out, back.at), 1e-9);
}

// While one outline is being edited, a Pen press on another outline's anchor changes nothing there: the click
// only selects that outline, as an Arrow click would, and the next press on the anchor converts it.
TEST_F(PenTool, APressOnAnotherOutlineOnlySelectsIt) {
    CompositeCurve2 square = squareShape(-40, -10, 16);
    square.convertLinearToBezier();
    ObjectX* edited = outlineObject("B", {square});
    // Long enough sides that the converted anchor's handles outlast the collapse of a click's short handles.
    CompositeCurve2 other = squareShape(10, -10, 24);
    other.convertLinearToBezier();
    ObjectX* untouched = outlineObject("C", {other});
    edit({"B", "C"});
    selectShape(edited, 0, false);
    shelf->selectTool(kPen, kPenConvert, true);
    auto handleAtCorner = [&]() {
        for (const Anchor& a : anchorsOf(outlineOf(untouched).shapes[0]))
            if (length(a.at, Point2D(34, 14)) < 1e-9) return length(a.out, a.at);
        return -1.0;
    };
    click(&VellSceneViewVector::penToolInput, kPenConvert, pixelOf(34, 14));
    EXPECT_LT(handleAtCorner(), 1e-9);
    EXPECT_TRUE(scene.isSelected(untouched));
    click(&VellSceneViewVector::penToolInput, kPenConvert, pixelOf(34, 14));
    EXPECT_NEAR(handleAtCorner(), 8.0, 1e-9);
}

} // namespace
} // namespace viewtest

namespace viewtest {
namespace {

// The handles of the anchor at a point of the shape: the incoming and the outgoing one.
std::vector<const CurvePoint*> handlesAt(CompositeCurve2& shape, const Point2D& at) {
    for (Curve2& c : shape.curves) {
        for (CurvePoint& p : c.points) {
            if (!p.isAnchor() || std::hypot(p.x - at.x, p.y - at.y) > 1e-9) continue;
            CurvePoint* twin = shape.jointTwin(&p);
            return {shape.handleBeforeAnchor(&p, twin), shape.handleOfAnchor(&p, twin)};
        }
    }
    return {};
}

} // namespace

TEST_F(PenTool, AnAltPullBreaksTheNewAnchorsHandlesAndAPlainPullKeepsThemTogether) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        if (alt) {
            TearDown();
            SetUp();
        }
        penClick(ovPoint(8, 30));
        penDrag(ovPoint(40, 30), ovPoint(52, 20), {.alt = alt});
        penClick(ovPoint(60, 30));
        const std::vector<const CurvePoint*> handles = handlesAt(outline().shapes[0], canvasAt(ovPoint(40, 30)));
        ASSERT_EQ(handles.size(), 2u);
        for (const CurvePoint* handle : handles) {
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->pType, alt ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED);
        }
    }
}

} // namespace viewtest
