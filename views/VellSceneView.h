// One interactive OpenGL window onto the current scene, seen through one named camera of it. The view does not
// draw the scene itself: it keeps a display state in step with its camera, its size and its owner's switches,
// and every paint hands a copy of that state to the renderer, which draws straight into the view's context.
// Paints happen only on the idle repaint walk; a paint reached while another scene view paints draws nothing.
// The view never owns the scene: cameras, image maps and objects are looked up in the current scene when used.
#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/RGBAColor.h"
#include "foundation/Vector3.h"
#include "render/gl/ViewDisplayState.h"
#include "toolkit/ovDropTarget.h"
#include "toolkit/ovGLWindow.h"
#include "views/SceneViewBevelSwitches.h"
#include "views/SceneViewContext.h"
#include "views/SceneViewInput.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class Camera;
class DAGNode;
class Object;
class Profile;
class ovPicture;
class SceneMember;
class SceneX;
class VellToolShelf;
class ViewManipulator;
class ovControl;

class VellSceneView : public ovGLWindow, public ovDropTarget {
public:
    enum LineColorScheme { kMedium = 1, kLight = 2, kDark = 3 };
    static constexpr const char* kMainCameraName = "dflt_cam";
    static constexpr const char* kBackgroundMapSuffix = "_BKGDIMG";

    VellSceneView(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent, int controlId,
                  const char* cameraName, bool createContextNow);
    ~VellSceneView() override;

    const char* className() const override { return "VellSceneView"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent&) override { return false; }
    // Ignored in picture mode; otherwise the view becomes the active one and is drawn again.
    void onMouseEnter(void* arg) override;
    // The view is no longer the active one and is drawn again.
    void onFocusLost() override;

    // ---- camera ----
    virtual void setCameraName(SceneX* scene, const char* name);
    // Slots 1-9: "dflt_cam", "|CamAlt1", "|CamAlt2", "|CamFront", "|CamBack", "|CamLeft", "|CamRight", "|CamTop",
    // "|CamBottom"; slot 1 also shows the main camera's marks and the output frame. Answers the slot.
    int setCameraSlot(int slot);
    void refreshCameraTools();
    const char* cameraName() const { return cameraName_.c_str(); }
    DAGNode* cameraMember() const;
    bool showsMainCameraName() const { return cameraName_ == kMainCameraName; }
    bool showsMainCamera() const { return showsMainCamera_; }
    bool mainCameraView() const { return mainCameraView_; }
    void attachCamera(DAGNode* camera, const ovRect& viewport);
    // Moves the window and keeps the camera's aspect and the drawn frame in step with the client area.
    void setBounds(const ovRect& rect);
    void forgetScene();
    void releaseSceneReferences();

    // ---- picture mode ----
    void setPictureMode(bool on) { pictureMode_ = on; }
    bool pictureMode() const { return pictureMode_; }
    // Takes the picture; the previous one is deleted unless it is the same.
    void setOverlayPicture(ovPicture* picture);
    ovPicture* overlayPicture() const { return overlayPicture_; }
    void redraw() override { invalidate(); }
    // A button of the owning panel linked to the view; only kept, never used or deleted by the view.
    void setPictureButton(ovControl* button) { pictureButton_ = button; }
    ovControl* pictureButton() const { return pictureButton_; }
    // Does nothing; the editing canvases keep the same.
    virtual void noOp() {}

    // ---- background and colours ----
    RGBAColor backgroundColor() const { return displayState_.backgroundColor; }
    void setBackground(float r, float g, float b, float imageOpacity);
    // An empty path detaches the background map, a null path deletes it; the same path keeps it. A user's picture
    // file is never touched: only the map and its loaded picture go.
    virtual void setBackgroundImage(const char* path, ovPicture* picture, bool on, bool lock);
    const char* backgroundImagePath() const;
    ovPicture* backgroundImageThumbnail() const;
    Transform backgroundTransform() const { return displayState_.backgroundPictureTransform; }
    int lineColorScheme() const { return lineColorScheme_; }
    void setLineColorScheme(int scheme);
    // Whether the view keeps what it shows framed after every change of geometry or selection (the shelf's
    // Auto-Fit box).
    bool autoFit() const { return autoFit_; }
    void setAutoFit(bool on) { autoFit_ = on; }

    // ---- screen and canvas of orthographic cameras ----
    Vector3 screenToCanvas(int px, int py, double* unitsPerPixel);
    void canvasToScreen(const Vector3& point, int& px, int& py, double* unitsPerPixel);
    // Clockwise compass angle in degrees of the point seen from the rectangle's centre, 0 straight up.
    static double directionAngle(const ovPoint& point, const ovRect& rect);

    // ---- drawn objects ----
    virtual void setObjects(const DynArray<AString>& names, bool fit);
    void rebuildDrawnMembers();
    void refreshDrawnMembers() { rebuildDrawnMembers(); }
    bool isShown(Object* object) const;
    bool isLocked(Object* object) const;
    void fitView(bool selectedOnly, const DynArray<Vector3>* extraPoints, bool updateTextBlockSwitch);
    const DynArray<NameRef>& editedObjects() const { return editedObjects_; }
    const DynArray<Profile*>& editedProfiles() const { return editedProfiles_; }
    void setSelectedOnly(bool on) { selectedOnly_ = on; }
    bool selectedOnly() const { return selectedOnly_; }
    void setShowHidden(bool on) { showHidden_ = on; }
    void setHideNullObjects(bool on) { hideNullObjects_ = on; }
    void setEditorVisibility(bool on) { editorVisibility_ = on; }
    // Whether clicks select and Escape deselects.
    void setSelectionEnabled(bool on) { selectionEnabled_ = on; }
    bool selectionEnabled() const { return selectionEnabled_; }
    void setIncludeNonUnitObjects(bool on) { includeNonUnitObjects_ = on; }
    void setTranslucentObjects(bool on) { translucentObjects_ = on; }
    bool singleTextBlock() const { return singleTextBlock_; }
    void setSingleTextBlock(bool on) { singleTextBlock_ = on; }
    void setFramingTracksTextBlock(bool on) { framingTracksTextBlock_ = on; }
    void setActiveMark(bool on) { displayState_.isActiveView = on; }

    // ---- object preview: the view draws only the objects its owner names, leaves null objects out, frames them
    // while auto-fit is on and lets the mouse move only its camera (no picking, no editing) ----
    void setUpObjectPreview();
    void clearShownObjects();
    // Changed says whether the names differ from those shown before; only then does auto-fit frame them again.
    void setShownObjects(const DynArray<AString>& names, bool changed);
    void fitToShownObjects();
    // The shelf's tools drive this view, and the view follows the shelf.
    void attachToolShelf(VellToolShelf* shelf);

    // ---- placement and display switches the panels set ----
    // Where the multi-view places this view in its picture-in-picture layout, as fractions of the container.
    double insetLeft() const { return insetLeft_; }
    void setInsetLeft(double value) { insetLeft_ = value; }
    double insetRight() const { return insetRight_; }
    void setInsetRight(double value) { insetRight_ = value; }
    double insetTop() const { return insetTop_; }
    void setInsetTop(double value) { insetTop_ = value; }
    double insetBottom() const { return insetBottom_; }
    void setInsetBottom(double value) { insetBottom_ = value; }
    bool keyboardEnabled() const { return keyboardEnabled_; }
    void setKeyboardEnabled(bool on) { keyboardEnabled_ = on; }
    void setSavedBounds(const ovRect& rect) { savedBounds_ = rect; }
    void setMainCameraMarks(bool on) { showsMainCamera_ = showBackgroundPlate_ = on; }
    bool showsBackgroundPlate() const { return showBackgroundPlate_; }
    void setShowOverlays(bool on) { showOverlays_ = on; }
    // Whether the drawn lists say what is drawn; without them the whole scene is drawn.
    void setUseObjectLists(bool on) { useObjectLists_ = on ? 1 : 0; }
    // The view's border: the inset border width wide when on (the bevel canvas's grip), else one pixel.
    void setInsetBorder(bool on) {
        displayState_.showViewBorder = true;
        displayState_.thickViewBorder = on;
    }
    int insetBorderWidth() const { return displayState_.viewBorderWidth; }
    // The renderer labels the view with the name of its selected drawn object, or "multiple selected".
    void setSelectionNameLabel(bool on) { displayState_.showSelectionName = on; }
    bool showOverlays() const { return showOverlays_; }
    // Back to the renderer's display state, keeping this view's shading mode, on the main camera; the bevel
    // switches go back to their defaults.
    void resetDisplayState();
    // Without keep, the main-camera view, the overlays, the floor, the checkerboard, the six guides, the frame
    // guides and the 3D path overlay go off.
    void clearViewOverlays(bool keep);

    // ---- bevel canvas ----
    // A mark the bevel canvas keeps while it is resized; a plain view has none.
    virtual uint8_t bevelResizeMark() const { return 0; }
    // Perimeter and hole bevel shown side by side.
    virtual bool splitBevelDisplay() const { return bevelSwitches_.splitBevelDisplay; }
    virtual void setSplitBevelDisplay(bool on) { bevelSwitches_.splitBevelDisplay = on; }
    SceneViewBevelSwitches& bevelSwitches() { return bevelSwitches_; }
    const SceneViewBevelSwitches& bevelSwitches() const { return bevelSwitches_; }
    // Entry 1 (the hole bevel) cannot be edited while the bevels are shown and the hole follows the perimeter.
    bool isEditedProfileEditable(int index) const;

    // ---- the owner's links ----
    void setToolShelf(VellToolShelf* shelf) { toolShelf_ = shelf; }
    VellToolShelf* toolShelf() const { return toolShelf_; }
    // The camera and lens bar above the view; only whether there is one matters so far.
    void setHasTopMenu(bool on) { hasTopMenu_ = on; }
    virtual void onToolChanged(bool levelChanged, bool takeFromShelf, bool refreshCursor);
    int currentTool() const { return currentTool_; }
    int currentSubTool() const { return currentSubTool_; }
    ViewManipulator* manipulator() const { return manipulator_.get(); }

    // ---- input: mouse, keys, held modifier keys and dropped swatches (SceneViewInput.cpp) ----
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    void onMouseLeave(void* arg) override;
    bool onKeyDown(ovEvent& event) override;
    bool onKeyUp(ovEvent& event) override;
    // Polled after each message and on idle: the space bar and Alt lend the view a tool while held.
    virtual void onModifierKeys();
    void spaceNavigate();
    void endSpaceNavigate();
    void deselectAll();
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;
    // The answer of the last drop.
    bool dropApplied() const { return dropApplied_; }
    const SceneViewInputState& inputState() const { return input_; }
    void setToolInputEnabled(bool on) { input_.toolInputEnabled = on; }
    void setGroupSelect(bool on) { input_.groupSelect = on; }
    ViewDisplayState& displayState() { return displayState_; }
    const ViewDisplayState& displayState() const { return displayState_; }
    SceneViewContext& context() { return context_; }
    const SceneViewContext& context() const { return context_; }
    // The state a paint hands the renderer: a copy of the display state with the frame and preview settings.
    ViewDisplayState paintState();
    int paintCount() const { return paintCount_; }
    static bool painting();

    // ---- what the editing canvases keep ----
    // A child window inside the view whose mouse events the canvases forward; it belongs to the panel.
    void setOverlayChild(ovWindow* child) { overlayChild_ = child; }
    ovWindow* overlayChild() const { return overlayChild_; }
    bool overlayHasMouse() const { return overlayHasMouse_; }
    void setOverlayHasMouse(bool on) { overlayHasMouse_ = on; }
    // The outline profile of an extruded object; null for any other object.
    static Profile* outlineProfileOf(Object* object);

protected:
    // The bevel canvas's own profiles, edited in place of its objects' outlines.
    void setEditedProfiles(const DynArray<Profile*>& profiles) { editedProfiles_ = profiles; }
    // Whether a key is down at this moment, not when the message being handled was sent.
    static bool keyHeldNow(int virtualKey);
    // A tool change the shelf does not hear of (the canvases' spring-loaded tools).
    void setCurrentTool(int tool, int subTool) {
        currentTool_ = tool;
        currentSubTool_ = subTool;
    }

private:
    Camera* camera() const;
    void frameFromClient(const ovRect& client);
    void attachBackgroundMap(SceneX& scene, SceneMember* map);
    // A resize or a change of camera ends picture mode as a mouse entering the view would see it.
    void leavePictureMode();
    void refreshClusterBounds(bool selectedOnly);
    // The display state's drawn lists as a map from object to list and position, rebuilt with the lists.
    void indexDrawnLists();
    bool tweakWarningDue() const;
    void warnOfTweak(ovEvent& event);
    // The keyboard focus is in a host window other than the main frame window.
    bool focusKeptElsewhere() const;

    SceneViewContext context_;
    std::string cameraName_;
    bool pictureMode_ = false;
    bool hideNullObjects_ = false;
    ovPicture* overlayPicture_ = nullptr;
    ovControl* pictureButton_ = nullptr;
    ViewDisplayState displayState_;
    std::unique_ptr<ViewManipulator> manipulator_;
    VellToolShelf* toolShelf_ = nullptr;
    bool hasTopMenu_ = false;
    int lineColorScheme_ = kMedium;
    bool autoFit_ = true;
    DynArray<NameRef> editedObjects_;
    DynArray<Profile*> editedProfiles_;
    int useObjectLists_ = 1;
    bool selectedOnly_ = false;
    bool editorVisibility_ = false;
    bool showHidden_ = false;
    bool selectionEnabled_ = true;
    int currentTool_ = -1, currentSubTool_ = -1;
    bool showsMainCamera_ = false;
    bool mainCameraView_ = false;
    bool showBackgroundPlate_ = false;
    bool includeNonUnitObjects_ = false;
    bool framingTracksTextBlock_ = false;
    bool singleTextBlock_ = false;
    bool translucentObjects_ = false;
    bool showOverlays_ = false;
    bool trackSetMode_ = false;
    int paintCount_ = 0;
    double insetLeft_ = 0.65, insetRight_ = 1.0, insetTop_ = 0.65, insetBottom_ = 1.0;
    bool keyboardEnabled_ = true;
    ovRect savedBounds_;
    SceneViewBevelSwitches bevelSwitches_;
    SceneViewInputState input_;
    bool dropApplied_ = false;
    // Where an object stands in the drawn lists: which list (0 shown, 1 ghost) and its position there.
    struct DrawnPlace {
        int list;
        int index;
    };
    std::unordered_map<const void*, DrawnPlace> drawnIndex_;
    ovWindow* overlayChild_ = nullptr;
    bool overlayHasMouse_ = false;
};
