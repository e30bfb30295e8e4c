// Gestures scripted into a vector canvas's drawing tools: presses, moves and releases at pixels of the canvas with
// Shift, Ctrl and Alt, driven straight into a tool operation as the canvas's mouse handlers would drive it.
#pragma once

#include "toolkit/ovEvent.h"
#include "views/VectorToolState.h"
#include "views/VellSceneViewVector.h"

namespace viewtest {

struct Keys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

class ToolGestureScript {
public:
    using ToolOperation = void (VellSceneViewVector::*)(ovEvent&, int, int, bool, bool, bool);

    explicit ToolGestureScript(VellSceneViewVector& canvas) : canvas_(canvas) {}

    ovEvent mouse(ovPoint pixel, const Keys& keys) {
        ovEvent event;
        event.window = &canvas_;
        event.position = pixel;
        event.shift = keys.shift;
        event.control = keys.ctrl;
        event.alt = keys.alt;
        return event;
    }
    void call(ToolOperation tool, int phase, int subTool, ovPoint pixel, const Keys& keys) {
        ovEvent event = mouse(pixel, keys);
        (canvas_.*tool)(event, phase, subTool, keys.shift, keys.ctrl, keys.alt);
    }
    // The mouse handlers test what lies under the press before the tool runs.
    void press(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        canvas_.setUndoPending(true);
        canvas_.updateHover(pixel);
        call(tool, kToolPress, subTool, pixel, keys);
    }
    void moveTo(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        call(tool, kToolDrag, subTool, pixel, keys);
    }
    void release(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        call(tool, kToolRelease, subTool, pixel, keys);
        canvas_.setUndoPending(true);
    }
    // Press, moves in even steps and release.
    void drag(ToolOperation tool, int subTool, ovPoint from, ovPoint to, const Keys& keys = {}, int steps = 4) {
        press(tool, subTool, from, keys);
        for (int i = 1; i <= steps; ++i)
            moveTo(tool, subTool,
                   ovPoint(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps),
                   keys);
        release(tool, subTool, to, keys);
    }
    void click(ToolOperation tool, int subTool, ovPoint at, const Keys& keys = {}) {
        press(tool, subTool, at, keys);
        release(tool, subTool, at, keys);
    }

private:
    VellSceneViewVector& canvas_;
};

} // namespace viewtest
