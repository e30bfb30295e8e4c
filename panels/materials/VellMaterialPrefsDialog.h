#pragma once

#include "panels/materials/MaterialDialogFrame.h"

class ovSlider;

// The size of the texture the OpenGL preview bakes from a material's shaders: the material's own, or, while it has
// none, the global size of the user preferences, which Set replaces by the material's own from then on.
class VellMaterialPrefsDialog : public MaterialDialogFrame {
public:
    enum Control { kWidth = 3, kHeight = 4 };
    static constexpr int kMinimumSide = 8;
    static constexpr int kMaximumSide = 2048;

    VellMaterialPrefsDialog(const char* title, int clientWidth, int clientHeight, MaterialX& material, int globalWidth,
                            int globalHeight);

    ovSlider* widthSlider() const { return width_; }
    ovSlider* heightSlider() const { return height_; }
    // Whether OK (or Set) stored the sizes.
    bool changed() const { return confirmed(); }

    const char* className() const override { return "VellMaterialPrefsDialog"; }

private:
    void apply() override;

    ovSlider* width_ = nullptr;
    ovSlider* height_ = nullptr;
};

// Opens the "Preview Texture" dialog on the material with the preferences' global size; whether it changed.
bool runMaterialPrefsDialog(MaterialX& material, int globalWidth, int globalHeight);
