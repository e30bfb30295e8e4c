// ViewManipulator: the camera, viewport and pick list a scene view's gestures work with.
#include "views/ViewManipulator.h"

ViewManipulator::ViewManipulator(ViewDisplayState* state, DAGNode* camera, const ovRect& viewport, bool trackSetMode)
    : state_(state), camera_(camera), viewport_(viewport), trackSetMode_(trackSetMode) {}

void ViewManipulator::attach(DAGNode* camera, const ovRect& viewport) {
    camera_ = camera;
    viewport_ = viewport;
}

void ViewManipulator::press(int, int, bool, bool, bool) {
    inGesture_ = true;
    gestureMode_ = mode_;
    gestureTool_ = tool_;
    gestureDrags_ = 0;
}

void ViewManipulator::drag(int, int, bool, bool, bool, bool) {
    if (inGesture_) ++gestureDrags_;
}

void ViewManipulator::release(bool, bool* outGroup, bool) {
    inGesture_ = false;
    if (outGroup) *outGroup = false;
}

void ViewManipulator::keyStep(int, bool) {
    ++keySteps_;
}
