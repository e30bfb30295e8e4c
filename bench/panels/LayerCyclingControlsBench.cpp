// The Object Controls' Layer Cycling Settings on 100 selected layer-cycling objects: a Total Frames commit typed
// into its field (one undo step, the clock set for every object, the scene evaluated at the current frame) beside
// the clock's setter and one evaluation at the current frame alone.
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "panels/VellObjectPanels.h"
#include "scene/SceneX.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kCyclingObjects = 100;
constexpr int kTotalFrames = 202;
// The notification values below are sent to the panel in the order begin, committed, done;
// typeTotalFrames() is the one place that sends them.
constexpr int kChangeBegins = VellObjectPanel::kChangeBegins;
constexpr int kEditCommitted = 1;
constexpr int kEditDone = 0;

struct CyclingScene {
    // The data folder is redirected before initialize(), so whatever the application looks up
    // through XDG_DATA_HOME from then on lands in the scratch folder. The scene must be current
    // before the panels are built and the objects created.
    CyclingScene() {
        registerMemberKinds();
        setenv("XDG_DATA_HOME", benchscratch::path("layer-cycling-controls").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        for (int i = 0; i < kCyclingObjects; ++i) {
            ObjectX* object =
                app.objectManager()->createVectorOrLatheObject(false, scene.get(), false, nullptr, true, false, false);
            const std::string name = "Cycle " + std::to_string(i);
            object->rename(name.c_str());
            // Each object gets a sequence of two layers under a name of its own, such as "Cycle 0
            // layers" with members "Cycle 0 a" and "Cycle 0 b". The face is then assigned by that
            // name, so the names must stay distinct.
            auto* sequence = new ProfileM(scene.get(), (name + " layers").c_str());
            sequence->appendMember(new ProfileI(scene.get(), (name + " a").c_str()));
            sequence->appendMember(new ProfileI(scene.get(), (name + " b").c_str()));
            object->setFaceByName((name + " layers").c_str());
            scene->addToSelection(object, {});
        }
        app.objectManager()->syncSelection(true);
        panel = dynamic_cast<VellObjectPanel*>(app.frameManager()->findPanel(4));
        panel->selectionChanged(0);
        auto* pair = dynamic_cast<ovCapEd*>(panel->findPageControl(kTotalFrames));
        // Stays null when the panel shows no control for Total Frames; the benchmark tests this
        // before it times anything.
        field = pair != nullptr ? pair->field() : nullptr;
    }
    // Runs while the scene is still alive: the panels go and the scene stops being current first.
    // The members are then destroyed in reverse order, the scene before the application.
    ~CyclingScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    // The three events of a commit, as the field sends them.
    void typeTotalFrames(int frames) {
        field->setText(std::to_string(frames).c_str());
        for (int value : {kChangeBegins, kEditCommitted, kEditDone})
            panel->sendCommand(kTotalFrames, value, ovControl::kNotifyKind);
    }

    // The same change without the field or the panel: the clock is set, then the time is set again
    // to the frame it already has so that the scene is evaluated with the new length.
    void setTotalFramesAlone(int frames) {
        setProfileSequenceFrameCount(scene.get(), frames);
        VellTrackManager* tracks = VellObjectManager::trackManager();
        tracks->setCurrentTime(tracks->currentFrame(), true, 0, false);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    VellObjectPanel* panel = nullptr;
    ovEditField* field = nullptr;
};

// Alternates 100 and 120, so each commit differs from the length before it and has a real change
// to make.
int nextFrames(int frames) {
    return frames == 100 ? 120 : 100;
}

void BM_TotalFramesCommitVsClockSetter(benchmark::State& state) {
    CyclingScene fixture;
    if (fixture.field == nullptr || VellObjectManager::trackManager() == nullptr) {
        state.SkipWithError("the Layer Cycling Settings are not shown");
        return;
    }
    // Shared by both sides: whichever runs first sets 120, the next one 100, and so on, whatever
    // the order of the pairs.
    int frames = 100;
    pairedtiming::runPaired(
        state,
        [&] {
            frames = nextFrames(frames);
            return pairedtiming::secondsOf([&] { fixture.typeTotalFrames(frames); });
        },
        [&] {
            frames = nextFrames(frames);
            return pairedtiming::secondsOf([&] { fixture.setTotalFramesAlone(frames); });
        },
        9);
    // frames now holds the length asked for by the run that came last, so the clock must hold the
    // same number.
    if (fixture.scene->sequenceClock().frameCount != frames) state.SkipWithError("the commit set no clock length");
}
BENCHMARK(BM_TotalFramesCommitVsClockSetter)->Iterations(1);

} // namespace
