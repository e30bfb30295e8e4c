#pragma once

#include <memory>

#include "panels/VellPanelStandIn.h"
#include "panels/materials/LightEditorContext.h"
#include "panels/materials/OwnedControls.h"

class LightX;
class SceneX;
class VellLightStyle;
class VellSceneRenderer;
class VellLightingViewer;
class VellSwatchControl;
class ovCheckbox;
class ovColorControl;
class ovMenu;
class ovSlider;

// "Light Editor", the workspace panel of kind 9: one light of the current scene at a time, chosen from the
// light menu; whether it is on, its colour, intensity and shadows, and its direction, turned by dragging in the
// lighting viewer; the two scene-wide shadow switches; and "Save Light To Bin". The light is kept by its index
// in the scene's light list and looked up at each use: lighting styles and undo replace the light members.
class VellLightPanel : public VellPanelStandIn {
public:
    static constexpr int kPanelKind = 9;
    static constexpr int kFirstLightItem = 10605;
    static constexpr int kChangeBegins = -12345;
    enum Control : int {
        kLightMenu = 1,
        kCommandMenu = 2,
        kSwatch = 3,
        kTurnOn = 4,
        kColor = 6,
        kDropper = 7,
        kIntensity = 8,
        kShadowCasting = 9,
        kShadowDarkness = 11,
        kShadowSoftness = 12,
        kDisableAllShadows = 13,
        kTransparentShadows = 14,
    };
    static constexpr int kSaveLightToBin = 1;

    VellLightPanel(const ovRect& bounds, ovWindow* parent, const char* title, const LightEditorContext& context);
    ~VellLightPanel() override;

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    // 0 rebuilds the light menu and the shadow switches from the model; 1 only aims the viewer again.
    void selectionChanged(int level) override;
    void selectLight(int index);
    void showLight(LightX* light);
    // The swatch made for the light goes (the scene closes or is reset, or its lights were replaced).
    void releaseLightStyle();
    void refreshLightMenuTexts();

    // ---- what tests and the other panels read
    // The light at the current index, looked up now; none when the index holds no light.
    LightX* selectedLight() const;
    int selectedIndex() const { return index_; }
    bool hasSelection() const { return selected_; }
    VellLightStyle* lightStyle() const { return lightStyle_; }
    ovMenu* lightMenu() const { return lightMenu_; }
    ovCheckbox* checkbox(int id) const;
    ovSlider* slider(int id) const;
    ovColorControl* colorControl() const { return color_; }
    VellLightingViewer* viewer() const { return viewer_; }

    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    // The layout is fixed: a size only builds the controls once the window exists.
    bool onSize(ovEvent& event) override;
    const char* className() const override { return "VellLightPanel"; }

private:
    void buildControls();
    // Builds the controls and shows the first light the first time the window exists.
    void ensureBuilt();
    SceneX* scene() const;
    void recordUndo(LightX* light);
    void refreshTail();
    void refreshThumbnail();
    void setShadowSwitches(bool enabled);
    void dropLightStyle();
    void onLightCommand(int id, int value, LightX& light);

    LightEditorContext context_;
    // The viewer draws through the application's renderer, or one of the panel's own.
    std::unique_ptr<VellSceneRenderer> ownRenderer_;
    OwnedControls controls_;
    bool built_ = false;
    // Whether a light was chosen since the last refresh (index 1 of an ambient-only scene is not one).
    bool selected_ = false;
    int index_ = 1;
    VellLightStyle* lightStyle_ = nullptr;
    ovMenu* lightMenu_ = nullptr;
    ovMenu* commandMenu_ = nullptr;
    VellSwatchControl* swatch_ = nullptr;
    ovCheckbox* turnOn_ = nullptr;
    ovColorControl* color_ = nullptr;
    ovSlider* intensity_ = nullptr;
    ovCheckbox* shadowCasting_ = nullptr;
    ovSlider* darkness_ = nullptr;
    ovSlider* softness_ = nullptr;
    ovCheckbox* transparentShadows_ = nullptr;
    ovCheckbox* disableShadows_ = nullptr;
    VellLightingViewer* viewer_ = nullptr;
};
