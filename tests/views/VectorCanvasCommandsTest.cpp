// The vector canvas's keyboard, spring-loaded tools, tool changes, select-all, delete, nudge and the path
// clipboard.
#include "VectorCanvasFixture.h"
#include "document/UndoSteps.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

#include <random>

namespace viewtest {
namespace {

// Adds two probes to the canvas fixture: the place in the undo history, compared before and after
// a command, and a check that the canvas's selection lists agree with the marks stored in the
// outlines.
class VectorCanvasCommands : public VectorCanvasFixture {
protected:
    int undoPosition() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    // Every entry of the lists resolves to a marked point or shape of its profile.
    void expectListsResolve() {
        // An entry is looked up on each call and can come back null, so the ASSERT guards the
        // dereference after it. A failing ASSERT leaves only this helper; the calling test goes on
        // with its next line.
        for (int i = 0; i < canvas->selectedShapeCount(); ++i) {
            ASSERT_NE(canvas->selectedShape(i), nullptr) << i;
            EXPECT_TRUE(canvas->selectedShape(i)->shapeSelected);
        }
        for (int i = 0; i < canvas->selectedPointCount(); ++i) {
            ASSERT_NE(canvas->selectedPoint(i), nullptr) << i;
            EXPECT_TRUE(canvas->selectedPoint(i)->selected);
        }
    }
};

TEST_F(VectorCanvasCommands, BackspaceWithTheCornerToolClearsCornersOfSelectedPointsOnly) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    CurvePoint& corner = outlineOf(object).shapes[0].curves[0].points[1];
    corner.pCornerType = CurvePoint::CORNER_ROUND;
    corner.pCornerRadius = 3;
    shelf->selectTool(ToolShelfId::kCorner, ToolShelfId::kBevelCorner, true);
    const int before = undoPosition();
    ovEvent backspace = key(8);
    EXPECT_TRUE(canvas->onKeyDown(backspace));
    // With no point selected the key still counts as handled, but it records no undo step and
    // leaves the corner round.
    EXPECT_EQ(undoPosition(), before);
    EXPECT_EQ(outlineOf(object).shapes[0].curves[0].points[1].pCornerType, CurvePoint::CORNER_ROUND);

    selectShape(object, 0);
    canvas->setUndoPending(true);
    EXPECT_TRUE(canvas->onKeyDown(backspace));
    // One key press is one undo step, although the whole square is selected and several points are
    // cleared. Both the type and the radius have to go back, or a later corner type could pick up
    // the old radius of 3.
    EXPECT_EQ(undoPosition(), before + 1);
    const CurvePoint& cleared = outlineOf(object).shapes[0].curves[0].points[1];
    EXPECT_EQ(cleared.pCornerType, CurvePoint::CORNER_NONE);
    EXPECT_EQ(cleared.pCornerRadius, 0);
}

TEST_F(VectorCanvasCommands, ArrowKeysNudgeBySteps) {
    // The plain step is 1 unit, Shift multiplies it by 10 and Alt by 0.1. With both held the
    // factors combine, 10 * 0.1, so the last case moves by 1 again. Up is positive y.
    struct Case {
        int key;
        bool shift, alt;
        double dx, dy;
    } cases[] = {
        {VellSceneViewVector::kKeyLeft, false, false, -1, 0},
        {VellSceneViewVector::kKeyRight, true, false, 10, 0},
        {VellSceneViewVector::kKeyUp, false, true, 0, 0.1},
        {VellSceneViewVector::kKeyDown, true, true, 0, -1.0},
    };
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    selectShape(object, 0);
    for (const Case& c : cases) {
        canvas->setBoxShown(true);
        // The position is copied, not referenced, and taken afresh for each key, because the
        // square is never put back and the nudges add up from case to case.
        const Point2D start = outlineOf(object).shapes[0].curves[0].points[2].position();
        ovEvent event = key(c.key, c.shift, c.alt);
        EXPECT_TRUE(canvas->onKeyDown(event));
        const Point2D now = outlineOf(object).shapes[0].curves[0].points[2].position();
        EXPECT_NEAR(now.x - start.x, c.dx, 1e-12) << c.key;
        EXPECT_NEAR(now.y - start.y, c.dy, 1e-12) << c.key;
    }
}

TEST_F(VectorCanvasCommands, ToolLettersSelectAndCycleTools) {
    outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    // The cases are one sequence and depend on their order, since a repeated letter moves on from
    // the sub-tool before it. 'v' goes from object to curve level, and 'c' runs through three
    // corners and returns to the bevel. 'O' leaves the current choice alone, and 'z' changes only
    // the tool, so the sub-tool number of the last shape is still there.
    struct Case {
        int key;
        int tool, subTool;
    } cases[] = {
        {'a', ToolShelfId::kArrow, ToolShelfId::kPointSelect},
        {'v', ToolShelfId::kArrow, ToolShelfId::kObjectSelect},
        {'v', ToolShelfId::kArrow, ToolShelfId::kCurveSelect},
        {'O', ToolShelfId::kArrow, ToolShelfId::kCurveSelect},
        {'c', ToolShelfId::kCorner, ToolShelfId::kBevelCorner},
        {'c', ToolShelfId::kCorner, ToolShelfId::kRoundCorner},
        {'c', ToolShelfId::kCorner, ToolShelfId::kRoundCorner2},
        {'c', ToolShelfId::kCorner, ToolShelfId::kBevelCorner},
        {'p', ToolShelfId::kPen, ToolShelfId::kPenBezier},
        {'p', ToolShelfId::kPen, ToolShelfId::kPenAuto},
        {'p', ToolShelfId::kPen, ToolShelfId::kPenAdd},
        {'n', ToolShelfId::kPencil, ToolShelfId::kPencilSlider},
        {'s', ToolShelfId::kShape, ToolShelfId::kSquareShape},
        {'s', ToolShelfId::kShape, ToolShelfId::kSquareShape + 1},
        {'z', ToolShelfId::kZoom, ToolShelfId::kSquareShape + 1},
    };
    for (const Case& c : cases) {
        ovEvent event = key(c.key);
        EXPECT_TRUE(canvas->onKeyDown(event));
        EXPECT_EQ(shelf->currentTool(), c.tool) << char(c.key);
        EXPECT_EQ(shelf->currentSubTool(), c.subTool) << char(c.key);
        EXPECT_EQ(canvas->currentTool(), c.tool);
    }
}

TEST_F(VectorCanvasCommands, SpringLoadedToolsComeBackToWhatWasCurrent) {
    outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    canvas->onMouseEnter(nullptr);
    // The held fields are Shift, Ctrl and Alt in that order. Shift swaps adding and subtracting
    // within the Pen, Alt turns the Arrow into the Pen's convert tool, and Ctrl brings the Arrow
    // at point level, or at curve level when Shift joins it on the Pencil.
    struct Case {
        int tool, subTool;
        ModifierKeys held;
        int springTool, springSubTool;
    } cases[] = {
        {ToolShelfId::kArrow,
         ToolShelfId::kPointSelect,
         {false, false, true},
         ToolShelfId::kPen,
         ToolShelfId::kPenConvert},
        {ToolShelfId::kPen, ToolShelfId::kPenAdd, {true, false, false}, ToolShelfId::kPen, ToolShelfId::kPenSubtract},
        {ToolShelfId::kPencil,
         ToolShelfId::kPencilSlider,
         {false, true, false},
         ToolShelfId::kArrow,
         ToolShelfId::kPointSelect},
        {ToolShelfId::kPencil,
         ToolShelfId::kPencilSlider,
         {true, true, false},
         ToolShelfId::kArrow,
         ToolShelfId::kCurveSelect},
        {ToolShelfId::kPen,
         ToolShelfId::kPenBezier,
         {false, true, false},
         ToolShelfId::kArrow,
         ToolShelfId::kPointSelect},
    };
    for (const Case& c : cases) {
        shelf->selectTool(c.tool, c.subTool, true);
        canvas->handleModifierKeys(c.held);
        EXPECT_EQ(canvas->currentTool(), c.springTool) << c.tool << "/" << c.subTool;
        EXPECT_EQ(canvas->currentSubTool(), c.springSubTool) << c.tool << "/" << c.subTool;
        canvas->handleModifierKeys(ModifierKeys{});
        EXPECT_EQ(canvas->currentTool(), c.tool);
        EXPECT_EQ(canvas->currentSubTool(), c.subTool);
        // A flag left set would make the next case start from a tool that is already sprung.
        EXPECT_FALSE(canvas->ctrlSpring() || canvas->shiftSwap() || canvas->altSpring());
    }
}

// The springs as the program meets them: keys held at the keyboard and the view's polled hook, which also runs
// the base view's Alt swap of Zoom; one Alt press moves only one of the two.
class VectorCanvasHeldKeys : public VectorCanvasCommands {
protected:
    // A failed ASSERT leaves the test with its keys still down. Letting go of all three here,
    // before the base teardown, keeps them from reaching the next test, and releasing a key that
    // is already up does no harm to the checks.
    void TearDown() override {
        hold({VK_SHIFT, VK_CONTROL, VK_MENU}, false);
        VectorCanvasCommands::TearDown();
    }
    static void hold(std::initializer_list<int> keys, bool down) {
        for (int vk : keys) kinemora::win::injectKey(vk, down);
    }
};

TEST_F(VectorCanvasHeldKeys, HeldModifierKeysSpringTheToolUntilReleased) {
    outlineObject("A", {squareShape(0, 0, 20)});
    edit({"A"});
    canvas->onMouseEnter(nullptr);
    // The same keys can act differently by tool: Ctrl and Shift together turn the Pencil into the
    // Arrow at curve level, but from the Pen's Bezier tool they lead to its subtract tool, where
    // Ctrl alone leads to the Arrow. In the Zoom case Alt is answered by the base view's swap, so
    // altSpring stays false.
    struct Case {
        int tool, subTool;
        std::initializer_list<int> held;
        int springTool, springSubTool;
        bool altSpring;
    } cases[] = {
        {ToolShelfId::kPen, ToolShelfId::kPenAdd, {VK_SHIFT}, ToolShelfId::kPen, ToolShelfId::kPenSubtract, false},
        {ToolShelfId::kPen, ToolShelfId::kPenSubtract, {VK_SHIFT}, ToolShelfId::kPen, ToolShelfId::kPenAdd, false},
        {ToolShelfId::kArrow, ToolShelfId::kPointSelect, {VK_MENU}, ToolShelfId::kPen, ToolShelfId::kPenConvert, true},
        {ToolShelfId::kPencil,
         ToolShelfId::kPencilSlider,
         {VK_MENU},
         ToolShelfId::kPen,
         ToolShelfId::kPenConvert,
         true},
        {ToolShelfId::kPen,
         ToolShelfId::kPenBezier,
         {VK_CONTROL},
         ToolShelfId::kArrow,
         ToolShelfId::kPointSelect,
         false},
        {ToolShelfId::kPen,
         ToolShelfId::kPenBezier,
         {VK_CONTROL, VK_SHIFT},
         ToolShelfId::kPen,
         ToolShelfId::kPenSubtract,
         false},
        {ToolShelfId::kPencil,
         ToolShelfId::kPencilSlider,
         {VK_CONTROL, VK_SHIFT},
         ToolShelfId::kArrow,
         ToolShelfId::kCurveSelect,
         false},
        {ToolShelfId::kZoom, ToolShelfId::kZoom, {VK_MENU}, ToolShelfId::kZoomOut, ToolShelfId::kZoomOut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << "/" << c.subTool << " holding " << c.held.size());
        shelf->selectTool(c.tool, c.subTool, true);
        ASSERT_EQ(canvas->currentTool(), c.tool);
        // Read back from the canvas instead of from the case, so the check after the release
        // compares with what the canvas really held before the keys went down.
        const int subTool = canvas->currentSubTool();
        hold(c.held, true);
        canvas->onModifierKeys();
        EXPECT_EQ(canvas->currentTool(), c.springTool);
        EXPECT_EQ(canvas->currentSubTool(), c.springSubTool);
        EXPECT_EQ(canvas->altSpring(), c.altSpring);
        EXPECT_EQ(canvas->inputState().zoomOutSwap, c.tool == ToolShelfId::kZoom) << "the base swap";
        // Polling again with the same keys must change nothing. If each poll swapped anew, a held
        // Shift would flip the Pen between adding and subtracting.
        canvas->onModifierKeys();
        EXPECT_EQ(canvas->currentTool(), c.springTool) << "a second poll keeps the spring";
        // Letting go of the keys does not bring the tool back by itself here; the next poll
        // notices it.
        hold(c.held, false);
        canvas->onModifierKeys();
        EXPECT_EQ(canvas->currentTool(), c.tool);
        EXPECT_EQ(canvas->currentSubTool(), subTool);
        EXPECT_FALSE(canvas->ctrlSpring() || canvas->shiftSwap() || canvas->altSpring());
        EXPECT_FALSE(canvas->inputState().zoomOutSwap);
    }
}

TEST_F(VectorCanvasCommands, ATurnToThePenKeepsOnlyTheFirstProfileAndShape) {
    ObjectX* a = outlineObject("A", {squareShape(0, 0, 10), squareShape(20, 0, 10)});
    ObjectX* b = outlineObject("B", {squareShape(-30, 0, 10), squareShape(-30, 20, 10)});
    edit({"A", "B"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    for (ObjectX* object : {a, b})
        for (int s = 0; s < 2; ++s) selectShape(object, s);
    ASSERT_EQ(canvas->selectedProfileCount(), 2);
    ASSERT_EQ(canvas->selectedShapeCount(), 4);
    // The box is switched on first, so that its absence at the end is the work of the tool change.
    canvas->setBoxShown(true);
    shelf->selectTool(ToolShelfId::kPen, ToolShelfId::kPenBezier, true);
    // Both objects stay selected in the scene, so both outlines stay among the selected profiles, the first one
    // first; only its first shape keeps a mark.
    ASSERT_GE(canvas->selectedProfileCount(), 1);
    EXPECT_EQ(canvas->selectedProfile(0), a->outlineProfile());
    EXPECT_FALSE(b->outlineProfile()->hasSelection());
    ASSERT_EQ(canvas->selectedShapeCount(), 1);
    // The address is compared, so the remaining entry must be the first shape of A itself and not
    // merely an equal square.
    EXPECT_EQ(canvas->selectedShape(0), &outlineOf(a).shapes[0]);
    EXPECT_FALSE(outlineOf(a).shapes[1].shapeSelected);
    EXPECT_FALSE(outlineOf(b).shapes[0].shapeSelected);
    EXPECT_FALSE(canvas->boxShown());
}

// Selecting an object marks its first shape: at shape level select-all keeps to the marked shapes, at object
// level it takes every shape of the selected objects.
TEST_F(VectorCanvasCommands, SelectAllTakesTheSelectedObjectsShapesByLevel) {
    ObjectX* a = outlineObject("A", {squareShape(0, 0, 10), squareShape(20, 0, 10)});
    outlineObject("B", {squareShape(-30, 0, 10)});
    edit({"A", "B"});
    // A square counts as 5 stored points, so one marked shape gives 5 and both shapes of A give
    // 10. B is never selected, which keeps the profile count at 1 on either level.
    struct Case {
        int subTool;
        int shapes, points;
    } cases[] = {{ToolShelfId::kCurveSelect, 1, 5}, {ToolShelfId::kObjectSelect, 2, 10}};
    for (const Case& c : cases) {
        shelf->selectTool(ToolShelfId::kArrow, c.subTool, true);
        scene.selectOnly(a, false);
        canvas->selectAll();
        EXPECT_EQ(canvas->selectedProfileCount(), 1);
        EXPECT_EQ(canvas->selectedShapeCount(), c.shapes);
        EXPECT_EQ(canvas->selectedPointCount(), c.points);
        expectListsResolve();
    }
}

TEST_F(VectorCanvasCommands, CopyWithNothingSelectedLeavesTheClipboardAsItWas) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 10), squareShape(20, 0, 5)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    DynArray<CompositeCurve2> kept;
    // A square unlike either shape of the object, so the comparison after the refused copy can
    // tell the old contents from a new copy.
    kept.append(squareShape(1, 2, 3));
    scrap.setCurveScrap(kept);
    EXPECT_FALSE(canvas->copy());
    ASSERT_EQ(scrap.curveScrap().count(), 1);
    EXPECT_TRUE(scrap.curveScrap()[0].equals(kept[0]));

    selectShape(object, 1);
    EXPECT_TRUE(canvas->copy());
    ASSERT_EQ(scrap.curveScrap().count(), 1);
    // Only the marked second shape is copied, and it replaces the earlier contents instead of
    // being added to them.
    EXPECT_TRUE(scrap.curveScrap()[0].equals(outlineOf(object).shapes[1]));
}

TEST_F(VectorCanvasCommands, PasteOfPathsBeepsOnAnEmptyClipboard) {
    outlineObject("A", {squareShape(0, 0, 10)});
    edit({"A"});
    EXPECT_FALSE(canvas->canPaste());
    EXPECT_FALSE(canvas->pasteCurvesOrBeep());
    // Asking canPaste stays silent; the one beep comes from the attempt to paste. The count is
    // still 1 after the later paste, which is passed on once instead.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(pastes.empty());
    DynArray<CompositeCurve2> curves;
    curves.append(squareShape(1, 2, 3));
    scrap.setCurveScrap(curves);
    EXPECT_TRUE(canvas->canPaste());
    EXPECT_TRUE(canvas->pasteCurvesOrBeep());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(pastes, std::vector<bool>{true});
}

TEST_F(VectorCanvasCommands, DeleteKeepsTheOutlineJoinedUnlessAltIsHeld) {
    for (bool alt : {false, true}) {
        scene.clearSelection(false);
        const std::string name = alt ? "Cut" : "Joined";
        ObjectX* object = outlineObject(name.c_str(), {polylineShape({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false)});
        edit({name.c_str()});
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        // The marks are written straight into the outline, so the canvas knows nothing of them
        // until its lists are rebuilt; without that the Delete key would find no selected point.
        outlineOf(object).shapes[0].shapeSelected = 1;
        outlineOf(object).shapes[0].curves[0].points[1].selected = 1;
        canvas->rebuildSelectionLists();
        ASSERT_EQ(canvas->selectedPointCount(), 1);
        ovEvent event = key(VellSceneViewVector::kKeyDelete, false, alt);
        EXPECT_TRUE(canvas->onKeyDown(event));
        const InputProfile2& outline = outlineOf(object);
        int points = 0;
        for (const CompositeCurve2& shape : outline.shapes)
            for (const Curve2& curve : shape.curves) points += curve.pointCount();
        // One of four points goes in both passes, so three remain either way. Without Alt they
        // stay in one path that now runs from (0, 0) straight to (20, 0); with Alt they are spread
        // over two shapes.
        EXPECT_EQ(points, 3) << name;
        EXPECT_EQ(outline.shapes.count(), alt ? 2 : 1) << name;
        expectListsResolve();
    }
}

// Deletes, inserts and selections in a seeded random order: the lists only ever resolve to live points (under
// AddressSanitizer a stale address would be caught at once).
TEST_F(VectorCanvasCommands, RandomEditsNeverLeaveTheListsOnFreedPoints) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 30), squareShape(40, 0, 30), squareShape(0, 40, 30)});
    edit({"A"});
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    Profile* profile = object->outlineProfile();
    // A fixed seed repeats the same run, so a failing step can be reached again.
    std::mt19937 random(74);
    for (int step = 0; step < 500; ++step) {
        InputProfile2& outline = *profile->inputProfile();
        const int action = int(random() % 3);
        // Deletes may use up the last shape. One is put back before an index is drawn, because a
        // remainder by a count of zero is undefined.
        if (outline.shapes.count() == 0) outline.shapes.append(squareShape(double(step % 50), 0, 10));
        if (action == 0) {
            CompositeCurve2& shape = outline.shapes[int(random() % outline.shapes.count())];
            shape.shapeSelected = 1;
            Curve2& curve = shape.curves[int(random() % shape.curves.count())];
            if (curve.pointCount() > 0) curve.points[int(random() % curve.pointCount())].selected = 1;
            canvas->rebuildSelectionLists();
        } else if (action == 1) {
            // A new shape and new points move the arrays the references index.
            outline.shapes.append(squareShape(double(random() % 100), double(random() % 100), 7));
            Curve2& curve = outline.shapes[0].curves[0];
            // Inserting after index -1 puts the point at the front, so the points behind it all
            // move up by one and an index remembered for them now means their neighbour.
            curve.points.insertAfter(CurvePoint(Point2D(-1, -1)), -1);
        } else {
            canvas->deleteSelectedPoints(nullptr, random() % 2 == 0);
        }
        // Between rebuilds an entry may resolve to null, and that is allowed here; what may not
        // happen is a pointer to freed memory. Adding 0.0 reads and writes the point without
        // changing its value, which is enough for AddressSanitizer to notice a stale address.
        for (int i = 0; i < canvas->selectedPointCount(); ++i) {
            CurvePoint* point = canvas->selectedPoint(i);
            if (point) point->x += 0.0;
        }
        for (int i = 0; i < canvas->selectedShapeCount(); ++i)
            if (CompositeCurve2* shape = canvas->selectedShape(i)) shape->shapeX += 0.0;
    }
    // Only after a fresh rebuild must the entries all resolve to marked points and shapes, so the
    // strict check waits until the end.
    canvas->rebuildSelectionLists();
    expectListsResolve();
}

TEST_F(VectorCanvasCommands, ANewCameraOrAnImageSwitchedOffDropsTheSelection) {
    ObjectX* object = outlineObject("A", {squareShape(0, 0, 10)});
    edit({"A"});
    selectShape(object, 0);
    ASSERT_GT(canvas->selectedPointCount(), 0);
    canvas->setCameraName(&scene, "|CamTop");
    EXPECT_EQ(canvas->selectedProfileCount(), 0);
    EXPECT_EQ(canvas->selectedPointCount(), 0);
    canvas->setBackgroundSelected(true);
    canvas->setBackgroundImage("", nullptr, false, false);
    EXPECT_FALSE(canvas->backgroundSelected());
}

TEST_F(VectorCanvasCommands, AClickWithTheSplitToolSelectsAsTheArrow) {
    outlineObject("A", {squareShape(0, 0, 10)});
    edit({"A"});
    // No shelf has a Split button, so the press starts from another tool; only the release changes it.
    shelf->selectTool(ToolShelfId::kPen, -1, true);
    ovEvent click;
    click.shift = true;
    canvas->splitToolEvent(click, 0, 0);
    // The press must leave the Pen current. The switch to the Arrow comes with the release, and
    // with Shift set in the event it arrives at object level.
    EXPECT_EQ(shelf->currentTool(), ToolShelfId::kPen);
    canvas->splitToolEvent(click, 2, 0);
    EXPECT_EQ(shelf->currentTool(), ToolShelfId::kArrow);
    EXPECT_EQ(shelf->currentSubTool(), ToolShelfId::kObjectSelect);
}

} // namespace
} // namespace viewtest
