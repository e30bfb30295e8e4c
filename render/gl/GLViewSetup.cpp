// The start of every OpenGL draw of a scene: buffers cleared, fixed-function state, camera and lights.
#include "render/gl/GLViewSetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/LastErrorText.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/GuideColors.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"

namespace {

// Prepares the fixed-function state for drawing a scene, in the order clear, camera, lights.
// glSetupCamera leaves the inverse of the camera's world matrix on the model-view stack, and
// OpenGL transforms a light's position by the current matrix at the moment it is given, so the
// lights must come after the camera. Results go into the OpenGL context, the view's display state
// and the camera itself.
constexpr int kViewLightLimit = 8;

double viewAspect(const ViewDisplayState& state) {
    return state.viewWidth / state.viewHeight;
}

double frameAspect(const ViewDisplayState& state) {
    return state.pixelAspect * state.frameWidth / state.frameHeight;
}

} // namespace

int glUsableLightCount() {
    GLint offered = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &offered);
    return std::clamp(static_cast<int>(offered), 0, kViewLightLimit);
}

void glInitFrame(const ViewDisplayState& state) {
    RGBAColor color = state.clearColor;
    if (state.profileMode) color = gridShade(color);
    if (state.clearBackground)
        glClearColor(color.r, color.g, color.b, color.a);
    else
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.0, 1.0);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so depth writing must be on here; endFlatBlend turns it back
    // on after the flat grids.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    // A global ambient of 1: the material's ambient colour carries the scene's ambient lights.
    const GLfloat globalAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
    glHint(GL_CLIP_VOLUME_CLIPPING_HINT_EXT, GL_FASTEST);
    // Drivers that do not know the hint only flag an error; the draw goes on the same.
    while (glGetError() != GL_NO_ERROR) {}
    glDisable(GL_TEXTURE_RECTANGLE);
}

void letterboxMargins(const ViewDisplayState& state, int& horizontal, int& vertical) {
    horizontal = vertical = 0;
    const double view = viewAspect(state), frame = frameAspect(state);
    if (std::fabs(view - frame) < 0.001) return;
    // The tighter side decides: in an 800 by 600 view a frame of aspect 2 fills the width, takes
    // 400 rows and leaves (600 - 400) * 0.5 = 100 above and below.
    if (frame < view)
        horizontal = static_cast<int>((state.viewWidth - std::trunc(state.viewHeight * frame)) * 0.5);
    else
        vertical = static_cast<int>((state.viewHeight - std::trunc(state.viewWidth / frame)) * 0.5);
}

void glSetupCamera(ViewDisplayState& state, Camera& camera) {
    letterboxMargins(state, state.letterboxX, state.letterboxY);
    const double jx = state.jitterX / state.viewWidth, jy = state.jitterY / state.viewHeight;
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    Matrix4 projection;
    if (!state.camera.useLens) {
        projection = camera.projectionMatrixVertical(1.0, jx, jy, frameAspect(state), &left, &right, &top, &bottom);
    } else if (state.camera.fitAspect) {
        // The camera named dflt_cam fills the view, others take the frame's aspect. setAspect
        // changes the camera itself, so it comes before the projection is asked for.
        camera.setAspect(std::strcmp(camera.name(), "dflt_cam") == 0 ? viewAspect(state) : frameAspect(state));
        projection = camera.projectionMatrix(1.0, jx, jy, frameAspect(state), &left, &right, &top, &bottom);
    } else {
        projection = camera.projectionMatrixForAspect(state.pixelAspect, viewAspect(state), jx, jy, &left, &right, &top,
                                                      &bottom);
    }

    glMatrixMode(GL_PROJECTION);
    // An orthographic camera uses the returned matrix; the others use only the four edges.
    // glFrustum needs both clip distances positive and different, else it raises an error and the
    // identity stays loaded.
    if (camera.projection() == Camera::kOrthographic) {
        glLoadMatrixd(&projection.m[0][0]);
    } else {
        glLoadIdentity();
        glFrustum(left, right, bottom, top, camera.nearClip(), camera.farClip());
    }

    glMatrixMode(GL_MODELVIEW);
    Matrix4 view = camera.worldMatrix();
    // A camera squashed flat has no inverse: the draw goes on with its matrix as it is, and says why.
    if (view.invertInPlace() != 0) setLastErrorText("BAD Camera INVERT!");
    // The matrices are stored row-vector style, so the projective column is the last of each row.
    for (int row = 0; row < 3; ++row) view.m[row][3] = 0.0;
    glLoadIdentity();
    glLoadMatrixd(&view.m[0][0]);

    GLfloat modelView[16], projected[16];
    // Read back after both loads, so the culling planes come from the matrices OpenGL really draws
    // with.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projected);
    camera.frustumPlanes(modelView, projected);
}

void glApplyLightUnchecked(LightX& light, int index) {
    const int type = light.lightType();
    if (type != kGLPointLight && type != kGLDirectionalLight && type != kGLSpotLight) return;
    // Every implementation offers eight lights; an index past them names no light at all.
    if (index < 0 || index >= kViewLightLimit) return;
    const GLenum id = GL_LIGHT0 + index;
    // A w of 0 makes the position a direction, so a directional light shines from its +z side
    // along -z; a w of 1 makes it a place.
    const GLfloat position[4] = {0.0f, 0.0f, 1.0f, type == kGLDirectionalLight ? 0.0f : 1.0f};
    glLightfv(id, GL_POSITION, position);
    if (type == kGLSpotLight) {
        const GLfloat direction[3] = {0.0f, 0.0f, -1.0f};
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        double inner = 0.0, outer = 0.0;
        light.coneAngles(0, inner, outer);
        const double middle = (inner + outer) / 2.0 * M_PI / 180.0;
        // Solves cos(middle)^exponent = 0.9, so nine tenths of the strength is left midway between
        // the cones: angles of 15 and 25 give 20 degrees and an exponent near 1.69.
        double exponent = std::log(0.9) / std::log(std::cos(middle));
        // A cone of 0 or a right angle has no finite exponent; the clamp gives its limit.
        if (!std::isfinite(exponent)) exponent = std::cos(middle) >= 1.0 ? 128.0 : 0.0;
        glLightf(id, GL_SPOT_EXPONENT, static_cast<GLfloat>(std::clamp(exponent, 0.0, 128.0)));
        // OpenGL takes a cutoff of 0 to 90 or exactly 180; the min holds an outer angle of 120 to
        // 90.
        glLightf(id, GL_SPOT_CUTOFF, static_cast<GLfloat>(std::min(outer, 89.0) + 1.0));
    } else {
        // Replaces the cone a spot light may have left in this slot; 180 means light in all
        // directions.
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    }
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glLightfv(id, GL_AMBIENT, none);
    const RGBAColor& color = light.color();
    const float k = static_cast<float>(light.intensity());
    const GLfloat lit[4] = {color.r * k, color.g * k, color.b * k, 1.0f};
    glLightfv(id, GL_DIFFUSE, lit);
    glLightfv(id, GL_SPECULAR, lit);
    glEnable(id);
}

void glApplyLight(LightX* light, int index, const ViewDisplayState& state) {
    if (!light || !light->isVisibleInherited() || light->lightType() == kGLAmbientLight || state.shadingMode == 0 ||
        index < 0 || index >= kViewLightLimit)
        return;
    // The position is fixed in eye space when it is set, so popping the matrix afterwards does not
    // move the light.
    glPushMatrix();
    glMultMatrixd(&light->worldMatrix().m[0][0]);
    glApplyLightUnchecked(*light, index);
    glPopMatrix();
}

int glApplySceneLights(SceneX& scene, const ViewDisplayState& state) {
    const int usable = glUsableLightCount();
    for (int i = 0; i < usable; ++i) glDisable(GL_LIGHT0 + i);
    const int count = scene.lightCount();
    // Slot and scene index are the same, so a skipped light leaves its slot dark instead of
    // passing it on: with 10 lights and 8 slots the last 2 are dropped even if earlier ones are
    // hidden. An entry that is no LightX casts to null and is skipped too.
    for (int i = 0; i < count && i < usable; ++i) glApplyLight(dynamic_cast<LightX*>(scene.lightAt(i)), i, state);
    return std::max(0, count - usable);
}
