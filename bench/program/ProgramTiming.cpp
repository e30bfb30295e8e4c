// The windowed program's start and File > Open done in-process on the headless display, one per run, timed
// inside the process; bench/program/program_vs_inprocess.sh runs it beside the program on a private X display.
//   program_timing write-projects <folder>   writes empty.ova (a new scene) and title40.ova (a 40-glyph title)
//   program_timing start <empty.ova>         application set-up, the project opened, the set-up window built
//   program_timing open <title40.ova>        the document reader alone on the title project
//   program_timing open-scene <title40.ova>  the scene manager's whole open of it (start-up files, the read,
//                                            the set-up after it), for telling the reader from the rest
//   program_timing open-render <title40.ova> the reader and then one OpenGL picture of the scene at the size
//                                            of the program's 3D Preview: the same work without windows
//   program_timing open-app <title40.ova>    File > Open of it in the running set-up window (started on the
//                                            empty.ova beside it), from the accepted path to the set-up
//                                            window painted again: what opening costs beyond the reader
// Each timed mode prints its seconds on one line.
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/MemberKinds.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "shading/MapTextureCache.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovMessageLoop.h"
#include "views/TextBlockLayout.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Forty characters, none of them a space, so that each stands for a glyph object.
constexpr const char* kTitle = "KinemoraTitlesAndLogosForVideoInThreeDee";

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A scene as a new project holds it: the main camera.
std::unique_ptr<SceneX> newScene(const char* name) {
    auto scene = std::make_unique<SceneX>(name);
    new CameraX(scene.get(), "dflt_cam");
    return scene;
}

bool writeScene(std::unique_ptr<SceneX> scene, const std::string& path) {
    VellSceneManager manager;
    manager.adoptScene(std::move(scene));
    return manager.writeFile(path.c_str(), true) == 0;
}

// The title typed into a text block in DejaVu Sans, its glyph objects built as the 3D Text window builds them.
std::unique_ptr<SceneX> titleScene() {
    InstalledFace face;
    face.file = kSansPath;
    face.family = face.fullName = "DejaVu Sans";
    InstalledFontList::buildFrom({face});
    auto scene = newScene("title40");
    auto* block = new TextBlock(scene.get(), "Title Block");
    block->setOfficialName("Title");
    block->setMaxWidth(1 << 30);
    block->appendAttribute(nullptr)->setFontName("DejaVu Sans");
    for (const char* p = kTitle; *p; ++p) block->appendChar(new TextChar(static_cast<unsigned char>(*p)));
    rebuildTextBlockFonts(block);
    layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    VellObjectManager objects;
    objects.rebuildTextObjects(block, block, {});
    return scene;
}

int writeProjects(const std::string& folder) {
    registerMemberKinds();
    if (!writeScene(newScene("empty"), folder + "/empty.ova")) return 1;
    return writeScene(titleScene(), folder + "/title40.ova") ? 0 : 1;
}

// What the program does from main to its mapped set-up window, less the splash and the display: the display
// loop is asked to end before it starts, so the set-up window is built and shown on the headless display only.
int timeStart(const char* project) {
    const auto started = std::chrono::steady_clock::now();
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false) || !app.openCommandLineFile(project)) return 1;
    ovQuit();
    if (!app.runSetupWindow()) return 1;
    std::printf("%.6f\n", secondsSince(started));
    return 0;
}

int timeOpen(const char* project) {
    registerMemberKinds();
    const auto started = std::chrono::steady_clock::now();
    VellSceneManager manager;
    manager.adoptScene(std::make_unique<SceneX>("Untitled"));
    AFileIO in(&manager, false);
    if (in.openInput(project) != 0 || manager.readProject(&in) != 0) return 1;
    std::printf("%.6f\n", secondsSince(started));
    return 0;
}

// The 3D Preview's one view in the set-up window's first layout on the benchmark's 1280 x 1024 display.
constexpr int kPreviewWidth = 1091;
constexpr int kPreviewHeight = 650;

ViewDisplayState previewState(VellSceneRenderer& renderer) {
    ViewDisplayState state = renderer.outputSettings();
    state.renderMethod = ViewDisplayState::kRenderOpenGL;
    renderer.prepareOutputState(state, kPreviewWidth, kPreviewHeight, 1.0);
    state.frameWidth = kPreviewWidth;
    state.frameHeight = kPreviewHeight;
    state.camera.name.assignCString("dflt_cam");
    return state;
}

// The program's preview has its OpenGL context and has painted the empty scene before the open, so the renderer
// first draws an empty scene untimed; then the project is read and drawn.
int timeOpenAndRender(const char* project) {
    registerMemberKinds();
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    VellSceneRenderer renderer;
    int result = 1;
    try {
        std::unique_ptr<SceneX> empty = newScene("empty");
        ViewDisplayState warm = previewState(renderer);
        if (!renderer.renderFrame(*empty, warm)) throw 1;
        const auto started = std::chrono::steady_clock::now();
        VellSceneManager manager;
        manager.adoptScene(std::make_unique<SceneX>("Untitled"));
        AFileIO in(&manager, false);
        if (in.openInput(project) != 0 || manager.readProject(&in) != 0 || manager.currentScene() == nullptr) throw 1;
        ViewDisplayState state = previewState(renderer);
        if (renderer.renderFrame(*manager.currentScene(), state)) {
            std::printf("%.6f\n", secondsSince(started));
            result = 0;
        }
    } catch (...) {
        result = 1;
    }
    cache.clear(false);
    MapTextureCache::install(nullptr);
    return result;
}

int timeOpenScene(const char* project) {
    registerMemberKinds();
    VellSceneManager manager;
    manager.adoptScene(newScene("Untitled"));
    const auto started = std::chrono::steady_clock::now();
    if (manager.openScene(project, {}) != 0) return 1;
    std::printf("%.6f\n", secondsSince(started));
    return 0;
}

// The open runs from a timer of the set-up window's own loop, so the window, its panels and the menu bar
// stand as they do for a user; the file dialog is answered as a user would, and the clock starts at its Enter.
struct OpenInApp {
    OrvalisApp* app = nullptr;
    std::string project;
    std::chrono::steady_clock::time_point accepted;
    double seconds = -1;
    bool opened = false;
};
OpenInApp* openInApp = nullptr;

void openFromTheLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    OpenInApp& run = *openInApp;
    kinemora::win::setDialogResponder([&run](HWND dialog) {
        SetDlgItemTextA(dialog, kFileDialogNameField, run.project.c_str());
        run.accepted = std::chrono::steady_clock::now();
        kinemora::win::injectKeyStroke(VK_RETURN);
    });
    run.opened = routeMenuCommand(*run.app, 1002) && run.app->sceneManager().currentScene() != nullptr;
    ovIdleWork();
    run.seconds = secondsSince(run.accepted);
    kinemora::win::setDialogResponder(nullptr);
    ovQuit();
}

int timeOpenInApp(const char* project) {
    const std::string path = project;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    OrvalisApp app(AppRole::Standalone);
    if (!app.initialize(false) || !app.openCommandLineFile((folder + "empty.ova").c_str())) return 1;
    OpenInApp run;
    run.app = &app;
    run.project = path;
    openInApp = &run;
    SetTimer(nullptr, 0, 10, openFromTheLoop);
    app.runSetupWindow();
    openInApp = nullptr;
    if (!run.opened || run.seconds < 0) return 1;
    std::printf("%.6f\n", run.seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(
            stderr,
            "usage: %s write-projects <folder> | start <empty.ova> | open | open-scene | open-render | open-app "
            "<title40.ova>\n",
            argv[0]);
        return 2;
    }
    setenv("KINEMORA_DISPLAY", "headless", 1);
    if (std::strcmp(argv[1], "write-projects") == 0) return writeProjects(argv[2]);
    if (std::strcmp(argv[1], "start") == 0) return timeStart(argv[2]);
    if (std::strcmp(argv[1], "open") == 0) return timeOpen(argv[2]);
    if (std::strcmp(argv[1], "open-scene") == 0) return timeOpenScene(argv[2]);
    if (std::strcmp(argv[1], "open-render") == 0) return timeOpenAndRender(argv[2]);
    if (std::strcmp(argv[1], "open-app") == 0) return timeOpenInApp(argv[2]);
    return 2;
}
