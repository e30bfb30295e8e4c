// The rows the two noise editors share.
#include "shading/NoiseEditorRows.h"

#include "shading/NoiseEditorTexts.h"

// Appends exactly four rows in this order, so an editor's NoiseRowPlaces must give them
// consecutive places. The tip goes on the first colour only.
void appendNoiseColorRows(VellShaderParamRows& rows, const char* colorTip) {
    rows.push_back(withToolTip(makeColorRow("Color 1", kNoiseColorHelp, {}), colorTip));
    rows.push_back(withToolTip(makeSliderRow("Color 1 Opacity", kNoiseOpacityHelp, 0, 1, 0, 2), kNoiseOpacityTip));
    rows.push_back(makeColorRow("Color 2", "", {}));
    rows.push_back(makeSliderRow("Color 2 Opacity", "", 0, 1, 0, 2));
}

std::unique_ptr<VellShaderParam> makeNoiseSizeRow() {
    return withToolTip(makeSliderRow("Size", "", 0.1, 200, 0, 1, 25), "Makes the Noise pattern larger or smaller");
}

// The low end holds the black point and the high end the white point.
std::unique_ptr<VellShaderParam> makeNoisePointsRow() {
    return withToolTip(std::make_unique<VellShaderParamDoubleSlider>("Black/White Points", "", 0, 1, 0, 1, 2),
                       "Sets the hard mix between Color 1 or Color 2");
}

// Zero switches the gamma curve off in toneMapNoise.
std::unique_ptr<VellShaderParam> makeNoiseGammaRow() {
    return withToolTip(makeSliderRow("Gamma", "", -1, 1, 0, 2), "Pushes the smooth mix more toward Color 1 or Color 2");
}

// The sign picks the axis in stretchNoisePoint, and zero leaves the noise unstretched.
std::unique_ptr<VellShaderParam> makeNoiseStretchRow() {
    return withToolTip(makeSliderRow("Stretch", "", -100, 100, 0, 1),
                       "Pulls the noise in a horizontal or vertical direction");
}

std::unique_ptr<VellShaderParam> makeNoiseSeedRow() {
    return withToolTip(makeSliderRow("Random Seed", "", 1, 100, 0, 0), "Creates variations on the same settings");
}

// Needs the presets menu at row 0. Its items are numbered from 1, so item 3 returns index 2.
int takePresetChoice(VellShaderParamRows& rows, int presetCount) {
    auto& presets = editorRow<VellShaderParamMenu>(rows, 0);
    const int picked = presets.selected;
    // Cleared at once, so that one pick is not taken again by the next call.
    presets.selected = -1;
    return picked >= 1 && picked <= presetCount ? picked - 1 : -1;
}
