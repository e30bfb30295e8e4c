// Motion-blur accumulation of a 1920 x 1080 float picture: the float accumulation buffer's add of one
// sub-frame and its average written back, each beside a plain loop over the same buffers (a memory-bandwidth
// add, and a scale with the same clamp). Bytes counted: one read of the picture, one read and one write of
// the sums per add; one read of the sums and one write of the picture per average.
#include "render/FloatAccumBuffer.h"

#include "bench/support/PairedTiming.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kFloats = static_cast<size_t>(kWidth) * kHeight * 4;

std::vector<float> subFrame() {
    std::vector<float> pixels(kFloats);
    for (size_t i = 0; i < kFloats; ++i) pixels[i] = static_cast<float>(i % 251) / 251.0f;
    return pixels;
}

void BM_AccumBufferAdd(benchmark::State& state) {
    std::vector<float> pixels = subFrame();
    FloatAccumBuffer sums(kWidth, kHeight, pixels.data());
    for (auto _ : state) {
        sums.addImage(nullptr, FloatAccumBuffer::kAllRows);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFloats * sizeof(float) * 3);
}
BENCHMARK(BM_AccumBufferAdd)->Unit(benchmark::kMillisecond);

void BM_PlainAdd(benchmark::State& state) {
    std::vector<float> pixels = subFrame();
    std::vector<float> sums(kFloats, 0.0f);
    for (auto _ : state) {
        float* sum = sums.data();
        const float* source = pixels.data();
        for (size_t i = 0; i < kFloats; ++i) sum[i] += source[i];
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFloats * sizeof(float) * 3);
}
BENCHMARK(BM_PlainAdd)->Unit(benchmark::kMillisecond);

void BM_AccumBufferAverage(benchmark::State& state) {
    std::vector<float> pixels = subFrame();
    FloatAccumBuffer sums(kWidth, kHeight, pixels.data());
    for (int k = 0; k < 3; ++k) sums.addImage(nullptr, FloatAccumBuffer::kAllRows);
    for (auto _ : state) {
        sums.writeAverage(false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFloats * sizeof(float) * 2);
}
BENCHMARK(BM_AccumBufferAverage)->Unit(benchmark::kMillisecond);

void BM_PlainScale(benchmark::State& state) {
    std::vector<float> pixels = subFrame();
    std::vector<float> sums(kFloats, 1.5f);
    for (auto _ : state) {
        const float* sum = sums.data();
        float* out = pixels.data();
        const float weight = 1.0f / 3.0f;
        for (size_t i = 0; i < kFloats; ++i) {
            const float v = sum[i] * weight;
            out[i] = v < 1.0f ? v : 1.0f;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFloats * sizeof(float) * 2);
}
BENCHMARK(BM_PlainScale)->Unit(benchmark::kMillisecond);

// The add of one sub-frame in pairs with the plain add of the same buffers; GB/s of each from their medians.
void BM_AccumBufferAddVsPlainAdd(benchmark::State& state) {
    std::vector<float> pixels = subFrame();
    FloatAccumBuffer sums(kWidth, kHeight, pixels.data());
    std::vector<float> plainSums(kFloats, 0.0f);
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { sums.addImage(nullptr, FloatAccumBuffer::kAllRows); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                float* sum = plainSums.data();
                const float* source = pixels.data();
                for (size_t i = 0; i < kFloats; ++i) sum[i] += source[i];
                benchmark::ClobberMemory();
            });
        },
        20);
    const double bytes = static_cast<double>(kFloats) * sizeof(float) * 3;
    state.counters["own_GBps"] = bytes / state.counters["own_ms"] / 1e6;
    state.counters["peer_GBps"] = bytes / state.counters["peer_ms"] / 1e6;
}
BENCHMARK(BM_AccumBufferAddVsPlainAdd)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
