#pragma once

#include "document/DocumentHost.h"
#include "document/DocumentPanelHooks.h"
#include "document/MissingPictures.h"
#include "document/ProjectSettings.h"
#include "document/SceneMapRelinking.h"
#include "document/TextVariableRows.h"
#include "document/VellTextManager.h"
#include "document/VersionLine.h"
#include "effects/FlagServices.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/VellForcesManager.h"
#include "foundation/CommandEnabler.h"
#include "platform/sys/GlobalMemory.h"
#include "shading/CameraState.h"

#include <memory>
#include <string>
#include <vector>

class Camera;
class ImageMap;
class MemCmdIO;
class ovFileSpec;
class ovPicture;
class MaterialX;
class ObjectXStyle;
class SceneMember;
class SceneX;
class SwatchLibraries;
class TextAttr;
class VellStyle;
class VellCameraManager;
class VellTrackManager;
class VellSceneRenderer;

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
    // The track manager becomes the current scene's clock (and each later current scene's).
    void setTrackManager(VellTrackManager* tracks);
    VellTrackManager* trackManager() const { return trackManager_; }
    VellTextManager& textManager() { return textManager_; }

    // Nested blocks of other records; a hook of a class name registered before is replaced.
    void registerBlockHook(const ProjectBlockHook& hook);
    const ProjectBlockHook* findBlockHook(const char* className) const;

    RenderSettingsRecord& renderSettings() { return render_; }
    // The renderer of the document's final renders (Render Frame, Render Movie), made on first use.
    VellSceneRenderer& sceneRenderer();
    // Where the last render to files went; empty until a destination was chosen.
    const std::string& outputPath() const { return outputPath_; }
    void setOutputPath(const char* path) { outputPath_ = path != nullptr ? path : ""; }
    DocumentPreferences& preferences() { return preferences_; }
    const DocumentPreferences& preferences() const { return preferences_; }
    std::vector<std::unique_ptr<TextAttr>>& savedTextAttributes() { return textAttributes_; }
    TextVariableRows& textVariables() { return textVariables_; }
    // The rows, batch and file of a new document.
    void resetTextVariables() { textVariables_.reset(); }
    // The numbers of the host's layer maps that carry a layer while the set-up window is open, for the material
    // editor's choice of maps; every render empties the list.
    void clearActiveLayerMaps() { activeLayerMaps_.clear(); }
    void addActiveLayerMap(int number) { activeLayerMaps_.push_back(number); }
    const std::vector<int>& activeLayerMaps() const { return activeLayerMaps_; }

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
    // An object name being typed (a name field in edit): while it is not empty, deleting objects is blocked, so
    // that the Delete key edits the name instead.
    const std::string& objectNameText() const { return objectNameText_; }
    void setObjectNameText(const char* text) { objectNameText_ = text != nullptr ? text : ""; }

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

    // Edit > Undo and Edit > Redo on the current scene: the restored member kind (refreshed through the panel
    // hooks), or -1 after the warning beep when there was nothing to do.
    int undo();
    int redo();
    void refreshAfterUndo(int code);
    // The current scene's ring size; setNumberUndos also keeps the preference, held to 0..100.
    void setUndoCapacity(int n);
    void setNumberUndos(int n);
    // Sizes the current scene's ring by the preference (after a scene was opened, created or read).
    void applyUndoPreference();
    // Scene set-up: a current scene and light-bin scene when missing, and in the current scene the default
    // material and object style, a kept background map and the eight view cameras ("|CamAlt1" .. "|CamBottom").
    // Members that exist are left as they are.
    void ensureSceneSetup();
    // The background picture, the map "defaultBGImageMap": without a path the map stays but is no longer kept or
    // linked; with one it is made when missing, kept, shows the path and the thumbnail (copied), holds its first
    // and last frames without looping, and starts at -1 unless keepTiming.
    void setBackgroundImage(const char* path, ovPicture* thumbnail, bool keepTiming);
    ImageMap* defaultBackgroundMap() const;
    const char* backgroundImagePath() const;
    ovPicture* backgroundThumbnail() const;
    // Purges the members nothing uses and drops the cached textures of the picture files and materials that are
    // left unused (the kept ones).
    void releaseUnusedTextures();
    // Object panel's "delete all": every visible object goes with one undo step; the views, the style panels and
    // the Light Editor are refreshed and the scene's lights take their default settings.
    void deleteAllObjects();
    // The missing-picture dialog's preview: when the path names a regular file that opens for reading, the path
    // and a 37 x 32 thumbnail of the picture (blank when it cannot be decoded) are given back and true answered.
    static bool loadMapThumbnail(const char* path, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail);
    // Edit > Preferences: the host runs the "User Preferences" dialog (headless, nothing), then the 3D Preview
    // is refreshed.
    void openPreferencesDialog();
    // The camera manager whose current view deleteAllObjects refreshes; none in a program without one.
    void setCameraManager(VellCameraManager* cameras) { cameraManager_ = cameras; }
    VellCameraManager* cameraManager() const { return cameraManager_; }
    // Selects every visible glyph of the current scene; answers the scene's object count.
    int selectVisibleGlyphs();
    bool hasVisibleGlyph() const;
    // Moves each extruded object of an old file back by half its extruded depth along its own z axis.
    static void convertOldExtrusions(SceneX* scene);
    // The panels that show the document, after it was read.
    void refreshAllPanels();
    // The current scene's first camera, or null.
    Camera* sceneCamera() const;
    // A coordinate below -9999 leaves that one as it is.
    void setFrameWindowRect(int left, int top, int width, int height);
    void frameWindowRect(int* left, int* top, int* width, int* height) const;

    // Two camera states that the tool shelf, the track manager and the output panel put a camera aside in and
    // bring back: exchangeCameraView saves into A and, from its second call on, restores B; the swapped state
    // goes back with restoreSwappedCameraState. Projections are saved and restored too.
    void exchangeCameraView(Camera* camera);
    void restoreSwappedCameraState(Camera* camera);
    void saveCameraStateB(Camera* camera);
    void restoreCameraStateB(Camera* camera);
    // Camera settings a host hands over while the set-up window is open; they reach the scene's first camera
    // once the window closes, so the user's own moves in the window do not undo them.
    void setPendingCameraSettings(const CameraState& settings) {
        pendingCamera_ = settings;
        cameraPending_ = true;
    }
    bool hasPendingCameraSettings() const { return cameraPending_; }
    // Copies the pending settings into the camera and clears them; nothing without pending settings or camera.
    void applyPendingCameraSettings(Camera* camera);

    // A restricted run (a host that lets the user only play the title through) starts the timeline playing.
    bool restrictedMode() const { return restrictedMode_; }
    void setRestrictedMode(bool on) { restrictedMode_ = on; }
    // The material the Material Editor showed when its panels last closed, by name: the next set-up window
    // shows it again, even when a library reload took it out of the scene.
    const std::string& editorMaterialName() const { return editorMaterialName_; }
    void setEditorMaterialName(const char* name) { editorMaterialName_ = name != nullptr ? name : ""; }
    // Decodes every image map of the current scene into the installed texture cache at the cache's time, so
    // that the first frame drawn after the set-up window finds its pictures loaded.
    void cacheSceneTextures();

    // How the document reaches the panels; empty until the application's panels exist.
    DocumentPanelHooks& panelHooks() { return panelHooks_; }

    // Reads a project (or Prefs) body from the stream into this manager; 0, or -1 with the stream's message.
    int readProject(CommandIO* io);

    // Opening, saving and closing the document (SceneDocument.cpp).
    static constexpr const char* kStartupFileName = "Orvalis Vellumor Startup";
    // Results besides 0 and a read's own error code.
    static constexpr int kSaveCancelled = -1;
    static constexpr int kNotOpened = 1;
    static constexpr int kWriteFailed = 2;
    static constexpr int kEndsInsideBlock = -40;
    static constexpr int kOutOfMemory = -42;
    static constexpr int kNoMainCamera = -41;
    // How openScene runs: refresh everything after the read, keep the start-up file's read quiet, reload the
    // swatch libraries, empty the texture cache, keep the panels' layout.
    struct OpenOptions {
        bool refreshAll = true;
        bool startupQuiet = false;
        bool reloadLibraries = false;
        bool clearTextures = true;
        bool keepLayout = false;
    };
    // How readSceneFile reads: relink missing pictures, read into the manager (else into the current scene),
    // leave new swatches unreported, start new scenes first.
    struct ReadOptions {
        bool relink = false;
        bool intoManager = true;
        bool newSwatchReportOff = true;
        bool newScenes = false;
        bool clearTextures = true;
    };

    // New (no path) or open: reads the start-up and Prefs files (unless Ctrl and Shift are held), then the
    // project. 0 when the document is open. A project that cannot be opened or read, is cut short or has no
    // "dflt_cam" is reported and answers its error; the document that was open then stays open as it was.
    int openScene(const char* path, const OpenOptions& options);
    // File > Open: the file chooser's open dialog, then openScene. False when nothing was opened; a
    // cancelled dialog changes nothing.
    bool openSceneWithDialog(ovFileSpec& fileSpec, bool reloadLibraries);
    // Reads a project, start-up or Prefs file: 0, the failing command's code, kNotOpened or kEndsInsideBlock.
    int readSceneFile(const char* path, const ReadOptions& options);
    // Save (the file chooser's path; a dialog when it is empty) and Save As (always a dialog). 0, -1 when
    // cancelled, kNotOpened or kWriteFailed; a failed save leaves the file it would replace as it was.
    int saveProject(ovFileSpec& fileSpec, bool saveAs, bool keepHistory);
    // Writes the manager's body to the path, replacing the file whole: 0, kNotOpened or kWriteFailed.
    int writeFile(const char* path, bool keepHistory);
    // Ends the document: the current and light-bin scenes are deleted.
    void closeScene(bool resetLibraries, bool clearTextures);
    // Brings the program in line with a document just read or made.
    void afterSceneRead(bool refreshAll, bool newScene, bool keepLayout);
    // Writes the Prefs file: 0, kNotOpened or kWriteFailed.
    int savePrefs();
    // Offers to bring the frame window back when it lies off the screen (once per run), or resets it when Ctrl
    // alone is held.
    void checkOffscreenWindows();
    // The Prefs file's and the start-up file's paths.
    static std::string prefsFilePath();
    static std::string startupFilePath();

    void setDocumentHost(DocumentHost* host) { host_ = host != nullptr ? host : &headless_; }
    DocumentHost& documentHost() { return *host_; }
    bool offscreenCheckDone() const { return offscreenCheckDone_; }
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

    // ---- the document in memory blocks (VellSceneManagerBlocks.cpp) ----
    // How writeToBlock writes: the swatch indexes too, the whole manager (else the current scene's body only),
    // the objects, tracks and text blocks too.
    struct BlockWriteOptions {
        bool saveLibraries = false;
        bool wholeManager = true;
        bool keepObjects = true;
        // Whether the stream is finished with its end line (a writer with more to add finishes it itself).
        bool finish = true;
    };
    // Writes the document into the movable block from the offset on; the block is left holding the bytes used
    // plus one. outSize (when given) gets the block's size. 0, or the first write error.
    int writeToBlock(HGLOBAL block, int startOffset, int* outSize, const BlockWriteOptions& options);
    // The same into a stream whose output is attached already (a host's handle, say), finished with its end line.
    int writeToStream(MemCmdIO& io, const BlockWriteOptions& options);
    // How readFromBlock reads: refresh every panel afterwards, relink missing pictures (asking), and run what
    // follows a read (relinking, the refresh, the swatches the scene brought).
    struct BlockReadOptions {
        bool refreshAll = true;
        bool relink = false;
        bool runAfterRead = false;
    };
    // Reads a document from the block (from the offset on) into fresh scenes, or, with a stream, the stream's
    // next block or body into the current scene. 0, or the first failing command's code; without a stream a
    // failed read reports its error and leaves the document that was open as it was.
    int readFromBlock(HGLOBAL block, int startOffset, CommandIO* stream, const BlockReadOptions& options);
    // The search for missing pictures with the folders the user located pictures in.
    MissingPictureSearch& pictureSearch() { return pictureSearch_; }
    // The installed locator, or the search's own.
    MissingPictureLocator pictureLocator();
    // Asks whether to repair, delete or keep a swatch that misses texture maps (kindText names its kind);
    // repairing relinks the current scene's pictures, asking. The material and object-style libraries are
    // written in every case. Answers 1 Repair, 2 Delete, 3 Cancel.
    int askRepairMissingMaps(VellStyle* swatch, const char* kindText);

    // ---- the swatch libraries on disk (VellSceneManagerSwatches.cpp) ----
    // The libraries the storage reads into and writes from; none stores nothing.
    void setSwatchLibraries(SwatchLibraries* libraries) { swatchLibraries_ = libraries; }
    SwatchLibraries* swatchLibraries() const { return swatchLibraries_; }
    // Writes the kind's swatch files (of the swatch, or of every binned swatch when none; none with indexOnly)
    // and its index. Files that already hold what would be written are left alone. Answers 0.
    int saveSwatchLibrary(int kind, VellStyle* swatch, bool indexOnly);
    // Reads the kind's library from its folder (reset empties it first; merge matches the swatches a scene brought
    // against the files). newCount: the binned swatches that matched no file. 0, or -1 without libraries.
    int loadSwatchLibrary(int kind, int* newCount, bool reset, bool merge);
    // The swatch's file goes to the user's trash (removed when no trash takes it).
    void deleteSwatchFile(int kind, const char* name);
    // 0, or -1 when either name is no legal file name or the move failed.
    int renameSwatchFile(int kind, const char* oldName, const char* newName);
    int saveMaterialSwatches(VellStyle* swatch, bool indexOnly) { return saveSwatchLibrary(1, swatch, indexOnly); }
    int saveObjectStyleSwatches(VellStyle* swatch, bool indexOnly) { return saveSwatchLibrary(2, swatch, indexOnly); }
    int saveLightSwatches(VellStyle* swatch, bool indexOnly) { return saveSwatchLibrary(3, swatch, indexOnly); }
    int saveLightingStyleSwatches(VellStyle* swatch, bool indexOnly) { return saveSwatchLibrary(4, swatch, indexOnly); }
    int loadMaterialSwatches(int* newCount, bool reset, bool merge) {
        return loadSwatchLibrary(1, newCount, reset, merge);
    }
    int loadObjectStyleSwatches(int* newCount, bool reset, bool merge) {
        return loadSwatchLibrary(2, newCount, reset, merge);
    }
    int loadLightSwatches(int* newCount, bool reset, bool merge) {
        return loadSwatchLibrary(3, newCount, reset, merge);
    }
    int loadLightingStyleSwatches(int* newCount, bool reset, bool merge) {
        return loadSwatchLibrary(4, newCount, reset, merge);
    }
    // The four libraries' files and indexes (materials, object styles, lights, lighting styles): 0, or the first
    // failing writer's result.
    int saveSwatchIndexes();
    // The reload at start-up and after a scene was opened (object styles, materials, lights, lighting styles);
    // skipped while Ctrl and Shift are held without Alt.
    void loadSwatchLibraries(bool reset);
    // The question a long flag simulation asks between frames (the program's: is Escape held?).
    void setFlagStopQuestion(FlagServices::StopQuestion question) { flagServices_.stopRequested = question; }
    // After a scene was read: the binned swatches it brought that the libraries lack are added and reported.
    void addSwatchesFromScene();
    // The first material (object style) of the current scene named as the member but for its last '.'-suffix and
    // equivalent to it; null when there is none.
    MaterialX* findEquivalentMaterial(SceneMember* member);
    ObjectXStyle* findEquivalentObjectStyle(SceneMember* member);

private:
    friend struct SceneManagerKeywords;
    // The libraries let go of their records before the scenes those live in go.
    void releaseSwatchRecords();
    void writeSettingsLines(CommandIO* io, bool prefs);
    void writePreferenceLines(CommandIO* io, bool prefs);
    void writeWindowLines(CommandIO* io, bool prefs);
    void writeTextVariableLines(CommandIO* io);
    void writeNestedBlocks(CommandIO* io, bool prefs);
    void lendSceneServices(SceneX* scene);
    void lendFlagServices(SceneX* scene);
    struct DetachedDocument;
    void detachDocument(DetachedDocument& saved);
    void restoreDocument(DetachedDocument& saved);
    void readStartupAndPrefs(const char* path, const OpenOptions& options);
    int readProjectFile(const char* path, const OpenOptions& options);
    void makeNewDocument();
    void storeFramePlacement();
    void placeFrameWindow();
    void resetWindowPlacement(int screenWidth, int screenHeight);
    void addRecentProject(const char* path);

    SceneX* currentScene_ = nullptr;
    std::unique_ptr<SceneX> ownedScene_;
    std::unique_ptr<SceneX> lightBin_;
    VellTrackManager* trackManager_ = nullptr;
    VellCameraManager* cameraManager_ = nullptr;
    VellTextManager textManager_;
    std::vector<ProjectBlockHook> blockHooks_;
    DocumentPanelHooks panelHooks_;
    CameraState cameraStateA_;
    CameraState cameraStateB_;
    bool cameraStateBHeld_ = false;
    CameraState pendingCamera_;
    bool cameraPending_ = false;
    bool restrictedMode_ = false;
    std::string editorMaterialName_;
    VellFlagUnitManager flagUnits_;
    VellForcesManager forces_;
    FlagServices flagServices_;
    bool offlineMode_ = false;

    RenderSettingsRecord render_;
    std::unique_ptr<VellSceneRenderer> sceneRenderer_;
    std::string outputPath_;
    DocumentPreferences preferences_;
    std::vector<std::unique_ptr<TextAttr>> textAttributes_;
    TextVariableRows textVariables_;
    std::vector<int> activeLayerMaps_;

    int viewerMode_ = kViewerCamera;
    int viewerTool_ = kToolTumble;
    bool objectAxisMode_ = false;
    bool multiThreadedRendering_ = true;
    bool advancedAnimationWindow_ = false;
    bool advancedAnimationWindowCopy_ = false;
    int gradientEditorPos_ = 0;
    std::string objectNameText_;
    OuterWindow outerWindow_;
    VersionFields version_;
    bool olderFormatLine_ = false;
    bool fileIsOlder_ = false;
    bool readingPrefs_ = false;
    std::vector<int> layerMapNumbers_;
    DocumentHost headless_;
    DocumentHost* host_ = &headless_;
    bool offscreenCheckDone_ = false;
    MissingPictureLocator missingPictureLocator_;
    bool missingMapsDeclined_ = false;
    bool skipMissingMapCheck_ = false;
    SwatchLibraries* swatchLibraries_ = nullptr;
    MissingPictureSearch pictureSearch_;
    // Set while writeToBlock writes a scene whose marks it has set.
    bool sceneMarkedForWrite_ = false;
};
