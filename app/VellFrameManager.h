#pragma once

#include <string>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "platform/sys/GlobalMemory.h"
#include "toolkit/ovFrameTabPictures.h"
#include "toolkit/ovFrameWindowHost.h"

class Vell3DPanel;
class ovFrameTree;
class ovFrameWindow;
class ovPanel;
class ovPanelChild;
class ovPicture;
class ovUIState;
class VellMaterialPanel;
class VellFrameWindow;
class SetupWindowActions;
class ovPoint;
class ovControl;
class VellSceneManager;

// The application's keeper of panels and workspaces: the panel of each kind, the system, user and
// button workspaces with their files, and the layout remembered for the set-up window. It carries
// the set-up window's frame window as its host, and hands the frames their tab-row pictures. Its
// keyword body is the layout block of project and Prefs files.
class VellFrameManager : public ovFrameWindowHost, public CommandEnabler {
public:
    // Where the set-up window lies, in pixels.
    struct WindowLocation {
        int x = 25, y = 25, width = 0, height = 0;
    };
    // Where a floating panel lies, as fractions of the workspace.
    struct PanelLocation {
        double x = 0, y = 0, width = 1, height = 1;
    };
    static constexpr const char* kUntitled = "Untitled";

    static constexpr int kPanelCount = 17;
    // The event kind of a command sent to a panel.
    static constexpr int kPanelCommandKind = 21;
    static constexpr int kButtonCount = 8;
    static constexpr int k3DPreviewKind = 1;
    static constexpr int kFirstOwnPicture = 22020;
    static constexpr int kOwnPictureCount = 3;

    VellFrameManager();
    ~VellFrameManager() override;
    VellFrameManager(const VellFrameManager&) = delete;
    VellFrameManager& operator=(const VellFrameManager&) = delete;

    // The set-up window's life. buildPanels makes the frame window at the remembered place scaled
    // to the screen (given in pixels; the primary screen without one) and one panel of each listed
    // kind; plugInBar gives it the plug-in builds' menu bar with OK and Cancel.
    void buildPanels(bool plugInBar);
    void buildPanels(bool plugInBar, int screenWidth, int screenHeight);
    // The plug-in builds' bar at the top of the set-up window (the frame window's top-bar filler): OK and
    // Cancel, then the File, Edit, Object, Panels, Window and Help menu controls, in the bar's colour.
    static void buildSetupMenuBar(ovFrameWindow* window, int margin, int spacing, ovPicture* picture,
                                  DynArray<ovControl*>& buttons, DynArray<ovControl*>& menus);
    // The bar's Window menu: the set-up window, a separator and each render window, the focused one current.
    // Nothing without the bar.
    void rebuildWindowMenu();
    // The index of the Window menu among the bar's menus, -1 without the bar.
    int windowMenuPosition() const { return windowMenuPosition_; }
    void showFrameWindow();
    void hideFrameWindow();
    void destroyPanels();
    // Measures the frame window (without a rectangle) or takes the rectangle as the window location.
    void rememberWindowLocation(const WindowLocation* location);
    void applyWindowLocation();
    const WindowLocation& windowLocation() const { return location_; }
    void setWindowLocation(const WindowLocation& location) { location_ = location; }
    void setMeasuredScreen(int width, int height) { measuredWidth_ = width, measuredHeight_ = height; }
    int measuredScreenWidth() const { return measuredWidth_; }
    int measuredScreenHeight() const { return measuredHeight_; }
    const PanelLocation& panelLocation(int kind) const;
    void setPanelLocation(int kind, const PanelLocation& location);
    VellFrameWindow* setupWindow() const { return setupWindow_; }
    // The scene manager whose file the set-up window writes its preferences into, or none.
    void setSceneManager(VellSceneManager* scenes) { scenes_ = scenes; }
    // What the set-up window's keys and edit commands act through.
    void setSetupActions(SetupWindowActions* actions) { actions_ = actions; }
    // The zoom key: the frame under the point fills the workspace; again, the layout comes back.
    void toggleZoom(const ovPoint& point);
    bool isZoomed() const { return zoomLayout_ != nullptr; }

    // The Panel menu: a hidden panel floats at its remembered place, one behind another comes to the
    // front, a visible one goes. The simple form leaves a panel behind another one where it is.
    void togglePanel(int kind);
    void togglePanelSimple(int kind);
    bool isPanelShown(int kind) const;
    // The panels refresh from the model; with reloadStates they also reload their state records.
    void refreshPanels(bool reloadStates);
    void storePanelStates();
    void loadPanelStates();
    ovUIState* stateRecord(int kind) const;
    // The Material Editor while its panel exists, or null.
    VellMaterialPanel* openMaterialEditor() const;

    // The layout block.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellFrameManager"; }
    // Registers the layout block with the scene manager's project and Prefs files.
    void registerLayoutBlock(VellSceneManager& scenes);
    // Clears the three workspace sets (the eight button slots stay, empty).
    void clearWorkspaces();

    // The Cancel snapshot of the plug-in set-up window: the whole scene as text, in memory.
    bool takeSceneSnapshot(VellSceneManager& scenes);
    // Reads the snapshot back (a new default scene when it cannot be read); false without one.
    bool restoreSceneSnapshot(VellSceneManager& scenes);
    void discardSceneSnapshot();
    bool hasSceneSnapshot() const { return snapshot_ != nullptr; }
    size_t sceneSnapshotSize() const;

    // The panels, by kind; the frame manager's frames find them through panelOfKind.
    void setPanel(int kind, ovPanel* panel);
    ovPanel* panelOfKind(int kind, bool includeClosed) const;
    ovPanelChild* findPanel(int kind) const;
    void set3DPanel(Vell3DPanel* panel) { preview3D_ = panel; }

    void setFrameWindow(ovFrameWindow* window) { frameWindow_ = window; }
    ovFrameWindow* frameWindow() const { return frameWindow_; }

    // Replaces the remembered layout (taking ownership); with null, a copy of the live one.
    void storeLayout(ovFrameTree* tree);
    ovFrameTree* currentLayout() const { return currentLayout_; }
    void addSystemWorkspace(ovFrameTree* tree);
    void addUserWorkspace(ovFrameTree* tree);
    void addButtonWorkspace(ovFrameTree* tree);
    const DynArray<ovFrameTree*>& systemWorkspaces() const { return system_; }
    const DynArray<ovFrameTree*>& userWorkspaces() const { return user_; }
    ovFrameTree* buttonWorkspace(int button) const override;
    bool isSystemWorkspaceName(const char* name, int* index) const override;
    bool isUserWorkspaceName(const char* name, int* index) const override;

    void applyWorkspace(ovFrameTree* tree, bool deleteAfter) override;
    void applySystemWorkspace(int index) override;
    void applyUserWorkspace(int index) override;
    void deleteUserWorkspace(int index) override;
    void saveWorkspace(const char* name, bool asSystem) override;

    // The workspace files in the user data folder: 0, or an error code (the message shown).
    int writeWorkspaces(int list) override;

    // The frame window's host.
    int systemWorkspaceCount() const override { return system_.count(); }
    int userWorkspaceCount() const override { return user_.count(); }
    const ovFrameTree* systemWorkspaceAt(int index) const override;
    const ovFrameTree* userWorkspaceAt(int index) const override;
    void setButtonWorkspace(int button, ovFrameTree* tree) override;
    bool preview3DViews(uint32_t& viewType, double& horizontalSplit, double& verticalSplit,
                        AString cameras[4]) const override;
    bool sceneHasChanges() const override;
    void freeGlobalBlock() override {}
    void endSetupLoop() override;
    bool handleMenuCommand(int group, int item) override;
    void frameWindowHook(int argument) override;
    // The bar pictures 22020 to 22022, kept for the application's own use.
    ovPicture* ownPicture(int index) const { return index >= 0 && index < kOwnPictureCount ? own_[index] : nullptr; }
    // Reads a workspace file. A damaged workspace gives way to the default layout, with the
    // reader's message; it never loads half. 0, or -1 when the file could not be read.
    int readWorkspaces(int list);
    std::string workspaceFilePath(int list) const;
    // Where the files go; the user data folder unless a test points elsewhere.
    void setWorkspaceFolder(const std::string& folder) { folder_ = folder; }

    // Files a tree read from a layout block or workspace file by its type.
    void fileTree(ovFrameTree* tree);
    void dropRememberedLayout();
    // The remembered current layout, made from the default arrangement when there is none, applied.
    void applyRememberedLayout();

private:
    void createPanel(int kind);
    void placeWindow(int screenWidth, int screenHeight);
    void nameWorkspaceButtons();

    VellFrameWindow* setupWindow_ = nullptr;
    VellSceneManager* scenes_ = nullptr;
    WindowLocation location_;
    int measuredWidth_ = 0;
    int measuredHeight_ = 0;
    PanelLocation panelLocations_[kPanelCount];
    ovUIState* states_[kPanelCount] = {};
    bool plugInBar_ = false;
    int windowMenuPosition_ = -1;
    HGLOBAL snapshot_ = nullptr;
    SetupWindowActions* actions_ = nullptr;
    ovFrameTree* zoomLayout_ = nullptr;

    ovPanel* panels_[kPanelCount] = {};
    Vell3DPanel* preview3D_ = nullptr;
    ovFrameWindow* frameWindow_ = nullptr;
    ovFrameTree* currentLayout_ = nullptr;
    DynArray<ovFrameTree*> system_{0, 10};
    DynArray<ovFrameTree*> user_{0, 10};
    ovFrameTree* buttons_[kButtonCount] = {};
    std::string folder_;
    ovFrameTabPictures tabPictures_;
    ovPicture* own_[kOwnPictureCount] = {};
};
