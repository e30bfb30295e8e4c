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

class ovMenu;
class ovStringTable;
class ovWindow;
class SceneX;
class VellFrameManager;
class VellMultiTrackControl;
class VellObjectManager;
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
    bool runSetupLoop();
    // The start-up choice; the start-up dialog is not built yet, so it answers that it was cancelled.
    virtual int runStartupDialog() { return kStartupCancelled; }
    // Carries out a start-up choice; the result of the operation, -1 for an unknown choice.
    int applyStartupChoice(int choice, int extra);
    // Shows the text, then, when asked, offers to save the scene.
    virtual void reportError(const char* text, bool askToSave);
    // Asks whether the current scene may be closed; false means the user cancelled (or could not be asked).
    bool confirmCloseScene();
    // Saves the current scene to its file without asking for a name; 0 when saved.
    virtual int saveScene() { return -1; }

    // Asks the update service of the preferences whether a newer version exists, unless there is none, the user
    // declined further offers or it was asked today; the answer comes while the idle ticks go on.
    bool startUpdateCheck();
    // The interface's idle tick: drives what runs in the background.
    void idle();
    UpdateCheck* updateCheck() const { return updateCheck_.get(); }

    // Whether movies can be read as image maps; asked once per process.
    static bool movieReadingPresent();
    bool quiet() const { return quiet_; }

    // The menu bar's submenus (File, Edit, Object, Panel, Window) are cached for the commands; the set-up
    // window's menus are not built yet, so there is nothing to cache or refresh.
    bool fetchSubmenus() { return true; }
    void updateMenus() {}

    ovStringTable* stringTable() const { return stringTable_.get(); }
    VellPrefs* prefs() const { return prefs_.get(); }
    VellFrameManager* frameManager() const { return frameManager_.get(); }
    // The timeline's rows over the track manager: the selection's track, Add Pose and the rows kept in step with
    // track edits.
    VellMultiTrackControl* timelineRows() const { return timelineRows_.get(); }
    VellObjectManager* objectManager() const { return objectManager_.get(); }
    const std::string& currentSceneFile() const { return currentSceneFile_; }

    // The render windows open, in opening order; each registers itself when it opens and leaves when it closes.
    void addRenderWindow(ovWindow* window);
    void removeRenderWindow(ovWindow* window);
    // Retitles the window when it is one of the render windows (at most 255 characters).
    void setRenderWindowTitle(ovWindow* window, const char* text);
    const std::vector<ovWindow*>& renderWindows() const { return renderWindows_; }
    // A scene saved or opened under a new name: the set-up window takes the new name, and each render window
    // whose title begins with the old name keeps the rest of its title after the new one. An empty new name
    // changes nothing; an empty old name retitles only the set-up window.
    void renameDocumentWindows(const std::string& oldName, const std::string& newName);

    VellSceneManager& sceneManager() { return sceneManager_; }
    VellTrackManager& trackManager() { return trackManager_; }

    // Moves the current scene's outline sequences to the frame (a negative frame only re-points them); answers
    // the scene's profile count, 0 without a current scene.
    int setSequenceFrame(int frame);

    // The set-up window's menu commands by group (File 1001-1017, Edit 2001-2022, Object 3001-3013,
    // Window 5001-5099, help 6001-6003 and 1015); each answers whether it carried the item out.
    // Of the Edit commands, Cut, Copy, Paste and Duplicate go to the set-up window; the others belong to
    // parts of the application that are not here yet and are not carried out.
    bool handleFileCommand(int item);
    bool handleEditCommand(int item);
    bool handleObjectCommand(int item);
    bool handleWindowCommand(int item);
    bool handleHelpCommand(int item);
    // A notification of the frame window; the application has nothing to do on it.
    void frameWindowHook(int) {}

protected:
    // Whether closing the scene would lose steps the user made (its undo history counts none yet).
    virtual bool sceneHasUnsavedSteps() const { return false; }
    // Opens a new default scene and makes it current; 0 when it was opened.
    virtual int openNewScene();
    // Opens the scene file and makes it current; 0 when it was opened.
    virtual int openSceneFile(const std::string& path);
    // Builds one manager; throws std::bad_alloc when it cannot be made. The scene, track, text, flag-unit and
    // forces managers live with the application from its start; the object and frame managers and the timeline's
    // rows (with the track manager) are made here; the others
    // belong to parts of the application not built yet.
    virtual void buildManager(ManagerKind kind);

private:
    void tearDown();
    // Hands the render windows to the toolkit, whose idle work repaints its document windows.
    void publishRenderWindows();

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
    std::unique_ptr<VellMultiTrackControl> timelineRows_;
    std::unique_ptr<VellFrameManager> frameManager_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    // The scene the application opened itself, while it is the current one.
    std::unique_ptr<SceneX> openedScene_;
    std::string currentSceneFile_;
    std::vector<ovWindow*> renderWindows_;
};
