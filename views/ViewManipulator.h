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

private:
    ViewDisplayState* state_;
    DAGNode* camera_;
    ovRect viewport_;
    bool trackSetMode_;
    bool trackOnly_ = false;
    DynArray<NameRef> pickList_;
};
