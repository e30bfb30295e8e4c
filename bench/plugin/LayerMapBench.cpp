// A frame's layer maps inside the host beside what the host's layers alone cost, measured in pairs in one run
// (PairedTiming.h): as a frame prepares them, the last frame's host pictures cleared from the texture cache, the
// ten 1920 x 1080 layer maps bound, checked out, converted and handed to the cache, and the scene's maps bound
// for the render, beside checking the ten layers out and converting their bytes to floats in a plain loop (aim:
// ratio at most 1.2). The title's materials show none of the maps.
#include "../support/PairedTiming.h"
#include "../support/ScratchFolder.h"

#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/LayerMaps.h"
#include "plugin/effect/SequenceData.h"
#include "render/gl/TextureCacheGL.h"
#include "testhost/PictureFiles.h"
#include "testhost/TestHost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const std::string kTitleProject = std::string(KINEMORA_SOURCE_DIR) + "/tests/data/plugin/title_640x480.ova";

// A picture with something in every channel, so that no conversion can take a short cut.
bool writeLayerPicture(const std::string& path) {
    RgbaPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.samples.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    for (size_t i = 0; i < picture.samples.size(); ++i) picture.samples[i] = static_cast<uint16_t>((i * 7) % 251);
    return writePngFile(path, picture);
}

void BM_TenLayerMapsBesideTheLayersAlone(benchmark::State& state) {
    benchscratch::ScratchFolder folder;
    const std::string picture = folder.path() + "/layer.png";
    if (!writeLayerPicture(picture)) {
        state.SkipWithError("the layer picture could not be written");
        return;
    }
    Composition comp;
    comp.width = kWidth;
    comp.height = kHeight;
    CompositionLayer layer;
    layer.name = "Title";
    layer.effect = "kinemora";
    layer.project = kTitleProject;
    for (int k = 0; k < effectparam::kLayerMapCount; ++k)
        layer.layerParams[effectparam::kFirstLayerMap + effectparam::kLayerMapStride * k] = picture;
    comp.layers.push_back(layer);
    auto host = std::make_unique<TestHost>(effectMain, comp);
    host->setRenderEngine(true);
    std::string error;
    if (host->globalSetup() != 0 || host->resetupFrom(host->handedOverSequenceData(error)) != 0 ||
        host->paramsSetup() != 0 || host->render(0) != 0) {
        state.SkipWithError("the title project could not be opened");
        return;
    }
    const std::vector<unsigned char> live = host->handles().bytesOf(host->sequenceData());
    auto* plug =
        live.size() == kLiveRecordSize
            ? dynamic_cast<KinemoraPlug*>(LivePlugRegistry::instance().find(liveRecordAddress(live.data())).plug)
            : nullptr;
    if (plug == nullptr) {
        state.SkipWithError("no plug");
        return;
    }
    auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
    SceneX* scene = plug->plugApp() != nullptr ? plug->plugApp()->sceneManager().currentScene() : nullptr;
    if (cache == nullptr || scene == nullptr) {
        state.SkipWithError("no texture cache or scene");
        return;
    }
    CommandContext context;
    context.inData = &host->callData();
    context.params = host->paramArray();
    plug->setCommandContext(context);
    hostsdk::HostCallData* inData = &host->callData();
    bool allLoaded = true;
    std::vector<float> floats(static_cast<size_t>(kWidth) * kHeight * 4);
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                cache->externalClear({.numberedOnly = false, .forgetGL = false, .all = true});
                std::vector<LayerMapEntry> maps;
                plug->bindLayerMaps(maps, false);
                std::vector<bool> loaded;
                plug->fetchLayerMapImages(maps, loaded, -1, false);
                cache->prepareScene(scene, 0.0);
                allLoaded = allLoaded && std::count(loaded.begin(), loaded.end(), true) == effectparam::kLayerMapCount;
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (int k = 0; k < effectparam::kLayerMapCount; ++k) {
                    hostsdk::HostParamDef def;
                    const int index = effectparam::kFirstLayerMap + effectparam::kLayerMapStride * k;
                    inData->utils->checkoutParam(inData->effectRef, index, inData->currentTime, inData->timeStep,
                                                 inData->timeScale, &def);
                    const hostsdk::HostWorld& world = def.layer;
                    float* out = floats.data();
                    for (int y = 0; y < world.height; ++y) {
                        const auto* row = static_cast<const unsigned char*>(world.data) + y * world.rowBytes;
                        for (int x = 0; x < world.width * 4; ++x) *out++ = row[x] * (1.0f / 255.0f);
                    }
                    benchmark::DoNotOptimize(floats.data());
                    inData->utils->checkinParam(inData->effectRef, &def);
                }
            });
        },
        5);
    if (!allLoaded) state.SkipWithError("a layer map was not handed over");
    plug->setCommandContext(CommandContext());
    host->sequenceSetdown();
    host->globalSetdown();
}
BENCHMARK(BM_TenLayerMapsBesideTheLayersAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
