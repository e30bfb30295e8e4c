// The set-up window opened from "Click To Edit": the application's clock and frame range follow the effect's
// layer, the host keeps its live data, and the effect asks for a new render when the window closes. The host
// here is a render engine, whose application has no window to open, so the window closes at once.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "shading/Camera.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/SequenceData.h"
#include "tests/plugin/EffectHostFixture.h"
#include "tests/support/CommandOutput.h"

#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <cstring>
#include <sstream>
#include <utility>

using namespace effecttest;
namespace kw = kinemora::win;

namespace {

const std::string kLayerMap = std::string(KINEMORA_TEST_DATA) + "/plugin/layer_map.png";

KinemoraPlug* livePlug(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    OrvalisPlug* plug = nullptr;
    if (live.size() == 16) std::memcpy(&plug, live.data() + 8, sizeof plug);
    return dynamic_cast<KinemoraPlug*>(plug);
}

std::unique_ptr<TestHost> editorHost(int inPoint, int64_t length) {
    Composition composition = titleComposition();
    composition.layers.front().inPoint = inPoint;
    composition.layers.front().length = length;
    composition.layers.front().layerParams = {{10, kLayerMap}};
    auto host = std::make_unique<TestHost>(effectMain, composition);
    host->setRenderEngine(true);
    return host;
}

int clickToEdit(TestHost& host) {
    hostsdk::HostChangedParamExtra changed;
    changed.paramIndex = 1;
    return host.command(hostsdk::kCmdUserChangedParam, &changed);
}

void closeHost(TestHost& host) {
    EXPECT_EQ(host.sequenceSetdown(), 0);
    EXPECT_EQ(host.globalSetdown(), 0);
    expectCleanHandles(host);
}

} // namespace

TEST(EffectEditor, TheFrameRangeFollowsTheEffectsLayer) {
    auto host = editorHost(10, 20);
    openTitle(*host);
    ASSERT_EQ(host->paramsSetup(), 0);
    host->callData().currentTime = 5 * host->callData().timeStep;
    hostsdk::HostHandle live = host->sequenceData();
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    // Without the composition's camera the scene's camera track animates the camera itself.
    OrvalisApp::setInstance(plug->plugApp());
    AnimTrack* cameraTrack = plug->plugApp()->trackManager().addTrack("Camera", {}, AnimTrack::kCameraTrack, {});
    OrvalisApp::setInstance(nullptr);
    ASSERT_NE(cameraTrack, nullptr);
    cameraTrack->setMode(AnimTrack::kModeHostDriven);
    // While the window is open the host holds flat data, whole, in place of the live record.
    bool flatWhileOpen = false;
    plug->setEditorObserver([&](KinemoraPlug&) {
        const std::vector<unsigned char> held = host->handles().bytesOf(host->sequenceData());
        flatWhileOpen = host->sequenceData() != live && isWholeFlatProject(held.data(), held.size());
    });
    ASSERT_EQ(clickToEdit(*host), 0);
    plug->setEditorObserver(nullptr);
    EXPECT_TRUE(flatWhileOpen);
    EXPECT_EQ(cameraTrack->mode(), AnimTrack::kModeOwnAnimation);
    VellTrackManager& tracks = plug->plugApp()->trackManager();
    // In point at frame 10 and 20 frames of duration: 10 + 20 + 1.
    EXPECT_EQ(tracks.frameEnd(), tracks.frameStart() + 31);
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), tracks.frameStart() + 5.0);
    EXPECT_DOUBLE_EQ(tracks.framesPerSecond(), 24.0);
    EXPECT_GE(tracks.currentFrame(), tracks.visibleFrameStart());
    EXPECT_LE(tracks.currentFrame(), tracks.visibleFrameEnd());
    // The host has its live data back, and renders the effect again.
    EXPECT_EQ(host->sequenceData(), live);
    EXPECT_EQ(host->paramArray()[4]->changeFlags, hostsdk::kParamChangedValue);
    // Only layer map 2 carries a layer; the next render empties the list.
    EXPECT_EQ(plug->plugApp()->sceneManager().activeLayerMaps(), (std::vector<int>{2}));
    ASSERT_EQ(host->render(0), 0);
    EXPECT_TRUE(plug->plugApp()->sceneManager().activeLayerMaps().empty());
    closeHost(*host);
}

TEST(EffectEditor, AZeroTimeStepOpensAtFrameZeroAndAnEndlessLayerIsRefused) {
    auto host = editorHost(0, 0);
    openTitle(*host);
    ASSERT_EQ(host->paramsSetup(), 0);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    host->callData().currentTime = 700;
    host->callData().timeStep = 0;
    ASSERT_EQ(clickToEdit(*host), 0);
    VellTrackManager& tracks = plug->plugApp()->trackManager();
    EXPECT_DOUBLE_EQ(tracks.currentFrame(), tracks.frameStart());
    EXPECT_DOUBLE_EQ(tracks.framesPerSecond(), 30.0);
    host->callData().timeStep = 100;
    closeHost(*host);

    // A layer of a thousand billion frames is more than the window follows: 512, and nothing changes.
    auto endless = editorHost(0, 1000000000000LL);
    openTitle(*endless);
    ASSERT_EQ(endless->paramsSetup(), 0);
    KinemoraPlug* endlessPlug = livePlug(*endless);
    ASSERT_NE(endlessPlug, nullptr);
    VellTrackManager& endlessTracks = endlessPlug->plugApp()->trackManager();
    const int before = endlessTracks.frameEnd();
    CommandContext context;
    context.inData = &endless->callData();
    context.params = endless->paramArray();
    endlessPlug->setCommandContext(context);
    // The user is told, and answers the alert.
    int alerts = 0;
    kw::setDialogResponder([&](HWND) {
        ++alerts;
        kw::injectKeyStroke(VK_RETURN);
    });
    EXPECT_EQ(endlessPlug->openEditor(), hostsdk::kErrInternalStructDamaged);
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(alerts, 1);
    endlessPlug->setCommandContext(CommandContext());
    EXPECT_EQ(endlessTracks.frameEnd(), before);
    EXPECT_EQ(endless->paramArray()[4]->changeFlags, 0);
    closeHost(*endless);
}

TEST(EffectEditor, TheUsersCameraComesBackWhenUseCompCameraIsSwitchedOff) {
    Composition composition = titleComposition();
    composition.layers.front().params = {{2, 1.0}};
    auto host = std::make_unique<TestHost>(effectMain, composition);
    host->setRenderEngine(true);
    openTitle(*host);
    ASSERT_EQ(host->paramsSetup(), 0);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    Camera* camera = plug->plugApp()->sceneManager().sceneCamera();
    ASSERT_NE(camera, nullptr);
    const double lens = camera->lens();
    hostsdk::HostChangedParamExtra changed;
    changed.paramIndex = 2;
    ASSERT_EQ(host->command(hostsdk::kCmdUserChangedParam, &changed), 0);
    // What the composition drives into the camera meanwhile goes when the box is switched off.
    camera->setLens(lens * 3.0);
    host->setParamValue(2, 0.0);
    ASSERT_EQ(host->command(hostsdk::kCmdUserChangedParam, &changed), 0);
    EXPECT_DOUBLE_EQ(camera->lens(), lens);
    // A flatten stores the user's camera, whatever the composition's did to it.
    camera->setLens(lens * 2.0);
    std::vector<unsigned char> flat;
    ASSERT_EQ(host->flatten(flat), 0);
    EXPECT_DOUBLE_EQ(camera->lens(), lens);
    closeHost(*host);
}

TEST(EffectEditor, ARenderEnginesSequenceSetUpShowsNoDialog) {
    auto host = makeHost(true);
    int dialogs = 0;
    kw::setDialogResponder([&](HWND) {
        ++dialogs;
        kw::injectKeyStroke(VK_ESCAPE);
    });
    ASSERT_EQ(host->globalSetup(), 0);
    EXPECT_EQ(host->sequenceSetup(), 0);
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(dialogs, 0);
    KinemoraPlug* plug = livePlug(*host);
    ASSERT_NE(plug, nullptr);
    EXPECT_NE(plug->plugApp()->sceneManager().currentScene(), nullptr); // the default scene
    closeHost(*host);
}

// The composition camera recorded for the window, frame by frame over the layer: three zoom keys, and the
// lenses the recorder took against numpy's lens from each frame's zoom and the camera's film width. The
// motion-graphics host calls a 720 x 486 frame square, which the recording takes as 0.9.
TEST(EffectEditor, TheCompositionCameraIsRecordedFrameByFrame) {
    const struct {
        int width, height;
        bool motionHost;
        double aspect;
    } cases[] = {{640, 480, false, 1.0}, {720, 486, true, 0.9}, {720, 486, false, 1.0}};
    for (const auto& c : cases) {
        Composition composition = titleComposition();
        composition.width = c.width;
        composition.height = c.height;
        composition.layers.front().length = 20;     // frame end 0.5 + 20.5: 21 frames
        composition.layers.front().params[2] = 1.0; // Use Comp Camera
        CompositionLayer camera;
        camera.name = "Camera 1";
        camera.kind = "camera";
        for (const auto& [frame, zoom] : {std::pair{0, 600.0}, std::pair{10, 900.0}, std::pair{20, 1500.0}}) {
            CompositionLayer::Keyframe key;
            key.frame = frame;
            key.value = {zoom};
            camera.keys[11].push_back(key);
        }
        CompositionLayer::MatrixKey moved;
        moved.frame = 10;
        const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 50, -700, 1};
        std::memcpy(moved.m, matrix, sizeof matrix);
        camera.matrices.push_back(moved);
        composition.layers.push_back(camera);
        auto host = std::make_unique<TestHost>(effectMain, composition);
        host->setRenderEngine(true);
        if (c.motionHost) host->setAppId(hostsdk::kMotionHostAppId);
        openTitle(*host);
        ASSERT_EQ(host->paramsSetup(), 0);
        KinemoraPlug* plug = livePlug(*host);
        ASSERT_NE(plug, nullptr);
        // The scene's camera track, which the composition's camera drives while the window is open.
        OrvalisApp::setInstance(plug->plugApp());
        AnimTrack* cameraTrack = plug->plugApp()->trackManager().addTrack("Camera", {}, AnimTrack::kCameraTrack, {});
        OrvalisApp::setInstance(nullptr);
        ASSERT_NE(cameraTrack, nullptr);
        int cameraTrackMode = 0;
        std::vector<double> lenses;
        std::vector<Matrix4> transforms;
        double film = 0.0;
        plug->setEditorObserver([&](KinemoraPlug& seen) {
            const VellTrackManager& tracks = seen.plugApp()->trackManager();
            for (int i = 0; i < tracks.lensSamples().count(); ++i) lenses.push_back(tracks.lensSamples()[i]);
            for (int i = 0; i < tracks.cameraMatrixSamples().count(); ++i)
                transforms.push_back(tracks.cameraMatrixSamples()[i]);
            EXPECT_TRUE(tracks.compCameraLocked());
            film = seen.plugApp()->sceneManager().sceneCamera()->aperture();
            cameraTrackMode = tracks.cameraTrack() != nullptr ? tracks.cameraTrack()->mode() : 0;
        });
        ASSERT_EQ(clickToEdit(*host), 0);
        plug->setEditorObserver(nullptr);
        EXPECT_EQ(cameraTrackMode, AnimTrack::kModeHostDriven);
        ASSERT_EQ(lenses.size(), 21u);
        ASSERT_EQ(transforms.size(), 21u);
        Matrix4 hostMatrix;
        std::memcpy(hostMatrix.m, matrix, sizeof matrix);
        const Matrix4 expected = convertHostMatrix(hostMatrix, c.width, c.height, c.aspect);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(transforms[15].m[r][k], expected.m[r][k], 1e-9) << r << k;
        std::ostringstream command;
        command.precision(17);
        command << "/usr/bin/python3 " << KINEMORA_SOURCE_DIR << "/tests/plugin/camera_lens_oracle.py " << film << ' '
                << c.width << ' ' << c.aspect << " 0:600,10:900,20:1500 21";
        for (double lens : lenses) command << ' ' << lens;
        const std::string answer = commandOutput(command.str());
        ASSERT_FALSE(answer.empty()) << "numpy gave no answer";
        EXPECT_LE(std::stod(answer), 1e-14) << answer << " " << c.width;
        // The window closed: the recording is gone and off.
        const VellTrackManager& tracks = plug->plugApp()->trackManager();
        EXPECT_EQ(tracks.lensSamples().count(), 0);
        EXPECT_FALSE(tracks.compCameraLocked());
        closeHost(*host);
    }
}
