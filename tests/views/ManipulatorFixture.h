// A view manipulator over a small scene: flat squares under a title group (as letters stand under their title),
// a camera, and a view of 501 x 401 pixels, so right - left = 500 and top - bottom = -400.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../render/SquareMesh.h"
#include "foundation/Matrix4.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "views/ViewManipulator.h"

namespace manipulatortest {

// Builds a scene holding one group and one camera, and a manipulator that works on them through
// pointers. A test adds squares under the group, selects some and runs a gesture, which sends
// press, drags and release with every flag off. The manipulator can be rebuilt with the other set
// mode in between.
class ManipulatorFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 501, kHeight = 401;

    void SetUp() override {
        new Group(&scene, "Title");
        camera = new CameraX(&scene, "dflt_cam");
        // The aspect comes from the edge differences, 500 / 400 = 1.25, not from the pixel counts.
        camera->setAspect(500.0 / 400.0);
        display.viewWidth = display.frameWidth = kWidth;
        display.viewHeight = display.frameHeight = kHeight;
        display.pixelAspect = 1.0;
        makeManipulator(false);
    }
    void makeManipulator(bool setMode) {
        manipulator = std::make_unique<ViewManipulator>(&display, camera, ovRect(0, 0, kWidth, kHeight), setMode);
    }
    ObjectP* square(const char* name, double span, const Vector3& at) {
        auto* object = new ObjectP(&scene, name, rendertest::squareMesh(span));
        object->setParentByName("Title");
        object->transform().setTranslate(at);
        return object;
    }
    void select(DAGNode* node) {
        SelectionOptions quiet;
        scene.addToSelection(node, quiet);
    }
    void gesture(double x0, double y0, double x1, double y1, int steps = 1) {
        manipulator->press(x0, y0, false, false, false);
        // The points are evenly spaced and the last lands on the end: x from 0 to 10 in 4 steps
        // drags to 2.5, 5, 7.5 and 10.
        for (int i = 1; i <= steps; ++i)
            manipulator->drag(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, false, false, false, false);
        manipulator->release(false, nullptr, false);
    }

    SceneX scene{"manipulated"};
    CameraX* camera = nullptr;
    ViewDisplayState display;
    // Declared last so that it is destroyed first, while the display and the scene still exist.
    std::unique_ptr<ViewManipulator> manipulator;
};

} // namespace manipulatortest
