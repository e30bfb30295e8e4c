#pragma once

#include <memory>

#include "foundation/AString.h"
#include "toolkit/ovRect.h"

class ovWindow;
class VellMultiSceneView;
class VellSceneView;
class VellToolShelf;
struct SceneViewContext;

// The 3D Preview panel: its view layout, the positions of its two view dividers and the camera
// shown in each view, which workspaces keep with their layout. Once built into a window it holds
// a tool shelf over one multi-view of four scene views with their camera bars, laid out as kept.
class Vell3DPanel {
public:
    enum ViewType { kOne = 1, kTwoVertical = 2, kTwoHorizontal = 3, kFour = 4 };
    static constexpr int kViewCount = 4;
    static constexpr int kShelfHeight = 36;

    Vell3DPanel();
    ~Vell3DPanel();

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

private:
    void applyLayout();

    int viewType_ = kOne;
    double horizontalSplit_ = 0.5;
    double verticalSplit_ = 0.5;
    AString cameras_[4];
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<VellSceneView> views_[kViewCount];
    std::unique_ptr<VellMultiSceneView> multiView_;
};
