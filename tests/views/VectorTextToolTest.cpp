// The Text tool's release: a click makes a text object at the press point, or adds the outlines of the typed
// text to the one selected profile, with the two refusals when none or several are selected.
#include "VectorToolGestures.h"

namespace viewtest {
namespace {

using namespace ToolShelfId;

// Sets the canvas's own tool and sub-tool, which the shelf's buttons alone cannot reach for every sub-tool.
struct ToolPair : VellSceneViewVector {
    static void set(VellSceneViewVector& view, int tool, int subTool) {
        (view.*&ToolPair::setCurrentTool)(tool, subTool);
    }
};

class TextTool : public VectorToolFixture {
protected:
    void SetUp() override {
        VectorToolFixture::SetUp();
        first = outlineObject("A", {squareShape(-40, -20, 10)});
        second = outlineObject("B", {squareShape(20, 10, 10)});
        edit({"A", "B"});
        canvas->pathTools().hooks.createTextObject = [this](const Vector3& at) { textAt.push_back(at); };
        canvas->pathTools().hooks.textOutlines = [this](const Vector3& at, DynArray<CompositeCurve2>& shapes) {
            textAt.push_back(at);
            shapes.append(squareShape(at.x, at.y, 4));
            shapes.append(squareShape(at.x + 6, at.y, 4));
            return true;
        };
    }
    void textClick(int subTool, ovPoint at) {
        shelf->selectTool(kText, subTool, true);
        // The outline sub-tool has no shelf button; the canvas is put on it as the mouse handlers find it, so the
        // refresh keeps the selection at the level the release works at.
        ToolPair::set(*canvas, kText, subTool);
        canvas->setPressCanvasPoint(canvas->screenToCanvas(at.x(), at.y(), nullptr));
        canvas->updateHover(at);
        ovEvent event = mouse(at, {});
        canvas->textToolRelease(event, subTool, false, false, false);
    }
    ObjectX* first = nullptr;
    ObjectX* second = nullptr;
    std::vector<Vector3> textAt;
};

TEST_F(TextTool, AClickWithTheTextBlockSubToolMakesATextObjectAtThePressPoint) {
    textClick(kTextBlock, ovPoint(32, 30));
    ASSERT_EQ(textAt.size(), 1u);
    const Point2D press = canvasAt(ovPoint(32, 30));
    EXPECT_DOUBLE_EQ(textAt[0].x, press.x);
    EXPECT_DOUBLE_EQ(textAt[0].y, press.y);
    EXPECT_EQ(outlineOf(first).shapes.count(), 1);
}

TEST_F(TextTool, OutlinesNeedExactlyOneSelectedProfile) {
    struct Case {
        std::vector<ObjectX*> selected;
        const char* message;
    } cases[] = {
        {{}, "\rNo editable objects are selected. Select an object and try again."},
        {{first, second}, "\rToo many objects are selected. Select a single object and try again."},
    };
    for (const Case& k : cases) {
        canvas->clearSelection(true);
        for (ObjectX* o : k.selected) outlineOf(o).shapes[0].shapeSelected = 1;
        canvas->rebuildSelectionLists();
        ToolAlerts alerts;
        textClick(kTextOutline, ovPoint(32, 30));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], k.message);
        EXPECT_TRUE(textAt.empty());
        EXPECT_EQ(outlineOf(first).shapes.count(), 1);
        EXPECT_EQ(outlineOf(second).shapes.count(), 1);
    }
}

TEST_F(TextTool, WithOneSelectedProfileTheOutlinesAreAppendedAndSelected) {
    selectShape(second, 0, false);
    textClick(kTextOutline, ovPoint(32, 30));
    ASSERT_EQ(textAt.size(), 1u);
    InputProfile2& outline = outlineOf(second);
    ASSERT_EQ(outline.shapes.count(), 3);
    EXPECT_FALSE(outline.shapes[0].shapeSelected);
    for (int s = 1; s < 3; ++s) {
        EXPECT_TRUE(outline.shapes[s].shapeSelected);
        for (const Curve2& c : outline.shapes[s].curves)
            for (const CurvePoint& p : c.points) EXPECT_TRUE(p.selected);
    }
    EXPECT_EQ(canvas->selectedShapeCount(), 2);
    EXPECT_EQ(canvas->selectedProfileCount(), 1);
    EXPECT_EQ(outlineOf(first).shapes.count(), 1);
}

} // namespace
} // namespace viewtest
