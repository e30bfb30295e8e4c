// Where the importer's wait cursor moves while it keys the layers: with the importer loaded into this process the
// test host watches the cursor, and every key it is given records how many steps the cursor had taken.
#include "foundation/BusyCursor.h"
#include "foundation/SerialCore.h"
#include "plugin/importer/ImporterEntry.h"
#include "plugin/importer/ImporterHost.h"
#include "testhost/ImportHost.h"
#include "testhost/KeywordLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

using hostsdk::kLayerStreamOrientation;
using hostsdk::kLayerStreamPosition;
using hostsdk::kLayerStreamScale;

// The title project over the given work area, written to the test's scratch folder.
std::string titleProjectOver(int first, int last) {
    std::string text;
    EXPECT_TRUE(readWholeFile(std::string(KINEMORA_TEST_DATA) + "/plugin/title_640x480.ova", text));
    text = std::regex_replace(text, std::regex(R"(workFrameStart [^\n]*)"),
                              "workFrameStart " + std::to_string(first) + ".000000");
    text = std::regex_replace(text, std::regex(R"(workFrameEnd [^\n]*)"),
                              "workFrameEnd " + std::to_string(last) + ".000000");
    const std::string path = ::testing::TempDir() + "/cursor_steps_title.ova";
    std::ofstream(path) << text;
    return path;
}

// The core's cursor, shown by the host while the scope lasts; the arrow coming back is no step of the wait cursor.
struct CursorShownToHost {
    CursorShownToHost() {
        installCursorHook([](int resource) {
            if (resource >= 0) ImportHost::current().noteCursorStep();
        });
    }
    ~CursorShownToHost() { installCursorHook(nullptr); }
};

TEST(ImporterCursorTest, EachLayersFrameLoopStepsTheCursorAtFramesTenAndTwentyAlone) {
    constexpr int kFirst = 5, kLast = 25;
    const std::string path = titleProjectOver(kFirst, kLast);
    int result = -1;
    {
        ImportHost host;
        host.setAnswer(1);
        CursorShownToHost shown;
        ASSERT_EQ(host.load(importerMain, "importer"), 0);
        result = host.import(path);
        ASSERT_EQ(result, 0);
        ASSERT_EQ(host.comps().size(), 1u);
        const auto& layers = host.comps().front().layers;
        ASSERT_GE(layers.size(), 2u);
        ASSERT_EQ(layers.back().kind, "camera");
        EXPECT_GT(host.cursorSteps(), 0);

        // Each frame's keys come in one round: the first stream keyed in it, the last one closing it.
        const ImportHost::Layer* previous = nullptr;
        for (const ImportHost::Layer& layer : layers) {
            const bool camera = layer.kind == "camera";
            const int32_t firstStream = kLayerStreamPosition;
            const int32_t lastStream = camera ? kLayerStreamOrientation : kLayerStreamScale;
            const auto& opening = layer.streams.at(firstStream).keys;
            const auto& closing = layer.streams.at(lastStream).keys;
            ASSERT_EQ(static_cast<int>(opening.size()), kLast - kFirst + 1) << layer.name;
            ASSERT_EQ(closing.size(), opening.size()) << layer.name;
            for (size_t k = 0; k < opening.size(); ++k) {
                const int frame = kFirst + static_cast<int>(k);
                EXPECT_EQ(closing[k].cursorSteps, opening[k].cursorSteps) << layer.name << " frame " << frame;
                int before = -1;
                if (k > 0) {
                    before = closing[k - 1].cursorSteps;
                } else if (previous != nullptr) {
                    const int32_t previousLast =
                        previous->kind == "camera" ? kLayerStreamOrientation : kLayerStreamScale;
                    before = previous->streams.at(previousLast).keys.back().cursorSteps;
                }
                if (before < 0) continue;
                const int expected = frame == 10 || frame == 20 ? 1 : 0;
                EXPECT_EQ(opening[k].cursorSteps - before, expected) << layer.name << " frame " << frame;
            }
            previous = &layer;
        }
    }
    importerHost() = {};
    setSerialCore(false);
}

} // namespace
