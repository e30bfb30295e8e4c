// Tests of the render queue driver's output names and window titles.
#include "panels/output/BatchRenderDriver.h"

#include "render/RenderItemUnit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first four members are the arguments of outputFile, the last two the expected full path and
// bare file name. Batch 0 stands for no batch and adds no number.
struct NameCase {
    const char* outputPath;
    int kind;
    int batch;
    int frame;
    const char* path;
    const char* name;
};

} // namespace

// A movie holds all its frames, so frame 7 does not appear in its name; a still image gets the
// frame with at least four digits. "/out/logo" as PNG with batch 1 and frame 12 becomes "_1", then
// "_0012", then ".png"; frame 12345 keeps its five digits. An extension that is already there is
// kept in the user's case and not added twice.
TEST(BatchRenderNames, EachBatchAndFrameHasItsOwnFile) {
    const NameCase cases[] = {
        {"/out/logo", RenderItemUnit::kMOV, 0, 7, "/out/logo.mov", "logo.mov"},
        {"/out/logo", RenderItemUnit::kMOV, 2, 7, "/out/logo_2.mov", "logo_2.mov"},
        {"/out/logo.mov", RenderItemUnit::kMOV, 0, 0, "/out/logo.mov", "logo.mov"},
        {"/out/logo.MOV", RenderItemUnit::kMOV, 0, 0, "/out/logo.MOV", "logo.MOV"},
        {"/out/logo", RenderItemUnit::kPNG, 0, 0, "/out/logo_0000.png", "logo_0000.png"},
        {"/out/logo", RenderItemUnit::kPNG, 0, 29, "/out/logo_0029.png", "logo_0029.png"},
        {"/out/logo", RenderItemUnit::kPNG, 1, 12, "/out/logo_1_0012.png", "logo_1_0012.png"},
        {"/out/logo", RenderItemUnit::kTIF, 3, 12345, "/out/logo_3_12345.tif", "logo_3_12345.tif"},
        {"logo", RenderItemUnit::kJPG, 0, 10, "logo_0010.jpg", "logo_0010.jpg"},
    };
    for (const NameCase& c : cases) {
        std::string path, name;
        ASSERT_TRUE(batchrender::outputFile(c.outputPath, c.kind, c.batch, c.frame, &path, &name)) << c.path;
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(name, c.name);
    }
}

TEST(BatchRenderNames, ANameLongerThanAPathIsRefusedNotCut) {
    // 250 characters take "_0000.png" (9) to 259, the longest path with its terminating zero; a batch is too much.
    const std::string stem = "/" + std::string(249, 'x');
    // The marker text shows later whether a refused call has touched its outputs.
    std::string path = "unchanged", name = "unchanged";
    EXPECT_TRUE(batchrender::outputFile(stem, RenderItemUnit::kPNG, 0, 0, &path, &name));
    EXPECT_EQ(path.size(), 259u);
    // The successful call has filled both strings, so the marker has to be set again before the
    // refusals.
    path = name = "unchanged";
    // The batch adds two characters: "_1_0000.png" has 11, which makes 261.
    EXPECT_FALSE(batchrender::outputFile(stem, RenderItemUnit::kPNG, 1, 0, &path, &name));
    // Frame 10000 needs a fifth digit: "_10000.png" has 10 characters and gives 260, one too many.
    EXPECT_FALSE(batchrender::outputFile(stem, RenderItemUnit::kPNG, 0, 10000, &path, &name));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(name, "unchanged");
    // A movie is held to the same limit: 256 characters and ".mov" make 260.
    EXPECT_FALSE(batchrender::outputFile(stem + "xxxxxx", RenderItemUnit::kMOV, 0, 0, &path, &name));
}

TEST(BatchRenderNames, TheWindowTitleNamesTheBatchAndTheFrame) {
    // The batch number is followed by "of 3" when the next two arguments differ, as 1 and 3 do.
    // When they are equal the "of" part goes, and zeros drop the batch altogether.
    EXPECT_EQ(batchrender::windowTitle("logo_2.mov", 2, 1, 3, 5, 30),
              "logo_2.mov - Text Batch 2 of 3 - Frame 5 of 30 (press ESCAPE to abort)");
    EXPECT_EQ(batchrender::windowTitle("logo_2_0004.png", 2, 2, 2, 5, 30),
              "logo_2_0004.png - Text Batch 2 - Frame 5 of 30 (press ESCAPE to abort)");
    EXPECT_EQ(batchrender::windowTitle("logo.mov", 0, 0, 0, 1, 3), "logo.mov - Frame 1 of 3 (press ESCAPE to abort)");
}

TEST(BatchRenderNames, AMovieItemsSettingsComeFromItsBlockOrTheWritersDefaultsAtTheProjectsRate) {
    MovieSettings chosen;
    chosen.codec = MovieSettings::kPng;
    chosen.depth = 24;
    // A rate other than the project's 25 shows that a valid block wins over the project.
    chosen.framesPerSecond = 12;
    const MovieSettings taken = batchrender::movieSettingsOf(chosen.toBlock(), 25);
    EXPECT_EQ(taken.codec, MovieSettings::kPng);
    EXPECT_EQ(taken.depth, 24);
    EXPECT_EQ(taken.framesPerSecond, 12);
    EXPECT_FALSE(taken.hasAlpha());
    // Another program's block, a damaged one and none at all leave the writer's defaults at the project's rate.
    std::vector<uint8_t> damaged = chosen.toBlock();
    // The block keeps its right beginning and lacks only its end, so checking the start alone
    // would not reject it.
    damaged.resize(damaged.size() - 3);
    for (const std::vector<uint8_t>& block : {std::vector<uint8_t>{'q', 't', 0, 1}, damaged, std::vector<uint8_t>{}}) {
        const MovieSettings defaults = batchrender::movieSettingsOf(block, 25);
        EXPECT_EQ(defaults.codec, MovieSettings{}.codec);
        EXPECT_EQ(defaults.depth, MovieSettings{}.depth);
        EXPECT_EQ(defaults.framesPerSecond, 25);
        MovieSettings atProjectRate;
        atProjectRate.framesPerSecond = 25;
        // The expected time scale comes from default settings at the same rate, so the test does
        // not fix its value.
        EXPECT_EQ(defaults.timeScale(), atProjectRate.timeScale());
    }
}
