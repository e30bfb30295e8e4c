// Opening and saving a large project end to end (the start-up and Prefs files, the read into new scenes, the
// main-camera check and the set-up after the read; the write through a replacing save with the frame placement
// and recent projects) beside the bare read and write of the same file, all in one run.
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "foundation/LibraryFolders.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "tests/document/LargeProjectText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Each benchmark times its iterations by hand: it reads steady_clock, does the work and passes the
// span to SetIterationTime, so preparing the input and tearing a manager down stay out of the
// figure. They share one project file, which largeProject() makes on its first call and afterwards
// only returns by path. The read benchmarks start from a new manager in every iteration; the write
// benchmarks open the project once before the loop and write it repeatedly. A step that reports
// failure aborts the process.
constexpr int kGlyphs = 100000;

double since(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The project with its main camera, as the program writes it, made once; the Prefs file goes to the scratch
// folder too.
const std::string& largeProject() {
    // The lambda runs once, when the static is first initialised, and its order counts: the member
    // kinds and the two folder settings come before the first manager.
    static const std::string path = [] {
        registerMemberKinds();
        setenv("XDG_CONFIG_HOME", benchscratch::folder().c_str(), 1);
        setModuleFolder(benchscratch::folder().c_str());
        const std::string source = benchscratch::path("source.ova");
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // on disk before openInput reads it.
        std::ofstream(source, std::ios::binary) << largeProjectText(kGlyphs);
        VellSceneManager manager;
        manager.adoptScene(std::make_unique<SceneX>("Untitled"));
        {
            // The braces destroy the reader before the source file is removed further down.
            AFileIO in(&manager, false);
            if (in.openInput(source.c_str()) != 0 || manager.readProject(&in) != 0) std::abort();
        }
        // Made between the read and the write, so that the stored file has it.
        new CameraX(manager.currentScene(), "dflt_cam");
        const std::string written = benchscratch::path("large.ova");
        if (manager.writeFile(written.c_str(), true) != 0) std::abort();
        std::filesystem::remove(source);
        return written;
    }();
    return path;
}

void BM_BareReadLargeProject(benchmark::State& state) {
    const std::string& path = largeProject();
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto manager = std::make_unique<VellSceneManager>();
        manager->adoptScene(std::make_unique<SceneX>("Untitled"));
        AFileIO in(manager.get(), false);
        if (in.openInput(path.c_str()) != 0 || manager->readProject(&in) != 0) std::abort();
        state.SetIterationTime(since(started));
        state.PauseTiming();
        // The span has already been taken, so the cost of destroying the large scene is not
        // counted.
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_OpenLargeProject(benchmark::State& state) {
    const std::string& path = largeProject();
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto manager = std::make_unique<VellSceneManager>();
        // No scene is adopted first, unlike in the bare read; bringing in the scenes is part of
        // what openScene is timed for.
        if (manager->openScene(path.c_str(), {}) != 0) std::abort();
        state.SetIterationTime(since(started));
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}

std::unique_ptr<VellSceneManager> openedLarge() {
    auto manager = std::make_unique<VellSceneManager>();
    if (manager->openScene(largeProject().c_str(), {}) != 0) std::abort();
    return manager;
}

void BM_BareWriteLargeProject(benchmark::State& state) {
    auto manager = openedLarge();
    const std::string path = benchscratch::path("bare.ova");
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        AFileIO out(manager.get(), false);
        if (out.openOutput(path.c_str()) != 0) std::abort();
        manager->writeBody(&out);
        // The close is inside the span, so whatever is written only at that point counts too.
        if (out.closeOutput() != 0) std::abort();
        state.SetIterationTime(since(started));
    }
}

void BM_SaveLargeProject(benchmark::State& state) {
    auto manager = openedLarge();
    const std::string path = benchscratch::path("saved.ova");
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // From the second iteration on, the file left by the one before is already there to be
        // replaced.
        if (manager->writeFile(path.c_str(), false) != 0) std::abort();
        state.SetIterationTime(since(started));
    }
}

} // namespace

BENCHMARK(BM_BareReadLargeProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenLargeProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWriteLargeProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveLargeProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
