// A vector canvas over extruded objects seen through "|CamTop", an orthographic camera 100 units wide on a 64 x
// 48 pixel view (1.5625 canvas units a pixel), with its tool shelf, an object clipboard and counted beeps.
#pragma once

#include "SceneViewFixture.h"
#include "document/ObjectScrap.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "scene/Root.h"
#include "views/VellSceneViewVector.h"
#include "views/VellToolShelf.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace viewtest {

inline CompositeCurve2 polylineShape(const std::vector<Point2D>& points, bool close = true) {
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
    if (close && !points.empty()) curve.points.append(CurvePoint(points.front()));
    shape.curves.append(curve);
    shape.detectClosedCurves();
    return shape;
}

inline CompositeCurve2 polylineShape(std::initializer_list<Point2D> points, bool close = true) {
    return polylineShape(std::vector<Point2D>(points), close);
}

inline CompositeCurve2 squareShape(double x, double y, double side) {
    return polylineShape({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

class VectorCanvasFixture : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        auto* style = new ObjectXStyle(&scene, "Style", 15);
        style->setDepth(8.0);
        scrap.alert = [](const char*) {};
        canvas =
            std::make_unique<VellSceneViewVector>(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 9, "|CamTop");
        VectorViewHooks hooks;
        hooks.scrap = &scrap;
        hooks.beep = [this] { ++beeps; };
        hooks.hasFocus = [] { return true; };
        hooks.pasteObjects = [this](bool onNewLayer) { pastes.push_back(onNewLayer); };
        canvas->setHooks(hooks);
        // Every tool and sub-tool has its button, so each of them can be chosen from the keyboard.
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, 600, 70), parent.get(), 1,
                                                VellToolShelf::Options{.showSubTools = true});
        for (int id = ToolShelfId::kFirstTool; id <= ToolShelfId::kLastTool; ++id) shelf->addTool(id);
        canvas->setToolShelf(shelf.get());
        shelf->addView(canvas.get());
        shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    }
    void TearDown() override {
        canvas.reset();
        shelf.reset();
        SceneViewFixture::TearDown();
    }

    // An extruded object whose face outline holds the shapes.
    ObjectX* outlineObject(const char* name, const std::vector<CompositeCurve2>& shapes) {
        const std::string face = std::string(name) + "Face";
        auto* profile = new ProfileI(&scene, face.c_str());
        InputProfile2 outline;
        for (const CompositeCurve2& shape : shapes) outline.shapes.append(shape);
        profile->profilePort().setProfile(outline);
        profile->refreshInputProfile();
        auto* object = new ObjectX(&scene, name);
        object->setFaceByName(face.c_str());
        object->setStyleByName("Style");
        object->setParentByName(scene.root()->name());
        object->pushSettings();
        return object;
    }
    void edit(std::initializer_list<const char*> names) {
        DynArray<AString> list;
        for (const char* name : names) list.append(AString::fromCString(name));
        canvas->setObjects(list, false);
    }
    InputProfile2& outlineOf(ObjectX* object) { return *object->outlineProfile()->inputProfile(); }
    // The pixel of a canvas point; the canvas measures the mouse from pixel positions.
    ovPoint pixelOf(double x, double y) {
        int px = 0, py = 0;
        canvas->canvasToScreen(Vector3(x, y, 0), px, py, nullptr);
        return ovPoint(px, py);
    }
    // Drags the rotation handle above the middle x of a box whose top edge is at y by the angle in degrees about
    // the pivot (counter-clockwise positive); the handle stands above the stem, which takes the first 8.5 pixels
    // above the edge as a move.
    void dragRotationHandle(double x, double top, const Vector3& pivot, double degrees, const ModifierKeys& keys) {
        const Vector3 handle(x, top + 13.5 * 100.0 / kWidth, 0);
        const double reach = handle.y - pivot.y;
        const double a = (90 + degrees) * M_PI / 180;
        drag(pixelOf(handle.x, handle.y), pixelOf(pivot.x + reach * std::cos(a), pivot.y + reach * std::sin(a)), keys);
    }
    // A turn by the angle in degrees about the pivot, in the row-vector convention of the matrices.
    static Matrix4 turnAbout(const Vector3& pivot, double degrees) {
        Matrix4 there, turn, back;
        there.makeTranslation(-pivot.x, -pivot.y, 0);
        turn.makeEulerRotation(0, 0, degrees);
        back.makeTranslation(pivot.x, pivot.y, 0);
        return there * turn * back;
    }
    // Selects the object in the scene, marks every point of its shape s selected and lists the selection.
    void selectShape(ObjectX* object, int s, bool points = true) {
        if (!scene.isSelected(object)) {
            // Selecting an object marks its first shape; only the shapes asked for are to be marked here.
            scene.addToSelection(object, SelectionOptions{});
            for (CompositeCurve2& other : outlineOf(object).shapes) other.shapeSelected = 0;
            object->outlineProfile()->deselectAllPoints();
        }
        CompositeCurve2& shape = outlineOf(object).shapes[s];
        shape.shapeSelected = 1;
        if (points) {
            PointRefList all;
            shape.collectPoints(all, true);
        }
        canvas->rebuildSelectionLists();
    }
    ovEvent key(int code, bool shift = false, bool alt = false, bool ctrl = false) {
        ovEvent event;
        event.eventKind = ovEvent::kKeyDown;
        event.key = code;
        event.shift = shift;
        event.alt = alt;
        event.control = ctrl;
        return event;
    }

    // Gestures as the toolkit hands them to the canvas: each event carries its modifier keys.
    ovEvent mouse(int kind, const ovPoint& at, const ModifierKeys& keys) {
        ovEvent event;
        event.eventKind = kind;
        event.position = at;
        event.shift = keys.shift;
        event.control = keys.ctrl;
        event.alt = keys.alt;
        return event;
    }
    void press(const ovPoint& at, const ModifierKeys& keys = {}) {
        ovEvent event = mouse(ovEvent::kLeftButtonDown, at, keys);
        canvas->onMouseDown(event);
    }
    void moveTo(const ovPoint& at, const ModifierKeys& keys = {}) {
        ovEvent event = mouse(ovEvent::kMouseMove, at, keys);
        canvas->onMouseMove(event);
    }
    void release(const ovPoint& at, const ModifierKeys& keys = {}) {
        ovEvent event = mouse(ovEvent::kLeftButtonUp, at, keys);
        canvas->onMouseUp(event);
    }
    // Press, a move half way, the move to the end and the release there.
    void drag(const ovPoint& from, const ovPoint& to, const ModifierKeys& keys = {}) {
        press(from, keys);
        moveTo(ovPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), keys);
        moveTo(to, keys);
        release(to, keys);
    }
    void doubleClick(const ovPoint& at) {
        ovEvent event = mouse(ovEvent::kDoubleClick, at, {});
        canvas->onDoubleClick(event);
    }
    ovPoint offset(const ovPoint& p, int dx, int dy) { return ovPoint(p.x() + dx, p.y() + dy); }

    ObjectScrap scrap;
    std::unique_ptr<VellToolShelf> shelf;
    std::unique_ptr<VellSceneViewVector> canvas;
    int beeps = 0;
    std::vector<bool> pastes;
};

} // namespace viewtest
