// The mouse and key manipulation state of one scene view. The view hands it presses, drags and releases in view
// pixels and arrow-key steps; it turns them into moves, turns and scales of the selected objects, of the view's
// camera or of the preview light, picks objects under a click and selects them inside a dragged rectangle. Each
// gesture records one undo step before its first change and, at the release, commits its result to the pose under
// the time marker.
#pragma once

#include <memory>

#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "foundation/Vector3.h"
#include "toolkit/ovPoint.h"
#include "toolkit/ovRect.h"
#include "views/ViewportRect.h"

class Camera;
class DAGNode;
class LightingViewState;
class Object;
class ProfileViewState;
class SceneMember;
class SceneX;
class VellSceneManager;
class VellSceneRenderer;
class VellTrackManager;
class ViewDisplayState;

class ViewManipulator {
public:
    enum Mode { kModeObjects = 0, kModeLight = 1, kModeCamera = 2 };
    enum ToolCode {
        kToolTumble = 0,
        kToolRoll = 1,
        kToolTrack = 2,
        kToolDolly = 3,
        kToolZoom = 4,
        kToolRubberBand = 5,
        kToolScale = 6,
        kToolSplit = 7,
    };
    enum ScaleAxes { kScaleXY = 0, kScaleZ = 1, kScaleUniform = 2 };
    // The view's switches that change how gestures read the scene.
    struct ViewSwitches {
        // Objects are drawn with the selected and unselected opacities, as in the drawing panel's canvases.
        bool translucentObjects = false;
        // The selection volume is tested against object geometry directly.
        bool singleTextBlock = false;
    };

    // What the manipulator reaches beyond its view: the document's scene manager, which keeps the local-axes
    // switch for the other views, and the renderer whose output settings serve for picking when the manipulator
    // was given no display state.
    struct Surroundings {
        VellSceneManager* scenes = nullptr;
        VellSceneRenderer* renderer = nullptr;
    };

    ViewManipulator(ViewDisplayState* state, DAGNode* camera, const ovRect& viewport, bool trackSetMode);
    ~ViewManipulator();
    ViewManipulator(const ViewManipulator&) = delete;
    ViewManipulator& operator=(const ViewManipulator&) = delete;

    // A new camera (none lets go of the old one) and viewport; the light and profile states follow.
    void attach(DAGNode* camera, const ViewportRect& viewport);
    void attach(DAGNode* camera, const ovRect& client) { attach(camera, ViewportRect::ofClient(client)); }
    // Lets go of everything that points into the scene (camera, light, pick list, the gesture under way, the
    // profile state's style), so that a view outliving its scene neither reads nor releases into it.
    void forgetScene();
    // As attach, and every setting back to its start: camera mode with Track, no gesture running.
    void reset(DAGNode* camera, const ViewportRect& viewport);
    DAGNode* camera() const { return camera_; }
    const ViewportRect& viewport() const { return viewport_; }
    ViewDisplayState* displayState() const { return displayState_; }
    LightingViewState* lightState() const { return lightState_.get(); }
    ProfileViewState* profileState() const { return profileState_.get(); }
    void setViewSwitches(const ViewSwitches& switches) { switches_ = switches; }
    void setSurroundings(const Surroundings& surroundings);
    const ViewSwitches& viewSwitches() const { return switches_; }

    // The objects that may be clicked or rubber-band selected; every object of the scene until a list is set.
    void setPickList(const DynArray<NameRef>& objects) {
        pickList_ = objects;
        pickListSet_ = true;
    }
    void clearPickList() {
        pickList_.clear();
        pickListSet_ = false;
    }
    const DynArray<NameRef>& pickList() const { return pickList_; }
    bool pickListSet() const { return pickListSet_; }

    bool trackOnly() const { return trackOnly_; }
    void setTrackOnly(bool on) { trackOnly_ = on; }
    bool trackSetMode() const { return setModeAtCreation_; }
    bool groupEditing() const { return groupEditing_; }
    void setGroupEditing(bool on) { groupEditing_ = on; }

    int mode() const { return mode_; }
    void setMode(int mode);
    int tool() const { return tool_; }
    void setTool(int tool);
    void choosePreviewLight(int index);
    // Objects tumble, roll and move along their own axes instead of the screen's (Alt inverts it per gesture).
    bool localAxes() const { return localAxes_; }
    void setLocalAxes(bool on);
    void setMinDistance(double distance) { minDistance_ = distance; }
    void setMinOrthoWidth(double width) { minOrthoWidth_ = width; }

    // The object under a view pixel (origin at the view's top left), or null.
    Object* pickAt(int x, int y) const;

    // A gesture: mode and tool are taken at the press and kept until the release.
    void press(double x, double y, bool shift, bool ctrl, bool alt);
    // True when the drag was not consumed (the rubber band's).
    bool drag(double x, double y, bool shift, bool ctrl, bool alt, bool fromKey);
    void release(bool groupSelect, int* outGroup, bool alt);
    // An arrow key's step: 0 left, 1 right, 2 up, 3 down.
    void keyStep(int direction, bool shift);

    ovPoint pressPoint() const { return ovPoint(static_cast<int>(pressX_), static_cast<int>(pressY_)); }
    ovPoint currentPoint() const { return ovPoint(static_cast<int>(currentX_), static_cast<int>(currentY_)); }
    // The rubber band's corners, widened by the margin.
    ovPoint dragRectMin(int margin) const;
    ovPoint dragRectMax(int margin) const;

    bool inGesture() const { return pressMode_ >= 0; }
    // The mode and tool the gesture under way (or the last one) works with, and how often it was dragged.
    int gestureMode() const { return gestureMode_; }
    int gestureTool() const { return gestureTool_; }
    int gestureDrags() const { return gestureDrags_; }
    int keySteps() const { return keySteps_; }
    const DynArray<DAGNode*>& workingList() const { return workingList_; }
    const Vector3& pivot() const { return pivot_; }

private:
    void takeMissingDisplayState();
    // What a gesture reads of the camera and the scene, taken once.
    SceneX* scene() const;
    Camera* viewCamera() const;
    VellTrackManager* trackManager() const;
    bool cameraLocked() const;
    bool cameraNamed(const char* name) const;
    bool localNow() const { return localAxes_ != altDown_; }
    double u(double k, double x) const;
    double v(double k, double y) const;

    // Undo and the live changes of a drag.
    void recordGestureUndo(bool withCamera);
    bool objectDragActs(int code) const;
    bool cameraDragActs(int code) const;
    void constrainToAxes(double& x, double& y) const;
    int cameraToolOf(int code) const;
    int objectToolOf(int code) const;

    // Release: zoom, rubber band, commit and click.
    void commitObjects();
    void commitCamera();
    void rubberBandSelect(bool groupSelect, int* outGroup, bool alt);
    void clickSelect(bool groupSelect, int* outGroup, bool alt);
    bool selectable(Object* object) const;
    void candidates(DynArray<Object*>& out) const;
    void fillWorkingList();

    // Object tools.
    Vector3 selectionPivot();
    void beginObjectMove(bool depth);
    void moveObjects(double x, double y, bool fromKey);
    void beginObjectScale();
    void scaleObjects(double x, double y, bool fromKey);
    void beginObjectTumble();
    void tumbleObjects(double x, double y, bool fromKey);
    void beginObjectRoll();
    void rollObjects(double x, double y, bool fromKey);
    void turnObjectsBy(const Matrix4& turn);
    void setWorldMatrix(DAGNode* node, const Matrix4& world);

    // Camera tools.
    void beginCameraTrack();
    void trackCamera(double x, double y, bool fromKey);
    void beginCameraDolly();
    void dollyCamera(double x, double y, bool fromKey);
    void beginCameraTumble();
    void tumbleCamera(double x, double y, bool fromKey);
    void beginCameraRoll();
    void rollCamera(double x, double y, bool fromKey);
    void zoomRubberBand();
    void zoomClick(double x, double y);
    Vector3 viewportCanvasPoint(double px, double py) const;

    DAGNode* camera_ = nullptr;
    ViewportRect viewport_;
    ViewDisplayState* displayState_ = nullptr;
    ViewSwitches switches_;
    Surroundings surroundings_;
    bool setModeAtCreation_ = false;
    std::unique_ptr<LightingViewState> lightState_;
    std::unique_ptr<ProfileViewState> profileState_;

    DynArray<Matrix4> startWorld_;
    DynArray<Vector3> startTranslates_;
    DynArray<Vector3> cameraStart_;
    DynArray<Vector3> axisA_, axisB_;
    Vector3 pivot_;
    double startOrthoWidth_ = 0.0;
    double pressX_ = 0.0, pressY_ = 0.0, currentX_ = 0.0, currentY_ = 0.0;
    bool moved_ = false;
    bool shiftDown_ = false, swapDown_ = false, altDown_ = false, zoomOutDown_ = false;
    int mode_ = kModeCamera;
    int tool_ = kToolTrack;
    int pressMode_ = -1, pressTool_ = -1;
    double minDistance_ = 1.0;
    double minOrthoWidth_ = 2.0;
    bool localAxes_ = false;
    Vector3 cameraAxes_[3];
    int scaleAxes_ = kScaleXY;
    bool trackOnly_ = false;
    bool groupEditing_ = false;
    DynArray<DAGNode*> workingList_;
    DynArray<NameRef> pickList_;
    bool pickListSet_ = false;
    DynArray<SceneMember*> savedSelection_;
    bool objectsChanged_ = false, cameraChanged_ = false;
    // The gesture's one undo step has been recorded.
    bool undoTaken_ = false;

    int gestureMode_ = kModeCamera;
    int gestureTool_ = kToolTrack;
    int gestureDrags_ = 0;
    int keySteps_ = 0;
};
