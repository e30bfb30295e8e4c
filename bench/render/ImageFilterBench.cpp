// The finishing passes on a 1-megapixel picture in milliseconds: the Gaussian blur at radius 6 and 20, the
// soft blur, the outer glow and the depth-of-field scatter at radius 20 (on a quarter-megapixel picture),
// beside scipy.ndimage's gaussian_filter of the same four channels at the same spread, timed in Python in the
// same run.
#include "render/raster/DepthOfField.h"
#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"
#include "render/image/ImageGlow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

ImageBuffer makePicture(int side) {
    ImageBuffer image(side, side, ImageBuffer::kFloat);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool shape = std::abs(x - side / 2) < side / 4 && std::abs(y - side / 2) < side / 3;
            image.setPixel(x, y, RGBAColor{(x % 97) / 96.0f, (y % 89) / 88.0f, 0.5f, shape ? 1.0f : 0.0f});
        }
    return image;
}

const ImageBuffer& picture() {
    static const ImageBuffer image = makePicture(1024);
    return image;
}

void BM_GaussianBlur(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ImageBuffer image(picture());
        state.ResumeTiming();
        gaussianBlur(image, static_cast<float>(state.range(0)), nullptr);
    }
}

void BM_SoftBlur(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ImageBuffer image(picture());
        state.ResumeTiming();
        softBlur(image, static_cast<float>(state.range(0)), nullptr, 15);
    }
}

void BM_OuterGlow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ImageBuffer image(picture());
        state.ResumeTiming();
        outerGlow(image, static_cast<float>(state.range(0)), nullptr, false, nullptr);
    }
}

void BM_DepthOfFieldQuarterMegapixel(benchmark::State& state) {
    static const ImageBuffer source = makePicture(512);
    for (auto _ : state) {
        auto result = depthOfFieldScatter(source, nullptr, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result.get());
    }
}

// scipy's gaussian_filter over the four channels of a 1024 x 1024 float32 picture, sigma R / (2 sqrt(ln 2)) cut
// at the same radius, timed by Python; the time is reported as this benchmark's own.
void BM_ScipyGaussianFilter(benchmark::State& state) {
    const int radius = static_cast<int>(state.range(0));
    const std::string command =
        "/usr/bin/python3 -c \"import time, math, numpy as np; from scipy import ndimage\n"
        "a = np.random.default_rng(1).random((1024, 1024, 4)).astype(np.float32)\n"
        "s = " +
        std::to_string(radius) +
        " / (2 * math.sqrt(math.log(2)))\n"
        "best = 1e9\n"
        "for _ in range(3):\n"
        "    t = time.perf_counter()\n"
        "    for c in range(4): ndimage.gaussian_filter(a[..., c], s, mode='nearest', truncate=" +
        std::to_string(radius) +
        " / s)\n"
        "    best = min(best, time.perf_counter() - t)\n"
        "print(best)\" 2>/dev/null";
    double seconds = -1.0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1.0;
        pclose(pipe);
    }
    if (seconds < 0.0) {
        state.SkipWithError("scipy is not installed");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
}

} // namespace

BENCHMARK(BM_GaussianBlur)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScipyGaussianFilter)->Arg(6)->Arg(20)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftBlur)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuterGlow)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthOfFieldQuarterMegapixel)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
