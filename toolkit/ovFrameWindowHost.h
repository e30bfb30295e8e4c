#pragma once

#include <cstdint>

#include "foundation/AString.h"

class ovFrameTree;

// What the workspace's frame window asks of the application that carries it: its workspace
// lists and files, the 3D Preview panel's views, the end of the set-up loop and the menu
// command groups of the set-up window. The application's frame manager implements it.
class ovFrameWindowHost {
public:
    enum WorkspaceList { kSystemList = 0, kUserList = 1, kButtonList = 2 };
    // The command groups of the set-up window's menus, by their command numbers.
    enum CommandGroup {
        kFileGroup = 1000,
        kEditGroup = 2000,
        kObjectGroup = 3000,
        kPanelGroup = 4000,
        kWindowGroup = 5000,
        kHelpGroup = 6000
    };

    virtual ~ovFrameWindowHost() = default;

    virtual int systemWorkspaceCount() const = 0;
    virtual int userWorkspaceCount() const = 0;
    virtual const ovFrameTree* systemWorkspaceAt(int index) const = 0;
    virtual const ovFrameTree* userWorkspaceAt(int index) const = 0;
    // The workspace assigned to a button (0 to 7), or null.
    virtual ovFrameTree* buttonWorkspace(int button) const = 0;
    // Replaces a button's workspace (deleting the old one); the host owns the new one.
    virtual void setButtonWorkspace(int button, ovFrameTree* tree) = 0;
    virtual bool isSystemWorkspaceName(const char* name, int* index) const = 0;
    virtual bool isUserWorkspaceName(const char* name, int* index) const = 0;
    virtual void applyWorkspace(ovFrameTree* tree, bool deleteAfter) = 0;
    virtual void applySystemWorkspace(int index) = 0;
    virtual void applyUserWorkspace(int index) = 0;
    virtual void deleteUserWorkspace(int index) = 0;
    virtual void saveWorkspace(const char* name, bool asSystem) = 0;
    virtual int writeWorkspaces(int list) = 0;

    // The 3D Preview panel's view type, divider positions and four camera names; false when the
    // panel is not open.
    virtual bool preview3DViews(uint32_t& viewType, double& horizontalSplit, double& verticalSplit,
                                AString cameras[4]) const = 0;
    // Whether the current scene's undo history holds steps or a position.
    virtual bool sceneHasChanges() const = 0;
    virtual void freeGlobalBlock() = 0;
    virtual void endSetupLoop() = 0;
    // A menu item of one of the set-up window's command groups; answers whether it was handled.
    virtual bool handleMenuCommand(int group, int item) = 0;
    // One of the frame window's notifications, passed on as it came.
    virtual void frameWindowHook(int argument) = 0;
};
