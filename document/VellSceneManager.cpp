// The scene manager: the document's scenes, the nested blocks of its project file and reading a project body.
#include "document/VellSceneManager.h"

#include "animation/VellTrackManager.h"

#include "document/ObjectFiles.h"
#include "document/SceneManagerKeywords.h"
#include "document/UndoSteps.h"
#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"

#include <cstring>

namespace {

// The forces are a nested block of the project file.
CommandEnabler* openForcesBlock(void* owner) {
    return &static_cast<VellSceneManager*>(owner)->forcesManager();
}

int writeForcesBlock(void* owner, CommandIO* io) {
    return static_cast<VellSceneManager*>(owner)->forcesManager().writeBlock(io);
}

} // namespace

VellSceneManager::VellSceneManager() {
    version_ = runningVersionFields();
    flagServices_.units = &flagUnits_;
    flagServices_.forces = &forces_;
    ProjectBlockHook forces;
    forces.className = "VellForcesManager";
    forces.open = openForcesBlock;
    forces.write = writeForcesBlock;
    forces.owner = this;
    forces.projectFilesOnly = true;
    registerBlockHook(forces);
}

VellSceneManager::~VellSceneManager() {
    releaseSwatchRecords();
    clearUndoHistory(currentScene_);
    lendSceneServices(nullptr);
}

VellSceneRenderer& VellSceneManager::sceneRenderer() {
    if (!sceneRenderer_) sceneRenderer_ = std::make_unique<VellSceneRenderer>();
    return *sceneRenderer_;
}

void VellSceneManager::setTrackManager(VellTrackManager* tracks) {
    if (tracks == trackManager_) return;
    SceneX* scene = currentScene_;
    lendSceneServices(nullptr);
    trackManager_ = tracks;
    lendSceneServices(scene);
}

// The scene that was current gives its clock and flag services back; the new one receives them, the track
// manager becoming its clock.
void VellSceneManager::lendSceneServices(SceneX* scene) {
    if (trackManager_ != nullptr) {
        if (currentScene_ != nullptr && currentScene_->services().clock == &trackManager_->clock())
            currentScene_->services().clock = nullptr;
        trackManager_->attachScene(scene);
    }
    lendFlagServices(scene);
}

// The scene that was current gives the flag services back; the new one receives them. The current pair names a flag
// of the scene that gives them back, whose clusters can no longer reach the manager to be forgotten when they go:
// the pair is let go with the services.
void VellSceneManager::lendFlagServices(SceneX* scene) {
    if (currentScene_ != nullptr && currentScene_->services().flags == &flagServices_) {
        currentScene_->services().flags = nullptr;
        flagUnits_.forget(flagUnits_.currentUnit(), flagUnits_.currentCloth());
    }
    if (scene == nullptr) return;
    scene->services().flags = &flagServices_;
    forces_.setClock(scene->services().clock);
}

void VellSceneManager::setCurrentScene(SceneX* scene) {
    lendSceneServices(scene);
    if (ownedScene_ && ownedScene_.get() != scene) {
        releaseSwatchRecords();
        ownedScene_.reset();
    }
    currentScene_ = scene;
}

void VellSceneManager::adoptScene(std::unique_ptr<SceneX> scene) {
    lendSceneServices(scene.get());
    if (ownedScene_ && ownedScene_ != scene) releaseSwatchRecords();
    ownedScene_ = std::move(scene);
    currentScene_ = ownedScene_.get();
}

SceneX* VellSceneManager::lightBinScene() {
    if (!lightBin_) lightBin_ = std::make_unique<SceneX>(kLightBinSceneName);
    return lightBin_.get();
}

void VellSceneManager::registerBlockHook(const ProjectBlockHook& hook) {
    for (ProjectBlockHook& entry : blockHooks_)
        if (std::strcmp(entry.className, hook.className) == 0) {
            entry = hook;
            return;
        }
    blockHooks_.push_back(hook);
}

const ProjectBlockHook* VellSceneManager::findBlockHook(const char* className) const {
    for (const ProjectBlockHook& entry : blockHooks_)
        if (std::strcmp(entry.className, className) == 0) return &entry;
    return nullptr;
}

void VellSceneManager::linkBackgroundMap() {
    const bool present = currentScene_ != nullptr && currentScene_->findImageMap(kBackgroundMapName) != nullptr;
    render_.backgroundMapLinked = present;
    if (present) render_.backgroundMediaOn = true;
}

int VellSceneManager::readProject(CommandIO* io) {
    clearLastErrorText();
    return io->readObject(this);
}

// The nested blocks: the scene (the first into the fresh current scene, a later one into the light bin), the
// Prefs file's saved text attributes, and the blocks other records registered.
int SceneManagerKeywords::begin(CommandIO* io, CommandEnabler* object) {
    VellSceneManager& manager = of(object);
    char name[256];
    if (io->readToken(name, sizeof name) != 0 || manager.currentScene_ == nullptr) return -1;
    if (std::strcmp(name, "SceneX") == 0) {
        SceneX* scene = manager.currentScene_;
        if (!manager.readingPrefs_ && scene->cameraCount() > 0) scene = manager.lightBinScene();
        const int depth = io->depth();
        if (readSceneBlock(io, scene) == nullptr) return -1;
        if (io->depth() > depth) {
            // The input ended inside the scene's block: the project is cut short.
            while (io->depth() > depth) io->popObject();
            setLastErrorText("The project file ends inside its scene.");
            return -1;
        }
        manager.linkBackgroundMap();
        return 0;
    }
    if (std::strcmp(name, "TextAttr") == 0) {
        manager.textAttributes_.push_back(std::make_unique<TextAttr>());
        io->pushObject(manager.textAttributes_.back().get());
        return 0;
    }
    const ProjectBlockHook* hook = manager.findBlockHook(name);
    CommandEnabler* block = hook != nullptr && hook->open != nullptr ? hook->open(hook->owner) : nullptr;
    if (block == nullptr) return -1;
    io->pushObject(block);
    return 0;
}
