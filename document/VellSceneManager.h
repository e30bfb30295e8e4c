#pragma once

#include "document/ProjectSettings.h"
#include "document/SceneMapRelinking.h"
#include "document/TextVariableRows.h"
#include "document/VellTextManager.h"
#include "document/VersionLine.h"
#include "effects/FlagServices.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/VellForcesManager.h"
#include "foundation/CommandEnabler.h"

#include <memory>
#include <vector>

class SceneX;
class TextAttr;
class VellTrackManager;

// A nested block of the project file that belongs to a record of another part of the system (the forces, the
// frame manager's layout, camera views, style and render-queue records). The owner registers one with the scene
// manager: `open` answers the object a "begin <className>" block is read into (null refuses the block), `write`
// writes the owner's blocks after the scene block; either may be null.
struct ProjectBlockHook {
    const char* className = nullptr;
    CommandEnabler* (*open)(void* owner) = nullptr;
    int (*write)(void* owner, CommandIO* io) = nullptr;
    void* owner = nullptr;
    // Blocks written only into project files, never into the Prefs file.
    bool projectFilesOnly = false;
};

// The one owner of the open document: the current scene, the light-bin scene, the output settings, the
// preferences the files carry, the text variable rows, and the flag services (the flag unit manager and the wind
// and gravity that act on every flag), which it lends the current scene while that scene is current. Its keyword body is the project file (".ova" and the
// modeller's ".ovp") and, in Prefs mode (the scene's prefsMode set while it writes), the Prefs file.
class VellSceneManager : public CommandEnabler {
public:
    static constexpr const char* kLightBinSceneName = "##Vellumor Light Bin Scene##";
    static constexpr const char* kBackgroundMapName = "defaultBGImageMap";

    enum ViewerMode { kViewerCamera = 0, kViewerObject = 1, kViewerGroup = 2, kViewerLight = 3 };
    enum ViewerTool {
        kToolTumble = 4,
        kToolRoll = 5,
        kToolTrack = 6,
        kToolDolly = 8,
        kToolZoom = 9,
        kToolZoomOut = 10,
        kToolScale = 11,
        kToolPick = 12
    };

    VellSceneManager();
    ~VellSceneManager() override;
    VellSceneManager(const VellSceneManager&) = delete;
    VellSceneManager& operator=(const VellSceneManager&) = delete;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellSceneManager"; }

    // The current scene. A scene set by pointer belongs to the caller; an adopted one to the manager.
    SceneX* currentScene() const { return currentScene_; }
    void setCurrentScene(SceneX* scene);
    void adoptScene(std::unique_ptr<SceneX> scene);
    // The light-bin scene, made on first use.
    SceneX* lightBinScene();
    bool hasLightBinScene() const { return lightBin_ != nullptr; }

    // Set while the scene manager works offline; the scene views then show their red offline border.
    bool offlineMode() const { return offlineMode_; }
    void setOfflineMode(bool on) { offlineMode_ = on; }

    VellFlagUnitManager& flagUnitManager() { return flagUnits_; }
    VellForcesManager& forcesManager() { return forces_; }

    // The track manager the animation lines go to; none in a program without one.
    void setTrackManager(VellTrackManager* tracks) { trackManager_ = tracks; }
    VellTrackManager* trackManager() const { return trackManager_; }
    VellTextManager& textManager() { return textManager_; }

    // Nested blocks of other records; a hook of a class name registered before is replaced.
    void registerBlockHook(const ProjectBlockHook& hook);
    const ProjectBlockHook* findBlockHook(const char* className) const;

    RenderSettingsRecord& renderSettings() { return render_; }
    DocumentPreferences& preferences() { return preferences_; }
    std::vector<std::unique_ptr<TextAttr>>& savedTextAttributes() { return textAttributes_; }
    TextVariableRows& textVariables() { return textVariables_; }
    // The rows, batch and file of a new document.
    void resetTextVariables() { textVariables_.reset(); }

    int viewerMode() const { return viewerMode_; }
    void setViewerMode(int mode) { viewerMode_ = mode; }
    int viewerTool() const { return viewerTool_; }
    void setViewerTool(int tool) { viewerTool_ = tool; }
    bool objectAxisMode() const { return objectAxisMode_; }
    void setObjectAxisMode(bool on) { objectAxisMode_ = on; }
    bool advancedAnimationWindow() const { return advancedAnimationWindow_; }
    void setAdvancedAnimationWindow(bool on) { advancedAnimationWindow_ = advancedAnimationWindowCopy_ = on; }
    bool multiThreadedRendering() const { return multiThreadedRendering_; }
    void setMultiThreadedRendering(bool on) { multiThreadedRendering_ = on; }
    int gradientEditorPos() const { return gradientEditorPos_; }
    void setGradientEditorPos(int pos) { gradientEditorPos_ = pos; }

    // The frame window's placement as the files store it.
    struct OuterWindow {
        int left = 0, top = 0, width = 0, height = 0;
        bool maximised = false;
        bool valid = false;
    };
    OuterWindow& outerWindow() { return outerWindow_; }

    // The parts of the last version line read or written, whether it was an older release's text, and whether a
    // file of an older major version was read since the manager was made.
    const VersionFields& version() const { return version_; }
    bool olderFormatLine() const { return olderFormatLine_; }
    bool fileIsOlder() const { return fileIsOlder_; }
    // Set while the Prefs file is read; the version warning names it then.
    void setReadingPrefs(bool on) { readingPrefs_ = on; }
    bool readingPrefs() const { return readingPrefs_; }

    // The host's layer-map numbers, which the shader menu offers.
    void clearLayerMapNumbers() { layerMapNumbers_.clear(); }
    void addLayerMapNumber(int number) { layerMapNumbers_.push_back(number); }
    const std::vector<int>& layerMapNumbers() const { return layerMapNumbers_; }

    // Links the scene's "defaultBGImageMap", when it has one, as the render background; clears the link else.
    void linkBackgroundMap();

    // Reads a project (or Prefs) body from the stream into this manager; 0, or -1 with the stream's message.
    int readProject(CommandIO* io);

    // Relinking of the pictures a scene misses. The application installs the locator that asks the user for a
    // picture; without one a missing picture stays missing.
    void setMissingPictureLocator(MissingPictureLocator locate) { missingPictureLocator_ = std::move(locate); }
    const MissingPictureLocator& missingPictureLocator() const { return missingPictureLocator_; }
    // With refresh, the current scene's material textures are rebuilt and the user may be asked again. The user is
    // asked (when ask) until a relinking ends without asking or with a "skip all"; with the check skipped nothing
    // is relinked. Answers the scene's relinking result (0, or negative when the user skipped all).
    int relinkSceneMaps(SceneX* scene, const MissingPictureLocator& locate, bool ask, bool refresh);
    bool missingMapsDeclined() const { return missingMapsDeclined_; }
    void setMissingMapsDeclined(bool on) { missingMapsDeclined_ = on; }
    // Set by a program that must never stop for a missing picture (the plug-ins inside their host).
    void setSkipMissingMapCheck(bool on) { skipMissingMapCheck_ = on; }
    bool skipMissingMapCheck() const { return skipMissingMapCheck_; }

private:
    friend struct SceneManagerKeywords;
    void writeSettingsLines(CommandIO* io, bool prefs);
    void writePreferenceLines(CommandIO* io, bool prefs);
    void writeWindowLines(CommandIO* io, bool prefs);
    void writeTextVariableLines(CommandIO* io);
    void writeNestedBlocks(CommandIO* io, bool prefs);
    void lendFlagServices(SceneX* scene);

    SceneX* currentScene_ = nullptr;
    std::unique_ptr<SceneX> ownedScene_;
    std::unique_ptr<SceneX> lightBin_;
    VellTrackManager* trackManager_ = nullptr;
    VellTextManager textManager_;
    std::vector<ProjectBlockHook> blockHooks_;
    VellFlagUnitManager flagUnits_;
    VellForcesManager forces_;
    FlagServices flagServices_;
    bool offlineMode_ = false;

    RenderSettingsRecord render_;
    DocumentPreferences preferences_;
    std::vector<std::unique_ptr<TextAttr>> textAttributes_;
    TextVariableRows textVariables_;

    int viewerMode_ = kViewerCamera;
    int viewerTool_ = kToolTumble;
    bool objectAxisMode_ = false;
    bool multiThreadedRendering_ = true;
    bool advancedAnimationWindow_ = false;
    bool advancedAnimationWindowCopy_ = false;
    int gradientEditorPos_ = 0;
    OuterWindow outerWindow_;
    VersionFields version_;
    bool olderFormatLine_ = false;
    bool fileIsOlder_ = false;
    bool readingPrefs_ = false;
    std::vector<int> layerMapNumbers_;
    MissingPictureLocator missingPictureLocator_;
    bool missingMapsDeclined_ = false;
    bool skipMissingMapCheck_ = false;
};
