#pragma once

#include "panels/materials/MaterialDialogFrame.h"

class ovCheckbox;
class ovColorControl;
class ovSlider;

// The options of the material styles that have some: the blend of the Fresnel style's two materials, and the line
// look of the Wireframe and Hidden Line styles (with the fill colour between the lines of Hidden Line). Made for the
// material's style when it opens; OK writes the values of that style's controls into the material.
class VellMaterialOptionsDialog : public MaterialDialogFrame {
public:
    enum Control {
        kTightnessOrLineWidth = 3,
        kRespondToLighting = 4,
        kFillWithColor = 5,
        kFillColor = 6,
        kFalloff = 7
    };

    VellMaterialOptionsDialog(const char* title, int clientWidth, int clientHeight, MaterialX& material);

    // The title and client size the dialog of a style opens with; false for a style without options.
    struct Look {
        const char* title;
        int width;
        int height;
    };
    static bool lookOfStyle(int materialStyle, Look& look);

    ovSlider* falloff() const { return falloff_; }
    ovSlider* tightness() const { return tightness_; }
    ovCheckbox* respondToLighting() const { return respond_; }
    ovSlider* lineWidth() const { return lineWidth_; }
    ovCheckbox* fillWithColor() const { return fill_; }
    ovColorControl* fillColor() const { return fillColor_; }

    const char* className() const override { return "VellMaterialOptionsDialog"; }

private:
    void buildFresnel();
    void buildLines(bool hiddenLine);
    void apply() override;

    ovSlider* falloff_ = nullptr;
    ovSlider* tightness_ = nullptr;
    ovCheckbox* respond_ = nullptr;
    ovSlider* lineWidth_ = nullptr;
    ovCheckbox* fill_ = nullptr;
    ovColorControl* fillColor_ = nullptr;
};

// Opens the options of the material's style in a modal dialog; nothing for a style without options.
void runMaterialOptionsDialog(MaterialX& material, int materialStyle);
