// Reading and writing a scene of 20 tracks of 5,000 element caches each, beside the floor of any keyword reader: a
// plain std::getline and strtod scan of the same file, in the same run. And the segment lookup of tracks of 10 to
// 10,000 segments, which must grow with the logarithm of the count.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sched.h>
#include <string>
#include <unistd.h>

#include "animation/AnimElementCache.h"
#include "bench/support/ScratchFolder.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

namespace {

constexpr int kTracks = 20;
constexpr int kCachesPerTrack = 5000;
constexpr int kSegmentsPerTrack = 5;
constexpr int kObjects = 100;

// A file in the program's scratch folder, removed with it at exit.
std::string temporaryPath(const char* tag) {
    return benchscratch::path(std::string("anim-") + tag);
}

void writeScene(SceneX* scene, const std::string& path) {
    AFileIO io(scene, false);
    io.openOutput(path.c_str());
    scene->writeBody(&io);
    io.closeOutput();
}

// The scene: 100 objects, and 20 tracks of five segments, each segment holding 1,000 caches with placements.
std::unique_ptr<SceneX> makeScene() {
    registerMemberKinds();
    auto scene = std::make_unique<SceneX>();
    Object* objects[kObjects];
    for (int i = 0; i < kObjects; ++i) objects[i] = new ObjectP(scene.get(), ("Letter" + std::to_string(i)).c_str());
    for (int t = 0; t < kTracks; ++t) {
        auto* track = new AnimTrack(scene.get(), ("Track" + std::to_string(t)).c_str(), 0);
        track->setAnimType(AnimTrack::kPerSegment);
        for (int s = 0; s < kSegmentsPerTrack; ++s) {
            AnimTrackSegment* segment = s % 2 == 0 ? static_cast<AnimTrackSegment*>(new AnimPose(scene.get(), track))
                                                   : new AnimTransition(scene.get(), track);
            track->appendSegment(segment);
            segment->setFrames(s * 30, 30);
            for (int c = 0; c < kCachesPerTrack / kSegmentsPerTrack; ++c) {
                AnimElementCache* cache = segment->addElementCache();
                cache->setObject(objects[c % kObjects]);
                Transform start;
                start.setTranslate(Vector3{c * 0.25, t * 1.5, -s * 3.125});
                start.setRotate(Vector3{0.0, c * 1.5, 0.0});
                cache->setStartTransform(start);
            }
        }
    }
    return scene;
}

const std::string& sceneFile() {
    static const std::string path = [] {
        std::string name = temporaryPath("scene");
        std::unique_ptr<SceneX> scene = makeScene();
        scene->markInUse(1);
        writeScene(scene.get(), name);
        return name;
    }();
    return path;
}

int64_t fileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<int64_t>(in.tellg());
}

bool readSceneFile() {
    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(sceneFile().c_str(), message, sizeof message));
    return scene && scene->trackCount() == kTracks;
}

// The floor: every line read with std::getline and every number on it converted with strtod; a word that is no
// number is stepped over whole.
double scanLines() {
    std::ifstream in(sceneFile());
    std::string line;
    double sum = 0;
    while (std::getline(in, line)) {
        const char* p = line.c_str();
        while (*p) {
            char* end;
            const double v = std::strtod(p, &end);
            if (end != p) {
                sum += v;
                p = end;
            } else {
                while (*p && *p != ' ') ++p;
                while (*p == ' ') ++p;
            }
        }
    }
    return sum;
}

void BM_SceneRead(benchmark::State& state) {
    const int64_t size = fileSize(sceneFile());
    for (auto _ : state)
        if (!readSceneFile()) state.SkipWithError("the scene did not read back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_LineScan(benchmark::State& state) {
    const int64_t size = fileSize(sceneFile());
    for (auto _ : state) benchmark::DoNotOptimize(scanLines());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_SceneWrite(benchmark::State& state) {
    std::unique_ptr<SceneX> scene = makeScene();
    scene->markInUse(1);
    const std::string path = temporaryPath("out");
    for (auto _ : state) writeScene(scene.get(), path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fileSize(path));
    ::unlink(path.c_str());
}

// Reading against the line scan, side by side on one core, in an order drawn at random each round; "ratio" is the
// reader's total time over the scan's.
void BM_SceneReadVsLineScan(benchmark::State& state) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    const bool pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    std::mt19937 order(41);
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, floor{};
    for (auto _ : state) {
        const bool ownFirst = (order() & 1) != 0;
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == ownFirst) {
                if (!readSceneFile()) state.SkipWithError("the scene did not read back");
                own += Clock::now() - start;
            } else {
                benchmark::DoNotOptimize(scanLines());
                floor += Clock::now() - start;
            }
        }
    }
    const double size = static_cast<double>(fileSize(sceneFile())) * static_cast<double>(state.iterations());
    state.counters["read_MBps"] = size / std::chrono::duration<double>(own).count() / 1e6;
    state.counters["scan_MBps"] = size / std::chrono::duration<double>(floor).count() / 1e6;
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(floor).count();
    state.counters["pinned"] = pinned ? 1 : 0;
}

// Lookups at frames spread over a track of n segments of 10 frames with a gap of 2 after each.
void BM_SegmentAtFrame(benchmark::State& state) {
    registerMemberKinds();
    const int n = static_cast<int>(state.range(0));
    SceneX scene;
    AnimTrack track(&scene, "T", 0);
    for (int i = 0; i < n; ++i) {
        auto* pose = new AnimPose(&scene, &track);
        track.appendSegment(pose);
        pose->setFrames(i * 12, 10);
    }
    std::mt19937 random(7);
    const int last = n * 12;
    int frames[1024];
    for (int& frame : frames) frame = static_cast<int>(random() % static_cast<unsigned>(last));
    track.segmentAtFrame(0, false, nullptr, nullptr); // the span index is built once, outside the timing
    size_t k = 0;
    for (auto _ : state) {
        int index;
        const bool back = (k & 1) != 0;
        benchmark::DoNotOptimize(track.segmentAtFrame(frames[k & 1023], back, &index, nullptr));
        ++k;
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_SceneRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReadVsLineScan)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SegmentAtFrame)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oLogN);
