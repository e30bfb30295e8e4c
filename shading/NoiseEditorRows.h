#pragma once

#include "foundation/DynArray.h"
#include "shading/ShaderEditorRows.h"

// What the cloudy and the cellular noise editors share: the presets menu, the two colours with their opacities,
// and the size, black and white points, gamma, stretch and seed rows, each at its own place in the editor's list.
struct NoiseRowPlaces {
    size_t color1, opacity1, color2, opacity2, size, points, gamma, stretch, seed;
};

template <class Settings>
std::unique_ptr<VellShaderParam> makeNoisePresetsRow(const DynArray<Settings>& table) {
    std::vector<VellShaderParamMenu::Item> presets;
    for (int i = 0; i < table.count(); ++i) presets.push_back({table[i].name.cString(), i + 1});
    return makePresetsRow(std::move(presets));
}

// "Color 1", "Color 1 Opacity", "Color 2", "Color 2 Opacity".
void appendNoiseColorRows(VellShaderParamRows& rows, const char* colorTip);
std::unique_ptr<VellShaderParam> makeNoiseSizeRow();
std::unique_ptr<VellShaderParam> makeNoisePointsRow();
std::unique_ptr<VellShaderParam> makeNoiseGammaRow();
std::unique_ptr<VellShaderParam> makeNoiseStretchRow();
std::unique_ptr<VellShaderParam> makeNoiseSeedRow();

// The preset picked in the presets row (0-based; -1 for none), which goes back to none.
int takePresetChoice(VellShaderParamRows& rows, int presetCount);

template <class Settings>
void showSharedNoiseRows(VellShaderParamRows& rows, const NoiseRowPlaces& at, const Settings& s) {
    setColorRows(rows, at.color1, at.opacity1, s.color1.straight);
    setColorRows(rows, at.color2, at.opacity2, s.color2.straight);
    editorRow<VellShaderParamSlider>(rows, at.size).value = s.size;
    editorRow<VellShaderParamDoubleSlider>(rows, at.points).low = s.blackPoint;
    editorRow<VellShaderParamDoubleSlider>(rows, at.points).high = s.whitePoint;
    editorRow<VellShaderParamSlider>(rows, at.gamma).value = s.gamma;
    editorRow<VellShaderParamSlider>(rows, at.stretch).value = s.stretch;
    editorRow<VellShaderParamSlider>(rows, at.seed).value = static_cast<double>(s.seed);
}

template <class Settings>
void readSharedNoiseRows(VellShaderParamRows& rows, const NoiseRowPlaces& at, Settings& s) {
    s.setColor1(colorWithOpacity(rows, at.color1, at.opacity1));
    s.setColor2(colorWithOpacity(rows, at.color2, at.opacity2));
    s.size = sliderValue(rows, at.size);
    s.blackPoint = editorRow<VellShaderParamDoubleSlider>(rows, at.points).low;
    s.whitePoint = editorRow<VellShaderParamDoubleSlider>(rows, at.points).high;
    s.gamma = sliderValue(rows, at.gamma);
    s.stretch = sliderValue(rows, at.stretch);
    s.seed = static_cast<unsigned long>(sliderValue(rows, at.seed));
}
