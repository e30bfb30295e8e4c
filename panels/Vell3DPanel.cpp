// Vell3DPanel: the 3D Preview panel: its view layout, the positions of its two view dividers and the camera shown,
// and the shelf and views it is built with.
#include "panels/Vell3DPanel.h"

#include "views/ViewManipulator.h"

#include "toolkit/ovEvent.h"

#include <algorithm>
#include <cstring>

#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

namespace {
// The cameras of views that a workspace names none for.
constexpr const char* kDefaultCameras[Vell3DPanel::kViewCount] = {"dflt_cam", "|CamTop", "|CamFront", "|CamRight"};
constexpr int kFirstViewId = 10;
// The built-in cameras a view can look through, by the slot the view knows them by (slot 1 first).
constexpr const char* kSlotCameras[] = {"dflt_cam", "|CamAlt1",  "|CamAlt2", "|CamFront", "|CamBack",
                                        "|CamLeft", "|CamRight", "|CamTop",  "|CamBottom"};

// A name that is none of the built-in cameras shows the main camera.
int cameraSlotOf(const char* name) {
    for (int i = 0; i < static_cast<int>(std::size(kSlotCameras)); ++i)
        if (std::strcmp(kSlotCameras[i], name) == 0) return i + 1;
    return 1;
}
} // namespace

Vell3DPanel::Vell3DPanel() : VellPanelStandIn(ovRect(0, 0, 0, 0), nullptr, "3D Preview", "Vell3DPanel") {}

Vell3DPanel::Vell3DPanel(const ovRect& bounds, ovWindow* parent, const char* title, const SceneViewContext& context)
    : VellPanelStandIn(bounds, parent, title, "Vell3DPanel"), context_(context) {
    if (context_.renderer == nullptr) {
        ownRenderer_ = std::make_unique<VellSceneRenderer>();
        context_.renderer = ownRenderer_.get();
    }
}

Vell3DPanel::~Vell3DPanel() {
    // The views sit inside the multi-view: they go before it, and the shelf that tells them of tools last.
    for (auto& view : views_) view.reset();
    multiView_.reset();
    shelf_.reset();
    // The views' contexts share the renderer's; it goes after them.
    if (ownRenderer_) ownRenderer_->releaseRenderContext();
}

double Vell3DPanel::horizontalSplit() const {
    return multiView_ ? multiView_->horizontalSplit() : horizontalSplit_;
}

double Vell3DPanel::verticalSplit() const {
    return multiView_ ? multiView_->verticalSplit() : verticalSplit_;
}

AString Vell3DPanel::cameraName(int view) const {
    if (view < 1 || view > kViewCount) return AString();
    if (views_[view - 1]) return AString::fromCString(views_[view - 1]->cameraName());
    return cameras_[view - 1];
}

VellSceneView* Vell3DPanel::view(int index) const {
    return index >= 0 && index < kViewCount ? views_[index].get() : nullptr;
}

VellSceneView* Vell3DPanel::mainCameraView() const {
    for (const auto& view : views_)
        if (view && view->showsMainCameraName()) return view.get();
    return nullptr;
}

void Vell3DPanel::setViews(int viewType, double horizontalSplit, double verticalSplit, const AString cameras[4]) {
    if (viewType >= kOne && viewType <= kFour) viewType_ = viewType;
    horizontalSplit_ = horizontalSplit;
    verticalSplit_ = verticalSplit;
    for (int i = 0; i < 4; ++i) cameras_[i] = cameras[i];
    applyLayout();
}

void Vell3DPanel::build(const SceneViewContext& context, ovWindow* parent, const ovRect& rect) {
    using namespace ToolShelfId;
    shelf_ = std::make_unique<VellToolShelf>(ovRect(rect.left(), rect.top(), rect.right(), rect.top() + kShelfHeight),
                                             parent, 1, VellToolShelf::Options{});
    for (int id : {kModeCamera, kModeLight, kModeObject}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    for (int id : {kTumble, kRoll, kTrack, kDolly, kScale}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kArrow);
    shelf_->addTool(kZoom);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kShading);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kLocalAxes);
    if (auto* arrow = shelf_->findButton(kArrow)) arrow->setToolTip("Selection Tool (V)");
    const ovRect area(rect.left(), rect.top() + kShelfHeight, rect.right(), rect.bottom());
    multiView_ = std::make_unique<VellMultiSceneView>(area, parent, 2);
    for (int i = 0; i < kViewCount; ++i) {
        const std::string camera = cameras_[i].isEmpty() ? kDefaultCameras[i] : cameras_[i].cString();
        views_[i] = std::make_unique<VellSceneView>(context, ovRect(0, 0, 10, 10), multiView_.get(), kFirstViewId + i,
                                                    camera.c_str(), true);
        views_[i]->setToolShelf(shelf_.get());
        shelf_->addView(views_[i].get());
        multiView_->addView(views_[i].get(), true);
    }
    shelf_->setMultiView(multiView_.get());
    shelf_->selectMode(kModeCamera);
    shelf_->selectTool(kTumble, -1, true);
    applyLayout();
}

void Vell3DPanel::applyLayout() {
    if (!multiView_) return;
    multiView_->setHorizontalSplit(horizontalSplit_);
    multiView_->setVerticalSplit(verticalSplit_);
    multiView_->setLayout(viewType_, true);
}

void Vell3DPanel::buildInside() {
    if (multiView_ || nativeHandle() == nullptr) return;
    ovRect client;
    getClientRect(client);
    build(context_, this, client);
    layOutChildren();
    setScene(context_.currentScene());
}

void Vell3DPanel::layOutChildren() {
    if (!multiView_) return;
    ovRect client;
    getClientRect(client);
    const int width = client.width(), height = client.height();
    shelf_->setBounds(ovRect(kShelfInset, kShelfInset, width, kShelfHeight));
    // The bottom row keeps its room for the panel's layout and render controls.
    multiView_->setBounds(ovRect(0, kViewsTop, width, std::max(kViewsTop, height - kControlRowHeight)));
}

bool Vell3DPanel::onSize(ovEvent&) {
    buildInside();
    layOutChildren();
    return true;
}

bool Vell3DPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (event.commandId == kRenderTestCommand && renderTest_) {
        VellSceneView* view = mainCameraView();
        if (view == nullptr && views_[0]) view = views_[0].get();
        if (view != nullptr) renderTest_(view);
    }
    return true;
}

void Vell3DPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    buildInside();
    setScene(context_.currentScene());
}

void Vell3DPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    if (!multiView_) return;
    // Modes 1 and 2 change only what the views show of the selection; the others may have changed the scene.
    if (mode == 1 || mode == 2) {
        multiView_->relayout();
        return;
    }
    followScene(context_.currentScene());
}

void Vell3DPanel::onIdle() {
    if (multiView_ && context_.currentScene() != shownScene_) setScene(context_.currentScene());
}

void Vell3DPanel::setScene(SceneX* scene) {
    if (!multiView_) return;
    shownScene_ = scene;
    for (auto& view : views_) view->forgetScene();
    followScene(scene);
    layOutChildren();
}

void Vell3DPanel::releaseSceneReferences() {
    // The pick lists of the views' manipulators name them too. The views keep their cameras: the scene may stay.
    for (auto& view : views_) {
        if (!view) continue;
        view->releaseSceneReferences();
        if (view->manipulator() != nullptr) view->manipulator()->clearPickList();
        view->redraw();
    }
}

void Vell3DPanel::followScene(SceneX* scene) {
    for (auto& view : views_) {
        // A scene without the camera keeps the view as it is rather than telling the user at every change.
        if (scene != nullptr && scene->findCamera(view->cameraName()) != nullptr)
            view->setCameraSlot(cameraSlotOf(view->cameraName()));
        // The Object List's rows say what is drawn while it lends its list; without it the whole scene is.
        DynArray<NameRef> rows;
        view->setUseObjectLists(context_.rowMembers(rows));
    }
    multiView_->setObjects(DynArray<AString>(), false);
    multiView_->relayout();
    for (auto& view : views_) view->redraw();
}
