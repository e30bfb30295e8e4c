// Reading and writing a large project (a title of 100,000 glyphs with tracks) beside Python's json module loading
// and dumping the same objects as JSON, and `cp` of the file (the I/O floor), all in one run; and exporting one
// object from scenes of growing size.
#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "document/ObjectFiles.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "tests/document/LargeProjectText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kGlyphs = 100000;

std::string benchPath(const char* name) {
    return benchscratch::path(name);
}

// The project as the program writes it, made once: its path.
const std::string& largeProjectFile() {
    static const std::string path = [] {
        registerMemberKinds();
        const std::string source = benchPath("source.ova");
        std::ofstream(source, std::ios::binary) << largeProjectText(kGlyphs);
        VellSceneManager manager;
        manager.adoptScene(std::make_unique<SceneX>("Untitled"));
        {
            AFileIO in(&manager, false);
            if (in.openInput(source.c_str()) != 0 || manager.readProject(&in) != 0) std::abort();
        }
        const std::string written = benchPath("large.ova");
        AFileIO out(&manager, false);
        if (out.openOutput(written.c_str()) != 0) std::abort();
        manager.writeBody(&out);
        if (out.closeOutput() != 0) std::abort();
        std::remove(source.c_str());
        return written;
    }();
    return path;
}

std::unique_ptr<VellSceneManager> readLarge() {
    auto manager = std::make_unique<VellSceneManager>();
    manager->adoptScene(std::make_unique<SceneX>("Untitled"));
    AFileIO in(manager.get(), false);
    if (in.openInput(largeProjectFile().c_str()) != 0 || manager->readProject(&in) != 0) std::abort();
    return manager;
}

void BM_ReadLargeProject(benchmark::State& state) {
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        auto manager = readLarge();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    std::ifstream file(largeProjectFile(), std::ios::binary | std::ios::ate);
    state.counters["MB"] = static_cast<double>(file.tellg()) / 1e6;
}

void BM_WriteLargeProject(benchmark::State& state) {
    auto manager = readLarge();
    const std::string path = benchPath("rewritten.ova");
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        AFileIO out(manager.get(), false);
        if (out.openOutput(path.c_str()) != 0) std::abort();
        manager->writeBody(&out);
        if (out.closeOutput() != 0) std::abort();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    std::remove(path.c_str());
}

// The same objects (a record of fields per glyph and per track) as JSON; Python times its own load and dump.
void BM_PythonJsonLoadAndDump(benchmark::State& state) {
    const std::string script = benchPath("json.py");
    std::ofstream(script)
        << "import json, time, sys\n"
           "n = "
        << kGlyphs
        << "\n"
           "objects = [{'class': 'ObjectX', 'name': 'Text 1 g%d' % i, 'face': 'Text 1 c%d' % i,\n"
           "  'style': 'Bevel', 'translate': [i, 0.0, 0.0], 'rotate': [0.0, 0.0, 0.0],\n"
           "  'scale': [1.0, 1.0, 1.0], 'origin': [0.0, 0.0, 0.0], 'vis': 1, 'solo': 0, 'locked': 0,\n"
           "  'parent': 'root', 'hardShadingAngle': 40.0, 'smoothnessPreview': 20.0,\n"
           "  'smoothnessRender': 50.0, 'draftTileResolution': [25.0, 25.0],\n"
           "  'bestTileResolution': [15.0, 15.0]} for i in range(n)]\n"
           "objects += [{'class': 'ProfileT', 'name': 'Text 1 c%d' % i, 'textBlock': 'Text 1',\n"
           "  'charIndex': i} for i in range(n)]\n"
           "path = sys.argv[1]\n"
           "t = time.perf_counter(); text = json.dumps(objects, indent=1); dump = time.perf_counter() - t\n"
           "open(path, 'w').write(text)\n"
           "t = time.perf_counter(); json.loads(open(path).read()); load = time.perf_counter() - t\n"
           "print(load, dump, len(text) / 1e6)\n";
    const std::string json = benchPath("objects.json");
    double load = 0, dump = 0, megabytes = 0;
    for (auto _ : state) {
        FILE* pipe = popen(("python3 " + script + " " + json).c_str(), "r");
        if (pipe == nullptr || std::fscanf(pipe, "%lf %lf %lf", &load, &dump, &megabytes) != 3) std::abort();
        pclose(pipe);
        state.SetIterationTime(load);
    }
    state.counters["load_s"] = load;
    state.counters["dump_s"] = dump;
    state.counters["MB"] = megabytes;
    std::remove(script.c_str());
    std::remove(json.c_str());
}

void BM_CopyFileWithCp(benchmark::State& state) {
    const std::string copy = benchPath("copy.ova");
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        if (std::system(("cp " + largeProjectFile() + " " + copy).c_str()) != 0) std::abort();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    std::remove(copy.c_str());
}

// One object out of scenes of growing size: the cost follows the object, not the scene.
void BM_ExportOneObject(benchmark::State& state) {
    registerMemberKinds();
    const std::string source = benchPath("export-source.ova");
    std::ofstream(source, std::ios::binary) << largeProjectText(static_cast<int>(state.range(0)), false);
    VellSceneManager manager;
    manager.adoptScene(std::make_unique<SceneX>("Untitled"));
    {
        AFileIO in(&manager, false);
        if (in.openInput(source.c_str()) != 0 || manager.readProject(&in) != 0) std::abort();
    }
    DynArray<Object*> one;
    one.append(manager.currentScene()->objectAt(0));
    const std::string path = benchPath("one.ovo");
    for (auto _ : state)
        if (exportObjectFile(manager.currentScene(), path.c_str(), one) != 0) std::abort();
    std::remove(path.c_str());
    std::remove(source.c_str());
}

} // namespace

BENCHMARK(BM_ReadLargeProject)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargeProject)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonJsonLoadAndDump)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFileWithCp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOneObject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
