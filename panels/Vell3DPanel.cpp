// Vell3DPanel: the 3D Preview panel's children, their layout and what workspaces keep of it.
#include "panels/Vell3DPanel.h"

#include <algorithm>
#include <cstring>

#include "document/VellSceneManager.h"
#include "panels/Vell3DPanelCameras.h"
#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

namespace {
constexpr const char* kDescription = "This is where you get your 3D scene ready for rendering";
constexpr const char* kHelpText =
    "The 3D Preview panel is where you position your\robjects in 3D space.\r\rThis panel operates in draft "
    "mode.  Click the Render\rPreview button to look at a test rendering of the final\routput.\r\rFor more "
    "control you can split this window into 2 or 4\rviews so you can look at the top, front and side all at\rthe "
    "same time.";
// The position in this list plus one is the item's id, which has to equal the SplitMode value of
// the same layout.
constexpr const char* kSplitItems[] = {"No Split", "Two Vertical ", "Two Horizontal", "Four Views"};
// The grid menu's texts, entries 263 to 270 of the program's string table; the empty entry is the separator.
constexpr const char* kGridItems[Vell3DPanel::kGridItemCount] = {"Floor",       "Alpha Checkers", nullptr,
                                                                 "Action Safe", "Title Safe",     "Lower Third",
                                                                 "Upper Third", "12 Field Grid",  "4:3 Inside 16:9"};
constexpr const char* kRenderTestTip = "Renders the Main Camera at full quality";
// 0.237 of full scale, the line under the shelf.
constexpr int kDividerGrey = 15531;
constexpr int kMenuWidth = 100, kMenuHeight = 17;
// Below these sizes the bottom row keeps fixed places instead of following the panel's edges.
constexpr int kLowestRowFollowingHeight = 66, kNarrowestRowFollowingWidth = 320;
constexpr int kFixedRowY = 45, kFixedRenderTestX = 215;
} // namespace

Vell3DPanel::Vell3DPanel() : VellPanelStandIn(ovRect(0, 0, 0, 0), nullptr, "3D Preview", "Vell3DPanel") {
    for (int i = 0; i < kLayoutCameraCount; ++i) layoutCameras_[i] = kPreviewLayoutCameraDefaults[i];
}

// The children are not made here: the first resize or model refresh that finds a native window
// builds them, and until then the setters only fill the kept fields.
Vell3DPanel::Vell3DPanel(const ovRect& bounds, ovWindow* parent, const char* title, const SceneViewContext& context)
    : VellPanelStandIn(bounds, parent, title, "Vell3DPanel"), context_(context) {
    for (int i = 0; i < kLayoutCameraCount; ++i) layoutCameras_[i] = kPreviewLayoutCameraDefaults[i];
    setSecondText(kDescription);
    setHelpText(kHelpText);
    if (context_.renderer == nullptr) {
        ownRenderer_ = std::make_unique<VellSceneRenderer>();
        // The context borrows the pointer while ownRenderer_ keeps the ownership; views built from
        // this context draw through the same renderer.
        context_.renderer = ownRenderer_.get();
    }
}

// Left to themselves the members would go in reverse order of declaration, multiView_ before
// views_; the explicit resets are what puts the views first.
Vell3DPanel::~Vell3DPanel() {
    // The views sit inside the multi-view: they go before it, and the shelf that tells them of tools last.
    for (auto& view : views_) view.reset();
    multiView_.reset();
    cameraMenu_.reset();
    renderTestButton_.reset();
    gridMenu_.reset();
    splitMenu_.reset();
    divider_.reset();
    shelf_.reset();
    // The views' contexts share the renderer's; it goes after them.
    if (ownRenderer_) ownRenderer_->releaseRenderContext();
}

// ---- what workspaces keep ----

int Vell3DPanel::splitMode() const {
    // Once the menu exists it holds the current layout, and splitMode_ is only the value the panel
    // was built with.
    return splitMenu_ ? splitMenu_->currentId() : splitMode_;
}

void Vell3DPanel::setSplitMode(int mode) {
    if (mode < kOne || mode > kFour) return;
    if (!splitMenu_) {
        splitMode_ = mode;
        return;
    }
    splitMenu_->selectItem(mode);
    // Selecting the item is followed by the menu's own command, so a layout set from code takes
    // the same path as one picked by the user.
    sendCommand(kSplitMenuId, mode, ovControl::kNotifyKind);
}

double Vell3DPanel::horizontalSplit() const {
    return multiView_ ? multiView_->horizontalSplit() : horizontalSplit_;
}

double Vell3DPanel::verticalSplit() const {
    return multiView_ ? multiView_->verticalSplit() : verticalSplit_;
}

void Vell3DPanel::setHorizontalSplit(double fraction) {
    // A fraction of 1.4 is kept as 1.0. The kept value serves until build hands it to the
    // multi-view; from then on the getter asks the multi-view.
    horizontalSplit_ = std::clamp(fraction, 0.0, 1.0);
    if (multiView_) multiView_->setHorizontalSplit(fraction);
}

void Vell3DPanel::setVerticalSplit(double fraction) {
    verticalSplit_ = std::clamp(fraction, 0.0, 1.0);
    if (multiView_) multiView_->setVerticalSplit(fraction);
}

bool Vell3DPanel::showsView(int view) const {
    // A layout shows its views from index 0 up, so a two-view layout shows views 0 and 1 and hides
    // 2 and 3.
    return view >= 0 && view < viewsOfLayout(splitMode());
}

AString Vell3DPanel::viewCameraName(int view) const {
    if (view < 0 || view >= kViewCount) return AString();
    if (views_[view]) return AString::fromCString(views_[view]->cameraName());
    // Before the views exist: the camera the kept layout gives the view, the four-view one for hidden views.
    const int layout = showsView(view) ? splitMode() : kFour;
    // With the slots ordered single, two vertical, two horizontal, four, view 1 of the
    // two-horizontal layout is slot 3 + 1 = 4, while hidden view 3 falls back to the four-view
    // slot 5 + 3 = 8.
    return AString::fromCString(layoutCameras_[firstLayoutSlot(layout) + view].c_str());
}

void Vell3DPanel::setViewCamera(int view, const char* name) {
    if (!showsView(view) || name == nullptr) return;
    // The name goes through its slot number and back, so what is stored or looked up is the slot's
    // own name and not the caller's spelling.
    const int slot = previewCameraSlot(name);
    if (!views_[view]) {
        layoutCameras_[firstLayoutSlot(splitMode()) + view] = previewCameraName(slot);
        return;
    }
    SceneX* scene = context_.currentScene();
    // A built view changes only to a camera the current scene has; before the build there is no
    // such test, as the scene may not be there yet.
    if (scene == nullptr || scene->findCamera(previewCameraName(slot)) == nullptr) return;
    views_[view]->setCameraSlot(slot);
    if (multiView_) multiView_->relayout();
    // Copies the change into the current layout's slots, so that it is still there when the user
    // returns to this layout.
    storeCameras();
}

void Vell3DPanel::setLayoutCamera(int slot, const char* name) {
    // Unlike setViewCamera this fills the slot of any layout, shown or not, and leaves built views
    // untouched. A null name is stored as an empty one.
    if (slot >= 0 && slot < kLayoutCameraCount) layoutCameras_[slot] = name != nullptr ? name : "";
}

// ---- the built panel ----

VellSceneView* Vell3DPanel::view(int index) const {
    return index >= 0 && index < kViewCount ? views_[index].get() : nullptr;
}

VellSceneView* Vell3DPanel::mainCameraView() const {
    for (const auto& view : views_)
        if (view && view->showsMainCameraName()) return view.get();
    return nullptr;
}

ovBackgroundChooser* Vell3DPanel::backgroundChooser() const {
    return shelf_ ? shelf_->backgroundChooser() : nullptr;
}

void Vell3DPanel::buildShelf(ovWindow* parent, const ovRect& rect) {
    using namespace ToolShelfId;
    shelf_ = std::make_unique<VellToolShelf>(ovRect(rect.left(), rect.top(), rect.right(), rect.top() + kShelfHeight),
                                             parent, kShelfId, VellToolShelf::Options{});
    for (int id : {kModeCamera, kModeLight, kModeObject}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    for (int id : {kTumble, kRoll, kTrack, kDolly, kScale}) shelf_->addTool(id);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kArrow);
    if (auto* arrow = shelf_->findButton(kArrow)) arrow->setToolTip("Selection Tool (V)");
    shelf_->addTool(kZoom);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kShading);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    // A background of the host's (a path beginning with '|') keeps its lock.
    const char* path = context_.scenes != nullptr ? context_.scenes->backgroundImagePath() : nullptr;
    shelf_->addTool(path != nullptr && path[0] == '|' ? kBackground : kBackgroundWithoutLock);
    shelf_->addSeparator(VellToolShelf::kSeparatorGap);
    shelf_->addTool(kLocalAxes);
    if (ovBackgroundChooser* chooser = shelf_->backgroundChooser()) chooser->setOwnerFlag(false);
}

void Vell3DPanel::buildControls(ovWindow* parent) {
    // The rectangles given here are placeholders; layOutChildren puts the divider, menus and
    // button in their places.
    divider_ = std::make_unique<ovFill>(ovRect(0, 40, 1, 41), parent, ovColor(kDividerGrey, kDividerGrey, kDividerGrey),
                                        false);
    const ovRect menuRect(0, 0, kMenuWidth, kMenuHeight);
    splitMenu_ = std::make_unique<ovMenu>(menuRect, parent, kSplitMenuId, 0, nullptr, false);
    // Ids run from 1 to 4 like SplitMode, which lets splitMode() return the menu's current id
    // unchanged.
    for (int i = 0; i < 4; ++i) splitMenu_->addItem(kSplitItems[i], i + 1);
    splitMenu_->setCurrentIndex(3);
    splitMenu_->setToolTip("Splits the screen into multiple views");
    splitMenu_->setHelpText("Once the screen has been split, you can adjust the\rcamera and the view for each "
                            "sub-screen.");
    gridMenu_ = std::make_unique<ovMenu>(menuRect, parent, kGridMenuId, 0, nullptr, false);
    gridMenu_->setCheckMode(true);
    // The separator takes a position but no id, so the ids stay consecutive: position 1 is 10004,
    // position 3 is 10005 and the last, position 8, is 10010.
    for (int i = 0; i < kGridItemCount; ++i) {
        if (kGridItems[i] == nullptr)
            gridMenu_->addSeparator();
        else
            gridMenu_->addItem(kGridItems[i], kFirstGridItem + (i < kGridSeparatorPosition ? i : i - 1));
    }
    gridMenu_->setTitle("Grids", false, false);
    gridMenu_->setToolTip("Enables various overlay grids");
    renderTestButton_ = std::make_unique<ovButton>(menuRect, parent, "Render Test", kRenderTestCommand, false, nullptr);
    renderTestButton_->setToolTip(kRenderTestTip);
    // Shares the command id of the Render Test button and, in layOutChildren, its rectangle as
    // well.
    cameraMenu_ = std::make_unique<ovMenu>(menuRect, parent, kRenderTestCommand, 0, nullptr, false);
    cameraMenu_->setTitle("Render Test", false, false);
    cameraMenu_->setToolTip(kRenderTestTip);
}

void Vell3DPanel::buildViews(const SceneViewContext& context) {
    for (int i = 0; i < kViewCount; ++i) {
        // All four views are made whatever the layout, with the four-view cameras; build gives the
        // shown ones the cameras of the kept layout afterwards.
        const std::string& camera = layoutCameras_[firstLayoutSlot(kFour) + i];
        views_[i] = std::make_unique<VellSceneView>(context, ovRect(0, 0, 10, 10), multiView_.get(), kFirstViewId + i,
                                                    camera.c_str(), true);
        VellSceneView& view = *views_[i];
        view.setToolInputEnabled(true);
        view.setSingleTextBlock(false);
        view.setSelectedOnly(false);
        view.setSelectionEnabled(true);
        view.setToolShelf(shelf_.get());
        view.refreshCameraTools();
        view.setShowOverlays(true);
        view.setSelectionNameLabel(true);
        multiView_->addView(&view, true);
        shelf_->addView(&view);
    }
}

// The order matters: buildViews hands the shelf to each view and uses the multi-view as their
// parent, so both must exist before it runs.
void Vell3DPanel::build(const SceneViewContext& context, ovWindow* parent, const ovRect& rect) {
    buildShelf(parent, rect);
    buildControls(parent);
    const ovRect area(rect.left(), rect.top() + kViewsTop, rect.right(), rect.bottom() - kControlRowHeight);
    multiView_ = std::make_unique<VellMultiSceneView>(area, parent, kMultiViewId);
    shelf_->setMultiView(multiView_.get());
    buildViews(context);
    multiView_->setLayout(kFour, false);
    multiView_->setHorizontalSplit(horizontalSplit_);
    multiView_->setVerticalSplit(verticalSplit_);
    shelf_->selectMode(ToolShelfId::kModeCamera);
    shelf_->selectTool(ToolShelfId::kTumble, -1, true);
    // What a workspace gave the panel before it was built.
    splitMenu_->selectItem(splitMode_);
    // Set directly rather than through setSplitMode, which would send the menu's command while the
    // panel is still being put together.
    multiView_->setLayout(splitMode_, false);
    // Has to follow buildViews, because setScene uses the four views without testing them.
    setScene(context.currentScene());
    assignCameras(splitMode_);
    multiView_->relayout();
    rebuildCameraMenu();
}

void Vell3DPanel::buildInside() {
    // multiView_ doubles as the mark of a built panel, so repeated calls from onSize and
    // refreshFromModel build the children once.
    if (multiView_ || nativeHandle() == nullptr) return;
    ovRect client;
    getClientRect(client);
    build(context_, this, client);
    layOutInside();
}

void Vell3DPanel::layOutChildren(int width, int height) {
    // Sizes can arrive before the children exist; buildInside lays them out once it has made them.
    if (!multiView_) return;
    shelf_->setBounds(ovRect(kShelfInset, kShelfInset, width, kShelfHeight));
    divider_->setBounds(ovRect(0, 40, width, 41));
    // In a low panel the bottom edge stops at the top one: a height of 50 would give 24, above the
    // top at 41, so the views get an empty rectangle and not an inverted one.
    multiView_->setBounds(ovRect(0, kViewsTop, width, std::max(kViewsTop, height - kControlRowHeight)));
    // The fixed and the following places meet at the limits, so the row does not jump: height 66
    // gives 66 - 21 = 45, the fixed row, and width 320 gives 320 - 105 = 215, the fixed button
    // position.
    const int y = height >= kLowestRowFollowingHeight ? height - 21 : kFixedRowY;
    const int x = width >= kNarrowestRowFollowingWidth ? width - 105 : kFixedRenderTestX;
    splitMenu_->setBounds(ovRect(5, y, 5 + kMenuWidth, y + kMenuHeight));
    gridMenu_->setBounds(ovRect(110, y, 110 + kMenuWidth, y + kMenuHeight));
    renderTestButton_->setBounds(ovRect(x, y, x + kMenuWidth, y + kMenuHeight));
    cameraMenu_->setBounds(ovRect(x, y, x + kMenuWidth, y + kMenuHeight));
    multiView_->refreshFromRenderer();
}

void Vell3DPanel::layOutInside() {
    ovRect client;
    getClientRect(client);
    layOutChildren(client.width(), client.height());
}

bool Vell3DPanel::onSize(ovEvent&) {
    buildInside();
    layOutInside();
    return true;
}

void Vell3DPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    // The window may have appeared since the last call, so this is a second chance to build; if
    // there is still none, setScene returns at once.
    buildInside();
    setScene(context_.currentScene());
}

void Vell3DPanel::onIdle() {
    // setScene records the scene it was given, so the idle check acts once per change and costs a
    // comparison otherwise.
    if (multiView_ && context_.currentScene() != shownScene_) setScene(context_.currentScene());
}

void Vell3DPanel::setScene(SceneX* scene) {
    if (!multiView_) return;
    // Recorded even when null, so that a closed document is not taken up again at every idle call.
    shownScene_ = scene;
    refreshGuidesFromScene();
    for (auto& view : views_) view->forgetScene();
    if (ovBackgroundChooser* chooser = backgroundChooser()) {
        chooser->setImage("", nullptr);
        // The chooser shows the scene's background colour.
        if (context_.scenes != nullptr) {
            const auto& colour = context_.scenes->renderSettings().background;
            chooser->setColor(static_cast<float>(colour[0]), static_cast<float>(colour[1]),
                              static_cast<float>(colour[2]));
        }
    }
    selectionChanged(0);
    rebuildCameraMenu();
    // Without a window there is no client area to measure, so the layout waits for the next
    // onSize.
    if (nativeHandle() != nullptr) layOutInside();
}

void setPreviewCameraClipRange(SceneX* scene, double nearClip, double farClip) {
    if (scene == nullptr) return;
    // Written as a negated comparison so that a NaN, which fails every comparison, also gets the
    // default.
    if (!(nearClip > 0)) nearClip = 0.1;
    if (!(farClip > 0)) farClip = 30000;
    // A near plane at or beyond the far one leaves no depth to draw.
    if (nearClip >= farClip) nearClip = farClip / 1000;
    // A name the scene lacks, or one that is not a Camera, is passed over; the scene's other
    // cameras keep their distances.
    for (const char* name : {"dflt_cam", "|CamAlt1", "|CamAlt2"})
        if (auto* camera = dynamic_cast<Camera*>(scene->findCamera(name))) camera->setClip(nearClip, farClip);
}
