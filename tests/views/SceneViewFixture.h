// A scene view over the OpenGL road's small test scene: two flat squares seen through "|CamTop", an orthographic
// camera looking down -z, the document's scene manager and the renderer around the view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "ToolkitTestWindows.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "toolkit/ovEvent.h"
#include "views/VellSceneView.h"

namespace viewtest {

// Sets up the scene manager, renderer and context that a scene view needs, with a hidden-or-shown
// choice left to the popup helper. Views made through makeView share that context and are kept
// here until the end. Their messages are collected as text, so a test can read what the user would
// have been told.
class SceneViewFixture : public glrender::SceneFixture {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        glrender::SceneFixture::SetUp();
        top = orbitCamera("|CamTop");
        top->setProjection(Camera::kOrthographic);
        top->setOrthoWidth(100.0);
        scenes.setCurrentScene(&scene);
        context.scenes = &scenes;
        context.renderer = &renderer;
        context.showMessage = [this](const char* message) { messages.emplace_back(message); };
        // With the pixel aspect as a width factor the output picture is 720 x 0.9 / 486 = 1.333,
        // the same shape as the 64 x 48 view.
        renderer.outputSettings().frameWidth = 720;
        renderer.outputSettings().frameHeight = 486;
        renderer.outputSettings().pixelAspect = 0.9;
        parent.reset(toolkittest::makePopup(kWidth, kHeight));
    }
    void TearDown() override {
        // The views go first, while their parent window, the render context and the scene are
        // still there.
        views.clear();
        parent.reset();
        renderer.releaseRenderContext();
        scenes.setCurrentScene(nullptr);
        glrender::SceneFixture::TearDown();
    }
    VellSceneView& makeView(const char* cameraName, bool withWindow = true) {
        views.push_back(std::make_unique<VellSceneView>(context, ovRect(0, 0, kWidth, kHeight),
                                                        withWindow ? parent.get() : nullptr, 8, cameraName, true));
        // The reference survives later calls: the vector may move its pointers, but not the views
        // they own.
        return *views.back();
    }
    void twoSquares() {
        square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3(0, 0, 0));
        square("Green", 8.0, RGBAColor{0, 1, 0, 1}, Vector3(-22, 12, 0));
    }

    VellSceneManager scenes;
    VellSceneRenderer renderer;
    SceneViewContext context;
    std::vector<std::string> messages;
    std::unique_ptr<ovWindow> parent;
    std::vector<std::unique_ptr<VellSceneView>> views;
    CameraX* top = nullptr;
};

} // namespace viewtest
