#pragma once

#include <functional>
#include <memory>

#include "foundation/AString.h"
#include "panels/VellPanelStandIn.h"
#include "toolkit/ovRect.h"
#include "views/SceneViewContext.h"

class SceneX;
class ovWindow;
class VellMultiSceneView;
class VellSceneRenderer;
class VellSceneView;
class VellToolShelf;

// The 3D Preview panel: its view layout, the positions of its two view dividers and the camera
// shown in each view, which workspaces keep with their layout. Once built into a window it holds
// a tool shelf over one multi-view of four scene views with their camera bars, laid out as kept,
// and the views show the document's current scene.
class Vell3DPanel : public VellPanelStandIn {
public:
    enum ViewType { kOne = 1, kTwoVertical = 2, kTwoHorizontal = 3, kFour = 4 };
    static constexpr int kViewCount = 4;
    static constexpr int kShelfHeight = 36;
    // Where the children stand in the panel's client area.
    static constexpr int kShelfInset = 5;
    static constexpr int kViewsTop = 41;
    static constexpr int kControlRowHeight = 26;

    // A panel that only keeps the layout, with no window of its own.
    Vell3DPanel();
    // The workspace's panel of kind 1: it builds its shelf and views inside itself once its window exists.
    // Without a renderer in the context the panel draws through one of its own.
    Vell3DPanel(const ovRect& bounds, ovWindow* parent, const char* title, const SceneViewContext& context);
    ~Vell3DPanel() override;

    int viewType() const { return viewType_; }
    double horizontalSplit() const;
    double verticalSplit() const;
    // View 1 to 4; other views have no camera.
    AString cameraName(int view) const;
    // Takes over a workspace's layout of the views and refreshes.
    void setViews(int viewType, double horizontalSplit, double verticalSplit, const AString cameras[4]);

    // Makes the shelf, the four views and the multi-view inside the parent's rectangle.
    void build(const SceneViewContext& context, ovWindow* parent, const ovRect& rect);
    VellToolShelf* shelf() const { return shelf_.get(); }
    VellMultiSceneView* multiView() const { return multiView_.get(); }
    VellSceneView* view(int index) const;
    // The first view that looks through "dflt_cam", or null.
    VellSceneView* mainCameraView() const;

    bool onSize(ovEvent& event) override;
    // The views take the scene manager's current scene, or none without a scene manager.
    void refreshFromModel() override;
    void selectionChanged(int mode) override;
    // Render Test (command 6): the main camera's view gets a still picture of the final render, rendered
    // through the Output panel that the hook reaches; nothing without a hook.
    static constexpr int kRenderTestCommand = 6;
    void setRenderTest(std::function<void(VellSceneView*)> renderTest) { renderTest_ = std::move(renderTest); }
    bool onCommand(ovEvent& event) override;
    // A document opened or closed since the views last took their scene: they take the current one.
    void onIdle() override;
    using VellPanelStandIn::selectionChanged;
    // Every view forgets what it drew of the previous scene and follows this one; the layout is applied again.
    void setScene(SceneX* scene);
    // The views let go of every member of the scene they drew (the members the Object List's rows lent them too),
    // for a scene about to go.
    void releaseSceneReferences();

private:
    std::function<void(VellSceneView*)> renderTest_;
    void applyLayout();
    // Builds the children inside the panel once the panel's window exists.
    void buildInside();
    void layOutChildren();
    void followScene(SceneX* scene);

    SceneViewContext context_;
    // The scene the views last took; only compared, never used.
    const SceneX* shownScene_ = nullptr;
    std::unique_ptr<VellSceneRenderer> ownRenderer_;
    int viewType_ = kOne;
    double horizontalSplit_ = 0.5;
    double verticalSplit_ = 0.5;
    AString cameras_[4];
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<VellSceneView> views_[kViewCount];
    std::unique_ptr<VellMultiSceneView> multiView_;
};
