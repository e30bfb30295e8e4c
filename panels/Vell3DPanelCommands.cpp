// Vell3DPanel: what the shelf, the split and grid menus, Render Test and the camera bars do, the cameras every
// split layout keeps, and how the views follow the scene.
#include "panels/Vell3DPanel.h"

#include <cmath>
#include <cstring>

#include "document/VellSceneManager.h"
#include "panels/Vell3DPanelCameras.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "views/LightingViewState.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellSceneViewTopMenu.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"
#include "views/ViewportRect.h"

namespace {
// The first event of a slider or control drag.
constexpr int kDragStarts = -12345;
constexpr int kShelfChangedCommand = 1;

// The grid menu's positions of the eight switches: Floor and Alpha Checkers, then the six guides after the
// separator.
constexpr int kSwitchPositions[] = {0, 1, 3, 4, 5, 6, 7, 8};

// The chooser keeps 16 bits a component: a colour it rounded stands for the scene's own.
constexpr double kChooserShade = 1.0 / 65535.0;

bool shadingOn(const VellToolShelf& shelf) {
    auto* button = dynamic_cast<ovPictureButton*>(shelf.findButton(ToolShelfId::kShading));
    return button != nullptr && button->isOn();
}
} // namespace

std::array<double, 3> chosenBackground(const ovBackgroundChooser& chooser, const std::array<double, 3>& scene) {
    const RGBAColor colour = chooser.getColor();
    const std::array<double, 3> chosen{colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(chosen[static_cast<size_t>(i)] - scene[static_cast<size_t>(i)]) > kChooserShade) return chosen;
    return scene;
}

bool Vell3DPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (event.value == kDragStarts) return true;
    switch (event.commandId) {
    case kShelfChangedCommand: onShelfChanged(); return false;
    case kSplitMenuId: onSplitChosen(event.value); return true;
    case kGridMenuId: onGridChosen(); return true;
    case kRenderTestCommand: onRenderTest(); return false;
    case kMultiViewId: storeCameras(); return false;
    default: return false;
    }
}

void Vell3DPanel::storeCameras() {
    if (!multiView_) return;
    const int layout = multiView_->layout();
    const int first = firstLayoutSlot(layout);
    for (int i = 0; i < viewsOfLayout(layout); ++i) layoutCameras_[first + i] = views_[i]->cameraName();
}

void Vell3DPanel::assignCameras(int layout) {
    const int first = firstLayoutSlot(layout);
    SceneX* scene = context_.currentScene();
    for (int i = 0; i < viewsOfLayout(layout); ++i) {
        const int slot = previewCameraSlot(layoutCameras_[first + i].c_str());
        // A scene without that camera keeps the view as it is rather than telling the user at every change.
        if (scene != nullptr && scene->findCamera(previewCameraName(slot)) != nullptr) views_[i]->setCameraSlot(slot);
        if (VellSceneViewTopMenu* bar = multiView_->topMenu(i)) bar->setCameraSlot(slot);
    }
}

void Vell3DPanel::onShelfChanged() {
    if (!shelf_ || context_.scenes == nullptr) return;
    RenderSettingsRecord& settings = context_.scenes->renderSettings();
    settings.glRenderMode = shadingOn(*shelf_) ? 2 : 0;
    ovBackgroundChooser* chooser = backgroundChooser();
    if (chooser != nullptr) {
        settings.backgroundMediaOn = chooser->isImageOn();
        settings.background = chosenBackground(*chooser, settings.background);
        if (!chooser->isHostBackground()) pushBackgroundFromChooser();
        // The scene's settings changed under the views: they show its background picture or leave it.
        if (multiView_) multiView_->refreshFromRenderer();
    }
    rebuildCameraMenu();
    if (hooks_.objectListChanged) {
        const RGBAColor colour = views_[0]->backgroundColor();
        settings.background = {colour.r, colour.g, colour.b};
        hooks_.objectListChanged();
    }
    storeCameras();
}

// A picture the chooser holds that the scene does not show yet becomes the scene's background, as one undo step.
void Vell3DPanel::pushBackgroundFromChooser() {
    ovBackgroundChooser* chooser = backgroundChooser();
    const char* chosen = chooser->imagePath();
    const char* shown = context_.scenes->backgroundImagePath();
    const bool hasImage = chosen != nullptr && chosen[0] != '\0';
    if (shown != nullptr && std::strcmp(shown, hasImage ? chosen : "") == 0) return;
    if (shown == nullptr && !hasImage && context_.scenes->defaultBackgroundMap() == nullptr) return;
    if (hooks_.backgroundWillChange) hooks_.backgroundWillChange();
    context_.scenes->setBackgroundImage(hasImage ? chosen : nullptr,
                                        hasImage ? const_cast<ovPicture*>(chooser->picture()) : nullptr, true);
}

void Vell3DPanel::onSplitChosen(int mode) {
    if (!multiView_ || mode < kOne || mode > kFour) return;
    storeCameras();
    multiView_->setLayout(mode, true);
    assignCameras(mode);
    multiView_->relayout();
    multiView_->invalidate();
    rebuildCameraMenu();
    endPictureMode();
}

void Vell3DPanel::onGridChosen() {
    if (!gridMenu_ || context_.scenes == nullptr) return;
    RenderSettingsRecord& settings = context_.scenes->renderSettings();
    const bool floor = gridMenu_->isChecked(kSwitchPositions[0]);
    context_.scenes->preferences().groundPlaneOn = floor;
    settings.groundPlaneOn = floor;
    for (int i = 0; i < RenderSettingsRecord::kOverlayCount; ++i)
        settings.overlays[static_cast<size_t>(i)] = gridMenu_->isChecked(kSwitchPositions[i + 1]);
    refreshGuidesFromScene();
    endPictureMode();
}

void Vell3DPanel::refreshGuidesFromScene() {
    if (context_.scenes == nullptr || context_.renderer == nullptr) return;
    const RenderSettingsRecord& settings = context_.scenes->renderSettings();
    // The menu's checks say what the scene shows.
    if (gridMenu_) {
        gridMenu_->setChecked(kSwitchPositions[0], settings.groundPlaneOn);
        for (int i = 0; i < RenderSettingsRecord::kOverlayCount; ++i)
            gridMenu_->setChecked(kSwitchPositions[i + 1], settings.overlays[static_cast<size_t>(i)]);
    }
    ViewDisplayState& preview = context_.renderer->outputSettings();
    preview.showFloor = settings.groundPlaneOn;
    bool* guides[] = {&preview.showCheckerboard, &preview.gridActionSafe, &preview.gridTitleSafe,
                      &preview.gridLowerThird,   &preview.gridUpperThird, &preview.grid12Field,
                      &preview.grid4x3Inside16x9};
    for (int i = 0; i < RenderSettingsRecord::kOverlayCount; ++i)
        *guides[i] = settings.overlays[static_cast<size_t>(i)];
    if (multiView_) multiView_->refreshFromRenderer();
}

void Vell3DPanel::onRenderTest() {
    if (!multiView_) return;
    VellSceneView* target = multiView_->layout() == kOne ? views_[0].get() : view(cameraMenu_->currentId() - 1);
    if (target != nullptr && hooks_.renderTest) hooks_.renderTest(target);
    cameraMenu_->setTitle("Render Test", false, false);
}

void Vell3DPanel::rebuildCameraMenu() {
    if (!cameraMenu_ || !multiView_) return;
    const bool locked = hooks_.compCameraLocked && hooks_.compCameraLocked();
    cameraMenu_->clear();
    cameraMenu_->show();
    renderTestButton_->hide();
    const int layout = multiView_->layout();
    for (int i = 0; i < viewsOfLayout(layout); ++i)
        cameraMenu_->addItem(previewCameraLabel(previewCameraSlot(views_[i]->cameraName()), locked), i + 1);
    cameraMenu_->setTitle("Render Test", false, false);
    if (layout == kOne) {
        cameraMenu_->hide();
        renderTestButton_->show();
    }
}

void Vell3DPanel::retargetLightManipulators(int lightIndex) {
    // Views the layout hides may still hold the camera of a scene that is gone: only the shown views turn lights.
    for (int i = 0; i < kViewCount; ++i) {
        if (!showsView(i)) continue;
        VellSceneView* view = views_[static_cast<size_t>(i)].get();
        ViewManipulator* manipulator = view ? view->manipulator() : nullptr;
        if (manipulator == nullptr) continue;
        ovRect client;
        view->getClientRect(client);
        if (LightingViewState* lighting = manipulator->lightState())
            lighting->init(dynamic_cast<Camera*>(view->cameraMember()), ViewportRect::ofClient(client));
        manipulator->choosePreviewLight(lightIndex);
    }
}

void Vell3DPanel::endPictureMode() {
    for (auto& view : views_)
        if (view) view->setPictureMode(false);
    if (multiView_) multiView_->invalidate();
}

void Vell3DPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    if (!multiView_) return;
    const int light = hooks_.lightEditorLight ? hooks_.lightEditorLight() : -1;
    // Modes 1 and 2 change only what the views show of the selection; the others may have changed the scene.
    if (mode == 1 || mode == 2) {
        multiView_->relayout();
        if (light >= 0) retargetLightManipulators(light);
        return;
    }
    SceneX* scene = context_.currentScene();
    if (ovBackgroundChooser* chooser = backgroundChooser(); chooser != nullptr && context_.scenes != nullptr) {
        const char* path = context_.scenes->backgroundImagePath();
        const bool builtIn = path != nullptr && path[0] == '|';
        chooser->setHostBackground(builtIn);
        if (builtIn) chooser->setImage(path, nullptr);
    }
    for (auto& view : views_) {
        const int slot = previewCameraSlot(view->cameraName());
        if (scene != nullptr && scene->findCamera(previewCameraName(slot)) != nullptr) view->setCameraSlot(slot);
        // The Object List's rows say what is drawn while it lends its list; without it the whole scene is.
        DynArray<NameRef> rows;
        view->setUseObjectLists(context_.rowMembers(rows));
    }
    multiView_->setObjects(DynArray<AString>(), false);
    multiView_->relayout();
    if (light >= 0) retargetLightManipulators(light);
    for (auto& view : views_) view->redraw();
}
