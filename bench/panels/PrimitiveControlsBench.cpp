// The Object Controls' Primitive Settings on 200 selected primitives: a type change from the menu (one undo step,
// every primitive converted, the page loaded once) beside the type setters, the size conversions and one page
// load alone.
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "panels/VellObjectPanels.h"
#include "panels/objects/PrimitiveSizes.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Switches a selection of primitives between cube and sphere, once through the panel's menu
// command and once through direct calls. PrimitiveScene holds the spheres both in the scene's
// selection, which the panel works from, and in a vector, which the direct side loops over. The
// two sides change the same objects in turn, so they share one record of the current type.
constexpr int kPrimitives = 200;
constexpr int kTypeMenu = 301;

struct PrimitiveScene {
    PrimitiveScene() {
        registerMemberKinds();
        setenv("XDG_DATA_HOME", benchscratch::path("primitive-controls").c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        for (int i = 0; i < kPrimitives; ++i) {
            ObjectP* ball = ObjectP::createSphereObject(scene.get(), ("Ball " + std::to_string(i)).c_str(), 40);
            primitives.push_back(ball);
            scene->addToSelection(ball, {});
        }
        app.objectManager()->syncSelection(true);
        panel = dynamic_cast<VellObjectPanel*>(app.frameManager()->findPanel(4));
        panel->selectionChanged(0);
    }
    ~PrimitiveScene() {
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    void changeTypeAlone(int type) {
        for (ObjectP* primitive : primitives) {
            // Read before the setter overwrites it, because the size conversion needs the type
            // being left.
            const int oldType = primitive->primitiveType();
            primitive->setPrimitiveType(type);
            convertPrimitiveSizes(*primitive, oldType);
            primitive->markChanged(kObjectChangedShading | kObjectChangedGeometry);
        }
        // One page load after the loop, for the primitive added to the selection last.
        panel->showPrimitiveObject(primitives.back());
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    std::vector<ObjectP*> primitives;
    VellObjectPanel* panel = nullptr;
};

// Any type other than the cube leads to the cube, so repeated calls alternate between the two.
int nextType(int type) {
    return type == kPrimitiveCube ? kPrimitiveSphere : kPrimitiveCube;
}

void BM_PrimitiveTypeChangeVsSetters(benchmark::State& state) {
    PrimitiveScene fixture;
    // Matches the type the scene starts with. The first run then changes spheres to cubes and the
    // next one cubes to spheres, whichever side runs, so no run sets a type already in place.
    int type = kPrimitiveSphere;
    pairedtiming::runPaired(
        state,
        [&] {
            type = nextType(type);
            return pairedtiming::secondsOf(
                [&] { fixture.panel->sendCommand(kTypeMenu, type, ovControl::kNotifyKind); });
        },
        [&] {
            type = nextType(type);
            return pairedtiming::secondsOf([&] { fixture.changeTypeAlone(type); });
        },
        9);
}
BENCHMARK(BM_PrimitiveTypeChangeVsSetters)->Iterations(1);

} // namespace
