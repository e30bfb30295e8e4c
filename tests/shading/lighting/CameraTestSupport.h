// Cameras placed at random and their view as OpenGL takes it, for the tests that compare with Mesa.
#pragma once

#include "shading/CameraX.h"

#include <random>

namespace cameratest {

// A camera placed at random: orbiting or looking at a target, perspective or orthographic.
inline void placeAtRandom(CameraX& camera, std::mt19937& random, int trial) {
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    camera.setMode(trial % 2 == 0 ? Camera::kOrbit : Camera::kLookAt);
    camera.setProjection(trial % 4 < 2 ? Camera::kPerspective : Camera::kOrthographic);
    camera.setTarget(Vector3(uniform(-50, 50), uniform(-50, 50), uniform(-50, 50)));
    camera.setEye(Vector3(uniform(-300, 300), uniform(-300, 300), uniform(-300, 300)));
    camera.setDistance(uniform(20, 400));
    camera.setTumbleLeftRight(uniform(-180, 180));
    camera.setTumbleUpDown(uniform(-89, 89));
    camera.setRoll(uniform(-180, 180));
    camera.setLens(uniform(15, 200));
    camera.setAperture(uniform(10, 60));
    camera.setAspect(uniform(0.5, 2.5));
    camera.setOrthoWidth(uniform(50, 800));
    camera.setClip(uniform(0.5, 5), uniform(100, 3000));
}

// The camera's view as OpenGL takes it: the inverse world matrix and the frame the rays run through.
inline void viewMatrices(CameraX& camera, double modelView[16], double projection[16]) {
    Matrix4 view;
    Matrix4::inverse(view, camera.worldMatrix());
    const Matrix4 frame = camera.simpleProjectionMatrix(camera.aspect());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            modelView[r * 4 + c] = view.m[r][c];
            projection[r * 4 + c] = frame.m[r][c];
        }
    }
}

} // namespace cameratest
