// A serial core (the importer inside its host) renders on the calling thread alone: no worker thread starts,
// every bucket reports its progress in turn, and the picture is the threaded render's.
#include "foundation/BusyCursor.h"
#include "foundation/SerialCore.h"
#include "render/raster/ShadowMap.h"
#include "render/SoftwareFramePass.h"
#include "render/SoftwareImagePass.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

int taskCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

// A box over a ground, lit by a shadowing spot: a shadow pass and a colour pass.
struct LitBox {
    LitBox() {
        new CameraX(&scene, "dflt_cam");
        auto* material = new MaterialX(&scene, "defaultMtl");
        material->setBaseColor(1, 1, 1, 1);
        ObjectP::createPlaneObject(&scene, "Ground", 40, 40, 0);
        ObjectP* box = ObjectP::createCubeObject(&scene, "Box", 4, 4, 4);
        box->transform().setTranslate(Vector3{0, 0, 6});
        auto* spot = new LightX(&scene, "Spot");
        spot->setType(Light::kSpot);
        spot->setConeAngles(0, 50, 60);
        spot->setCastsShadows(true);
        spot->DAGNode::transform().setTranslate(Vector3{-10, 0, 30});
        state.viewWidth = state.frameWidth = 96;
        state.viewHeight = state.frameHeight = 96;
        state.quality.antiAliasFactor = 2;
        state.quality.renderShadows = true;
        state.quality.shadowQuality = 256;
        state.quality.renderThreadCount = 8;
    }
    std::unique_ptr<ImageBuffer> render() {
        auto image = std::make_unique<ImageBuffer>(96, 96, ImageBuffer::kFloat);
        EXPECT_EQ(renderSceneSoftware(image.get(), &scene, state), 0);
        return image;
    }
    SceneX scene;
    ViewDisplayState state;
};

// Where and how the progress callback was called.
struct ProgressProbe {
    std::thread::id caller = std::this_thread::get_id();
    bool otherThread = false;
    int mostTasks = 0;
    std::map<int, std::set<int>> bucketsByTotal;
    static void poll(void* context, int done, int total) {
        auto* probe = static_cast<ProgressProbe*>(context);
        if (std::this_thread::get_id() != probe->caller) probe->otherThread = true;
        probe->mostTasks = std::max(probe->mostTasks, taskCount());
        if (total > 0) probe->bucketsByTotal[total].insert(done);
    }
};

TEST(SerialCoreRenderTest, ASerialCoreRendersOnTheCallingThreadAloneAndEveryBucketReports) {
    LitBox threaded;
    const auto reference = threaded.render();

    setSerialCore(true);
    LitBox serial;
    ProgressProbe probe;
    const int tasksBefore = taskCount();
    setRenderPollCallback(&ProgressProbe::poll, &probe);
    const auto image = serial.render();
    setRenderPollCallback(nullptr, nullptr);
    setSerialCore(false);

    EXPECT_FALSE(probe.otherThread);
    EXPECT_LE(probe.mostTasks, tasksBefore);
    ASSERT_FALSE(probe.bucketsByTotal.empty());
    // In turn on one thread, each bucket of each pass reports: every index below the count shows.
    for (const auto& [total, buckets] : probe.bucketsByTotal) {
        if (total < 2) continue;
        EXPECT_EQ(static_cast<int>(buckets.size()), total) << total;
    }
    const size_t bytes = size_t(96) * 96 * 4 * sizeof(float);
    EXPECT_EQ(std::memcmp(reference->pixelData(), image->pixelData(), bytes), 0);
}

// Stops the render at the first row of the second bucket and notes every bucket that reported after it.
struct AbortProbe {
    bool stopped = false;
    std::set<int> bucketsAfterStop;
    static void poll(void* context, int done, int total) {
        auto* probe = static_cast<AbortProbe*>(context);
        if (total <= 0) return;
        if (probe->stopped) {
            probe->bucketsAfterStop.insert(done);
        } else if (done == 1) {
            probe->stopped = true;
            setRenderAbort(true, 0);
        }
    }
};

TEST(SerialCoreRenderTest, AStopInTheSecondBucketEndsTheColourPassBeforeTheThird) {
    setSerialCore(true);
    LitBox serial;
    serial.state.quality.renderShadows = false;
    AbortProbe probe;
    setRenderPollCallback(&AbortProbe::poll, &probe);
    auto image = std::make_unique<ImageBuffer>(96, 96, ImageBuffer::kFloat);
    const int result = renderSceneSoftware(image.get(), &serial.scene, serial.state);
    setRenderPollCallback(nullptr, nullptr);
    setRenderAbort(false, 0);
    setSerialCore(false);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(probe.stopped);
    for (int bucket : probe.bucketsAfterStop) EXPECT_LT(bucket, 2) << "bucket " << bucket << " ran after the stop";
}

// The pixels of a 2048 x 3 render stopped at the first row of its second bucket.
std::vector<float> pixelsOfAStoppedRender(bool depthOfField) {
    setSerialCore(true);
    LitBox serial;
    serial.state.viewWidth = serial.state.frameWidth = 2048;
    serial.state.viewHeight = serial.state.frameHeight = 3;
    serial.state.quality.antiAliasFactor = 1;
    serial.state.quality.renderShadows = false;
    auto* camera = dynamic_cast<Camera*>(serial.scene.cameraAt(0));
    EXPECT_NE(camera, nullptr);
    if (camera != nullptr) {
        camera->setDepthOfField(depthOfField);
        camera->setFocusDistance(5.0);
        camera->setFocusBlur(Camera::kLargestFocusBlur);
    }
    AbortProbe probe;
    setRenderPollCallback(&AbortProbe::poll, &probe);
    ImageBuffer image(2048, 3, ImageBuffer::kFloat);
    const int result = renderSceneSoftware(&image, &serial.scene, serial.state);
    setRenderPollCallback(nullptr, nullptr);
    setRenderAbort(false, 0);
    setSerialCore(false);
    EXPECT_EQ(result, -1);
    std::vector<float> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2048; ++x) {
            RGBAColor color;
            image.getPixel(x, y, color);
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        }
    return pixels;
}

// A stop inside the colour pass skips the depth-of-field step: what the first bucket drew stays unblurred.
TEST(SerialCoreRenderTest, AStopInTheColourPassSkipsTheDepthOfField) {
    const std::vector<float> sharp = pixelsOfAStoppedRender(false);
    const std::vector<float> withFocus = pixelsOfAStoppedRender(true);
    EXPECT_TRUE(std::any_of(sharp.begin(), sharp.end(), [](float v) { return v != 0.0f; }));
    EXPECT_EQ(sharp, withFocus);
}

// Every progress call of a pass, in order.
struct ProgressCalls {
    std::vector<std::pair<int, int>> calls;
    static void poll(void* context, int done, int total) {
        static_cast<ProgressCalls*>(context)->calls.emplace_back(done, total);
    }
};

std::vector<std::pair<int, int>> expectedCalls(int buckets, int rows, bool zeroAfterBucket) {
    std::vector<std::pair<int, int>> calls;
    for (int b = 0; b < buckets; ++b) {
        for (int r = 0; r < rows; ++r) calls.emplace_back(b, buckets);
        calls.push_back(zeroAfterBucket ? std::pair{0, 0} : std::pair{b, buckets});
    }
    return calls;
}

int cursorSteps = 0;

// A picture 2048 wide and 3 high is four buckets of three rows: the colour pass reports before each row and after
// each bucket, 12 + 4 times, and steps the wait cursor before each bucket and each row.
TEST(SerialCoreRenderTest, FourBucketsOfThreeRowsReportTwelvePlusFourTimesAndStepTheCursorByRows) {
    setSerialCore(true);
    LitBox serial;
    serial.state.viewWidth = serial.state.frameWidth = 2048;
    serial.state.viewHeight = serial.state.frameHeight = 3;
    serial.state.quality.antiAliasFactor = 1;
    serial.state.quality.renderShadows = false;
    serial.state.showBusyCursor = true;
    ImageBuffer image(2048, 3, ImageBuffer::kFloat);
    SoftwareFrameLights frame;
    ASSERT_EQ(prepareFrameLights(frame, &serial.scene, serial.state, nullptr), 0);
    FrameWork work;
    work.image = &image;
    work.scene = &serial.scene;
    work.state = serial.state;
    work.lights = &frame.lights;
    ProgressCalls progress;
    setRenderAbort(false, 0);
    setRenderPollCallback(&ProgressCalls::poll, &progress);
    cursorSteps = 0;
    installCursorHook([](int resource) {
        if (resource >= 0) ++cursorSteps;
    });
    const int result = renderSceneBuckets(work);
    installCursorHook(nullptr);
    setRenderPollCallback(nullptr, nullptr);
    setSerialCore(false);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(progress.calls, expectedCalls(4, 3, false));
    // Two steps while the pass is set up, then 4 buckets and 12 rows.
    EXPECT_EQ(cursorSteps, 2 + 4 + 12);
}

// The depth pass of a 64-pixel map seeing surfaces all over is four buckets of 16 rows: (bucket, 4) before each row, (0, 0) after each bucket.
TEST(SerialCoreRenderTest, TheDepthPassReportsEveryRowOfEveryBucketAndZeroAfterEach) {
    setSerialCore(true);
    LitBox serial;
    serial.state.quality.shadowQuality = 64;
    // A ground wider than the light's cone fills every bucket of the map (empty buckets are not handed out).
    ObjectP::createPlaneObject(&serial.scene, "Wide ground", 2000, 2000, 0);
    auto* spot = dynamic_cast<LightX*>(serial.scene.lightAt(0));
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->updateDirection(), 0);
    ProgressCalls progress;
    setRenderAbort(false, 0);
    setRenderPollCallback(&ProgressCalls::poll, &progress);
    std::unique_ptr<ShadowMap> map(buildShadowMap(&serial.scene, spot, serial.state));
    setRenderPollCallback(nullptr, nullptr);
    setSerialCore(false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(progress.calls, expectedCalls(4, 16, true));
}

} // namespace
