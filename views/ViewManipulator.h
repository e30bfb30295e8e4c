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

private:
    ViewDisplayState* state_;
    DAGNode* camera_;
    ovRect viewport_;
    bool trackSetMode_;
    bool trackOnly_ = false;
    int mode_ = 2;
    int tool_ = 0;
    bool localAxes_ = false;
    DynArray<NameRef> pickList_;
};
