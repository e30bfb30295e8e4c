// The software road's picture of a saved project, for the program's sessions to hold a screenshot against:
//   project_software_render <project.ova> <width> <height> <picture.png>
// The project is opened as the program opens a project named on its command line (fonts, libraries, the track
// manager), then its main camera "dflt_cam" is rendered by the software road at the given size, one sample per
// pixel and without shadows, and written as a PNG with its alpha, which is the title's silhouette.
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "tests/render/TitleScene.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <project.ova> <width> <height> <picture.png>\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "%s: the size %s x %s is not a picture's\n", argv[0], argv[2], argv[3]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false) || !app.openCommandLineFile(argv[1])) {
        std::fprintf(stderr, "%s: %s could not be opened\n", argv[0], argv[1]);
        return 1;
    }
    SceneX* scene = app.sceneManager().currentScene();
    if (scene == nullptr) return 1;
    VellSceneRenderer renderer;
    ViewDisplayState state = titletest::titleOutputState(renderer, ViewDisplayState::kRenderSoftware, width, height);
    state.quality.antiAliasFactor = 1;
    state.quality.renderShadows = false;
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scene, state);
    if (!picture || picture->saveFile(argv[4], true) != 0) {
        std::fprintf(stderr, "%s: no picture was rendered\n", argv[0]);
        return 1;
    }
    return 0;
}
