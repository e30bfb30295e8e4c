// The shader parameter dialog's preview of the cloudy noise (62,500 evaluations and the picture) beside the same
// 62,500 evaluations alone writing floats, in randomly ordered pairs on one core (the ratio should stay near 1:
// the picture costs little beside the shader); and one change of the Complexity slider in the dialog (the rows
// read, the shader rebuilt, the preview drawn again), against the 16 ms of a frame of a drag.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/PairedTiming.h"
#include "panels/VellShaderDialog.h"
#include "shading/ShaderNoisePerlin.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovSlider.h"

namespace {

constexpr int kSize = VellShaderDialog::kPreviewSize;
constexpr int kComplexityRow = 9;
const ovRect kOffScreen(-10000, -10000, -9515, -9400);

void BM_CloudyPreviewVsEvaluationsAlone(benchmark::State& state) {
    ShaderNoisePerlin cloudy;
    VellShaderParamRows rows;
    VellShaderDialog dialog(kOffScreen, "Cloudy Noise Editor", &cloudy, &rows, nullptr, 3);
    std::vector<float> floats(static_cast<size_t>(kSize) * kSize * 4);
    const auto own = [&] {
        return pairedtiming::secondsOf([&] {
            dialog.renderPreview();
            benchmark::DoNotOptimize(dialog.preview()->pixelAddress(0, 0));
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            float* out = floats.data();
            for (int i = 0; i < kSize; ++i) {
                const double v = 1.0 - i / double(kSize - 1);
                for (int j = 0; j < kSize; ++j, out += 4) {
                    const double u = j / double(kSize - 1);
                    RGBAColor c;
                    cloudy.evaluate(c, false, u, v, u, v, 0.0, false);
                    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                }
            }
            benchmark::DoNotOptimize(floats.data());
        });
    };
    pairedtiming::runPaired(state, own, peer, 15);
}

void BM_ComplexitySliderChange(benchmark::State& state) {
    ShaderNoisePerlin cloudy;
    VellShaderParamRows rows = cloudy.editorRows();
    VellShaderDialog dialog(kOffScreen, "Cloudy Noise Editor", &cloudy, &rows, nullptr, 3);
    auto* complexity = static_cast<ovSlider*>(dialog.rowControl(kComplexityRow));
    int step = 0;
    for (auto _ : state) {
        complexity->setValue(2 + step++ % 15);
        dialog.sendCommand(dialog.rowFirstId(kComplexityRow), 0, ovControl::kNotifyKind);
        benchmark::DoNotOptimize(dialog.preview()->pixelAddress(0, 0));
    }
    state.counters["frame_ms"] = 16.0;
}

} // namespace

BENCHMARK(BM_CloudyPreviewVsEvaluationsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComplexitySliderChange)->Unit(benchmark::kMillisecond);
