// A host for the frame window that records what it is asked, with workspace lists of its own.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovFrameWindowHost.h"

namespace toolkittest {

// Stands in for the application behind a frame window: queries are answered from tree lists and a
// flag that a test fills in directly, while requests to act are turned into short text lines
// appended to one call list in the order they arrive. Applying, saving or deleting a workspace
// therefore leaves the lists as they were. Setting a button's workspace is the exception, as it
// really replaces the stored tree and logs nothing. Trees built by the helper are heap-allocated
// and pass to the host once placed in a list or slot.
inline ovFrameTree* namedTree(const char* name, uint32_t type) {
    auto* tree = new ovFrameTree;
    tree->setName(name);
    tree->setTreeType(type);
    tree->buildDefault(1, ovRect(4, 4, 404, 304), nullptr);
    return tree;
}

class RecordingHost : public ovFrameWindowHost {
public:
    // The host owns the trees it holds, so a tree may stand in only one list or button slot; empty
    // slots are null, which delete ignores.
    ~RecordingHost() override {
        for (ovFrameTree* tree : system) delete tree;
        for (ovFrameTree* tree : user) delete tree;
        for (ovFrameTree* tree : buttons) delete tree;
    }
    int systemWorkspaceCount() const override { return static_cast<int>(system.size()); }
    int userWorkspaceCount() const override { return static_cast<int>(user.size()); }
    const ovFrameTree* systemWorkspaceAt(int i) const override { return system[i]; }
    const ovFrameTree* userWorkspaceAt(int i) const override { return user[i]; }
    ovFrameTree* buttonWorkspace(int button) const override { return buttons[button]; }
    void setButtonWorkspace(int button, ovFrameTree* tree) override {
        // Storing the tree a slot already holds must not delete it, or the slot would keep a
        // dangling pointer. Passing null frees the old tree and empties the slot.
        if (buttons[button] != tree) delete buttons[button];
        buttons[button] = tree;
    }
    // The int pointer is ignored, so a caller's variable keeps the value it had before the call.
    bool isSystemWorkspaceName(const char* name, int*) const override { return has(system, name); }
    bool isUserWorkspaceName(const char* name, int*) const override { return has(user, name); }
    // Only the name is copied into the log; the tree is neither kept nor deleted here.
    void applyWorkspace(ovFrameTree* tree, bool) override { log("apply " + std::string(tree->name())); }
    void applySystemWorkspace(int i) override { log("apply system " + std::to_string(i)); }
    void applyUserWorkspace(int i) override { log("apply user " + std::to_string(i)); }
    void deleteUserWorkspace(int i) override { log("delete user " + std::to_string(i)); }
    void saveWorkspace(const char* name, bool asSystem) override {
        log(std::string(asSystem ? "save system " : "save user ") + name);
    }
    int writeWorkspaces(int list) override {
        log("write " + std::to_string(list));
        return 0;
    }
    // Gives fixed values a test can look for; only the first of the four camera names is assigned.
    bool preview3DViews(uint32_t& viewType, double& h, double& v, AString cameras[4]) const override {
        viewType = 4;
        h = 0.25;
        v = 0.75;
        cameras[0].assignCString("Front");
        return true;
    }
    bool sceneHasChanges() const override { return changes; }
    void freeGlobalBlock() override { log("free"); }
    void endSetupLoop() override { log("end"); }
    bool handleMenuCommand(int group, int item) override {
        log("menu " + std::to_string(group) + " " + std::to_string(item));
        return true;
    }
    void frameWindowHook(int argument) override { log("hook " + std::to_string(argument)); }

    void log(const std::string& line) { calls.push_back(line); }
    static bool has(const std::vector<ovFrameTree*>& list, const char* name) {
        for (const ovFrameTree* tree : list)
            if (std::strcmp(tree->name(), name) == 0) return true;
        return false;
    }

    std::vector<ovFrameTree*> system, user;
    ovFrameTree* buttons[ovFrameWindow::kButtonCount] = {};
    bool changes = false;
    std::vector<std::string> calls;
};

} // namespace toolkittest
