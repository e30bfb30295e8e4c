// The scene's main camera drawn in scene views as a wireframe movie camera.
#include "render/gl/CameraIconGL.h"

#include <cmath>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;

void square(GLenum mode, double z) {
    glBegin(mode);
    glVertex3d(-10, -10, z);
    glVertex3d(10, -10, z);
    glVertex3d(10, 10, z);
    glVertex3d(-10, 10, z);
    glEnd();
}

// A reel of radius 15 across x = -5..5 centred at (25, c) in y and z: its rim at x = 5 and its
// spokes from side to side.
void reel(double c) {
    auto point = [c](double x, int k) {
        const double a = 22.5 * k * kDegrees;
        glVertex3d(x, 25.0 + 15.0 * std::sin(a), c + 15.0 * std::cos(a));
    };
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 16; ++k) point(5.0, k);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 16; ++k) {
        point(-5.0, k);
        point(5.0, k);
        point(-5.0, k);
    }
    glEnd();
}

} // namespace

void glDrawCameraIcon(SceneX& scene, const ViewDisplayState& state, const Camera* viewCamera) {
    DAGNode* camera = scene.findCamera("dflt_cam");
    if (!camera || camera == static_cast<const DAGNode*>(viewCamera) || !state.showCameraIcon) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    disableTextureTargets();
    const RGBAColor& color = state.color(ViewDisplayState::kCameraIconColor);
    glColor4f(color.r, color.g, color.b, color.a);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixd(&camera->worldMatrix().m[0][0]);
    // The body: a box from z = 0 to z = 40.
    square(GL_LINE_LOOP, 0.0);
    square(GL_LINE_LOOP, 40.0);
    glBegin(GL_LINES);
    for (double x : {-10.0, 10.0})
        for (double y : {-10.0, 10.0}) {
            glVertex3d(x, y, 0.0);
            glVertex3d(x, y, 40.0);
        }
    glEnd();
    // The lens: a pyramid from the origin to the square at z = -20.
    square(GL_LINE_LOOP, -20.0);
    glBegin(GL_LINES);
    for (double x : {-10.0, 10.0})
        for (double y : {-10.0, 10.0}) {
            glVertex3d(0.0, 0.0, 0.0);
            glVertex3d(x, y, -20.0);
        }
    glEnd();
    reel(4.0);
    reel(36.0);
    glPopMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
