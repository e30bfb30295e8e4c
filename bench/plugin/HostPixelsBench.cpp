// The effect's pixel stages at 1920 x 1080 beside the plainest code that moves the same pixels, measured in pairs
// in one run (PairedTiming.h):
//  - the copy of a rendered picture into the host's output world, in each of its three formats, beside a memcpy
//    of the output's bytes (aim: ratio at most 4);
//  - a host layer fetched into a picture at offsets 0 and 0.37 (a wrapped bilinear shift), beside a loop that
//    only converts the layer's bytes to floats (aim: ratio at most 1.5).
#include "../support/PairedTiming.h"

#include "platform/hostsdk/HostSuites.h"
#include "plugin/effect/OrvalisPlug.h"
#include "plugin/effect/WorldToImage.h"
#include "render/image/ImageBuffer.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace hostsdk;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct BenchWorld {
    std::vector<unsigned char> bytes;
    HostWorld world;
    explicit BenchWorld(PixelFormat format) {
        world.width = kWidth;
        world.height = kHeight;
        world.format = format;
        world.rowBytes = static_cast<int64_t>(kWidth) * bytesPerPixel(format);
        bytes.resize(static_cast<size_t>(world.rowBytes) * kHeight);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 % 251);
        if (format == PixelFormat::Argb32f) {
            auto* floats = reinterpret_cast<float*>(bytes.data());
            for (size_t i = 0; i < bytes.size() / 4; ++i) floats[i] = static_cast<float>(i % 97) / 97.0f;
        }
        world.data = bytes.data();
    }
};

// A host of one smart render: its output world and the world suite that names the output's format.
thread_local HostWorld* benchOutput = nullptr;
int getPixelFormat(const HostWorld* world, PixelFormat* format) {
    *format = world->format;
    return 0;
}
const WorldSuiteV2 kWorlds{getPixelFormat};
int acquire(void*, const char*, int32_t, const void** suite) {
    *suite = &kWorlds;
    return 0;
}
int release(void*, const char*, int32_t) {
    return 0;
}
const HostSuiteBroker kBroker{acquire, release};
int checkoutLayer(void*, int32_t, int32_t, const HostRenderRequest*, int64_t, int64_t, uint32_t, HostCheckoutResult*) {
    return 0;
}
int checkoutLayerPixels(void*, int32_t, HostWorld** world) {
    *world = nullptr;
    return 0;
}
int checkin(void*, int32_t) {
    return 0;
}
int checkoutOutput(void*, HostWorld** world) {
    *world = benchOutput;
    return 0;
}

void BM_CopyToOutputBesideMemcpy(benchmark::State& state) {
    const auto format = static_cast<PixelFormat>(state.range(0));
    BenchWorld output(format);
    benchOutput = &output.world;
    ImageBuffer picture(kWidth, kHeight, ImageBuffer::kFloat);
    picture.fill(RGBAColor{0.25f, 0.5f, 0.75f, 1.0f});
    HostCallData inData;
    inData.suites = &kBroker;
    HostReply reply;
    HostPreRenderExtra preRender;
    preRender.checkoutLayer = checkoutLayer;
    HostSmartRenderExtra smartRender{checkoutLayerPixels, checkin, checkoutOutput};
    OrvalisPlug plug(1);
    CommandContext context;
    context.inData = &inData;
    context.outData = &reply;
    context.extra = &preRender;
    plug.setCommandContext(context);
    plug.smartPreRender();
    context.extra = &smartRender;
    plug.setCommandContext(context);
    std::vector<unsigned char> copy(output.bytes.size());
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { plug.copyFrameToOutput(&picture, false); }); },
        [&] {
            return pairedtiming::secondsOf([&] {
                std::memcpy(copy.data(), output.bytes.data(), copy.size());
                benchmark::DoNotOptimize(copy.data());
            });
        },
        5);
    benchOutput = nullptr;
}
BENCHMARK(BM_CopyToOutputBesideMemcpy)
    ->Arg(static_cast<int>(PixelFormat::Argb8))
    ->Arg(static_cast<int>(PixelFormat::Argb16))
    ->Arg(static_cast<int>(PixelFormat::Argb32f))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_FetchLayerBesideConversion(benchmark::State& state) {
    const double offset = state.range(0) / 100.0;
    BenchWorld layer(PixelFormat::Argb8);
    std::vector<float> floats(static_cast<size_t>(kWidth) * kHeight * 4);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                std::unique_ptr<ImageBuffer> image =
                    copyWorldToImage(layer.world, PixelFormat::Argb8, "|ExtMap1", offset, offset, false);
                benchmark::DoNotOptimize(image.get());
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (int y = 0; y < kHeight; ++y) {
                    const unsigned char* row = layer.bytes.data() + y * layer.world.rowBytes;
                    float* out = &floats[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4];
                    for (int x = 0; x < kWidth * 4; x += 4) {
                        out[x] = row[x + 1] * (1.0f / 255.0f);
                        out[x + 1] = row[x + 2] * (1.0f / 255.0f);
                        out[x + 2] = row[x + 3] * (1.0f / 255.0f);
                        out[x + 3] = row[x] * (1.0f / 255.0f);
                    }
                }
                benchmark::DoNotOptimize(floats.data());
            });
        },
        5);
}
BENCHMARK(BM_FetchLayerBesideConversion)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
