// OrvalisApp: the application object, its start-up, its guarded set-up phase and the scene-closing question.
#include "app/OrvalisApp.h"

#include "app/AppEditorHooks.h"
#include "app/AppErrors.h"
#include "app/ApplicationUpdateOffer.h"
#include "app/ModuleVersion.h"
#include "app/UpdateCheck.h"
#include "app/VellAboutBox.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/BuiltInResources.h"
#include "document/MemberKinds.h"
#include "document/UndoSteps.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/UserAlert.h"
#include "panels/VellMultiTrackControl.h"
#include "platform/movie/MovieReader.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovStringTable.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <new>

namespace {

std::atomic<OrvalisApp*> currentApp{nullptr};

constexpr char kSetupFailed[] = "\rThis Orvalis product has experienced an error.\rDO NOT save this project over an "
                                "existing file. Save to a new file name.";
constexpr char kBaseFailure[] = "\rUnable to complete the operation. (*5)";
constexpr char kCodedFailure[] = "\rFatal Vellumor error (%d) occurred during operation.";
constexpr char kUnknownFailure[] = "\rUnable to complete the operation. (*6)";
constexpr char kAskToSave[] = "\rWould you like to save the current scene?";
constexpr char kAskToClear[] = "\rAre you sure you want to clear the contents of this scene? This cannot be undone.";

constexpr char kProductName[] = "Kinemora";

// The Edit menu's object commands.
constexpr int kCutItem = 2004;
constexpr int kCopyItem = 2005;
constexpr int kPasteItem = 2006;
constexpr int kPasteOnNewLayerItem = 2007;
constexpr int kDuplicateItem = 2013;
constexpr char kPlatformName[] = "linux";
constexpr std::size_t kMaxWindowTitle = 255;
// The splash stays at least this long, however fast the start.
constexpr double kSplashSeconds = 2.0;

// The buttons of ovAlert by their answers.
constexpr int kFirstButton = 1;
constexpr int kSecondButton = 2;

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
        // Once per process as well: the built-in scene and the swatch backgrounds, kept to the program's exit.
        if (createBuiltInResources() != 0) throw std::bad_alloc();
        prefs_ = std::make_unique<VellPrefs>();
        prefs_->loadBuiltinScenes();
        for (ManagerKind kind : kManagerBuildOrder) buildManager(kind);
    } catch (const std::bad_alloc&) {
        // The rest of the system expects either every manager or no running application.
        tearDown();
        return false;
    }
    ovSetModalStartHook([] { stopPlayback(); });
    ovMenuOpenHook = refreshMenusHook;
    installEditorHooks();
    movieReadingPresent();
    if (interactive) {
        int major = 0, minor = 0, build = 0;
        moduleVersion(major, minor, build);
        char version[64];
        std::snprintf(version, sizeof version, "Version %d.%d.%d", major, minor, build);
        showStartupSplash(kProductName, version, kSplashSeconds, SplashClock::wallClock());
    }
    return true;
}

void OrvalisApp::buildManager(ManagerKind kind) {
    if (kind == ManagerKind::Object) {
        objectManager_ = std::make_unique<VellObjectManager>();
        objectManager_->attachToDocument(sceneManager_);
        // A track duplication keeps the selection as it was before, as the object edits do.
        trackManager_.setSelectionUndoRecorder([](SceneX& scene) { recordSelectionUndo(&scene, true); });
        return;
    }
    if (kind == ManagerKind::Track) {
        timelineRows_ = std::make_unique<VellMultiTrackControl>(trackManager_);
        return;
    }
    if (kind != ManagerKind::Frame) return;
    frameManager_ = std::make_unique<VellFrameManager>();
    frameManager_->setSceneManager(&sceneManager_);
    frameManager_->setSetupActions(&setupActions_);
    frameManager_->registerLayoutBlock(sceneManager_);
}

void OrvalisApp::tearDown() {
    updateCheck_.reset();
    if (frameManager_ != nullptr) {
        // The layout block goes with the frame manager.
        ProjectBlockHook gone;
        gone.className = frameManager_->className();
        sceneManager_.registerBlockHook(gone);
    }
    frameManager_.reset();
    if (objectManager_ != nullptr) objectManager_->detachFromDocument(sceneManager_);
    objectManager_.reset();
    timelineRows_.reset();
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
        const int extra = -1;
        if (sceneManager_.currentScene() == nullptr) {
            choice = runStartupDialog();
            if (choice == kStartupCancelled) return true;
        }
        if (choice != -1) applyStartupChoice(choice, extra);
        if (sceneManager_.currentScene() == nullptr || frameManager_ == nullptr) return true;
        return runSetupLoop();
    } catch (...) {
        ovMessageBox(kSetupFailed, nullptr);
        return false;
    }
}

bool OrvalisApp::runSetupLoop() {
    VellFrameManager& frames = *frameManager_;
    frames.buildPanels(!standalone());
    if (!standalone()) frames.takeSceneSnapshot(sceneManager_);
    frames.loadPanelStates();
    frames.showFrameWindow();
    ovRunAppLoop(frames.frameWindow());
    const bool cancelled = frames.frameWindow() != nullptr && frames.frameWindow()->cancelled();
    if (cancelled) frames.restoreSceneSnapshot(sceneManager_);
    frames.discardSceneSnapshot();
    frames.rememberWindowLocation(nullptr);
    frames.hideFrameWindow();
    frames.destroyPanels();
    return !cancelled;
}

int OrvalisApp::applyStartupChoice(int choice, int extra) {
    int result = -1;
    if (choice == kChoiceRecentScene && prefs_ != nullptr && extra >= 0 && extra < prefs_->recentProjectCount()) {
        currentSceneFile_ = prefs_->recentProject(extra);
        result = openSceneFile(currentSceneFile_);
    } else if (choice == kChoiceNewScene || choice == kChoiceRecentScene) {
        result = openNewScene();
        if (result != 0) throw eVellError{result};
    }
    return result;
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

int OrvalisApp::openNewScene() {
    currentSceneFile_.clear();
    return sceneManager_.openScene(nullptr, {});
}

int OrvalisApp::openSceneFile(const std::string& path) {
    return sceneManager_.openScene(path.c_str(), {});
}

void OrvalisApp::addRenderWindow(ovWindow* window) {
    renderWindows_.push_back(window);
    publishRenderWindows();
}

void OrvalisApp::removeRenderWindow(ovWindow* window) {
    auto found = std::find(renderWindows_.begin(), renderWindows_.end(), window);
    if (found != renderWindows_.end()) renderWindows_.erase(found);
    publishRenderWindows();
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
}

void OrvalisApp::renameDocumentWindows(const std::string& oldName, const std::string& newName) {
    if (newName.empty()) return;
    if (frameManager_ != nullptr && frameManager_->frameWindow() != nullptr) {
        frameManager_->frameWindow()->setTitle(newName.c_str());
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

bool OrvalisApp::handleFileCommand(int) {
    return false;
}

bool OrvalisApp::handleEditCommand(int item) {
    VellFrameWindow* window = frameManager_ != nullptr ? frameManager_->setupWindow() : nullptr;
    if (window == nullptr) return false;
    switch (item) {
    case kCutItem: return window->cut();
    case kCopyItem: return window->copy();
    case kPasteItem: return window->paste(false, false);
    case kPasteOnNewLayerItem: return window->paste(false, true);
    case kDuplicateItem: return window->duplicate(true);
    default: return false;
    }
}

bool OrvalisApp::handleObjectCommand(int) {
    return false;
}

bool OrvalisApp::handleWindowCommand(int) {
    return false;
}

bool OrvalisApp::handleHelpCommand(int) {
    return false;
}
