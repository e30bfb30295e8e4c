// Render Movie's own share of a movie: frames of the title at 1280 x 720, anti-alias 3 with shadows, rendered by
// the software road and appended to a QuickTime movie in the Animation codec with their alpha (as Render Movie
// writes them: ARGB rows, one sample a frame, the index at the end), beside the renderer alone saving the same
// frames as PNG pictures. Both are timed in pairs of random order on one core; the aim is a ratio of 1.1 or less.
#include "TitleScene.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"

#include "document/MemberKinds.h"
#include "platform/movie/MovieSettings.h"
#include "platform/movie/MovieWriter.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"
#include "shading/MapTextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 4;

// The title scene and its renderer, made once for both sides.
struct MovieDesk {
    MovieDesk() {
        registerMemberKinds();
        MapTextureCache::install(&cache);
        title = titletest::buildTitleScene();
        if (title) display = titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, kWidth, kHeight);
    }
    ~MovieDesk() {
        cache.clear(false);
        MapTextureCache::install(nullptr);
    }
    std::unique_ptr<ImageBuffer> frame() { return renderer.renderFrame(title->scene, display); }

    TextureCacheGL cache;
    std::unique_ptr<titletest::TitleScene> title;
    VellSceneRenderer renderer;
    ViewDisplayState display;
};

// The frames into one movie, as Render Movie's output writes them.
double movieRun(MovieDesk& desk, const std::string& path) {
    return pairedtiming::secondsOf([&] {
        MovieSettings settings;
        settings.codec = MovieSettings::kAnimation;
        MovieWriter writer;
        if (!writer.open(path.c_str(), kWidth, kHeight, settings)) return;
        std::vector<uint8_t> bytes(static_cast<size_t>(kWidth) * kHeight * 4);
        for (int k = 0; k < kFrames; ++k) {
            std::unique_ptr<ImageBuffer> picture = desk.frame();
            if (!picture) return;
            picture->writeARGB(bytes.data(), 0);
            if (!writer.writeFrame(bytes.data(), kWidth * 4)) return;
        }
        writer.finish();
    });
}

// The same frames, each saved as a PNG picture with its alpha.
double picturesRun(MovieDesk& desk, const std::string& folder) {
    return pairedtiming::secondsOf([&] {
        for (int k = 0; k < kFrames; ++k) {
            std::unique_ptr<ImageBuffer> picture = desk.frame();
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%04d.png", k);
            if (!picture || picture->saveFile((folder + name).c_str(), true) != 0) return;
        }
    });
}

void BM_MovieBesidePictures(benchmark::State& state) {
    if (!MovieWriter::isAvailable()) {
        state.SkipWithError("this build writes no movies");
        return;
    }
    MovieDesk desk;
    if (!desk.title) {
        state.SkipWithError("DejaVu Sans Bold is not installed");
        return;
    }
    const std::string folder = benchscratch::folder();
    pairedtiming::runPaired(
        state, [&] { return movieRun(desk, folder + "/title.mov"); }, [&] { return picturesRun(desk, folder); }, 3);
    state.counters["frames"] = kFrames;
}

} // namespace

BENCHMARK(BM_MovieBesidePictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
