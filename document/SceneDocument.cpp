// Opening, reading, saving and closing the document. An open reads the project into fresh scenes while the open
// document waits aside, so that a project that cannot be read leaves the user's document as it was.
#include "animation/VellTrackManager.h"
#include "document/DefaultScene.h"
#include "document/DetachedDocument.h"
#include "document/StandardViews.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/LibraryFolders.h"
#include "foundation/UserAlert.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "text/TextAttr.h"
#include "toolkit/ovFilePicker.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEndOfInput = -3;
constexpr const char* kUntitled = "Untitled";
constexpr const char* kProjectExtension = ".ova";
constexpr int kLongestExtension = 3;
// The file kinds of the dialogs: projects, and every file.
constexpr int kProjectKind = 20;
constexpr int kOpenKinds[] = {22, 20, 19, 34};
constexpr const char* kOpenTitle = "Select Kinemora Scene file";
constexpr const char* kSaveTitle = "Save Kinemora Project";
// Marking and purging with the objects, profiles, tracks and text blocks.
constexpr int kMarkObjectsAndTracks = 1;

void showMessage(const char* format, const char* text) {
    char message[1024];
    std::snprintf(message, sizeof message, format, text);
    showUserAlert(message);
}

void showLastError() {
    if (lastErrorTextIsEmpty()) return;
    char message[lastErrorTextSize];
    copyLastErrorText(message, sizeof message);
    showUserAlert(message);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name without a '.', or with more than three characters after its last one, takes the project extension.
std::string withProjectExtension(std::string path) {
    const std::string name = fileNameOf(path);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.size() - dot - 1 > kLongestExtension) path += kProjectExtension;
    return path;
}

} // namespace

std::string VellSceneManager::prefsFilePath() {
    FilePath path;
    userDataFolder(path, productFileName(kRunningProductName, "Prefs").cString());
    return path.text();
}

std::string VellSceneManager::startupFilePath() {
    FilePath path;
    moduleFolderPath(path, kStartupFileName, nullptr);
    return path.text();
}

void VellSceneManager::detachDocument(DetachedDocument& saved) {
    // The swatches' members live in the document set aside; the libraries read their files again for whichever
    // document stands afterwards.
    releaseSwatchRecords();
    saved.scene = currentScene_;
    if (ownedScene_.get() == currentScene_) saved.owned = std::move(ownedScene_);
    lendSceneServices(nullptr);
    currentScene_ = nullptr;
    saved.lightBin = std::move(lightBin_);
    saved.render = render_;
    saved.preferences = preferences_;
    saved.textAttributes = std::move(textAttributes_);
    textAttributes_.clear();
    saved.textVariables = textVariables_;
    saved.viewerMode = viewerMode_;
    saved.viewerTool = viewerTool_;
    saved.gradientEditorPos = gradientEditorPos_;
    saved.objectAxisMode = objectAxisMode_;
    saved.multiThreaded = multiThreadedRendering_;
    saved.advancedAnimation = advancedAnimationWindow_;
    saved.outerWindow = outerWindow_;
    saved.version = version_;
    saved.olderFormatLine = olderFormatLine_;
    textManager_.dialogPos(&saved.dialog[0], &saved.dialog[1]);
    textManager_.dialogSize(&saved.dialog[2], &saved.dialog[3]);
    saved.lastFont = textManager_.lastFontUsed();
    saved.windPreset = forces_.preset;
    saved.wind[0] = forces_.windSpeed;
    saved.wind[1] = forces_.windDirAngle;
    saved.wind[2] = forces_.windDirElevation;
    saved.wind[3] = forces_.gravity;
    saved.windSeed = forces_.seed;
    saved.curveKeys = forces_.curveKeys;
    saved.curveValues = forces_.curveValues;
    // The project read next starts without the views of this one.
    if (cameraManager_ != nullptr) cameraManager_->takeViews(saved.cameraViews);
}

void VellSceneManager::restoreDocument(DetachedDocument& saved) {
    setCurrentScene(nullptr);
    lightBin_ = std::move(saved.lightBin);
    if (saved.owned)
        adoptScene(std::move(saved.owned));
    else
        setCurrentScene(saved.scene);
    render_ = saved.render;
    preferences_ = saved.preferences;
    textAttributes_ = std::move(saved.textAttributes);
    textVariables_ = saved.textVariables;
    viewerMode_ = saved.viewerMode;
    viewerTool_ = saved.viewerTool;
    gradientEditorPos_ = saved.gradientEditorPos;
    objectAxisMode_ = saved.objectAxisMode;
    multiThreadedRendering_ = saved.multiThreaded;
    setAdvancedAnimationWindow(saved.advancedAnimation);
    outerWindow_ = saved.outerWindow;
    version_ = saved.version;
    olderFormatLine_ = saved.olderFormatLine;
    textManager_.setDialogPos(saved.dialog[0], saved.dialog[1]);
    textManager_.setDialogSize(saved.dialog[2], saved.dialog[3]);
    std::snprintf(textManager_.lastFontUsed(), 256, "%s", saved.lastFont.c_str());
    forces_.preset = saved.windPreset;
    forces_.windSpeed = saved.wind[0];
    forces_.windDirAngle = saved.wind[1];
    forces_.windDirElevation = saved.wind[2];
    forces_.gravity = saved.wind[3];
    forces_.seed = saved.windSeed;
    forces_.curveKeys = saved.curveKeys;
    forces_.curveValues = saved.curveValues;
    if (cameraManager_ != nullptr) cameraManager_->putBackViews(saved.cameraViews);
}

int VellSceneManager::openScene(const char* path, const OpenOptions& options) {
    const bool withPath = path != nullptr && path[0] != '\0';
    version_ = runningVersionFields();
    // With a path the open document waits aside until the project has been read; the old scenes are deleted
    // with it once the new document stands.
    DetachedDocument previous;
    if (withPath)
        detachDocument(previous);
    else
        closeScene(true, options.clearTextures);
    preferences_.recentProjects.clear();
    textAttributes_.clear();
    readStartupAndPrefs(withPath ? path : nullptr, options);
    if (currentScene_ != nullptr) currentScene_->setSceneName(kUntitled);

    if (withPath) {
        const int result = readProjectFile(path, options);
        if (result != 0) {
            closeScene(false, false);
            restoreDocument(previous);
            if (swatchLibraries_ != nullptr) loadSwatchLibraries(true);
            return result;
        }
    }
    // A document without its main camera is no usable document.
    if (currentScene_ != nullptr && currentScene_->findCamera(kMainCameraName) == nullptr) closeScene(false, false);
    if (currentScene_ == nullptr) makeNewDocument();
    afterSceneRead(options.refreshAll, !withPath, options.keepLayout);
    // The libraries' records left with the document before; they come back from their files for this one.
    if (swatchLibraries_ != nullptr) loadSwatchLibraries(true);
    // A new document looks down on the floor from the high right, the view new objects are first shown from
    // (the camera manager's view type 5); the low right view would look up at the floor from below it.
    if (!withPath)
        applyStandardCameraView(static_cast<Camera*>(currentScene_->findCamera(kMainCameraName)), kViewHighRight);
    host_->renameDocumentWindows(std::string(), currentScene_->sceneName());
    return 0;
}

// The start-up file (a regular file of that name only) and then the Prefs file, whose values win; the start-up
// file is folded into the Prefs file and removed.
void VellSceneManager::readStartupAndPrefs(const char* path, const OpenOptions& options) {
    const HeldKeys keys = host_->heldKeys();
    if (keys.ctrl && keys.shift && !keys.alt) return;
    const std::string startup = startupFilePath();
    const bool startupRead = isRegularFile(startup);
    if (startupRead) {
        ReadOptions read;
        read.relink = true;
        read.newSwatchReportOff = options.startupQuiet;
        read.newScenes = true;
        read.clearTextures = options.clearTextures;
        readSceneFile(startup.c_str(), read);
    }
    const std::string prefs = prefsFilePath();
    if (isRegularFile(prefs)) {
        readingPrefs_ = true;
        std::unique_ptr<SceneX> holder;
        if (path != nullptr) {
            // The Prefs file's scene block (its timing) has a scene of its own to go into, dropped after.
            closeScene(false, false);
            setCurrentScene(nullptr);
            holder = std::make_unique<SceneX>(kUntitled);
            setCurrentScene(holder.get());
        } else {
            closeScene(true, options.clearTextures);
            adoptScene(std::unique_ptr<SceneX>(createDefaultScene(kUntitled, true)));
            lightBinScene();
        }
        ReadOptions read;
        read.clearTextures = options.clearTextures;
        readSceneFile(prefs.c_str(), read);
        if (path != nullptr) {
            setCurrentScene(nullptr);
            lightBin_.reset();
        } else if (trackManager_ != nullptr) {
            trackManager_->storeCurrentFrame(0.0);
        }
        readingPrefs_ = false;
    }
    if (startupRead) {
        savePrefs();
        if (isRegularFile(startup)) ::unlink(startup.c_str());
    }
}

// The project itself, into new scenes: 0 when it was read and has its main camera.
int VellSceneManager::readProjectFile(const char* path, const OpenOptions& options) {
    ReadOptions read;
    read.relink = true;
    read.newSwatchReportOff = false;
    read.newScenes = true;
    read.clearTextures = options.clearTextures;
    int result = 0;
    try {
        result = readSceneFile(path, read);
    } catch (const std::bad_alloc&) {
        // The half-read scene goes with the caller's clean-up; the open document comes back as it was.
        showMessage("\rUnable to open:\r%s\r\rThere is not enough memory to read this project.", path);
        return kOutOfMemory;
    }
    if (result == kNotOpened) {
        showMessage("\rUnable to open:\r%s", path);
        return result;
    }
    if (result != 0) return result;
    if (currentScene_ == nullptr || currentScene_->findCamera(kMainCameraName) == nullptr) {
        showMessage("\rThis doesn't seem to be a valid %s file.\r\rPlease check the file type and try again.",
                    kRunningProductName);
        return kNoMainCamera;
    }
    if (host_->standalone()) currentScene_->setSceneName(fileNameOf(path).c_str());
    if (std::strcmp(fileNameOf(path).c_str(), kStartupFileName) != 0) addRecentProject(path);
    return 0;
}

// A new document: the default scene, a light bin, and the output settings of a new scene.
void VellSceneManager::makeNewDocument() {
    adoptScene(std::unique_ptr<SceneX>(createDefaultScene(kUntitled, true)));
    lightBin_ = std::make_unique<SceneX>(kLightBinSceneName);
    const RenderSettingsRecord fresh;
    render_.background = fresh.background;
    render_.width = fresh.width;
    render_.height = fresh.height;
    render_.antiAliasLevel = fresh.antiAliasLevel;
    render_.renderMethod = fresh.renderMethod;
    render_.noAlphaMask = false;
    render_.glRenderMode = fresh.glRenderMode;
    render_.renderShadows = true;
    render_.shadowMapSize = fresh.shadowMapSize;
    render_.groundPlaneOn = true;
    render_.groundPlaneValue = preferences_.groundPlaneValue;
}

void VellSceneManager::addRecentProject(const char* path) {
    std::vector<FilePath>& recent = preferences_.recentProjects;
    FilePath entry;
    entry.setNormalized(path);
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (std::strcmp(it->text(), entry.text()) == 0) {
            recent.erase(it);
            break;
        }
    recent.insert(recent.begin(), entry);
    if (static_cast<int>(recent.size()) > DocumentPreferences::kMaxRecentProjects)
        recent.resize(DocumentPreferences::kMaxRecentProjects);
}

bool VellSceneManager::openSceneWithDialog(ovFileSpec& fileSpec, bool reloadLibraries) {
    offscreenCheckDone_ = false;
    const bool chosen =
        fileSpec.chooseOpenFile(static_cast<int>(std::size(kOpenKinds)), kOpenKinds, nullptr, kOpenTitle);
    // A cancelled dialog ends with a new untitled document (the caller asked about unsaved changes before), and
    // the chooser's path is emptied so that nobody saves the new document over the file that was open.
    if (!chosen) fileSpec.setFromPath("");
    if (currentScene_ != nullptr) savePrefs();
    OpenOptions options;
    options.startupQuiet = true;
    options.reloadLibraries = reloadLibraries;
    return openScene(chosen ? fileSpec.path() : nullptr, options) == 0;
}

int VellSceneManager::readSceneFile(const char* path, const ReadOptions& options) {
    if (options.newScenes) {
        if (currentScene_ != nullptr) closeScene(true, options.clearTextures);
        adoptScene(std::make_unique<SceneX>());
        lightBin_ = std::make_unique<SceneX>(kLightBinSceneName);
    }
    if (currentScene_ == nullptr) return kNotOpened;
    // The stream owns the file: it is closed on every way out of here.
    AFileIO io(currentScene_, false);
    if (io.openInput(path) != 0) return kNotOpened;
    clearLastErrorText();
    const int depth = io.depth();
    io.pushObject(options.intoManager ? static_cast<CommandEnabler*>(this) : currentScene_);
    int result = 0;
    for (bool first = true; io.depth() > depth && io.hasInput(); first = false) {
        result = io.processNextCommand();
        if (result == 0) continue;
        if (result == kEndOfInput) {
            result = 0;
            break;
        }
        if (first)
            showMessage("\rThis doesn't seem to be a valid %s file.\r\rPlease check the file type and try again.",
                        kRunningProductName);
        else
            showLastError();
        return result;
    }
    if (io.depth() > depth + 1) {
        // A block was opened and never closed: the file was cut short.
        setLastErrorText("\rThe file ends inside a block of %s.", io.topObject()->className());
        showLastError();
        return kEndsInsideBlock;
    }
    // Values the read could not take and passed over are told, so that nothing is dropped without a word.
    if (io.reportValueDamage())
        showLastError();
    else if (!io.recoveryNotes().empty())
        showUserAlert(io.recoveryNotes().front().c_str());
    // Whatever the file held, the scene has the members the rest of the program relies on.
    ensureSceneSetup();
    // Pictures that moved since the file was written are looked for, and the user asked, before anything draws.
    if (options.relink) relinkSceneMaps(currentScene_, pictureLocator(), true, false);
    // A file of an older release, or one the user opened, may bring swatches the libraries have not seen.
    if (fileIsOlder_ || !options.newSwatchReportOff) addSwatchesFromScene();
    return 0;
}

int VellSceneManager::saveProject(ovFileSpec& fileSpec, bool saveAs, bool keepHistory) {
    const std::string previousName = fileNameOf(fileSpec.path());
    if (keepHistory || saveAs || fileSpec.path()[0] == '\0') {
        int chosenKind = kProjectKind, filterIndex = 0;
        const int kinds[] = {kProjectKind};
        const std::string defaultName = fileSpec.name()[0] != '\0' ? fileSpec.name() : kUntitled;
        if (!fileSpec.chooseSaveFile(1, kinds, kSaveTitle, defaultName.c_str(), &chosenKind, &filterIndex))
            return kSaveCancelled;
    }
    const std::string path = withProjectExtension(fileSpec.path());
    fileSpec.setFromPath(path.c_str());
    // The scene is written under the name that reading the file gives it, so that the project saved again
    // after reopening is the same file.
    const std::string previousSceneName = currentScene_ != nullptr ? currentScene_->sceneName() : "";
    const bool renames = host_->standalone() && currentScene_ != nullptr;
    if (renames) currentScene_->setSceneName(fileNameOf(path).c_str());
    const int result = writeFile(path.c_str(), keepHistory);
    if (result != 0 && renames) currentScene_->setSceneName(previousSceneName.c_str());
    if (result == kNotOpened)
        showMessage("\rUnable to save the project:\r%s\r\rThe folder cannot be written to. Please check the "
                    "folder's permissions and try again.",
                    path.c_str());
    else if (result == kWriteFailed)
        showMessage("\rUnable to save the project:\r%s\r\rThe file could not be written whole (is the disk full?). "
                    "The file that was there is kept as it was.",
                    path.c_str());
    if (result == 0) host_->renameDocumentWindows(previousName, fileNameOf(path));
    return result;
}

int VellSceneManager::writeFile(const char* path, bool keepHistory) {
    if (trackManager_ != nullptr) storeFramePlacement();
    // A project is written without its history and without the members nothing uses. The Prefs file is written
    // from the open document, which keeps both: its objects are not marked for a Prefs write, and neither the
    // history nor the objects of the document may go because the settings were saved.
    // The file is opened first: a folder that cannot be written leaves the history and the members as they were.
    AFileIO io(this, false);
    if (io.openOutput(path) != 0) return kNotOpened;
    SceneX* scene = currentScene_;
    if (scene != nullptr && scene->prefsMode == 0) {
        if (!keepHistory) clearUndoHistory(scene);
        scene->purgeUnused(kMarkObjectsAndTracks, true);
        scene->markInUse(kMarkObjectsAndTracks);
    }
    clearLastErrorText();
    if (writeBody(&io) != 0) {
        io.discardOutput();
        return kWriteFailed;
    }
    if (io.closeOutput() != 0) return kWriteFailed;
    const std::string name = fileNameOf(path);
    const bool ownFile = name == kStartupFileName || name == fileNameOf(prefsFilePath());
    if (!keepHistory && !ownFile) addRecentProject(path);
    return 0;
}

void VellSceneManager::closeScene(bool, bool) {
    missingMapsDeclined_ = false;
    if (currentScene_ == nullptr && !lightBin_) return;
    if (currentScene_ != nullptr) {
        clearUndoHistory(currentScene_);
        currentScene_->clearSelection(false);
    }
    render_.backgroundMediaOn = false;
    render_.backgroundMapLinked = false;
    releaseSwatchRecords();
    // The named views belong to the document: the next one starts without them.
    if (cameraManager_ != nullptr && currentScene_ != nullptr) cameraManager_->resetViews();
    lightBin_.reset();
    if (panelHooks_.objects.forgetCurrentObjectAndStyle) panelHooks_.objects.forgetCurrentObjectAndStyle();
    setCurrentScene(nullptr);
}

void VellSceneManager::afterSceneRead(bool, bool newScene, bool) {
    // The objects the object manager knew belong to the scene that went.
    if (panelHooks_.objects.forgetCurrentObjectAndStyle) panelHooks_.objects.forgetCurrentObjectAndStyle();
    if (currentScene_ == nullptr) return;
    applyUndoPreference();
    if (newScene) textVariables_.reset();
    linkBackgroundMap();
    placeFrameWindow();
    if (trackManager_ == nullptr || readingPrefs_) return;
    // Animation of older releases comes to the current form before anything evaluates it.
    trackManager_->replaceOldGroupsWithNulls();
    trackManager_->giveTracksNodes();
    trackManager_->reevaluateTracks();
    const VersionFields running = runningVersionFields();
    if (version_.major < running.major && host_->standalone() && !newScene) {
        trackManager_->convertTracksToNewFormat(nullptr);
        showUserAlert("This project was created with an older version of the software. Conversion may cause slight "
                      "changes in position.");
    }
}

int VellSceneManager::savePrefs() {
    const std::string path = prefsFilePath();
    // The Prefs file holds the scene's timing only: without a scene an empty one stands in while it is written.
    std::unique_ptr<SceneX> standIn;
    SceneX* scene = currentScene_;
    std::unique_ptr<SceneX> owned = scene != nullptr && ownedScene_.get() == scene ? std::move(ownedScene_) : nullptr;
    if (scene == nullptr) {
        standIn = std::make_unique<SceneX>(kUntitled);
        scene = standIn.get();
    }
    lendSceneServices(nullptr);
    currentScene_ = scene;
    scene->prefsMode = 1;
    const int result = writeFile(path.c_str(), false);
    scene->prefsMode = 0;
    currentScene_ = nullptr;
    if (owned)
        adoptScene(std::move(owned));
    else if (!standIn)
        setCurrentScene(scene);
    if (result == kNotOpened)
        showMessage("\rUnable to open '%s' file for writing.\r\rSettings may not be saved properly.",
                    productFileName(kRunningProductName, "Prefs").cString());
    return result;
}
