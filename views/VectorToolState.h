// What the drawing tools of the vector canvas keep between the events of one gesture, and what they ask of the
// application around the canvas.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/CurvePoint.h"
#include "toolkit/ovPoint.h"

#include <functional>

class Profile;
class ovEvent;

// The phase of a gesture a drawing tool is called with, numbered as the view's ToolPhase.
constexpr int kToolPress = 0, kToolDrag = 1, kToolRelease = 2;

// One call of a tool operation: the event, its phase, the sub-tool and the three modifier keys.
struct ToolCall {
    ovEvent* event = nullptr;
    int phase = kToolPress;
    int subTool = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct VectorToolHooks {
    // Makes a new vector object and answers its outline profile; null when it could not be made. The object
    // manager records the undo step of the creation itself.
    std::function<Profile*()> createVectorObject;
    // The Arrow tool, which drags the points, handles and the transform box for the other tools.
    std::function<void(const ToolCall&)> arrowTool;
    // The 3D Text window at a canvas point, making a text object.
    std::function<void(const Vector3&)> createTextObject;
    // The typed text as outline shapes at a canvas point instead of a text object; false when cancelled.
    std::function<bool(const Vector3&, DynArray<CompositeCurve2>&)> textOutlines;
    // The Object List panel's preview, after a drawing gesture.
    std::function<void()> refreshPreview;
    // The Object Controls panel, when the pivot of the object drawn into moved.
    std::function<void()> objectControlsChanged;
};

// The Pen's handle pull of the anchor it just placed: which handle follows the mouse and which mirrors it.
struct PulledHandle {
    Profile* profile = nullptr;
    int shape = -1;
    int anchorCurve = -1, anchorPoint = -1;
    int dragCurve = -1, dragPoint = -1;
    int twinCurve = -1, twinPoint = -1;
};

struct VectorToolState {
    VectorToolHooks hooks;
    // Drawing a new path or shape starts a new object.
    bool newObjectSwitch = false;

    // Where the gesture was pressed, and whether it has moved 5 pixels from there.
    ovPoint pressPixel;
    Vector3 pressCanvas;
    bool dragged = false;
    bool pressOnBox = false;

    // Pen.
    bool penClosing = false;
    bool handlePulled = false;
    bool pulledHandlesBroken = false;
    bool pullingHandles = false;
    bool closeAltHeld = false;
    PulledHandle pull;

    // Pencil: the curve tightness in percent where no shelf shows its slider, and the stroke being drawn, on the
    // canvas.
    double pencilSmoothingPercent = 50.0;
    DynArray<Point2D> stroke{0, 64};
    bool strokeStarted = false;

    // Shape: the parametric shape being dragged out, and the profile it goes to.
    CompositeCurve2 workShape;
    bool shapeRefused = false;

    // Corner.
    CurvePoint pendingPoint;
    CurvePoint* cornerCirclePoint = nullptr;
    CompositeCurve2* cornerCircleShape = nullptr;
    double lastCornerRadius = 0.0;
};
