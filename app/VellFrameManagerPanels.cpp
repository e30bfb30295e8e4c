// VellFrameManager: the set-up window's life, its place on the screen and its panels.
#include "app/VellFrameManager.h"

#include <algorithm>

#include "app/ObjectPanels.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameWindow.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellPanelStandIn.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "shading/MaterialX.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameTreeNode.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovUIState.h"
#include "panels/Vell3DPanelUIState.h"
#include "panels/VellObjectPanels.h"
#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "panels/materials/VellMaterialPanel.h"
#include "panels/materials/VellMaterialPanelUIState.h"
#include "panels/materials/VellSwatchBinPanel.h"
#include "panels/materials/VellSwatchBinUIState.h"

namespace {

namespace kinds = setup_panels;

// Builds, shows, measures and takes down the set-up window with its panels. buildPanels scales the
// remembered place to the screen, makes the window, makes a hidden panel for each kind that has a
// menu position, and then applies the remembered layout, which decides what is seen. The window's
// frames refer to panels that this class owns in panels_, while states_ outlives them and carries
// their interface state from one window to the next. storePanelStates and loadPanelStates move
// that state out of and into the live panels. destroyPanels must run before buildPanels can make
// another window.
constexpr int kSmallestWindow = 100;
constexpr int kFarthestWindow = 10000;
constexpr int kDefaultInset = 25;
constexpr int kDefaultWidthMargin = 175;
constexpr int kDefaultHeightMargin = 200;

// A scaled pixel value, kept well inside the integers whatever a file claimed.
int toPixels(double value) {
    // Converting a double outside the range of int is undefined, so the value is clamped first.
    // The limit also leaves room to add a position and a size: 1e7 + 1e7 still fits.
    constexpr double kLimit = 1e7;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// One negative value condemns the whole location; callers then use zeros for all of it.
bool anyNegative(const VellFrameManager::PanelLocation& p) {
    return p.x < 0 || p.y < 0 || p.width < 0 || p.height < 0;
}

} // namespace

void VellFrameManager::buildPanels(bool plugInBar) {
    // SM_CXSCREEN and SM_CYSCREEN give the size of the primary screen in pixels.
    buildPanels(plugInBar, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void VellFrameManager::placeWindow(int screenWidth, int screenHeight) {
    // A place measured on a screen 1600 wide and opened on one 2400 wide is scaled by 1.5, so an x
    // of 100 becomes 150. A screen size that was never measured gives a factor of 1.
    const double sx = measuredWidth_ > 0 ? static_cast<double>(screenWidth) / measuredWidth_ : 1.0;
    const double sy = measuredHeight_ > 0 ? static_cast<double>(screenHeight) / measuredHeight_ : 1.0;
    const WindowLocation& l = location_;
    // A width or height of 99 fails the test and 100 passes. The 0 that the layout reader stores
    // for an overflowing size is caught here too.
    if (l.width < kSmallestWindow || l.height < kSmallestWindow || l.x < -kFarthestWindow || l.x > kFarthestWindow ||
        l.y < -kFarthestWindow || l.y > kFarthestWindow)
        location_ = {kDefaultInset, kDefaultInset, screenWidth - kDefaultWidthMargin,
                     screenHeight - kDefaultHeightMargin};
    location_.x = toPixels(location_.x * sx);
    // The top is kept from going above the screen, where the title bar would be out of reach. The
    // left may stay negative, as it can on a monitor to the left of the primary one.
    location_.y = std::max(0, toPixels(location_.y * sy));
    location_.width = toPixels(location_.width * sx);
    location_.height = toPixels(location_.height * sy);
    // The location now belongs to this screen. Without this, the next call would scale it a second
    // time.
    measuredWidth_ = screenWidth;
    measuredHeight_ = screenHeight;
}

void VellFrameManager::buildPanels(bool plugInBar, int screenWidth, int screenHeight) {
    // There is one set-up window at a time; a second call leaves the open one as it is.
    if (setupWindow_ != nullptr) return;
    placeWindow(screenWidth, screenHeight);
    const WindowLocation& l = location_;
    setupWindow_ =
        new VellFrameWindow(ovRect(l.x, l.y, l.x + l.width, l.y + l.height), nullptr, kUntitled, plugInBar,
                            ovWindowOptions{.initiallyVisible = false, .popup = true, .resizable = true}, nullptr);
    plugInBar_ = plugInBar;
    setupWindow_->setHost(this);
    setupWindow_->setFrameManager(this);
    // setSetupActions just stores the pointer and it is handed over here, so it has to be called
    // before the panels are built.
    setupWindow_->setActions(actions_);
    frameWindow_ = setupWindow_;
    // A slot whose tree has no name or no root holds nothing to apply. It is freed and set to
    // null, the mark of an empty slot.
    for (ovFrameTree*& slot : buttons_)
        if (slot != nullptr && (slot->name()[0] == 0 || slot->root() == nullptr)) {
            delete slot;
            slot = nullptr;
        }
    if (plugInBar) {
        setupWindow_->setupTopBar(&VellFrameManager::buildSetupMenuBar);
        // The position is set before the call because rebuildWindowMenu returns at once while it
        // is negative.
        windowMenuPosition_ = 4;
        rebuildWindowMenu();
    } else {
        windowMenuPosition_ = -1;
    }
    setupWindow_->rebuildWorkspaceMenu();
    // Kinds without a menu position get no panel, so their entries in panels_ stay null and code
    // that walks the array has to test for that.
    for (int kind = 0; kind < kPanelCount; ++kind)
        if (kinds::menuPositionOfPanelKind(kind) >= 0) createPanel(kind);
    // Comes after the panels are made, since the layout names them by kind.
    applyRememberedLayout();
}

void VellFrameManager::createPanel(int kind) {
    // The result is dereferenced unchecked: buildPanels calls this just for kinds that have a
    // place in the menu.
    const SetupPanelKind& info = *kinds::kindInfo(kind);
    auto* frame = new ovPanel(ovRect(0, 0, 0, 0), setupWindow_->holder(), info.title, kind);
    VellPanelStandIn* child = createPanelChild(kind, frame, info.title, info.panelClass);
    // The 3D Preview is also kept under its own type, which spares storePanelStates and
    // loadPanelStates the search for it.
    if (auto* preview = dynamic_cast<Vell3DPanel*>(child)) set3DPanel(preview);
    child->create();
    child->setContentWidth(info.width, false);
    child->setContentHeight(info.height, false);
    const PanelLocation& p = panelLocations_[kind];
    if (anyNegative(p))
        frame->setFrameFractions(0, 0, 0, 0);
    else
        frame->setFrameFractions(p.x, p.y, p.x + p.width, p.y + p.height);
    // Panels start hidden; applying the layout at the end of buildPanels brings up those it lists.
    frame->hide();
    frame->setChild(child);
    frame->setScrollable(info.scrollsHorizontally, info.scrollsVertically);
    panels_[kind] = frame;
}

void VellFrameManager::applyRememberedLayout() {
    if (frameWindow_ == nullptr) return;
    // Reached at a first start and after a damaged layout was dropped. The tree made here is kept
    // as the remembered one, so later calls reuse it.
    if (currentLayout_ == nullptr) {
        auto* fresh = new ovFrameTree;
        fresh->setName("Current");
        fresh->buildDefault(kPanelCount, frameWindow_->rootRect(), nullptr);
        fresh->root()->splitAmount = 0;
        // The Output and Forces panels are opened from the Panel menu only.
        DynArray<int32_t>& listed = fresh->root()->panelKinds;
        // Runs backwards because removeAt moves the later entries down: going forwards, Forces
        // directly after Output would be skipped.
        for (int i = listed.count() - 1; i >= 0; --i)
            if (listed[i] == kinds::kOutput || listed[i] == kinds::kForces) listed.removeAt(i, 1);
        currentLayout_ = fresh;
    }
    frameWindow_->applyLayout(*currentLayout_);
    frameWindow_->layoutFrames();
}

void VellFrameManager::showFrameWindow() {
    if (setupWindow_ == nullptr) return;
    // The preferences are saved each time the window is about to be shown; without a scene manager
    // this step is left out.
    if (scenes_ != nullptr) scenes_->savePrefs();
    // The frames are laid out while the window is still hidden, so that it appears with them in
    // place.
    setupWindow_->layoutFrames();
    setupWindow_->show();
    setupWindow_->redrawNow(true);
}

void VellFrameManager::hideFrameWindow() {
    if (setupWindow_ != nullptr) setupWindow_->hide();
}

void VellFrameManager::destroyPanels() {
    if (setupWindow_ == nullptr) return;
    // The next set-up window shows the material the Material Editor showed.
    if (VellMaterialPanel* editor = openMaterialEditor(); editor != nullptr && scenes_ != nullptr)
        if (MaterialX* shown = editor->currentMaterial()) scenes_->setEditorMaterialName(shown->name());
    // Has to run while the panels still exist, since it reads from them. The records stay in
    // states_ after the panels are gone.
    storePanelStates();
    // A zoom still in force is forgotten; its saved layout is not put back.
    delete zoomLayout_;
    zoomLayout_ = nullptr;
    // The window goes first: its frames only point at the panels.
    delete setupWindow_;
    setupWindow_ = nullptr;
    frameWindow_ = nullptr;
    // The 3D Preview goes with its frame.
    preview3D_ = nullptr;
    for (ovPanel*& panel : panels_) {
        delete panel;
        panel = nullptr;
    }
}

void VellFrameManager::rememberWindowLocation(const WindowLocation* location) {
    if (location != nullptr) {
        location_ = *location;
        return;
    }
    // Without a native window there is nothing to measure, and the old location is kept; the same
    // goes for a failed GetWindowRect.
    if (setupWindow_ == nullptr || setupWindow_->nativeHandle() == nullptr) return;
    RECT outer{};
    if (!GetWindowRect(setupWindow_->nativeHandle(), &outer)) return;
    ovRect client;
    setupWindow_->getClientRect(client);
    // The position comes from the outer rectangle and the size from the client area. With an outer
    // corner at 100, 80, a frame of 4 and a caption of 23, the stored position is 102, 103.
    location_ = {static_cast<int>(outer.left) + GetSystemMetrics(SM_CXFRAME) / 2,
                 static_cast<int>(outer.top) + GetSystemMetrics(SM_CYCAPTION), client.width(), client.height()};
}

void VellFrameManager::applyWindowLocation() {
    if (setupWindow_ == nullptr || setupWindow_->nativeHandle() == nullptr) return;
    MoveWindow(setupWindow_->nativeHandle(), location_.x, location_.y, location_.width, location_.height, TRUE);
}

const VellFrameManager::PanelLocation& VellFrameManager::panelLocation(int kind) const {
    // Static, so that the reference returned for a kind out of range stays valid after the call.
    static const PanelLocation none{0, 0, 0, 0};
    return kind >= 0 && kind < kPanelCount ? panelLocations_[kind] : none;
}

void VellFrameManager::setPanelLocation(int kind, const PanelLocation& location) {
    if (kind < 0 || kind >= kPanelCount) return;
    // A location of 0.2, 0.1, -0.5, 0.4 is stored as four zeros, not with the one bad value
    // corrected.
    panelLocations_[kind] = anyNegative(location) ? PanelLocation{0, 0, 0, 0} : location;
}

bool VellFrameManager::isPanelShown(int kind) const {
    ovPanel* panel = panelOfKind(kind, true);
    // A panel that lies behind another one in its frame counts as shown: findPanel reports that
    // separately, through its second argument, which is not asked for here.
    return panel != nullptr && frameWindow_ != nullptr && frameWindow_->findPanel(panel, nullptr);
}

void VellFrameManager::togglePanel(int kind) {
    ovPanel* panel = panelOfKind(kind, true);
    if (panel == nullptr || frameWindow_ == nullptr) return;
    bool inFront = false;
    // Three states lead to three actions. A panel behind another comes to the front at the first
    // call and goes at the second; a hidden one is reopened.
    if (!frameWindow_->findPanel(panel, &inFront))
        frameWindow_->reopenPanel(panel);
    else if (!inFront)
        frameWindow_->selectPanel(panel);
    else
        frameWindow_->removePanel(panel);
    frameWindow_->layoutFrames();
}

void VellFrameManager::togglePanelSimple(int kind) {
    ovPanel* panel = panelOfKind(kind, true);
    if (panel == nullptr || frameWindow_ == nullptr) return;
    bool inFront = false;
    if (!frameWindow_->findPanel(panel, &inFront))
        frameWindow_->reopenPanel(panel);
    else if (inFront)
        frameWindow_->removePanel(panel);
    frameWindow_->layoutFrames();
}

void VellFrameManager::refreshPanels(bool reloadStates) {
    for (int kind = 0; kind < kPanelCount; ++kind) {
        ovPanelChild* child = panels_[kind] != nullptr ? panels_[kind]->child() : nullptr;
        if (child == nullptr) continue;
        child->refreshFromModel();
    }
    // The records are applied after all panels have refreshed, so the refresh cannot overwrite
    // what they restore.
    if (reloadStates) loadPanelStates();
}

VellMaterialPanel* VellFrameManager::openMaterialEditor() const {
    constexpr int kind = setup_panels::kMaterialEditor;
    ovPanelChild* child = panels_[kind] != nullptr ? panels_[kind]->child() : nullptr;
    // The cast gives null for a missing child and also for a child of another class.
    return dynamic_cast<VellMaterialPanel*>(child);
}

// The panels that keep an interface state fill their records before they are written; the stand-ins' records are
// written as they are.
void VellFrameManager::storePanelStates() {
    // A record is filled when both it and its panel exist with the expected class. dynamic_cast
    // turns a null or a different class into null, so each pair needs just one test.
    auto* preview = dynamic_cast<Vell3DPanelUIState*>(states_[k3DPreviewKind]);
    if (preview3D_ != nullptr && preview != nullptr) preview3D_->storeUIState(*preview);
    auto* material = dynamic_cast<VellMaterialPanelUIState*>(states_[setup_panels::kMaterialEditor]);
    if (VellMaterialPanel* editor = openMaterialEditor(); editor != nullptr && material != nullptr)
        editor->captureUIState(*material);
    // Swatch bins are found by class and not by kind, so a further kind of bin is covered without
    // a change here.
    for (int kind = 0; kind < kPanelCount; ++kind) {
        auto* bin = dynamic_cast<VellSwatchBinPanel*>(panels_[kind] != nullptr ? panels_[kind]->child() : nullptr);
        auto* state = dynamic_cast<VellSwatchBinUIState*>(states_[kind]);
        if (bin != nullptr && state != nullptr) bin->captureUIState(*state);
    }
    auto* listState = dynamic_cast<VellObjectListPanelUIState*>(states_[setup_panels::kObjectList]);
    if (auto* list = dynamic_cast<VellObjectListPanel*>(findPanel(setup_panels::kObjectList));
        list != nullptr && listState != nullptr)
        list->captureUIState(*listState);
}

// The mirror of storePanelStates: a panel added to one of them has to be added to the other, or
// its state is lost on the way.
void VellFrameManager::loadPanelStates() {
    auto* preview = dynamic_cast<Vell3DPanelUIState*>(states_[k3DPreviewKind]);
    if (preview3D_ != nullptr && preview != nullptr) preview3D_->applyUIState(*preview);
    auto* material = dynamic_cast<VellMaterialPanelUIState*>(states_[setup_panels::kMaterialEditor]);
    if (VellMaterialPanel* editor = openMaterialEditor(); editor != nullptr && material != nullptr)
        editor->restoreUIState(*material);
    for (int kind = 0; kind < kPanelCount; ++kind) {
        auto* bin = dynamic_cast<VellSwatchBinPanel*>(panels_[kind] != nullptr ? panels_[kind]->child() : nullptr);
        auto* state = dynamic_cast<VellSwatchBinUIState*>(states_[kind]);
        if (bin != nullptr && state != nullptr) {
            bin->restoreUIState(*state);
            // The bin is rebuilt after its state is restored, so that its contents follow the
            // restored values.
            bin->rebuildBin(true, false);
        }
    }
    auto* listState = dynamic_cast<VellObjectListPanelUIState*>(states_[setup_panels::kObjectList]);
    if (auto* list = dynamic_cast<VellObjectListPanel*>(findPanel(setup_panels::kObjectList));
        list != nullptr && listState != nullptr)
        list->restoreUIState(*listState);
}

ovUIState* VellFrameManager::stateRecord(int kind) const {
    // The null for a kind out of range or without a record is what the layout block's reader tests
    // before comparing names.
    return kind >= 0 && kind < kPanelCount ? states_[kind] : nullptr;
}

void VellFrameManager::toggleZoom(const ovPoint& point) {
    if (frameWindow_ == nullptr) return;
    // A saved layout doubles as the mark of being zoomed. The point plays no part in zooming back,
    // so the key works from anywhere.
    if (zoomLayout_ != nullptr) {
        frameWindow_->applyLayout(*zoomLayout_);
        delete zoomLayout_;
        zoomLayout_ = nullptr;
        frameWindow_->layoutFrames();
        return;
    }
    ovFrameTreeNode* node = frameWindow_->tree()->nodeAt(point);
    // A point outside the frames gives no node, and a node that is split further is not a single
    // frame; in both cases the layout is left alone.
    if (node == nullptr || !node->isLeaf()) return;
    // The live layout is copied, at a scale of 1, before the zoomed one replaces it; this copy is
    // what the next call puts back.
    zoomLayout_ = ovFrameTree::copyScaled(*frameWindow_->tree(), 1, 1, frameWindow_->rootRect());
    // Also built before applyLayout, because node belongs to the live tree that the call replaces.
    ovFrameTree* zoomed = ovFrameTree::fromLeaf(*node, frameWindow_->rootRect());
    frameWindow_->applyLayout(*zoomed);
    // The zoomed tree is temporary: applyLayout must not hold on to the tree it is given, and the
    // branch above relies on the same.
    delete zoomed;
    frameWindow_->layoutFrames();
}
