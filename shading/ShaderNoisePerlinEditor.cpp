// The cloudy noise shader's parameter editor: its rows, presets, and how the rows map to the settings.
#include "shading/NoiseEditorRows.h"
#include "shading/ShaderNoisePerlin.h"

namespace {

constexpr int kEditorWidth = 485;
constexpr int kEditorHeight = 600;

// Lives as long as the program and is shared by all cloudy noise shaders; the cellular editor has
// its own.
EditorPosition lastPosition;

// Positions in the list built by editorRows, where 0 is the presets row and 1 a divider. kStripes
// follows kNarrow as 15, and the seed row at 16 completes the 17.
enum Row { kType = 2, kComplexity = 9, kPersistence = 12, kNarrow = 14, kStripes, kRowCount = 17 };
// Places of the rows both noise editors have: 3 to 6 are the colour rows, 8 size, 10 points, 11
// gamma, 13 stretch and 16 seed.
constexpr NoiseRowPlaces kShared{3, 4, 5, 6, 8, 10, 11, 13, 16};

// Takes the settings as an argument instead of reading the shader, so that a preset can be put
// into the rows as well.
void showSettings(VellShaderParamRows& rows, const PerlinNoiseSettings& s) {
    editorRow<VellShaderParamMenu>(rows, kType).selected = s.type;
    showSharedNoiseRows(rows, kShared, s);
    editorRow<VellShaderParamSlider>(rows, kComplexity).value = s.complexity;
    editorRow<VellShaderParamSlider>(rows, kPersistence).value = s.persistence;
    editorRow<VellShaderParamSlider>(rows, kNarrow).value = s.narrow;
    editorRow<VellShaderParamSlider>(rows, kStripes).value = s.numStripes;
}

} // namespace

// The order of the push_back calls fixes the row numbers. Adding, removing or moving a row means
// changing Row, kShared and kRowCount with it.
VellShaderParamRows ShaderNoisePerlin::editorRows() const {
    VellShaderParamRows rows;
    rows.push_back(makeNoisePresetsRow(perlinNoisePresets()));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(withToolTip(makeMenuRow("Noise Type", "",
                                           {{"Cloud", PerlinNoiseSettings::kCloud},
                                            {"Lava", PerlinNoiseSettings::kLava},
                                            {"Marble", PerlinNoiseSettings::kMarble}},
                                           -1),
                               "Select the noise calculation"));
    appendNoiseColorRows(
        rows, "Select the noise colors.\rCloudy Noise varies between two colors and two\rlevels of opacity.");
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(makeNoiseSizeRow());
    rows.push_back(
        withToolTip(makeSliderRow("Complexity", "", 1, 20, 0, 0), "Makes the Noise smoother or more agitated"));
    rows.push_back(makeNoisePointsRow());
    rows.push_back(makeNoiseGammaRow());
    rows.push_back(
        withToolTip(makeSliderRow("Persistence", "", 0.1, 0.9, 0, 2), "Sets the amount of internal noise overlap"));
    rows.push_back(makeNoiseStretchRow());
    rows.push_back(
        withToolTip(makeSliderRow("Marble - Stripe Width", "", 0.01, 1, 0, 2), "Adds black between the marble layers"));
    rows.push_back(
        withToolTip(makeSliderRow("Marble - Num Stripes", "", 1, 100, 0, 0), "Increases the number of marble layers"));
    rows.push_back(makeNoiseSeedRow());
    // Comes after the last row is added, because it reaches rows by position up to the seed at 16.
    // It also replaces the menu's initial -1.
    showSettings(rows, settings_);
    return rows;
}

// Copies the rows into the settings. A list of another length is ignored, since rows are addressed
// by fixed positions and expected types.
void ShaderNoisePerlin::applyEditorRows(VellShaderParamRows& rows) {
    if (rows.size() != kRowCount) return;
    const DynArray<PerlinNoiseSettings>& presets = perlinNoisePresets();
    const int preset = takePresetChoice(rows, presets.count());
    if (preset >= 0) {
        // The dialog shows the rows again after this call, so the preset's values appear in the controls.
        showSettings(rows, presets[preset]);
        // Reads the preset back out of the rows as if the user had entered it. The recursion ends
        // only because takePresetChoice must report no choice the second time.
        applyEditorRows(rows);
        return;
    }
    PerlinNoiseSettings& s = settings_;
    const int type = editorRow<VellShaderParamMenu>(rows, kType).selected;
    // A selection outside this range leaves the former type in place.
    if (type >= PerlinNoiseSettings::kCloud && type <= PerlinNoiseSettings::kLava) s.type = type;
    readSharedNoiseRows(rows, kShared, s);
    s.complexity = sliderValue(rows, kComplexity);
    s.persistence = sliderValue(rows, kPersistence);
    s.narrow = sliderValue(rows, kNarrow);
    s.numStripes = sliderValue(rows, kStripes);
    // One refresh after the last field spares rebuilding the generator for each of them.
    refreshDerived();
}

bool ShaderNoisePerlin::openEditor(void* parentWindow, int role, int) {
    return runShaderEditorSession(*this, {"Cloudy Noise Editor", kEditorWidth, kEditorHeight, lastPosition},
                                  editorRows(), parentWindow, role);
}
