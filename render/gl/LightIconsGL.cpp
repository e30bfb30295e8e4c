// The scene's lights drawn in scene views as wireframe symbols of their type in their own colour.
#include "render/gl/LightIconsGL.h"

#include <cmath>

#include "platform/gl/OpenGL.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"

namespace {

// Walks the scene's lights and draws line symbols with immediate-mode OpenGL. For each visible
// light the colour is set first, then a matrix places the symbol, and a helper emits its vertices
// in the light's own space, where the axis of directional and spot lights runs along -z. The depth
// test and depth writes are off meanwhile, so the symbols lie over what is already drawn.
constexpr double kDegrees = M_PI / 180.0;

// A directional light shows only its direction: a ring at z = 150, rays behind it and the axis.
void directionalIcon() {
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k <= 16; ++k) {
        const double a = 22.5 * k * kDegrees;
        glVertex3d(20.0 * std::sin(a), 20.0 * std::cos(a), 150.0);
    }
    glEnd();
    glBegin(GL_LINES);
    // Each pass adds one ray from z = 140 to z = 120; k = 16 is 360 degrees and repeats the first
    // ray.
    for (int k = 0; k <= 16; ++k) {
        const double a = 22.5 * k * kDegrees;
        glVertex3d(20.0 * std::sin(a), 20.0 * std::cos(a), 140.0);
        glVertex3d(20.0 * std::sin(a), 20.0 * std::cos(a), 120.0);
    }
    glVertex3d(0.0, 0.0, 150.0);
    glVertex3d(0.0, 0.0, -50.0);
    glEnd();
}

// Eight edges of the outer cone, dashes beyond its rim, the rim and the axis.
void spotIcon(double outer) {
    const double b = outer * kDegrees;
    // A point at distance r from the apex, b away from the -z axis and turned by a around it. With
    // outer = 30 and r = 100 the rim has radius 50 at z = -86.6.
    auto rim = [b](double r, double a) {
        glVertex3d(r * std::sin(b) * std::sin(a), r * std::sin(b) * std::cos(a), -r * std::cos(b));
    };
    glBegin(GL_LINES);
    // GL_LINES pairs the four vertices: an edge from the apex to 100, then a separate dash from
    // 110 to 120.
    for (int k = 0; k < 8; ++k) {
        const double a = 45.0 * k * kDegrees;
        glVertex3d(0.0, 0.0, 0.0);
        rim(100.0, a);
        rim(110.0, a);
        rim(120.0, a);
    }
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k <= 8; ++k) rim(100.0, 45.0 * k * kDegrees);
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, -350.0);
    glEnd();
}

// A ring of radius 35 with 17 short rays, in the z = 0 plane (xy) or the x = 0 plane (yz).
void ringWithRays(bool xyPlane, double step) {
    auto point = [xyPlane](double r, double a) {
        if (xyPlane)
            glVertex3d(r * std::sin(a), r * std::cos(a), 0.0);
        else
            glVertex3d(0.0, r * std::cos(a), r * std::sin(a));
    };
    glBegin(GL_LINE_LOOP);
    // A step of 11.25 gives 33 points and 22.5 gives 17, the last falling on the first.
    for (int k = 0; k * step <= 360.0; ++k) point(35.0, k * step * kDegrees);
    glEnd();
    glBegin(GL_LINES);
    for (int k = 0; k <= 16; ++k) {
        point(42.0, 22.5 * k * kDegrees);
        point(49.0, 22.5 * k * kDegrees);
    }
    glEnd();
}

void pointIcon() {
    ringWithRays(true, 11.25);
    ringWithRays(false, 22.5);
}

} // namespace

RGBAColor lightIconColor(const LightX& light) {
    const RGBAColor& color = light.color();
    const float k = static_cast<float>(light.intensity());
    const float r = color.r * k, g = color.g * k, b = color.b * k;
    // All three channels must pass the limit, so a pure red light of intensity 1 keeps (1, 0, 0).
    if (r > 0.95f && g > 0.95f && b > 0.95f) return RGBAColor{0.95f, 0.95f, 0.95f, 1.0f};
    if (r < 0.1f && g < 0.1f && b < 0.1f) return RGBAColor{0.1f, 0.1f, 0.1f, 1.0f};
    return RGBAColor{r, g, b, 1.0f};
}

void glDrawLightIcons(SceneX& scene, const ViewDisplayState& state) {
    if (!state.showLightIcons) return;
    // With lighting on, the vertices would take the material's colour instead of glColor3f.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    disableTextureTargets();
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < scene.lightCount(); ++i) {
        auto* light = dynamic_cast<LightX*>(scene.lightAt(i));
        if (!light || !light->isVisibleInherited()) continue;
        const RGBAColor color = lightIconColor(*light);
        glColor3f(color.r, color.g, color.b);
        glPushMatrix();
        switch (light->lightType()) {
        case kGLDirectionalLight: {
            Matrix4 direction = light->worldMatrix();
            // Row 3 holds the translation; clearing it keeps the symbol at the world origin, so
            // that it shows direction alone.
            direction.m[3][0] = direction.m[3][1] = direction.m[3][2] = 0.0;
            glMultMatrixd(&direction.m[0][0]);
            directionalIcon();
            break;
        }
        case kGLSpotLight: {
            double inner = 0.0, outer = 0.0;
            light->coneAngles(0, inner, outer);
            glMultMatrixd(&light->worldMatrix().m[0][0]);
            spotIcon(outer);
            break;
        }
        case kGLPointLight: {
            const Vector3& at = light->DAGNode::transform().translate();
            glTranslated(at.x, at.y, at.z);
            pointIcon();
            break;
        }
        // Other types, ambient among them, draw nothing but still reach the matching glPopMatrix.
        default: break;
        }
        glPopMatrix();
    }
    // The alpha test and blending are not turned back on; a caller that needs them must enable
    // them.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
