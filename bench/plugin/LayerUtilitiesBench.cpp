// The effect's host-layer tools inside the test host beside the host calls they cannot avoid, measured in pairs in
// one run (PairedTiming.h): spreading 1,000 selected layers in depth beside the same stream reads and writes made
// directly (aim: ratio at most 1.2), and a 10,000-vertex mask read into a profile beside reading its vertices
// alone (aim: ratio at most 2).
#include "../support/PairedTiming.h"

#include "extrude/ProfileI.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/layer_utilities/DepthDistribution.h"
#include "plugin/effect/layer_utilities/LayerOutlines.h"
#include "plugin/effect/layer_utilities/LayerStreams.h"
#include "scene/SceneX.h"
#include "testhost/TestHost.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace hostsdk;

namespace {

constexpr int kLayers = 1000;
constexpr int kMaskVertices = 10000;
constexpr int kPluginId = 5;
// A pair takes about two milliseconds, so a process sharing the core lands in a few of them: the median of five
// followed it, that of 31 keeps to the pairs it left alone.
constexpr int kDepthSpreadPairs = 31;

HostLayerH layerHandle(int index) {
    return reinterpret_cast<HostLayerH>(static_cast<uintptr_t>(index) + 1);
}

void BM_DepthSpreadBesideItsStreamCalls(benchmark::State& state) {
    Composition comp;
    for (int i = 0; i < kLayers; ++i) {
        CompositionLayer layer;
        layer.name = "Card " + std::to_string(i);
        layer.threeD = true;
        layer.streams[kLayerStreamPosition] = {320.0, 240.0, 0.0};
        comp.layers.push_back(layer);
        comp.selection.push_back(i);
    }
    TestHost host(effectMain, comp);
    host.layerState().reportAfterTools = false;
    const HostBasicSuite basic{host.callData().suites, &host};
    constexpr int32_t kReadStreams[] = {kLayerStreamAnchor,    kLayerStreamPosition,  kLayerStreamRotationX,
                                        kLayerStreamRotationY, kLayerStreamRotationZ, kLayerStreamOrientation,
                                        kLayerStreamScale,     kLayerStreamPosition};
    pairedtiming::runPaired(
        state,
        [&] {
            host.journal().clear();
            return pairedtiming::secondsOf([&] {
                distributeLayersInDepth(basic, kPluginId, nullptr, 300.0, "Even Spread - Selection Order", false);
            });
        },
        [&] {
            host.journal().clear();
            return pairedtiming::secondsOf([&] {
                LayerSuiteHandler suites(basic);
                for (int i = 0; i < kLayers; ++i) {
                    const HostTime now = layerCurrentTime(suites, layerHandle(i));
                    Vector3 last;
                    for (const int32_t stream : kReadStreams)
                        last = readLayerStream(suites, kPluginId, layerHandle(i), stream, now);
                    writeLayerStream(suites, kPluginId, layerHandle(i), kLayerStreamPosition,
                                     last + Vector3{0.0, 0.0, 0.3 * i});
                }
            });
        },
        kDepthSpreadPairs);
}
BENCHMARK(BM_DepthSpreadBesideItsStreamCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MaskIntoProfileBesideItsVertexReads(benchmark::State& state) {
    CompositionLayer layer;
    layer.name = "Mask";
    layer.sourceWidth = 1000;
    layer.sourceHeight = 1000;
    CompositionLayer::Path mask;
    for (int i = 0; i < kMaskVertices; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / kMaskVertices;
        mask.vertices.push_back({500 + 400 * std::cos(a), 500 + 400 * std::sin(a), -1.0, 1.0, 1.0, -1.0});
    }
    layer.masks.push_back(mask);
    Composition comp;
    comp.layers.push_back(layer);
    TestHost host(effectMain, comp);
    const HostCallData* inData = &host.callData();
    const auto outline = reinterpret_cast<HostMaskOutlineH>(uintptr_t{0x73000000});
    pairedtiming::runPaired(
        state,
        [&] {
            host.journal().clear();
            SceneX scene("bench");
            auto* profile = new ProfileI(&scene, "Mask");
            return pairedtiming::secondsOf([&] {
                readLayerOutlinesIntoProfile(inData, kPluginId, layerHandle(0), HostTime{0, 2400}, *profile, 0, 0);
            });
        },
        [&] {
            host.journal().clear();
            return pairedtiming::secondsOf([&] {
                LayerSuiteHandler suites(inData);
                double sum = 0.0;
                for (int i = 0; i <= kMaskVertices; ++i) {
                    HostPathVertex v;
                    if (suites.maskOutlines().vertex(suites.ref(), outline, i, &v) == 0) sum += v.x + v.inY;
                }
                benchmark::DoNotOptimize(sum);
            });
        },
        5);
}
BENCHMARK(BM_MaskIntoProfileBesideItsVertexReads)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
