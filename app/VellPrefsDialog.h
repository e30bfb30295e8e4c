#pragma once

#include <memory>
#include <vector>

#include "app/FactoryRestore.h"
#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovCaption;
class ovCheckbox;
class ovEditField;
class ovFill;
class ovMenu;
class ovWindow;
class VellSceneManager;

// What the preferences dialog edits and tells: the scene manager (its preferences, render settings, undo and
// multi-threading) and with them the program's one preferences record, the open panels to refresh after a restore, and
// whether the tooltip switch's restart notice was shown in this run.
struct PrefsDialogContext {
    VellSceneManager* scenes = nullptr;
    bool plugIn = false;
    bool* tooltipNoticeShown = nullptr;
    // After factory files were restored: the panels reload their presets, edges, workspaces and swatches.
    void (*refreshAfterRestore)(void* owner) = nullptr;
    void* owner = nullptr;
    // Where the factory copies come from and go to.
    const FactoryFileTargets* factoryTargets = nullptr;
};

// The "User Preferences" window: every control applies its value at once (there is no cancel); OK reads every
// field once more and ends the modal loop. It also restores factory files and resets the user preferences.
class VellPrefsDialog : public ovTabbedWindow {
public:
    static constexpr int kWidth = 370;
    static constexpr int kHeight = 575;
    static constexpr int kPlugInHeight = 580;
    // The controls by command.
    enum Command {
        kOk = 1,
        kShadowMenu = 3,
        kSaveModeMenu = 4,
        kRestore = 8,
        kRestoreSwatches = 9,
        kRestoreWorkspaces = 10,
        kRestoreAnimationPresets = 11,
        kRestoreGradientPresets = 12,
        kRestoreUserPrefs = 13,
        kOffsetX = 14,
        kOffsetY = 15,
        kOffsetZ = 16,
        kGroundOffset = 18,
        kUndos = 19,
        kClipNear = 20,
        kClipFar = 21,
        kKeepTextures = 25,
        kMultiThreaded = 26,
        kRealtimeSliders = 30,
        kAlertTweaks = 31,
        kShowToolTips = 32,
        kHardShading = 33,
        kTextureWidth = 34,
        kTextureHeight = 35,
    };
    // What Restore restores: the five check boxes.
    using RestoreChoice = FactoryRestoreChoice;

    VellPrefsDialog(const ovRect& rect, const char* title, PrefsDialogContext context);
    ~VellPrefsDialog() override;

    const char* className() const override { return "VellPrefsDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    virtual void resetUserPreferences();
    // Hands the choice to the factory-file restorer, with the places the context names (none: nothing is restored).
    virtual void restoreFactoryFiles(const RestoreChoice& choice);

    ovEditField* field(int command) const;
    ovCheckbox* checkbox(int command) const;
    ovMenu* shadowMenu() const { return shadowMenu_; }
    ovMenu* saveModeMenu() const { return saveModeMenu_; }

private:
    template <typename Control, typename... Arguments>
    Control* add(Arguments&&... arguments);
    ovEditField* addField(int left, int top, int width, int command);
    ovCheckbox* addCheckbox(int left, int top, int width, const char* label, int command, bool checked);
    void addCaption(int left, int top, int width, int height, const char* text, const char* tip = nullptr,
                    const char* help = nullptr);
    void addSeparator(int top);
    void build();
    void readField(int command);
    void restore();
    void showShadowQuality(int quality);
    void showSaveMode(bool ascii);
    void showClipping();

    PrefsDialogContext context_;
    std::vector<std::unique_ptr<ovWindow>> controls_;
    ovMenu* shadowMenu_ = nullptr;
    ovMenu* saveModeMenu_ = nullptr;
};

// The shader texture sizes the dialog takes: at least 8, at most the largest texture of the OpenGL road.
int clampShaderTextureSize(int typed);
