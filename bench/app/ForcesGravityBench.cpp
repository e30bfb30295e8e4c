// A gravity change in the program's Forces panel on a scene with one flag made as the Object menu makes it, at
// frame 70: the slider's click (the forces' undo step, the flag marked changed, the scene evaluated again at its
// frame and the 3D Preview told) and the flag's new shape, beside marking the flag changed, evaluating the scene
// at that frame and the flag's step alone, the least such a change can cost.
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "effects/VellForcesManager.h"
#include "panels/VellForcesPanel.h"
#include "scene/SceneX.h"
#include "toolkit/ovSlider.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kShownFrame = 70;
constexpr double kFlagSize = 100;
// The slider's own notifications: a press opens the gesture, a change carries the value.
constexpr int kPress = -12345, kChange = 0, kNotify = 21;

struct FlagInProgram {
    FlagInProgram() {
        registerMemberKinds();
        setenv("XDG_DATA_HOME", benchscratch::path("forces-gravity").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        setUndoCapacity(scene.get(), 20);
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.objectManager()->createFlagObject(scene.get(), true, true, kFlagSize, nullptr);
        app.trackManager().setFlagSimulation(true);
        app.trackManager().setCurrentTime(kShownFrame, true);
        flag = dynamic_cast<FlagCluster*>(scene->findObject("Flag.1"));
        forces = dynamic_cast<VellForcesPanel*>(app.frameManager()->findPanel(setup_panels::kForces));
        if (forces != nullptr) forces->refreshFromModel();
    }
    ~FlagInProgram() {
        if (app.frameManager() != nullptr) app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }
    // One click on the gravity slider that moves it to the value.
    void clickGravity(double value) {
        forces->sendCommand(VellForcesPanel::kGravitySlider, kPress, kNotify);
        forces->slider(VellForcesPanel::kGravitySlider)->setValue(value);
        forces->sendCommand(VellForcesPanel::kGravitySlider, kChange, kNotify);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    FlagCluster* flag = nullptr;
    VellForcesPanel* forces = nullptr;
};

void BM_GravityChangeVsFlagStepAndSetCurrentTime(benchmark::State& state) {
    FlagInProgram fixture;
    if (fixture.flag == nullptr || fixture.forces == nullptr ||
        fixture.forces->slider(VellForcesPanel::kGravitySlider) == nullptr) {
        state.SkipWithError("the Forces panel was not built");
        return;
    }
    VellTrackManager& tracks = fixture.app.trackManager();
    int step = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            ++step;
            return pairedtiming::secondsOf([&] {
                fixture.clickGravity(step % 2 == 0 ? 9.8 : 4.0);
                // What the 3D Preview's next paint asks of the flag.
                fixture.flag->evaluateGeometry(0, nullptr);
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                fixture.app.sceneManager().forcesManager().gravity = step % 2 == 0 ? 4.0 : 9.8;
                tracks.markFlagClustersChanged();
                tracks.setCurrentTime(tracks.currentFrame(), false, 0, false);
                fixture.flag->evaluateGeometry(0, nullptr);
            });
        },
        5);
    state.counters["frame"] = tracks.currentFrame();
}
BENCHMARK(BM_GravityChangeVsFlagStepAndSetCurrentTime)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
