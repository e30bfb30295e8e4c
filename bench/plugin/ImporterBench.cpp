// The importer's cost beside the scene work it cannot avoid, measured in pairs in one run (PairedTiming.h):
// importing a project of 50 objects over a work area of 300 frames into the test host's composition, beside
// opening the same project and evaluating its scene on each of the 300 frames alone (aim: ratio at most 1.5).
#include "../support/PairedTiming.h"
#include "../support/ScratchFolder.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "foundation/SerialCore.h"
#include "plugin/importer/ImporterEntry.h"
#include "plugin/importer/ImporterHost.h"
#include "testhost/ImportHost.h"
#include "testhost/KeywordLines.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

namespace {

constexpr int kObjects = 50;
constexpr int kFrames = 300;

// The title project with its wall copied into 50 boxes inside the text block and a work area of 300 frames.
std::string fiftyObjectProject(const std::string& folder) {
    std::string text;
    readWholeFile(std::string(KINEMORA_SOURCE_DIR) + "/tests/data/plugin/title_640x480.ova", text);
    text = std::regex_replace(text, std::regex(R"(workFrameStart [^\n]*)"), "workFrameStart 0.000000");
    text =
        std::regex_replace(text, std::regex(R"(workFrameEnd [^\n]*)"), "workFrameEnd " + std::to_string(kFrames - 1));
    const size_t start = text.find("  begin ObjectP\n   name \"Wall\"");
    const size_t end = text.find("  end ObjectP\n", start) + std::string("  end ObjectP\n").size();
    const std::string wall = text.substr(start, end - start);
    std::string boxes;
    for (int i = 0; i < kObjects; ++i) {
        std::string box =
            std::regex_replace(wall, std::regex("name \"Wall\""), "name \"Box " + std::to_string(i) + "\"");
        box = std::regex_replace(box, std::regex("parent \"root\""), "parent \"Text 1\"");
        boxes += box;
    }
    text.replace(start, end - start, boxes);
    const std::string path = folder + "/fifty.ova";
    std::ofstream(path) << text;
    return path;
}

void BM_ImportBesideSceneEvaluations(benchmark::State& state) {
    benchscratch::ScratchFolder folder;
    const std::string path = fiftyObjectProject(folder.path());
    int keys = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            ImportHost host;
            host.setAnswer(1);
            host.load(importerMain, "importer");
            const double seconds = pairedtiming::secondsOf([&] { host.import(path); });
            keys = host.comps().empty() ? 0 : static_cast<int>(host.comps().front().layers.size());
            importerHost() = {};
            setSerialCore(false);
            return seconds;
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                auto app = std::make_unique<OrvalisApp>(AppRole::PlugIn);
                OrvalisApp::setInstance(app.get());
                app->initialize(false);
                app->sceneManager().setSkipMissingMapCheck(true);
                app->sceneManager().openScene(path.c_str(), {});
                for (int f = 0; f < kFrames; ++f) app->trackManager().setCurrentTime(f, true);
                app.reset();
                OrvalisApp::setInstance(nullptr);
            });
        },
        3);
    state.counters["layers"] = keys;
}
BENCHMARK(BM_ImportBesideSceneEvaluations)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
