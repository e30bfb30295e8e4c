/*
 * Looks up one of the two temporary bevel copies by name in the scene and draws its outline, plus
 * its curve points when the view shows them, once installBevelCanvasDrawing has put the drawing
 * into the scene draw's hook.
 */
#include "views/BevelCanvasDrawing.h"

#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/CurveMarksGL.h"
#include "render/gl/OutlineEdgesGL.h"
#include "render/gl/SceneDrawHooks.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "views/VellSceneViewProfile.h"

namespace {

void drawBevelCopy(SceneX& scene, const ViewDisplayState& state, Object&, bool second) {
    auto* copy = static_cast<Profile*>(
        scene.findProfile(second ? VellSceneViewProfile::kTempHoleName : VellSceneViewProfile::kTempPerimName));
    InputProfile2* curves = copy != nullptr ? copy->inputProfile() : nullptr;
    // A missing copy or one without input curves draws nothing; leaving before the push keeps the
    // attribute stack balanced.
    if (curves == nullptr) return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glLineWidth(2.0f);
    // The bevels are what the canvas edits: drawn as the outline of the first selected object.
    glDrawOutlineEdges(curves, copy->flattenedProfile(kVariantPreview2D), state, 1.0, OutlineEmphasis{true, true});
    if (state.showCurvePoints) {
        // Anchors and handles are drawn unblended; the pop below brings back the caller's
        // blending, lighting, texturing and line width.
        glDisable(GL_BLEND);
        glDrawCurveAnchors(nullptr, state, curves, state.hideCurveHandles);
        glDrawCurveHandles(nullptr, state, curves, false);
    }
    glPopAttrib();
}

} // namespace

void installBevelCanvasDrawing() {
    SceneDrawHooks& hooks = sceneDrawHooks();
    if (hooks.drawEditProfile == nullptr) hooks.drawEditProfile = drawBevelCopy;
}
