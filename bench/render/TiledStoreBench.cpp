// The tiled pixel store filling and reading a float picture four times larger than its memory limit, beside a
// plain sequential write and read of a file of the same size in the same temporary folder, in MB/s.
#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "bench/support/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr int kSide = 2048; // 64 MB of float pixels
constexpr size_t kPictureBytes = static_cast<size_t>(kSide) * kSide * 16;
constexpr size_t kLimit = kPictureBytes / 4;

void BM_TiledStoreFillAndRead(benchmark::State& state) {
    std::vector<RGBAColor> row(kSide);
    for (auto _ : state) {
        ImageBuffer image(kSide, kSide, ImageBuffer::kFloat, nullptr, kLimit);
        image.fill(RGBAColor{0.25f, 0.5f, 0.75f, 1.0f});
        float sum = 0.0f;
        for (int y = 0; y < kSide; ++y) {
            image.store()->readRowFloat(y, row.data());
            sum += row[static_cast<size_t>(y)].g;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPictureBytes) * 2);
}

void BM_PlainFileWriteAndRead(benchmark::State& state) {
    const std::string pattern = benchscratch::path("plain-XXXXXX");
    std::vector<char> block(1 << 20, 7);
    for (auto _ : state) {
        std::string name = pattern;
        const int file = mkstemp(name.data());
        for (size_t done = 0; done < kPictureBytes; done += block.size())
            benchmark::DoNotOptimize(write(file, block.data(), block.size()));
        lseek(file, 0, SEEK_SET);
        for (size_t done = 0; done < kPictureBytes; done += block.size())
            benchmark::DoNotOptimize(read(file, block.data(), block.size()));
        close(file);
        unlink(name.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPictureBytes) * 2);
}

} // namespace

BENCHMARK(BM_TiledStoreFillAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileWriteAndRead)->Unit(benchmark::kMillisecond);
