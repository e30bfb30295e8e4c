// The Light Editor: its controls, choosing a light and showing it.
#include "panels/materials/VellLightPanel.h"

#include <string>

#include "document/MemberCopying.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightManager.h"
#include "document/VellLightStyle.h"
#include "document/VellSceneManager.h"
#include "panels/materials/VellLightingViewer.h"
#include "render/VellSceneRenderer.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovSlider.h"
#include "views/LightingViewState.h"

namespace {

// Builds the editor for one light of the current scene and keeps its controls in step with that
// light. The controls are made once, when the window has a handle; then the menu is filled, and
// choosing a light hands it to the viewer, makes a style for the swatch and copies its values into
// the controls. The panel itself keeps an index and looks the light up again, so the index may
// find nothing after the scene changes. The viewer borrows the renderer and the swatch borrows the
// style, which fixes the order of teardown.
constexpr const char* kAmbientName = "Ambient";
// Used both to place the viewer and to paint the frame round it, so the two move together.
constexpr int kViewerLeft = 33, kViewerTop = 137, kViewerWidth = 118, kViewerHeight = 120;
// Matches the number of rings in onPaint: the outermost grows by 5 and the innermost by 1, just
// clear of the viewer.
constexpr int kFrameGrowth = 5;

// Takes a width and a height where ovRect takes edges: at(11, 5, 140, 17) is ovRect(11, 5, 151,
// 22).
ovRect at(int left, int top, int width, int height) {
    return ovRect(left, top, left + width, top + height);
}

void setTips(ovWindow* window, const char* tip, const char* help = nullptr) {
    window->setToolTip(tip);
    if (help != nullptr) window->setHelpText(help);
}

// Goes by the light's name, whereas the menu texts treat index 0 as the ambient light; the two
// have to agree for the menu and the controls to match.
bool isAmbient(LightX& light) {
    return std::string(light.name()) == kAmbientName;
}

void enableIf(ovControl* control, bool on) {
    if (on)
        control->enable();
    else
        control->disable();
}

void checkIf(ovCheckbox* box, bool on) {
    if (on)
        box->check();
    else
        box->uncheck();
}

} // namespace

VellLightPanel::VellLightPanel(const ovRect& bounds, ovWindow* parent, const char* title,
                               const LightEditorContext& context)
    : VellPanelStandIn(bounds, parent, title, "VellLightPanel"), context_(context) {
    // context_ is the panel's own copy, so a renderer filled in here does not reach the caller's.
    // It has to be there before ensureBuilt, which passes it on to the viewer.
    if (context_.renderer == nullptr) {
        ownRenderer_ = std::make_unique<VellSceneRenderer>();
        context_.renderer = ownRenderer_.get();
    }
    setSecondText("This is where you control the settings of\rindividual lights.");
    setToolTip("This is where you control the settings of\rindividual lights.");
    setHelpText("Orvalis' built-in lights are all parallel\rstyle lighting.\r\rFor more control use the host's "
                "lights\rand turn on the Use Comp Lights option.\r(plug-in version).");
    if (context_.libraries != nullptr) context_.libraries->panels().open[kPanelKind] = true;
    // Builds nothing while the window has no handle; onSize and the refresh calls try again later.
    ensureBuilt();
}

// The order matters: buildControls sets built_, without which selectionChanged would only call
// back here, and the menu is filled before selectLight looks up a position in it. Light 1 is the
// one after the ambient light; if the scene has no such light, selectLight returns and nothing is
// selected.
void VellLightPanel::ensureBuilt() {
    if (built_ || nativeHandle() == nullptr) return;
    buildControls();
    viewer_->resetViewState();
    selectionChanged(0);
    selectLight(1);
}

bool VellLightPanel::onSize(ovEvent&) {
    ensureBuilt();
    return true;
}

VellLightPanel::~VellLightPanel() {
    // Runs while the swatch still exists, since the style has to be taken off it. The controls go
    // next, and with them the viewer whose hooks point at this panel.
    dropLightStyle();
    if (context_.libraries != nullptr) context_.libraries->panels().open[kPanelKind] = false;
    controls_.clear();
    // The viewer's context shared the renderer's; it goes after the viewer.
    if (ownRenderer_) ownRenderer_->releaseRenderContext();
}

SceneX* VellLightPanel::scene() const {
    return context_.libraries != nullptr ? context_.libraries->currentScene() : nullptr;
}

// Returns null when nothing is chosen, when there is no scene, when the list has become shorter
// than the index, and when the member there is not a LightX, so callers have to check the result.
LightX* VellLightPanel::selectedLight() const {
    SceneX* current = scene();
    if (!selected_ || current == nullptr || index_ < 0 || index_ >= current->lightCount()) return nullptr;
    return dynamic_cast<LightX*>(current->lightAt(index_));
}

void VellLightPanel::buildControls() {
    if (built_ || nativeHandle() == nullptr) return;
    // Set before any control is made, so that a size event arriving meanwhile finds the panel
    // built and cannot start a second set.
    built_ = true;
    // controls_ owns what it is given to keep; the raw pointers in the members are for access only
    // and are not deleted through.
    lightMenu_ = controls_.keep(new ovMenu(at(11, 5, 140, 17), this, kLightMenu, 0, nullptr, false));
    setTips(lightMenu_, "Choose a light to edit.",
            "The bullet shows the selected light.\r\rIf the Light is in Italics the light is\rturned off.\r\rIf the "
            "Light is in Bold the light casts\rshadows.");
    commandMenu_ = controls_.keep(new ovMenu(at(186, 5, 140, 17), this, kCommandMenu, 0, nullptr, false));
    commandMenu_->addItem("Save Light To Bin", kSaveLightToBin);
    commandMenu_->setTitle("Light Commands...", false, false);
    commandMenu_->setCurrentIndex(0);
    setTips(commandMenu_, "Commands which act on lights.");
    VellSwatchControl::Options swatchOptions;
    swatchOptions.acceptsAnyDrop = true;
    swatchOptions.previewsInsertion = false;
    swatch_ = controls_.keep(
        new VellSwatchControl(at(221, 30, 60, 60), this, kSwatch, VellSwatchControl::kLightKind, swatchOptions));
    swatch_->setLibraries(context_.libraries);
    swatch_->setLibraryCommand(SwatchControl::kEditorCommand);
    turnOn_ = controls_.keep(new ovCheckbox(at(27, 30, 130, 17), this, "Turn On This Light", kTurnOn, {}));
    setTips(turnOn_, "Turns the selected light on or off.");
    constexpr const char* kColorTip = "Sets the color of the selected light.";
    constexpr const char* kColorHelp = "Dark colors will make the light seem dim.\r\rIt's better to select a light "
                                       "version of a color\rwhen tinting your lights.";
    auto* caption = controls_.keep(new ovCaption(at(27, 60, 26, 17), this, "Color", 0, 0));
    setTips(caption, kColorTip, kColorHelp);
    color_ =
        controls_.keep(new ovColorControl(at(53, 57, 26, 20), this, "Color", kColor, ovColor(0xFFFF, 0xFFFF, 0xFFFF)));
    setTips(color_, kColorTip, kColorHelp);
    auto* dropper = controls_.keep(new ovDropper(at(83, 57, 20, 20), this, kDropper, color_));
    setTips(dropper, "Choose a light's color from any pixel on\rthe screen.");
    // The slider shows percent and the light holds a fraction: 80 here is an intensity of 0.8.
    // Shadow darkness works the same way, but softness is passed unscaled, from 1 to 20.
    ovSliderOptions intensity;
    intensity.maximum = 100;
    intensity.value = 100;
    intensity.editFields = true;
    intensity_ = controls_.keep(new ovSlider("Light Intensity", at(17, 92, 148, 28), this, kIntensity, intensity));
    setTips(intensity_, "Sets how bright the light is.",
            "If you choose a dark color, an intensity of\r100 will still be dark.\r\rIf using many lights you should "
            "reduce the\rintensity of them all or else you'll get hot\rspots on your objects.");
    // The frame round the shadow controls comes first, so that it lies beneath them: the Shadow Casting box that
    // sits on its top edge and the sliders inside it are drawn over it and take their own clicks.
    controls_.keep(new ovFill(at(193, 105, 160, 75), this, ovColor(7), true));
    shadowCasting_ = controls_.keep(new ovCheckbox(at(187, 97, 95, 17), this, "Shadow Casting", kShadowCasting, {}));
    setTips(shadowCasting_, "Turns shadow casting on or off.");
    ovSliderOptions darkness;
    darkness.maximum = 100;
    darkness.value = 70;
    darkness_ = controls_.keep(new ovSlider("Shadow Darkness", at(197, 120, 148, 24), this, kShadowDarkness, darkness));
    setTips(darkness_, "Sets how dark a shadow appears in the\rfinal rendering.",
            "A darkness value of 0 creates no shadow.\r\rA darkness value of 100 is always too dark.");
    ovSliderOptions softness;
    softness.minimum = 1;
    softness.maximum = 20;
    softness.value = 8;
    softness_ = controls_.keep(new ovSlider("Shadow Softness", at(197, 144, 148, 24), this, kShadowSoftness, softness));
    setTips(softness_, "Makes the edges of a shadow fuzzy.",
            "Be careful, this setting can really increase\rrendering time.");
    transparentShadows_ =
        controls_.keep(new ovCheckbox(at(186, 197, 148, 17), this, "Transparent Shadows", kTransparentShadows, {}));
    setTips(transparentShadows_, "Lights will use the transparency of the materials when casting shadows.",
            "This can be much slower than normal shadow rendering,\rbut can offer more accurate shadows for\robjects "
            "with transparency.");
    disableShadows_ =
        controls_.keep(new ovCheckbox(at(186, 219, 148, 17), this, "Disable All Shadows", kDisableAllShadows, {}));
    setTips(disableShadows_, "Lets you turn off all shadows.", "Useful when diagnosing rendering problems.");
    VellLightingViewer::Hooks hooks;
    // Asked anew at each call, since the current scene can change while the viewer lives. The
    // hooks capture this, so the viewer must not outlive the panel.
    hooks.scene = [this] { return scene(); };
    hooks.sceneCamera = context_.sceneCamera;
    hooks.renderer = context_.renderer;
    // The drag changes the light from within the viewer, so the other views and the swatch's
    // thumbnail have to be told here.
    hooks.dragStepped = [this] {
        if (context_.redrawViews) context_.redrawViews();
        if (lightStyle_ != nullptr) refreshThumbnail();
    };
    viewer_ =
        controls_.keep(new VellLightingViewer(at(kViewerLeft, kViewerTop, kViewerWidth, kViewerHeight), this, hooks));
    setTips(viewer_, "Drag to set the direction of the selected light.",
            "The view of the sphere matches the view of\rthe Main Camera.\r\rThe selected light is shown with a red "
            "box\raround its arrow.");
    viewer_->show();
}

// Null for an id that is not one of these boxes, and for the boxes themselves until the controls
// are built.
ovCheckbox* VellLightPanel::checkbox(int id) const {
    switch (id) {
    case kTurnOn: return turnOn_;
    case kShadowCasting: return shadowCasting_;
    case kTransparentShadows: return transparentShadows_;
    case kDisableAllShadows: return disableShadows_;
    default: return nullptr;
    }
}

ovSlider* VellLightPanel::slider(int id) const {
    switch (id) {
    case kIntensity: return intensity_;
    case kShadowDarkness: return darkness_;
    case kShadowSoftness: return softness_;
    default: return nullptr;
    }
}

void VellLightPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    if (!built_) {
        ensureBuilt();
        return;
    }
    // Cleared first, so that selectionChanged(0) does not select the old index again; the panel
    // starts over with light 1.
    selected_ = false;
    index_ = 1;
    viewer_->resetViewState();
    selectionChanged(0);
    selectLight(1);
}

// Levels other than 1 also select the chosen light again, which makes a new style and reloads the
// controls from the light. selectLight does not call back here, so this cannot loop. If the index
// no longer holds a light, selected_ stays true but selectedLight returns null.
void VellLightPanel::selectionChanged(int level) {
    VellPanelStandIn::selectionChanged(level);
    if (!built_) {
        ensureBuilt();
        return;
    }
    SceneX* current = scene();
    if (level == 0) {
        lightMenu_->clear();
        // Null members are skipped, so a menu position can differ from a light's index, and the id
        // carries the index instead. If light 1 is null, light 2 sits at position 1 with id 10607.
        for (int i = 0; current != nullptr && i < current->lightCount(); ++i)
            if (current->lightAt(i) != nullptr) lightMenu_->addItem(current->lightAt(i)->name(), kFirstLightItem + i);
        if (context_.libraries != nullptr) {
            const RenderSettingsRecord& settings = context_.libraries->sceneManager().renderSettings();
            // The box says disable and the setting says render, so one is the negation of the
            // other.
            checkIf(disableShadows_, !settings.renderShadows);
            checkIf(transparentShadows_, settings.shadowsHaveTransparency);
        }
        refreshLightMenuTexts();
    }
    viewer_->aimLikeSceneCamera();
    // Lights may have been replaced under the editor: the index is looked up again.
    if (level != 1 && selected_) selectLight(index_);
    if (!isHidden()) viewer_->invalidate();
}

// Replaces the names the menu was filled with by numbered texts that show the state, such as Light
// 2 (ON, Shadows). Being off comes first: a light that is off is marked (OFF) whether or not it
// casts shadows. Items are found by id, as positions can differ from indices.
void VellLightPanel::refreshLightMenuTexts() {
    SceneX* current = scene();
    if (current == nullptr || lightMenu_ == nullptr) return;
    for (int i = 0; i < current->lightCount(); ++i) {
        auto* light = dynamic_cast<LightX*>(current->lightAt(i));
        if (light == nullptr) continue;
        std::string text;
        if (i == 0) {
            text = kAmbientName;
        } else {
            text = "Light " + std::to_string(i);
            if (!light->isVisibleInherited())
                text += " (OFF)";
            else
                text += light->castsShadows() ? " (ON, Shadows)" : " (ON)";
        }
        lightMenu_->setItemTextById(kFirstLightItem + i, text.c_str());
    }
}

// The checks all come before the first write, so a bad index or a member that is not a LightX
// leaves the earlier choice as it was.
void VellLightPanel::selectLight(int index) {
    SceneX* current = scene();
    if (!built_ || current == nullptr || index < 0 || index >= current->lightCount()) return;
    auto* light = dynamic_cast<LightX*>(current->lightAt(index));
    if (light == nullptr) return;
    index_ = index;
    selected_ = true;
    const int position = lightMenu_->indexOfId(kFirstLightItem + index);
    if (position >= 0) lightMenu_->setCurrentIndex(position);
    const bool ambient = isAmbient(*light);
    // The ambient light gives the viewer no arrow to show or turn, so it gets no light and
    // dragging is off.
    viewer_->setLight(ambient ? nullptr : light);
    viewer_->setDragEnabled(!ambient);
    setShadowSwitches(!ambient);
    if (ambient) disableShadows_->uncheck();
    checkIf(turnOn_, light->isVisibleInherited());
    showLight(light);
}

// The two switches belong to the whole scene, yet they can be used only while a light other than
// the ambient one is chosen.
void VellLightPanel::setShadowSwitches(bool enabled) {
    enableIf(disableShadows_, enabled);
    enableIf(transparentShadows_, enabled);
}

// Loads the controls from the light without touching index_ or selected_. With libraries present
// each call makes a new style and deletes the old one, so a pointer taken from lightStyle() is
// good only until the next call.
void VellLightPanel::showLight(LightX* light) {
    if (!built_ || light == nullptr) return;
    dropLightStyle();
    if (context_.libraries != nullptr) {
        lightStyle_ = static_cast<VellLightStyle*>(
            context_.libraries->lights().adopt(new VellLightStyle(scene(), light, kCopyReuse)));
        context_.libraries->panels().lightEditor = lightStyle_;
        swatch_->setStyle(lightStyle_, true);
    }
    commandMenu_->setCurrentIndex(-1);
    // Channels from 0 to 1 are scaled to 65535 and cut to whole numbers: 0.5 gives 32767.5 and
    // becomes 32767.
    const RGBAColor& c = light->color();
    color_->setColorRGB(
        ovColor(static_cast<int>(c.r * 65535), static_cast<int>(c.g * 65535), static_cast<int>(c.b * 65535)));
    intensity_->setValue(light->intensity() * 100);
    darkness_->setValue(light->shadowDarkness() * 100);
    softness_->setValue(light->shadowSoftness());
    const bool ambient = isAmbient(*light);
    enableIf(shadowCasting_, !ambient);
    // Shown unchecked for the ambient light even if that light is flagged as casting shadows.
    checkIf(shadowCasting_, !ambient && light->castsShadows());
    // The shadow sliders can be used only while the light casts shadows; onLightCommand keeps to
    // the same rule when the box is clicked.
    enableIf(darkness_, !ambient && light->castsShadows());
    enableIf(softness_, !ambient && light->castsShadows());
}

// Leaves index_ and selected_ alone, so a later selectionChanged(0) can pick up the light then
// found at the same index.
void VellLightPanel::releaseLightStyle() {
    // The viewer must not turn a light of a scene that is going.
    if (viewer_ != nullptr) viewer_->setLight(nullptr);
    dropLightStyle();
}

// The users of the style let go before it is deleted: first the swatch, then the shared
// lightEditor pointer, which is cleared only if it still holds this style and not one set
// elsewhere. Without a style it does nothing, so repeated calls do no harm.
void VellLightPanel::dropLightStyle() {
    if (lightStyle_ == nullptr) return;
    if (swatch_ != nullptr) swatch_->setStyle(nullptr, false);
    if (context_.libraries != nullptr && context_.libraries->panels().lightEditor == lightStyle_)
        context_.libraries->panels().lightEditor = nullptr;
    delete lightStyle_;
    lightStyle_ = nullptr;
}

bool VellLightPanel::onPaint(ovEvent& event) {
    ovPaintDevice device(this);
    paintBackground(device);
    static const ovBrush* rings[5] = {};
    if (rings[0] == nullptr) {
        // Kept for the run: every Light Editor frames its viewer alike.
        rings[0] = new ovBrush(0, 0, 0);
        rings[1] = new ovBrush(141, 141, 169);
        rings[2] = new ovBrush(199, 199, 199);
        rings[3] = new ovBrush(214, 214, 254);
        rings[4] = rings[0];
    }
    // grow runs from 5 down to 1. The first rectangle is (28, 132, 156, 262) round the viewer's
    // (33, 137, 151, 257), and the last ring stays one unit outside the viewer.
    for (int i = 0; i < 5; ++i) {
        const int grow = kFrameGrowth - i;
        device.frameRect(ovRect(kViewerLeft - grow, kViewerTop - grow, kViewerLeft + kViewerWidth + grow,
                                kViewerTop + kViewerHeight + grow),
                         *rings[i]);
    }
    (void)event;
    return false;
}
