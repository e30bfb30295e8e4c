#pragma once

#include <memory>

#include "panels/VellObjectPanels.h"
#include "views/SceneViewContext.h"
#include "views/VectorToolState.h"
#include "views/VellSceneViewProfile.h"

class ObjectXStyle;
class SceneX;
class VellMultiSceneView;
class VellObjectEditorPanelUIState;
class VellSceneRenderer;
class VellSceneViewVector;
class VellToolShelf;

// "Object Drawing": the large outline canvas where the front faces of vector objects and the profiles of lathe
// objects are drawn, with the small bevel canvas as an inset in its lower right corner, under the panel's own
// tool shelf. Both canvases look through two cameras of the document scene. Until it is built with a view
// context the panel only keeps what the object manager shows it.
class VellObjectEditorPanel : public VellStyleViewPanel {
public:
    // What the canvases ask of the application: the bevel canvas's library, menus and paste offset, and the
    // drawing tools' object creation. Given to the canvases when the panel is built.
    struct CanvasHooks {
        BevelViewHooks bevel;
        VectorToolHooks tools;
        VectorViewHooks vector;
    };

    static constexpr const char* kCanvasCamera = "|VectorCanvasCam";
    static constexpr const char* kBevelCamera = "|VectorEdgeCam";
    static constexpr int kShelfLeft = 5, kShelfTop = 5, kShelfBottom = 72;
    static constexpr int kCanvasTop = 77;
    static constexpr int kInsetLayout = 5;
    static constexpr double kInsetLeft = 0.65, kInsetRight = 1.0, kInsetTop = 0.65, kInsetBottom = 1.0;
    static constexpr const char* kHintText = "This is where you draw vector paths\rto create 3D objects";
    static const char* const kHelpText;

    VellObjectEditorPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    // The workspace's panel of kind 14: it builds itself with the context and hooks once its window exists, and
    // follows the document's current scene. Without a renderer in the context the panel draws through its own.
    VellObjectEditorPanel(const ovRect& bounds, ovWindow* parent, const char* title, const SceneViewContext& context,
                          const CanvasHooks& hooks);
    ~VellObjectEditorPanel() override;

    // Makes the shelf, the multi-view and both canvases, selects the Arrow and prepares the cameras.
    void build(const SceneViewContext& context);
    bool built() const { return multiView_ != nullptr; }
    void layout();
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent&) override { return false; }
    // A document opened or closed since the canvases last took their scene: they take the current one.
    void onIdle() override;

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
    // Builds the children inside the panel once the panel's window exists (the workspace's panel only).
    void buildInside();

    SceneViewContext context_;
    CanvasHooks hooks_;
    bool buildsInside_ = false;
    // The scene the canvases last took; only compared, never used.
    const SceneX* shownScene_ = nullptr;
    std::unique_ptr<VellSceneRenderer> ownRenderer_;
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<VellMultiSceneView> multiView_;
    std::unique_ptr<VellSceneViewVector> vectorCanvas_;
    std::unique_ptr<VellSceneViewProfile> bevelCanvas_;
    int viewQuality_ = 2;
    int colorScheme_ = 2;
    double selectedOpacity_ = 0.75, unselectedOpacity_ = 0.25;
};
