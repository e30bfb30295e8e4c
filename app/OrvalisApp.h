#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/VellTrackManager.h"
#include "app/AppDocumentHost.h"
#include "app/AppSetupActions.h"
#include "app/OrvalisViewHost.h"
#include "app/UiStrings.h"
#include "document/VellSceneManager.h"
#include "foundation/CommandEnabler.h"
#include "platform/win/WinTypes.h"
#include "toolkit/ovControl.h"

class ovMenu;
class ovStringTable;
class ovWindow;
class SceneX;
class VellFrameManager;
class VellFrameWindow;
class VellMultiTrackControl;
class VellCameraManager;
class VellObjectManager;
class SwatchLibraries;
class TextureCacheGL;
class VellPrefs;
class UpdateCheck;

// The managers the application builds, in the order it builds them.
enum class ManagerKind {
    Scene,
    Camera,
    Object,
    ObjectStyle,
    Material,
    Light,
    LightingStyle,
    Track,
    Text,
    FlagUnit,
    Frame,
    RenderNode,
    Forces,
    ObjectClipboard,
};
inline constexpr ManagerKind kManagerBuildOrder[] = {
    ManagerKind::Scene,    ManagerKind::Camera,          ManagerKind::Object,        ManagerKind::ObjectStyle,
    ManagerKind::Material, ManagerKind::Light,           ManagerKind::LightingStyle, ManagerKind::Track,
    ManagerKind::Text,     ManagerKind::FlagUnit,        ManagerKind::Frame,         ManagerKind::RenderNode,
    ManagerKind::Forces,   ManagerKind::ObjectClipboard,
};

// What the application does when a modal loop starts: playback stops (the timeline panel is not built yet, so
// nothing plays). Answers 0.
int stopPlayback();
// Refreshes the current application's menus before a menu opens.
void refreshMenusHook(ovMenu* menu);

// The application object: it owns the managers, the string table and the preferences, runs the start-up, the
// set-up phase and the shut-down, and every part of the system reaches it as the current application. The
// OpenGL views ask it what plays and which frame shows. As a keyword object it takes nested blocks: the scene
// manager's, and whatever a subclass claims.
class AppRenderOutput;

class OrvalisApp : public CommandEnabler {
public:
    // The start-up dialog's answer when the user cancelled it.
    static constexpr int kStartupCancelled = 13;
    static constexpr int kChoiceNewScene = 1;
    static constexpr int kChoiceRecentScene = 12;

    explicit OrvalisApp(AppRole role = AppRole::Standalone);
    ~OrvalisApp() override;
    OrvalisApp(const OrvalisApp&) = delete;
    OrvalisApp& operator=(const OrvalisApp&) = delete;

    // The current application, or null; the latest constructed one is current until another is made so.
    static OrvalisApp* instance();
    static void setInstance(OrvalisApp* app);

    // The keywords "begin" (a nested block by class name) and "end" ("end OrvalisApp" closes the application's
    // block); the application writes nothing of its own.
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override;
    const char* className() const override { return "OrvalisApp"; }
    // Offered every nested block first; true when the subclass pushed an object for it.
    virtual bool beginBlockHook(const char*, CommandIO*) { return false; }

    bool standalone() const { return role_ == AppRole::Standalone; }
    AppRole role() const { return role_; }

    // Builds the string table, the preferences and the managers, once: a second call rebuilds nothing. When a
    // step fails, what was built is torn down again and the answer is false. An interactive start shows the
    // splash; a quiet one (tests, hosts without a screen) shows no message boxes.
    bool initialize(bool interactive = false);
    bool initialized() const { return stringTable_ != nullptr; }

    // Runs the set-up phase and turns whatever escapes it into a message: 0 when it ended committed, -1 when it
    // ended otherwise, 100 when it failed.
    int runGuarded();
    // The set-up phase: the start-up dialog when no scene is open, then the set-up window until its loop ends.
    // False when it was not committed or failed.
    virtual bool runSetupWindow();
    // The set-up window on the current scene until the user closes it (OK, Cancel or the window's close
    // box); false when it was cancelled.
    bool runSetupLoop(bool startupDialogRan);
    // The end of the set-up window: the scene's textures cached again, the window's place remembered, the window
    // hidden and its panels gone.
    void endSetupWindow();
    // Shows the start-up dialog modally (titled with the product name unless a title is given) and answers the
    // choice; the chosen recent scene's index goes to extraOut. With apply, the choice is carried out as well.
    virtual int runStartupDialog(const char* title, bool apply, int* extraOut);
    // Carries out a start-up choice; the result of the operation, -1 for an unknown choice. A new scene that
    // cannot be made throws its code as eVellError.
    int applyStartupChoice(int choice, int extra);
    // Opens the project named on the command line (the whole argument, without quote handling): only a path
    // ending in ".ova" or ".ovp" (in any case) is taken, else the refusal is shown and the answer is false; false
    // as well when the user keeps the current scene. Otherwise the scene opens (the current scene file becomes
    // the path, or empty when the open failed) and the answer is true.
    bool openCommandLineFile(const char* path);
    // The recent scenes of the preferences, most recent first; clearing also writes the preferences file.
    std::vector<std::string> recentScenes() const;
    void clearRecentScenes();
    // Takes a scene that could not be opened off the list.
    void forgetRecentScene(const std::string& path);
    // Removes what saves of the recent scenes killed half-way left beside them (the program does it at start).
    void removeTemporariesOfRecentScenes() const;
    // A flag simulation of many frames (a flag opened far into its track) stops while the user holds Escape; the
    // wait cursor turns as it goes.
    static bool escapeStopsFlagSimulation(int framesDone, int frames, int);
    // Shows the text, then, when asked, offers to save the scene.
    virtual void reportError(const char* text, bool askToSave);
    // Asks whether the current scene may be closed; false means the user cancelled (or could not be asked).
    bool confirmCloseScene();
    // Saves the current scene to its file (asking for a name when it has none); 0 when saved.
    virtual int saveScene();
    // The render queue's opens: a queued project as the current document, the window layout and panel states
    // kept and every open panel refreshed (0 when open); after the run the project open before (a new scene for
    // an empty path) with its text batch number.
    int openQueuedProject(const std::string& path);
    void reopenAfterQueue(const std::string& path, int batchNumber);
    // The render queue's panel, when open, reads its list file again (every project open does it).
    void refreshRenderQueue();

    // Asks the update service of the preferences whether a newer version exists, unless there is none, the user
    // declined further offers or it was asked today; the answer comes while the idle ticks go on.
    bool startUpdateCheck();
    // The interface's idle tick: drives what runs in the background.
    void idle();
    UpdateCheck* updateCheck() const { return updateCheck_.get(); }

    // Whether movies can be read as image maps; asked once per process.
    static bool movieReadingPresent();
    bool quiet() const { return quiet_; }

    // The program's menu bar and accelerators on the set-up window, and away again; the set-up phase of the
    // program itself calls them.
    void installMenuBar();
    void removeMenuBar();
    // Caches the menu bar of the set-up window and its submenus (File, Edit, Object, Panel, Window, and "Open
    // Recent Scenes" in File).
    bool fetchSubmenus();
    // Refreshes the recent scenes (when command < 0, every state), the enabled states and the panel check marks;
    // answers whether the command is enabled (true for commands it does not judge).
    bool updateMenus(int command = -1);

    ovStringTable* stringTable() const { return stringTable_.get(); }
    VellPrefs* prefs() const { return prefs_.get(); }
    VellFrameManager* frameManager() const { return frameManager_.get(); }
    // The timeline's rows over the track manager: the selection's track, Add Pose and the rows kept in step with
    // track edits.
    VellMultiTrackControl* timelineRows() const { return timelineRows_.get(); }
    VellObjectManager* objectManager() const { return objectManager_.get(); }
    // The four swatch libraries, made with the managers; the scene manager reads them whenever a document opens.
    SwatchLibraries* swatchLibraries() const { return swatchLibraries_.get(); }
    const std::string& currentSceneFile() const { return currentSceneFile_; }
    // The tweak warning is shown once a run, by whichever of the 3D Preview and the Object Controls asks first
    // while the preferences want it: true for the one asker that is to show it.
    bool claimTweakWarning();

    // The render windows open, in opening order; each registers itself when it opens and leaves when it closes.
    void addRenderWindow(ovWindow* window);
    void removeRenderWindow(ovWindow* window);
    // Retitles the window when it is one of the render windows (at most 255 characters).
    void setRenderWindowTitle(ovWindow* window, const char* text);
    const std::vector<ovWindow*>& renderWindows() const { return renderWindows_; }
    // The render window the user last brought forward (the newest one until another is activated): the
    // document window that File > Save Picture and Close act on once the set-up window's own menu has taken
    // the activation and the focus. Null without render windows.
    void renderWindowToFront(ovWindow* window);
    ovWindow* documentWindowInFront() const;
    // The renders' side of the application (titles, render windows, messages), made on first use.
    AppRenderOutput& renderOutput();
    // A scene saved or opened under a new name: the set-up window takes the new name, and each render window
    // whose title begins with the old name keeps the rest of its title after the new one. An empty new name
    // changes nothing; an empty old name retitles only the set-up window.
    void renameDocumentWindows(const std::string& oldName, const std::string& newName);

    VellSceneManager& sceneManager() { return sceneManager_; }
    VellTrackManager& trackManager() { return trackManager_; }
    // What the set-up window's keys and edit commands reach, the object clipboard among them.
    AppSetupActions& setupActions() { return setupActions_; }

    // Moves the current scene's outline sequences to the frame (a negative frame only re-points them); answers
    // the scene's profile count, 0 without a current scene.
    int setSequenceFrame(int frame);

    // The menu commands by group (File 1001-1017, recent scene 201 + i, Edit 2001-2022, Object 3001-3013, Panel
    // 4001-4016, Window 5001-5099, and the plug-in Help menu's 6001, 6003 and 1015); a number a handler does not
    // know does nothing and answers false. Commands aimed at a panel that is not open do nothing.
    bool handleFileCommand(int item);
    void handleRecentScene(int index);
    bool handleEditCommand(int item);
    bool handleObjectCommand(int item);
    bool handlePanelCommand(int item);
    bool handleWindowCommand(int item);
    bool handleHelpMenuCommand(int item);
    // The about box, run modally; the help window, run modally ("\rNo Help Available." when it cannot be made).
    void showAboutBox();
    void showHelp();
    // A help window of that title, page (a picture or help text resource) and size, shown modally; "No Help
    // Available." without its page.
    void showHelpPage(const char* title, int pictureId, int width, int height);
    // The program's name, for titles and file names.
    static const char* productName();
    // Saves under a name the user chooses; 0 when saved.
    int saveSceneAs();
    // A notification of the frame window; the application has nothing to do on it.
    void frameWindowHook(int) {}

protected:
    // Whether closing the scene would lose steps the user made: its undo history has a position or steps, and it
    // moved since the scene was last saved.
    virtual bool sceneHasUnsavedSteps() const;
    // Opens a new default scene and makes it current; 0 when it was opened.
    virtual int openNewScene();
    // Opens the scene file and makes it current; 0 when it was opened.
    virtual int openSceneFile(const std::string& path);
    // The objects of a start-up choice in the new scene (3D text, a sphere or a lathe object, on a track with an
    // undo step), then the standard view 5 when they were made; the creation's result, -1 for a choice whose
    // creation the object manager does not offer.
    virtual int createStartupObjects(int choice);
    // Makes an object of the object panel's creation value when the object manager offers it (3 text, 4 sphere,
    // 8 vector, 9 lathe, 10 null); made tells whether it was offered. The creation's result.
    int createObjectOfKind(int value, bool* made);
    // Builds one manager; throws std::bad_alloc when it cannot be made. The scene, track, text, flag-unit and
    // forces managers live with the application from its start; the camera, object and frame managers, the timeline's rows
    // (with the track manager) and the swatch libraries (one for the object-style, material, light and
    // lighting-style managers) are made here; the others
    // belong to parts of the application not built yet.
    virtual void buildManager(ManagerKind kind);

private:
    // Reloads the swatch libraries unless the start-up dialog's choice did, keeping the Material Editor's material.
    void loadLibrariesKeepingEditorMaterial(bool startupDialogRan);
    // A restricted run plays the whole title in the timeline from the start.
    void startRestrictedPlayback();
    // The Object Controls' creation and Clear Scene commands run the application's own.
    friend class ObjectControlsHost;
    bool tweakWarningShown_ = false;
    void tearDown();
    void installTextureCache();
    void removeTextureCache();
    VellFrameWindow* setupFrameWindow() const;
    void sendToPanel(int kind, int command, int value);
    void refillRecentMenu();
    // The Window menu of the program's own bar lists the set-up window and the render windows after a separator.
    void refillWindowMenu();
    // The focused document window's entry (the set-up window's unless a render window has the focus) is marked.
    void markFocusedWindow(const class MenuSlot& menu, const ovWindow* focused);

    int saveSceneFile(bool askForName);
    // Hands the render windows to the toolkit, whose idle work repaints its document windows.
    void publishRenderWindows();
    // File > Render Frame and Render Movie: the Output panel's commands, the panel opened first when closed.
    void renderFromOutputPanel(int command);
    // File > Save Picture: the active render window's picture saved through its Save dialog.
    void savePictureOfRenderWindow();

    AppRole role_;
    bool quiet_ = false;
    VellSceneManager sceneManager_;
    VellTrackManager trackManager_;
    OrvalisViewHost viewHost_{sceneManager_, trackManager_};
    AppDocumentHost documentHost_{*this};
    AppSetupActions setupActions_{*this};
    std::unique_ptr<ovStringTable> stringTable_;
    std::unique_ptr<VellPrefs> prefs_;
    std::unique_ptr<VellObjectManager> objectManager_;
    std::unique_ptr<VellCameraManager> cameraManager_;
    std::unique_ptr<VellMultiTrackControl> timelineRows_;
    // The control that had the keyboard focus when a menu opened: opening the menu gives the focus to the frame
    // window, and the Edit menu's commands are meant for the window the user was working in. Followed by the
    // watch, so a control deleted meanwhile is never touched.
    ovControl* menuFocus_ = nullptr;
    std::unique_ptr<ovControl::Watch> menuFocusWatch_;
    std::unique_ptr<SwatchLibraries> swatchLibraries_;
    std::unique_ptr<VellFrameManager> frameManager_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<AppRenderOutput> renderOutput_;
    // The pictures the views draw materials and image maps with: shader textures, decoded image files. Installed
    // while the application runs, unless its host installed its own.
    std::unique_ptr<TextureCacheGL> textureCache_;
    // The scene the application opened itself, while it is the current one.
    std::unique_ptr<SceneX> openedScene_;
    std::string currentSceneFile_;
    // The scene as the last successful save left it: which scene, and how often its history had moved then.
    struct SavedState {
        const SceneX* scene = nullptr;
        unsigned long historyMoves = 0;
        // A save of a changed scene failed: it still holds changes, though the failed write may have cleared its
        // history, until a save succeeds.
        bool changesKept = false;
    };
    SavedState savedState_;
    std::vector<ovWindow*> renderWindows_;
    ovWindow* frontRenderWindow_ = nullptr;
    // The menu bar shown and its submenus by position (File, Edit, Object, Panel, Window), and the recent scenes.
    HMENU menuBar_ = nullptr;
    HMENU submenus_[5] = {};
    HMENU recentMenu_ = nullptr;
    HACCEL accelerators_ = nullptr;
};

// A command of the menu bar or an accelerator (its number in the low 16 bits, taken as signed) to its handler;
// false when no handler takes its number (the frame's default handling then has it).
bool routeMenuCommand(OrvalisApp& app, WPARAM wparam);
