// The object manager on scenes of 10 to 10,000 spheres: an unchanged synchronisation and a changed selection
// with its refresh, each beside writing the same scene to memory as a document; and creating spheres one
// command at a time, per object.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// An application with its panels on a scene of n spheres, each on its own track, every other one selected.
struct SphereScene {
    explicit SphereScene(int n) {
        registerMemberKinds();
        setenv("XDG_DATA_HOME", benchscratch::path("object-manager").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        for (int i = 0; i < n; ++i) {
            ObjectP* sphere = ObjectP::createSphereObject(scene.get(), ("Sphere" + std::to_string(i)).c_str(), 10);
            auto* track = new AnimTrack(scene.get(), ("Track" + std::to_string(i)).c_str(), AnimTrack::kObjectTrack);
            track->setTrackNode(sphere);
            DynArray<SceneMember*> one;
            one.append(sphere);
            track->setAssociatedObjects(one);
            if (i % 2 == 0) scene->addToSelection(sphere, {});
        }
        objects().syncSelection(true);
    }
    ~SphereScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }
    VellObjectManager& objects() { return *app.objectManager(); }

    // The scene as a document writes it, into a memory block.
    double writeSeconds() {
        return pairedtiming::secondsOf([&] {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
            scene->markInUse(1);
            MemCmdIO out(scene.get());
            out.setOutput(block, 0);
            scene->writeBody(&out);
            out.finishOutput();
            GlobalFree(block);
        });
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
};

void BM_SyncUnchangedVsWriteScene(benchmark::State& state) {
    SphereScene fixture(static_cast<int>(state.range(0)));
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { fixture.objects().syncSelection(false); }); },
        [&] { return fixture.writeSeconds(); }, 5);
}
BENCHMARK(BM_SyncUnchangedVsWriteScene)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1);

void fillOneTrack(SphereScene& fixture, int n);

// The spheres on one track of their own: the track check would remove tracks whose only object is their node.
void BM_ChangedSelectionRefreshVsWriteScene(benchmark::State& state) {
    SphereScene fixture(0);
    fillOneTrack(fixture, static_cast<int>(state.range(0)));
    Object* toggled = fixture.scene->findObject("Sphere1");
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                fixture.scene->toggleSelected(toggled, true);
                fixture.objects().refreshAfterObjectChange(true);
            });
        },
        [&] { return fixture.writeSeconds(); }, 5);
}
BENCHMARK(BM_ChangedSelectionRefreshVsWriteScene)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1);

// With undo (a creation step each) and without.
void BM_CreateSpheresOneCommandAtATime(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool recordUndo = state.range(1) != 0;
    double seconds = 0;
    for (auto _ : state) {
        SphereScene fixture(0);
        seconds += pairedtiming::secondsOf([&] {
            for (int i = 0; i < n; ++i)
                fixture.objects().createBasicObject(nullptr, true, kPrimitiveSphere, false, recordUndo, nullptr,
                                                    nullptr, nullptr);
        });
    }
    state.counters["us_per_object"] = 1e6 * seconds / (static_cast<double>(n) * state.iterations());
}
BENCHMARK(BM_CreateSpheresOneCommandAtATime)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({10000, 0})
    ->Args({100, 1})
    ->Args({300, 1})
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One more sphere in a scene of n, with its undo step beside the same creation without one: the creation step
// (own) and the whole-scene step (the peer the same pairs give as a second figure) against no step at all.
// Each run creates a few spheres on the selected sphere's track; per object in the counters.
constexpr int kSpheresPerRun = 10;

double createSpheres(SphereScene& fixture, bool recordUndo) {
    return pairedtiming::secondsOf([&] {
        for (int i = 0; i < kSpheresPerRun; ++i)
            fixture.objects().createBasicObject(nullptr, true, kPrimitiveSphere, false, recordUndo, nullptr, nullptr,
                                                nullptr);
    });
}

// n spheres on one object track, as creating them one after another leaves them, the last one selected: the next
// creations go on that track.
void fillOneTrack(SphereScene& fixture, int n) {
    DynArray<SceneMember*> spheres;
    for (int i = 0; i < n; ++i)
        spheres.append(ObjectP::createSphereObject(fixture.scene.get(), ("Sphere" + std::to_string(i)).c_str(), 10));
    VellTrackManager::NewTrack options;
    // Selected, so that the timeline's Add Pose gives the new row its pose instead of asking for a track.
    options.select = true;
    options.firstPose = true;
    AnimTrack* track = fixture.app.trackManager().addTrack("Spheres", spheres, AnimTrack::kObjectTrack, options);
    for (SceneMember* sphere : spheres) static_cast<Object*>(sphere)->setParentByName(track->trackNodeMember()->name());
    fixture.scene->clearSelection(false);
    fixture.scene->addToSelection(spheres[n - 1], {});
    fixture.objects().refreshAfterObjectChange(true);
}

void runCreationWithUndoVsWithout(benchmark::State& state, VellObjectManager::CreationUndo kind) {
    const int n = static_cast<int>(state.range(0));
    SphereScene fixture(0);
    fillOneTrack(fixture, n);
    fixture.objects().setCreationUndo(kind);
    pairedtiming::runPaired(
        state, [&] { return createSpheres(fixture, true); }, [&] { return createSpheres(fixture, false); }, 5);
    state.counters["objects_after"] = fixture.scene->objectCount();
    state.counters["own_us_per_object"] = 1e3 * state.counters["own_ms"] / kSpheresPerRun;
    state.counters["peer_us_per_object"] = 1e3 * state.counters["peer_ms"] / kSpheresPerRun;
}

void BM_CreateWithCreationUndoVsWithoutUndo(benchmark::State& state) {
    runCreationWithUndoVsWithout(state, VellObjectManager::CreationUndo::Changes);
}
BENCHMARK(BM_CreateWithCreationUndoVsWithoutUndo)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1);

void BM_CreateWithWholeSceneUndoVsWithoutUndo(benchmark::State& state) {
    runCreationWithUndoVsWithout(state, VellObjectManager::CreationUndo::WholeScene);
}
// At 10,000 spheres one run takes minutes.
BENCHMARK(BM_CreateWithWholeSceneUndoVsWithoutUndo)->Arg(100)->Arg(1000)->Iterations(1);

} // namespace
