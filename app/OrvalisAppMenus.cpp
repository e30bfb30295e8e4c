// The application's menu commands: the routing of a command number to its handler, the handlers, and the
// enabled states and check marks refreshed before a menu opens.
#include "app/OrvalisApp.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "app/CommandMemory.h"
#include "app/MenuBarSlots.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "panels/VellAnimTimelinePanel.h"
#include "app/ObjectPanels.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "panels/output/VellRenderWindow.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPanelChild.h"

namespace {

namespace kinds = setup_panels;

// Longest text lastComponent gives a Recent Scenes entry; the stored path keeps its full length,
// since only the menu text is cut.
constexpr std::size_t kMaxRecentName = 255;

constexpr char kRevertQuestion[] = "\rAre you sure you want to revert to the last saved scene?\r\rAny unsaved changes "
                                   "will be lost.";
constexpr char kNoRenderWindow[] = "\rA rendering window must be selected to save a picture.";
constexpr char kSavePictureFailed[] = "\rError saving picture to file.";
constexpr char kUnableToOpen[] = "\rUnable to open:\r%s";
constexpr char kClearRecentScenes[] = "Clear Recent Scenes";
constexpr char kConvertToLatheText[] = "Convert To Lathe Object";
constexpr char kConvertToVectorText[] = "Convert To Vector Object";

// The submenus of the menu bar by position, and "Open Recent Scenes" in the File menu.
enum MenuPosition { kFileMenu = 0, kEditMenu = 1, kObjectMenu = 2, kPanelMenu = 3, kWindowMenu = 4 };
// Positions count from 0 and separators count too, so adding or moving a File menu entry above
// this one means changing the number with it.
constexpr int kRecentScenesPosition = 2;
// In the Window menu: About and Help, a separator, then the set-up window's entry and the render windows'.
constexpr int kWindowSeparatorPosition = 2;
// Render window i follows at this position plus 1 plus i, so with two of them the checkable
// entries are at 3, 4 and 5.
constexpr int kSetupWindowPosition = 3;

// The commands, by number.
enum Command {
    kNewScene = 1001,
    kOpenScene = 1002,
    kClose = 1006,
    kSave = 1007,
    kSaveAs = 1008,
    kSavePicture = 1009,
    kRevert = 1010,
    kRenderFrame = 1012,
    kRenderMovie = 1013,
    kPreferences = 1015,
    kExit = 1017,
    // Recent scene i has the number 201 + i and the clear entry comes right after the last: three
    // scenes use 201 to 203, and 204 clears them. The router's range ends at 299, which leaves
    // room for 98 scenes and the clear entry.
    kFirstRecentScene = 201,
    kUndo = 2001,
    kRedo = 2002,
    kCut = 2004,
    kCopy = 2005,
    kPaste = 2006,
    kPasteOnNewLayer = 2007,
    kDelete = 2009,
    kClearObjects = 2010,
    kClearScene = 2011,
    kDuplicate = 2013,
    kSelectAll = 2014,
    kSelectInvisible = 2015,
    kDeselectAll = 2016,
    kMoveTo3DCenter = 2018,
    kMoveToNewTrack = 2019,
    kResetTweaks = 2020,
    kEditSegmentLabel = 2022,
    kResetTransform = 3001,
    kCreateText = 3003,
    kCreateTextVariant = 3004,
    kCreatePrimitive = 3005,
    kCreatePrimitiveVariant = 3006,
    kCreateFlag = 3007,
    kOpenIllustrator = 3008,
    kImportModel = 3009,
    kExportModel = 3010,
    kConvertToLathe = 3012,
    kConvertTextToOutlines = 3013,
    // Panel entries are numbered by their place in the Panel menu, not by panel kind;
    // panelKindOfMenuPosition turns one into the other.
    kFirstPanel = 4001,
    kAbout = 5001,
    kHelp = 5002,
    kSetupWindowEntry = 5004,
    // Entry i stands for renderWindows_[i]. The window range ends at 5099, so the router reaches
    // 95 render windows.
    kFirstRenderWindowEntry = 5005,
    // The 6000 numbers lie outside the router's ranges; handleHelpMenuCommand takes them.
    kHelpContents = 6001,
    kAboutFromHelp = 6003,
};

// What the object panel and the timeline understand.
constexpr int kObjectSelect = 2;
// Goes with a creation value, the same numbers createObjectOfKind takes.
constexpr int kObjectCreate = 3;
constexpr int kObjectClearObjects = 6;
constexpr int kObjectClearScene = 7;
constexpr int kObjectResetTweaks = 8;
constexpr int kObjectDelete = 10;
constexpr int kObjectMoveToCenter = 11;
constexpr int kObjectTextToOutlines = 18;
// The timeline gets its track actions through this one command, with the action itself passed as
// the value.
constexpr int kTimelineTrackCommand = 10029;
constexpr int kTimelineMoveToNewTrack = 10036;
constexpr int kOutputRenderMovie = 10;
constexpr int kOutputRenderFrame = 11;

// The ranges of the router, in the order it tries them.
struct CommandRange {
    // Both ends are included.
    int first, last;
};
// The ranges do not overlap, so a number has at most one handler whatever the order of the tests.
// A command added outside its menu's range never reaches that handler until the range is widened.
constexpr CommandRange kFileRange{1001, 1017};
constexpr CommandRange kRecentRange{201, 299};
constexpr CommandRange kEditRange{2001, 2022};
constexpr CommandRange kObjectRange{3001, 3013};
constexpr CommandRange kPanelRange{4001, 4017};
constexpr CommandRange kWindowRange{5001, 5099};

bool within(int command, const CommandRange& range) {
    return command >= range.first && command <= range.last;
}

// Only '/' separates here: "scenes/logo" gives "logo", and a path without a slash comes back
// whole.
std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kMaxRecentName);
}

// Declared ahead because the guarded entry point below calls it before its definition.
bool routeMenuCommandUnguarded(OrvalisApp& app, WPARAM wparam);

} // namespace

// Returns false only for a number in none of the ranges, so the caller can still pass the message
// on.
bool routeMenuCommand(OrvalisApp& app, WPARAM wparam) {
    // Memory that runs out in a command fails that command, not the program: the commands that add to the
    // scene take back what they added, and the user is told.
    try {
        return routeMenuCommandUnguarded(app, wparam);
    } catch (const std::bad_alloc&) {
        reportCommandOutOfMemory();
        // A command that ran out of memory still counts as taken, so it is not offered to another
        // handler after the user has been told.
        return true;
    }
}

namespace {

bool routeMenuCommandUnguarded(OrvalisApp& app, WPARAM wparam) {
    // The low word of WPARAM is the command number and the high word tells where it came from. The
    // cast to short makes numbers from 0x8000 up negative, and those match no range.
    const int command = static_cast<short>(LOWORD(wparam));
    if (within(command, kFileRange)) {
        app.handleFileCommand(command);
    } else if (within(command, kRecentRange)) {
        app.handleRecentScene(command - kFirstRecentScene);
    } else if (within(command, kEditRange)) {
        app.handleEditCommand(command);
    } else if (within(command, kObjectRange)) {
        app.handleObjectCommand(command);
    } else if (within(command, kPanelRange)) {
        app.handlePanelCommand(command);
        // Runs after the toggle, so the check mark shows the panel's new state. Passing the
        // command limits the check mark work to that one entry.
        app.updateMenus(command);
    } else if (within(command, kWindowRange)) {
        app.handleWindowCommand(command);
    } else {
        return false;
    }
    // The handlers' own results are dropped: an unassigned number inside a range, such as 1011,
    // does nothing and still counts as handled.
    return true;
}

} // namespace

// Null as long as there is no frame manager, or when the manager has no set-up window; callers
// test for it.
VellFrameWindow* OrvalisApp::setupFrameWindow() const {
    return frameManager_ != nullptr ? frameManager_->setupWindow() : nullptr;
}

// A panel that cannot be found drops the command without a message, and callers get no result to
// tell the difference.
void OrvalisApp::sendToPanel(int kind, int command, int value) {
    if (frameManager_ == nullptr) return;
    if (ovPanelChild* panel = frameManager_->findPanel(kind))
        panel->sendCommand(command, value, VellFrameManager::kPanelCommandKind);
}

// The panel is toggled only when it is not shown, because toggling a shown one would close it just
// before the render command. The opening has to come first, as sendToPanel looks the panel up
// again.
void OrvalisApp::renderFromOutputPanel(int command) {
    if (frameManager_ == nullptr) return;
    // The Output panel is opened as the Panel menu opens it, then renders.
    if (!frameManager_->isPanelShown(kinds::kOutput)) frameManager_->togglePanelSimple(kinds::kOutput);
    sendToPanel(kinds::kOutput, command, 0);
}

void OrvalisApp::savePictureOfRenderWindow() {
    // The cast gives null both when no document window is in front and when the one in front is of
    // another type, so one test covers both.
    auto* render = dynamic_cast<VellRenderWindow*>(documentWindowInFront());
    if (render == nullptr) {
        ovMessageBox(kNoRenderWindow, nullptr);
        return;
    }
    const int result = render->savePictureDialog(static_cast<int>(std::size(renderdriver::kPictureKinds)),
                                                 renderdriver::kPictureKinds);
    if (result != 0) ovMessageBox(kSavePictureFailed, nullptr);
}

// The result tells whether the number is a File command, not whether it succeeded: a user who
// declines to close the scene still gets true. Every command stops playback first.
bool OrvalisApp::handleFileCommand(int item) {
    stopPlayback();
    switch (item) {
    case kNewScene:
        // The question comes before anything is saved or replaced, so declining leaves the scene
        // and the preferences file as they were.
        if (!confirmCloseScene()) return true;
        sceneManager_.savePrefs();
        openNewScene();
        return true;
    case kOpenScene: {
        if (!confirmCloseScene()) return true;
        // The dialog works on a copy of the current path. currentSceneFile_ changes only when the
        // open reports success, so otherwise the current name stays for the next save.
        ovFileSpec file(currentSceneFile_.c_str());
        if (sceneManager_.openSceneWithDialog(file, false)) currentSceneFile_ = file.path();
        refreshRenderQueue();
        return true;
    }
    case kClose: {
        ovWindow* front = documentWindowInFront();
        if (front == nullptr) return true;
        // The window is taken off the application's books while the pointer still refers to a live
        // object, and deleted only afterwards. In the other order the removal would work with a
        // dangling pointer.
        removeRenderWindow(front);
        delete front;
        return true;
    }
    case kSave: saveScene(); return true;
    case kSaveAs: saveSceneAs(); return true;
    case kSavePicture: savePictureOfRenderWindow(); return true;
    case kRevert:
        // Answer 1 is the first button, Yes. confirmCloseScene is not asked as well, since this
        // question already warns that changes are lost. Without a current file nothing is
        // reopened.
        if (ovAlert(nullptr, kRevertQuestion, "Yes", "No", nullptr, 0, nullptr) == 1 && !currentSceneFile_.empty())
            openSceneFile(currentSceneFile_);
        return true;
    case kRenderFrame: renderFromOutputPanel(kOutputRenderFrame); return true;
    case kRenderMovie: renderFromOutputPanel(kOutputRenderMovie); return true;
    case kPreferences: sceneManager_.openPreferencesDialog(); return true;
    case kExit:
        if (!confirmCloseScene()) return true;
        sceneManager_.savePrefs();
        ovQuit();
        return true;
    default: return false;
    }
}

// The index counts from 0 in the list as refillRecentMenu showed it, with the index just past the
// end standing for the clear entry.
void OrvalisApp::handleRecentScene(int index) {
    stopPlayback();
    // A local copy, so the path taken from it below stays valid while forgetRecentScene changes
    // the application's list.
    const std::vector<std::string> recent = recentScenes();
    const int count = static_cast<int>(recent.size());
    // With three scenes, command 204 arrives as index 3, equal to the count, and clears the list.
    // No question about closing is needed, as the scene is not touched.
    if (index == count) {
        clearRecentScenes();
        return;
    }
    // The bounds are tested before the question, so a number without an entry asks the user
    // nothing.
    if (index < 0 || index > count || !confirmCloseScene()) return;
    sceneManager_.savePrefs();
    const std::string& path = recent[static_cast<std::size_t>(index)];
    // Opened only to learn whether the file can be read. If not, the entry leaves the list, and
    // the current scene and its file name stay.
    if (FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        char text[4200];
        // The text is cut to the buffer, so an overlong path shortens the message and does not
        // overrun it.
        std::snprintf(text, sizeof text, kUnableToOpen, path.c_str());
        ovMessageBox(text, nullptr);
        forgetRecentScene(path);
        return;
    }
    currentSceneFile_ = path;
    openSceneFile(currentSceneFile_);
}

namespace {

// The Material Editor takes the Edit menu's clipboard commands while the keyboard focus is inside it and one of its
// thumbnails is selected.
bool materialEditorTakesEdit(int item) {
    auto* editor = findOpenPanel<VellMaterialPanel>(kinds::kMaterialEditor);
    if (editor == nullptr || editor->selectionKind() == VellMaterialPanel::kNothingSelected) return false;
    bool inside = false;
    // Walks from the focused window up through its parents until it meets the editor. No focus at
    // all counts as outside.
    for (ovWindow* w = ovFocusedWindow(); w != nullptr && !inside; w = w->parent()) inside = w == editor;
    if (!inside) return false;
    switch (item) {
    case kCut: editor->cut(); return true;
    case kCopy: editor->copy(); return true;
    case kPaste: editor->paste(); return true;
    case kDuplicate: editor->duplicateSelectedBlock(); return true;
    case kDelete: editor->deleteSelection(); return true;
    // Commands not listed, such as Undo, go on to the next taker even with the focus inside the
    // editor.
    default: return false;
    }
}

// The focused window, or the nearest of its parents, that takes the Edit menu's clipboard commands itself (the
// timeline's track area); null when none below the frame window does.
ovWindow* focusedEditWindow(ovWindow* focused, const ovWindow* frame) {
    // The frame window itself is not tested: it ends the walk, and its clipboard calls are made by
    // handleEditCommand. With a null frame the walk goes up to the topmost parent.
    for (ovWindow* w = focused; w != nullptr && w != frame; w = w->parent())
        if (w->handlesEditCommands()) return w;
    return nullptr;
}

// Two answers: the return value says whether the command was taken here, and done says whether it
// worked. A failed cut is taken all the same, so it does not fall through to cut objects in the
// frame window.
bool focusedWindowTakesEdit(ovWindow* focused, const ovWindow* frame, int item, bool* done) {
    ovWindow* target = focusedEditWindow(focused, frame);
    if (target == nullptr) return false;
    switch (item) {
    case kCut: *done = target->cut(); return true;
    case kCopy: *done = target->copy(); return true;
    case kPaste:
    // Both paste commands do the same in such a window.
    case kPasteOnNewLayer: *done = target->paste(nullptr, false); return true;
    // A window that handles the Edit menu duplicates for itself; one without its own duplicate leaves it to the
    // frame window.
    case kDuplicate: *done = target->duplicate(); return *done;
    default: return false;
    }
}

} // namespace

// Takers are tried from the most specific outward: the Material Editor, then the focused window
// that edits for itself, then the scene, the frame window and the panels. Moving the general
// switch forward would make Cut in the timeline act on the scene's objects.
bool OrvalisApp::handleEditCommand(int item) {
    stopPlayback();
    VellFrameWindow* window = setupFrameWindow();
    if (materialEditorTakesEdit(item)) return true;
    ovWindow* focused = ovFocusedWindow();
    // Opening a menu can take the focus from the control the user was in. When the focus is now
    // nowhere or on the frame window, the control noted by updateMenus stands in for it, but only
    // while its watch says it still exists; otherwise the pointer would dangle.
    if (menuFocusWatch_ != nullptr && !menuFocusWatch_->gone() && (focused == nullptr || focused == window))
        focused = menuFocus_;
    if (bool done = false; focusedWindowTakesEdit(focused, window, item, &done)) return done;
    switch (item) {
    case kUndo: sceneManager_.undo(); return true;
    case kRedo: sceneManager_.redo(); return true;
    case kCut: return window != nullptr && window->cut();
    case kCopy: return window != nullptr && window->copy();
    case kPaste:
        // Shift turns Paste into Paste On New Layer, by way of the second argument.
        if (ovIsShiftDown()) return window != nullptr && window->paste(false, true);
        return window != nullptr && window->paste(false, false);
    case kPasteOnNewLayer: return window != nullptr && window->paste(false, true);
    case kDuplicate: return window != nullptr && window->duplicate(true);
    // From here on most commands go to a panel and return true whether or not that panel was
    // found.
    case kDelete: sendToPanel(kinds::kObjectControls, kObjectDelete, 0); return true;
    case kClearObjects: sendToPanel(kinds::kObjectControls, kObjectClearObjects, 0); return true;
    case kClearScene: sendToPanel(kinds::kObjectControls, kObjectClearScene, 0); return true;
    case kSelectAll: sendToPanel(kinds::kObjectControls, kObjectSelect, 1001); return true;
    case kSelectInvisible: sendToPanel(kinds::kObjectControls, kObjectSelect, 1003); return true;
    case kDeselectAll: sendToPanel(kinds::kObjectControls, kObjectSelect, 1002); return true;
    case kMoveTo3DCenter: sendToPanel(kinds::kObjectControls, kObjectMoveToCenter, 0); return true;
    case kMoveToNewTrack:
        sendToPanel(kinds::kAnimationTimeline, kTimelineTrackCommand, kTimelineMoveToNewTrack);
        return true;
    case kResetTweaks: sendToPanel(kinds::kObjectControls, kObjectResetTweaks, 0); return true;
    case kEditSegmentLabel: trackManager().editCurrentSegmentLabel(); return true;
    default: return false;
    }
}

// Commands that create something only set a creation value in the first switch, and the creation
// itself is shared at the end. The others are carried out and return before that.
bool OrvalisApp::handleObjectCommand(int item) {
    stopPlayback();
    int value = -1;
    switch (item) {
    case kResetTransform: sendToPanel(kinds::kObjectControls, kObjectResetTweaks, 0); return true;
    case kCreateText: value = 3; break;
    // Despite the name, 9 is the value createObjectOfKind makes a lathe object for.
    case kCreateTextVariant: value = 9; break;
    case kCreatePrimitive: value = 4; break;
    // Likewise 10 makes a null object, not a primitive.
    case kCreatePrimitiveVariant: value = 10; break;
    case kCreateFlag: value = 7; break;
    case kOpenIllustrator: value = 1; break;
    case kImportModel: value = 5; break;
    default: break;
    }
    if (item == kConvertTextToOutlines) {
        sendToPanel(kinds::kObjectControls, kObjectTextToOutlines, 0);
        return true;
    }
    if (item == kConvertToLathe) {
        if (objectManager_ != nullptr) objectManager_->convertSelectedObjects();
        return true;
    }
    if (item == kExportModel) {
        if (objectManager_ != nullptr && objectManager_->export3DObjects() != VellObjectManager::kDone)
            ovMessageBox("\rUnable to export this scene. Please check file/folder permissions and try again.", nullptr);
        return true;
    }
    // Still -1 for a number without an entry, such as 3002, which ends here before anything is
    // made.
    if (value < 0) return false;
    // A creation does not wait for the Object Controls to be open: what the object manager makes itself is made
    // here, and only the rest goes to the panel.
    bool made = false;
    // made says the object manager took the request, not that an object came of it; the result
    // code is dropped, so the panels are refreshed after a failed creation too.
    createObjectOfKind(value, &made);
    if (made) {
        sceneManager_.refreshAllPanels();
        return true;
    }
    // Each value set above has a case in createObjectOfKind, so this line is reached only while
    // there is no object manager.
    sendToPanel(kinds::kObjectControls, kObjectCreate, value);
    return true;
}

bool OrvalisApp::handlePanelCommand(int item) {
    stopPlayback();
    // Command 4003 is position 2. A negative kind means that position has no panel.
    const int kind = kinds::panelKindOfMenuPosition(item - kFirstPanel);
    if (kind < 0 || frameManager_ == nullptr || frameManager_->frameWindow() == nullptr) return false;
    frameManager_->togglePanel(kind);
    return true;
}

// Unlike the File, Edit, Object and Panel handlers, this one leaves playback running.
bool OrvalisApp::handleWindowCommand(int item) {
    if (item == kAbout) {
        showAboutBox();
    } else if (item == kHelp) {
        showHelp();
    } else if (item == kSetupWindowEntry) {
        // The set-up window chosen is the document in front: no render window is the one to save or close.
        frontRenderWindow_ = nullptr;
        if (VellFrameWindow* window = setupFrameWindow()) {
            ovSetFocus(window);
            if (window->nativeHandle() != nullptr) BringWindowToTop(window->nativeHandle());
        }
    } else if (item >= kFirstRenderWindowEntry &&
               item < kFirstRenderWindowEntry + static_cast<int>(renderWindows_.size())) {
        // The index is within bounds because the condition compared the command with the present
        // number of render windows: with two, only 5005 and 5006 get here.
        ovWindow* window = renderWindows_[static_cast<std::size_t>(item - kFirstRenderWindowEntry)];
        renderWindowToFront(window);
        ovSetFocus(window);
        if (window->nativeHandle() != nullptr) BringWindowToTop(window->nativeHandle());
    } else {
        return false;
    }
    return true;
}

// Preferences has its File menu number here too, but taken this way it does not stop playback.
bool OrvalisApp::handleHelpMenuCommand(int item) {
    switch (item) {
    case kPreferences: sceneManager_.openPreferencesDialog(); return true;
    case kHelpContents: showHelp(); return true;
    case kAboutFromHelp: showAboutBox(); return true;
    default: return false;
    }
}

bool OrvalisApp::fetchSubmenus() {
    VellFrameWindow* window = setupFrameWindow();
    menuBar_ = window != nullptr && window->nativeHandle() != nullptr ? GetMenu(window->nativeHandle()) : nullptr;
    // Every slot is written on each call, with null when there is no bar, so no handle from an
    // earlier menu bar remains.
    for (int position = kFileMenu; position <= kWindowMenu; ++position)
        submenus_[position] = menuBar_ != nullptr ? GetSubMenu(menuBar_, position) : nullptr;
    recentMenu_ = submenus_[kFileMenu] != nullptr ? GetSubMenu(submenus_[kFileMenu], kRecentScenesPosition) : nullptr;
    return true;
}

void OrvalisApp::refillRecentMenu() {
    if (recentMenu_ == nullptr) return;
    while (GetMenuItemCount(recentMenu_) > 0) RemoveMenu(recentMenu_, 0, MF_BYPOSITION);
    // Must give the same order as when handleRecentScene reads the list again, because an entry
    // carries only its index, not its path.
    const std::vector<std::string> recent = recentScenes();
    const int count = static_cast<int>(recent.size());
    for (int i = 0; i < count; ++i)
        AppendMenuA(recentMenu_, MF_STRING, static_cast<UINT_PTR>(kFirstRecentScene + i),
                    lastComponent(recent[static_cast<std::size_t>(i)]).c_str());
    // An empty list leaves the submenu empty, without a clear entry.
    if (count == 0) return;
    AppendMenuA(recentMenu_, MF_STRING, static_cast<UINT_PTR>(kFirstRecentScene + count), kClearRecentScenes);
    AppendMenuA(recentMenu_, MF_SEPARATOR, 0, nullptr);
}

// A negative command refreshes everything, including the rebuilt Recent Scenes and Window menus.
// Any other refreshes the enabled states but only that command's panel check mark. The result says
// whether the command is enabled; one without a rule counts as enabled.
bool OrvalisApp::updateMenus(int command) {
    const bool all = command < 0;
    fetchSubmenus();
    stopPlayback();
    if (all) refillRecentMenu();
    VellFrameWindow* window = setupFrameWindow();
    // The plug-ins' bar of menu controls takes the place of the program's own submenus.
    MenuSlot menus[kWindowMenu + 1];
    ovMenu* controls[kWindowMenu + 1] = {};
    // When the controls are found, all five slots write to them; otherwise they write to the
    // native submenus fetched above.
    const bool controlBar = window != nullptr && findMenuBarControls(window, controls);
    for (int position = kFileMenu; position <= kWindowMenu; ++position)
        menus[position] = controlBar ? MenuSlot(controls[position]) : MenuSlot(submenus_[position]);
    ovWindow* focused = ovFocusedWindow();
    ovWindow* focusedHost = focused != nullptr ? focused->hostWindow() : nullptr;
    // A focus hosted by any window other than the frame counts as a render window's, and so does
    // having no frame window at all. No focus while the frame exists does not.
    const bool renderWindowFocused = window == nullptr || (focusedHost != nullptr && focusedHost != window);
    int undoPosition = 0, redoCount = 0;
    // Without a scene both numbers stay 0, which disables Undo and Redo.
    if (SceneX* scene = sceneManager_.currentScene()) undoPositionAndCount(scene, &undoPosition, &redoCount);
    SceneX* scene = sceneManager_.currentScene();
    const bool selection = scene != nullptr && scene->selectionCount() > 0;
    ovWindow* focusedNow = ovFocusedWindow();
    menuFocus_ = dynamic_cast<ovControl*>(focusedNow);
    // handleEditCommand reads this pair once the menu has taken the focus. Pointer and watch are
    // replaced together, so the watch always belongs to the control noted.
    menuFocusWatch_ = menuFocus_ != nullptr ? std::make_unique<ovControl::Watch>(menuFocus_) : nullptr;
    // The same search handleEditCommand makes, so Copy and Paste are enabled by the window that
    // would carry them out. Only when there is none is the frame window asked.
    ovWindow* editWindow = focusedEditWindow(focusedNow, window);
    const bool canCopy = editWindow != nullptr ? editWindow->canCopy() : window != nullptr && window->canCopy();
    const bool canPaste = editWindow != nullptr ? editWindow->canPaste() : window != nullptr && window->canPaste();
    // Gives 1 for enabled, 0 for disabled and -1 for a command without a rule. The loops below ask
    // only about commands that have one, so -1 never reaches enable.
    auto judged = [&](int item) -> int {
        switch (item) {
        case kSavePicture:
        case kClose: return renderWindowFocused || documentWindowInFront() != nullptr;
        case kSave:
        case kSaveAs:
        case kExportModel: return true;
        case kUndo: return undoPosition > 0;
        case kRedo: return redoCount > 0;
        case kCut:
        case kCopy: return canCopy;
        case kPaste: return canPaste;
        case kDelete:
        case kDuplicate:
        case kResetTransform: return selection;
        default: return -1;
        }
    };
    for (int item : {kSavePicture, kSave, kSaveAs}) menus[kFileMenu].enable(item, judged(item));
    if (!controlBar) menus[kFileMenu].enable(kClose, judged(kClose));
    for (int item : {kUndo, kRedo, kCut, kCopy, kPaste, kDelete, kDuplicate})
        menus[kEditMenu].enable(item, judged(item));
    menus[kObjectMenu].enable(kResetTransform, selection);
    menus[kObjectMenu].enable(kExportModel, true);
    Object* current = objectManager_ != nullptr ? objectManager_->currentObject() : nullptr;
    auto* extruded = dynamic_cast<ObjectX*>(current);
    menus[kObjectMenu].enable(kConvertToLathe, extruded != nullptr);
    // With no extruded object the entry is disabled and keeps its last text. Otherwise the text
    // names the opposite of what the object is now: a long extrusion is offered the vector form.
    if (extruded != nullptr)
        menus[kObjectMenu].setText(kConvertToLathe,
                                   extruded->isLongExtrusion() ? kConvertToVectorText : kConvertToLatheText);
    menus[kObjectMenu].enable(kConvertTextToOutlines, current != nullptr && current->textBlockOfObject() != nullptr);
    // Comes before the marking below, because rebuilt entries start without check marks.
    if (all && !controlBar) refillWindowMenu();
    // If the focus is not in a render window, the set-up window is passed and its entry gets the
    // mark.
    markFocusedWindow(menus[kWindowMenu], renderWindowFocused ? focusedHost : window);
    for (int position = 0; position < kinds::kMenuEntryCount; ++position) {
        // For command 4003 only position 2 passes; with a negative command every position does.
        if (!all && command != kFirstPanel + position) continue;
        const int kind = kinds::panelKindOfMenuPosition(position);
        const bool shown = frameManager_ != nullptr && kind >= 0 && frameManager_->isPanelShown(kind);
        menus[kPanelMenu].check(kFirstPanel + position, position, shown);
    }
    // A negative command has no rule either, so a full refresh returns true.
    const int verdict = judged(command);
    return verdict < 0 ? true : verdict != 0;
}

void OrvalisApp::refillWindowMenu() {
    HMENU menu = submenus_[kWindowMenu];
    if (menu == nullptr) return;
    while (GetMenuItemCount(menu) > kWindowSeparatorPosition) RemoveMenu(menu, kWindowSeparatorPosition, MF_BYPOSITION);
    VellFrameWindow* window = setupFrameWindow();
    if (window == nullptr) return;
    // The order of these appends fixes the positions markFocusedWindow uses: separator at 2,
    // set-up window at 3, render windows from 4 on.
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(kSetupWindowEntry), window->title());
    for (std::size_t i = 0; i < renderWindows_.size(); ++i)
        AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(kFirstRenderWindowEntry + static_cast<int>(i)),
                    renderWindows_[i]->title());
}

void OrvalisApp::markFocusedWindow(const MenuSlot& menu, const ovWindow* focused) {
    const auto found = std::find(renderWindows_.begin(), renderWindows_.end(), focused);
    // -1 stands for every window that is not in the list, null included, and the set-up entry is
    // marked then.
    const int focusedIndex = found == renderWindows_.end() ? -1 : static_cast<int>(found - renderWindows_.begin());
    if (ovMenu* control = menu.control()) {
        // A menu control is told the command number to select, so positions play no part on this
        // path.
        control->selectItem(focusedIndex < 0 ? kSetupWindowEntry : kFirstRenderWindowEntry + focusedIndex);
        return;
    }
    HMENU handle = menu.handle();
    // A menu of three entries or fewer has no set-up entry to mark.
    if (handle == nullptr || GetMenuItemCount(handle) <= kSetupWindowPosition) return;
    const int count = static_cast<int>(renderWindows_.size());
    // Each entry is set or cleared explicitly, so the mark of the window focused before goes away.
    // With render window 1 focused, entry 5006 at position 5 is checked and the others are
    // cleared.
    menu.check(kSetupWindowEntry, kSetupWindowPosition, focusedIndex < 0);
    for (int i = 0; i < count; ++i)
        menu.check(kFirstRenderWindowEntry + i, kSetupWindowPosition + 1 + i, i == focusedIndex);
}
