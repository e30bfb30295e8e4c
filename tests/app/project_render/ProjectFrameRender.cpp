// The engine's own picture of one frame of a saved project, for the program's render sessions to hold their
// written pictures against:
//   project_frame_render [--batch <n>] <project.ova> <frame> <picture.png> [<width> <height>]
//                        [--camera <fov> <16 values>]
//   project_frame_render --make-title <project.ova> [--work <first> <last>] [--motion-blur <passes>]
//                        [--word <text>] [--substitution <file>]
//                        [--size <width> <height>] [--opengl <width> <height>] [--time <frame>]
// The project is opened as the program opens a project named on its command line, moved to the frame, and its
// scene camera rendered with every render setting the project carries, at its output size, then written with
// its alpha; a width and height given render the frame at that size instead, and --camera places the scene
// camera by the row-major matrix (scene conventions) with the horizontal field of view in degrees; --batch
// renders the text batch n of the project's substitution file. The second form writes the sessions' title
// project (TitleProject.h), opening at the --time given, with the --word typed and the --substitution file's
// rows as its text batches.
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "tests/app/TitleProject.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--make-title") {
        titleproject::Options options;
        for (int i = 3; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--work" && i + 2 < argc) {
                options.workFrameStart = std::atoi(argv[++i]);
                options.workFrameEnd = std::atoi(argv[++i]);
            } else if (option == "--word" && i + 1 < argc) {
                options.word = argv[++i];
            } else if (option == "--substitution" && i + 1 < argc) {
                options.substitutionFile = argv[++i];
            } else if (option == "--time" && i + 1 < argc) {
                options.currentFrame = std::atof(argv[++i]);
            } else if (option == "--motion-blur" && i + 1 < argc) {
                options.motionBlurPasses = std::atoi(argv[++i]);
            } else if (option == "--size" && i + 2 < argc) {
                options.width = std::atoi(argv[++i]);
                options.height = std::atoi(argv[++i]);
            } else if (option == "--opengl" && i + 2 < argc) {
                options.renderMethod = ViewDisplayState::kRenderOpenGL;
                options.width = std::atoi(argv[++i]);
                options.height = std::atoi(argv[++i]);
            } else {
                std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
                return 2;
            }
        }
        setenv("KINEMORA_DISPLAY", "headless", 1);
        OrvalisApp app(AppRole::Standalone);
        if (!app.initialize(false)) return 1;
        return titleproject::write(app, argv[2], options) == 0 ? 0 : 1;
    }
    // "--batch <n>" first renders the project's text batch n.
    int batch = 0;
    if (argc >= 3 && std::string(argv[1]) == "--batch") {
        batch = std::atoi(argv[2]);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    const bool placedCamera = argc == 24 && std::string(argv[6]) == "--camera";
    if (argc != 4 && argc != 6 && !placedCamera) {
        std::fprintf(stderr, "usage: %s <project.ova> <frame> <picture.png> [<width> <height>] [--camera <fov> <16>]\n",
                     argv[0]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false) || !app.openCommandLineFile(argv[1])) {
        std::fprintf(stderr, "%s: %s could not be opened\n", argv[0], argv[1]);
        return 1;
    }
    VellSceneManager& scenes = app.sceneManager();
    SceneX* scene = scenes.currentScene();
    if (scene == nullptr) return 1;
    if (batch > 0) {
        scenes.textVariables().setBatchNumber(batch);
        if (app.objectManager() != nullptr) app.objectManager()->rebuildChangedTextBlocks();
    }
    app.trackManager().setCurrentTime(std::atoi(argv[2]), true);
    const RenderSettingsRecord& record = scenes.renderSettings();
    VellSceneRenderer renderer;
    Camera* camera = scenes.sceneCamera();
    if (placedCamera && camera != nullptr) {
        Matrix4 placement;
        for (int i = 0; i < 16; ++i) placement.m[i / 4][i % 4] = std::atof(argv[8 + i]);
        camera->setMode(Camera::kTransform);
        camera->transform().setMatrix(placement);
        camera->setProjection(Camera::kPerspective);
        camera->setUnderScan(0.0);
        camera->setFieldOfView(std::atof(argv[7]));
    }
    const int width = argc >= 6 ? std::atoi(argv[4]) : static_cast<int>(record.width);
    const int height = argc >= 6 ? std::atoi(argv[5]) : static_cast<int>(record.height);
    if (width < 1 || height < 1) return 2;
    ViewDisplayState state = projectFrameState(record, projectTiming(scenes), renderer,
                                               camera != nullptr ? camera->name() : "", width, height);
    std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(*scene, state);
    if (!picture || picture->saveFile(argv[3], true) != 0) {
        std::fprintf(stderr, "%s: no picture was rendered\n", argv[0]);
        return 1;
    }
    return 0;
}
