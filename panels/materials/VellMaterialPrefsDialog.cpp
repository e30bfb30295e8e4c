// The "Preview Texture" dialog of a material.
#include "panels/materials/VellMaterialPrefsDialog.h"

#include <algorithm>

#include "shading/MaterialX.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovSlider.h"

namespace {

// Lets the user set the width and height of a material's preview texture with two sliders. The
// constructor fills them from the material, or from the global size where the material has none,
// and nothing reaches the material until apply copies the slider values back.
// runMaterialPrefsDialog ties this together for one showing and hands back the result of run.
constexpr int kSliderLeft = 10, kSliderWidth = 170, kSliderHeight = 28;
constexpr double kDefaultSide = 256;

// A size read from a file may lie outside what the sliders reach: it shows, and is stored again, held inside.
double shownSide(int own, int global) {
    // Zero or less counts as not set. An own side of 0 with a global side of 512 shows 512, while
    // an own side of 4096 is held at 2048.
    const int side = own > 0 ? own : global;
    return std::clamp(side, VellMaterialPrefsDialog::kMinimumSide, VellMaterialPrefsDialog::kMaximumSide);
}

} // namespace

VellMaterialPrefsDialog::VellMaterialPrefsDialog(const char* title, int clientWidth, int clientHeight,
                                                 MaterialX& material, int globalWidth, int globalHeight)
    : MaterialDialogFrame(title, clientWidth, clientHeight, material) {
    const ovSliderOptions options{
        .minimum = kMinimumSide, .maximum = kMaximumSide, .value = kDefaultSide, .decimals = 0, .editFields = true};
    width_ = keep(new ovSlider("Preview Texture Width",
                               ovRect(kSliderLeft, 5, kSliderLeft + kSliderWidth, 5 + kSliderHeight), this, kWidth,
                               options));
    width_->setValue(shownSide(material.shaderTextureWidth, globalWidth));
    height_ = keep(new ovSlider("Preview Texture Height",
                                ovRect(kSliderLeft, 38, kSliderLeft + kSliderWidth, 38 + kSliderHeight), this, kHeight,
                                options));
    height_->setValue(shownSide(material.shaderTextureHeight, globalHeight));
    addTabStop(width_);
    addTabStop(height_);
    // The width alone decides whether the material counts as having its own size, and with it the
    // button texts and tips.
    const bool ownSize = material.shaderTextureWidth > 0;
    addButtons(ownSize ? "Cancel" : "Don't Set", ownSize ? "OK" : "Set");
    if (!ownSize) {
        button(kCancel)->setToolTip(
            "Click this button to keep this material\rusing the Global value set in the User\rPreferences.");
        button(kOK)->setToolTip("Click this button to turn off the link to\rthe Global values, and make this "
                                "material\ruse the values set inside this window.");
    }
    showWithFocusOn(width_);
}

// Slider values are cut to whole numbers before clamping, so 300.7 is stored as 300. Both sides
// end up at least 8, so the material counts as having its own size the next time the dialog is
// built.
void VellMaterialPrefsDialog::apply() {
    const auto side = [](const ovSlider* slider) {
        return std::clamp(static_cast<int>(slider->value()), kMinimumSide, kMaximumSide);
    };
    material_.shaderTextureWidth = side(width_);
    material_.shaderTextureHeight = side(height_);
}

bool runMaterialPrefsDialog(MaterialX& material, int globalWidth, int globalHeight) {
    VellMaterialPrefsDialog dialog("Preview Texture", 195, 115, material, globalWidth, globalHeight);
    return dialog.run();
}
