// ViewManipulator: the camera, viewport and pick list a scene view's gestures work with.
#include "views/ViewManipulator.h"

ViewManipulator::ViewManipulator(ViewDisplayState* state, DAGNode* camera, const ovRect& viewport, bool trackSetMode)
    : state_(state), camera_(camera), viewport_(viewport), trackSetMode_(trackSetMode) {}

void ViewManipulator::attach(DAGNode* camera, const ovRect& viewport) {
    camera_ = camera;
    viewport_ = viewport;
}
