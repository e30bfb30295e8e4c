// The options dialog of the Fresnel, Wireframe and Hidden Line material styles.
#include "panels/materials/VellMaterialOptionsDialog.h"

#include <algorithm>

#include "shading/MaterialX.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovSlider.h"

namespace {

// Shared by the Fresnel sliders and the Line Width slider, so they line up at the left edge and
// have one size.
constexpr int kSliderLeft = 10, kSliderWidth = 143, kSliderHeight = 28;

// Clamps first, so a component outside 0 to 1 cannot leave the 16-bit range. The cast cuts off the
// fraction: 0.5 gives 32767.5 and so 32767, while 1.0 gives exactly 65535.
int component16(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
}

// Turns a position and a size into the edges that ovRect takes: place(173, 35, 28, 28) is the
// rectangle 173, 35, 201, 63.
ovRect place(int left, int top, int width, int height) {
    return ovRect(left, top, left + width, top + height);
}

// A null extended text leaves the control's help text untouched.
void giveTips(ovControl* control, const char* tip, const char* extended) {
    control->setToolTip(tip);
    if (extended != nullptr) control->setHelpText(extended);
}

} // namespace

// Writes look only when it returns true, so a caller must not use look after false.
bool VellMaterialOptionsDialog::lookOfStyle(int materialStyle, Look& look) {
    switch (materialStyle) {
    case MaterialX::kWireframe: look = {"Wireframe Options", 163, 115}; return true;
    case MaterialX::kHiddenLine: look = {"Hidden Line Options", 293, 115}; return true;
    case MaterialX::kFresnel: look = {"Fresnel Options", 163, 115}; return true;
    default: return false;
    }
}

// Chooses the controls from the material's own style, not from the title or size. The caller has
// to pass a look that belongs to that same style, or the controls will not match the window around
// them.
VellMaterialOptionsDialog::VellMaterialOptionsDialog(const char* title, int clientWidth, int clientHeight,
                                                     MaterialX& material)
    : MaterialDialogFrame(title, clientWidth, clientHeight, material) {
    const int style = material.materialStyle();
    if (style == MaterialX::kFresnel) buildFresnel();
    if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine) buildLines(style == MaterialX::kHiddenLine);
    addButtons("Cancel", "OK");
    // Just one of the two sliders exists: tightness_ after buildFresnel, lineWidth_ after
    // buildLines. The test for null therefore finds the one that was built.
    showWithFocusOn(tightness_ != nullptr ? tightness_ : lineWidth_);
}

// Builds one slider with two values for the start and end of the blend, and a second slider for
// its tightness. Both are filled from the material here, and apply() reads them back.
void VellMaterialOptionsDialog::buildFresnel() {
    falloff_ = keep(new ovSlider("Falloff", place(kSliderLeft, 5, kSliderWidth, kSliderHeight), this, kFalloff,
                                 {.minimum = 0.0,
                                  .maximum = 1.0,
                                  .value = 0.0,
                                  .decimals = 2,
                                  .editFields = true,
                                  .rangeMode = true,
                                  .allowCrossing = true}));
    // The options set only the first value, so the second gets its starting value here. Both are
    // then replaced by the material's start and end.
    falloff_->setValue2(1.0);
    giveTips(falloff_, "Sets the blend between\rMaterial 1 and Material 2", nullptr);
    falloff_->setValue(material_.fresnelStart());
    falloff_->setValue2(material_.fresnelEnd());
    tightness_ = keep(new ovSlider("Falloff Tightness", place(kSliderLeft, 38, kSliderWidth, kSliderHeight), this,
                                   kTightnessOrLineWidth,
                                   {.minimum = 0.0, .maximum = 1.0, .value = 0.5, .decimals = 2, .editFields = true}));
    giveTips(tightness_, "Sets the transition between\rMaterial 1 and Material 2",
             "Higher values have a\rshorter transition.");
    tightness_->setValue(material_.fresnelBlend);
}

// The fill controls are made for Hidden Line only. In Wireframe fill_ and fillColor_ stay null,
// which apply() relies on to leave the fill settings alone.
void VellMaterialOptionsDialog::buildLines(bool hiddenLine) {
    if (hiddenLine) {
        fill_ = keep(new ovCheckbox(place(173, 10, 100, 15), this, "Fill With Color", kFillWithColor, {}));
        giveTips(fill_, "Lets you fill the space in between the\rwires with a color.",
                 "If this is turned OFF the space between the\rlines will be transparent, so you'll see the\robjects "
                 "behind.");
        if (material_.useHiddenFillMaterial) fill_->check();
        const RGBAColor& c = material_.hiddenFillColor;
        // The material keeps float components and the control takes 16-bit ones; apply() makes the
        // opposite conversion.
        fillColor_ = keep(new ovColorControl(place(173, 35, 28, 28), this, "", kFillColor,
                                             ovColor(component16(c.r), component16(c.g), component16(c.b))));
        giveTips(fillColor_, "Set the color of the Fill Color.", nullptr);
    }
    respond_ = keep(new ovCheckbox(place(10, 10, 143, 15), this, "Respond To Lighting", kRespondToLighting, {}));
    giveTips(respond_, "Makes the wires pick up the color\rand shading from lights.",
             "If this option is off the wires have\ra flat, technical look.");
    if (material_.respondToLighting) respond_->check();
    // Uses the same control id as the Fresnel tightness slider. The ids do not clash, because the
    // constructor builds one set of controls or the other.
    lineWidth_ = keep(new ovSlider("Line Width", place(kSliderLeft, 35, kSliderWidth, kSliderHeight), this,
                                   kTightnessOrLineWidth,
                                   {.minimum = 0.2, .maximum = 20.0, .value = 1.0, .decimals = 1, .editFields = true}));
    giveTips(lineWidth_, "Sets the width of the wires.", nullptr);
    lineWidth_->setValue(material_.lineWidth);
}

// Copies the controls into the material. The style is read again and the matching controls must
// exist, so nothing is written if the material's style no longer fits what was built.
void VellMaterialOptionsDialog::apply() {
    const int style = material_.materialStyle();
    if ((style == MaterialX::kWireframe || style == MaterialX::kHiddenLine) && lineWidth_ != nullptr) {
        material_.lineWidth = lineWidth_->value();
        material_.respondToLighting = respond_->isChecked();
        // fill_ and fillColor_ are made together, so testing one covers both.
        if (fill_ != nullptr) {
            material_.useHiddenFillMaterial = fill_->isChecked();
            const ovColor& c = fillColor_->color();
            // Dividing by 65535 brings each component back to 0 to 1. A 0.5 that was shown as
            // 32767 returns as about 0.49999, and the alpha is stored as 1 whatever it was before.
            material_.hiddenFillColor =
                RGBAColor{static_cast<float>(c.red() / 65535.0), static_cast<float>(c.green() / 65535.0),
                          static_cast<float>(c.blue() / 65535.0), 1.0f};
        }
    } else if (style == MaterialX::kFresnel && falloff_ != nullptr) {
        material_.fresnelBlend = tightness_->value();
        material_.setFresnelStart(falloff_->value());
        material_.setFresnelEnd(falloff_->value2());
    }
}

// materialStyle picks the title and size, but the dialog picks its controls from the material, so
// the two styles must agree. The dialog lives on the stack and is gone when this returns.
void runMaterialOptionsDialog(MaterialX& material, int materialStyle) {
    VellMaterialOptionsDialog::Look look{};
    if (!VellMaterialOptionsDialog::lookOfStyle(materialStyle, look)) return;
    VellMaterialOptionsDialog dialog(look.title, look.width, look.height, material);
    dialog.run();
}
