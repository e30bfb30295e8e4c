// Motion blur of the render command: a plug that leaves the blur to the command gets the mean of its samples,
// the effect's own plug (which blurs inside its renderer) takes one sample. The mean is worked out by numpy.
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/KinemoraPlug.h"
#include "render/image/ImageBuffer.h"
#include "shading/Camera.h"
#include "tests/plugin/EffectHostFixture.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchPath.h"

#include <cstring>
#include <fstream>
#include <utility>

using namespace effecttest;

namespace {

// The pictures each render of an instance made and the host times they were made at.
struct SampleLog {
    std::vector<int64_t> times;
    std::vector<std::vector<float>> pictures;
    int width = 0, height = 0;
    // Whether every picture carried a shadow plane for the composite.
    bool shadowPlanes = true;
};

// The effect's plug, recording its samples; `ownBlur` off makes it a plug that leaves its blur to the render
// command, as a plug of mode 1 built on the base class does.
class RecordingPlug : public KinemoraPlug {
public:
    RecordingPlug(int mode, bool ownBlur, SampleLog& log) : KinemoraPlug(mode), ownBlur_(ownBlur), log_(log) {}
    bool rendersOwnMotionBlur() const override { return ownBlur_; }
    std::unique_ptr<ImageBuffer> renderFrame(bool software) override {
        std::unique_ptr<ImageBuffer> picture = KinemoraPlug::renderFrame(software);
        log_.times.push_back(commandContext().inData->currentTime);
        log_.shadowPlanes = log_.shadowPlanes && picture && picture->auxPlane() != nullptr;
        if (picture && picture->format() == ImageBuffer::kFloat && picture->pixelData() != nullptr) {
            const auto* floats = static_cast<const float*>(picture->pixelData());
            log_.width = picture->width();
            log_.height = picture->height();
            log_.pictures.emplace_back(floats, floats + static_cast<size_t>(log_.width) * log_.height * 4);
        }
        return picture;
    }

private:
    bool ownBlur_;
    SampleLog& log_;
};

// Puts the recording plug into the library for one test.
struct RecordingPlugs {
    SampleLog log;
    RecordingPlug* made = nullptr;
    explicit RecordingPlugs(bool ownBlur) {
        effectLibraryState().makePlug = [this, ownBlur](int mode) {
            made = new RecordingPlug(mode, ownBlur, log);
            return made;
        };
    }
    ~RecordingPlugs() { effectLibraryState().makePlug = nullptr; }
    RecordingPlugs(const RecordingPlugs&) = delete;
    RecordingPlugs& operator=(const RecordingPlugs&) = delete;
};

// The project's motion-blur pass count, set as the user sets it in the application.
void setBlurPasses(OrvalisPlug& plug, int passes) {
    OrvalisApp::setInstance(plug.plugApp());
    plug.plugApp()->trackManager().setMotionBlurPasses(passes);
    OrvalisApp::setInstance(nullptr);
}

void writeFloats(const std::string& path, const std::vector<float>& values) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 4));
}

struct SampleCase {
    bool ownBlur;
    int32_t shutterDegrees;
    int32_t quality;
    std::vector<int64_t> times; // frame 12 is host time 1200, a frame 100
};

TEST(EffectMotionBlur, OnlyAPlugThatLeavesItsBlurToTheCommandTakesSamplesAcrossTheShutter) {
    const SampleCase cases[] = {
        {false, 180, 1, {1200, 1212, 1225, 1237}}, // i x 180/360 / 4 of a frame, cut
        {true, 180, 1, {1200}},                    // the effect's own plug blurs inside its renderer
        {false, 0, 1, {1200}},
        {false, 180, 0, {1200}}, // draft quality
    };
    for (const SampleCase& c : cases) {
        RecordingPlugs plugs(c.ownBlur);
        auto host = makeHost();
        openTitle(*host);
        ASSERT_NE(plugs.made, nullptr);
        setBlurPasses(*plugs.made, 4);
        host->callData().shutterAngle = c.shutterDegrees << 16;
        host->callData().quality = c.quality;
        plugs.log.times.clear();
        ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
        EXPECT_EQ(plugs.log.times, c.times) << c.ownBlur << " " << c.shutterDegrees << " " << c.quality;
        EXPECT_TRUE(plugs.log.shadowPlanes);
        ASSERT_EQ(host->sequenceSetdown(), 0);
        ASSERT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
}

// The title seen through a composition camera that moves sideways at frame 13.
Composition movingCameraComposition() {
    Composition composition = titleComposition();
    composition.layers.front().params[2] = 1.0; // Use Comp Camera
    CompositionLayer camera;
    camera.name = "Camera 1";
    camera.kind = "camera";
    camera.streams[11] = {800.0}; // zoom
    for (const auto& [frame, x] : {std::pair{0, 320.0}, std::pair{13, 360.0}}) {
        CompositionLayer::MatrixKey key;
        const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 240, -800, 1};
        key.frame = frame;
        std::memcpy(key.m, matrix, sizeof matrix);
        camera.matrices.push_back(key);
    }
    composition.layers.push_back(camera);
    return composition;
}

TEST(EffectMotionBlur, TheOutputIsTheMeanOfTheSampleRenders) {
    RecordingPlugs plugs(false);
    auto host = std::make_unique<TestHost>(effectMain, movingCameraComposition());
    host->setRenderEngine(true);
    openTitle(*host);
    ASSERT_NE(plugs.made, nullptr);
    setBlurPasses(*plugs.made, 4);
    // A shutter of two frames: samples at frames 12, 12.5, 13 and 13.5, two before the camera moves, two after.
    host->callData().shutterAngle = 720 << 16;
    plugs.log.pictures.clear();
    ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
    ASSERT_EQ(plugs.log.pictures.size(), 4u);
    const hostsdk::HostWorld& world = host->output();
    ASSERT_EQ(world.width, plugs.log.width);
    ASSERT_EQ(world.height, plugs.log.height);
    EXPECT_EQ(plugs.log.times, (std::vector<int64_t>{1200, 1250, 1300, 1350}));
    // The title moves across the shutter: the mean is no single sample.
    EXPECT_NE(plugs.log.pictures.front(), plugs.log.pictures.back());
    ScratchPath samples("blur-samples", ".f32"), output("blur-output", ".u8");
    std::vector<float> all;
    for (const std::vector<float>& picture : plugs.log.pictures) all.insert(all.end(), picture.begin(), picture.end());
    writeFloats(samples.str(), all);
    {
        std::ofstream out(output.str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(outputRows(*host).data()),
                  static_cast<std::streamsize>(outputRows(*host).size()));
    }
    const std::string answer = commandOutput(
        "/usr/bin/python3 " KINEMORA_SOURCE_DIR "/tests/plugin/blur_mean_oracle.py " + std::to_string(world.width) +
        " " + std::to_string(world.height) + " " + samples.str() + " " + output.str());
    ASSERT_FALSE(answer.empty()) << "numpy gave no answer";
    EXPECT_LE(std::stoi(answer), 1) << answer;
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

TEST(EffectMotionBlur, TheEffectsOwnBlurLooksThroughTheCompositionCameraPassByPass) {
    const struct {
        int32_t shutterDegrees;
        int passes;
        bool compCamera;
        int transforms;
    } cases[] = {{720, 4, true, 4}, {0, 4, true, 0}, {720, 1, true, 0}, {720, 4, false, 0}};
    for (const auto& c : cases) {
        RecordingPlugs plugs(true);
        Composition composition = movingCameraComposition();
        composition.layers.front().params[2] = c.compCamera ? 1.0 : 0.0;
        auto host = std::make_unique<TestHost>(effectMain, composition);
        host->setRenderEngine(true);
        openTitle(*host);
        ASSERT_NE(plugs.made, nullptr);
        setBlurPasses(*plugs.made, c.passes);
        host->callData().shutterAngle = c.shutterDegrees << 16;
        ASSERT_EQ(host->render(12), 0) << host->reply().returnMessage;
        EXPECT_EQ(plugs.log.times.size(), 1u) << "the renderer blurs, the command takes one sample";
        const Camera* camera = plugs.made->plugApp()->sceneManager().sceneCamera();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->motionTransforms().count(), c.transforms) << c.shutterDegrees << " " << c.passes;
        if (c.transforms > 0) {
            // A two-frame shutter over four passes: frames 12, 12.5, 13 and 13.5; the camera moves at 13.
            auto expected = [&](double x) {
                Matrix4 hostMatrix;
                const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 240, -800, 1};
                std::memcpy(hostMatrix.m, m, sizeof m);
                return convertHostMatrix(hostMatrix, composition.width, composition.height, 1.0);
            };
            for (int k = 0; k < 4; ++k) {
                const Matrix4 want = expected(k < 2 ? 320.0 : 360.0);
                const Matrix4& got = camera->motionTransforms()[k].matrix();
                for (int r = 0; r < 4; ++r)
                    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got.m[r][i], want.m[r][i], 1e-9) << k << r << i;
            }
            // The renderer put the camera back where the frame's first pass saw it.
            const Matrix4 still = expected(320.0);
            for (int r = 0; r < 4; ++r)
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR(const_cast<Camera*>(camera)->transform().matrix().m[r][i], still.m[r][i], 1e-9);
        }
        ASSERT_EQ(host->sequenceSetdown(), 0);
        ASSERT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
}

} // namespace
