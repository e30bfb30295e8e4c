// Recording a whole-scene undo step (every object, text block and track) on titles of 100, 1,000 and 10,000
// glyphs, beside writing the same scene as project text and a memcpy of as many bytes as that text, in one run;
// and undoing and redoing such a step. Aim: recording costs less than one save and grows linearly; undo and redo
// stay within twice the recording.
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "scene/SceneX.h"
#include "tests/document/LargeProjectText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<VellSceneManager> titleOf(int glyphs) {
    registerMemberKinds();
    const std::string source = benchscratch::path("title-" + std::to_string(glyphs) + ".ova");
    std::ofstream(source, std::ios::binary) << largeProjectText(glyphs);
    auto manager = std::make_unique<VellSceneManager>();
    manager->adoptScene(std::make_unique<SceneX>("Untitled"));
    AFileIO in(manager.get(), false);
    if (in.openInput(source.c_str()) != 0 || manager->readProject(&in) != 0) std::abort();
    return manager;
}

size_t writeProject(VellSceneManager& manager, const std::string& path) {
    AFileIO out(&manager, false);
    if (out.openOutput(path.c_str()) != 0) std::abort();
    manager.writeBody(&out);
    if (out.closeOutput() != 0) std::abort();
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<size_t>(file.tellg());
}

void BM_RecordWholeSceneStep(benchmark::State& state) {
    auto manager = titleOf(static_cast<int>(state.range(0)));
    SceneX* scene = manager->currentScene();
    setUndoCapacity(scene, 1);
    for (auto _ : state) benchmark::DoNotOptimize(recordSelectionUndo(scene));
    state.counters["glyphs"] = static_cast<double>(state.range(0));
}

void BM_SaveSameScene(benchmark::State& state) {
    auto manager = titleOf(static_cast<int>(state.range(0)));
    const std::string path = benchscratch::path("saved.ova");
    size_t bytes = 0;
    for (auto _ : state) bytes = writeProject(*manager, path);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_MemcpySameBytes(benchmark::State& state) {
    auto manager = titleOf(static_cast<int>(state.range(0)));
    const size_t bytes = writeProject(*manager, benchscratch::path("measure.ova"));
    std::vector<char> from(bytes, 'x'), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One undo and one redo of a whole-scene step per iteration.
void BM_UndoRedoWholeSceneStep(benchmark::State& state) {
    auto manager = titleOf(static_cast<int>(state.range(0)));
    SceneX* scene = manager->currentScene();
    if (recordSelectionUndo(scene) != 0) std::abort();
    for (auto _ : state) {
        if (undoSceneStep(scene) < 0 || redoSceneStep(scene) < 0) std::abort();
    }
}

BENCHMARK(BM_RecordWholeSceneStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSameScene)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoWholeSceneStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
