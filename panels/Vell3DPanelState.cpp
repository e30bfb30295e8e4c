// Vell3DPanel: its state handed to and from its workspace record, and the scene-wide part of that record.
#include "panels/Vell3DPanel.h"

#include "document/VellSceneManager.h"
#include "foundation/FilePath.h"
#include "panels/Vell3DPanelCameras.h"
#include "panels/Vell3DPanelUIState.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

namespace {
using State = Vell3DPanelUIState;
constexpr int kSwitchPositions[State::kSwitchCount] = {0, 1, 3, 4, 5, 6, 7, 8};

ovPictureButton* shadingButton(const VellToolShelf& shelf) {
    return dynamic_cast<ovPictureButton*>(shelf.findButton(ToolShelfId::kShading));
}

ovCheckbox* localAxesBox(const VellToolShelf& shelf) {
    return dynamic_cast<ovCheckbox*>(shelf.findButton(ToolShelfId::kLocalAxes));
}

// A workspace may name a picture that moved or no longer reads: the chooser keeps its path, so that the search
// for missing pictures can find it, and the picture it showed.
void showInChooser(ovBackgroundChooser& chooser, const char* path, const ovPicture* picture) {
    try {
        chooser.setImage(path, picture);
    } catch (int) {}
}
} // namespace

void Vell3DPanel::resetUIState(Vell3DPanelUIState& state) {
    state.backgroundImage.clear();
    state.selectedNames.clear();
}

// Storing only reads the panel: a workspace kept on a button never changes the scene.
void Vell3DPanel::storeUIState(Vell3DPanelUIState& state) {
    state.selectedNames.clear();
    if (!multiView_) return;
    state.mode = shelf_->currentMode();
    state.tool = shelf_->currentTool();
    // A tool without sub-tools is its own sub-tool, as in a new record.
    state.subTool = shelf_->currentSubTool() >= 0 ? shelf_->currentSubTool() : state.tool;
    ovPictureButton* shading = shadingButton(*shelf_);
    state.viewQuality = shading != nullptr && shading->isOn() ? 2 : 0;
    state.setThumbnail(nullptr);
    if (ovBackgroundChooser* chooser = backgroundChooser()) {
        const RGBAColor colour = chooser->getColor();
        std::array<double, 3> shown{colour.r, colour.g, colour.b};
        if (context_.scenes != nullptr)
            shown = chosenBackground(*chooser, context_.scenes->renderSettings().background);
        for (int i = 0; i < 3; ++i) state.backgroundColor[i] = static_cast<float>(shown[static_cast<size_t>(i)]);
        state.backgroundColor[3] = colour.a;
        const char* path = chooser->imagePath();
        const bool hasImage = !chooser->isHostBackground() && path != nullptr && path[0] != '\0';
        state.backgroundImage = hasImage ? path : "";
        if (hasImage && chooser->picture() != nullptr)
            state.setThumbnail(std::make_unique<ovPicture>(chooser->picture(), 0, 0));
        state.backgroundOpacity = chooser->opacity();
        state.backgroundImageOn = chooser->isImageOn();
        state.backgroundImageLocked = chooser->isLocked();
    }
    if (ovCheckbox* axes = localAxesBox(*shelf_)) state.objectAxisMode = axes->isChecked();
    state.viewsActive = splitMode();
    state.horizontalSplit = horizontalSplit();
    state.verticalSplit = verticalSplit();
    storeCameras();
    for (int i = 0; i < kLayoutCameraCount; ++i) state.cameras[i] = layoutCameras_[i];
    for (int i = 0; i < State::kSwitchCount; ++i) state.switches[i] = gridMenu_->isChecked(kSwitchPositions[i]);
    SceneX* scene = context_.currentScene();
    for (int i = 0; scene != nullptr && i < scene->selectionCount(); ++i)
        state.selectedNames.emplace_back(scene->selectionAt(i)->name());
}

void Vell3DPanel::applyUIState(Vell3DPanelUIState& state) {
    if (!multiView_) return;
    shelf_->selectMode(state.mode);
    shelf_->selectTool(state.tool, -1, true);
    shelf_->selectSubTool(state.subTool, true);
    if (ovPictureButton* shading = shadingButton(*shelf_)) {
        if (state.viewQuality != 0)
            shading->setOn();
        else
            shading->setOff();
        for (auto& view : views_) view->displayState().shadingMode = state.viewQuality != 0 ? 2 : 0;
    }
    ovBackgroundChooser* chooser = backgroundChooser();
    if (chooser != nullptr) {
        const float* c = state.backgroundColor;
        chooser->setColor(c[0], c[1], c[2]);
        chooser->setOpacity(state.backgroundOpacity);
    }
    if (chooser != nullptr && !chooser->isHostBackground() && context_.scenes != nullptr) {
        if (!state.backgroundImage.empty()) {
            FilePath path;
            path.set(state.backgroundImage.c_str(), true);
            showInChooser(*chooser, path.text(), state.thumbnail());
            context_.scenes->setBackgroundImage(chooser->imagePath(), state.thumbnail(), true);
        } else {
            chooser->setImage("", nullptr);
            context_.scenes->setBackgroundImage(nullptr, nullptr, true);
        }
        // A workspace kept on another machine or before a picture moved names files that are gone: the scene's
        // own search finds them again before the chooser shows what the scene holds.
        if (SceneX* scene = context_.currentScene())
            context_.scenes->relinkSceneMaps(scene, context_.scenes->pictureLocator(), true, false);
        const char* shown = context_.scenes->backgroundImagePath();
        if (shown != nullptr && shown[0] != '\0') {
            ImageMap* map = context_.scenes->defaultBackgroundMap();
            showInChooser(*chooser, shown, map != nullptr ? map->thumbnail() : nullptr);
        }
        chooser->setImageOn(state.backgroundImageOn);
        chooser->setLocked(state.backgroundImageLocked);
    }
    // The views take a picture the record names; without one they keep the background they show.
    if (!state.backgroundImage.empty()) shelf_->applyBackgroundChooser();
    if (ovCheckbox* axes = localAxesBox(*shelf_)) {
        if (state.objectAxisMode)
            axes->check();
        else
            axes->uncheck();
    }
    multiView_->setLocalAxes(state.objectAxisMode);
    if (context_.scenes != nullptr) context_.scenes->setObjectAxisMode(state.objectAxisMode);
    if (hooks_.setFlagSimulation) hooks_.setFlagSimulation(state.simulationOn);
    for (int i = 0; i < kLayoutCameraCount; ++i) layoutCameras_[i] = state.cameras[i];
    // A layout outside 1-4 leaves the views and the layout as they are.
    if (state.viewsActive >= kOne && state.viewsActive <= kFour) {
        splitMenu_->selectItem(state.viewsActive);
        assignCameras(state.viewsActive);
        multiView_->setLayout(state.viewsActive, false);
    }
    multiView_->setHorizontalSplit(state.horizontalSplit);
    multiView_->setVerticalSplit(state.verticalSplit);
    for (int i = 0; i < State::kSwitchCount; ++i) gridMenu_->setChecked(kSwitchPositions[i], state.switches[i]);
    applyUIStateToScene(state);
    refreshGuidesFromScene();
    multiView_->relayout();
    SceneX* scene = context_.currentScene();
    if (scene != nullptr && !state.selectedNames.empty()) {
        scene->clearSelection(true);
        for (const std::string& name : state.selectedNames)
            if (Object* object = scene->findObject(name.c_str())) scene->addToSelection(object, {.notify = true});
    }
    rebuildCameraMenu();
}

void Vell3DPanel::applyUIStateToScene(const Vell3DPanelUIState& state) {
    if (context_.scenes == nullptr) return;
    RenderSettingsRecord& settings = context_.scenes->renderSettings();
    settings.glRenderMode = state.viewQuality == 0 ? 0 : state.viewQuality == 1 ? 1 : 2;
    const float* c = state.backgroundColor;
    // The colour's fourth component is the background picture's opacity; the colour itself is opaque.
    settings.background = {c[0], c[1], c[2]};
    settings.backgroundMediaOpacity = c[3];
    // The render shows background media only where there is a picture to show.
    const char* picture = context_.scenes->backgroundImagePath();
    settings.backgroundMediaOn = state.backgroundImageOn && picture != nullptr && picture[0] != '\0';
    const bool floor = state.switches[State::kShowFloor];
    context_.scenes->preferences().groundPlaneOn = floor;
    settings.groundPlaneOn = floor;
    for (int i = 0; i < RenderSettingsRecord::kOverlayCount; ++i)
        settings.overlays[static_cast<size_t>(i)] = state.switches[i + 1];
}
