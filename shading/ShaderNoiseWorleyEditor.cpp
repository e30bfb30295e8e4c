// The cellular noise shader's parameter editor: its rows, presets, and how the rows map to the settings.
#include "shading/NoiseEditorRows.h"
#include "shading/ShaderNoiseWorley.h"

namespace {

constexpr int kEditorWidth = 485;
constexpr int kEditorHeight = 640;

// Shared by all cellular editors opened during one program run.
EditorPosition lastPosition;

// Row numbers in the list from editorRows. kMethod is 3, kExponent 15 and kFlatQuality 16; the
// divider at 17 and the seed at 18 make up the 19 rows.
enum Row { kType = 2, kMethod, kRingComplexity = 14, kExponent, kFlatQuality, kRowCount = 19 };
// Here the colour rows are 4 to 7, one later than in the cloudy noise editor because of the method
// menu. Size is 9, points 10, gamma 11, stretch 12 and seed 18.
constexpr NoiseRowPlaces kShared{4, 5, 6, 7, 9, 10, 11, 12, 18};

// Writes to the rows only; the shader changes when applyEditorRows reads them back.
void showSettings(VellShaderParamRows& rows, const WorleyNoiseSettings& s) {
    editorRow<VellShaderParamMenu>(rows, kType).selected = s.type;
    editorRow<VellShaderParamMenu>(rows, kMethod).selected = s.method;
    showSharedNoiseRows(rows, kShared, s);
    editorRow<VellShaderParamSlider>(rows, kRingComplexity).value = s.ringComplexity;
    editorRow<VellShaderParamSlider>(rows, kExponent).value = s.exponent;
    editorRow<VellShaderParamSlider>(rows, kFlatQuality).value = s.flatQuality;
}

} // namespace

// Dividers count as rows too, so moving one shifts the positions that Row and kShared rely on.
VellShaderParamRows ShaderNoiseWorley::editorRows() const {
    VellShaderParamRows rows;
    rows.push_back(makeNoisePresetsRow(worleyNoisePresets()));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    // The menu values 1 to 4 are stored directly as the type, and those of the next menu as the
    // method. They must agree with the range tests in applyEditorRows.
    rows.push_back(withToolTip(
        makeMenuRow("Noise Type", "", {{"Soft Cells", 1}, {"Hard Cells", 2}, {"Ring Cells", 3}, {"Flat Cells", 4}}, -1),
        "Select the noise type"));
    rows.push_back(withToolTip(
        makeMenuRow("Noise Method", "", {{"Circular", 1}, {"Squarish 1", 2}, {"Squarish 2", 3}, {"Starry", 4}}, -1),
        "Select the noise method"));
    appendNoiseColorRows(rows,
                         "Select the pattern colors.\rNoise varies between two colors and two\rlevels of opacity.");
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(makeNoiseSizeRow());
    rows.push_back(makeNoisePointsRow());
    rows.push_back(makeNoiseGammaRow());
    rows.push_back(makeNoiseStretchRow());
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(
        withToolTip(makeSliderRow("Ring Complexity", "", 1, 20, 0, 0), "Sets the complexity of the Rings Noise Type"));
    // This row edits the exponent setting, stored under "Exponent".
    rows.push_back(
        withToolTip(makeSliderRow("Starry Size", "", 0, 10, 0, 1), "Sets the size of the Starry Noise Type"));
    rows.push_back(withToolTip(makeSliderRow("Flat Cell Quality (Slow)", "", 1, 5, 0, 0),
                               "Sets the anti-aliasing for the Flat Cells"));
    rows.push_back(std::make_unique<VellShaderParamDivider>());
    rows.push_back(makeNoiseSeedRow());
    showSettings(rows, settings_);
    return rows;
}

// Does nothing unless the list has exactly the expected number of rows, which guards the lookups
// by position.
void ShaderNoiseWorley::applyEditorRows(VellShaderParamRows& rows) {
    if (rows.size() != kRowCount) return;
    const DynArray<WorleyNoiseSettings>& presets = worleyNoisePresets();
    const int preset = takePresetChoice(rows, presets.count());
    // A chosen preset is first written to the rows and then read by a second call, so presets and
    // manual edits take the same path into the settings. That second call must find no preset
    // choice left.
    if (preset >= 0) {
        showSettings(rows, presets[preset]);
        applyEditorRows(rows);
        return;
    }
    WorleyNoiseSettings& s = settings_;
    const int type = editorRow<VellShaderParamMenu>(rows, kType).selected;
    // A menu without a selection, -1, keeps the former type; the method is treated alike.
    if (type >= 1 && type <= 4) s.type = type;
    const int method = editorRow<VellShaderParamMenu>(rows, kMethod).selected;
    if (method >= 1 && method <= 4) s.method = method;
    readSharedNoiseRows(rows, kShared, s);
    // The slider holds a real number and the cast drops any fraction, so 3.9 would become 3.
    s.ringComplexity = static_cast<int32_t>(sliderValue(rows, kRingComplexity));
    s.exponent = sliderValue(rows, kExponent);
    s.flatQuality = static_cast<int32_t>(sliderValue(rows, kFlatQuality));
    // Without this the new settings would be stored but the pattern would still come from the old
    // generator.
    refreshDerived();
}

bool ShaderNoiseWorley::openEditor(void* parentWindow, int role, int) {
    return runShaderEditorSession(*this, {"Cellular Noise Editor", kEditorWidth, kEditorHeight, lastPosition},
                                  editorRows(), parentWindow, role);
}
