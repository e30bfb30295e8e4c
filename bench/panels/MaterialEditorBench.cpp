// The Material Editor on a Fresnel material with three colour layers in each of its ten channels: showing it
// (every layer's RGB, Alpha and preview thumbnails and every channel's composite) beside the same 36 x 32 shader
// evaluations and composites done by a plain loop over the model, switching between two materials that look alike
// and between two whose every layer differs; and a 60-step drag of the Highlight Sharpness
// slider, in milliseconds per step against the 16.7 of a frame, with the library files written counted.
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "foundation/BlendMode.h"
#include "panels/materials/VellMaterialChannelKinds.h"
#include "panels/materials/VellMaterialPanel.h"
#include "scene/SceneX.h"
#include "shading/MaterialChannel.h"
#include "shading/MaterialX.h"
#include "shading/ShaderColor.h"
#include "toolkit/ovControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kLayers = 3;
constexpr int kDragSteps = 60;
constexpr int kWidth = 36, kHeight = 32;
constexpr int kSpecularRow = static_cast<int>(VellMaterialPanel::kFirstRow) + static_cast<int>(MaterialX::kSpecular);

MaterialX* fresnelMaterial(SceneX* scene, const char* name, float shift) {
    auto* material = new MaterialX(scene, name);
    material->setMaterialStyle(MaterialX::kFresnel);
    const int modes[kLayers] = {kBlendScreen, kBlendMultiply, kBlendNormal};
    for (int c = 0; c < MaterialX::kChannelCount; ++c)
        for (int i = 0; i < kLayers; ++i) {
            ShaderBlock layer;
            layer.blendingStyle = modes[i];
            layer.blendingAmount = i == 0 ? 0.5 : 1.0;
            auto* rgb = new ShaderColor();
            rgb->setColor(RGBAColor{0.2f + 0.1f * i + shift, 0.5f, 0.9f - 0.2f * i, 0.8f});
            layer.setRgbShader(rgb);
            auto* alpha = new ShaderColor();
            alpha->setColor(RGBAColor{0.7f - shift, 0.7f - shift, 0.7f - shift, 1.0f});
            layer.setAlphaShader(alpha);
            material->channel(c)->appendLayer(&layer);
        }
    return material;
}

// An application with its panels on the default scene and two binned Fresnel materials to switch between, alike or
// differing in every layer's colour and coverage.
struct EditorScene {
    explicit EditorScene(bool differing = false) {
        registerMemberKinds();
        folder = benchscratch::path("material-editor");
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.sceneManager().ensureSceneSetup();
        app.frameManager()->buildPanels(false, 1280, 1024);
        panel = dynamic_cast<VellMaterialPanel*>(app.frameManager()->findPanel(VellMaterialPanel::kPanelKind));
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        for (int i = 0; i < 2; ++i) {
            swatches[i] = materials.addHiddenSwatch(
                fresnelMaterial(scene.get(), i == 0 ? "Bench A" : "Bench B", differing && i == 1 ? 0.1f : 0.0f));
            materials.list().add(swatches[i], VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        }
        panel->refreshFromModel();
        panel->loadMaterial(swatches[0]);
    }
    ~EditorScene() {
        app.frameManager()->destroyPanels();
        // The swatches' members live in the bench's scene, which goes before the application.
        app.swatchLibraries()->releaseRecords();
        app.sceneManager().setCurrentScene(nullptr);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    std::string folder;
    VellMaterialPanel* panel = nullptr;
    VellMaterialStyle* swatches[2] = {};
    int shown = 0;
};

// The plain loop: every layer's three pictures and every channel's composite, straight from the model.
float plainThumbnails(const MaterialX& material) {
    float sum = 0;
    RGBAColor rgb[kLayers][kHeight][kWidth], alpha[kLayers][kHeight][kWidth];
    for (int c = 0; c < MaterialX::kChannelCount; ++c) {
        const MaterialChannel& channel = *material.channel(c);
        for (int i = 0; i < kLayers; ++i) {
            const ShaderBlock& layer = *channel.layerAt(i);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const double u = x / 35.0, v = 1.0 - y / 31.0;
                    RGBAColor& colour = rgb[i][y][x];
                    layer.rgbShader()->evaluate(colour, false, u, v, u, v, 0.0, true);
                    colour.premultiply();
                    RGBAColor& cover = alpha[i][y][x];
                    layer.alphaShader()->evaluate(cover, true, u, v, u, v, 0.0, true);
                    cover.premultiply();
                }
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                RGBAColor accumulator{1, 1, 1, 1};
                for (int i = kLayers - 1; i >= 0; --i) {
                    const ShaderBlock& layer = *channel.layerAt(i);
                    RGBAColor pixel = rgb[i][y][x];
                    pixel.a = alpha[i][y][x].r * static_cast<float>(layer.blendingAmount);
                    // As the channel's picture is made: without its base colour the bottom layer is the background.
                    if (i == kLayers - 1 && !channel.usesBaseColor())
                        accumulator = pixel;
                    else
                        pixel.compositeOnto(layer.blendingStyle, accumulator);
                }
                accumulator.premultiply();
                sum += accumulator.r;
            }
    }
    return sum;
}

int filesIn(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) ++count;
    return count;
}

void showMaterialsVsPlainThumbnails(benchmark::State& state, bool differing) {
    EditorScene editor(differing);
    pairedtiming::runPaired(
        state,
        [&] {
            editor.shown = 1 - editor.shown;
            return pairedtiming::secondsOf([&] { editor.panel->loadMaterial(editor.swatches[editor.shown]); });
        },
        [&] {
            volatile float sink = 0;
            const MaterialX& material = *editor.swatches[editor.shown]->material();
            return pairedtiming::secondsOf([&] { sink = plainThumbnails(material); });
        },
        31);
}

void BM_ShowFresnelMaterialVsPlainThumbnails(benchmark::State& state) {
    showMaterialsVsPlainThumbnails(state, false);
}
BENCHMARK(BM_ShowFresnelMaterialVsPlainThumbnails)->Iterations(1);

void BM_ShowDifferingFresnelMaterialVsPlainThumbnails(benchmark::State& state) {
    showMaterialsVsPlainThumbnails(state, true);
}
BENCHMARK(BM_ShowDifferingFresnelMaterialVsPlainThumbnails)->Iterations(1);

void BM_SharpnessDragOf60Steps(benchmark::State& state) {
    EditorScene editor;
    auto* row = dynamic_cast<VellMaterialChannelDoubleSlider*>(editor.panel->row(MaterialX::kSpecular));
    const std::string library = editor.folder;
    double seconds = 0;
    int written = 0;
    for (auto _ : state) {
        editor.panel->flushPendingWrites();
        std::filesystem::remove_all(library + "/Orvalis");
        const int before = filesIn(library);
        seconds = pairedtiming::secondsOf([&] {
            editor.panel->sendCommand(kSpecularRow, -12345, ovControl::kNotifyKind);
            for (int step = 0; step < kDragSteps; ++step) {
                row->setSliderValue(0, 80.0 - step);
                editor.panel->sendCommand(kSpecularRow, 2, ovControl::kNotifyKind);
            }
        });
        written = filesIn(library) - before;
        // The release: the idle pass writes the gesture's files.
        editor.panel->onIdle();
    }
    state.counters["ms_per_step"] = 1e3 * seconds / kDragSteps;
    state.counters["frame_ms"] = 16.7;
    state.counters["files_during_drag"] = written;
    state.counters["files_after_release"] = filesIn(library);
}
BENCHMARK(BM_SharpnessDragOf60Steps)->Iterations(1);

} // namespace
