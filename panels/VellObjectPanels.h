#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/AString.h"
#include "panels/VellPanelStandIn.h"
#include "panels/objects/VellObjectPanel.h"
#include "toolkit/ovEvent.h"
#include "views/ProfileViewState.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "views/SceneViewContext.h"
#include "views/VellViewSet.h"

class AnimTrack;
class NameRef;
class Object;
class SceneMember;
class ObjectXStyle;
class SceneX;
class ovCaption;
class ovFill;
class ovMenu;
class ovPictureButton;
class VellObjectListPanelUIState;
class VellLayerList;
class VellLayerListHost;
class VellSceneRenderer;
class VellSceneView;
class VellToolShelf;
struct RGBAColor;

// The object, drawing and material-split panels as far as the object manager reaches them:
// each keeps what it was last shown and notes every call in its call journal. Their own controls come with the
// panels themselves.

// "Object List": a small preview of the scene's animated objects under its shelf of camera tools, a splitter that
// sets the preview's height, the View Set buttons, and its layer list, one row per track of the track manager with
// the track's objects nested below, to the bottom. All are made with the panel's window.
class VellObjectListPanel : public VellPanelStandIn {
public:
    static constexpr int kListId = 3;
    // The View Set buttons' ids, one per set.
    static constexpr int kFirstViewSetId = 5;
    static constexpr int kViewSetCount = 8;
    static constexpr int kShelfId = 1;
    static constexpr int kPreviewId = 2;
    static constexpr const char* kPreviewCamera = "|ObjectPreviewCam";
    // The splitter's up-and-down cursor.
    static constexpr int kSplitterCursor = 364;
    // What a selection change asks of the panel: 1 repaints the preview only, 2 rebuilds the rows first, 3 also
    // frames the preview again while auto-fit is on; 0 is the plain update.
    static constexpr int kRepaintOnly = 1, kRowsChanged = 2, kGeometryChanged = 3;
    // The panel kind of the Object Drawing panel, which follows the list's full update.
    static constexpr int kObjectDrawingKind = 14;
    // The first event of a slider drag or a button press, which only marks the undo step.
    static constexpr int kChangeBegins = -12345;

    VellObjectListPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellObjectListPanel() override;
    // What the list's buttons and switches reach in the program; the panel keeps it.
    void setListHost(std::unique_ptr<VellLayerListHost> host);
    // What the preview works with: the document's scenes and, when it has one, the renderer (else the panel draws
    // through its own), and the 3D Preview's background colour when that panel is open. Given before the panel's
    // window exists; without it the panel has no preview.
    struct PreviewSetup {
        SceneViewContext view;
        std::function<bool(RGBAColor& colour)> previewBackground;
    };
    void setPreviewSetup(PreviewSetup setup);
    VellSceneView* preview() const { return preview_.get(); }
    VellToolShelf* shelf() const { return shelf_.get(); }
    // Null until the panel has its window.
    VellLayerList* layerList() const { return list_.get(); }

    // The rows again from the track manager's tracks; the selection is taken from the scene.
    void rebuildTrackRows();
    // The scene's object list follows the rows: their objects first, in row order.
    void syncSceneObjectOrder();
    // Every row goes, and the preview lets go of what it showed (the scene is being replaced).
    void removeAllRows();
    // Whether a row's member is gone; the rows are then built again.
    bool removeVanishedRows();
    // The rows' members in pre-order, as the views draw them.
    void collectRowMembers(DynArray<NameRef>& members) const;
    // The row that shows the object lists the object's direct children again (the Object Controls after a flag
    // rebuilt its members); a cluster's new sub-rows are hidden and its row collapsed.
    void rebuildObjectSubRows(Object* object);
    // The parenting choices of the Animation Controls: "No Parent" (1), "Camera" (2), then every object track's
    // row but the excluded track's with its sub-rows, from 3 on (a top-level group as a submenu). Returns the
    // member each item from 3 on stands for, in the items' order.
    static constexpr int kNoParentItem = 1, kCameraItem = 2, kFirstParentItem = 3;
    DynArray<SceneMember*> fillParentMenu(ovMenu* menu, const AnimTrack* excluded) const;
    // Whether a row (or sub-row) shows the object.
    bool listsObject(const SceneMember* object) const;
    // False when no row shows the object, else that row's visibility switch (on when it has none).
    bool isObjectShown(const SceneMember* object) const;
    // The timeline's tracks follow the rows' order (the render drivers, before they render).
    void syncTrackOrder();
    // A new frame: per-segment tracks may animate other objects now, so the rows are rebuilt at the next idle
    // pass.
    void onTimeChanged();
    bool rowsPending() const { return rowsPending_; }
    void onIdle() override;
    // The Group and Ungroup commands of the menus and keys, through the list; without a list nothing happens.
    void groupSelectedLayers();
    void ungroupSelectedLayers(bool recordUndo);

    // ---- View Sets: named display and lock states of every row, one set per button.
    // Stores the rows' states in the set; with ask, the user names the set first (cancelling stores nothing).
    void storeViewSet(int index, bool ask);
    // Gives every member the set still names its stored display and lock flags.
    void activateViewSet(int index);
    // Empties the set; with ask, only when the user agrees.
    void clearViewSet(int index, bool ask);
    // Each button on with its set's name in the tooltip while its set is stored, off otherwise.
    void updateViewSetButtons();
    const VellViewSet& viewSet(int index) const { return viewSets_[index]; }
    static bool isStored(const VellViewSet& set);
    ovPictureButton* viewSetButton(int index) const {
        return index < viewSetButtons_.count() ? viewSetButtons_[index] : nullptr;
    }

    // ---- the preview
    // Finds or makes the preview's camera in the scene at its standard view and lens, points the preview at it and
    // empties what the preview and the list show.
    void setupPreview(SceneX* scene);
    // Frames the preview's objects when forced, or when auto-fit is on.
    void fitPreview(bool force);
    // The names of the objects the preview was last told to show.
    const DynArray<AString>& shownObjectNames() const { return shownNames_; }
    // The preview's height as laid out (the height asked for, kept within what the panel's height leaves).
    int shownPreviewHeight() const;
    // Sets the height asked for and lays the panel out again.
    void setPreviewHeight(int height);
    bool draggingSplitter() const { return splitterDrag_; }

    // The interface state the workspace keeps; the sets travel by member name.
    void captureUIState(VellObjectListPanelUIState& state) const;
    void restoreUIState(const VellObjectListPanelUIState& state);
    int previewHeight() const { return previewHeight_; }

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;
    bool onSize(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    bool ensureList();
    void fitList();
    void makePreview();
    void ensurePreviewCamera();
    // The preview shows the scene's animated objects, in the 3D Preview's background and the shelf's shading.
    void refreshPreview();
    void makeViewSetButtons();
    void placeViewSetStrip(const ovRect& caption, const ovRect* buttons, const ovRect& line);
    void onViewSetButton(int index, const ovEvent& event);
    SceneX* currentScene() const;

    std::unique_ptr<VellLayerListHost> host_;
    PreviewSetup previewSetup_;
    bool hasPreviewSetup_ = false;
    std::unique_ptr<VellSceneRenderer> ownRenderer_;
    std::unique_ptr<VellToolShelf> shelf_;
    std::unique_ptr<VellSceneView> preview_;
    DynArray<AString> shownNames_;
    // The scene the preview was last set up for; only compared, never used.
    const SceneX* previewScene_ = nullptr;
    std::unique_ptr<VellLayerList> list_;
    DynArray<VellViewSet> viewSets_;
    std::unique_ptr<ovCaption> viewSetCaption_;
    std::unique_ptr<ovFill> viewSetLine_;
    DynArray<ovPictureButton*> viewSetButtons_;
    int previewHeight_ = 185;
    bool splitterDrag_ = false;
    int splitterOffset_ = 0;
    bool rowsPending_ = false;
};

// The panels with a profile view that shows a style.
class VellStyleViewPanel : public VellPanelStandIn {
public:
    using VellPanelStandIn::VellPanelStandIn;
    // Shows the style (null: none) in the panel's profile view.
    void setStyle(ObjectXStyle* style);
    ObjectXStyle* shownStyle() const { return view_.editedObject; }
    ProfileViewState& profileView() { return view_; }

private:
    ProfileViewState view_;
};

#include "panels/VellObjectEditorPanel.h"

// "Material Splits".
#include "panels/materials/VellProfilePanel.h"
