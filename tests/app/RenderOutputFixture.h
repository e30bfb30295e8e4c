// The user rendering a title project from the Output Settings panel as the program wires it: the project opened
// in a fresh application, the Save dialog answered, the engine's own render of a frame to hold the outputs
// against, and the software road counted so that a test can act during its nth frame.
#pragma once

#include "animation/VellTrackManager.h"
#include "app/AppRenderOutput.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/output/VellOutputPanel.h"
#include "views/VellSceneView.h"
#include "toolkit/ovPicture.h"
#include "panels/output/VellRenderWindow.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "render/SoftwareFramePass.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "tests/app/FileDialogScript.h"
#include "tests/app/TitleProject.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "animation/AnimGlobals.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace kinds = setup_panels;

namespace renderoutputtest {

constexpr int kFileSavePicture = 1009;
constexpr int kFileClose = 1006;

// What the software road does on the nth frame of a render, for the tests that act during a frame.
struct FrameAction {
    int frame = 0;
    std::function<void()> act;
};
inline int framesRendered = 0;
inline FrameAction during;

inline int countingPass(ImageBuffer* image, SceneX* scene, const ViewDisplayState& state) {
    ++framesRendered;
    if (during.act && framesRendered == during.frame) during.act();
    return renderSceneSoftware(image, scene, state);
}

// Moves the Save dialog's file type on until it names the kind (the remembered row is the whole process's).
inline void chooseType(HWND dialog, const std::string& kind) {
    for (int i = 0; i < 8 && FileDialogScript::text(dialog, kFileDialogTypeButton).rfind(kind, 0) != 0; ++i)
        SendMessageA(dialog, WM_COMMAND, kFileDialogTypeButton, 0);
}

// How many pixels of two pictures differ in any 8-bit channel.
inline int differingPixels(const ImageBuffer& a, const ImageBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int count = 0;
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            RGBAColor p, q;
            a.getPixel(x, y, p);
            b.getPixel(x, y, q);
            if (byte(p.r) != byte(q.r) || byte(p.g) != byte(q.g) || byte(p.b) != byte(q.b) || byte(p.a) != byte(q.a))
                ++count;
        }
    return count;
}

class RenderOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("render-output-" + std::to_string(getpid()) + "-" +
                                                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(app.initialize());
        const std::string project = (folder / "title.ova").string();
        if (titleproject::write(app, project.c_str()) != 0) GTEST_SKIP() << "the title's font is not installed";
        ASSERT_TRUE(app.openCommandLineFile(project.c_str()));
        ASSERT_NE(app.sceneManager().currentScene(), nullptr);
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.frameManager()->setupWindow()->show();
        framesRendered = 0;
        during = {};
        app.sceneManager().sceneRenderer().setSoftwarePass(countingPass);
    }
    void TearDown() override {
        kinemora::win::injectKey(VK_ESCAPE, false);
        during = {};
        if (app.frameManager() != nullptr) app.frameManager()->destroyPanels();
        std::error_code ignored;
        fs::permissions(folder / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    VellOutputPanel* outputPanel() {
        return dynamic_cast<VellOutputPanel*>(app.frameManager()->findPanel(kinds::kOutput));
    }
    // File > Render Frame or Render Movie, as the menu sends them.
    void fileCommand(int command) { app.handleFileCommand(command); }
    // The engine's own picture of a frame of the project as it stands.
    // The engine's picture of the frame written as the render windows write PNG files, and read back.
    std::unique_ptr<ImageBuffer> engineFile(int frame) {
        std::unique_ptr<ImageBuffer> picture = engineFrame(frame);
        const std::string path = (folder / ("engine-" + std::to_string(frame) + ".png")).string();
        if (!picture || picture->saveFile(path.c_str(), true) != 0) return nullptr;
        return std::make_unique<ImageBuffer>(path.c_str(), false);
    }
    std::unique_ptr<ImageBuffer> engineFrame(int frame, const RenderSettingsRecord* settings = nullptr) {
        VellSceneManager& scenes = app.sceneManager();
        const double was = app.trackManager().currentFrame();
        app.trackManager().setCurrentTime(frame, true);
        const RenderSettingsRecord& record = settings != nullptr ? *settings : scenes.renderSettings();
        VellSceneRenderer renderer;
        ViewDisplayState state =
            projectFrameState(record, projectTiming(scenes), renderer, scenes.sceneCamera()->name(),
                              static_cast<int>(record.width), static_cast<int>(record.height));
        std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scenes.currentScene(), state);
        app.trackManager().setCurrentTime(was, true);
        return picture;
    }
    VellRenderWindow* renderWindow(int index) {
        const auto& windows = app.renderWindows();
        return index < static_cast<int>(windows.size()) ? dynamic_cast<VellRenderWindow*>(windows[index]) : nullptr;
    }
    std::string frameTitle() { return app.frameManager()->frameWindow()->title(); }
    // Render Movie over frames first..last into the named file of the kind.
    void renderMovie(int first, int last, const std::string& path, const std::string& kind = "PNG") {
        RenderSettingsRecord& record = app.sceneManager().renderSettings();
        record.renderWhat = 2;
        app.trackManager().setFrameStart(first);
        app.trackManager().setFrameEnd(last);
        dialogs.choose(path, [kind](HWND dialog) { chooseType(dialog, kind); });
        fileCommand(kRenderMovieMenu);
    }
    std::vector<std::string> writtenFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "out")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr int kRenderFrameMenu = 1012;
    static constexpr int kRenderMovieMenu = 1013;
    fs::path folder;
    OrvalisApp app;
    FileDialogScript dialogs;
};

} // namespace renderoutputtest
