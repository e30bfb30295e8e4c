// The view manipulator's costs: one drag event (orbit the camera, tumble the selection, drag one letter) or one
// click that picks a letter, with the repaint it causes, for titles of 8, 40 and 500 letters on llvmpipe, beside
// the minimal vertex-buffer program drawing the same triangles; picking the letter under a click among 5,000
// beside Embree casting the same rays at the same triangles (its scene built outside the timing); and one
// tumble event for 1, 100 and 1,000 selected letters, which should grow linearly. A gesture's undo step is
// taken at its first drag event, outside the per-event cost measured here.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/glview/BenchGLWindow.h"
#include "bench/glview/TitleRepaint.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "geometry/PackedObjDB.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "tests/render/SquareMesh.h"
#include "views/ViewManipulator.h"

#ifdef KINEMORA_BENCH_EMBREE
#include <embree3/rtcore.h>
#endif

namespace {

constexpr int kWidth = 501, kHeight = 401;

// Letters in rows of 100 under a title group, seen by an orbiting camera.
struct LetterGrid {
    SceneX scene{"letters"};
    CameraX* camera = nullptr;
    ViewDisplayState display;
    std::vector<ObjectP*> letters;

    explicit LetterGrid(int count) {
        new Group(&scene, "Title");
        camera = new CameraX(&scene, "dflt_cam");
        camera->setMode(Camera::kOrbit);
        camera->setDistance(80.0);
        camera->setTumbleLeftRight(12.0);
        camera->setTumbleUpDown(-18.0);
        camera->setAspect(static_cast<double>(kWidth) / kHeight);
        display.viewWidth = display.frameWidth = kWidth;
        display.viewHeight = display.frameHeight = kHeight;
        char name[32];
        for (int i = 0; i < count; ++i) {
            std::snprintf(name, sizeof name, "L%d", i);
            auto* letter = new ObjectP(&scene, name, rendertest::squareMesh(0.8));
            letter->setParentByName("Title");
            letter->transform().setTranslate(Vector3(i % 100 - 50.0, i / 100 - 25.0, 0.0));
            letters.push_back(letter);
        }
    }
    ViewManipulator manipulator() { return ViewManipulator(&display, camera, ovRect(0, 0, kWidth, kHeight), false); }
};

std::vector<std::pair<int, int>> clickPoints(int count) {
    std::mt19937 random(72);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight));
    return points;
}

#ifdef KINEMORA_BENCH_EMBREE
// The letters' triangles in world space, in one Embree scene.
struct EmbreeLetters {
    RTCDevice device = rtcNewDevice(nullptr);
    RTCScene scene = rtcNewScene(device);

    explicit EmbreeLetters(LetterGrid& grid) {
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        const size_t n = grid.letters.size();
        auto* vertices = static_cast<float*>(
            rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 4 * n));
        auto* indices = static_cast<unsigned*>(
            rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), 2 * n));
        for (size_t i = 0; i < n; ++i) {
            PackedObjDB* mesh = grid.letters[i]->evaluateGeometry(0, nullptr);
            const Matrix4& world = grid.letters[i]->worldMatrix();
            for (int v = 0; v < 4; ++v) {
                const Vector3 p = world.transformPoint(mesh->position(v));
                vertices[(4 * i + v) * 3 + 0] = static_cast<float>(p.x);
                vertices[(4 * i + v) * 3 + 1] = static_cast<float>(p.y);
                vertices[(4 * i + v) * 3 + 2] = static_cast<float>(p.z);
            }
            const unsigned base = static_cast<unsigned>(4 * i);
            const unsigned triangles[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            for (int k = 0; k < 6; ++k) indices[6 * i + k] = triangles[k];
        }
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene, geometry);
        rtcReleaseGeometry(geometry);
        rtcCommitScene(scene);
    }
    ~EmbreeLetters() {
        rtcReleaseScene(scene);
        rtcReleaseDevice(device);
    }
    // The letter the ray from near to far meets first, or -1.
    int cast(const Vector3& nearPoint, const Vector3& farPoint) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit hit{};
        const Vector3 d = farPoint - nearPoint;
        hit.ray.org_x = static_cast<float>(nearPoint.x), hit.ray.org_y = static_cast<float>(nearPoint.y);
        hit.ray.org_z = static_cast<float>(nearPoint.z);
        hit.ray.dir_x = static_cast<float>(d.x), hit.ray.dir_y = static_cast<float>(d.y);
        hit.ray.dir_z = static_cast<float>(d.z);
        hit.ray.tnear = 0.0f;
        hit.ray.tfar = 1.0f;
        hit.ray.mask = ~0u;
        hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene, &context, &hit);
        return hit.hit.geomID == RTC_INVALID_GEOMETRY_ID ? -1 : static_cast<int>(hit.hit.primID / 2);
    }
};

void BM_PickAtVsEmbree(benchmark::State& state) {
    registerMemberKinds();
    LetterGrid grid(5000);
    ViewManipulator manipulator = grid.manipulator();
    const EmbreeLetters embree(grid);
    const auto points = clickPoints(static_cast<int>(state.range(0)));
    int agreed = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                for (const auto& [x, y] : points) benchmark::DoNotOptimize(manipulator.pickAt(x, y));
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (const auto& [x, y] : points) {
                    Vector3 nearPoint, farPoint;
                    grid.camera->worldPointRay(static_cast<double>(x) / (kWidth - 1),
                                               static_cast<double>(kHeight - 1 - y) / (kHeight - 1), nearPoint,
                                               farPoint);
                    benchmark::DoNotOptimize(embree.cast(nearPoint, farPoint));
                }
            });
        },
        3);
    for (const auto& [x, y] : points) {
        Vector3 nearPoint, farPoint;
        grid.camera->worldPointRay(static_cast<double>(x) / (kWidth - 1),
                                   static_cast<double>(kHeight - 1 - y) / (kHeight - 1), nearPoint, farPoint);
        const int hit = embree.cast(nearPoint, farPoint);
        Object* picked = manipulator.pickAt(x, y);
        agreed += (hit < 0 && !picked) || (hit >= 0 && picked == grid.letters[static_cast<size_t>(hit)]);
    }
    state.counters["clicks"] = static_cast<double>(points.size());
    state.counters["agreeing"] = agreed;
}
// Argument: the clicks per timed run.
BENCHMARK(BM_PickAtVsEmbree)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

constexpr int kClickToPick = 3;

// Up to `count` view pixels, on a coarse grid, under which the manipulator picks a letter.
std::vector<std::pair<int, int>> letterPixels(const ViewManipulator& manipulator, size_t count) {
    std::vector<std::pair<int, int>> found;
    for (int y = 8; y < titlerepaint::kHeight && found.size() < count; y += 16)
        for (int x = 8; x < titlerepaint::kWidth && found.size() < count; x += 24)
            if (manipulator.pickAt(x, y) != nullptr) found.emplace_back(x, y);
    if (found.empty()) found.emplace_back(titlerepaint::kWidth / 2, titlerepaint::kHeight / 2);
    return found;
}

void BM_DragEventAndRepaintVsVertexBuffer(benchmark::State& state) {
    registerMemberKinds();
    const benchgl::BenchGLWindow gl(titlerepaint::kWidth, titlerepaint::kHeight);
    if (!gl.current()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        const int gesture = static_cast<int>(state.range(0)), glyphs = static_cast<int>(state.range(1));
        titlerepaint::TitleScene title(glyphs, static_cast<int>(state.range(2)));
        title.repaint(); // bakes the material's texture once
        titlerepaint::MinimalProgram minimal(title);
        // The title's letters stand at the top level, which only the set mode edits directly.
        ViewManipulator manipulator(&title.state, title.scene.findCamera("C"),
                                    ovRect(0, 0, titlerepaint::kWidth, titlerepaint::kHeight), true);
        SelectionOptions quiet;
        if (gesture == 1)
            for (int i = 0; i < title.scene.objectCount(); ++i)
                title.scene.addToSelection(title.scene.objectAt(i), quiet);
        if (gesture == 2) title.scene.addToSelection(title.scene.objectAt(0), quiet);
        manipulator.setMode(gesture == 0 ? ViewManipulator::kModeCamera : ViewManipulator::kModeObjects);
        manipulator.setTool(gesture == 1 ? ViewManipulator::kToolTumble : ViewManipulator::kToolTrack);
        // Clicks land on letters, found before the timing, so that each one changes the selection.
        std::vector<std::pair<int, int>> letters;
        if (gesture == kClickToPick) {
            letters = letterPixels(manipulator, 16);
        } else {
            manipulator.press(600, 360, false, false, false);
            manipulator.drag(601, 360, false, false, false, false);
        }
        int step = 0;
        pairedtiming::runPaired(
            state,
            [&] {
                ++step;
                return pairedtiming::secondsOf([&] {
                    if (gesture == kClickToPick) {
                        const auto [x, y] = letters[static_cast<size_t>(step) % letters.size()];
                        manipulator.press(x, y, false, false, false);
                        manipulator.release(false, nullptr, false);
                    } else {
                        manipulator.drag(600 + step % 300, 360 + step % 200, false, false, false, false);
                    }
                    title.repaint();
                });
            },
            [&] { return pairedtiming::secondsOf([&] { minimal.draw(title); }); }, 10);
        if (gesture != kClickToPick) manipulator.release(false, nullptr, false);
        state.counters["triangles"] = minimal.indexCount / 3;
        if (gesture == kClickToPick) state.counters["clickPoints"] = static_cast<double>(letters.size());
    }
}
// Arguments: the gesture (0 orbit the camera, 1 tumble every letter, 2 drag one letter, 3 a click that picks a
// letter), the letters, the grid cells along each letter's side. The 8-letter rows are the size of a short typed
// title.
BENCHMARK(BM_DragEventAndRepaintVsVertexBuffer)
    ->Args({1, 8, 50})
    ->Args({2, 8, 50})
    ->Args({3, 8, 50})
    ->Args({0, 40, 50})
    ->Args({1, 40, 50})
    ->Args({2, 40, 50})
    ->Args({3, 40, 50})
    ->Args({0, 500, 20})
    ->Args({1, 500, 20})
    ->Args({2, 500, 20})
    ->Args({3, 500, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_TumbleDragEvent(benchmark::State& state) {
    registerMemberKinds();
    const int selected = static_cast<int>(state.range(0));
    LetterGrid grid(selected);
    ViewManipulator manipulator = grid.manipulator();
    SelectionOptions quiet;
    for (ObjectP* letter : grid.letters) grid.scene.addToSelection(letter, quiet);
    manipulator.setMode(ViewManipulator::kModeObjects);
    manipulator.setTool(ViewManipulator::kToolTumble);
    manipulator.press(200, 150, false, false, false);
    // The first event takes the gesture's undo step.
    manipulator.drag(201, 150, false, false, false, false);
    int step = 0;
    for (auto _ : state) {
        ++step;
        manipulator.drag(200 + step % 200, 150 + step % 100, false, false, false, false);
    }
    manipulator.release(false, nullptr, false);
    state.counters["perObject"] = benchmark::Counter(
        static_cast<double>(selected), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Argument: the selected letters.
BENCHMARK(BM_TumbleDragEvent)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
