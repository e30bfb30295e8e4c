// VellFrameManager: the layout block of project and Prefs files, and the Cancel snapshot of the scene.
#include "app/VellFrameManager.h"

#include <cstring>

#include "app/AppErrors.h"
#include "app/SetupPanelKinds.h"
#include "document/VellSceneManager.h"
#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovUIState.h"

namespace {

// Keyword lines of the block go to small handlers that parse the values and pass them to
// VellFrameManager setters, so reading changes what is remembered and moves no window. A nested
// begin either passes the reading on to a panel's state record or reads a whole layout tree.
// Writing goes the other way: writeBody first collects the live panel states, then writes the
// numbers, the current layout and the records. The scene manager reaches both directions through
// the hook of registerLayoutBlock. The snapshot methods share one handle, snapshot_, which is null
// while no snapshot is held.
constexpr int kClassNameSize = 64;
// The first room of a snapshot; the block grows with the scene.
constexpr size_t kSnapshotStart = 64 * 1024;
constexpr char kSnapshotFailure[] = "\rFailure saving current scene. We may have run out of memory.";

// The downcast is unchecked. It holds because these handlers are registered in VellFrameManager's
// own keyword table, so the object passed in is one.
VellFrameManager& of(CommandEnabler* object) {
    return *static_cast<VellFrameManager*>(object);
}

// Stops at the first value that cannot be read and leaves the rest of the array unset, so callers
// must drop the whole array on false.
bool readInts(CommandIO* io, int* values, int count) {
    for (int i = 0; i < count; ++i)
        if (io->readSwitch(&values[i]) != 0) return false;
    return true;
}

int origScreenSize(CommandIO* io, CommandEnabler* object) {
    int size[2];
    // An unreadable value is noted and the handler still returns 0: the old screen size stays and
    // the block goes on.
    if (!readInts(io, size, 2)) {
        io->noteUnreadValue("OrigScreenSize");
        return 0;
    }
    of(object).setMeasuredScreen(size[0], size[1]);
    return 0;
}

int windowLocation(CommandIO* io, CommandEnabler* object) {
    // The numbers are left, top, right and bottom, not a size: 25 25 1025 825 gives a width of
    // 1000 and a height of 800.
    int edges[4];
    if (!readInts(io, edges, 4)) {
        io->noteUnreadValue("WindowLocation");
        return 0;
    }
    // Edges far outside any screen are reset when the window opens; the differences must not overflow.
    const long long width = static_cast<long long>(edges[2]) - edges[0];
    const long long height = static_cast<long long>(edges[3]) - edges[1];
    VellFrameManager::WindowLocation location;
    location.x = edges[0];
    location.y = edges[1];
    // A difference that does not fit an int becomes 0, as with edges -2000000000 and 2000000000.
    // placeWindow later refuses 0 as smaller than the smallest window.
    location.width = width > INT32_MAX || width < INT32_MIN ? 0 : static_cast<int>(width);
    location.height = height > INT32_MAX || height < INT32_MIN ? 0 : static_cast<int>(height);
    of(object).setWindowLocation(location);
    return 0;
}

int panelLocation(CommandIO* io, CommandEnabler* object) {
    int kind = 0;
    double values[4];
    if (io->readSwitch(&kind) != 0) {
        io->noteUnreadValue("PanelLocation");
        return 0;
    }
    for (double& value : values)
        if (io->readDouble(&value) != 0) {
            io->noteUnreadValue("PanelLocation");
            return 0;
        }
    // Unlike the window's line, the last two values here are a width and a height.
    // setPanelLocation ignores a kind out of range.
    of(object).setPanelLocation(kind, {values[0], values[1], values[2], values[3]});
    return 0;
}

// A layout read from the block: checked whole before the frame manager takes it, never half read.
int readTree(CommandIO* io, VellFrameManager& manager) {
    auto* tree = new ovFrameTree;
    // A tree that cannot be read fails the block with -1; one that was read but does not pass the
    // check is reported and skipped with 0.
    if (io->readObject(tree) != 0) {
        delete tree;
        // The default layout takes the place of the damaged one.
        manager.dropRememberedLayout();
        return -1;
    }
    const char* problem = nullptr;
    // An empty button slot can arrive as a button tree without a root. It skips the check, and
    // buildPanels later frees it and empties the slot.
    const bool unassignedButton = tree->treeType() == ovFrameTree::kButton && tree->root() == nullptr;
    if (!unassignedButton && !tree->checkAndRepair(&problem)) {
        if (tree->treeType() == ovFrameTree::kCurrent) manager.dropRememberedLayout();
        delete tree;
        io->noteRecovery("%s", problem != nullptr ? problem : "Workspace error: the layout is damaged.");
        return 0;
    }
    // Ownership passes to the manager here; on the paths above the tree was deleted instead.
    manager.fileTree(tree);
    return 0;
}

int begin(CommandIO* io, CommandEnabler* object) {
    char name[kClassNameSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    VellFrameManager& manager = of(object);
    // The first record in kind order whose class name matches takes over the reading. Kinds
    // without a record are passed over.
    for (int kind = 0; kind < VellFrameManager::kPanelCount; ++kind) {
        ovUIState* record = manager.stateRecord(kind);
        if (record != nullptr && std::strcmp(record->className(), name) == 0) {
            io->pushObject(record);
            return 0;
        }
    }
    if (std::strcmp(name, "ovFrameTree") == 0) return readTree(io, manager);
    setLastErrorText("\rThe layout names the unknown record \"%s\".", name);
    return -1;
}

void fillLayoutKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "OrigScreenSize", origScreenSize);
    CommandEnabler::registerKeywordIn(table, "WindowLocation", windowLocation);
    CommandEnabler::registerKeywordIn(table, "PanelLocation", panelLocation);
    CommandEnabler::registerKeywordIn(table, "begin", begin);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

CommandEnabler* openLayoutBlock(void* owner) {
    // The pointer must be cast back to the type it was stored from, VellFrameManager. The return
    // then converts it to the CommandEnabler base, which may lie at another address within the
    // object.
    return static_cast<VellFrameManager*>(owner);
}

int writeLayoutBlock(void* owner, CommandIO* io) {
    return static_cast<VellFrameManager*>(owner)->writeBlock(io);
}

} // namespace

NameTable* VellFrameManager::keywordTable() {
    // Built at the first call and shared by all instances, which is why the handlers are given the
    // object to act on.
    static KeywordTable keywords(fillLayoutKeywords, 31);
    return keywords.table();
}

int VellFrameManager::writeBody(CommandIO* io) {
    // Must come before the records are written below, or they would hold the panels' earlier
    // state.
    storePanelStates();
    // The screen the window location was measured on, so that the next start scales it to its own.
    int width = measuredWidth_, height = measuredHeight_;
    if (width <= 0 || height <= 0) {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    io->writeFormattedLine("OrigScreenSize %d %d\n", width, height);
    const WindowLocation& l = location_;
    io->writeFormattedLine("WindowLocation %d %d %d %d\n", l.x, l.y, l.x + l.width, l.y + l.height);
    for (int kind = 0; kind < kPanelCount; ++kind) {
        const PanelLocation& p = panelLocations_[kind];
        io->writeFormattedLine("PanelLocation %d  %g %g %g %g\n", kind, p.x, p.y, p.width, p.height);
    }
    // This is the layout as last remembered; storeLayout is what brings it up to the live one.
    if (currentLayout_ != nullptr && currentLayout_->writeBlock(io) != 0) return -1;
    for (ovUIState* record : states_)
        if (record != nullptr && record->writeBlock(io) != 0) return -1;
    return 0;
}

void VellFrameManager::registerLayoutBlock(VellSceneManager& scenes) {
    ProjectBlockHook hook;
    hook.className = "VellFrameManager";
    hook.open = openLayoutBlock;
    hook.write = writeLayoutBlock;
    // A raw pointer: this object must live as long as the scene manager may call the hook.
    hook.owner = this;
    scenes.registerBlockHook(hook);
}

void VellFrameManager::dropRememberedLayout() {
    delete currentLayout_;
    currentLayout_ = nullptr;
}

void VellFrameManager::clearWorkspaces() {
    // The arrays hold plain pointers, so the trees are deleted before clear drops them.
    for (int i = 0; i < system_.count(); ++i) delete system_[i];
    for (int i = 0; i < user_.count(); ++i) delete user_[i];
    system_.clear();
    user_.clear();
    for (ovFrameTree*& slot : buttons_) {
        delete slot;
        slot = nullptr;
    }
}

bool VellFrameManager::takeSceneSnapshot(VellSceneManager& scenes) {
    // The earlier snapshot goes first, so it is lost even when there is no current scene to save.
    discardSceneSnapshot();
    if (scenes.currentScene() == nullptr) return false;
    snapshot_ = GlobalAlloc(GMEM_MOVEABLE, kSnapshotStart);
    bool written = false;
    if (snapshot_ != nullptr) {
        try {
            written = scenes.writeToBlock(snapshot_, 0, nullptr, {}) == 0;
        } catch (...) {
            // An exception while writing ends in the same message and clean-up as an error code.
            written = false;
        }
    }
    if (!written) {
        // Only a real shortage of memory gets here: the block grows as far as the scene needs.
        ovMessageBox(kSnapshotFailure, nullptr);
        discardSceneSnapshot();
    }
    return written;
}

bool VellFrameManager::restoreSceneSnapshot(VellSceneManager& scenes) {
    if (snapshot_ == nullptr) return false;
    // A snapshot that cannot be read back is reported, and the document stays as the user left it: a cancel
    // never swaps the scene for an empty one.
    const int result = scenes.readFromBlock(snapshot_, 0, nullptr, {});
    // A snapshot serves once: it is freed whether or not the reading worked, and a second restore
    // returns false.
    discardSceneSnapshot();
    return result == 0;
}

void VellFrameManager::discardSceneSnapshot() {
    if (snapshot_ != nullptr) GlobalFree(snapshot_);
    snapshot_ = nullptr;
}

size_t VellFrameManager::sceneSnapshotSize() const {
    // GlobalSize gives the size of the allocated block, which can be larger than the text in it.
    return snapshot_ != nullptr ? GlobalSize(snapshot_) : 0;
}
