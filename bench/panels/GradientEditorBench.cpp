// The gradient editor opening on a library of 200 presets beside loadGradientLibrary of the same folder alone
// (the thumbnails come from the files, so the editor adds little to the reading); and one paint of its 176 x 142
// preview through the gradient manager beside cairo drawing the same linear gradient over the same background,
// in milliseconds per paint against the 16 of a frame while the user drags. Randomly ordered pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/GradientLibrary.h"
#include "document/VellPresetStyle.h"
#include "panels/materials/GradientEditorResources.h"
#include "panels/materials/GradientPicture.h"
#include "panels/materials/VellGradientEditor.h"
#include "shading/Gradient.h"
#include "shading/GradientUnit.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kPresets = 200;
constexpr int kWidth = 176, kHeight = 142;

Gradient benchGradient(int seed) {
    Gradient g;
    g.reset();
    g.interpType = Gradient::kRGB;
    g.colorStops.append(ColorStop(0.0, 65535, (seed * 997) % 65536, 0));
    g.colorStops.append(ColorStop(1.0, 0, 0, 65535));
    g.opacityStops.append(ColorStop(0.0, 65535, 65535, 65535));
    g.opacityStops.append(ColorStop(1.0, 20000, 20000, 20000));
    return g;
}

// A data folder of its own holding the editor's library of 200 presets, written once.
const std::string& benchLibrary() {
    static const std::string folder = [] {
        const std::string path = benchscratch::path("gradient-editor");
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        GradientPresetList list;
        for (int i = 0; i < kPresets; ++i) {
            const std::string name = "Preset " + std::to_string(i);
            auto preset = std::make_unique<VellPresetStyle>(name.c_str(), new Gradient(benchGradient(i)));
            preset->setThumbnail(renderGradientPicture(benchGradient(i), 50, 50, {.samplesPerAxis = 4}).release());
            saveGradientPreset(kEditorGradientFolder, name.c_str(), preset.get(), false, nullptr);
            list.push_back(std::move(preset));
        }
        saveGradientPreset(kEditorGradientFolder, nullptr, nullptr, true, &list);
        return path;
    }();
    return folder;
}

GradientUnit benchUnit() {
    GradientUnit unit;
    unit.gradient = benchGradient(7);
    return unit;
}

void BM_EditorOpeningVsLibraryLoad(benchmark::State& state) {
    benchLibrary();
    const GradientUnit unit = benchUnit();
    const auto own = [&] {
        return pairedtiming::secondsOf([&] {
            VellGradientEditor editor(ovRect(0, 0, 544, 687), "Gradient Editor", -10000, -10000, unit);
            benchmark::DoNotOptimize(editor.presets().size());
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            GradientPresetList presets;
            loadGradientLibrary(kEditorGradientFolder, presets);
            benchmark::DoNotOptimize(presets.size());
        });
    };
    pairedtiming::runPaired(state, own, peer, 7);
}

void BM_PreviewPaintVsCairo(benchmark::State& state) {
    benchLibrary();
    VellGradientEditor editor(ovRect(0, 0, 544, 687), "Gradient Editor", -10000, -10000, benchUnit());
    editor.refreshPreview(true);
    // cairo's side: the same background picture and the linear band the unit's placement gives (angle 0, the
    // start at the top edge and the size the preview's height), drawn into a surface of the preview's size.
    ovPicture background(kPreviewBackgroundPicture);
    cairo_surface_t* under = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = background.pixelAddress(x, y);
            auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(under) +
                                                    y * cairo_image_surface_get_stride(under));
            row[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    cairo_surface_mark_dirty(under);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgba(band, 0.0, 1.0, (7 * 997 % 65536) / 65535.0, 0.0, 1.0);
    cairo_pattern_add_color_stop_rgba(band, 1.0, 0.0, 0.0, 1.0, 20000 / 65535.0);
    const auto own = [&] {
        return pairedtiming::secondsOf([&] {
            editor.renderPreviewPicture();
            benchmark::DoNotOptimize(editor.previewPicture()->pixelAddress(0, 0));
        });
    };
    const auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            cairo_set_source_surface(context, under, 0, 0);
            cairo_paint(context);
            cairo_set_source(context, band);
            cairo_paint(context);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        });
    };
    pairedtiming::runPaired(state, own, peer, 31);
    state.counters["frame_ms"] = 16.0;
    cairo_pattern_destroy(band);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(under);
}

} // namespace

BENCHMARK(BM_EditorOpeningVsLibraryLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PreviewPaintVsCairo)->Unit(benchmark::kMillisecond)->Iterations(3);
