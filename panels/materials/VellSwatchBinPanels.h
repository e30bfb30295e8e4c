#pragma once

#include "panels/materials/VellSwatchBinPanel.h"

class SceneMaterial;
class SceneMember;

// "Lighting Style Swatches" (panel kind 11): whole lighting set-ups, one to a row with their names and notes.
class VellLightingStylePanel : public VellSwatchBinPanel {
public:
    VellLightingStylePanel(const ovRect& bounds, ovWindow* parent, const char* title, const SwatchBinContext& context)
        : VellSwatchBinPanel(bounds, parent, title, VellSwatchBinUIState::kLightingStyles, context) {}

protected:
    bool runKindCommand(int value, const ovEvent& event) override;
};

// "Light Swatches" (panel kind 10): single lights, applied to the Light Editor's light.
class VellLightStylePanel : public VellSwatchBinPanel {
public:
    VellLightStylePanel(const ovRect& bounds, ovWindow* parent, const char* title, const SwatchBinContext& context)
        : VellSwatchBinPanel(bounds, parent, title, VellSwatchBinUIState::kLights, context) {}

protected:
    bool runKindCommand(int value, const ovEvent& event) override;
};

// "Material Swatches" (panel kind 8): the binned materials; the docks and the Material Editor follow its clicks.
class VellMaterialStylePanel : public VellSwatchBinPanel {
public:
    VellMaterialStylePanel(const ovRect& bounds, ovWindow* parent, const char* title, const SwatchBinContext& context)
        : VellSwatchBinPanel(bounds, parent, title, VellSwatchBinUIState::kMaterials, context) {}

protected:
    bool runKindCommand(int value, const ovEvent& event) override;
    void afterEvent() override;
};

// "Object Style Swatches" (panel kind 5): a grid, or one to a row with names and notes when they are shown.
class VellObjectStylePanel : public VellSwatchBinPanel {
public:
    VellObjectStylePanel(const ovRect& bounds, ovWindow* parent, const char* title, const SwatchBinContext& context)
        : VellSwatchBinPanel(bounds, parent, title, VellSwatchBinUIState::kObjectStyles, context) {}

    // An object style's content changed (object controls, docks, splits, the Material Editor): the first swatch
    // of that style, or every swatch whose style uses the material, shows it anew and is written.
    void refreshSwatchOfStyleMember(SceneMember* member);
    void refreshSwatchesUsingMaterial(const SceneMaterial* material);

protected:
    bool runKindCommand(int value, const ovEvent& event) override;

private:
    void renderAndStore(VellStyle& style);
    void saveObjectStyle(bool useOwnScene);
    void applyObjectStyle(bool share);
    // Every swatch's thumbnail rendered anew (with Shift) or the unused styles selected.
    void selectAllUnused(bool rebuild);
};
