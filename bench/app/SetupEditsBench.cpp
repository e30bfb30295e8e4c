// The set-up window's edits on a scene of spheres: duplicating 1,000 selected spheres beside copying and pasting
// the same spheres through the object clipboard alone, and the Cancel snapshot of a scene of about 20 MB beside
// writing the same scene to memory as a document.
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "document/ObjectScrap.h"
#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// An application on a scene of n spheres, all selected.
struct SelectedSpheres {
    explicit SelectedSpheres(int n) {
        registerMemberKinds();
        setenv("XDG_DATA_HOME", benchscratch::path("setup-edits").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        for (int i = 0; i < n; ++i) {
            ObjectP* sphere = ObjectP::createSphereObject(scene.get(), ("Sphere" + std::to_string(i)).c_str(), 10);
            sphere->setParentByName(scene->root()->name());
        }
        reselect(n);
    }
    ~SelectedSpheres() { app.sceneManager().setCurrentScene(nullptr); }

    // The first n spheres become the selection again, and the current object.
    void reselect(int n) {
        scene->clearSelection(false);
        for (int i = 0; i < n; ++i) scene->addToSelection(scene->objectAt(i), {});
        app.objectManager()->syncSelection(true);
    }
    // Takes the copies made since the scene held n objects away again.
    void dropCopiesAfter(int n) {
        scene->clearSelection(false);
        app.objectManager()->syncSelection(true);
        while (scene->objectCount() > n) scene->destroyMember(scene->objectAt(scene->objectCount() - 1));
        reselect(n);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
};

void BM_DuplicateVsClipboardCopyAndPaste(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SelectedSpheres fixture(n);
    ObjectScrap scrap;
    pairedtiming::runPaired(
        state,
        [&] {
            const double seconds =
                pairedtiming::secondsOf([&] { fixture.app.objectManager()->duplicateSelection(nullptr); });
            fixture.dropCopiesAfter(n);
            return seconds;
        },
        [&] {
            const double seconds = pairedtiming::secondsOf([&] {
                DynArray<Object*> selected, pasted;
                for (int i = 0; i < n; ++i) selected.append(fixture.scene->objectAt(i));
                scrap.copyObjects(selected);
                scrap.paste(pasted, fixture.scene.get(), false);
            });
            fixture.dropCopiesAfter(n);
            return seconds;
        },
        5);
}
BENCHMARK(BM_DuplicateVsClipboardCopyAndPaste)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CancelSnapshotVsWriteScene(benchmark::State& state) {
    SelectedSpheres fixture(static_cast<int>(state.range(0)));
    VellFrameManager& frames = *fixture.app.frameManager();
    pairedtiming::runPaired(
        state,
        [&] {
            const double seconds =
                pairedtiming::secondsOf([&] { frames.takeSceneSnapshot(fixture.app.sceneManager()); });
            state.counters["snapshot_mb"] = static_cast<double>(frames.sceneSnapshotSize()) / 1e6;
            frames.discardSceneSnapshot();
            return seconds;
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
                MemCmdIO out(&fixture.app.sceneManager());
                out.setOutput(block, 0);
                fixture.app.sceneManager().writeBody(&out);
                out.finishOutput();
                GlobalFree(block);
            });
        },
        5);
}
BENCHMARK(BM_CancelSnapshotVsWriteScene)->Arg(19000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
