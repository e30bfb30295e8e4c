// The Light Editor's commands: each change of the light is one undo step, shown at once in the 3D Preview.
#include "panels/materials/VellLightPanel.h"

#include "document/SwatchLibraries.h"
#include "document/UndoSteps.h"
#include "document/VellLightManager.h"
#include "document/VellLightStyle.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "panels/materials/VellSwatchControl.h"
#include "shading/LightX.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovSlider.h"

namespace {

// Turns the messages of the editor's controls into changes of the light or of the scene's
// settings. onCommand deals with the menus and the scene-wide switches itself and passes the
// light's own controls to onLightCommand, with the light found at the current index. There the
// undo step is recorded before the light is written, and any refresh comes last, since it can
// reload the controls from the light.
constexpr int k3DPreview = 1;
constexpr int kObjectList = 15;
constexpr int kLightSwatches = 10;

} // namespace

// Has to run before the light is changed, so that the step holds the earlier values.
void VellLightPanel::recordUndo(LightX* light) {
    recordMemberUndo(light, false);
}

// Ends by rebuilding the menu and selecting the light again, which replaces lightStyle_ and resets
// the controls from the light. A new value must therefore be in the light before this is called,
// or the control falls back to the old one.
void VellLightPanel::refreshTail() {
    context_.tell(k3DPreview, 1);
    context_.tell(kObjectList, 1);
    selectionChanged(0);
}

void VellLightPanel::refreshThumbnail() {
    if (lightStyle_ == nullptr) return;
    lightStyle_->setThumbnailDirty(true);
    if (swatch_ != nullptr) swatch_->invalidate();
}

bool VellLightPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    const int id = event.commandId, value = event.value;
    if (id == kSwatch) return false;
    if (id == kLightMenu) {
        // Light items have positive ids, so negative values are no choice of a light. An id of
        // 10607 leads to light 2.
        if (value == kChangeBegins || value < 0) return false;
        selectLight(value - kFirstLightItem);
        if (context_.retargetLightManipulators) context_.retargetLightManipulators(value - kFirstLightItem);
        return false;
    }
    if (id == kCommandMenu) {
        if (value == kChangeBegins) return false;
        SwatchLibraries* libraries = context_.libraries;
        LightX* light = selectedLight();
        if (value == kSaveLightToBin && libraries != nullptr && light != nullptr) {
            libraries->lights().addLightSwatch(light, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
            context_.tell(kLightSwatches, 0);
            libraries->sceneManager().saveLightSwatches(nullptr, false);
        }
        // Done for any choice from this menu, even when no light was saved.
        if (libraries != nullptr) libraries->sceneManager().saveLightSwatches(nullptr, true);
        refreshTail();
        return false;
    }
    if (id == kDisableAllShadows || id == kTransparentShadows) {
        // Scene-wide settings of the document, not of the light: no undo step, saved with the project.
        if (context_.libraries != nullptr) {
            RenderSettingsRecord& settings = context_.libraries->sceneManager().renderSettings();
            if (id == kDisableAllShadows)
                settings.renderShadows = !disableShadows_->isChecked();
            else
                settings.shadowsHaveTransparency = transparentShadows_->isChecked();
        }
        return false;
    }
    // Looked up for this event, as the light behind the index may have been replaced since the
    // last one.
    LightX* light = selectedLight();
    const bool lightControl = id == kTurnOn || id == kColor || id == kDropper || id == kIntensity ||
                              id == kShadowCasting || id == kShadowDarkness || id == kShadowSoftness;
    if (!lightControl) {
        refreshTail();
        return false;
    }
    // With no light chosen yet the controls change nothing.
    if (light != nullptr) onLightCommand(id, value, *light);
    return false;
}

void VellLightPanel::onLightCommand(int id, int value, LightX& light) {
    switch (id) {
    case kTurnOn:
        recordUndo(&light);
        light.setNodeFlag(0x10, turnOn_->isChecked());
        refreshLightMenuTexts();
        refreshTail();
        return;
    case kColor:
    case kDropper: {
        recordUndo(&light);
        // The dropper was built on the colour control, so both commands read the picked colour
        // from there. A channel of 65535 scales to 1.0.
        const ovColor& c = color_->color();
        constexpr float kScale = 1.0f / 65535.0f;
        light.setColor(RGBAColor{c.red() * kScale, c.green() * kScale, c.blue() * kScale, 1.0f});
        refreshThumbnail();
        refreshTail();
        return;
    }
    case kIntensity:
        // A drag of the slider is one step, taken at its first event.
        if (value == kChangeBegins) recordUndo(&light);
        // Later events of the same drag only overwrite the value: 75 on the slider is stored as
        // 0.75.
        light.setIntensity(intensity_->value() / 100.0);
        refreshThumbnail();
        refreshTail();
        return;
    case kShadowCasting: {
        recordUndo(&light);
        const bool on = shadowCasting_->isChecked();
        light.setCastsShadows(on);
        // This case does not call refreshTail, so the sliders are switched here and not by
        // showLight.
        if (on) {
            darkness_->enable();
            softness_->enable();
        } else {
            darkness_->disable();
            softness_->disable();
        }
        refreshLightMenuTexts();
        return;
    }
    case kShadowDarkness:
        if (value == kChangeBegins) recordUndo(&light);
        light.setShadowDarkness(darkness_->value() / 100.0);
        return;
    case kShadowSoftness:
        if (value == kChangeBegins) recordUndo(&light);
        // Stored as a whole number without scaling: 8.6 becomes 8.
        light.setShadowSoftness(static_cast<int>(softness_->value()));
        return;
    default: return;
    }
}
