// Gestures on the vector canvas with real X input on a private Xvfb display (views_on_x11): xdotool drags a
// DejaVu glyph's anchor and turns the transform box with Shift held, and the outline each leaves is written as
// the project writes it, then compared with the same gesture scripted into the canvas's handlers; held modifier
// keys lend their spring-loaded tools. Skipped on other back-ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DispatchUntil.h"
#include "VectorCanvasGlyphFixture.h"
#include "X11Tools.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMessageLoop.h"

namespace kw = kinemora::win;

namespace viewtest {
namespace {

constexpr int kLeft = 140, kTop = 110, kSide = 240;
const char* const kTitle = "canvas on x11";

// The first line where two written outlines differ, or "" when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    size_t line = 0, at = 0;
    while (at < a.size() || at < b.size()) {
        const size_t endA = std::min(a.find('\n', at), a.size()), endB = std::min(b.find('\n', at), b.size());
        if (a.compare(at, endA - at, b, at, endB - at) != 0)
            return "line " + std::to_string(line) + ": " + a.substr(at, endA - at) + " | " + b.substr(at, endB - at);
        if (endA != endB) return "line " + std::to_string(line);
        at = endA + 1;
        ++line;
    }
    return "";
}

class VectorCanvasOnX11 : public VectorCanvasGlyphFixture {
protected:
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        VectorCanvasGlyphFixture::SetUp();
        // The canvas fills a window of its own; the shelf chooses tools without being shown.
        shelf->hide();
        SetWindowPos(parent->nativeHandle(), nullptr, kLeft, kTop, kSide, kSide, SWP_NOZORDER);
        SetWindowTextA(parent->nativeHandle(), kTitle);
        canvas->setBounds(ovRect(0, 0, kSide, kSide));
    }
    void TearDown() override {
        if (!canvas) return;
        toolkittest::runTool({"xdotool", "keyup", "shift", "keyup", "ctrl", "keyup", "alt", "mouseup", "1"});
        kw::dispatchPending();
        VectorCanvasGlyphFixture::TearDown();
    }

    // The window mapped and focused, the pointer resting outside the glyph.
    void showWindow() {
        parent->show();
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "search", "--sync", "--onlyvisible", "--name",
                                          std::string("^") + kTitle + "$", "windowfocus", "--sync"}));
        ASSERT_TRUE(pointAt(ovPoint(2, 2)));
        ASSERT_TRUE(dispatchUntil([&] { return canvas->currentPoint().x() >= 0; }));
    }
    static bool inWindow(const ovPoint& p) { return p.x() >= 0 && p.y() >= 0 && p.x() < kSide && p.y() < kSide; }
    static bool pointAt(const ovPoint& p) {
        return toolkittest::runTool({"xdotool", "search", "--onlyvisible", "--name", std::string("^") + kTitle + "$",
                                     "mousemove", "--window", "%1", std::to_string(p.x()), std::to_string(p.y())});
    }
    // The gesture with real input: the pointer to the first point, the button down, moves through the rest and
    // the button up at the last, each seen by the canvas before the next.
    void realGesture(const std::vector<ovPoint>& path, bool shift) {
        if (shift) {
            ASSERT_TRUE(toolkittest::runTool({"xdotool", "keydown", "shift"}));
            ASSERT_TRUE(dispatchUntil([] { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }));
        }
        ASSERT_TRUE(pointAt(path.front()));
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mousedown", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return canvas->mouseIsDown(); })) << "the press reaches the canvas";
        EXPECT_EQ(canvas->pressPoint().x(), path.front().x());
        EXPECT_EQ(canvas->pressPoint().y(), path.front().y());
        for (size_t i = 1; i < path.size(); ++i) {
            ASSERT_TRUE(pointAt(path[i]));
            ASSERT_TRUE(dispatchUntil([&] {
                return canvas->currentPoint().x() == path[i].x() && canvas->currentPoint().y() == path[i].y();
            })) << "move "
                << i;
        }
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mouseup", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return !canvas->mouseIsDown(); })) << "the release reaches the canvas";
        if (shift) {
            ASSERT_TRUE(toolkittest::runTool({"xdotool", "keyup", "shift"}));
            ASSERT_TRUE(dispatchUntil([] { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0; }));
        }
    }
    // The same gesture as the toolkit's events handed straight to the canvas.
    void scriptedGesture(const std::vector<ovPoint>& path, bool shift) {
        const ModifierKeys keys{shift, false, false};
        moveTo(path.front(), keys);
        press(path.front(), keys);
        for (size_t i = 1; i < path.size(); ++i) moveTo(path[i], keys);
        release(path.back(), keys);
    }
    // Runs the gesture both ways from the same outline and selection; answers the two outlines as written.
    void bothWays(ObjectX* object, const std::function<void()>& select, const std::vector<ovPoint>& path, bool shift,
                  std::string& real, std::string& scripted) {
        for (const ovPoint& p : path) ASSERT_TRUE(inWindow(p)) << p.x() << ", " << p.y();
        const InputProfile2 start(outlineOf(object));
        select();
        scriptedGesture(path, shift);
        scripted = writtenText(outlineOf(object));
        outlineOf(object) = start;
        canvas->profileEdited(object->outlineProfile());
        canvas->clearHover();
        select();
        showWindow();
        realGesture(path, shift);
        real = writtenText(outlineOf(object));
        EXPECT_NE(firstDifference(real, writtenText(const_cast<InputProfile2&>(start))), "")
            << "the gesture changed the outline";
    }
};

// An anchor of the 'B' pressed and dragged in point mode moves alone, exactly as the scripted drag moves it.
TEST_F(VectorCanvasOnX11, ARealDragOfAGlyphAnchorSavesAsTheScriptedOne) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    const CurvePoint anchor = outlineOf(object).shapes[0].curves[0].points[0];
    const ovPoint from = pixelOf(anchor.position().x, anchor.position().y);
    const std::vector<ovPoint> path = {from, offset(from, 3, 4), offset(from, 9, 7), offset(from, 17, 11)};
    const auto select = [&] {
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        canvas->deselectAll();
        canvas->refreshSelection(true);
    };
    std::string real, scripted;
    bothWays(object, select, path, false, real, scripted);
    EXPECT_EQ(firstDifference(real, scripted), "");
    const Point2D moved = outlineOf(object).shapes[0].curves[0].points[0].position();
    // The anchor keeps its place under the pointer: it moves by the pointer's way.
    const Vector3 way = canvas->screenToCanvas(path.back().x(), path.back().y(), nullptr) -
                        canvas->screenToCanvas(from.x(), from.y(), nullptr);
    EXPECT_NEAR(moved.x, anchor.position().x + way.x, 1e-9);
    EXPECT_NEAR(moved.y, anchor.position().y + way.y, 1e-9);
}

// A Shift drag of the box's rotation handle turns the 'g' by a whole 45 degrees, as the scripted turn does.
TEST_F(VectorCanvasOnX11, ARealShiftTurnOfTheBoxSavesAsTheScriptedOne) {
    ObjectX* object = glyphObject('g');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto select = [&] {
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
        for (int s = 0; s < outlineOf(object).shapes.count(); ++s) selectShape(object, s);
        canvas->refreshSelection(true);
    };
    select();
    ASSERT_TRUE(canvas->boxShown());
    const Vector3 pivot = canvas->boxPivot();
    const Vector3* box = canvas->boxPoints();
    double u = 0;
    canvas->screenToCanvas(0, 0, &u);
    const Vector3 handle((box[2].x + box[3].x) / 2, box[3].y + 13.5 * u, 0);
    const double reach = std::hypot(handle.x - pivot.x, handle.y - pivot.y);
    const double from = std::atan2(handle.y - pivot.y, handle.x - pivot.x);
    std::vector<ovPoint> path;
    for (double turn : {0.0, 12.0, 30.0, 50.0}) {
        const double a = from + turn * M_PI / 180;
        path.push_back(pixelOf(pivot.x + reach * std::cos(a), pivot.y + reach * std::sin(a)));
    }
    std::string real, scripted;
    bothWays(object, select, path, true, real, scripted);
    EXPECT_EQ(canvas->dragBoxPart(), 11) << "the press took the rotation handle";
    EXPECT_EQ(firstDifference(real, scripted), "");
}

// A modifier key pressed and released at the keyboard over the canvas lends its tool and gives the shelf's back.
TEST_F(VectorCanvasOnX11, HeldModifierKeysSpringTheToolUntilReleased) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Case {
        int tool, subTool;
        const char* key;
        int springTool, springSubTool;
    } cases[] = {
        {ToolShelfId::kPen, ToolShelfId::kPenAdd, "shift", ToolShelfId::kPen, ToolShelfId::kPenSubtract},
        {ToolShelfId::kPencil, ToolShelfId::kPencilSlider, "ctrl", ToolShelfId::kArrow, ToolShelfId::kPointSelect},
        {ToolShelfId::kArrow, ToolShelfId::kPointSelect, "alt", ToolShelfId::kPen, ToolShelfId::kPenConvert},
    };
    showWindow();
    canvas->onMouseEnter(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        shelf->selectTool(c.tool, c.subTool, true);
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "keydown", c.key}));
        EXPECT_TRUE(dispatchUntil([&] {
            ovIdleWork();
            return canvas->currentTool() == c.springTool && canvas->currentSubTool() == c.springSubTool;
        })) << "the spring starts";
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "keyup", c.key}));
        EXPECT_TRUE(dispatchUntil([&] {
            ovIdleWork();
            return canvas->currentTool() == c.tool && canvas->currentSubTool() == c.subTool;
        })) << "the spring ends";
    }
}

} // namespace
} // namespace viewtest
