// A serial core (the importer inside its host) renders on the calling thread alone: no worker thread starts,
// every bucket reports its progress in turn, and the picture is the threaded render's.
#include "foundation/SerialCore.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>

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

} // namespace
