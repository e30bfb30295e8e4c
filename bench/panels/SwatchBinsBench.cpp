// The Material Swatches bin opening on a library of 500 swatch files whose thumbnails are in the files, beside
// reading the same 500 files through the document's swatch reader alone; and one drag step of the Light Editor's
// viewer (the light turned and the lighting ball drawn) beside the same lighting-ball draw through the renderer
// into the viewer's offscreen context. The figures of the software OpenGL are relative only.
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberCopying.h"
#include "document/MemberKinds.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "panels/materials/VellLightPanel.h"
#include "panels/materials/VellLightingViewer.h"
#include "panels/materials/VellSwatchBinPanel.h"
#include "render/VellSceneRenderer.h"
#include "render/gl/LightingPreviewGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"
#include "views/LightingViewState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSwatches = 500;
constexpr int kMaterialSwatchesKind = 8;
// The material library's thumbnails are stored at this size, so that a read renders none.
constexpr int kThumbnailSide = 50;

// An application with its panels on the default scene and the panel of a kind open in front.
struct BinScene {
    // The panel of the kind is opened in front.
    BinScene(const char* name, int frontKind) {
        registerMemberKinds();
        folder = benchscratch::path(name);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.sceneManager().ensureSceneSetup();
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.frameManager()->togglePanel(frontKind);
        bin = dynamic_cast<VellSwatchBinPanel*>(app.frameManager()->findPanel(kMaterialSwatchesKind));
    }
    ~BinScene() {
        app.frameManager()->destroyPanels();
        app.swatchLibraries()->releaseRecords();
        app.sceneManager().setCurrentScene(nullptr);
    }

    // 500 binned materials written as swatch files with their thumbnails, and the index.
    void writeLibrary() {
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        for (int i = 0; i < kSwatches; ++i) {
            const std::string name = "Bench " + std::to_string(i);
            auto* style = materials.adopt(
                new VellMaterialStyle(scene.get(), new MaterialX(scene.get(), name.c_str()), kCopyReuse));
            style->setThumbnail(new ovPicture(kThumbnailSide, kThumbnailSide, 32));
            materials.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        }
        materials.store(nullptr, false);
        readLibraryIndex(kSwatchMaterial, names);
        FilePath kindFolder;
        swatchKindFolder(kindFolder, kSwatchMaterial, false);
        path = kindFolder.text();
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    std::string folder;
    VellSwatchBinPanel* bin = nullptr;
    std::vector<std::string> names;
    std::string path;
};

// The reader alone: each swatch file read into a record of its own scene, as the library's load reads it.
void readFilesAlone(BinScene& bins) {
    VellMaterialManager& materials = bins.app.swatchLibraries()->materials();
    for (const std::string& name : bins.names) {
        SceneX readScene;
        std::unique_ptr<VellStyle> record(materials.makeEmptyRecord(&readScene));
        AFileIO io(record.get(), false);
        const std::string file = bins.path + "/" + name + swatchExtension(kSwatchMaterial);
        if (io.openInput(file.c_str()) != 0) continue;
        while (io.hasInput() && io.depth() > 0)
            if (io.processNextCommand() != 0) break;
    }
}

void BM_MaterialBinOpeningOn500SwatchesVsReadingTheFiles(benchmark::State& state) {
    BinScene bins("material-bin", kMaterialSwatchesKind);
    if (bins.bin == nullptr) {
        state.SkipWithError("the Material Swatches bin did not open");
        return;
    }
    bins.writeLibrary();
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                bins.app.sceneManager().loadMaterialSwatches(nullptr, true, false);
                bins.bin->selectionChanged(1);
            });
        },
        [&] { return pairedtiming::secondsOf([&] { readFilesAlone(bins); }); }, 15);
    state.counters["swatches"] = bins.bin != nullptr ? bins.bin->swatchCount() : 0;
}
BENCHMARK(BM_MaterialBinOpeningOn500SwatchesVsReadingTheFiles)->Iterations(1);

void BM_LightingViewerDragStepVsLightingBallDraw(benchmark::State& state) {
    BinScene bins("light-viewer", kMaterialSwatchesKind);
    // The set-up window of a benchmark is never shown: the editor sits in a shown window of its own, so that
    // its viewer paints as it does on the screen.
    ovWindow parent(ovRect(0, 0, 400, 300), nullptr, "light editor", ovWindowOptions{.popup = true});
    parent.create();
    LightEditorContext context;
    context.libraries = bins.app.swatchLibraries();
    VellLightPanel editor(ovRect(0, 0, 360, 275), &parent, "Light Editor", context);
    editor.create();
    editor.refreshFromModel();
    VellLightingViewer& viewer = *editor.viewer();
    editor.selectLight(1);
    ovEvent press;
    press.position.set(10, 10);
    viewer.onMouseDown(press);
    VellSceneRenderer renderer;
    int x = 10;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                ovEvent move;
                x = x >= 100 ? 10 : x + 1;
                move.position.set(x, 20);
                viewer.onMouseMove(move);
                ovEvent paint;
                viewer.onPaint(paint);
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                ovGLContextRecord gl;
                viewer.glContext(gl);
                Camera* camera = viewer.lightingCamera();
                if (camera == nullptr || gl.context == nullptr) return;
                ViewDisplayState look = renderer.outputSettings();
                const auto* selected = dynamic_cast<const LightX*>(viewer.viewState()->light());
                renderer.drawLightingViewer(viewer.nativeHandle(), gl.dc, gl.context, look,
                                            [&](ViewDisplayState& drawn) {
                                                return glDrawLightingPreview(*bins.scene, drawn, *camera, selected);
                                            });
            });
        },
        15);
    ovEvent release;
    viewer.onMouseUp(release);
    state.counters["viewer_paints"] = viewer.paintCount();
}
BENCHMARK(BM_LightingViewerDragStepVsLightingBallDraw)->Iterations(1);

} // namespace
