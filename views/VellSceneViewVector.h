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
#include "views/VellSceneView.h"

#include <functional>
#include <unordered_map>

class CompositeCurve2;
struct CurvePoint;
class ObjectScrap;
class Object;
class TextBlock;
struct Bounds3;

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
};

// The Shift, Ctrl and Alt keys as the idle pass reads them.
struct ModifierKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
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
    bool acceptsEditCommands() const { return true; }
    bool canCutOrCopy() const { return selectedProfiles_.count() > 0; }
    bool canPaste() const;
    bool cut();
    // False when nothing was copied; the clipboard is then left as it was.
    bool copy();
    virtual void paste(bool onNewLayer);
    bool pasteCurvesOrBeep();

    // ---- keyboard and tools ----
    bool onKeyDown(ovEvent& event) override;
    void onModifierKeys(const ModifierKeys& keys);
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
    // Stands in for the full refresh until the transform box is built: the lists from the marks.
    virtual void refreshSelection(bool rebuildBox);
    void collectSelection(DynArray<CompositeCurve2*>& shapesOut, DynArray<CurvePoint*>& pointsOut);
    int selectedProfileCount() const { return selectedProfiles_.count(); }
    Profile* selectedProfile(int i) const { return selectedProfiles_[i]; }
    int selectedShapeCount() const { return selectedShapes_.count(); }
    int selectedPointCount() const { return selectedPoints_.count(); }
    // Null when the entry no longer names a shape or point of its profile.
    CompositeCurve2* selectedShape(int i) const;
    CurvePoint* selectedPoint(int i) const;
    const SelectedPointRef& selectedPointRef(int i) const { return selectedPoints_[i]; }

    // ---- edits ----
    bool deleteSelectedPoints(const Point2D* position, bool keepJoined);
    int deleteSelection(bool keepJoined);
    void deleteEmptyObjects();
    bool copySelectedShapes(DynArray<CompositeCurve2>& shapes);
    void recordUndoForSelection();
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
    void hitBackground();
    double blockAngle(const TextBlock* block) const;

    VectorViewHooks hooks_;
    Hover hover_;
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
};
