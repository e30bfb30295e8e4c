#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/AString.h"
#include "panels/VellPanelStandIn.h"
#include "toolkit/ovRect.h"
#include "views/SceneViewContext.h"

class SceneX;
class ovBackgroundChooser;
class ovButton;
class ovFill;
class ovMenu;
class ovWindow;
class Vell3DPanelUIState;
class VellMultiSceneView;
class VellSceneRenderer;
class VellSceneView;
class VellToolShelf;

// What the 3D Preview reaches beyond its scene: other panels and the program's managers. Every hook may be empty
// (a panel outside the program); the step it stands for is then skipped, as for a closed panel.
struct Vell3DPanelHooks {
    // Render Test: renders the view's camera once at final quality into the view; false while the Output panel is
    // closed (nothing was rendered).
    std::function<bool(VellSceneView* view)> renderTest;
    // The Light Editor's current light, or -1 while that panel is closed.
    std::function<int()> lightEditorLight;
    // The open Object List panel repaints its preview; nothing while it is closed.
    std::function<void()> objectListChanged;
    std::function<bool()> compCameraLocked;
    std::function<void(bool on)> setFlagSimulation;
    // Called before the scene's background picture or colour changes, so that the change is one undo step.
    std::function<void()> backgroundWillChange;
};

// The 3D Preview panel: a tool shelf over one multi-view that shows one, two or four of its four scene views, a
// split menu, a menu of overlay grids and Render Test. It remembers the camera of every view in every split layout
// and hands its whole state to and from its workspace record. Built inside its window once that exists; until
// then it keeps what a workspace gives it.
class Vell3DPanel : public VellPanelStandIn {
public:
    enum SplitMode { kOne = 1, kTwoVertical = 2, kTwoHorizontal = 3, kFour = 4 };
    static constexpr int kViewCount = 4;
    static constexpr int kLayoutCameraCount = 9;
    // Control ids; the render-test button and the camera menu share theirs.
    static constexpr int kShelfId = 1, kSplitMenuId = 3, kGridMenuId = 4, kRenderTestCommand = 6, kMultiViewId = 7;
    static constexpr int kFirstViewId = 8;
    // The grid menu's items: Floor, Alpha Checkers, a separator, then the six guides.
    static constexpr int kFirstGridItem = 10003;
    static constexpr int kGridSeparatorPosition = 2;
    static constexpr int kGridItemCount = 9;
    // Where the children stand in the panel's client area.
    static constexpr int kShelfHeight = 36;
    static constexpr int kShelfInset = 5;
    static constexpr int kViewsTop = 41;
    static constexpr int kControlRowHeight = 26;

    // A panel that only keeps the layout, with no window of its own.
    Vell3DPanel();
    // The workspace's panel of kind 1: it builds its shelf and views inside itself once its window exists.
    // Without a renderer in the context the panel draws through one of its own.
    Vell3DPanel(const ovRect& bounds, ovWindow* parent, const char* title, const SceneViewContext& context);
    ~Vell3DPanel() override;

    void setHooks(Vell3DPanelHooks hooks) { hooks_ = std::move(hooks); }

    // ---- what workspaces keep ----
    // The split menu's current layout (1-4); -1 once built with a menu without items.
    int splitMode() const;
    // Chooses the layout as the user would in the split menu.
    void setSplitMode(int mode);
    double horizontalSplit() const;
    double verticalSplit() const;
    void setHorizontalSplit(double fraction);
    void setVerticalSplit(double fraction);
    // The camera view i (0-3) looks through.
    AString viewCameraName(int view) const;
    // Only a view the current layout shows changes.
    void setViewCamera(int view, const char* name);
    // The nine per-layout cameras, in the order single, two vertical (2), two horizontal (2), four (4).
    const std::string& layoutCamera(int slot) const { return layoutCameras_[slot]; }
    void setLayoutCamera(int slot, const char* name);

    // ---- the built panel ----
    VellToolShelf* shelf() const { return shelf_.get(); }
    VellMultiSceneView* multiView() const { return multiView_.get(); }
    VellSceneView* view(int index) const;
    ovMenu* splitMenu() const { return splitMenu_.get(); }
    ovMenu* gridMenu() const { return gridMenu_.get(); }
    ovMenu* cameraMenu() const { return cameraMenu_.get(); }
    ovButton* renderTestButton() const { return renderTestButton_.get(); }
    ovBackgroundChooser* backgroundChooser() const;
    // The first view that looks through "dflt_cam", or null.
    VellSceneView* mainCameraView() const;

    void rebuildCameraMenu();
    // Every view's light manipulator turns the scene light of that index (0 when out of range).
    void retargetLightManipulators(int lightIndex);
    // Every view shows the live preview again instead of a rendered picture.
    void endPictureMode();

    // ---- workspace records ----
    void storeUIState(Vell3DPanelUIState& state);
    void applyUIState(Vell3DPanelUIState& state);
    void applyUIStateToScene(const Vell3DPanelUIState& state);
    void resetUIState(Vell3DPanelUIState& state);

    bool onSize(ovEvent& event) override;
    // The views take the scene manager's current scene, or none without a scene manager.
    void refreshFromModel() override;
    void selectionChanged(int mode) override;
    using VellPanelStandIn::selectionChanged;
    bool onCommand(ovEvent& event) override;
    // A document opened or closed since the views last took their scene: they take the current one.
    void onIdle() override;
    // Every view forgets what it drew of the previous scene and follows this one; the layout is applied again.
    void setScene(SceneX* scene);

    // Makes the shelf, the menus, the four views and the multi-view inside the parent.
    void build(const SceneViewContext& context, ovWindow* parent, const ovRect& rect);

private:
    void buildShelf(ovWindow* parent, const ovRect& rect);
    void buildControls(ovWindow* parent);
    void buildViews(const SceneViewContext& context);
    // Builds the children inside the panel once the panel's window exists.
    void buildInside();
    void layOutChildren(int width, int height);
    void layOutInside();

    // The shown views' cameras into the current layout's slots, and the layout's slots into its views.
    void storeCameras();
    void assignCameras(int layout);
    bool showsView(int view) const;

    void onShelfChanged();
    void onSplitChosen(int mode);
    void onGridChosen();
    void onRenderTest();
    // The scene's floor and guide settings reach the views.
    void refreshGuidesFromScene();
    void pushBackgroundFromChooser();

    SceneViewContext context_;
    Vell3DPanelHooks hooks_;
    // The scene the views last took; only compared, never used.
    const SceneX* shownScene_ = nullptr;
    std::unique_ptr<VellSceneRenderer> ownRenderer_;
    // What the panel keeps before it is built.
    // The program opens on the single view, as its sessions and the workspaces written before it expect.
    int splitMode_ = kOne;
    double horizontalSplit_ = 0.5;
    double verticalSplit_ = 0.5;
    std::string layoutCameras_[kLayoutCameraCount];
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<ovFill> divider_;
    std::unique_ptr<VellSceneView> views_[kViewCount];
    std::unique_ptr<VellMultiSceneView> multiView_;
    std::unique_ptr<ovMenu> splitMenu_;
    std::unique_ptr<ovMenu> gridMenu_;
    std::unique_ptr<ovButton> renderTestButton_;
    std::unique_ptr<ovMenu> cameraMenu_;
};

// The chooser's colour, or the scene's where the chooser only rounded it.
std::array<double, 3> chosenBackground(const ovBackgroundChooser& chooser, const std::array<double, 3>& scene);

// The clipping distances of the scene's main and user cameras; a near of 0 or less is 0.1, a far of 0 or less
// 30000, and a near not below the far a thousandth of the far. Nothing without a scene.
void setPreviewCameraClipRange(SceneX* scene, double nearClip, double farClip);
