// What a frame render prepares from the effect's parameters: the layer maps with their offsets, the editor
// background, the text batch, and the clock kept at the host's time; and the documentation button.
#include "animation/VellTrackManager.h"
#include "app/OnlineDocumentation.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/KinemoraPlug.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"
#include "tests/platform/sys/TempHome.h"
#include "tests/plugin/EffectHostFixture.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchPath.h"
#include "testhost/PictureFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

using namespace effecttest;

namespace {

const std::string kLayerMap = std::string(KINEMORA_TEST_DATA) + "/plugin/layer_map.png";

KinemoraPlug* livePlug(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    OrvalisPlug* plug = nullptr;
    if (live.size() == 16) std::memcpy(&plug, live.data() + 8, sizeof plug);
    return dynamic_cast<KinemoraPlug*>(plug);
}

// The title composition with its parameters set and its layer parameters given pictures.
std::unique_ptr<TestHost> hostWith(const std::map<int, double>& params, const std::map<int, std::string>& layers) {
    Composition composition = titleComposition();
    composition.layers.front().params = params;
    composition.layers.front().layerParams = layers;
    auto host = std::make_unique<TestHost>(effectMain, composition);
    host->setRenderEngine(true);
    return host;
}

void openWithParams(TestHost& host) {
    openTitle(host);
    ASSERT_EQ(host.paramsSetup(), 0);
}

void closeHost(TestHost& host) {
    EXPECT_EQ(host.sequenceSetdown(), 0);
    EXPECT_EQ(host.globalSetdown(), 0);
    expectCleanHandles(host);
}

TextureCacheGL* cache() {
    return dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
}

} // namespace

TEST(EffectFramePreparation, AnOffsetRollsTheLayerMapsPicture) {
    // Offset X at 50 shifts map 1 by half its width; map 2 keeps its picture where it is.
    auto host = hostWith({{4, 0.0}, {8, 50.0}}, {{7, kLayerMap}, {10, kLayerMap}});
    openWithParams(*host);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    std::map<std::string, RgbaPicture> handed;
    plug->setLayerPictureObserver([&](const std::string& name, const ImageBuffer& picture) {
        RgbaPicture& copy = handed[name];
        copy.width = picture.width();
        copy.height = picture.height();
        const auto* floats = static_cast<const float*>(picture.pixelData());
        const size_t count = static_cast<size_t>(copy.width) * copy.height * 4;
        for (size_t i = 0; floats != nullptr && i < count; ++i)
            copy.samples.push_back(static_cast<uint16_t>(std::lround(std::clamp(floats[i], 0.0f, 1.0f) * 255.0f)));
    });
    ASSERT_EQ(host->render(0), 0);
    plug->setLayerPictureObserver(nullptr);
    ASSERT_EQ(handed.size(), 2u);
    for (const auto& [name, roll] : {std::pair{std::string("|ExtMap1"), std::string("+32+0")},
                                     std::pair{std::string("|ExtMap2"), std::string("+0+0")}}) {
        ScratchPath expectedPath("layer-map-rolled", ".png");
        commandOutput("convert '" + kLayerMap + "' -roll " + roll + " -flip PNG32:'" + expectedPath.str() + "'");
        RgbaPicture expected;
        ASSERT_TRUE(readPngFile(expectedPath.str(), expected));
        const RgbaPicture& got = handed[name];
        ASSERT_EQ(got.width, expected.width) << name;
        ASSERT_EQ(got.height, expected.height) << name;
        ASSERT_EQ(got.samples.size(), expected.samples.size()) << name;
        int differing = 0;
        for (size_t i = 0; i < expected.samples.size(); ++i)
            differing += std::abs(static_cast<int>(got.samples[i]) - static_cast<int>(expected.samples[i])) > 1;
        EXPECT_EQ(differing, 0) << name;
    }
    // Both maps' pictures are in the cache for the frame; map 3 has none.
    ASSERT_NE(cache(), nullptr);
    EXPECT_NE(cache()->externalTexture(1, false), nullptr);
    EXPECT_EQ(cache()->externalTexture(3, false), nullptr);
    closeHost(*host);
}

// A smart render checks each chosen layer out under its parameter's index at pre-render and fetches that
// layer's pixels, not the input's: its pictures equal the plain render's.
TEST(EffectFramePreparation, ASmartRenderChecksTheLayerMapsOutAndFetchesThem) {
    std::map<std::string, std::vector<float>> handedBy[2];
    for (int smart = 0; smart < 2; ++smart) {
        auto host = hostWith({{4, 0.0}, {8, 25.0}}, {{7, kLayerMap}, {13, kLayerMap}});
        openWithParams(*host);
        host->setSmart(smart == 1);
        KinemoraPlug* plug = livePlug(*host);
        ASSERT_NE(plug, nullptr);
        plug->setLayerPictureObserver([&](const std::string& name, const ImageBuffer& picture) {
            const auto* floats = static_cast<const float*>(picture.pixelData());
            if (floats != nullptr)
                handedBy[smart][name].assign(floats,
                                             floats + static_cast<size_t>(picture.width()) * picture.height() * 4);
        });
        ASSERT_EQ(host->render(0), 0) << host->reply().returnMessage;
        plug->setLayerPictureObserver(nullptr);
        if (smart == 1) {
            EXPECT_EQ(host->checkouts(), (std::vector<int32_t>{100000, 100001, 100002, 7, 13}));
        }
        closeHost(*host);
    }
    ASSERT_EQ(handedBy[1].size(), 2u);
    EXPECT_EQ(handedBy[1], handedBy[0]);
}

// Where GL contexts cannot share textures, every frame starts without the render context of the last one (and
// without its textures and the shared contexts); where they can, the context stays from frame to frame.
TEST(EffectFramePreparation, WithoutContextSharingEachFrameStartsWithoutTheLastFramesContext) {
    for (bool sharing : {true, false}) {
        auto host = hostWith({{4, 0.0}}, {{7, kLayerMap}});
        openWithParams(*host);
        KinemoraPlug* plug = livePlug(*host);
        ASSERT_NE(plug, nullptr);
        // Draft quality renders through OpenGL, which makes the render context.
        host->callData().quality = 0;
        ASSERT_EQ(host->render(0), 0);
        VellSceneRenderer& renderer = plug->plugApp()->sceneManager().sceneRenderer();
        const bool hadContext = renderer.renderContext() != nullptr;
        RenderContextGL::roadFlags().shareFlag = sharing;
        bool contextAtFetch = false;
        plug->setLayerPictureObserver(
            [&](const std::string&, const ImageBuffer&) { contextAtFetch = renderer.renderContext() != nullptr; });
        ASSERT_EQ(host->render(1), 0);
        RenderContextGL::roadFlags().shareFlag = true;
        plug->setLayerPictureObserver(nullptr);
        EXPECT_TRUE(hadContext);
        EXPECT_EQ(contextAtFetch, sharing);
        closeHost(*host);
    }
}

TEST(EffectFramePreparation, TheEditorBackgroundFollowsItsCheckbox) {
    struct Case {
        double load;
        bool linked;
    } cases[] = {{1.0, true}, {0.0, false}};
    for (const Case& c : cases) {
        auto host = hostWith({{4, c.load}}, {{5, kLayerMap}});
        openWithParams(*host);
        ASSERT_EQ(host->render(0), 0);
        KinemoraPlug* plug = livePlug(*host);
        ASSERT_NE(plug, nullptr);
        VellSceneManager& scenes = plug->plugApp()->sceneManager();
        EXPECT_EQ(scenes.renderSettings().backgroundMapLinked, c.linked) << c.load;
        if (c.linked) {
            ASSERT_NE(scenes.backgroundImagePath(), nullptr);
            EXPECT_STREQ(scenes.backgroundImagePath(), "|ExtMapBGMedia");
        }
        // The background's picture belongs to its frame alone.
        EXPECT_EQ(cache()->find("|ExtMapBGMedia"), nullptr);
        closeHost(*host);
    }
}

TEST(EffectFramePreparation, TheBatchSliderPicksABatchWithinItsRange) {
    auto host = hostWith({{38, 2.9}}, {});
    openWithParams(*host);
    ASSERT_EQ(host->render(0), 0);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    TextVariableRows& rows = plug->plugApp()->sceneManager().textVariables();
    EXPECT_EQ(rows.batchNumber(), 2);
    // The value the scene shows already rebuilds nothing.
    EXPECT_FALSE(plug->applyBatchNumber(2.4));
    struct Case {
        double slider;
        int batch;
        bool rebuilt;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 2, false},
        {5000.0, 1000, true},
        {-7.0, 1, true},
        {17.99, 17, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plug->applyBatchNumber(c.slider), c.rebuilt) << c.slider;
        EXPECT_EQ(rows.batchNumber(), c.batch) << c.slider;
    }
    closeHost(*host);
}

TEST(EffectFramePreparation, HostTimeBecomesSceneTime) {
    struct Case {
        int64_t current, step, total;
        uint32_t scale;
        double frame, fps, duration;
    } cases[] = {
        {1200, 100, 4800, 2400, 12.0, 24.0, 48.0},
        {1001 * 5, 1001, 1001 * 300, 30000, 5.0, 30000.0 / 1001.0, 300.0},
        {1200, 0, 4800, 2400, 0.0, 30.0, 0.0},
    };
    for (const Case& c : cases) {
        hostsdk::HostCallData data;
        data.currentTime = c.current;
        data.timeStep = c.step;
        data.totalTime = c.total;
        data.timeScale = c.scale;
        const HostFrameClock clock = hostFrameClock(data);
        EXPECT_DOUBLE_EQ(clock.frame, c.frame);
        EXPECT_DOUBLE_EQ(clock.framesPerSecond, c.fps);
        EXPECT_DOUBLE_EQ(clock.duration, c.duration);
    }
    // Through the interface-update command the application's clock follows the host's.
    auto host = hostWith({}, {});
    openWithParams(*host);
    host->callData().currentTime = 12 * host->callData().timeStep;
    ASSERT_EQ(host->command(hostsdk::kCmdUpdateParamsUI), 0);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    VellTrackManager& tracks = plug->plugApp()->trackManager();
    EXPECT_DOUBLE_EQ(tracks.framesPerSecond(), 24.0);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), tracks.frameStart() + 12.0);
    // The scene's time in seconds, which image maps and the background media show.
    EXPECT_DOUBLE_EQ(tracks.mediaTime(), (tracks.frameStart() + 12.0) / 24.0);
    // The application the effect made has its first state byte cleared; a manager starts with it set.
    EXPECT_EQ(tracks.stateBytes()[0], 0);
    EXPECT_EQ(VellTrackManager().stateBytes()[0], 1);
    host->callData().timeStep = 0;
    ASSERT_EQ(host->command(hostsdk::kCmdUpdateParamsUI), 0);
    EXPECT_DOUBLE_EQ(tracks.framesPerSecond(), 30.0);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), tracks.frameStart());
    host->callData().timeStep = 100;
    closeHost(*host);
}

TEST(EffectFramePreparation, TheDocumentationButtonOpensOnlyAWebAddress) {
    // A stand-in for the user's program for web pages writes down what it was asked to open.
    TempHome home;
    const std::string bin = home.path() + "/bin", log = home.path() + "/opened.txt";
    TempHome::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + log + ".tmp\"\nmv \"" + log +
                                               ".tmp\" \"" + log + "\"\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    auto host = hostWith({}, {});
    openWithParams(*host);
    hostsdk::HostChangedParamExtra changed;
    changed.paramIndex = 40;
    ASSERT_EQ(host->command(hostsdk::kCmdUserChangedParam, &changed), 0);
    std::string opened = "(nothing)";
    for (int i = 0; i < 500 && access(log.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (access(log.c_str(), F_OK) == 0) opened = TempHome::readFile(log);
    EXPECT_EQ(opened.rfind("https://kinemora.org/docs/online_docs/Kinemora_Effect/", 0), 0u) << opened;
    EXPECT_EQ(onlineDocumentationAddress("https://docs.example/", "My Product"),
              onlineDocumentationAddress("https://docs.example/", "My_Product"));
    EXPECT_FALSE(openOnlineDocumentation("file:///etc/passwd"));
    EXPECT_FALSE(openOnlineDocumentation("-x https://a"));
    setenv("PATH", oldPath.c_str(), 1);
    closeHost(*host);
}
