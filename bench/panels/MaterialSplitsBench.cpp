// One step of a split drag in the Material Splits canvas with 40 selected glyphs (the profile view's boundary
// move, its copy to the 40 styles and the canvas's redraw) beside the same profile drawn alone through the
// renderer's profile viewer, in the same run. A step that keeps up with the pointer stays near the draw alone
// and well below a 60 Hz frame (16.7 ms).
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "toolkit/ovFrameWindow.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "panels/materials/VellProfilePanel.h"
#include "panels/materials/VellProfileViewer.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kGlyphs = 40;

struct SplitDragScene {
    SplitDragScene() {
        registerMemberKinds();
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.frameManager()->setupWindow()->show();
        // The canvas draws only while it is seen: the panel comes to the front.
        if (!app.frameManager()->isPanelShown(setup_panels::kMaterialSplits))
            app.frameManager()->togglePanel(setup_panels::kMaterialSplits);
        panel = dynamic_cast<VellProfilePanel*>(app.frameManager()->findPanel(setup_panels::kMaterialSplits));
        VellObjectManager* objects = app.objectManager();
        scene->clearSelection(false);
        for (int i = 0; i < kGlyphs; ++i) {
            ObjectX* glyph = objects->createVectorOrLatheObject(false, scene.get(), false, nullptr, true, false, false);
            glyph->rename(("Glyph " + std::to_string(i)).c_str());
            scene->addToSelection(glyph, {});
        }
        objects->syncSelection(true);
        // Whatever tab holds the panel, its windows are shown for the run.
        for (ovWindow* window = panel; window != nullptr; window = window->parent()) window->show();
        panel->setBounds(ovRect(0, 0, 400, 300));
        ovEvent none;
        panel->onSize(none);
        panel->refreshFromModel();
        objects->syncSelection(true);
        grabSplit();
    }
    ~SplitDragScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    // A split in the middle of the first perimeter edge, then a press on it: the drag steps move it.
    void grabSplit() {
        ProfileViewState* view = panel->profileViewState();
        ovRect client;
        panel->viewer()->getClientRect(client);
        for (int y = 2; y < client.height() && at.x() == 0; y += 2)
            for (int x = 2; x < client.width(); x += 2) {
                view->drag(x, y);
                if (view->hoverRow() == 0 && view->side == ProfileViewEdit::kPerimeterSide &&
                    view->hoverParameter() > 0.3 && view->hoverParameter() < 0.7) {
                    at = ovPoint(x, y);
                    break;
                }
            }
        ovEvent click;
        click.position = at;
        panel->viewer()->onMouseDown(click);
        panel->viewer()->onMouseUp(click);
        panel->viewer()->onMouseDown(click);
    }

    void dragStep() {
        ovEvent move;
        step = -step;
        move.position = ovPoint(at.x() + step, at.y());
        panel->viewer()->onMouseMove(move);
        paint();
    }
    void paint() {
        ovEvent paintEvent;
        panel->viewer()->onPaint(paintEvent);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    VellProfilePanel* panel = nullptr;
    ovPoint at;
    int step = 2;
};

void BM_SplitDragStepVsProfileDrawAlone(benchmark::State& state) {
    SplitDragScene fixture;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { fixture.dragStep(); }); },
        [&] { return pairedtiming::secondsOf([&] { fixture.paint(); }); }, 15);
    // A canvas nobody sees draws nothing, and the figures would mean nothing.
    if (fixture.panel->viewer()->isHidden()) state.SkipWithError("the Material Splits canvas is not shown");
}
BENCHMARK(BM_SplitDragStepVsProfileDrawAlone)->Iterations(1);

} // namespace
