// The bevel canvas's drag step (an edit of its temporary bevel copied back into the style and the 40-glyph title
// rebuilt) beside the same rebuild with the edited bevel set on the style directly, and loading the built-in
// scene beside reading its text with the scene reader alone.
#include "bench/extrude/ExtrudedTitle.h"
#include "bench/support/PairedTiming.h"

#include "document/BuiltInSceneStore.h"
#include "document/ObjectFiles.h"
#include "document/VellSceneManager.h"
#include "foundation/StringsIO.h"
#include "scene/PortVariant.h"
#include "shading/CameraX.h"
#include "toolkit/ovWindow.h"
#include "views/VellSceneViewProfile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times two pairs. In the first, a bevel point is moved either in the canvas's temporary copy and
// committed, or directly on the style, and both sides then rebuild the title, so the difference is
// what the canvas adds. In the second, the built-in scene is loaded and freed beside the scene
// reader parsing the same text into a fresh SceneX.
void rebuildTitle(titlebench::Title& title) {
    for (ObjectX* object : title.objects) benchmark::DoNotOptimize(object->evaluateGeometry(kVariantPreview, nullptr));
}

void BM_BevelDragStepVsDirectBevelRebuild(benchmark::State& state) {
    titlebench::Title& title = titlebench::title();
    SceneX* scene = title.scene.get();
    // The title is obtained by reference rather than built here, so the camera is added only if
    // its scene has none of that name. The canvas is given the same name below.
    if (scene->findCamera("|VectorEdgeCam") == nullptr) {
        auto* camera = new CameraX(scene, "|VectorEdgeCam");
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(200.0);
    }
    for (ObjectX* object : title.objects) object->pushSettings();
    VellSceneManager scenes;
    scenes.setCurrentScene(scene);
    SceneViewContext context;
    context.scenes = &scenes;
    // Declared before the canvas, which receives the raw pointer, so that the parent is destroyed
    // after it.
    std::unique_ptr<ovWindow> parent(new ovWindow(ovRect(0, 0, 200, 200), nullptr, "bench", {.popup = true}));
    parent->create();
    VellSceneViewProfile canvas(context, ovRect(0, 0, 200, 200), parent.get(), 3, "|VectorEdgeCam");
    scene->selectOnly(title.objects.front(), false);
    DynArray<AString> names;
    names.append(AString::fromCString(title.objects.front()->name()));
    canvas.setObjects(names, false);
    // An untimed rebuild, so that the first pair doesn't carry the cost of a first evaluation.
    rebuildTitle(title);
    auto* bevel = static_cast<ProfileI*>(title.style->perimProfile());
    // Both sides advance this one counter, so the direction of the 0.5 step alternates from run to
    // run whichever side goes first.
    int step = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                // The canvas's copy is mirrored: its x runs the other way.
                canvas.tempPerim()->inputProfile()->shapes[0].curves[0].points[1].x -= (++step & 1) ? 0.5 : -0.5;
                // The edit above touches just the temporary copy; it has to be committed before
                // the rebuild for the title to be built from it.
                canvas.commitTempProfiles(false);
                rebuildTitle(title);
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                // The point is moved in a local copy, which then reaches the bevel through
                // setProfile, followed by the refresh and the rebuild.
                InputProfile2 edited = *bevel->inputProfile();
                edited.shapes[0].curves[0].points[1].x += (++step & 1) ? 0.5 : -0.5;
                bevel->profilePort().setProfile(edited);
                bevel->refreshInputProfile();
                rebuildTitle(title);
            });
        },
        5);
    state.counters["glyphs"] = static_cast<double>(title.objects.size());
    // The manager is local while the scene belongs to the title, so the scene is detached before
    // the manager goes.
    scenes.setCurrentScene(nullptr);
}

void BM_BuiltInSceneLoadVsSceneReader(benchmark::State& state) {
    // Clears away a scene that earlier code may have left loaded, so that the first timed load
    // starts from nothing.
    freeBuiltInScene();
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                benchmark::DoNotOptimize(loadBuiltInScene());
                // Freed inside the timed part, so each run loads anew. The other side pays for
                // this too: its scene is destroyed at the end of its lambda.
                freeBuiltInScene();
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                auto scene = std::make_unique<SceneX>();
                StringsIO io(scene.get(), false);
                io.setInput(builtInSceneText());
                char begin[64], kind[64];
                // The two opening tokens are consumed here because the block reader is called with
                // the input already past them.
                io.readToken(begin, sizeof begin);
                io.readToken(kind, sizeof kind);
                benchmark::DoNotOptimize(readSceneBlock(&io, scene.get()));
            });
        },
        20);
}

} // namespace

BENCHMARK(BM_BevelDragStepVsDirectBevelRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuiltInSceneLoadVsSceneReader)->Unit(benchmark::kMillisecond)->Iterations(3);
