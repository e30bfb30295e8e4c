// VellFrameManager: the application's keeper of panels and workspaces.
#include "app/VellFrameManager.h"

#include <cstdio>
#include <cstring>

#include "foundation/AFileIO.h"
#include "foundation/FilePath.h"
#include "foundation/LibraryFolders.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "panels/VellPanelStandIn.h"
#include "panels/Vell3DPanel.h"
#include "panels/Vell3DPanelUIState.h"
#include "panels/VellObjectEditorPanelUIState.h"
#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellSwatchBinUIState.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Keeps the panels and their state records by kind, three sets of workspaces, and a copy of the
// layout last stored. Files come in through readWorkspaces, which hands each tree to fileTree to
// be sorted by its type; applyWorkspace lays a tree out in the frame window, and saveWorkspace
// turns the window's layout back into a tree and writes its list. The trees are plain pointers:
// the methods that add or store one take ownership, and the destructor frees what is left.
// kListRoles is indexed by the list constants, so its order must follow theirs.
const char* const kListRoles[] = {"System Workspaces", "User Workspaces", "Button Workspaces"};
// The toolkit's panel look-up gets a function without an object, and this is how that function
// finds the manager.
VellFrameManager* activeManager = nullptr;

bool sameName(const ovFrameTree* tree, const char* name) {
    return name != nullptr && std::strcmp(tree->name(), name) == 0;
}

// Answers the first match. Without one, *index keeps its value; a null name matches nothing, and
// index may be null when just the answer matters.
bool findNamed(const DynArray<ovFrameTree*>& list, const char* name, int* index) {
    for (int i = 0; i < list.count(); ++i)
        if (sameName(list[i], name)) {
            if (index != nullptr) *index = i;
            return true;
        }
    return false;
}

// The workspace that stands in for a damaged one: every panel in one frame.
ovFrameTree* defaultLayout(uint32_t type) {
    // The caller owns the new tree.
    auto* tree = new ovFrameTree;
    tree->setTreeType(type);
    tree->buildDefault(VellFrameManager::kPanelCount, ovRect(4, 4, 796, 596), nullptr);
    return tree;
}

// Handed to the state records as a function, so that they can ask for the scene current at that
// moment instead of holding a pointer that may go stale.
SceneX* documentScene() {
    OrvalisApp* app = OrvalisApp::instance();
    return app != nullptr ? app->sceneManager().currentScene() : nullptr;
}

// The records of a panel kind; the 3D Preview's and the Object Drawing panel's leave their background image out of
// the Prefs file, the Material Editor's writes nothing there.
ovUIState* createStateRecord(int kind, const char* recordClass) {
    if (kind == setup_panels::k3DPreview) {
        auto* preview = new Vell3DPanelUIState;
        preview->setDocumentScene(documentScene);
        return preview;
    }
    if (kind == setup_panels::kMaterialEditor) {
        auto* editor = new VellMaterialPanelUIState;
        editor->setDocumentScene(documentScene);
        return editor;
    }
    switch (kind) {
    case setup_panels::kObjectStyles: return new VellSwatchBinUIState(VellSwatchBinUIState::kObjectStyles);
    case setup_panels::kMaterialSwatches: return new VellSwatchBinUIState(VellSwatchBinUIState::kMaterials);
    case setup_panels::kLightSwatches: return new VellSwatchBinUIState(VellSwatchBinUIState::kLights);
    case setup_panels::kLightingStyles: return new VellSwatchBinUIState(VellSwatchBinUIState::kLightingStyles);
    default: break;
    }
    if (kind == setup_panels::kObjectList) {
        auto* list = new VellObjectListPanelUIState;
        list->setDocumentScene(documentScene);
        return list;
    }
    // Kinds without a record of their own get the plain one, which is the sole user of
    // recordClass.
    if (kind != setup_panels::kObjectDrawing) return new VellPanelUIState(recordClass);
    auto* drawing = new VellObjectEditorPanelUIState;
    drawing->setDocumentScene(documentScene);
    return drawing;
}

} // namespace

// The manager made last becomes the one the toolkit asks. The picture slots follow the resource
// numbers: own_[i] holds picture kFirstOwnPicture + i.
VellFrameManager::VellFrameManager() {
    activeManager = this;
    ovRegisterToolkitResources();
    for (int i = 0; i < kOwnPictureCount; ++i) own_[i] = new ovPicture(kFirstOwnPicture + i);
    // A kind without a state class in the table gets no record.
    for (int kind = 0; kind < kPanelCount; ++kind)
        if (const char* record = setup_panels::kindInfo(kind)->stateClass)
            states_[kind] = createStateRecord(kind, record);
    ovSetPanelOfKind([](int kind, bool includeClosed) {
        return activeManager != nullptr ? activeManager->panelOfKind(kind, includeClosed) : nullptr;
    });
}

// The panels go first, while the records, workspaces and pictures still exist.
VellFrameManager::~VellFrameManager() {
    destroyPanels();
    discardSceneSnapshot();
    for (ovUIState* record : states_) delete record;
    // The look-up is withdrawn only if it still leads here; a manager made later keeps its own.
    if (activeManager == this) {
        activeManager = nullptr;
        ovSetPanelOfKind(nullptr);
    }
    delete currentLayout_;
    for (int i = 0; i < system_.count(); ++i) delete system_[i];
    for (int i = 0; i < user_.count(); ++i) delete user_[i];
    for (ovFrameTree* tree : buttons_) delete tree;
    for (ovPicture* picture : own_) delete picture;
}

const ovFrameTree* VellFrameManager::systemWorkspaceAt(int index) const {
    return index >= 0 && index < system_.count() ? system_[index] : nullptr;
}

const ovFrameTree* VellFrameManager::userWorkspaceAt(int index) const {
    return index >= 0 && index < user_.count() ? user_[index] : nullptr;
}

// Takes ownership in every case: a tree for a button out of range is deleted at once, so the
// caller must not use it afterwards. A null tree empties the slot.
void VellFrameManager::setButtonWorkspace(int button, ovFrameTree* tree) {
    if (button < 0 || button >= kButtonCount) {
        delete tree;
        return;
    }
    // Setting the tree that is already there must not delete it.
    if (buttons_[button] != tree) delete buttons_[button];
    buttons_[button] = tree;
}

// When it answers false the arguments are left untouched, so the caller must not read them.
bool VellFrameManager::preview3DViews(uint32_t& viewType, double& horizontalSplit, double& verticalSplit,
                                      AString cameras[4]) const {
    if (preview3D_ == nullptr || findPanel(k3DPreviewKind) == nullptr) return false;
    const int mode = preview3D_->splitMode();
    // A negative mode becomes 0, the value at which applyWorkspace leaves the 3-D views alone.
    viewType = mode > 0 ? static_cast<uint32_t>(mode) : 0;
    horizontalSplit = preview3D_->horizontalSplit();
    verticalSplit = preview3D_->verticalSplit();
    for (int i = 0; i < 4; ++i) cameras[i] = preview3D_->viewCameraName(i);
    return true;
}

bool VellFrameManager::sceneHasChanges() const {
    // The scene's undo history keeps no steps yet: there is nothing a cancel would lose.
    return false;
}

void VellFrameManager::endSetupLoop() {
    ovQuit();
}

bool VellFrameManager::handleMenuCommand(int group, int item) {
    OrvalisApp* app = OrvalisApp::instance();
    switch (group) {
    case kPanelGroup: {
        // The Panel menu shows the panel of its item: docked again where it was when closed.
        const int kind = setup_panels::panelKindOfMenuPosition(item - (kPanelGroup + 1));
        if (panelOfKind(kind, true) == nullptr || frameWindow_ == nullptr) return false;
        togglePanel(kind);
        return true;
    }
    case kFileGroup: return app != nullptr && app->handleFileCommand(item);
    // Without an application the command is answered false, as an unknown group is.
    case kEditGroup: return app != nullptr && app->handleEditCommand(item);
    case kObjectGroup: return app != nullptr && app->handleObjectCommand(item);
    case kWindowGroup: return app != nullptr && app->handleWindowCommand(item);
    case kHelpGroup: return app != nullptr && app->handleHelpMenuCommand(item);
    default: return false;
    }
}

void VellFrameManager::frameWindowHook(int argument) {
    if (OrvalisApp* app = OrvalisApp::instance()) app->frameWindowHook(argument);
}

// Stores the pointer without deleting the panel that was there; a kind out of range is ignored.
void VellFrameManager::setPanel(int kind, ovPanel* panel) {
    if (kind >= 0 && kind < kPanelCount) panels_[kind] = panel;
}

ovPanel* VellFrameManager::panelOfKind(int kind, bool) const {
    // Every created panel is present, in the layout or not; isPanelShown tells whether it is shown.
    return kind >= 0 && kind < kPanelCount ? panels_[kind] : nullptr;
}

// Null until there is a frame window, even if a panel of that kind has already been set.
ovPanelChild* VellFrameManager::findPanel(int kind) const {
    if (frameWindow_ == nullptr) return nullptr;
    ovPanel* panel = panelOfKind(kind, false);
    return panel != nullptr ? panel->child() : nullptr;
}

// Takes ownership of the tree. Null means the layout now in the frame window, which is copied;
// with no frame window either, the stored layout is dropped and none takes its place.
void VellFrameManager::storeLayout(ovFrameTree* tree) {
    if (tree == nullptr && frameWindow_ != nullptr) {
        tree = ovFrameTree::copyScaled(*frameWindow_->tree(), 1, 1, frameWindow_->rootRect());
        // Kept in the shape a file gives it back, so that writing it again changes nothing.
        if (tree->root() != nullptr) tree->checkAndRepair(nullptr);
    }
    // Storing the current layout again must stop here, or the next line would delete the tree that
    // is about to be kept.
    if (tree == currentLayout_) return;
    delete currentLayout_;
    currentLayout_ = tree;
}

void VellFrameManager::addSystemWorkspace(ovFrameTree* tree) {
    system_.append(tree);
}
void VellFrameManager::addUserWorkspace(ovFrameTree* tree) {
    user_.append(tree);
}

// Fills the first empty slot. With every slot taken the tree is deleted, so the caller must not
// touch it after the call.
void VellFrameManager::addButtonWorkspace(ovFrameTree* tree) {
    for (ovFrameTree*& slot : buttons_)
        if (slot == nullptr) {
            slot = tree;
            return;
        }
    delete tree;
}

ovFrameTree* VellFrameManager::buttonWorkspace(int button) const {
    return button >= 0 && button < kButtonCount ? buttons_[button] : nullptr;
}

bool VellFrameManager::isSystemWorkspaceName(const char* name, int* index) const {
    return findNamed(system_, name, index);
}
bool VellFrameManager::isUserWorkspaceName(const char* name, int* index) const {
    return findNamed(user_, name, index);
}

// Works on a copy for the stored layout, so a workspace in a list stays as it was saved. With
// deleteAfter the method frees the tree at the end.
void VellFrameManager::applyWorkspace(ovFrameTree* tree, bool deleteAfter) {
    if (tree == nullptr) return;
    // The current layout need not be copied onto itself, and a tree without a root has no
    // rectangle to copy from.
    if (tree != currentLayout_ && tree->root() != nullptr)
        storeLayout(ovFrameTree::copyScaled(*tree, 1, 1, tree->root()->rect));
    if (frameWindow_ != nullptr) {
        frameWindow_->applyLayout(*tree);
        // A view type of 0 marks a workspace without 3-D views, and the preview then keeps its
        // split and cameras.
        if (tree->viewType3D != 0 && preview3D_ != nullptr) {
            // The layout first: a view's camera is taken only where the layout shows that view.
            preview3D_->setSplitMode(static_cast<int>(tree->viewType3D));
            preview3D_->setHorizontalSplit(tree->horizontalSplit3D);
            preview3D_->setVerticalSplit(tree->verticalSplit3D);
            for (int i = 0; i < 4; ++i)
                if (!tree->cameras3D[i].isEmpty()) preview3D_->setViewCamera(i, tree->cameras3D[i].cString());
        }
    }
    if (deleteAfter) delete tree;
}

// The list still owns the tree, hence no deletion after it is applied; an index out of range does
// nothing.
void VellFrameManager::applySystemWorkspace(int index) {
    if (index >= 0 && index < system_.count()) applyWorkspace(system_[index], false);
}

void VellFrameManager::applyUserWorkspace(int index) {
    if (index >= 0 && index < user_.count()) applyWorkspace(user_[index], false);
}

void VellFrameManager::deleteUserWorkspace(int index) {
    if (index < 0 || index >= user_.count()) return;
    char question[400];
    // A very long name is cut to fit the buffer, which shortens the question but not the name
    // itself.
    std::snprintf(question, sizeof question, "\rAre you sure you want to delete '%s'?", user_[index]->name());
    if (ovAlert(nullptr, question, "Yes", "No", nullptr, 0, nullptr) != 1) return;
    // The tree is freed before its entry goes, since removing the entry loses the pointer.
    delete user_[index];
    user_.removeAt(index, 1);
}

void VellFrameManager::saveWorkspace(const char* name, bool asSystem) {
    if (frameWindow_ == nullptr || name == nullptr) return;
    DynArray<ovFrameTree*>& list = asSystem ? system_ : user_;
    // A workspace of that name gives its place to the new one.
    int place = list.count();
    // Both lists are searched, so saving a user workspace under a system workspace's name removes
    // the system one from memory. Only a match in the target list sets the place.
    for (DynArray<ovFrameTree*>* named : {&system_, &user_}) {
        int index = -1;
        if (findNamed(*named, name, &index)) {
            delete (*named)[index];
            named->removeAt(index, 1);
            if (named == &list) place = index;
        }
    }
    // Copied from the window and not from the stored layout, so changes made since the last
    // storeLayout are included.
    ovFrameTree* tree = ovFrameTree::copyScaled(*frameWindow_->tree(), 1, 1, frameWindow_->rootRect());
    if (preview3D_ != nullptr) {
        const int mode = preview3D_->splitMode();
        tree->viewType3D = mode > 0 ? static_cast<uint32_t>(mode) : 0;
        tree->horizontalSplit3D = preview3D_->horizontalSplit();
        tree->verticalSplit3D = preview3D_->verticalSplit();
        for (int i = 0; i < 4; ++i) tree->cameras3D[i] = preview3D_->viewCameraName(i);
    }
    tree->setName(name);
    tree->setTreeType(asSystem ? ovFrameTree::kSystem : ovFrameTree::kUser);
    // Replacing B in A, B, C gives place 1: after the removal the list is A, C, and inserting
    // after index 0 restores the order. A new name has place 3, so it goes after index 2, at the
    // end.
    list.insertAfter(tree, place - 1);
    writeWorkspaces(asSystem ? kSystemList : kUserList);
}

// The list must be a valid one, as it indexes kListRoles unchecked; both callers test it first. A
// folder set in folder_ takes precedence over the user's data folder.
std::string VellFrameManager::workspaceFilePath(int list) const {
    const AString fileName = productFileName("Kinemora", kListRoles[list]);
    const char* name = fileName.cString();
    if (!folder_.empty()) return folder_ + "/" + name;
    FilePath path;
    userDataFolder(path, name);
    return path.text();
}

// Answers -1 for an unknown list or a file that cannot be opened, and otherwise the result of
// closing the file.
int VellFrameManager::writeWorkspaces(int list) {
    if (list < kSystemList || list > kButtonList) return -1;
    const std::string path = workspaceFilePath(list);
    AFileIO io(nullptr, false);
    if (io.openOutput(path.c_str()) != 0) {
        char message[600];
        std::snprintf(message, sizeof message,
                      "\rUnable to open '%s' file for writing.\r\rSettings may not be saved properly.", path.c_str());
        ovMessageBox(message, nullptr);
        return -1;
    }
    if (list == kButtonList) {
        for (ovFrameTree* tree : buttons_) {
            // An empty slot is written as a block without a layout, to hold its position. With A,
            // nothing, C in the slots, C would otherwise come back on the second button.
            ovFrameTree unassigned;
            unassigned.setTreeType(ovFrameTree::kButton);
            (tree != nullptr ? tree : &unassigned)->writeBlock(&io);
        }
    } else {
        const DynArray<ovFrameTree*>& trees = list == kSystemList ? system_ : user_;
        for (int i = 0; i < trees.count(); ++i) trees[i]->writeBlock(&io);
    }
    return io.closeOutput();
}

// Takes ownership of the tree. Its own type decides where it goes, not the file it came from; a
// type that is none of the three is stored as the current layout.
void VellFrameManager::fileTree(ovFrameTree* tree) {
    switch (tree->treeType()) {
    case ovFrameTree::kSystem: addSystemWorkspace(tree); break;
    case ovFrameTree::kUser: addUserWorkspace(tree); break;
    case ovFrameTree::kButton:
        if (tree->root() == nullptr) {
            // An unassigned button keeps its slot.
            delete tree;
            for (ovFrameTree*& slot : buttons_)
                if (slot == nullptr) {
                    // The placeholder makes the slot count as taken while the file is read, so the
                    // next button's tree goes to the next slot. readWorkspaces removes it at the
                    // end.
                    slot = new ovFrameTree;
                    slot->setTreeType(ovFrameTree::kButton);
                    break;
                }
            return;
        }
        addButtonWorkspace(tree);
        break;
    default: storeLayout(tree); break;
    }
}

// Adds to what is already there and does not empty the lists first. A file that cannot be opened
// gives -1 without a message; damage is reported to the user, yet the answer is still 0.
int VellFrameManager::readWorkspaces(int list) {
    if (list < kSystemList || list > kButtonList) return -1;
    const std::string path = workspaceFilePath(list);
    AFileIO io(nullptr, false);
    if (io.openInput(path.c_str()) != 0) return -1;
    const uint32_t listType = list == kSystemList ? ovFrameTree::kSystem
                              : list == kUserList ? ovFrameTree::kUser
                                                  : ovFrameTree::kButton;
    while (io.hasInput()) {
        char reason[300] = {};
        ovFrameTree* tree = ovFrameTree::readBlock(&io, reason, sizeof reason, list == kButtonList);
        // Text left at the very end that does not begin a block is not treated as damage: reading
        // stops without a message.
        if (tree == nullptr) {
            // Where a block is damaged the rest of the file cannot be trusted either.
            if (std::strstr(reason, "does not begin") != nullptr && !io.hasInput()) break;
            char message[700];
            std::snprintf(message, sizeof message,
                          "\rThe workspaces in '%s' are damaged:\r%s\r\rThe default layout is used.", path.c_str(),
                          reason);
            ovMessageBox(message, nullptr);
            ovFrameTree* standIn = defaultLayout(listType);
            standIn->setName("Default");
            fileTree(standIn);
            break;
        }
        fileTree(tree);
    }
    // Unassigned buttons found an empty tree each; they carry no layout.
    for (ovFrameTree*& slot : buttons_)
        if (slot != nullptr && slot->root() == nullptr) {
            // From here on an empty button is a null slot again, the form addButtonWorkspace looks
            // for and writeWorkspaces turns back into an empty block.
            delete slot;
            slot = nullptr;
        }
    return 0;
}
