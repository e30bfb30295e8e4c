// The Object List's preview: its shelf of camera tools, the scene view that shows the scene's animated objects on
// the panel's own camera, the splitter strip under it that sets its height, and the panel's paint.
#include "panels/VellObjectPanels.h"

#include "document/StandardViews.h"
#include "foundation/BusyCursor.h"
#include "foundation/RGBAColor.h"
#include "panels/VellObjectEditorPanel.h"
#include "panels/layers/VellLayerList.h"
#include "panels/objectlist/ObjectListLayout.h"
#include "render/VellSceneRenderer.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPen.h"
#include "toolkit/ovPictureButton.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

#include <algorithm>
#include <cstring>

namespace layout = object_list_layout;

namespace {

// The preview looks from the standard view 4 through a 50 mm lens.
constexpr int kPreviewStandardView = 4;
constexpr int kPreviewLens = 3;
constexpr int kShadingOn = 2;
// The splitter strip: a dark grey band with two short grip lines across its middle.
constexpr int kStripGrey = 60; // 0.237 of full scale
constexpr int kGripPreset = 5;
constexpr int kGripHalfLength = 5;

} // namespace

void VellObjectListPanel::setPreviewSetup(PreviewSetup setup) {
    previewSetup_ = std::move(setup);
    // The preview draws what the panel names, never the rows lent to the other views.
    previewSetup_.view.collectRowMembers = nullptr;
    // Its mouse moves only its own camera: no link to the Light Editor, the stored view or the selection.
    previewSetup_.view.input = SceneViewInputHooks{};
    if (previewSetup_.view.renderer == nullptr) {
        ownRenderer_ = std::make_unique<VellSceneRenderer>();
        previewSetup_.view.renderer = ownRenderer_.get();
    }
    hasPreviewSetup_ = true;
}

void VellObjectListPanel::makePreview() {
    using namespace ToolShelfId;
    if (!hasPreviewSetup_ || preview_) return;
    ovRect client;
    getClientRect(client);
    shelf_ = std::make_unique<VellToolShelf>(layout::layoutParts(client.width(), client.height(), 0).shelf, this,
                                             kShelfId, VellToolShelf::Options{});
    for (int id : {kTumble, kTrack, kDolly}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kShading);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kViewsMenu);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kAutoFit);
    shelf_->relayout();
    preview_ = std::make_unique<VellSceneView>(previewSetup_.view, ovRect(0, layout::kPreviewTop, 10, 10), this,
                                               kPreviewId, kPreviewCamera, true);
    preview_->setUpObjectPreview();
    preview_->attachToolShelf(shelf_.get());
    shelf_->selectMode(kModeCamera);
    shelf_->selectTool(kTumble, -1, true);
    shelf_->show();
    preview_->show();
}

int VellObjectListPanel::shownPreviewHeight() const {
    ovRect client;
    getClientRect(client);
    // Before the panel has a size the height asked for stands.
    if (client.height() <= 0) return previewHeight_;
    return layout::clampPreviewHeight(previewHeight_, client.height());
}

void VellObjectListPanel::setPreviewHeight(int height) {
    previewHeight_ = height;
    if (list_) fitList();
}

void VellObjectListPanel::setupPreview(SceneX* scene) {
    if (scene == nullptr) return;
    auto* camera = dynamic_cast<CameraX*>(scene->findCamera(kPreviewCamera));
    if (camera == nullptr) camera = new CameraX(scene, kPreviewCamera);
    applyStandardCameraView(camera, kPreviewStandardView);
    applyLensPreset(camera, kPreviewLens);
    if (preview_) {
        preview_->setCameraName(scene, kPreviewCamera);
        preview_->clearShownObjects();
    }
    shownNames_.clear();
    previewScene_ = scene;
    if (list_) list_->removeAllRows();
    // The Object Drawing panel's canvases look through cameras of the scene too; they are made here if missing.
    VellObjectEditorPanel::prepareCameras(scene, nullptr);
    updateViewSetButtons();
}

// The camera is a member of the scene, saved with it: it is made when the preview is there to be seen (the panel
// in front), never by a panel waiting behind another tab, whose first rebuild may come in the middle of an edit
// that an undo must take back exactly.
void VellObjectListPanel::ensurePreviewCamera() {
    SceneX* scene = currentScene();
    if (!preview_ || scene == nullptr || isHidden()) return;
    // A scene opened with the camera saved in it is set up too: the preview looks through that scene's camera.
    if (scene == previewScene_ && scene->findCamera(kPreviewCamera) != nullptr) return;
    setupPreview(scene);
    // The set-up empties the list, which shows this scene's tracks again at once.
    if (scene->objectCount() > 0) rebuildTrackRows();
}

void VellObjectListPanel::fitPreview(bool force) {
    if (preview_ && (force || preview_->autoFit())) preview_->fitToShownObjects();
}

void VellObjectListPanel::refreshPreview() {
    SceneX* scene = currentScene();
    if (!preview_ || scene == nullptr) return;
    DynArray<AString> names;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr || isNullObject(object) || !object->isAnimationUnit()) continue;
        names.append(AString::fromCString(object->name()));
    }
    bool changed = names.count() != shownNames_.count();
    for (int i = 0; i < names.count() && !changed; ++i)
        changed = std::strcmp(names[i].cString(), shownNames_[i].cString()) != 0;
    preview_->setShownObjects(names, changed);
    shownNames_ = names;
    // With the 3D Preview closed the preview keeps the background it has.
    RGBAColor background{};
    if (previewSetup_.previewBackground && previewSetup_.previewBackground(background))
        preview_->displayState().backgroundColor = background;
    auto* shading = dynamic_cast<ovPictureButton*>(shelf_->findButton(ToolShelfId::kShading));
    preview_->displayState().shadingMode = shading != nullptr && shading->isOn() ? kShadingOn : 0;
}

bool VellObjectListPanel::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    paintBackground(device);
    if (list_) {
        ovRect client;
        getClientRect(client);
        const int w = client.width(), h = shownPreviewHeight();
        const layout::Parts parts = layout::layoutParts(w, client.height(), h);
        device.fillRect(parts.splitter, ovBrush(kStripGrey, kStripGrey, kStripGrey));
        const ovColor grip(kGripPreset);
        ovPen pen(1, &grip);
        pen.select(&device);
        for (int y : {h + layout::kPreviewTop + 1, h + layout::kPreviewTop + 3}) {
            device.moveTo(w / 2 - kGripHalfLength, y);
            device.lineTo(w / 2 + kGripHalfLength, y);
        }
        pen.deselect();
    }
    device.copyTo(&paint);
    return false;
}

bool VellObjectListPanel::onMouseDown(ovEvent& event) {
    const int h = shownPreviewHeight();
    if (!list_ || !layout::onSplitter(event.position.y(), h)) return true;
    captureMouse();
    splitterDrag_ = true;
    splitterOffset_ = event.position.y() - h - layout::kPreviewTop;
    return true;
}

bool VellObjectListPanel::onMouseMove(ovEvent& event) {
    const int y = event.position.y();
    if (splitterDrag_) {
        ovRect client;
        getClientRect(client);
        setPreviewHeight(layout::clampPreviewHeight(y - splitterOffset_ - layout::kPreviewTop, client.height()));
        return true;
    }
    setCursorResource(list_ && layout::onSplitter(y, shownPreviewHeight()) ? kSplitterCursor : -1);
    return true;
}

bool VellObjectListPanel::onMouseUp(ovEvent&) {
    if (!splitterDrag_) return true;
    splitterDrag_ = false;
    setCursorResource(-1);
    releaseMouse();
    return true;
}
