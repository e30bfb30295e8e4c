#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/RGBAColor.h"

// The rows of a procedural shader's parameter editor as the shader describes them: each row holds its label,
// texts and values; the editor dialog of the material panels makes a control for each and copies the controls'
// values back into the rows on every change, after which the shader reads the rows (Shader::applyEditorRows).
// The rows live here, beside the shaders that fill and read them, so that the model never sees a window.
class VellShaderParam {
public:
    enum Kind { kDivider, kColor, kSlider, kDoubleSlider, kCheckBox, kMenu };

    VellShaderParam(Kind kind, const char* label, const char* helpText);
    virtual ~VellShaderParam() = default;

    Kind kind() const { return kind_; }
    const std::string& label() const { return label_; }
    const std::string& helpText() const { return helpText_; }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const char* text) { toolTip_ = text != nullptr ? text : ""; }

private:
    Kind kind_;
    std::string label_;
    std::string helpText_;
    std::string toolTip_;
};

// A separating line.
class VellShaderParamDivider : public VellShaderParam {
public:
    VellShaderParamDivider() : VellShaderParam(kDivider, "", "") {}
};

// A colour swatch row: the colour's red, green and blue are edited and read back with alpha 1 (a shader keeps its
// opacity in a slider row of its own).
class VellShaderParamColor : public VellShaderParam {
public:
    VellShaderParamColor(const char* label = "", const char* helpText = "")
        : VellShaderParam(kColor, label, helpText) {}
    RGBAColor color{0.0f, 0.0f, 0.0f, 0.0f};
    // The width of the label left of the swatch.
    int labelWidth = 100;
};

// A slider row; a track reference above the minimum puts that value at mid travel.
class VellShaderParamSlider : public VellShaderParam {
public:
    VellShaderParamSlider(const char* label, const char* helpText, double minimum, double maximum, double value,
                          int decimals, double trackReference = 0.0)
        : VellShaderParam(kSlider, label, helpText), minimum(minimum), maximum(maximum), value(value),
          decimals(decimals), trackReference(trackReference) {}
    double minimum, maximum, value;
    int decimals;
    double trackReference;
};

// A two-handle slider row for a low and a high value.
class VellShaderParamDoubleSlider : public VellShaderParam {
public:
    VellShaderParamDoubleSlider(const char* label, const char* helpText, double minimum, double maximum, double low,
                                double high, int decimals)
        : VellShaderParam(kDoubleSlider, label, helpText), minimum(minimum), maximum(maximum), low(low), high(high),
          decimals(decimals) {}
    double minimum, maximum, low, high;
    int decimals;
};

class VellShaderParamCheckBox : public VellShaderParam {
public:
    VellShaderParamCheckBox(const char* label, const char* helpText, bool checked)
        : VellShaderParam(kCheckBox, label, helpText), checked(checked) {}
    bool checked;
};

// A pop-up menu row of named values; -1 selects none. With a caption the label stands left of the menu; in title
// mode the menu shows its label instead of a selected item (a presets menu, whose choice applies at once).
class VellShaderParamMenu : public VellShaderParam {
public:
    struct Item {
        std::string name;
        int value;
    };
    VellShaderParamMenu(const char* label, const char* helpText, std::vector<Item> items, int selected)
        : VellShaderParam(kMenu, label, helpText), items(std::move(items)), selected(selected) {}
    std::vector<Item> items;
    int selected;
    bool withCaption = true;
    bool titleMode = false;
    // The menu keeps the keyboard focus after a choice.
    bool takesFocus = false;
};

using VellShaderParamRows = std::vector<std::unique_ptr<VellShaderParam>>;
