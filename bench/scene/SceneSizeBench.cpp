// Scenes of 1k to 100k members read, evaluated, purged and destroyed, and parent chains 10k to 100k deep read
// in either order: every step should grow linearly with the scene (see the complexity lines of the report).

#include "bench/support/ScratchFolder.h"
#include "document/MemberKinds.h"
#include "foundation/DynArray.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A scene file written once per size and removed at exit.
class SceneFile {
public:
    // The file is written in full here, so reading it back is all a benchmark has left to do. A
    // short write clears the path instead of leaving it on a truncated scene.
    explicit SceneFile(const std::string& text) {
        std::string pattern = benchscratch::path("scene-XXXXXX");
        // mkstemp replaces the X's inside the buffer, so the string must be writable and can be
        // copied to path_ only after this call.
        const int fd = mkstemp(pattern.data());
        path_ = pattern;
        if (fd >= 0) {
            if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) path_.clear();
            close(fd);
        }
    }
    ~SceneFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

// The body must end in a newline, since the closing "end" line follows it directly.
std::string block(const char* className, const std::string& body) {
    return std::string("begin ") + className + "\n" + body + "end " + className + "\n";
}

// A quarter each: distinct materials, groups all stored as "Box" (every one after the first is renamed on
// reading), objects below those groups, and lights.
std::string membersScene(int members) {
    std::string text;
    // Integer division: 1000 members give 250 of each kind, and a count not divisible by four
    // loses its remainder.
    const int quarter = members / 4;
    for (int i = 0; i < quarter; ++i) text += block("MaterialX", " name \"material " + std::to_string(i) + "\"\n");
    for (int i = 0; i < quarter; ++i) text += block("Group", " name \"Box\"\n translate 1 0 0\n");
    for (int i = 0; i < quarter; ++i) {
        // The parent must be spelled as the reader renames the repeated groups: object 0 goes
        // below "Box", object 3 below "Box_DUPLICATE_FOUND.3". Each group thus gets one object.
        std::string group = i == 0 ? "Box" : "Box_DUPLICATE_FOUND." + std::to_string(i);
        text += block("ObjectP", " name \"Part\"\n primitiveType CUBE\n parent \"" + group + "\"\n");
    }
    for (int i = 0; i < quarter; ++i) text += block("LightX", " name \"light " + std::to_string(i) + "\"\n");
    return text;
}

// Depth 3 gives g0, g1, g2 with parents first, and g2, g1, g0 otherwise, where g2 names g1 before
// g1 has appeared. In both orders g0 hangs from "root".
std::string chainScene(int depth, bool parentsFirst) {
    std::string text;
    for (int k = 0; k < depth; ++k) {
        const int i = parentsFirst ? k : depth - 1 - k;
        const std::string parent = i == 0 ? "root" : "g" + std::to_string(i - 1);
        text += block("Group", " name \"g" + std::to_string(i) + "\"\n parent \"" + parent + "\"\n");
    }
    return text;
}

// The key joins name, size and flag, as in "chain10000+", so the two chain orders get separate
// files. Entries are never erased, so the returned reference holds until the static map is
// destroyed at exit.
const SceneFile& cachedFile(const std::string& key, std::string (*make)(int, bool), int n, bool flag) {
    static std::map<std::string, std::unique_ptr<SceneFile>> files;
    auto& file = files[key + std::to_string(n) + (flag ? "+" : "-")];
    if (!file) file = std::make_unique<SceneFile>(make(n, flag));
    return *file;
}

// Fits membersScene to the function pointer cachedFile takes; the flag has no effect.
std::string membersSceneOf(int n, bool) {
    return membersScene(n);
}

// On failure the reader's message marks the run as skipped and null is returned, so callers must
// leave their loop. Otherwise the caller deletes the scene.
SceneX* readOrSkip(benchmark::State& state, const SceneFile& file) {
    registerMemberKinds(); // the classes the reader creates
    char message[300];
    SceneX* scene = SceneTextReader::readFile(file.path(), message, sizeof message);
    if (scene == nullptr) state.SkipWithError(message);
    return scene;
}

void BM_ReadEvaluateDestroyScene(benchmark::State& state) {
    ObjectP::setSegmentLimit(4);
    const int members = static_cast<int>(state.range(0));
    const SceneFile& file = cachedFile("members", membersSceneOf, members, false);
    for (auto _ : state) {
        SceneX* scene = readOrSkip(state, file);
        if (scene == nullptr) break;
        // Keeps the computed bounds from being optimised away.
        benchmark::DoNotOptimize(scene->bounds());
        delete scene;
    }
    state.SetComplexityN(members);
    state.SetItemsProcessed(state.iterations() * members);
}

// Only the purge and the count check are timed; reading and deleting happen while the clock is
// paused.
void BM_PurgeEverythingUnused(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const SceneFile& file = cachedFile("members", membersSceneOf, members, false);
    for (auto _ : state) {
        state.PauseTiming();
        SceneX* scene = readOrSkip(state, file);
        state.ResumeTiming();
        if (scene == nullptr) break;
        scene->purgeUnused(0, true); // nothing is marked: every object and material goes
        if (scene->objectCount() + scene->materialCount() != 0) state.SkipWithError("unused members were kept");
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
    state.SetComplexityN(members);
}

// Times reading alone, with the deletion paused. The second argument picks the order of the file.
void BM_ReadParentChain(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const bool parentsFirst = state.range(1) != 0;
    const SceneFile& file = cachedFile("chain", chainScene, depth, parentsFirst);
    for (auto _ : state) {
        SceneX* scene = readOrSkip(state, file);
        if (scene == nullptr) break;
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
    state.SetComplexityN(depth);
    state.SetLabel(parentsFirst ? "parents first" : "children first");
}

} // namespace

BENCHMARK(BM_ReadEvaluateDestroyScene)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PurgeEverythingUnused)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// Four runs: both depths, each in both orders.
BENCHMARK(BM_ReadParentChain)->ArgsProduct({{10000, 100000}, {1, 0}})->Unit(benchmark::kMillisecond);
