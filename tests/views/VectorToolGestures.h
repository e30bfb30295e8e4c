// Gesture scripts for the drawing tools of the vector canvas: presses, moves and releases at pixels of the
// 64 x 48 canvas with Shift, Ctrl and Alt, driven straight into a tool operation, with a stand-in for the
// Arrow's point selection, counted undo steps and scripted alert answers.
#pragma once

#include "VectorCanvasFixture.h"
#include "document/UndoSteps.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "views/VectorToolState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {

// Answers every alert as it comes up (Return for Yes, Escape for No) and keeps what each said.
struct ToolAlerts {
    std::vector<std::string> shown;
    bool answerNo = false;

    ToolAlerts() {
        kinemora::win::setDialogResponder([this](HWND dialog) {
            char text[2048] = {};
            // The alert's message is its control 11, the message box's its one static text.
            if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
            shown.push_back(text);
            kinemora::win::injectKeyStroke(answerNo ? VK_ESCAPE : VK_RETURN);
        });
    }
    ~ToolAlerts() { kinemora::win::setDialogResponder(nullptr); }
};

struct Keys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

class VectorToolFixture : public VectorCanvasFixture {
protected:
    using ToolOperation = void (VellSceneViewVector::*)(ovEvent&, int, int, bool, bool, bool);

    void SetUp() override {
        VectorCanvasFixture::SetUp();
        // The Arrow's press in point mode, as far as the drawing tools lean on it: the point under the mouse
        // becomes the selection (added to it with Shift).
        canvas->pathTools().hooks.arrowTool = [this](const ToolCall& call) {
            arrowCalls.push_back(call.subTool);
            const VellSceneViewVector::Hover& h = canvas->hover();
            if (call.phase != kToolPress || !h.point || !h.profile) return;
            if (!call.shift) h.profile->deselectAllPoints();
            h.point->selected = 1;
            if (h.pointShape) h.pointShape->shapeSelected = 1;
            canvas->rebuildSelectionLists();
        };
    }

    int undoPosition() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    Point2D canvasAt(ovPoint pixel) {
        const Vector3 p = canvas->screenToCanvas(pixel.x(), pixel.y(), nullptr);
        return Point2D(p.x, p.y);
    }
    double unitsPerPixel() {
        double u = 0;
        canvas->screenToCanvas(0, 0, &u);
        return u;
    }
    ovEvent mouse(ovPoint pixel, const Keys& keys) {
        ovEvent event;
        event.window = canvas.get();
        event.position = pixel;
        event.shift = keys.shift;
        event.control = keys.ctrl;
        event.alt = keys.alt;
        return event;
    }
    void call(ToolOperation tool, int phase, int subTool, ovPoint pixel, const Keys& keys) {
        ovEvent event = mouse(pixel, keys);
        (canvas.get()->*tool)(event, phase, subTool, keys.shift, keys.ctrl, keys.alt);
    }
    // The mouse handlers test what lies under the press before the tool runs.
    void press(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        event_ = mouse(pixel, keys);
        canvas->setUndoPending(true);
        canvas->updateHover(pixel);
        call(tool, kToolPress, subTool, pixel, keys);
    }
    void moveTo(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        call(tool, kToolDrag, subTool, pixel, keys);
    }
    void release(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        call(tool, kToolRelease, subTool, pixel, keys);
        canvas->setUndoPending(true);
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

    std::vector<int> arrowCalls;
    ovEvent event_;
};

} // namespace viewtest
