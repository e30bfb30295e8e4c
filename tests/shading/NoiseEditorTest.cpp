// The cloudy and cellular noise editors as the shaders drive them: rows start at the settings, a chosen preset
// fills every row and the menu shows its title again, Cancel gives back the keyword text byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShadingTestSupport.h"
#include "shading/PerlinNoiseSettings.h"
#include "shading/ShaderEditorHook.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"
#include "shading/WorleyNoiseSettings.h"

namespace {

// Holds the script for the current dialog: playedDialog forwards each request to it and hands back
// its answer, true for accepted and false for Cancel. It must be set before openEditor, because
// calling an empty std::function throws.
std::function<bool(ShaderEditorRequest&)> play;

bool playedDialog(ShaderEditorRequest& request) {
    return play(request);
}

struct NoiseEditor : ::testing::Test {
    void SetUp() override { setShaderEditorRunner(playedDialog); }
    // The lambdas may capture locals of the test body by reference, so play is emptied here along
    // with the runner and no later test can reach those dead locals.
    void TearDown() override {
        setShaderEditorRunner(nullptr);
        play = nullptr;
    }
};

// The cast is unchecked: RowKind has to be the real type of the row at that index, so a change in
// the editor's row order must be followed in the indexes used below.
template <class RowKind>
RowKind& row(ShaderEditorRequest& request, int index) {
    return static_cast<RowKind&>(*(*request.rows)[index]);
}

void applied(ShaderEditorRequest& request) {
    request.shader->applyEditorRows(*request.rows);
}

} // namespace

TEST_F(NoiseEditor, CancelGivesBackBothKindsByteForByte) {
    ShaderNoisePerlin cloudy;
    ShaderNoiseWorley cellular;
    const std::string cloudyBefore = blockText(cloudy, 0), cellularBefore = blockText(cellular, 0);
    std::string titles;
    play = [&](ShaderEditorRequest& request) {
        titles += request.title;
        titles += ";";
        for (auto& each : *request.rows) {
            if (each->kind() != VellShaderParam::kSlider) continue;
            // Each slider is applied as soon as it moves, so the shader has really changed many
            // times before the dialog is cancelled.
            static_cast<VellShaderParamSlider&>(*each).value = 0.37;
            applied(request);
        }
        // Row 10 is a double slider in both editors, so the slider loop does not cover it and it
        // is moved separately.
        row<VellShaderParamDoubleSlider>(request, 10).low = 0.3;
        applied(request);
        return false;
    };
    EXPECT_FALSE(cloudy.openEditor(nullptr, 3, 0));
    EXPECT_FALSE(cellular.openEditor(nullptr, 4, 0));
    // An editor that never opened would also return false and leave the text unchanged; the joined
    // titles prove that each dialog ran once, in this order.
    EXPECT_EQ(titles, "Cloudy Noise Editor;Cellular Noise Editor;");
    EXPECT_EQ(blockText(cloudy, 0), cloudyBefore);
    EXPECT_EQ(blockText(cellular, 0), cellularBefore);
}

TEST_F(NoiseEditor, RowsReachTheSettingsAndAnOpacityOnlyItsAlpha) {
    ShaderNoisePerlin cloudy;
    // Taken as a copy, since a reference into the settings would follow the edit and compare the
    // colour with itself.
    const RGBAColor color2 = cloudy.settings().color2.straight;
    play = [](ShaderEditorRequest& request) {
        EXPECT_EQ(request.height, 600);
        EXPECT_EQ(row<VellShaderParamMenu>(request, 2).selected, PerlinNoiseSettings::kCloud);
        row<VellShaderParamMenu>(request, 2).selected = PerlinNoiseSettings::kMarble;
        row<VellShaderParamSlider>(request, 6).value = 0.25;  // "Color 2 Opacity"
        // The seed is cut to a whole number, not rounded: 77.9 arrives as 77 in the check below.
        row<VellShaderParamSlider>(request, 16).value = 77.9; // "Random Seed"
        row<VellShaderParamDoubleSlider>(request, 10).high = 0.8;
        applied(request);
        return true;
    };
    EXPECT_TRUE(cloudy.openEditor(nullptr, 3, 0));
    const PerlinNoiseSettings& s = cloudy.settings();
    EXPECT_EQ(s.type, PerlinNoiseSettings::kMarble);
    EXPECT_FLOAT_EQ(s.color2.straight.a, 0.25f);
    EXPECT_FLOAT_EQ(s.color2.straight.r, color2.r);
    EXPECT_EQ(s.seed, 77u);
    EXPECT_DOUBLE_EQ(s.whitePoint, 0.8);
}

TEST_F(NoiseEditor, AChosenPresetFillsTheRowsAndTheMenuShowsItsTitleAgain) {
    ASSERT_GT(perlinNoisePresets().count(), 1);
    ASSERT_GT(worleyNoisePresets().count(), 1);
    const PerlinNoiseSettings& cloudyPreset = perlinNoisePresets()[1];
    const WorleyNoiseSettings& cellularPreset = worleyNoisePresets()[1];
    play = [](ShaderEditorRequest& request) {
        auto& presets = row<VellShaderParamMenu>(request, 0);
        EXPECT_EQ(presets.label(), "Presets");
        EXPECT_TRUE(presets.titleMode);
        // Item values count from 1 while the preset list counts from 0, so value 2 selects the
        // preset at index 1 that the test compares with.
        EXPECT_EQ(presets.items[1].value, 2);
        presets.selected = 2;
        applied(request);
        // Applying the rows also writes back into them: the selection returns to -1, which matches
        // no preset, and the menu falls back to its title.
        EXPECT_EQ(presets.selected, -1);
        return true;
    };
    ShaderNoisePerlin cloudy;
    EXPECT_TRUE(cloudy.openEditor(nullptr, 3, 0));
    EXPECT_EQ(cloudy.settings().type, cloudyPreset.type);
    EXPECT_DOUBLE_EQ(cloudy.settings().size, cloudyPreset.size);
    EXPECT_EQ(cloudy.settings().seed, cloudyPreset.seed);
    ShaderNoiseWorley cellular;
    EXPECT_TRUE(cellular.openEditor(nullptr, 3, 0));
    EXPECT_EQ(cellular.settings().method, cellularPreset.method);
    EXPECT_DOUBLE_EQ(cellular.settings().exponent, cellularPreset.exponent);
}
