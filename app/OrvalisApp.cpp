// OrvalisApp: the application object, its start-up, its guarded set-up phase and the scene-closing question.
#include "app/OrvalisApp.h"

#include "app/AppEditorHooks.h"
#include "app/AppRenderOutput.h"
#include "app/AppErrors.h"
#include "app/AppResources.h"
#include "app/EditorMaterialKeeper.h"
#include "app/ApplicationUpdateOffer.h"
#include "app/ModuleVersion.h"
#include "app/UpdateCheck.h"
#include "app/VellAboutDialog.h"
#include "app/VellHelpDialog.h"
#include "app/SetupPanelKinds.h"
#include "toolkit/ovPanelChild.h"
#include "document/UndoSteps.h"
#include "app/ObjectPanels.h"
#include "panels/VellAnimTimelinePanel.h"
#include "toolkit/ovAppWindows.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "app/VellStartupDialog.h"
#include "document/BuiltInResources.h"
#include "document/VellCameraManager.h"
#include "document/MemberKinds.h"
#include "document/SwatchLibraries.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/BusyCursor.h"
#include "foundation/UserAlert.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "platform/movie/MovieReader.h"
#include "platform/sys/PagePrefault.h"
#include "platform/sys/ReplacingSave.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "panels/output/VellGLRenderWindow.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovStringTable.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <new>

namespace {

std::atomic<OrvalisApp*> currentApp{nullptr};

constexpr char kSetupFailed[] = "\rThis Orvalis product has experienced an error.\rDO NOT save this project over an "
                                "existing file. Save to a new file name.";
constexpr char kBaseFailure[] = "\rUnable to complete the operation. (*5)";
constexpr char kNoMovieReading[] =
    "\rMovie reading is not available on this computer, so some functions will not work.";
constexpr char kCodedFailure[] = "\rFatal Vellumor error (%d) occurred during operation.";
constexpr char kUnknownFailure[] = "\rUnable to complete the operation. (*6)";
constexpr char kAskToSave[] = "\rWould you like to save the current scene?";
constexpr char kAskToClear[] = "\rAre you sure you want to clear the contents of this scene? This cannot be undone.";

constexpr char kProductName[] = "Kinemora";
constexpr char kVersionSuffix[] = "";
constexpr char kCannotOpenCommandLine[] =
    "\rUnable to open: %s\r\rTry opening the file inside of the application or importing the file. %d";
constexpr char kNoHelp[] = "\rNo Help Available.";
constexpr int kHelpWidth = 1050;
constexpr int kHelpHeight = 720;
constexpr int kHelpPicture = 1083;
// The program's menu bar and accelerators among its resources.
constexpr int kMenuBarResource = 100;
constexpr int kAcceleratorResource = 209;

constexpr char kPlatformName[] = "linux";
constexpr std::size_t kMaxWindowTitle = 255;
// The splash stays at least this long, however fast the start.
constexpr double kSplashSeconds = 2.0;

// The buttons of ovAlert by their answers.
constexpr int kFirstButton = 1;
constexpr int kSecondButton = 2;

std::string fileNameOnly(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A window of that size in the middle of the primary screen.
ovRect centredOnScreen(int width, int height) {
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    return ovRect(left, top, left + width, top + height);
}

} // namespace

OrvalisApp::OrvalisApp(AppRole role) : role_(role) {
    currentApp.store(this);
    setApplicationTrackManager(&trackManager_);
    GLViewHost::install(&viewHost_);
    sceneManager_.setDocumentHost(&documentHost_);
    sceneManager_.setTrackManager(&trackManager_);
}

OrvalisApp::~OrvalisApp() {
    tearDown();
    removeTextureCache();
    if (instance() == this) ovDocumentWindows().clear();
    if (openedScene_ != nullptr && sceneManager_.currentScene() == openedScene_.get()) {
        sceneManager_.setCurrentScene(nullptr);
    }
    if (&GLViewHost::current() == &viewHost_) GLViewHost::install(nullptr);
    sceneManager_.setTrackManager(nullptr);
    if (applicationTrackManager() == &trackManager_) setApplicationTrackManager(nullptr);
    OrvalisApp* self = this;
    currentApp.compare_exchange_strong(self, nullptr);
}

int stopPlayback() {
    OrvalisApp* app = OrvalisApp::instance();
    VellFrameManager* frames = app != nullptr ? app->frameManager() : nullptr;
    if (frames == nullptr || frames->setupWindow() == nullptr) return 0;
    if (auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(frames->findPanel(setup_panels::kAnimationTimeline)))
        if (timeline->isPlaying()) timeline->stopPlayback();
    return 0;
}

void refreshMenusHook(ovMenu*) {
    if (OrvalisApp* app = OrvalisApp::instance()) app->updateMenus();
}

bool OrvalisApp::movieReadingPresent() {
    // Once per process: the answer cannot change while the program runs.
    static const bool present = MovieReader::isAvailable();
    return present;
}

OrvalisApp* OrvalisApp::instance() {
    return currentApp.load();
}

void OrvalisApp::setInstance(OrvalisApp* app) {
    currentApp.store(app);
}

bool OrvalisApp::initialize(bool interactive) {
    if (initialized()) return true;
    quiet_ = !interactive;
    try {
        stringTable_ = std::make_unique<ovStringTable>();
        fillUIStringTable(*stringTable_, role_);
        installUiStringTable(applicationUiString);
        // Once per process: the scene reader and the libraries below make members of every kind.
        registerMemberKinds();
        // Once per process: the heap keeps what each paint frees for the next. A plug-in leaves the host's heap
        // settings as the host made them.
        if (standalone()) keepFreedHeapBlocks();
        // Once per process as well: the built-in scene and the swatch backgrounds, kept to the program's exit.
        if (createBuiltInResources() != 0) throw std::bad_alloc();
        prefs_ = std::make_unique<VellPrefs>();
        // One preference record: the one the scene manager reads from the Prefs file and the dialog edits.
        prefs_->shareSettings(sceneManager_.preferences());
        prefs_->loadBuiltinScenes();
        for (ManagerKind kind : kManagerBuildOrder) buildManager(kind);
    } catch (const std::bad_alloc&) {
        // The rest of the system expects either every manager or no running application.
        tearDown();
        return false;
    }
    ovSetModalStartHook([] { stopPlayback(); });
    ovMenuOpenHook = refreshMenusHook;
    // The program's multipass OpenGL renders tell the user to wait; the plug-ins' hosts show their own progress.
    if (standalone()) sceneManager_.sceneRenderer().setBufferSignMaker(VellGLRenderWindow::signMaker());
    installEditorHooks();
    installTextureCache();
    // Said once, at start: without movie reading, movies cannot be image maps or backgrounds.
    if (!movieReadingPresent() && interactive && standalone()) ovMessageBox(kNoMovieReading, nullptr);
    if (standalone()) removeTemporariesOfRecentScenes();
    sceneManager_.setFlagStopQuestion(escapeStopsFlagSimulation);
    if (interactive) {
        int major = 0, minor = 0, build = 0;
        moduleVersion(major, minor, build);
        showStartupSplash(kProductName, aboutVersionLine(major, minor, build, kVersionSuffix).c_str(), kSplashSeconds,
                          SplashClock::wallClock());
    }
    return true;
}

void OrvalisApp::buildManager(ManagerKind kind) {
    if (kind == ManagerKind::Camera) {
        cameraManager_ = std::make_unique<VellCameraManager>(&sceneManager_);
        sceneManager_.setCameraManager(cameraManager_.get());
        return;
    }
    if (kind == ManagerKind::Object) {
        objectManager_ = std::make_unique<VellObjectManager>();
        objectManager_->attachToDocument(sceneManager_);
        // A track duplication keeps the selection as it was before, as the object edits do.
        trackManager_.setSelectionUndoRecorder([](SceneX& scene) { recordSelectionUndo(&scene, true); });
        trackManager_.setObjectDuplicator([this](const DynArray<SceneMember*>& objects, const char* name) {
            DynArray<Object*> copies;
            return objectManager_->duplicateTrackObjects(name, objects, copies, false) > 0;
        });
        return;
    }
    if (kind == ManagerKind::Track) {
        // Every time change shows the wind the document's current flag recorded for the new frame.
        trackManager_.setFlagUnits(&sceneManager_.flagUnitManager());
        timelineRows_ = std::make_unique<VellMultiTrackControl>(trackManager_);
        timelineRows_->setRowsRefreshed([] {
            if (auto* controls = findOpenPanel<VellAnimControlPanel>(setup_panels::kAnimationControls))
                controls->selectionChanged(0);
        });
        return;
    }
    if (kind == ManagerKind::ObjectStyle) {
        // The first of the four swatch managers builds all four; the others find them made.
        swatchLibraries_ = std::make_unique<SwatchLibraries>(sceneManager_);
        sceneManager_.setSwatchLibraries(swatchLibraries_.get());
        return;
    }
    if (kind != ManagerKind::Frame) return;
    frameManager_ = std::make_unique<VellFrameManager>();
    frameManager_->setSceneManager(&sceneManager_);
    frameManager_->setSetupActions(&setupActions_);
    frameManager_->registerLayoutBlock(sceneManager_);
    // The Object List shows values of the current frame (the Object Controls follow every time change through
    // the track manager's time hook, which the panel sets itself).
    trackManager_.setFrameChangeRefresh([this] {
        if (frameManager_ == nullptr) return;
        if (ovPanelChild* panel = frameManager_->findPanel(setup_panels::kObjectList)) panel->refreshFromModel();
    });
}

void OrvalisApp::installTextureCache() {
    // A plug-in's host, or a test, may have installed a cache of its own already: that one is left to it.
    if (textureCache_ != nullptr || MapTextureCache::installed() != nullptr) return;
    textureCache_ = std::make_unique<TextureCacheGL>();
    MapTextureCache::install(textureCache_.get());
}

void OrvalisApp::removeTextureCache() {
    // The cache lets go of the materials and image files that own its textures as it goes, and uninstalls itself.
    textureCache_.reset();
}

void OrvalisApp::tearDown() {
    updateCheck_.reset();
    // The render windows still open are the application's, and go with it.
    const std::vector<ovWindow*> open = std::move(renderWindows_);
    renderWindows_.clear();
    if (instance() == this) ovDocumentWindows().clear();
    for (ovWindow* window : open) delete window;
    renderOutput_.reset();
    if (frameManager_ != nullptr) {
        // The layout block goes with the frame manager.
        ProjectBlockHook gone;
        gone.className = frameManager_->className();
        sceneManager_.registerBlockHook(gone);
    }
    frameManager_.reset();
    if (objectManager_ != nullptr) objectManager_->detachFromDocument(sceneManager_);
    objectManager_.reset();
    sceneManager_.setCameraManager(nullptr);
    cameraManager_.reset();
    timelineRows_.reset();
    // The records live in the document's scenes, which outlast this.
    sceneManager_.setSwatchLibraries(nullptr);
    swatchLibraries_.reset();
    prefs_.reset();
    stringTable_.reset();
}

bool OrvalisApp::startUpdateCheck() {
    if (prefs_ == nullptr || prefs_->settings().updateCheckUrl.empty()) return false;
    const UpdateCheckDate& last = prefs_->settings().lastUpdateCheck;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool declined = last.year == -1;
    const bool askedToday =
        last.year == local.tm_year + 1900 && last.month == local.tm_mon + 1 && last.day == local.tm_mday;
    if (declined || askedToday) return false;
    if (updateCheck_ == nullptr) updateCheck_ = std::make_unique<UpdateCheck>(applicationUpdateOffer(*prefs_));
    UpdateCheck::Request request;
    request.url = prefs_->settings().updateCheckUrl;
    request.platform = kPlatformName;
    request.product = kProductName;
    moduleVersion(request.running.major, request.running.minor, request.running.build);
    return updateCheck_->startUpdateCheck(request) == 0;
}

void OrvalisApp::idle() {
    if (updateCheck_ != nullptr) updateCheck_->tick();
}

int OrvalisApp::runGuarded() {
    try {
        return runSetupWindow() ? 0 : -1;
    } catch (const eBaseError&) {
        reportError(kBaseFailure, true);
    } catch (const eVellError& error) {
        char text[96];
        std::snprintf(text, sizeof text, kCodedFailure, error.code);
        reportError(text, true);
    } catch (...) {
        reportError(kUnknownFailure, true);
    }
    return 100;
}

bool OrvalisApp::runSetupWindow() {
    try {
        int choice = -1;
        int extra = -1;
        if (sceneManager_.currentScene() == nullptr) {
            choice = runStartupDialog(nullptr, false, &extra);
            if (choice == kStartupCancelled) return true;
        }
        if (choice != -1) applyStartupChoice(choice, extra);
        if (sceneManager_.currentScene() == nullptr || frameManager_ == nullptr) return true;
        return runSetupLoop(choice != -1);
    } catch (...) {
        ovMessageBox(kSetupFailed, nullptr);
        return false;
    }
}

bool OrvalisApp::runSetupLoop(bool startupDialogRan) {
    VellFrameManager& frames = *frameManager_;
    frames.buildPanels(!standalone());
    if (standalone()) installMenuBar();
    renameDocumentWindows("",
                          currentSceneFile_.empty() ? VellFrameManager::kUntitled : fileNameOnly(currentSceneFile_));
    if (!standalone()) frames.takeSceneSnapshot(sceneManager_);
    loadLibrariesKeepingEditorMaterial(startupDialogRan);
    frames.loadPanelStates();
    frames.showFrameWindow();
    startRestrictedPlayback();
    // Once the user's preferences are read: they name the update service, if any, and when it was last asked.
    if (!quiet_) startUpdateCheck();
    const int loopResult = ovRunAppLoop(frames.frameWindow());
    OrvalisApp::setInstance(this);
    const bool cancelled = frames.frameWindow() != nullptr && frames.frameWindow()->cancelled();
    sceneManager_.applyPendingCameraSettings(sceneManager_.sceneCamera());
    endSetupWindow();
    if (cancelled) {
        frames.restoreSceneSnapshot(sceneManager_);
        trackManager_.reevaluateTracks();
    }
    frames.discardSceneSnapshot();
    return !cancelled && loopResult == 0;
}

void OrvalisApp::loadLibrariesKeepingEditorMaterial(bool startupDialogRan) {
    // A library reload may replace the scene's swatch materials, the one the Material Editor showed among them.
    EditorMaterialKeeper keeper(sceneManager_.currentScene(), sceneManager_.editorMaterialName());
    // The start-up dialog's choices load the libraries with the scene they open.
    if (!startupDialogRan) sceneManager_.loadSwatchLibraries(false);
    keeper.restoreInto(sceneManager_.currentScene());
}

void OrvalisApp::startRestrictedPlayback() {
    if (!sceneManager_.restrictedMode()) return;
    auto* timeline = findOpenPanel<VellAnimTimelinePanel>(setup_panels::kAnimationTimeline);
    if (timeline == nullptr) return;
    timeline->sendCommand(VellAnimTimelinePanel::kPlayWholeCommand, 0, ovControl::kNotifyKind);
    if (ovPanelChild* preview = frameManager_->findPanel(setup_panels::k3DPreview)) preview->refreshFromModel();
}

void OrvalisApp::endSetupWindow() {
    sceneManager_.cacheSceneTextures();
    VellFrameManager& frames = *frameManager_;
    frames.rememberWindowLocation(nullptr);
    frames.hideFrameWindow();
    removeMenuBar();
    frames.destroyPanels();
}

void OrvalisApp::installMenuBar() {
    VellFrameWindow* window = setupFrameWindow();
    if (window == nullptr || window->nativeHandle() == nullptr) return;
    registerApplicationResources();
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuBarResource));
    if (bar == nullptr) return;
    SetMenu(window->nativeHandle(), bar);
    accelerators_ = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(kAcceleratorResource));
    ovSetTopLevelHandles(window->nativeHandle(), nullptr, accelerators_);
    fetchSubmenus();
}

void OrvalisApp::removeMenuBar() {
    VellFrameWindow* window = setupFrameWindow();
    if (window != nullptr && window->nativeHandle() != nullptr) SetMenu(window->nativeHandle(), nullptr);
    ovSetTopLevelHandles(nullptr, nullptr, nullptr);
    if (menuBar_ != nullptr) DestroyMenu(menuBar_);
    menuBar_ = recentMenu_ = nullptr;
    for (HMENU& menu : submenus_) menu = nullptr;
}

void OrvalisApp::showAboutBox() {
    stopPlayback();
    int major = 0, minor = 0, build = 0;
    moduleVersion(major, minor, build);
    const std::string version = aboutVersionLine(major, minor, build, kVersionSuffix);
    auto about = std::make_unique<VellAboutDialog>(centredOnScreen(VellAboutDialog::kWidth, VellAboutDialog::kHeight),
                                                   "", false, version.c_str());
    about->show();
    ovRunModalLoop(about.get());
    if (VellFrameWindow* window = setupFrameWindow()) ovSetFocus(window);
}

void OrvalisApp::showHelp() {
    char title[128];
    std::snprintf(title, sizeof title, "%s Help", kProductName);
    showHelpPage(title, kHelpPicture, kHelpWidth, kHelpHeight);
}

void OrvalisApp::showHelpPage(const char* title, int pictureId, int width, int height) {
    std::unique_ptr<VellHelpDialog> help;
    try {
        help = std::make_unique<VellHelpDialog>(centredOnScreen(width, height), title, pictureId,
                                                prefs_ != nullptr ? prefs_->settings().onlineDocsUrl : "");
    } catch (const std::bad_alloc&) {
        ovMessageBox(kNoHelp, nullptr);
        return;
    }
    // A window without its page would be an empty grey sheet: there is no help to show then.
    if (!help->hasPage()) {
        help.reset();
        ovMessageBox(kNoHelp, nullptr);
        return;
    }
    ovRunModalLoop(help.get());
}

std::vector<std::string> OrvalisApp::recentScenes() const {
    // The scene manager's record is the one the Prefs file carries from run to run, and the one the
    // preferences record shares.
    std::vector<std::string> paths;
    for (const FilePath& path : sceneManager_.preferences().recentProjects) {
        if (static_cast<int>(paths.size()) >= VellPrefs::kMostRecentProjects) break;
        if (std::find(paths.begin(), paths.end(), path.text()) == paths.end()) paths.push_back(path.text());
    }
    return paths;
}

bool OrvalisApp::escapeStopsFlagSimulation(int framesDone, int, int) {
    // Each question is a round trip to the display: it is asked every few frames, which a user cannot tell apart.
    constexpr int kFramesBetweenQuestions = 16;
    return framesDone % kFramesBetweenQuestions == 0 && ovIsEscapeDown();
}

void OrvalisApp::removeTemporariesOfRecentScenes() const {
    for (const std::string& path : recentScenes()) removeStaleSaveTemporaries(path);
}

void OrvalisApp::forgetRecentScene(const std::string& path) {
    std::vector<FilePath>& kept = sceneManager_.preferences().recentProjects;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const FilePath& entry) { return path == entry.text(); }),
               kept.end());
}

void OrvalisApp::clearRecentScenes() {
    sceneManager_.preferences().recentProjects.clear();
    sceneManager_.savePrefs();
}

int OrvalisApp::runStartupDialog(const char* title, bool apply, int* extraOut) {
    const int height = VellStartupDialog::kHeight - (standalone() ? 0 : VellStartupDialog::kPlugInHeightCut);
    StartupDialogSetup setup;
    setup.standalone = standalone();
    setup.owner = this;
    setup.clearRecentScenes = [](void* app) { static_cast<OrvalisApp*>(app)->clearRecentScenes(); };
    if (standalone()) {
        // The dialog has a scene behind it.
        const int opened = openNewScene();
        if (opened != 0) throw eVellError{opened};
    }
    // Opening that scene is what reads the Prefs file with its recent projects, so the list is taken after it.
    setup.recentScenes = recentScenes();
    auto dialog = std::make_unique<VellStartupDialog>(centredOnScreen(VellStartupDialog::kWidth, height),
                                                      title != nullptr ? title : kProductName, std::move(setup));
    setCursorResource(-1);
    dialog->show();
    ovSetFocus(dialog.get());
    ovRunModalLoop(dialog.get());
    dialog->hide();
    const int choice = dialog->choice();
    const int extra = dialog->extra();
    dialog.reset();
    if (extraOut != nullptr) *extraOut = extra;
    if (apply) applyStartupChoice(choice, extra);
    return choice;
}

int OrvalisApp::applyStartupChoice(int choice, int extra) {
    using Choice = VellStartupDialog::Choice;
    if (choice == Choice::kRecentScene && extra >= 0 && extra < static_cast<int>(recentScenes().size())) {
        currentSceneFile_ = recentScenes()[static_cast<std::size_t>(extra)];
        return openSceneFile(currentSceneFile_);
    }
    if (choice == Choice::kOpenProject) {
        setCursorResource(-1);
        ovFileSpec start(standalone() ? currentSceneFile_.c_str() : "");
        if (sceneManager_.openSceneWithDialog(start, false)) currentSceneFile_ = start.path();
        return 0;
    }
    const bool creates = choice == Choice::kIllustratorFile || choice == Choice::kImport3DModels ||
                         choice == Choice::k3DText || choice == Choice::kPrimitive || choice == Choice::kLatheObject ||
                         choice == Choice::kIllustratorSecondOption;
    if (!creates && choice != Choice::kEmptyScene && choice != Choice::kRecentScene) return -1;
    // Each start-up dialog of the program itself has opened a scene already; a new one replaces it.
    const int opened = openNewScene();
    if (opened != 0) throw eVellError{opened};
    if (!creates) return opened;
    setCursorResource(-1);
    return createStartupObjects(choice);
}

void OrvalisApp::reportError(const char* text, bool askToSave) {
    if (!quiet_) ovMessageBox(text, nullptr);
    if (askToSave) confirmCloseScene();
}

bool OrvalisApp::confirmCloseScene() {
    if (sceneManager_.currentScene() == nullptr) return true;
    if (!standalone()) {
        // Only an explicit "Yes" clears the scene; an alert that could not be shown answers nothing.
        return ovAlert(nullptr, kAskToClear, "Yes", "No", nullptr, 0, nullptr) == kFirstButton;
    }
    if (!sceneHasUnsavedSteps()) return true;
    const int answer = ovAlert(nullptr, kAskToSave, "Yes", "No", "Cancel", 0, nullptr);
    if (answer == kFirstButton) return saveScene() == 0;
    // "Cancel", and an alert refused because another one is up, keep the scene.
    return answer == kSecondButton;
}

bool OrvalisApp::openCommandLineFile(const char* path) {
    const std::string given = path != nullptr ? path : "";
    std::string lower = given;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string ending = lower.size() >= 4 ? lower.substr(lower.size() - 4) : "";
    if (ending != ".ova" && ending != ".ovp") {
        std::vector<char> text(given.size() + sizeof kCannotOpenCommandLine + 16);
        std::snprintf(text.data(), text.size(), kCannotOpenCommandLine, given.c_str(), 0);
        ovMessageBox(text.data(), nullptr);
        return false;
    }
    if (!confirmCloseScene()) return false;
    currentSceneFile_ = openSceneFile(given) == 0 ? given : std::string();
    return true;
}

bool OrvalisApp::sceneHasUnsavedSteps() const {
    SceneX* scene = sceneManager_.currentScene();
    if (scene == nullptr) return false;
    const UndoHistory* history = sceneUndoHistory(scene);
    if (scene == savedState_.scene && savedState_.changesKept) return true;
    if (scene == savedState_.scene && history != nullptr && history->moveCount() == savedState_.historyMoves)
        return false;
    int position = 0, steps = 0;
    undoPositionAndCount(scene, &position, &steps);
    return position > 0 || steps > 0;
}

int OrvalisApp::openNewScene() {
    currentSceneFile_.clear();
    savedState_ = {};
    const int result = sceneManager_.openScene(nullptr, {});
    refreshRenderQueue();
    return result;
}

int OrvalisApp::openSceneFile(const std::string& path) {
    savedState_ = {};
    const int result = sceneManager_.openScene(path.c_str(), {});
    refreshRenderQueue();
    return result;
}

int OrvalisApp::openQueuedProject(const std::string& path) {
    // A project plays from its start only when asked: the queue renders its frames, it does not play them.
    stopPlayback();
    // A queued project that has gone since it was queued is told as a recent scene that has gone is, and the
    // document open stays as it is.
    if (FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        const std::string text = "\rUnable to open:\r" + path;
        ovMessageBox(text.c_str(), nullptr);
        return VellSceneManager::kNotOpened;
    }
    savedState_ = {};
    VellSceneManager::OpenOptions options;
    options.keepLayout = true;
    const int result = sceneManager_.openScene(path.c_str(), options);
    if (result == 0) currentSceneFile_ = path;
    refreshRenderQueue();
    return result;
}

void OrvalisApp::reopenAfterQueue(const std::string& path, int batchNumber) {
    if (path.empty()) {
        openNewScene();
    } else {
        openSceneFile(path);
        sceneManager_.textVariables().setBatchNumber(batchNumber);
        if (batchNumber > 0 && objectManager_) objectManager_->rebuildChangedTextBlocks();
    }
    currentSceneFile_ = path;
    refreshRenderQueue();
}

void OrvalisApp::refreshRenderQueue() {
    if (frameManager_ == nullptr) return;
    if (ovPanelChild* queue = frameManager_->findPanel(setup_panels::kBatchRendering)) queue->refreshFromModel();
}

AppRenderOutput& OrvalisApp::renderOutput() {
    if (!renderOutput_) renderOutput_ = std::make_unique<AppRenderOutput>(*this);
    return *renderOutput_;
}

void OrvalisApp::addRenderWindow(ovWindow* window) {
    renderWindows_.push_back(window);
    frontRenderWindow_ = window;
    publishRenderWindows();
}

void OrvalisApp::removeRenderWindow(ovWindow* window) {
    auto found = std::find(renderWindows_.begin(), renderWindows_.end(), window);
    if (found != renderWindows_.end()) renderWindows_.erase(found);
    if (frontRenderWindow_ == window) frontRenderWindow_ = renderWindows_.empty() ? nullptr : renderWindows_.back();
    publishRenderWindows();
}

void OrvalisApp::renderWindowToFront(ovWindow* window) {
    if (std::find(renderWindows_.begin(), renderWindows_.end(), window) != renderWindows_.end())
        frontRenderWindow_ = window;
}

ovWindow* OrvalisApp::documentWindowInFront() const {
    const auto listed = [this](ovWindow* window) {
        return window != nullptr &&
               std::find(renderWindows_.begin(), renderWindows_.end(), window) != renderWindows_.end();
    };
    if (ovWindow* active = ovActiveWindow(); listed(active)) return active;
    if (ovWindow* focused = ovFocusedWindow(); listed(focused)) return focused;
    return frontRenderWindow_;
}

void OrvalisApp::setRenderWindowTitle(ovWindow* window, const char* text) {
    if (std::find(renderWindows_.begin(), renderWindows_.end(), window) == renderWindows_.end()) return;
    window->setTitle(std::string(text != nullptr ? text : "").substr(0, kMaxWindowTitle).c_str());
    publishRenderWindows();
}

void OrvalisApp::publishRenderWindows() {
    // Only the current application's windows are the toolkit's documents.
    if (instance() != this) return;
    DynArray<ovWindow*>& documents = ovDocumentWindows();
    documents.clear();
    for (ovWindow* window : renderWindows_) documents.append(window);
    // The plug-ins' bar lists the windows too.
    if (frameManager_ != nullptr) frameManager_->rebuildWindowMenu();
}

void OrvalisApp::renameDocumentWindows(const std::string& oldName, const std::string& newName) {
    if (newName.empty()) return;
    if (frameManager_ != nullptr && frameManager_->frameWindow() != nullptr) {
        ovFrameWindow* frame = frameManager_->frameWindow();
        frame->setTitle(newName.c_str());
        // The desktop shows the native window's own text.
        if (frame->nativeHandle() != nullptr) SetWindowTextA(frame->nativeHandle(), newName.c_str());
        frameManager_->rebuildWindowMenu();
    }
    if (oldName.empty()) return;
    for (ovWindow* window : renderWindows_) {
        const std::string title = window->title();
        if (title.rfind(oldName, 0) == 0) window->setTitle((newName + title.substr(oldName.size())).c_str());
    }
    publishRenderWindows();
}

int OrvalisApp::setSequenceFrame(int frame) {
    return setProfileSequenceFrame(sceneManager_.currentScene(), frame);
}

const char* OrvalisApp::productName() {
    return kProductName;
}

int OrvalisApp::saveSceneFile(bool askForName) {
    ovFileSpec file(currentSceneFile_.c_str());
    const bool hadChanges = sceneHasUnsavedSteps();
    const int result = sceneManager_.saveProject(file, askForName, false);
    SceneX* scene = sceneManager_.currentScene();
    const UndoHistory* history = sceneUndoHistory(scene);
    const unsigned long moves = history != nullptr ? history->moveCount() : 0;
    // A failed save keeps the question, even where the write had already let the history go.
    if (result != 0 && hadChanges) savedState_ = {scene, moves, true};
    if (result == 0) {
        // Saved: closing now loses nothing, until the scene changes again.
        savedState_ = {scene, moves, false};
        currentSceneFile_ = file.path();
        if (prefs_ != nullptr) prefs_->promoteRecentProject(currentSceneFile_);
    }
    return result;
}

int OrvalisApp::saveScene() {
    return saveSceneFile(false);
}

int OrvalisApp::saveSceneAs() {
    return saveSceneFile(true);
}
