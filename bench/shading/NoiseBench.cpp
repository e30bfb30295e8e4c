// Samples per second of the cloudy (8 octaves) and cellular noise shaders on one thread and on many, beside a
// plain textbook Perlin noise with the same octaves as the floor of what a sample can cost.
//
//   build/bench/shading/shading_bench --benchmark_filter=Noise
// Compare items_per_second of Cloudy/1 with PlainPerlinFloor/1, and Cloudy/15 with 15 x Cloudy/1 for the
// parallel efficiency.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>

#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"

namespace {

constexpr int kSide = 512;
constexpr int kOctaves = 8;

// Ken Perlin's improved noise in 2D, single precision: the floor for one octave of lattice gradient noise.
class PlainPerlin {
public:
    PlainPerlin() {
        std::iota(p_, p_ + 256, 0);
        std::shuffle(p_, p_ + 256, std::mt19937(50));
        for (int i = 0; i < 256; ++i) p_[256 + i] = p_[i];
    }

    float noise(float x, float y) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255;
        x -= fx, y -= fy;
        const float u = fade(x), v = fade(y);
        const int a = p_[X] + Y, b = p_[X + 1] + Y;
        return lerp(v, lerp(u, grad(p_[a], x, y), grad(p_[b], x - 1, y)),
                    lerp(u, grad(p_[a + 1], x, y - 1), grad(p_[b + 1], x - 1, y - 1)));
    }

    float fractal(float x, float y) const {
        float sum = 0.0f, w = 1.0f;
        for (int o = 0; o < kOctaves; ++o) {
            sum += w * noise(x, y);
            x *= 2.0f, y *= 2.0f, w *= 0.5f;
        }
        return sum;
    }

private:
    static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static float lerp(float t, float a, float b) { return a + t * (b - a); }
    static float grad(int h, float x, float y) { return ((h & 1) ? -x : x) + ((h & 2) ? -y : y); }

    int p_[512];
};

template <class Sample>
void sampleGrid(benchmark::State& state, Sample&& sample) {
    const int threads = static_cast<int>(state.range(0));
    double checksum = 0.0;
    for (auto _ : state) {
        double sum = 0.0;
#pragma omp parallel for num_threads(threads) schedule(static, 8) reduction(+ : sum)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) sum += sample(double(x) / kSide, double(y) / kSide);
        checksum += sum;
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Cloudy(benchmark::State& state) {
    ShaderNoisePerlin shader;
    PerlinNoiseSettings settings = shader.settings();
    settings.complexity = kOctaves;
    shader.setSettings(settings);
    sampleGrid(state, [&](double u, double v) {
        RGBAColor c;
        return shader.evaluate(c, false, u, v, u, v, 0.0, false).r;
    });
}

void Cellular(benchmark::State& state) {
    ShaderNoiseWorley shader;
    sampleGrid(state, [&](double u, double v) {
        RGBAColor c;
        return shader.evaluate(c, false, u, v, u, v, 0.0, false).r;
    });
}

void PlainPerlinFloor(benchmark::State& state) {
    const PlainPerlin noise;
    sampleGrid(state, [&](double u, double v) {
        const float o = (noise.fractal(float(u * 5.0), float(v * 5.0)) + 1.0f) * 0.5f;
        return std::clamp(o, 0.0f, 1.0f);
    });
}

} // namespace

BENCHMARK(Cloudy)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Cellular)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainPerlinFloor)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
