// The Object Drawing panel's Shape, Pen and Pencil tools as the program wires them, with real X input on a private
// Xvfb display (app_drawing_tools_on_x11): xdotool draws a star, a Pen path of clicks and a pulled handle and a
// Pencil stroke on the panel's canvas, each into a new vector object, Ctrl+S saves the project, and every outline
// of the reopened project is the one the same gesture gives when it is scripted into the tool in-process. Skipped on
// other back-ends.
#include "tests/app/FileDialogScript.h"
#include "tests/app/ObjectManagerFixture.h"
#include "tests/toolkit/X11Tools.h"
#include "tests/views/DispatchUntil.h"
#include "tests/views/ToolGestureScript.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "panels/VellObjectEditorPanel.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneViewVector.h"
#include "toolkit/ovMessageLoop.h"
#include "views/VellToolShelf.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace kinds = setup_panels;
namespace kw = kinemora::win;
using viewtest::dispatchUntil;
using viewtest::ToolGestureScript;

namespace {

using namespace ToolShelfId;

// A press at the first point, moves through the others and the release at the last; one point is a click.
using Stroke = std::vector<ovPoint>;

struct DrawnGesture {
    const char* name;
    int tool, subTool;
    ToolGestureScript::ToolOperation operation;
    // Pixels from the middle of the canvas.
    std::vector<Stroke> strokes;
};

Stroke straightDrag(ovPoint from, ovPoint to, int steps) {
    Stroke stroke;
    for (int i = 0; i <= steps; ++i)
        stroke.push_back(
            ovPoint(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps));
    return stroke;
}

Stroke wave() {
    Stroke stroke;
    for (int x = -90; x <= 90; x += 3)
        stroke.push_back(ovPoint(x, 60 + int(std::lround(25 * std::sin((x + 90) * 0.05)))));
    return stroke;
}

const DrawnGesture kGestures[] = {
    {"star", kShape, 57, &VellSceneViewVector::shapeToolInput, {straightDrag({-70, -80}, {-10, -25}, 6)}},
    {"pen path",
     kPen,
     kPenBezier,
     &VellSceneViewVector::penToolInput,
     {{{10, -90}}, {{60, -70}}, straightDrag({80, -30}, {110, -10}, 5), {{40, -10}}}},
    {"pencil stroke", kPencil, kPencilSlider, &VellSceneViewVector::pencilToolInput, {wave()}},
};

class DrawingToolsOnX11 : public ObjectManagerTest {
protected:
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        ObjectManagerTest::SetUp();
        running = true;
        folder = fs::temp_directory_path() / ("kinemora-drawing-" + std::to_string(getpid()));
        fs::create_directories(folder);
        openPanels();
        app.frameManager()->setupWindow()->show();
        app.installMenuBar();
        app.frameManager()->togglePanel(kinds::kObjectDrawing);
        drawing = findOpenPanel<VellObjectEditorPanel>(kinds::kObjectDrawing);
        ASSERT_NE(drawing, nullptr);
        ASSERT_TRUE(drawing->built());
        canvas = drawing->vectorCanvas();
        // Mapped, with the X keyboard focus, so that Ctrl+S reaches the set-up window.
        ASSERT_TRUE(dispatchUntil([] { return toolkittest::runTool({"xdotool", "getwindowfocus"}); }));
        ovRect client;
        canvas->getClientRect(client);
        middle = ovPoint(client.width() / 2, client.height() / 2);
        RECT r{};
        GetWindowRect(canvas->nativeHandle(), &r);
        origin = ovPoint(r.left, r.top);
    }
    void TearDown() override {
        if (!running) return;
        toolkittest::runTool({"xdotool", "mouseup", "1"});
        kw::dispatchPending();
        app.removeMenuBar();
        ObjectManagerTest::TearDown();
        fs::remove_all(folder);
    }

    // A new vector object, the only selection, whose empty outline the canvas edits; its name.
    std::string newTarget(const DrawnGesture& g) {
        ObjectX* made = objects->createVectorObjectCommand(false, false, 0);
        if (made == nullptr) return "";
        kw::dispatchPending();
        drawing->refreshSelection();
        drawing->shelf()->selectTool(g.tool, g.subTool, true);
        return made->name();
    }
    ovPoint at(ovPoint p) const { return ovPoint(middle.x() + p.x(), middle.y() + p.y()); }
    bool pointAt(ovPoint p) const {
        return toolkittest::runTool(
            {"xdotool", "mousemove", std::to_string(origin.x() + p.x()), std::to_string(origin.y() + p.y())});
    }
    bool seenAt(ovPoint p) const {
        return dispatchUntil(
            [&] { return canvas->currentPoint().x() == p.x() && canvas->currentPoint().y() == p.y(); });
    }
    // The stroke with the X pointer and button, each step seen by the canvas before the next.
    void realStroke(const Stroke& stroke) {
        ASSERT_TRUE(pointAt(at(stroke.front())));
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mousedown", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return canvas->mouseIsDown(); })) << "the press reaches the canvas";
        for (size_t i = 1; i < stroke.size(); ++i) {
            ASSERT_TRUE(pointAt(at(stroke[i])));
            ASSERT_TRUE(seenAt(at(stroke[i]))) << "move " << i;
        }
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mouseup", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return !canvas->mouseIsDown(); })) << "the release reaches the canvas";
    }
    void scriptedStroke(const DrawnGesture& g, const Stroke& stroke) {
        ToolGestureScript script(*canvas);
        script.press(g.operation, g.subTool, at(stroke.front()));
        for (size_t i = 1; i < stroke.size(); ++i) script.moveTo(g.operation, g.subTool, at(stroke[i]));
        script.release(g.operation, g.subTool, at(stroke.back()));
    }
    // The program's own loop, which reads the menu bar's accelerators, until the condition holds (or the patience
    // of the waits runs out).
    static void runProgramLoopUntil(const std::function<bool()>& done) {
        static const std::function<bool()>* condition = nullptr;
        static DWORD end = 0;
        condition = &done;
        end = GetTickCount() + viewtest::kPatienceMs;
        SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
            if (!(*condition)() && GetTickCount() < end) return;
            KillTimer(nullptr, id);
            ovQuit();
        });
        ovRunAppLoop(nullptr);
    }
    InputProfile2* outlineOf(SceneX* in, const std::string& name) {
        auto* object = dynamic_cast<ObjectX*>(in->findObject(name.c_str()));
        return object && object->outlineProfile() ? object->outlineProfile()->inputProfile() : nullptr;
    }

    bool running = false;
    fs::path folder;
    VellObjectEditorPanel* drawing = nullptr;
    VellSceneViewVector* canvas = nullptr;
    ovPoint middle, origin;
};

// Each outline point by point: the same shapes of the same curves, every point within a twentieth of a pixel.
void expectSameOutline(const InputProfile2& saved, const InputProfile2& scripted, double tolerance) {
    ASSERT_EQ(saved.shapes.count(), scripted.shapes.count());
    for (int s = 0; s < saved.shapes.count(); ++s) {
        const CompositeCurve2 &a = saved.shapes[s], &b = scripted.shapes[s];
        EXPECT_EQ(a.shapeType, b.shapeType) << s;
        EXPECT_EQ(a.isClosed(), b.isClosed()) << s;
        ASSERT_EQ(a.curves.count(), b.curves.count()) << s;
        for (int c = 0; c < a.curves.count(); ++c) {
            EXPECT_EQ(a.curves[c].type, b.curves[c].type) << s << "/" << c;
            ASSERT_EQ(a.curves[c].points.count(), b.curves[c].points.count()) << s << "/" << c;
            for (int i = 0; i < a.curves[c].points.count(); ++i) {
                const CurvePoint &p = a.curves[c].points[i], &q = b.curves[c].points[i];
                EXPECT_NEAR(p.x, q.x, tolerance) << s << "/" << c << "/" << i;
                EXPECT_NEAR(p.y, q.y, tolerance) << s << "/" << c << "/" << i;
                EXPECT_EQ(p.isAnchor(), q.isAnchor()) << s << "/" << c << "/" << i;
            }
        }
    }
}

TEST_F(DrawingToolsOnX11, AStarAPenPathAndAPencilStrokeDrawnWithTheMouseSaveAsTheScriptedGestures) {
    std::vector<InputProfile2> scripted;
    std::vector<std::string> drawn;
    for (const DrawnGesture& g : kGestures) {
        SCOPED_TRACE(g.name);
        // Scripted first, then its shapes are taken away again, so that nothing lies under the real gesture.
        const std::string target = newTarget(g);
        ASSERT_FALSE(target.empty());
        ASSERT_EQ(canvas->currentTool(), g.tool);
        for (const Stroke& stroke : g.strokes) scriptedStroke(g, stroke);
        InputProfile2* outline = outlineOf(scene.get(), target);
        ASSERT_NE(outline, nullptr);
        ASSERT_GT(outline->shapes.count(), 0) << "the scripted gesture drew nothing";
        scripted.push_back(*outline);
        outline->shapes.clear();
        canvas->profileEdited(static_cast<ObjectX*>(scene->findObject(target.c_str()))->outlineProfile());
        canvas->deselectAll();
        canvas->clearHover();

        drawn.push_back(newTarget(g));
        ASSERT_FALSE(drawn.back().empty());
        for (const Stroke& stroke : g.strokes) realStroke(stroke);
        ASSERT_GT(outlineOf(scene.get(), drawn.back())->shapes.count(), 0) << "the real gesture drew nothing";
    }
    double unitsPerPixel = 0;
    canvas->screenToCanvas(0, 0, &unitsPerPixel);

    // Ctrl+S on the untitled project asks for its name.
    const fs::path project = folder / "Drawn.ova";
    FileDialogScript dialogs;
    dialogs.choose(project.string());
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "ctrl+s"}));
    runProgramLoopUntil([&] { return fs::exists(project) && app.currentSceneFile() == project.string(); });
    ASSERT_TRUE(fs::exists(project)) << "Ctrl+S saved no project";
    EXPECT_EQ(dialogs.fileDialogs(), 1);

    app.frameManager()->destroyPanels();
    canvas = nullptr;
    app.sceneManager().setCurrentScene(nullptr);
    ASSERT_EQ(app.sceneManager().openScene(project.c_str(), {}), 0);
    SceneX* reopened = app.sceneManager().currentScene();
    ASSERT_NE(reopened, nullptr);
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(kGestures[i].name);
        const InputProfile2* saved = outlineOf(reopened, drawn[i]);
        ASSERT_NE(saved, nullptr) << drawn[i] << " is not in the saved project";
        expectSameOutline(*saved, scripted[i], unitsPerPixel / 20);
    }
}

// A star drawn with the mouse, Ctrl+C and Ctrl+V from the keyboard: the path goes through the object clipboard and
// comes back into the same outline, so the saved project holds two paths of the same shape.
TEST_F(DrawingToolsOnX11, APathCopiedAndPastedWithTheKeysSavesTwoPaths) {
    const DrawnGesture& star = kGestures[0];
    const std::string target = newTarget(star);
    ASSERT_FALSE(target.empty());
    for (const Stroke& stroke : star.strokes) realStroke(stroke);
    InputProfile2* outline = outlineOf(scene.get(), target);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->shapes.count(), 1) << "the real gesture drew no star";
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "ctrl+c"}));
    runProgramLoopUntil([&] { return app.setupActions().objectScrap().curveScrap().count() == 1; });
    ASSERT_EQ(app.setupActions().objectScrap().curveScrap().count(), 1) << "Ctrl+C copied no path";
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "ctrl+v"}));
    runProgramLoopUntil([&] { return outlineOf(scene.get(), target)->shapes.count() == 2; });
    ASSERT_EQ(outlineOf(scene.get(), target)->shapes.count(), 2) << "Ctrl+V pasted no path";

    const fs::path project = folder / "Pasted.ova";
    FileDialogScript dialogs;
    dialogs.choose(project.string());
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "ctrl+s"}));
    runProgramLoopUntil([&] { return fs::exists(project) && app.currentSceneFile() == project.string(); });
    ASSERT_TRUE(fs::exists(project)) << "Ctrl+S saved no project";
    app.frameManager()->destroyPanels();
    canvas = nullptr;
    app.sceneManager().setCurrentScene(nullptr);
    ASSERT_EQ(app.sceneManager().openScene(project.c_str(), {}), 0);
    const InputProfile2* saved = outlineOf(app.sceneManager().currentScene(), target);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->shapes.count(), 2);
    const CompositeCurve2 &first = saved->shapes[0], &second = saved->shapes[1];
    ASSERT_EQ(first.curves.count(), second.curves.count());
    ASSERT_EQ(first.curves[0].points.count(), second.curves[0].points.count());
}

} // namespace
