// Vell3DPanel: the 3D Preview panel: its view layout, the positions of its two view dividers and the camera shown,
// and the shelf and views it is built with.
#include "panels/Vell3DPanel.h"

#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

namespace {
// The cameras of views that a workspace names none for.
constexpr const char* kDefaultCameras[Vell3DPanel::kViewCount] = {"dflt_cam", "|CamTop", "|CamFront", "|CamRight"};
constexpr int kFirstViewId = 10;
} // namespace

Vell3DPanel::Vell3DPanel() = default;

Vell3DPanel::~Vell3DPanel() {
    // The views sit inside the multi-view: they go before it, and the shelf that tells them of tools last.
    for (auto& view : views_) view.reset();
    multiView_.reset();
    shelf_.reset();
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
    if (auto* arrow = shelf_->findButton(kArrow)) arrow->setHoverText("Selection Tool (V)");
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
