// Balls of the built-in sphere seen by "dflt_cam" from 400 units along z, in a view of a given size: the scene the
// picking tests pick in.
#pragma once

#include "document/MemberCopying.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/BuiltInScene.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

struct PickingScene {
    PickingScene(const char* name, int width, int height) : scene{name} {
        camera->DAGNode::transform().setTranslate(Vector3(0, 0, 400));
        camera->setAspect(static_cast<double>(width) / height);
        view.viewWidth = width, view.viewHeight = height;
    }

    // A copy of the sphere at the place, 60 units across.
    Object* addBall(const Vector3& place) {
        auto* ball = dynamic_cast<Object*>(copyMemberIntoScene(&scene, findBuiltInMember("sphere"), kCopyNew, "ball"));
        EXPECT_NE(ball, nullptr);
        if (ball == nullptr) return nullptr;
        const Bounds3 box = ball->localBounds(0);
        ball->transform().setTranslate(place);
        ball->transform().setScale(Vector3(1, 1, 1) * (60.0 / (box.xmax - box.xmin)));
        return ball;
    }

    SceneX scene;
    CameraX* camera = new CameraX(&scene, "dflt_cam");
    ViewDisplayState view;
};
