#pragma once

#include <string>

#include "foundation/DynArray.h"
#include "toolkit/ovFrameTabPictures.h"
#include "toolkit/ovFrameWindowHost.h"

class Vell3DPanel;
class ovFrameTree;
class ovFrameWindow;
class ovPanel;
class ovPanelChild;
class ovPicture;

// The application's keeper of panels and workspaces: the panel of each kind, the system, user and
// button workspaces with their files, and the layout remembered for the set-up window. It carries
// the set-up window's frame window as its host, and hands the frames their tab-row pictures.
class VellFrameManager : public ovFrameWindowHost {
public:
    static constexpr int kPanelCount = 17;
    static constexpr int kButtonCount = 8;
    static constexpr int k3DPreviewKind = 1;
    static constexpr int kFirstOwnPicture = 22020;
    static constexpr int kOwnPictureCount = 3;

    VellFrameManager();
    ~VellFrameManager() override;
    VellFrameManager(const VellFrameManager&) = delete;
    VellFrameManager& operator=(const VellFrameManager&) = delete;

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

private:
    void fileTree(ovFrameTree* tree);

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
