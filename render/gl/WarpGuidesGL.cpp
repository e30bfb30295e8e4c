// The warp guides the track manager builds at every time change, drawn over the scene they belong to.
#include "animation/VellTrackManager.h"
#include "animation/WarpGuides.h"
#include "platform/gl/OpenGL.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"

void glDrawWarpGuides(SceneX& scene, const ViewDisplayState& state) {
    // A final render shows the title as it will be seen; a preview of another scene has no guides of its own.
    if (state.finalOutput) return;
    const VellTrackManager* manager = applicationTrackManager();
    if (manager == nullptr || manager->currentScene() != &scene) return;
    const WarpGuideOverlay& guides = manager->warpGuides();
    const int count = guides.points.count();
    if (count < 2 || guides.colours.count() != count) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < count; i += 2)
        for (int k : {i, i + 1}) {
            const WarpGuideOverlay::Colour& c = guides.colours[k];
            glColor4f(c.r, c.g, c.b, c.a);
            glVertex3d(guides.points[k].x, guides.points[k].y, guides.points[k].z);
        }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
