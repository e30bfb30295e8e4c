// The 2D drawing canvas of the Object Drawing panel: the plane z = 0 seen through an orthographic camera, in
// which the outlines of extruded objects are drawn and edited. On top of the scene view it keeps a selection of
// points, shapes and profiles that mirrors the selection marks of the curve model, a hover record filled by
// hit-testing, a transform box around the selection and the editing commands of the drawing tools.
//
// The selection lists never hold addresses of points or shapes: a profile's shape and point arrays move when
// they grow or shrink, so the lists keep the profile and the indices of the shape, curve and point, and every
// read resolves them against the arrays as they are now. A stale entry resolves to nothing.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Point2D.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "views/VectorToolState.h"
#include "views/VellSceneView.h"

#include <functional>
#include <unordered_map>

class CompositeCurve2;
struct CurvePoint;
class ObjectScrap;
class Object;
class TextBlock;
struct Bounds3;

// What the Transform dialog offers and the values it starts from and gives back; where the dialog was last left
// (both -10000 before it was first placed), which it writes back when it closes.
struct TransformDialogRequest {
    bool translate = true, rotate = true, scale = true;
    Transform values{"trs", "xyz"};
    int* x = nullptr;
    int* y = nullptr;
};

// What the canvas asks of the application around it. Each hook may be empty; an empty beep sounds the
// system's warning.
struct VectorViewHooks {
    ObjectScrap* scrap = nullptr;
    std::function<void()> beep;
    // The frame window's object commands: paste (with paste on a new layer), copy and duplicate of objects.
    std::function<void(bool onNewLayer)> pasteObjects;
    std::function<void()> copyObjects;
    std::function<void()> duplicateObjects;
    // The object manager: delete the selected objects (asking, with track clean-up and undo), re-read the
    // selection.
    std::function<void()> deleteSelectedObjects;
    std::function<void()> syncSelection;
    // The 3D Preview and Object List panels, while open, hear that the selection changed.
    std::function<void()> selectionChanged;
    // Whether the view has the keyboard focus; the toolkit's focused window when empty.
    std::function<bool()> hasFocus;
    // A question over the main window (buttons 1 to 3, a null text hides one): the answer 1 to 3, -1 when
    // alerts are suppressed. The toolkit's alert when empty.
    std::function<int(const char* message, const char* button1, const char* button2, const char* button3)> ask;
    // Whether the space bar is held; the toolkit's key state when empty.
    std::function<bool()> spaceDown;
    // Duplicate at object level without a repeatable move: the main window's Duplicate.
    std::function<void()> duplicateCommand;
    // The modal Transform dialog: true when it was accepted, with its values in the request.
    std::function<bool(TransformDialogRequest& request)> transformDialog;
    // At object level a repeated or Alt-dragged copy moved by the matrix: the objects' placement pivots follow and
    // the pose under the time marker takes the edit.
    std::function<void(const Matrix4& moved)> objectsMoved;
    // The Object List panel's preview is drawn again after a drag.
    std::function<void()> refreshObjectList;
    // The object manager opens the text editor of the scene's first selected object (a text object).
    std::function<void()> editText;
};

// The phase of a drawing tool's gesture.
enum class ToolPhase : int { kPress = 0, kDrag = 1, kRelease = 2 };

// The Shift, Ctrl and Alt keys as the idle pass reads them.
struct ModifierKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The Pen's handle pull, which the Arrow's handle drag follows.
struct PenHandleFlags {
    bool handlePulled = false;
    bool pullingHandles = false;
    bool pulledHandlesBroken = false;
    bool closeAltHeld = false;
    bool penClosing = false;
};

// One selected shape: its profile and its index among the profile's shapes.
struct SelectedShapeRef {
    Profile* profile = nullptr;
    int shape = -1;
};

// One selected point: its profile and the indices of its shape, curve and point.
struct SelectedPointRef {
    Profile* profile = nullptr;
    int shape = -1;
    int curve = -1;
    int point = -1;
};

// Where the selection is changed as a whole: the transform box's values and the drag that moves it.
struct TransformRequest {
    Matrix4 matrix;
    double rotationDelta = 0.0;
    Vector3 pivotOffset;
    bool keepPivot = false;
    bool restart = false;
};

// What a nudge moves by: a direction 0 to 3 (left, right, up, down), with Shift ten times, with Alt a tenth, or
// the given matrix instead.
struct NudgeRequest {
    int direction = -1;
    bool coarse = false;
    bool fine = false;
    const Matrix4* matrix = nullptr;
    double rotationDelta = 0.0;
    double xScale = 1.0, yScale = 1.0;
};

class VellSceneViewVector : public VellSceneView {
public:
    static constexpr double kPointMarkerSize = 3.0;
    static constexpr int kKeyLeft = 1037, kKeyUp = 1038, kKeyRight = 1039, kKeyDown = 1040, kKeyDelete = 1046;

    VellSceneViewVector(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent, int controlId,
                        const char* cameraName);
    ~VellSceneViewVector() override;

    const char* className() const override { return "VellSceneViewVector"; }
    void setHooks(const VectorViewHooks& hooks) { hooks_ = hooks; }
    VectorViewHooks& hooks() { return hooks_; }
    void onMouseEnter(void* arg) override;
    void onMouseLeave(void* arg) override;
    // A new camera empties the selection lists and the drag's start points.
    void setCameraName(SceneX* scene, const char* name) override;
    // An image switched off or replaced is no longer selected.
    void setBackgroundImage(const char* path, ovPicture* picture, bool on, bool lock) override;

    // ---- the Edit menu, asked before the application ----
    // The application's Cut, Copy, Paste and Duplicate go to the focused canvas first.
    bool handlesEditCommands() override { return true; }
    bool canCutOrCopy() const { return selectedProfiles_.count() > 0; }
    bool canCopy() override { return canCutOrCopy(); }
    bool canPaste() override;
    // The Edit menu's paste: the canvas's own, on the layer the flag asks for.
    bool paste(void*, bool onNewLayer) override {
        paste(onNewLayer);
        return true;
    }
    bool cut() override;
    // False when nothing was copied; the clipboard is then left as it was.
    bool copy() override;
    // The selected shapes onto the clipboard as paths, at any level; false when none was selected.
    bool copyPaths();
    virtual void paste(bool onNewLayer);
    bool pasteCurvesOrBeep();

    // ---- mouse input (VellSceneViewVectorMouse.cpp) ----
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    // The Edit menu's Duplicate: repeats the last Alt-drag of the box on a new copy, or copies and pastes.
    bool duplicate() override;
    // Hands one phase of a gesture to the current drawing tool; false for a tool the canvas does not own.
    bool toolInput(ovEvent& event, ToolPhase phase, const ModifierKeys& keys);
    // The Arrow tool, and the selecting and dragging every other drawing tool hands it.
    void arrowToolInput(ovEvent& event, ToolPhase phase, int subTool, const ModifierKeys& keys);
    // The Text tool's press and drag: presses on outlines and on the box select and drag as the Arrow does.
    void textToolGesture(ovEvent& event, ToolPhase phase, const ModifierKeys& keys);
    PenHandleFlags& penFlags() { return penFlags_; }
    const ovPoint& pressPoint() const { return pressPoint_; }
    const ovPoint& currentPoint() const { return currentPoint_; }
    const Vector3& pressCanvasPoint() const { return pressCanvasPoint_; }
    const Vector3& dragCanvasPoint() const { return dragCanvasPoint_; }
    bool mouseIsDown() const { return mouseDown_; }
    int dragBoxPart() const { return dragBoxPart_; }
    // The rubber band in pixels: press corner, current corner; -1 everywhere when none is drawn.
    const int* rubberBand() const { return rubberBand_; }
    // No marquee: neither the band the arrow drags nor the one the renderer draws.
    void clearRubberBand();
    const Matrix4& repeatMatrix() const { return repeatMatrix_; }
    bool repeatRotates() const { return repeatRotates_; }
    double dragStartTightness() const { return dragStartTightness_; }
    const double* parameterStartValues() const { return parameterStart_; }

    // ---- keyboard and tools ----
    bool onKeyDown(ovEvent& event) override;
    // Starts or ends the spring-loaded tools for the modifier keys given. A name of its own, so that tests can
    // hand it keys without holding them.
    void handleModifierKeys(const ModifierKeys& keys);
    // The polled hook: the base view's space and Zoom handling, then the springs for the keys held now.
    void onModifierKeys() override;
    // A modifier key pressed alone sends the view no message, so the idle pass polls the held keys.
    void onIdle() override;
    void onToolChanged(bool levelChanged, bool takeFromShelf, bool refreshCursor) override;
    // The Split tool's share of a mouse gesture (phase 0 press, 1 drag, 2 release): a click without a drag
    // selects the object under the mouse as the Arrow would.
    void splitToolEvent(ovEvent& event, int phase, int subTool);
    bool ctrlSpring() const { return ctrlSpring_; }
    bool shiftSwap() const { return shiftSwap_; }
    bool altSpring() const { return altSpring_; }
    // The Corner tool's switch and the corner kind it applies (bevel, round or second round).
    bool cornerSwitch() const { return cornerSwitch_; }
    int cornerKind() const { return cornerKind_; }

    // ---- selection ----
    void rebuildSelectionLists();
    void selectAll();
    void clearSelection(bool deselectBackground);
    void deselectAll();
    // Brings the lists to the tool's level and rebuilds the transform box around the selection; the pivot moves
    // to the box's centre when the selected points moved or when asked (VellSceneViewVectorRefresh.cpp).
    virtual void refreshSelection(bool recentrePivot);
    const DynArray<CurvePoint>& selectionSnapshot() const { return selectionSnapshot_; }
    const DynArray<CompositeCurve2>& dragStartShapes() const { return dragStartShapes_; }
    void collectSelection(DynArray<CompositeCurve2*>& shapesOut, DynArray<CurvePoint*>& pointsOut);
    int selectedProfileCount() const { return selectedProfiles_.count(); }
    Profile* selectedProfile(int i) const { return selectedProfiles_[i]; }
    int selectedShapeCount() const { return selectedShapes_.count(); }
    int selectedPointCount() const { return selectedPoints_.count(); }
    // Null when the entry no longer names a shape or point of its profile.
    CompositeCurve2* selectedShape(int i) const;
    CurvePoint* selectedPoint(int i) const;
    // The point a reference names as the arrays are now; null when it names none.
    static CurvePoint* resolvePoint(const SelectedPointRef& ref);
    const SelectedPointRef& selectedPointRef(int i) const { return selectedPoints_[i]; }

    // ---- edits ----
    bool deleteSelectedPoints(const Point2D* position, bool keepJoined);
    int deleteSelection(bool keepJoined);
    void deleteEmptyObjects();
    bool copySelectedShapes(DynArray<CompositeCurve2>& shapes);
    virtual void recordUndoForSelection();
    void nudgeSelection(const NudgeRequest& nudge);
    void profileEdited(Profile* profile);
    virtual void afterEdit() {}

    // ---- hit-testing ----
    int updateHover(const ovPoint& mouse);
    void clearHover();
    bool hitShapeEnd(const ovPoint& mouse, CompositeCurve2** shapeOut, bool* isStartOut);

    // ---- duplicate, transform and framing ----
    void duplicateSelection();
    void duplicateSelectedShapes();
    void transformSelection(const TransformRequest& request);
    void collectSelectedPointCopies(DynArray<CurvePoint>& points);
    // Called once when a box drag ends: the text block of a dragged first character follows it.
    void moveObjectsWithOutline(const DynArray<NameRef>& objects, const Vector3& dragStart, const Vector3& dragEnd,
                                const Vector3& pivot, bool moving, bool rotating);
    // With a character of a linked text selected, the selection becomes the outlines of the selected objects,
    // every character of a linked text standing for all of them.
    void selectOutlinesOfSelectedObjects();
    void setBaseProfilesMatrix(const Matrix4& m) {
        baseProfilesMatrix_ = m;
        captureBaseProfiles_ = true;
    }
    const DynArray<InputProfile2>& dragStartProfiles() const { return dragStartProfiles_; }
    const DynArray<Profile*>& savedSelectedProfiles() const { return savedSelectedProfiles_; }
    void frameSelection(bool selectedOnly, const DynArray<Vector3>* points);
    // The box of what frameSelection would frame; empty when there is nothing.
    Bounds3 framingBounds(bool selectedOnly, const DynArray<Vector3>* points);
    static bool selectedShapesShareShapeType(const DynArray<CompositeCurve2*>& shapes);
    static Vector3 endTangentPoint(const Vector3& anchor, const Vector3& point, double ratio);
    static ovPoint constrainScreenPoint(const ovPoint& anchor, const ovPoint& point, double ratio);
    static Vector3 pointAlongDirection(const Vector3& base, const Vector3& direction, const Vector3& target);
    static void thinPolyline(DynArray<Point2D>& points, double minDistance, double tightness);

    // ---- the drawing tools (phase: press, drag or release) ----
    void penToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt);
    void pencilToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt);
    void shapeToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt);
    void cornerToolInput(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt);
    void textToolRelease(ovEvent& event, int subTool, bool shift, bool ctrl, bool alt);
    VectorToolState& pathTools() { return pathTools_; }
    // The parameters a sub-tool of the Shape tool starts its shape with.
    static void setUpShape(CompositeCurve2& shape, int subTool);

    // ---- the hover record ----
    struct Hover {
        Object* object = nullptr;
        Profile* profile = nullptr;
        CompositeCurve2* shape = nullptr;
        CompositeCurve2* pointShape = nullptr;
        CurvePoint* point = nullptr;
        CurvePoint* anchor = nullptr;
        CurvePoint* joinedEnd = nullptr;
        CurvePoint* neighbours[2] = {nullptr, nullptr};
        int boxPart = 0;
        bool backgroundHit = false;
    };
    const Hover& hover() const { return hover_; }
    Point2D mouseCanvasPoint() const { return mouseCanvasPoint_; }

    // ---- transform box and gesture state the tools share ----
    bool boxShown() const { return displayState().showEditBox; }
    void setBoxShown(bool on) { displayState().showEditBox = on; }
    Transform& boxTransform() { return boxTransform_; }
    Vector3& boxPivot() { return boxPivot_; }
    Vector3* boxPoints() { return boxPoints_; }
    double* boxSize() { return boxSize_; }
    void setPressCanvasPoint(const Vector3& p) { pressCanvasPoint_ = p; }
    void setDragBoxPart(int part) { dragBoxPart_ = part; }
    bool backgroundSelected() const { return backgroundSelected_; }
    void setBackgroundSelected(bool on) { backgroundSelected_ = on; }
    // The shelf's background chooser: whether its image is locked against selection.
    void setBackgroundLocked(bool on) { backgroundLocked_ = on; }
    bool undoPending() const { return undoPending_; }
    void setUndoPending(bool on) { undoPending_ = on; }
    bool objectsSelectable() const { return objectsSelectable_; }
    DynArray<Vector3>& dragStartPoints() { return dragStartPoints_; }
    bool repeatArmed() const { return repeatArmed_; }
    void setRepeatArmed(bool on) { repeatArmed_ = on; }
    bool dragStarted() const { return dragStarted_; }
    bool gestureUndoTaken() const { return gestureUndoTaken_; }
    int savedSpringTool() const { return springSavedTool_; }
    int savedSpringSubTool() const { return springSavedSubTool_; }
    // Whether entry i of the edited profiles takes part in hit-testing, selection and select-all.
    bool takesPart(int i) const;
    // The bevel canvas works on two bevel profiles instead of objects.
    virtual bool bevelMode() const { return false; }

protected:
    bool atPointLevel() const;
    bool atShapeLevel() const;
    bool atObjectLevel() const;
    void selectShelfTool(int tool, int subTool);
    void setToolCursor() {}
    // The application's beep, or the system's warning.
    void toolBeep();
    Object* editedObject(int i) const;
    void invalidateAndTell();

    bool objectsSelectable_ = true;

private:
    bool hasKeyboardFocus() const;
    void handleCornerDelete();
    void springOn(const ModifierKeys& keys);
    void springOff(const ModifierKeys& keys);
    void appendShapeSelection(Profile* profile, int shape, bool listPoints);
    void refillDragStart();
    // Every selected point moved by the matrix (x and y; z dropped).
    void moveSelectedPoints(const Matrix4& m);
    void updateBoxDisplay();
    bool hitPoints(Profile::PointQuery& query, bool skipHandlesAlways);
    int hitBox(const Point2D& mouse, double unitsPerPixel);
    int hitParameterDisplay(const Point2D& mouse, double unitsPerPixel);
    // Refresh: the three box computations and what they share.
    bool snapshotMoved();
    void listSelectionFromMarks();
    void backgroundBox(Bounds3& bounds);
    void objectBox(Bounds3& bounds, bool recentre, bool moved);
    bool pointBox(Bounds3& bounds, bool recentre, bool moved);
    void readParameterHandles();
    void finishBox(const Bounds3& bounds);
    // Mouse input.
    ModifierKeys eventKeys(const ovEvent& event) const;
    bool overlayContains(const ovPoint& p) const;
    ovEvent toOverlay(const ovEvent& event) const;
    void tellPanelsOfSelection();
    void doubleClickEdit();
    void runTransformDialog();
    // The Arrow tool's phases (VellSceneViewVectorArrow.cpp, VellSceneViewVectorArrowDrag.cpp).
    bool arrowCtrl(bool ctrl) const;
    void selectHoveredObject(bool shift);
    void arrowPress(ovEvent& event, const ModifierKeys& keys, bool rawCtrl);
    bool arrowPressShift();
    void arrowPressShapeOrObject(const ModifierKeys& keys);
    bool objectEditable(const Object* object) const;
    void markOnlyPressedShape();
    void arrowPressPoint(const ModifierKeys& keys);
    void arrowRelease(ovEvent& event, const ModifierKeys& keys);
    void marquee(const ModifierKeys& keys, int level);
    void joinOrClose(const ovPoint& at);
    void arrowDrag(ovEvent& event, const ModifierKeys& keys, bool rawCtrl);
    void dragPoints(const ModifierKeys& keys, bool rawCtrl);
    void placeHandles(const Vector3& d, bool absolute, const ModifierKeys& keys);
    Vector3 snapCorrection(const Vector3& d, bool absolute) const;
    void dragBox(const ModifierKeys& keys);
    void appendSelectedPoint(Profile* profile, CurvePoint* point, bool atFront);
    SelectedPointRef pointRef(Profile* profile, const CurvePoint* point) const;
    // The hover record names points and shapes by address, and an edit that rebuilds or grows the arrays (automatic
    // handles, an appended copy) moves them: the record is kept as references too and resolved again after edits.
    void rememberHover();
    void resolveHover();
    void hitBackground();
    double blockAngle(const TextBlock* block) const;
    // What the drawing tools share (VectorToolSupport.cpp).
    void noteToolPress(const ovEvent& event);
    void noteToolMove(const ovEvent& event);
    Vector3 canvasPointOf(const ovEvent& event);
    Profile* drawingTargetProfile(bool onShape, bool tellUser);
    Profile* bevelSideProfile();
    void refuseWithoutEditableObjects();
    Profile* newObjectProfile();
    void callArrowTool(ovEvent& event, int phase, int subTool, bool shift, bool ctrl, bool alt);
    void replayAsArrowClick(ovEvent& event, int subTool, bool pressOnly);
    void selectOnlyProfile(Profile* profile);
    void markLastShapeSelected(Profile* profile);
    void centrePivotOfDrawnObject();
    bool penAddPoint(const ovEvent& event, bool onStart, bool onEnd, int subTool, bool alt);
    void penPressConvert(ovEvent& event, bool alt);
    void penPullHandle(const ovEvent& event, bool alt);
    bool penConversionPrompt(ovEvent& event, int subTool);
    void penAdjustHover();
    bool cornerCirclePress(bool shift, int cornerType);
    void selectCornerAnchor(Profile* profile, CompositeCurve2* shape, CurvePoint* anchor);

    VectorViewHooks hooks_;
    Hover hover_;
    struct HoverRefs {
        int shape = -1, pointShape = -1;
        SelectedPointRef point, anchor, joinedEnd, neighbours[2];
    } hoverRefs_;
    Point2D mouseCanvasPoint_;
    double pickBox_[4] = {0, 0, 0, 0};
    int dragBoxPart_ = 0;
    Transform boxTransform_{"trs", "xyz"};
    Vector3 boxPivot_, boxPivotCopy_;
    Vector3 boxPoints_[8];
    double boxSize_[2] = {0, 0};
    bool backgroundSelected_ = false;
    bool backgroundLocked_ = false;
    bool undoPending_ = true;
    Vector3 pressCanvasPoint_;
    bool repeatArmed_ = false;
    bool dragStarted_ = false;
    bool gestureUndoTaken_ = false;
    bool mouseInside_ = false;
    DynArray<Profile*> selectedProfiles_{0, 10};
    DynArray<SelectedShapeRef> selectedShapes_{0, 10};
    DynArray<SelectedPointRef> selectedPoints_{0, 10};
    DynArray<Vector3> dragStartPoints_{0, 10};
    DynArray<InputProfile2> dragStartProfiles_{0, 10};
    DynArray<CompositeCurve2> dragStartShapes_{0, 10};
    Transform dragTransform_{"trs", "xyz"};
    bool captureBaseProfiles_ = true;
    Matrix4 baseProfilesMatrix_;
    DynArray<Profile*> savedSelectedProfiles_{0, 10};
    // The angle each text block was last turned to with its characters; a block starts at 0.
    std::unordered_map<const TextBlock*, double> blockAngles_;
    int springSavedTool_ = -1, springSavedSubTool_ = -1;
    bool ctrlSpring_ = false, shiftSwap_ = false, altSpring_ = false;
    bool cornerSwitch_ = false;
    int cornerKind_ = 1;

    // Refresh and box.
    DynArray<CurvePoint> selectionSnapshot_{0, 10};
    double parameterStart_[4] = {-1, -1, -1, -1};
    Point2D bevelPointStart_;
    // Gesture.
    ovPoint pressPoint_, currentPoint_;
    Vector3 dragCanvasPoint_;
    bool mouseDown_ = false;
    bool sceneSelectionChanged_ = false;
    bool convertButtonFlag_ = false;
    int rubberBand_[4] = {-1, -1, -1, -1};
    double dragStartTightness_ = 0.0;
    // The Arrow's press fell on one of several selected objects: a click without a drag selects it alone.
    bool narrowOnClick_ = false;
    bool pressRawCtrl_ = false;
    // Duplicate's repetition of the last Alt-drag of the box.
    bool repeatRotates_ = false;
    Matrix4 repeatMatrix_;
    Vector3 repeatPivot_;
    double repeatAngle_ = 0.0;
    PenHandleFlags penFlags_;
    // Where the Transform dialog was last left; it starts off screen until it is first placed.
    int transformDialogX_ = -10000, transformDialogY_ = -10000;
    VectorToolState pathTools_;
};
