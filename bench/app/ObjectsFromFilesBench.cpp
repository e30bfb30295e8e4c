// Objects from files measured against their peers (bench/support/PairedTiming.h):
//   BM_Import3DModelVsAssimp  the 3D model command end to end on a 1M-triangle OBJ grid (its dialog answered:
//                             the reader, texture coordinates, selection, centring, a track) against assimp's
//                             import of the same file with triangulation and smooth normals;
//   BM_ViewerFillVsFold       the text file viewer reading and wrapping a 100k-line file against fold -w 70 on
//                             the same file.
#include "app/OrvalisApp.h"
#include "app/TextViewerLines.h"
#include "app/VellObjectManager.h"
#include "app/VellTextFileViewer.h"
#include "bench/exchange/GridObjFile.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kw = kinemora::win;

namespace {

constexpr int kTriangles = 1000000;
constexpr int kViewerLines = 100000;

OrvalisApp& application() {
    static OrvalisApp* app = [] {
        auto* made = new OrvalisApp();
        made->initialize();
        return made;
    }();
    return *app;
}

double ownImport(benchmark::State& state, const std::string& path) {
    OrvalisApp& app = application();
    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    app.sceneManager().setCurrentScene(scene.get());
    app.objectManager()->resetSelectionState();
    kw::setDialogResponder([&path](HWND dialog) {
        SetDlgItemTextA(dialog, kFileDialogNameField, path.c_str());
        kw::injectKeyStroke(VK_RETURN);
    });
    int result = -1;
    const double seconds =
        pairedtiming::secondsOf([&] { result = app.objectManager()->import3DModel(nullptr, nullptr, nullptr, false); });
    kw::setDialogResponder(nullptr);
    if (result != 0 || scene->selectionCount() == 0) state.SkipWithError("the grid did not import");
    app.sceneManager().setCurrentScene(nullptr);
    app.objectManager()->resetSelectionState();
    return seconds;
}

void BM_Import3DModelVsAssimp(benchmark::State& state) {
    const std::string& path = gridFile(kTriangles);
    auto peer = [&] {
        Assimp::Importer importer;
        const double seconds = pairedtiming::secondsOf(
            [&] { importer.ReadFile(path, aiProcess_Triangulate | aiProcess_GenSmoothNormals); });
        if (importer.GetScene() == nullptr) state.SkipWithError("assimp did not read the grid");
        return seconds;
    };
    pairedtiming::runPaired(
        state, [&] { return ownImport(state, path); }, peer, 3);
    state.counters["triangles"] = kTriangles;
}

// Lines of every length up to 200: words with spaces, runs without, and empty lines.
const std::string& viewerFile() {
    static const std::string path = [] {
        std::string file = benchscratch::path("viewer-100k.txt");
        FILE* out = std::fopen(file.c_str(), "w");
        for (int i = 0; i < kViewerLines; ++i) {
            const int length = (i * 37) % 200;
            std::string line;
            for (int k = 0; k < length; ++k) line += (i % 3 != 0 && k % 9 == 8) ? ' ' : char('a' + k % 26);
            std::fprintf(out, "%s\n", line.c_str());
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_ViewerFillVsFold(benchmark::State& state) {
    const std::string& path = viewerFile();
    application();
    auto own = [&] {
        std::size_t lines = 0;
        const double seconds = pairedtiming::secondsOf([&] {
            VellTextFileViewer viewer(ovRect(0, 0, 600, 1000), nullptr, "Viewer", path.c_str());
            lines = viewer.displayLines().size();
        });
        if (lines < static_cast<std::size_t>(kViewerLines)) state.SkipWithError("the viewer lost lines");
        return seconds;
    };
    const std::string command = "fold -w 70 '" + path + "' > /dev/null";
    auto peer = [&] {
        return pairedtiming::secondsOf([&] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("fold failed");
        });
    };
    pairedtiming::runPaired(state, own, peer, 5);
    state.counters["lines"] = kViewerLines;
}

// The viewer's reading and wrapping alone, without the text list's measuring of every line.
void BM_ViewerLinesAlone(benchmark::State& state) {
    const std::string& path = viewerFile();
    for (auto _ : state) benchmark::DoNotOptimize(readViewerLines(path.c_str()));
}

} // namespace

BENCHMARK(BM_ViewerLinesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import3DModelVsAssimp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerFillVsFold)->Iterations(1)->Unit(benchmark::kMillisecond);
