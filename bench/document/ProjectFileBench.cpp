// Reading and writing a large project (a title of 100,000 glyphs with tracks) beside Python's json module loading
// and dumping the same objects as JSON, and `cp` of the file (the I/O floor), timed in pairs in one run (the ratio
// counter is the median of own / peer); and exporting one object from scenes of growing size.
#include "document/MemberKinds.h"
#include "document/ObjectFiles.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "tests/document/LargeProjectText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Measures the project reader and writer against outside programs by handing
// pairedtiming::runPaired two functions that return seconds, the own side first and the peer
// second. largeProjectFile() makes the shared project on its first call; readLarge() turns it into
// a manager, which the write benchmarks load once and write repeatedly. The Python peer is a
// generated script that times itself and prints the seconds, which pythonJsonSeconds() reads from
// a pipe. The export benchmark stands apart: it builds a source file for each scene size and times
// exportObjectFile in an ordinary loop.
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

double secondsToRead() {
    // Declared outside the timed lambda so that the manager outlives it; destroying the scene then
    // falls after the measurement.
    std::unique_ptr<VellSceneManager> manager;
    const double seconds = pairedtiming::secondsOf([&manager] { manager = readLarge(); });
    return seconds;
}

double secondsToWrite(VellSceneManager& manager) {
    const std::string path = benchPath("rewritten.ova");
    return pairedtiming::secondsOf([&] {
        AFileIO out(&manager, false);
        if (out.openOutput(path.c_str()) != 0) std::abort();
        manager.writeBody(&out);
        if (out.closeOutput() != 0) std::abort();
    });
}

// Python's json module on the same objects (a record of fields per glyph and per track): the script makes the
// JSON file once, then each run times one load or one dump inside Python, so its start-up is left out.
const std::string& pythonJsonScript() {
    static const std::string script = [] {
        const std::string path = benchPath("json_peer.py");
        // With kGlyphs at 100000 the script builds 200,000 records, one for every glyph and one
        // for every track, before any clock starts. The load branch also reads the file's text
        // before its clock, so only the parsing is timed; the dump branch times both the
        // conversion and the write. The make branch prints 0.0 so that the caller finds a number
        // to read whichever branch ran.
        std::ofstream(path)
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
               "what, path = sys.argv[1], sys.argv[2]\n"
               "if what == 'make':\n"
               "    open(path, 'w').write(json.dumps(objects, indent=1)); print(0.0)\n"
               "elif what == 'load':\n"
               "    text = open(path).read()\n"
               "    t = time.perf_counter(); json.loads(text); print(time.perf_counter() - t)\n"
               "else:\n"
               "    t = time.perf_counter(); open(path, 'w').write(json.dumps(objects, indent=1))\n"
               "    print(time.perf_counter() - t)\n";
        return path;
    }();
    return script;
}

// Runs the script once through the shell, with the argument choosing the branch: make, load or
// dump. The first and last write objects.json, while load needs it to exist already. If no number
// can be parsed from the output, the run aborts.
double pythonJsonSeconds(const char* what) {
    const std::string json = benchPath("objects.json");
    const std::string command = "python3 " + pythonJsonScript() + " " + what + " " + json;
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1) std::abort();
    // pclose waits for the child to end, so a JSON file it writes is finished when this returns.
    pclose(pipe);
    return seconds;
}

double secondsToCopyWithCp() {
    const std::string copy = benchPath("copy.ova");
    // Assembled before the timing starts, so a first build of the project file is not counted
    // here; starting the shell and cp is.
    const std::string command = "cp " + largeProjectFile() + " " + copy;
    return pairedtiming::secondsOf([&command] {
        if (std::system(command.c_str()) != 0) std::abort();
    });
}

double megabytes(const std::string& path) {
    // Opened with ate, the stream stands at the end, so tellg gives the size in bytes: 2,500,000
    // becomes 2.5.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<double>(file.tellg()) / 1e6;
}

void BM_ReadProjectBesideJsonLoad(benchmark::State& state) {
    // Builds the project now, since otherwise the first timed readLarge() would include making it.
    largeProjectFile();
    pythonJsonSeconds("make");
    pairedtiming::runPaired(
        state, secondsToRead, [] { return pythonJsonSeconds("load"); }, 3);
    state.counters["MB"] = megabytes(largeProjectFile());
    state.counters["json_MB"] = megabytes(benchPath("objects.json"));
}

void BM_WriteProjectBesideCp(benchmark::State& state) {
    auto manager = readLarge();
    pairedtiming::runPaired(
        state, [&manager] { return secondsToWrite(*manager); }, secondsToCopyWithCp, 5);
    state.counters["MB"] = megabytes(largeProjectFile());
}

// No make step is needed here, as a dump builds its objects in memory and creates the JSON file
// itself.
void BM_WriteProjectBesideJsonDump(benchmark::State& state) {
    auto manager = readLarge();
    pairedtiming::runPaired(
        state, [&manager] { return secondsToWrite(*manager); }, [] { return pythonJsonSeconds("dump"); }, 3);
}

// One object out of scenes of growing size: the cost follows the object, not the scene.
void BM_ExportOneObject(benchmark::State& state) {
    // Called here because this benchmark does not go through largeProjectFile(), and it may be the
    // only one run under a filter.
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
    // Index 0 is taken at every scene size, so the scene must hold at least one object.
    one.append(manager.currentScene()->objectAt(0));
    const std::string path = benchPath("one.ovo");
    for (auto _ : state)
        if (exportObjectFile(manager.currentScene(), path.c_str(), one) != 0) std::abort();
    std::remove(path.c_str());
    std::remove(source.c_str());
}

} // namespace

BENCHMARK(BM_ReadProjectBesideJsonLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectBesideCp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectBesideJsonDump)->Iterations(1)->Unit(benchmark::kMillisecond);
// No iteration count is set, so the library chooses one for each of the three sizes.
BENCHMARK(BM_ExportOneObject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
