#pragma once

#include <cstdint>
#include <functional>

#include "document/ProjectSettings.h"
#include "panels/VellPanelStandIn.h"
#include "panels/output/RenderToWindowOrFile.h"

class ovButton;
class ovCaption;
class ovCheckbox;
class ovEditField;
class ovMenu;
class ovSlider;
class VellSceneRenderer;

// What the Output Settings panel works on: the document (its render settings, text rows and renderer), the
// track manager (the scene's timing block: motion blur, frame range) and the application around the render.
struct OutputPanelContext {
    VellSceneManager* scenes = nullptr;
    VellTrackManager* tracks = nullptr;
    RenderOutputHost* host = nullptr;
    // The 3D text rebuilt after the text rows or the batch changed.
    std::function<void()> rebuildTextBlocks;
    // The Animation Timeline's playback stopped before a render.
    std::function<void()> stopPlayback;
    // Every output change marks the project changed.
    std::function<void()> projectChanged;
    // Asks for a whole number (the custom motion-blur passes): true with the number when confirmed.
    std::function<bool(const char* prompt, int* value)> askInteger;
};

// The Output Settings panel: the frame size and its presets, pixel aspect, alpha, renderer, anti-aliasing,
// render scope and fields, the text-substitution file and batch, motion blur and shutter, and (in the
// application) the Render Frame and Render Movie buttons that run renderToWindowOrFile. It keeps no settings of
// its own: every control reads and writes the project's render settings (which the project file stores and the
// renderer takes) or the scene's timing block.
class VellOutputPanel : public VellPanelStandIn, public RenderStarter {
public:
    enum Command {
        kWidth = 1,
        kHeight = 2,
        kPresets = 4,
        kAlpha = 5,
        kPixelAspect = 6,
        kAntiAlias = 7,
        kRenderer = 8,
        kRenderScope = 9,
        kRenderMovie = 10,
        kRenderFrame = 11,
        kSubstitutionFile = 13,
        kBatch = 14,
        kMotionBlur = 15,
        kShutter = 16,
    };
    // A Render Movie click this soon after a stop is taken for the stop's second click.
    static constexpr uint32_t kRestartPauseMs = 3000;

    VellOutputPanel(const ovRect& bounds, ovWindow* parent, const char* title, const OutputPanelContext& context,
                    bool standalone);
    ~VellOutputPanel() override;

    // Builds the controls once the panel's window exists (the frame manager creates it after construction).
    void buildControls();
    bool built() const { return built_; }

    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;

    void updateControls();
    void syncPresetMenu();
    void applyResolutionPreset(int value);
    bool askMotionBlurPasses(int& passes);
    void updateTextSubstitutionControls();
    // The 3D Preview's Render Test: the current frame rendered into the view as a still picture.
    void renderTest(VellSceneView* view);

    // RenderStarter
    bool rendering() const override { return rendering_; }
    void setRendering(bool on) override { rendering_ = on; }
    void restoreButtonTexts() override;
    void redrawPanel() override;
    ovWindow* movieButton() const override;

    // The controls, for the tests that drive them as a user would; null before buildControls and when the
    // build leaves them out.
    ovEditField* widthField() const { return width_; }
    ovEditField* heightField() const { return height_; }
    ovMenu* presetMenu() const { return presets_; }
    ovMenu* pixelAspectMenu() const { return pixelAspect_; }
    ovMenu* antiAliasMenu() const { return antiAlias_; }
    ovMenu* rendererMenu() const { return renderer_; }
    ovMenu* renderScopeMenu() const { return scope_; }
    ovMenu* motionBlurMenu() const { return motionBlur_; }
    ovSlider* shutterSlider() const { return shutter_; }
    ovCheckbox* alphaBox() const { return alpha_; }
    ovButton* renderFrameButton() const { return renderFrameButton_; }
    ovButton* renderMovieButton() const { return renderMovieButton_; }
    ovButton* substitutionButton() const { return substitution_; }
    ovCaption* batchCountCaption() const { return batchCount_; }

private:
    bool sizeCommand(ovEvent& event);
    void renderButtons(int command, bool ctrlAndShift);
    void motionBlurCommand(int value);
    void chooseSubstitutionFile();
    void batchCommand(int value);
    void settingsChanged(bool redrawPreview);
    RenderSettingsRecord* settings() const;
    VellSceneRenderer* sceneRenderer() const;
    void layOutWide();
    void layOutNarrow();
    void layOutDocked();

    OutputPanelContext context_;
    const bool standalone_;
    bool built_ = false;
    // The alpha check box's width that shows its label on one line.
    int alphaWidth_ = 120;
    bool rendering_ = false;
    bool stoppedOnce_ = false;
    uint32_t lastStop_ = 0;

    ovCaption* widthCaption_ = nullptr;
    ovCaption* heightCaption_ = nullptr;
    ovEditField* width_ = nullptr;
    ovEditField* height_ = nullptr;
    ovMenu* presets_ = nullptr;
    ovCheckbox* alpha_ = nullptr;
    ovMenu* pixelAspect_ = nullptr;
    ovMenu* antiAlias_ = nullptr;
    ovMenu* renderer_ = nullptr;
    ovMenu* scope_ = nullptr;
    ovButton* renderFrameButton_ = nullptr;
    ovButton* renderMovieButton_ = nullptr;
    ovCaption* substitutionCaption_ = nullptr;
    ovButton* substitution_ = nullptr;
    ovCaption* batchCaption_ = nullptr;
    ovEditField* batch_ = nullptr;
    ovCaption* batchCount_ = nullptr;
    ovMenu* motionBlur_ = nullptr;
    ovSlider* shutter_ = nullptr;
};
