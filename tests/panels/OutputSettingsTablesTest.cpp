// The tables of the Output Settings panel and the render window: the resolution presets and how the presets menu
// finds its item again, the motion-blur menu's items, the text-substitution texts, where a render window's scroll
// bars go, and the names a render proposes and writes.
#include "panels/output/OutputPresets.h"
#include "panels/output/RenderWindowLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace outputpresets;

namespace {

TEST(OutputPresets, EveryPresetIsFoundAgainBySizeAndPixelAspect) {
    struct Case {
        int id, width, height, aspect;
    };
    // The table as the menu lists it; presets that share a size differ by their pixel aspect.
    const Case cases[] = {{1, 320, 240, 1},    {2, 468, 60, 1},      {3, 640, 480, 1},    {4, 648, 486, 1},
                          {5, 720, 480, 2},    {6, 720, 534, 1},     {7, 720, 480, 3},    {8, 720, 486, 2},
                          {9, 720, 540, 1},    {10, 720, 576, 4},    {11, 768, 576, 1},   {12, 720, 576, 5},
                          {13, 1280, 720, 1},  {14, 1440, 1080, 6},  {15, 960, 720, 6},   {16, 1280, 1080, 7},
                          {17, 1920, 1080, 1}, {18, 1440, 1024, 10}, {19, 1828, 1332, 1}, {20, 3656, 2664, 1},
                          {21, 2048, 1536, 1}, {22, 4096, 3112, 1}};
    for (const Case& c : cases) {
        const ResolutionPreset* preset = resolutionPreset(c.id);
        ASSERT_NE(preset, nullptr) << c.id;
        EXPECT_EQ(preset->width, c.width) << c.id;
        EXPECT_EQ(preset->height, c.height) << c.id;
        EXPECT_EQ(preset->pixelAspectId, c.aspect) << c.id;
        EXPECT_EQ(matchingResolutionPreset(c.width, c.height, c.aspect), c.id) << preset->label;
    }
    EXPECT_EQ(resolutionPreset(0), nullptr);
    EXPECT_EQ(resolutionPreset(23), nullptr);
    EXPECT_STREQ(resolutionPreset(12)->label, "PAL D1/DV Widescreen, 720 x 576");
    EXPECT_STREQ(pixelAspectLabel(5), "D1/DV PAL Widescreen (1.42)");
}

TEST(OutputPresets, SizesOutsideTheTableAndOtherAspectsAreCustom) {
    // 720 x 534 is preset 6 with square pixels and with D1/DV NTSC pixels alike.
    EXPECT_EQ(matchingResolutionPreset(720, 534, 1), 6);
    EXPECT_EQ(matchingResolutionPreset(720, 534, 2), 6);
    EXPECT_EQ(matchingResolutionPreset(720, 534, 3), kCustomPreset);
    // A 720 x 480 project whose pixel aspect goes from 0.9 to 1.0 falls back to "Custom".
    EXPECT_EQ(matchingResolutionPreset(720, 480, 2), 5);
    EXPECT_EQ(matchingResolutionPreset(720, 480, 1), kCustomPreset);
    // Sizes compare exactly.
    EXPECT_EQ(matchingResolutionPreset(640.5, 480, 1), kCustomPreset);
    EXPECT_EQ(matchingResolutionPreset(5000, 480, 1), kCustomPreset);
}

TEST(OutputPresets, MotionBlurPassesSelectTheirItemsOrCustom) {
    struct Case {
        int passes, item;
    };
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{8, 8}, Case{16, 16}, Case{24, 24}, Case{32, 32},
                         Case{5, kCustomMotionBlur}, Case{0, kCustomMotionBlur}, Case{100, kCustomMotionBlur}})
        EXPECT_EQ(motionBlurMenuId(c.passes), c.item) << c.passes;
}

TEST(OutputPresets, SubstitutionFileNamesAreCutAfterSeventeenCharacters) {
    EXPECT_EQ(substitutionButtonText(nullptr), "Click to Choose...");
    EXPECT_EQ(substitutionButtonText(""), "Click to Choose...");
    EXPECT_EQ(substitutionButtonText("/data/names.txt"), "names.txt");
    // 20 characters still show whole; 25 show their first 17 and "...".
    EXPECT_EQ(substitutionButtonText("/d/abcdefghijklmnop.txt"), "abcdefghijklmnop.txt");
    EXPECT_EQ(substitutionButtonText("/d/abcdefghijklmnopqrstu.txt"), "abcdefghijklmnopq...");
    EXPECT_EQ(batchCountText(0), "");
    EXPECT_EQ(batchCountText(3), "of 3");
}

TEST(RenderWindowLayout, AWindowLargerThanItsPictureShrinksToIt) {
    const RenderWindowLayout layout = layoutRenderWindow(700, 500, 640, 480, 16, 16);
    EXPECT_TRUE(layout.shrink);
    EXPECT_EQ(layout.shrinkWidth, -60);
    EXPECT_EQ(layout.shrinkHeight, -20);
    // Once the client area is the picture's, both bars stand just outside it and nothing scrolls.
    const RenderWindowLayout fitted = layoutRenderWindow(640, 480, 640, 480, 16, 16);
    EXPECT_FALSE(fitted.shrink);
    EXPECT_EQ(fitted.vertical.left(), 641);
    EXPECT_EQ(fitted.horizontal.top(), 481);
    EXPECT_EQ(fitted.verticalRange, 0);
    EXPECT_EQ(fitted.horizontalRange, 0);
}

TEST(RenderWindowLayout, ALargePictureScrollsByWhatDoesNotFit) {
    const RenderWindowLayout layout = layoutRenderWindow(800, 600, 2000, 1500, 16, 16);
    EXPECT_FALSE(layout.shrink);
    EXPECT_EQ(layout.horizontalRange, 1200);
    EXPECT_EQ(layout.verticalRange, 900);
    // The bars run along the right and bottom edges over the picture, each page step its length.
    EXPECT_EQ(layout.vertical, ovRect(784, 0, 800, 584));
    EXPECT_EQ(layout.horizontal, ovRect(0, 584, 784, 600));
    EXPECT_EQ(layout.verticalPage, 584);
    EXPECT_EQ(layout.horizontalPage, 784);
    // Only one way too wide: the vertical bar leaves the client area.
    const RenderWindowLayout wide = layoutRenderWindow(800, 600, 2000, 600, 16, 16);
    EXPECT_EQ(wide.vertical.left(), 801);
    EXPECT_EQ(wide.horizontalRange, 1200);
    EXPECT_EQ(wide.verticalRange, 0);
}

TEST(RenderNames, TitlesAndChosenNamesLoseTheirExtensions) {
    struct Case {
        const char* text;
        const char* proposed;
        const char* stem;
    };
    const Case cases[] = {
        {"shot_0005.png", "shot_0005", "shot_0005"},
        {"clip.mov.png", "clip.mov", "clip.mov"},
        {"final.tiff", "final.tiff", "final"},
        {"a.png", "a", "a"},
        // Four characters or fewer keep their ending.
        {".png", ".png", ".png"},
        {"Untitled - Render 1", "Untitled - Render 1", "Untitled - Render 1"},
        {"shot.p1g", "shot.p1g", "shot.p1g"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(proposedPictureName(c.text), c.proposed) << c.text;
        EXPECT_EQ(sequenceStem(c.text), c.stem) << c.text;
    }
}

TEST(RenderNames, FrameNamesCarryTheSceneFrameWithFourDigitsAtLeast) {
    char path[260];
    ASSERT_TRUE(sequenceFramePath("/out/shot.png", "shot", 5, ".png", path, sizeof path));
    EXPECT_STREQ(path, "/out/shot_0005.png");
    ASSERT_TRUE(sequenceFramePath("/out/shot.png", "shot", 12345, ".tga", path, sizeof path));
    EXPECT_STREQ(path, "/out/shot_12345.tga");
    ASSERT_TRUE(sequenceFramePath("plain", "clip.mov", 7, ".png", path, sizeof path));
    EXPECT_STREQ(path, "clip.mov_0007.png");
}

TEST(RenderNames, AFrameNameThatWouldNotFitIsRefusedNotCut) {
    // A stem that fills the path but for the number and extension.
    const std::string folder = "/out/";
    const std::string stem(260 - folder.size() - std::strlen("_0001.png") - 1, 's');
    char path[260];
    std::memset(path, 'x', sizeof path);
    ASSERT_TRUE(sequenceFramePath((folder + stem + ".png").c_str(), stem.c_str(), 1, ".png", path, sizeof path));
    EXPECT_EQ(std::strlen(path), 259u);
    // One more digit, and the name no longer fits: nothing is written.
    std::memset(path, 'x', sizeof path);
    EXPECT_FALSE(sequenceFramePath((folder + stem + ".png").c_str(), stem.c_str(), 10000, ".png", path, sizeof path));
    EXPECT_EQ(path[0], 'x');
}

} // namespace
