// The mouse and key manipulation state of one scene view, so far only what the view hands it: the camera and
// viewport it works through, whether tumbling and rolling act as tracking, and the objects that may be picked.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "toolkit/ovRect.h"

class DAGNode;
class ViewDisplayState;

class ViewManipulator {
public:
    ViewManipulator(ViewDisplayState* state, DAGNode* camera, const ovRect& viewport, bool trackSetMode);

    void attach(DAGNode* camera, const ovRect& viewport);
    DAGNode* camera() const { return camera_; }
    const ovRect& viewport() const { return viewport_; }

    void setPickList(const DynArray<NameRef>& objects) { pickList_ = objects; }
    const DynArray<NameRef>& pickList() const { return pickList_; }

    bool trackOnly() const { return trackOnly_; }
    void setTrackOnly(bool on) { trackOnly_ = on; }
    bool trackSetMode() const { return trackSetMode_; }

    // What the gestures act on (0 objects, 1 lights, 2 the camera) and the gesture a drag makes.
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int tool() const { return tool_; }
    void setTool(int tool) { tool_ = tool; }
    // Objects are moved along their own axes rather than the world's.
    bool localAxes() const { return localAxes_; }
    void setLocalAxes(bool on) { localAxes_ = on; }

    // A gesture: the tool is taken at the press and kept until the release.
    void press(int x, int y, bool shift, bool ctrl, bool alt);
    void drag(int x, int y, bool shift, bool ctrl, bool alt, bool fromKey);
    void release(bool groupSelect, bool* outGroup, bool alt);
    // An arrow key's step: 0 left, 1 right, 2 up, 3 down.
    void keyStep(int direction, bool shift);
    bool inGesture() const { return inGesture_; }
    // The mode and tool the gesture under way (or the last one) works with, and how often it was dragged.
    int gestureMode() const { return gestureMode_; }
    int gestureTool() const { return gestureTool_; }
    int gestureDrags() const { return gestureDrags_; }
    int keySteps() const { return keySteps_; }

private:
    ViewDisplayState* state_;
    DAGNode* camera_;
    ovRect viewport_;
    bool trackSetMode_;
    bool trackOnly_ = false;
    int mode_ = 2;
    int tool_ = 0;
    bool localAxes_ = false;
    bool inGesture_ = false;
    int gestureMode_ = 2;
    int gestureTool_ = 0;
    int gestureDrags_ = 0;
    int keySteps_ = 0;
    DynArray<NameRef> pickList_;
};
