// The texture cache's work on a 4096 x 4096 JPEG: decoding it and building its summed-area table, beside djpeg
// decoding the same file and a plain read pass over the finished table (the memory bandwidth the build is bound
// by). Movie frames: stepping a movie map on by one frame, and seeking afresh, beside ffmpeg decoding the same
// frame on its own. Peak memory is reported as the counter "peakMB".
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "platform/movie/MovieReader.h"
#include "render/image/ImageBuffer.h"
#include "render/image/OutputByte.h"
#include "render/image/PictureMemoryPool.h"
#include "render/image/SummedAreaTable.h"
#include "render/gl/TextureGL.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 4096;
constexpr double kDecodedBytes = double(kSide) * kSide * 3;

std::string scratch(const char* name) {
    return benchscratch::path(std::string("texture") + name);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

const std::string& jpegFixture() {
    static const std::string path = [] {
        const std::string file = scratch(".jpg");
        ImageBuffer image(kSide, kSide, ImageBuffer::kFloat);
        auto* pixels = static_cast<RGBAColor*>(image.pixelData());
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const unsigned noise =
                    (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 28;
                pixels[static_cast<size_t>(y) * kSide + x] =
                    RGBAColor{x / float(kSide), y / float(kSide), (noise + ((x / 64 + y / 64) % 2) * 8) / 24.0f, 1.0f};
            }
        image.saveFile(file.c_str(), false);
        return file;
    }();
    return path;
}

const std::string& movieFixture() {
    static const std::string path = [] {
        const std::string file = scratch(".mov");
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=duration=4:size=640x480:rate=25 "
                                    "-pix_fmt yuv420p '" +
                                    file + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    return path;
}

void BM_TextureDecodeAndTable(benchmark::State& state) {
    const std::string& path = jpegFixture();
    for (auto _ : state) {
        TextureGL entry(path.c_str(), true);
        benchmark::DoNotOptimize(entry.summedAreaTable());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDecodedBytes));
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_TextureDecodeAndTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DjpegDecode(benchmark::State& state) {
    const std::string command = "djpeg -outfile /dev/null '" + jpegFixture() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("djpeg failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDecodedBytes));
}
BENCHMARK(BM_DjpegDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// A texture cache entry of the fixture decoded and its table built, beside djpeg's decode alone of the same file,
// in random pairs on one core.
template <class Build>
void pairWithDjpeg(benchmark::State& state, const Build& build) {
    const std::string command = "djpeg -outfile /dev/null '" + jpegFixture() + "'";
    auto own = [&] { return pairedtiming::secondsOf(build); };
    auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("djpeg failed");
        });
    };
    pairedtiming::runPaired(state, own, peer, 3);
    state.counters["peakMB"] = peakMegabytes();
}

// A first build: every block taken fresh from the kernel.
void BM_TextureDecodeAndTableVsDjpeg(benchmark::State& state) {
    const std::string& path = jpegFixture();
    pairWithDjpeg(state, [&] {
        TextureGL entry(path.c_str(), true);
        benchmark::DoNotOptimize(entry.summedAreaTable());
    });
}
BENCHMARK(BM_TextureDecodeAndTableVsDjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);

// The build a cache does when an entry replaces one of the same size (a changed picture, a host's next layer):
// into the picture and table memory the entry before it let go of, kept in the cache's pool.
void BM_TextureRebuildAndTableVsDjpeg(benchmark::State& state) {
    const std::string& path = jpegFixture();
    PictureMemoryPool pool;
    auto build = [&] {
        TextureGL entry(path.c_str(), true, &pool);
        benchmark::DoNotOptimize(entry.summedAreaTable());
    };
    // The first build takes fresh memory; the timed ones come after it.
    build();
    pairWithDjpeg(state, build);
    state.counters["keptMB"] = pool.keptBytes() / 1048576.0;
}
BENCHMARK(BM_TextureRebuildAndTableVsDjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every sum of the finished table read once: the floor for any pass that writes the table.
void BM_TableReadPass(benchmark::State& state) {
    TextureGL entry(jpegFixture().c_str(), true);
    SummedAreaTable* table = entry.summedAreaTable();
    const auto* sums = static_cast<const double*>(table->storage());
    const size_t count = table->storageBytes() / sizeof(double);
    for (auto _ : state) {
        double total = 0.0;
        for (size_t i = 0; i < count; ++i) total += sums[i];
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * sizeof(double)));
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_TableReadPass)->Unit(benchmark::kMillisecond);

// One movie map stepping on by a frame each time, as an animation renders it (float frame included).
void BM_MovieFrameStep(benchmark::State& state) {
    if (movieFixture().empty() || !MovieReader::isAvailable()) {
        state.SkipWithError("no movie");
        return;
    }
    TextureGL entry(movieFixture().c_str(), true);
    double time = 0.0;
    for (auto _ : state) {
        entry.loadFrame(time);
        time += 0.04;
        if (time > 3.9) time = 0.0;
    }
}
BENCHMARK(BM_MovieFrameStep)->Unit(benchmark::kMillisecond);

// The same steps with the frame's summed-area table built each time, as a render of a movie-mapped material
// asks for it; a 1920 x 1080 movie, so that the table is of the size a title's clip has.
void BM_MovieFrameStepWithTable(benchmark::State& state) {
    static const std::string path = [] {
        const std::string file = scratch("-hd.mov");
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=duration=2:size=1920x1080:rate=25 "
                                    "-pix_fmt yuv420p '" +
                                    file + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    if (path.empty() || !MovieReader::isAvailable()) {
        state.SkipWithError("no movie");
        return;
    }
    TextureGL entry(path.c_str(), true);
    double time = 0.0;
    for (auto _ : state) {
        entry.loadFrame(time);
        benchmark::DoNotOptimize(entry.summedAreaTable());
        time += 0.04;
        if (time > 1.9) time = 0.0;
    }
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_MovieFrameStepWithTable)->Unit(benchmark::kMillisecond);

// A frame in the middle of the movie reached by a fresh seek each time.
void BM_MovieFrameSeek(benchmark::State& state) {
    if (movieFixture().empty() || !MovieReader::isAvailable()) {
        state.SkipWithError("no movie");
        return;
    }
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        MovieReader reader;
        reader.open(movieFixture().c_str());
        reader.readFrame(2.0, rgba);
    }
}
BENCHMARK(BM_MovieFrameSeek)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FfmpegFrameSeek(benchmark::State& state) {
    if (movieFixture().empty()) {
        state.SkipWithError("no movie");
        return;
    }
    const std::string command = "ffmpeg -v error -ss 2.0 -i '" + movieFixture() +
                                "' -frames:v 1 -f rawvideo -pix_fmt rgba -y /dev/null >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
}
BENCHMARK(BM_FfmpegFrameSeek)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
