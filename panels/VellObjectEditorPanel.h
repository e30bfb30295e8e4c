#pragma once

#include <memory>

#include "panels/VellObjectPanels.h"
#include "views/SceneViewContext.h"

class ObjectXStyle;
class SceneX;
class VellMultiSceneView;
class VellObjectEditorPanelUIState;
class VellSceneViewProfile;
class VellSceneViewVector;
class VellToolShelf;

// "Object Drawing": the large outline canvas where the front faces of vector objects and the profiles of lathe
// objects are drawn, with the small bevel canvas as an inset in its lower right corner, under the panel's own
// tool shelf. Both canvases look through two cameras of the document scene. Until it is built with a view
// context the panel only keeps what the object manager shows it.
class VellObjectEditorPanel : public VellStyleViewPanel {
public:
    static constexpr const char* kCanvasCamera = "|VectorCanvasCam";
    static constexpr const char* kBevelCamera = "|VectorEdgeCam";
    static constexpr int kShelfLeft = 5, kShelfTop = 5, kShelfBottom = 72;
    static constexpr int kCanvasTop = 77;
    static constexpr int kInsetLayout = 5;
    static constexpr double kInsetLeft = 0.65, kInsetRight = 1.0, kInsetTop = 0.65, kInsetBottom = 1.0;
    static constexpr const char* kHintText = "This is where you draw vector paths\rto create 3D objects";
    static const char* const kHelpText;

    VellObjectEditorPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellObjectEditorPanel() override;

    // Makes the shelf, the multi-view and both canvases, selects the Arrow and prepares the cameras.
    void build(const SceneViewContext& context);
    bool built() const { return multiView_ != nullptr; }
    void layout();
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent&) override { return false; }

    // The two canvas cameras, created at the front view when the scene lacks them; the canvases are attached to
    // them when the panel is built.
    static void prepareCameras(SceneX* scene, VellObjectEditorPanel* panel);
    void refreshFromModel() override;
    void selectionChanged(int kind) override;
    void showStyleBevels(ObjectXStyle* style);
    void refreshSelection();
    void refreshBevels();
    void commitBevels();
    void pasteCurves();
    void clearCanvasObjects();
    // Refreshes the track rows and the profile view after a selection change.
    void refreshDrawing() { noteCall("refreshDrawing", 0); }

    void storeUIState(VellObjectEditorPanelUIState& state) const;
    void applyUIState(const VellObjectEditorPanelUIState& state);
    void clearBackgroundImage(VellObjectEditorPanelUIState& state) const;

    VellToolShelf* shelf() const { return shelf_.get(); }
    VellMultiSceneView* multiView() const { return multiView_.get(); }
    VellSceneViewVector* vectorCanvas() const { return vectorCanvas_.get(); }
    VellSceneViewProfile* bevelCanvas() const { return bevelCanvas_.get(); }

private:
    SceneX* documentScene() const;
    void attachCanvases(SceneX* scene);

    SceneViewContext context_;
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<VellMultiSceneView> multiView_;
    std::unique_ptr<VellSceneViewVector> vectorCanvas_;
    std::unique_ptr<VellSceneViewProfile> bevelCanvas_;
    int viewQuality_ = 2;
    int colorScheme_ = 2;
    double selectedOpacity_ = 0.75, unselectedOpacity_ = 0.25;
};
