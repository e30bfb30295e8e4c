// The work memory of one Gaussian blur of a 3840 x 2160 float picture (the anti-alias softness of a 4K frame),
// as the peak of the bytes allocated during the blur beyond what was allocated before it, beside the picture's
// own size. This program replaces the global allocation functions to count live bytes.
#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Bytes now held through the operator new forms below, counted at each block's usable size; memory
// taken by calling malloc directly stays out. Both counters are atomic so that threads allocating
// at once lose no update.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* counted(std::size_t size) {
    // A request for zero bytes still takes one, since operator new must return a non-null pointer
    // and malloc(0) may return null.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    // fetch_add returns the total before this block, so the block's size is added again to get the
    // total that includes it.
    const long long now = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block))) +
                          static_cast<long long>(malloc_usable_size(block));
    long long peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {}
    return block;
}

void uncounted(void* block) {
    if (block == nullptr) return;
    // The size has to be read before free, while the block is still valid.
    liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

ImageBuffer makeFrame(int width, int height) {
    ImageBuffer image(width, height, ImageBuffer::kFloat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 3840 x 2160 the opaque box covers x 641 to 3199 and y 721 to 1439; alpha drops
            // straight to 0 outside it.
            const bool title = std::abs(x - width / 2) < width / 3 && std::abs(y - height / 2) < height / 6;
            image.setPixel(x, y, RGBAColor{(x % 97) / 96.0f, (y % 89) / 88.0f, 0.5f, title ? 1.0f : 0.0f});
        }
    return image;
}

void BM_GaussianBlurMemory4K(benchmark::State& state) {
    const int width = 3840, height = 2160;
    const double pictureMB = double(width) * height * sizeof(RGBAColor) / (1024.0 * 1024.0);
    double extraMB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ImageBuffer image = makeFrame(width, height);
        const long long before = liveBytes.load();
        // Lowering the peak to the live total once the picture exists keeps the picture and its
        // making out of the blur's figure.
        peakBytes.store(before);
        state.ResumeTiming();
        gaussianBlur(image, static_cast<float>(state.range(0)), nullptr);
        extraMB = std::max(extraMB, double(peakBytes.load() - before) / (1024.0 * 1024.0));
    }
    state.counters["picture_MB"] = pictureMB;
    state.counters["blur_extra_MB"] = extraMB;
    state.counters["extra_per_picture"] = extraMB / pictureMB;
}

} // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms report failure as null, so the exception from counted must not leave them.
    try {
        return counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    uncounted(block);
}
void operator delete[](void* block) noexcept {
    uncounted(block);
}
// The passed size is ignored: uncounted asks malloc for the same usable size that counted added.
void operator delete(void* block, std::size_t) noexcept {
    uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    uncounted(block);
}

BENCHMARK(BM_GaussianBlurMemory4K)->Arg(2)->Arg(6)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);
