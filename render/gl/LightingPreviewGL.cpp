// The lighting viewer: a lit sphere previewing a lighting style.
#include "render/gl/LightingPreviewGL.h"

#include "platform/gl/OpenGL.h"
#include "render/gl/GLViewSetup.h"
#include "render/gl/IconDisplayLists.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// Draws the preview in two passes over the scene's lights and then the sphere. The first pass sums
// the ambient lights and applies the usable others as OpenGL lights; the second draws their icons,
// which are therefore lit by the complete set. A light's scene index doubles as its OpenGL light
// number, so both passes must count the same way. The ambient sum reaches the sphere through its
// material.
constexpr int kViewerLightLimit = 8;

void setMaterial(GLenum which, float r, float g, float b, float a) {
    const GLfloat value[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, which, value);
}

} // namespace

bool lightingPreviewUsesLight(LightX& light, int index) {
    int type = light.lightType();
    // A spot at index 3 counts as directional and is used; at index 0 it keeps its type and is
    // refused. An ambient light is refused at both.
    if (index > 0 && type != kGLAmbientLight && type != kGLDirectionalLight) type = kGLDirectionalLight;
    return light.isVisibleInherited() && index >= 0 && index < kViewerLightLimit && type == kGLDirectionalLight;
}

void glDrawSolidLightIcon(const ViewDisplayState& state, LightX* light, int index, bool iconMode, bool selected) {
    if (!light || !lightingPreviewUsesLight(*light, index)) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL transforms a light's position by the modelview matrix current when it is set, so the
    // world matrix must be in place before the light is applied; popping it afterwards does not
    // move the light.
    glMultMatrixd(&light->worldMatrix().m[0][0]);
    if (!iconMode) {
        glApplyLightUnchecked(*light, index);
        glPopMatrix();
        return;
    }
    glPushMatrix();
    glScaled(0.008, 0.008, 0.008);
    // The last matrix multiplied acts first: the mesh is turned about x, then shrunk, then placed
    // by the light's world matrix.
    glRotated(90.0, 1.0, 0.0, 0.0);
    setMaterial(GL_AMBIENT, 0.5f, 0.5f, 0.5f, 1.0f);
    setMaterial(GL_DIFFUSE, 0.5f, 0.5f, 0.5f, 1.0f);
    setMaterial(GL_SPECULAR, 0.0f, 0.0f, 0.0f, 1.0f);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 80.0f);
    glCallList(iconDisplayLists().lightIcon);
    if (selected) {
        // The box is plain lines coloured by glColor3f, which lighting would ignore. Lighting
        // comes back on for the next icon and the sphere.
        glDisable(GL_LIGHTING);
        glLineWidth(1.0f);
        const RGBAColor& mark = state.color(ViewDisplayState::kFirstSelectionColor);
        glColor3f(mark.r, mark.g, mark.b);
        glCallList(iconDisplayLists().selectionBox);
        glLineWidth(1.0f);
        glEnable(GL_LIGHTING);
    }
    glPopMatrix();
    glPopMatrix();
}

int glDrawLightingPreview(SceneX& scene, ViewDisplayState& state, Camera& camera, const LightX* selectedLight) {
    // The lightIcon name stands for all three lists; deleting them sets it to 0, so the next draw
    // builds them again.
    if (iconDisplayLists().lightIcon == 0) buildIconDisplayLists();
    glInitFrame(state);
    glSetupCamera(state, camera);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    // Clears lights left enabled by an earlier draw, whose scene may have had more of them.
    for (int i = 0; i < kViewerLightLimit; ++i) glDisable(GL_LIGHT0 + i);

    RGBAColor ambient{0.0f, 0.0f, 0.0f, 0.0f};
    bool hasAmbient = false;
    const int count = scene.lightCount();
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < count; ++i) {
        auto* light = dynamic_cast<LightX*>(scene.lightAt(i));
        if (!light) continue;
        if (light->isVisibleInherited() && light->lightType() == kGLAmbientLight) {
            const RGBAColor& c = light->color();
            const auto k = static_cast<float>(light->intensity());
            // Not bound by the eight-light limit: an ambient light at index 10 still adds its
            // colour times intensity.
            ambient = RGBAColor{ambient.r + c.r * k, ambient.g + c.g * k, ambient.b + c.b * k, ambient.a + c.a * k};
            hasAmbient = true;
        }
        glDrawSolidLightIcon(state, light, i, false, false);
    }
    for (int i = 0; i < count; ++i) {
        auto* light = dynamic_cast<LightX*>(scene.lightAt(i));
        glDrawSolidLightIcon(state, light, i, true, light && light == selectedLight);
    }

    glPushMatrix();
    glScaled(1.0, 1.0, 1.0);
    // Without a material the sphere is drawn with the material state set last, such as an icon's
    // grey.
    auto* material = scene.materialCount() > 0 ? dynamic_cast<MaterialX*>(scene.materialAt(0)) : nullptr;
    if (material) {
        const RGBAColor base = material->baseColor();
        if (hasAmbient)
            setMaterial(GL_AMBIENT, base.r * ambient.r, base.g * ambient.g, base.b * ambient.b, 1.0f);
        else
            setMaterial(GL_AMBIENT, 0.0f, 0.0f, 0.0f, 0.0f);
        setMaterial(GL_DIFFUSE, 0.6f, 0.6f, 0.6f, 1.0f);
        setMaterial(GL_SPECULAR, 0.75f, 0.75f, 0.75f, 0.75f);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
    }
    glCallList(iconDisplayLists().sphere);
    glPopMatrix();
    return 0;
}
