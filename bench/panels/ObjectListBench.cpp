// The Object List panel: rebuilding its rows from the tracks of a 300-object scene and putting the scene's
// objects in the rows' order, beside making the same rows straight in the layer list and reordering the objects
// alone; and the order sync on 3,000 objects beside the same sync on 300 (it is one pass, so ten times the objects
// should cost about ten times as much).
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "bench/support/PairedTiming.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "panels/VellObjectPanels.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjectList = 15;
constexpr int kObjectsPerTrack = 10;

// An application with its Object List open; its scenes have object tracks of ten spheres each, made in the
// reverse of the track order so that the rows reorder the scene's objects.
struct ListedScenes {
    ListedScenes() {
        registerMemberKinds();
        app.initialize();
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.frameManager()->setupWindow()->show();
    }
    ~ListedScenes() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    // A new scene of the objects, made current, with the list's rows built from its tracks.
    SceneX* addScene(int objects) {
        scenes.emplace_back(createDefaultScene("Untitled", true));
        SceneX* scene = scenes.back().get();
        app.sceneManager().setCurrentScene(scene);
        if (app.frameManager()->findPanel(kObjectList) == nullptr) app.frameManager()->togglePanel(kObjectList);
        panel = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(kObjectList));
        const int trackCount = objects / kObjectsPerTrack;
        std::vector<DynArray<SceneMember*>> groups(static_cast<size_t>(trackCount));
        for (int t = trackCount - 1; t >= 0; --t)
            for (int o = 0; o < kObjectsPerTrack; ++o) {
                const std::string name = "Ball " + std::to_string(t) + "." + std::to_string(o);
                groups[static_cast<size_t>(t)].append(ObjectP::createSphereObject(scene, name.c_str(), 4));
            }
        for (int t = 0; t < trackCount; ++t)
            app.trackManager().addTrack(("Track " + std::to_string(t)).c_str(), groups[static_cast<size_t>(t)],
                                        AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
        show(scene);
        return scene;
    }

    void show(SceneX* scene) {
        if (app.sceneManager().currentScene() != scene) app.sceneManager().setCurrentScene(scene);
        panel->rebuildTrackRows();
    }

    // The same rows made straight in the layer list, and the scene's objects put in their order, without the
    // panel's naming of tracks and nodes.
    void rowsAndOrderAlone(SceneX* scene) {
        VellTrackManager& tracks = app.trackManager();
        VellLayerList& list = *panel->layerList();
        list.removeAllRows();
        DynArray<Object*> run;
        {
            const VellLayerList::RowBatch batch(list);
            DynArray<SceneMember*> members;
            for (int i = 0; i < tracks.trackCount(); ++i) {
                AnimTrack* track = tracks.track(i);
                auto* node = dynamic_cast<Object*>(track->trackNodeMember());
                members.clear();
                track->collectObjects(members, tracks.currentFrame());
                list.addTrackRows(node, members, true, false, true, true, VellLayer::kObjectRow);
                if (node != nullptr) run.append(node);
                for (SceneMember* member : members)
                    if (auto* object = dynamic_cast<Object*>(member); object != nullptr && object != node)
                        run.append(object);
            }
        }
        list.updateScrollBar();
        list.layoutRows();
        list.invalidate();
        scene->placeObjectRun(run, nullptr, false);
    }

    OrvalisApp app;
    std::vector<std::unique_ptr<SceneX>> scenes;
    VellObjectListPanel* panel = nullptr;
};

void BM_RebuildTrackRowsVsRowAndObjectOrder(benchmark::State& state) {
    ListedScenes listed;
    SceneX* scene = listed.addScene(300);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                listed.panel->rebuildTrackRows();
                listed.panel->syncSceneObjectOrder();
            });
        },
        [&] { return pairedtiming::secondsOf([&] { listed.rowsAndOrderAlone(scene); }); }, 9);
}
BENCHMARK(BM_RebuildTrackRowsVsRowAndObjectOrder)->Iterations(1);

void BM_ObjectOrderSyncOn3000VsOn300(benchmark::State& state) {
    ListedScenes listed;
    SceneX* large = listed.addScene(3000);
    SceneX* small = listed.addScene(300);
    const auto syncOn = [&](SceneX* scene) {
        listed.show(scene);
        return pairedtiming::secondsOf([&] { listed.panel->syncSceneObjectOrder(); });
    };
    pairedtiming::runPaired(
        state, [&] { return syncOn(large); }, [&] { return syncOn(small); }, 9);
}
BENCHMARK(BM_ObjectOrderSyncOn3000VsOn300)->Iterations(1);

} // namespace
