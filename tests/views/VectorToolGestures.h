// Gesture scripts for the drawing tools of the vector canvas: presses, moves and releases at pixels of the
// 64 x 48 canvas with Shift, Ctrl and Alt, driven straight into a tool operation, with a stand-in for the
// Arrow's point selection, counted undo steps and scripted alert answers.
#pragma once

#include "ToolGestureScript.h"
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

class VectorToolFixture : public VectorCanvasFixture {
protected:
    using ToolOperation = ToolGestureScript::ToolOperation;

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
    ToolGestureScript gestures() { return ToolGestureScript(*canvas); }
    ovEvent mouse(ovPoint pixel, const Keys& keys) { return gestures().mouse(pixel, keys); }
    void press(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        gestures().press(tool, subTool, pixel, keys);
    }
    void moveTo(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        gestures().moveTo(tool, subTool, pixel, keys);
    }
    void release(ToolOperation tool, int subTool, ovPoint pixel, const Keys& keys = {}) {
        gestures().release(tool, subTool, pixel, keys);
    }
    void drag(ToolOperation tool, int subTool, ovPoint from, ovPoint to, const Keys& keys = {}, int steps = 4) {
        gestures().drag(tool, subTool, from, to, keys, steps);
    }
    void click(ToolOperation tool, int subTool, ovPoint at, const Keys& keys = {}) {
        gestures().click(tool, subTool, at, keys);
    }

    std::vector<int> arrowCalls;
};

} // namespace viewtest
