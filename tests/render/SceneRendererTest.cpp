// The scene renderer's final frames: the road of each render method, motion-blur sub-frames and fields at
// their times, stops and failures, the frame put back afterwards, background compositing, and two renders on
// two threads that never stop each other. A stand-in software pass paints the time it is rendered at, so the
// picture tells which sub-frames were averaged.
#include "render/image/ImageBuffer.h"
#include "render/raster/ParallelRegion.h"
#include "animation/VellTrackManager.h"
#include "render/gl/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MapTextureCache.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The track manager's time as the tests see it: every time the scene is evaluated at is recorded.
struct RecordingTracks {
    VellTrackManager manager;
    std::vector<double> timesSet;
    RecordingTracks() {
        manager.setEvaluation([this](double frame) { timesSet.push_back(frame); });
        manager.storeCurrentFrame(10.0);
        setApplicationTrackManager(&manager);
    }
    ~RecordingTracks() { setApplicationTrackManager(nullptr); }
    double currentFrame() const { return manager.currentFrame(); }
};

// What the stand-in pass sees: the clock and the times of its renders, on the rendering thread.
thread_local std::vector<double>* renderedTimes = nullptr;
thread_local int stopAtRender = -1;
thread_local bool throwInPass = false;
thread_local bool failInPass = false;

// Paints every pixel with (time - 10, 0, 0, 1): the average of the sub-frames is the mean of their offsets.
int paintTimePass(ImageBuffer* picture, SceneX*, const ViewDisplayState&) {
    VellTrackManager* tracks = applicationTrackManager();
    const double time = tracks ? tracks->currentFrame() : 0.0;
    if (renderedTimes) {
        if (static_cast<int>(renderedTimes->size()) == stopAtRender) setRenderAbort(true, 0);
        renderedTimes->push_back(time);
    }
    if (throwInPass) throw std::runtime_error("lost");
    if (failInPass) return -1;
    picture->fill(RGBAColor{static_cast<float>(time - 10.0), 0.0f, 0.0f, 1.0f});
    return pollRenderAbort(0, 0) ? -1 : 0;
}

// Paints every pixel with the x of the scene camera's place: the average tells where the passes looked from.
int paintCameraPlacePass(ImageBuffer* picture, SceneX* scene, const ViewDisplayState&) {
    auto* camera = dynamic_cast<Camera*>(scene->cameraAt(0));
    const double x = camera != nullptr ? camera->transform().translate().x : -1.0;
    picture->fill(RGBAColor{static_cast<float>(x), 0.0f, 0.0f, 1.0f});
    return 0;
}

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.setSoftwarePass(paintTimePass);
        renderedTimes = &times;
        stopAtRender = -1;
        throwInPass = failInPass = false;
        setRenderAbort(0, 0);
        state.viewWidth = 4;
        state.viewHeight = 4;
        state.unpremultiplyResult = false;
        state.quality.motionBlurPasses = 1;
    }
    void TearDown() override {
        renderedTimes = nullptr;
        setRenderAbort(0, 0);
    }
    float red(const ImageBuffer& picture, int row) const {
        return static_cast<const RGBAColor*>(picture.pixelData())[row * picture.width()].r;
    }

    SceneX scene;
    RecordingTracks tracks;
    std::vector<double> times;
    VellSceneRenderer renderer;
    ViewDisplayState state;
};

TEST_F(SceneRendererTest, SoftwareAndHiddenLineTakeTheSoftwareRoad) {
    for (int method : {1, 3}) {
        times.clear();
        state.renderMethod = method;
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
        ASSERT_NE(picture, nullptr) << method;
        EXPECT_EQ(picture->width(), 4);
        EXPECT_EQ(times.size(), 1u) << method;
    }
}

TEST_F(SceneRendererTest, OtherMethodsTakeTheOpenGLRoad) {
    // A scene without a camera: the OpenGL road cannot draw it, and that fails the render; an empty picture
    // is never returned as a finished frame.
    for (int method : {2, 4, 0, 7}) {
        times.clear();
        state.renderMethod = method;
        EXPECT_THROW(renderer.renderFrame(scene, state), SceneRenderError) << method;
        EXPECT_TRUE(times.empty()) << method;
    }
}

TEST_F(SceneRendererTest, MotionBlurAveragesSubFramesAtTheirTimes) {
    state.quality.motionBlurPasses = 3;
    state.quality.motionBlurShutter = 0.5;
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[0], 10.0);
    EXPECT_DOUBLE_EQ(times[1], 10.0 + 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(times[2], 10.0 + 1.0 / 3.0);
    // Each sub-frame weighs one third.
    EXPECT_NEAR(red(*picture, 0), (0.0 + 1.0 / 6.0 + 1.0 / 3.0) / 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
}

TEST_F(SceneRendererTest, ACameraWithMotionTransformsLooksFromEachPassesPlace) {
    // The scene's time moves the camera nowhere; its motion transforms place it at x = 0.1, 0.2, 0.4, 0.8 for the
    // four passes (the average keeps values at most 1). Without them every pass sees x = 0.1.
    auto* camera = new CameraX(&scene, "dflt_cam");
    camera->setMode(Camera::kTransform);
    camera->transform().setTranslate(Vector3(0.1, 0.0, 0.0));
    renderer.setSoftwarePass(paintCameraPlacePass);
    state.quality.motionBlurPasses = 4;
    state.quality.motionBlurShutter = 0.5;
    std::unique_ptr<ImageBuffer> still = renderer.renderFrame(scene, state);
    ASSERT_NE(still, nullptr);
    EXPECT_FLOAT_EQ(red(*still, 0), 0.1f);
    for (double x : {0.1, 0.2, 0.4, 0.8}) {
        Transform place = camera->transform();
        place.setTranslate(Vector3(x, 0.0, 0.0));
        camera->motionTransforms().append(place);
    }
    std::unique_ptr<ImageBuffer> blurred = renderer.renderFrame(scene, state);
    ASSERT_NE(blurred, nullptr);
    EXPECT_NEAR(red(*blurred, 0), (0.1 + 0.2 + 0.4 + 0.8) / 4.0, 1e-6);
    // The camera stands where the first pass saw it.
    EXPECT_DOUBLE_EQ(camera->transform().translate().x, 0.1);
    // A camera that places itself from its own values is not moved by them.
    camera->setMode(Camera::kOrbit);
    const double orbitX = camera->transform().translate().x;
    blurred = renderer.renderFrame(scene, state);
    ASSERT_NE(blurred, nullptr);
    EXPECT_NEAR(red(*blurred, 0), orbitX, 1e-6);
}

TEST_F(SceneRendererTest, OnePassOrNoShutterRendersOnce) {
    struct Case {
        int passes;
        double shutter;
    } cases[] = {{1, 0.5}, {4, 0.0}, {0, 1.0}};
    for (const Case& c : cases) {
        times.clear();
        state.quality.motionBlurPasses = c.passes;
        state.quality.motionBlurShutter = c.shutter;
        ASSERT_NE(renderer.renderFrame(scene, state), nullptr);
        EXPECT_EQ(times.size(), 1u) << c.passes << " " << c.shutter;
    }
}

TEST_F(SceneRendererTest, FieldsInterleaveTheFrameAndHalfAFrameLater) {
    // Lower fields first (6): odd rows from the frame time, even rows half a frame later; 5 swaps them.
    struct Case {
        int fields;
        float row0, row1;
    } cases[] = {{6, 0.5f, 0.0f}, {5, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        times.clear();
        state.renderFields = c.fields;
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_DOUBLE_EQ(times[1], 10.5);
        EXPECT_FLOAT_EQ(red(*picture, 0), c.row0) << c.fields;
        EXPECT_FLOAT_EQ(red(*picture, 1), c.row1) << c.fields;
        EXPECT_FLOAT_EQ(red(*picture, 2), c.row0) << c.fields;
        EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
    }
}

TEST_F(SceneRendererTest, SecondFieldHasItsOwnSubFrames) {
    state.renderFields = 6;
    state.quality.motionBlurPasses = 3;
    state.quality.motionBlurShutter = 0.5;
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
    ASSERT_NE(picture, nullptr);
    const double expected[] = {10.0, 10.0 + 1.0 / 6.0, 10.0 + 1.0 / 3.0, 10.5, 10.5 + 1.0 / 6.0, 10.5 + 1.0 / 3.0};
    ASSERT_EQ(times.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(times[i], expected[i], 1e-12) << i;
    EXPECT_NEAR(red(*picture, 1), 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(red(*picture, 0), 0.5 + 1.0 / 6.0, 1e-6);
    EXPECT_EQ(tracks.timesSet.back(), 10.5 + 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
}

TEST_F(SceneRendererTest, EscapeDuringTheSecondSubFrameGivesNoPicture) {
    state.quality.motionBlurPasses = 3;
    state.quality.motionBlurShutter = 0.5;
    stopAtRender = 1;
    EXPECT_EQ(renderer.renderFrame(scene, state), nullptr);
    EXPECT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
}

TEST_F(SceneRendererTest, DriverFailuresFailTheFrame) {
    // A driver that throws, and one that gives up without a stop request, are failures: no picture passes for
    // a finished or a stopped frame (the sanitizer build sees the picture freed on the way out).
    for (bool throws : {true, false}) {
        throwInPass = throws;
        failInPass = !throws;
        state.quality.motionBlurPasses = 2;
        state.quality.motionBlurShutter = 1.0;
        state.renderFields = 5;
        times.clear();
        EXPECT_THROW(renderer.renderFrame(scene, state), SceneRenderError) << throws;
        EXPECT_EQ(times.size(), 1u) << "no sub-frame after a failure";
        EXPECT_DOUBLE_EQ(tracks.currentFrame(), 10.0);
    }
}

TEST_F(SceneRendererTest, EmptyPictureCannotBeMade) {
    state.viewWidth = 0;
    EXPECT_THROW(renderer.renderFrame(scene, state), SceneRenderError);
}

TEST_F(SceneRendererTest, ARenderBeyondTheLargestPictureIsRefusedByItsSize) {
    for (double side : {100000.0, 1e30}) {
        state.viewWidth = state.viewHeight = side;
        try {
            renderer.renderFrame(scene, state);
            ADD_FAILURE() << side;
        } catch (const SceneRenderError& error) {
            EXPECT_NE(std::string(error.what()).find("larger than the largest picture allowed"), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(times.empty());
    }
}

TEST_F(SceneRendererTest, PreviewsWithoutAWindowMakeNoRenderContext) {
    renderer.makeSharedContextCurrent(nullptr);
    auto draw = [](ViewDisplayState&) { return 0; };
    EXPECT_EQ(renderer.drawProfileViewer(nullptr, nullptr, nullptr, state, draw), -1);
    EXPECT_EQ(renderer.drawLightingViewer(nullptr, nullptr, nullptr, state, draw), -1);
    renderer.releaseViewerLists(nullptr, nullptr);
    EXPECT_EQ(renderer.renderContext(), nullptr);
    renderer.releaseRenderContext();
    EXPECT_EQ(renderer.renderContext(), nullptr);
}

TEST_F(SceneRendererTest, CompositeOverTheBackgroundColour) {
    struct PaintHalf {
        static int pass(ImageBuffer* picture, SceneX*, const ViewDisplayState&) {
            picture->fill(RGBAColor{0.4f, 0.2f, 0.0f, 0.5f});
            return 0;
        }
    };
    renderer.setSoftwarePass(PaintHalf::pass);
    state.setBackgroundColor(RGBAColor{0.2f, 0.2f, 0.2f, 1.0f});
    state.ignoreAlphaMask = false;
    std::unique_ptr<ImageBuffer> kept = renderer.renderFrame(scene, state);
    EXPECT_FLOAT_EQ(static_cast<RGBAColor*>(kept->pixelData())->a, 0.5f);
    state.ignoreAlphaMask = true;
    std::unique_ptr<ImageBuffer> flat = renderer.renderFrame(scene, state);
    const RGBAColor& c = *static_cast<RGBAColor*>(flat->pixelData());
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    EXPECT_FLOAT_EQ(c.b, 0.1f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

int paintHalfCover(ImageBuffer* picture, SceneX*, const ViewDisplayState&) {
    picture->fill(RGBAColor{0.4f, 0.2f, 0.0f, 0.5f});
    return 0;
}

TEST_F(SceneRendererTest, CompositeOverTheBackgroundPicture) {
    // The scene's background picture under a half-covered frame: an opaque grey keeps the frame's alpha at 1;
    // a half-transparent grey gives alpha 0.75 and the colour divided by it, unless the frame is composited
    // over the background colour as well. A picture of another size is sampled by area, whose averages are
    // premultiplied: half of the grey lies under the frame. A straight-alpha render divides the colour once.
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    renderer.setSoftwarePass(paintHalfCover);
    struct Case {
        float mapAlpha;
        int mapSize;
        bool overColour;
        bool straight;
        RGBAColor expected;
    } cases[] = {{1.0f, 4, false, false, {0.5f, 0.3f, 0.1f, 1.0f}},
                 {0.5f, 4, false, false, {0.6667f, 0.4f, 0.1333f, 0.75f}},
                 {0.5f, 2, false, false, {0.6f, 0.3333f, 0.0667f, 0.75f}},
                 {0.5f, 4, true, false, {0.5f, 0.3f, 0.1f, 1.0f}},
                 {1.0f, 4, false, true, {0.5f, 0.3f, 0.1f, 1.0f}},
                 {0.5f, 4, false, true, {0.6667f, 0.4f, 0.1333f, 0.75f}},
                 {0.5f, 4, true, true, {0.5f, 0.3f, 0.1f, 1.0f}}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "background" + std::to_string(n++) + ".png";
        ImageBuffer grey(c.mapSize, c.mapSize, ImageBuffer::kFloat);
        grey.fill(RGBAColor{0.2f, 0.2f, 0.2f, c.mapAlpha});
        ASSERT_EQ(grey.saveFile(path.c_str(), true), 0);
        SceneX withMap;
        auto* map = new ImageMap(&withMap, "defaultBGImageMap");
        map->setImagePath(path.c_str());
        state.backgroundPictureReady = true;
        state.ignoreAlphaMask = c.overColour;
        state.unpremultiplyResult = c.straight;
        state.setBackgroundColor(RGBAColor{0.2f, 0.2f, 0.2f, 1.0f});
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(withMap, state);
        ASSERT_NE(picture, nullptr);
        const RGBAColor& p = static_cast<const RGBAColor*>(picture->pixelData())[5];
        EXPECT_NEAR(p.r, c.expected.r, 0.01) << n;
        EXPECT_NEAR(p.g, c.expected.g, 0.01) << n;
        EXPECT_NEAR(p.b, c.expected.b, 0.01) << n;
        EXPECT_NEAR(p.a, c.expected.a, 0.01) << n;
        EXPECT_TRUE(c.expected.a == 1.0f || picture->hasTransparency()) << n;
        std::remove(path.c_str());
    }
    cache.clear(false);
    MapTextureCache::install(nullptr);
}

// The memory the texture cache keeps from entries let go of, for entries replacing them during a render, is
// freed when the render ends, also when it fails.
TEST_F(SceneRendererTest, ARenderEndsWithTheTextureCachesKeptMemoryFreed) {
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    const std::string path = ::testing::TempDir() + "kept" + std::to_string(::getpid()) + ".png";
    ImageBuffer grey(8, 8, ImageBuffer::kFloat);
    grey.fill(RGBAColor{0.2f, 0.4f, 0.6f, 1.0f});
    ASSERT_EQ(grey.saveFile(path.c_str(), false), 0);
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        auto* map = new ImageMap(&scene, "Let go");
        map->setImagePath(path.c_str());
        ASSERT_NE(cache.textureFor(map, 0.0, true, true), nullptr);
        delete map->imageFile();
        delete map;
        ASSERT_GT(cache.spareMemoryBytes(), 0u);
        throwInPass = throws;
        if (throws)
            EXPECT_THROW(renderer.renderFrame(scene, state), SceneRenderError);
        else
            EXPECT_NE(renderer.renderFrame(scene, state), nullptr);
        EXPECT_EQ(cache.spareMemoryBytes(), 0u);
    }
    throwInPass = false;
    std::remove(path.c_str());
    MapTextureCache::install(nullptr);
}

// Two renders on two threads, each with its own renderer (two effect instances): the first is stopped while
// the second runs, and the second finishes.
std::atomic<int> stage{0};

void waitFor(int value) {
    while (stage.load() < value) std::this_thread::yield();
}

std::atomic<int> workersSeeingTheStop{0};
std::atomic<int> workersOfTheStoppedRender{0};

int stoppedPass(ImageBuffer*, SceneX*, const ViewDisplayState&) {
    waitFor(1); // the other render is under way
    setRenderAbort(true, 0);
    auto worker = [] {
        workersOfTheStoppedRender.fetch_add(1);
        if (renderAborted()) workersSeeingTheStop.fetch_add(1);
    };
    runParallelRegion(worker);
    stage.store(2);
    return pollRenderAbort(0, 0) ? -1 : 0;
}

int runningPass(ImageBuffer* picture, SceneX*, const ViewDisplayState&) {
    stage.store(1);
    waitFor(2); // the other render has been stopped
    picture->fill(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    // Every worker of this render's parallel regions reads this render's flag, raised on the other thread.
    bool workersStopped = false;
    auto worker = [&workersStopped] {
        if (renderAborted()) {
#pragma omp atomic write
            workersStopped = true;
        }
    };
    runParallelRegion(worker);
    return pollRenderAbort(0, 0) || workersStopped ? -1 : 0;
}

TEST(SceneRendererThreads, TwoRendersDoNotStopEachOther) {
    stage.store(0);
    bool stoppedGavePicture = true, runningGavePicture = false;
    auto render = [](VellSceneRenderer::SoftwarePass pass, bool& gavePicture) {
        SceneX scene;
        VellSceneRenderer renderer;
        renderer.setSoftwarePass(pass);
        ViewDisplayState state;
        state.viewWidth = state.viewHeight = 8;
        state.quality.motionBlurPasses = 1;
        setRenderAbort(0, 0);
        gavePicture = renderer.renderFrame(scene, state) != nullptr;
    };
    std::thread first(render, stoppedPass, std::ref(stoppedGavePicture));
    std::thread second(render, runningPass, std::ref(runningGavePicture));
    first.join();
    second.join();
    EXPECT_FALSE(stoppedGavePicture);
    EXPECT_TRUE(runningGavePicture);
    // Every worker of the stopped render saw its stop.
    EXPECT_GT(workersOfTheStoppedRender.load(), 0);
    EXPECT_EQ(workersSeeingTheStop.load(), workersOfTheStoppedRender.load());
}

} // namespace
