// The aids and overlays a scene draw calls around the objects.
#include "render/gl/SceneDrawHooks.h"

#include "platform/gl/OpenGL.h"
#include "render/gl/CameraIconGL.h"
#include "render/gl/EditBoxGL.h"
#include "render/gl/LightIconsGL.h"
#include "render/gl/MotionPathsGL.h"
#include "render/gl/SceneAidsGL.h"
#include "render/gl/ScreenOverlaysGL.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"

namespace {

// The bevel-profile grid takes its width from the state, so the value it is handed does not matter.
void drawProfileGridOf(SceneX& scene, const ViewDisplayState& state, Camera&) {
    glDrawProfileGrid(scene, state, 0.0);
}

void drawCameraIconBeside(SceneX& scene, const ViewDisplayState& state, Camera& viewCamera) {
    glDrawCameraIcon(scene, state, &viewCamera);
}

void drawWindArrowOf(SceneX&, const ViewDisplayState& state) {
    glDrawWindArrow(state, state.windDirection);
}

void drawOfflineBorderOf(SceneX&, const ViewDisplayState& state) {
    glDrawOfflineBorder(state);
}

// The mask and the guides are drawn in window pixels at depth 0, which the objects drawn before them may lie in
// front of; over a scene they must cover whatever is there.
void drawLetterboxOverScene(SceneX& scene, const ViewDisplayState& state) {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDrawLetterbox(scene, state);
    glPopAttrib();
}

void drawFrameGuidesOverScene(SceneX& scene, const ViewDisplayState& state) {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDrawFrameGuides(scene, state);
    glPopAttrib();
}

void drawEditBoxOf(SceneX&, const ViewDisplayState& state) {
    glDrawEditBox(state);
}

} // namespace

SceneDrawHooks::SceneDrawHooks()
    : drawOrthoGrid(glDrawGrid2D), drawOutlineEditGrid(drawProfileGridOf), drawMotionPaths(glDrawMotionPaths),
      drawFloorGrid(glDrawFloorGrid), drawDebugPoints(nullptr), drawDefaultCameraIcon(drawCameraIconBeside),
      drawSelectionBox(glDrawSelectionBox), drawEditProfile(nullptr), drawPivotCross(glDrawAxisCross),
      drawTargetMarker(nullptr), drawWindArrow(drawWindArrowOf), drawLightIcons(glDrawLightIcons),
      drawFlatTransformBox(drawEditBoxOf), drawViewBorder(glDrawViewBorder), drawOfflineBanner(drawOfflineBorderOf),
      drawFrameGuides(drawFrameGuidesOverScene), drawPointPathOverlay(glDrawSketch), drawColouredPolyline(glDrawPath3D),
      drawWarpGuides(glDrawWarpGuides), drawRegionMarks(glDrawCursorBoxes), drawLetterboxMasks(drawLetterboxOverScene),
      drawInfoText(glDrawViewText) {}

SceneDrawHooks& sceneDrawHooks() {
    static SceneDrawHooks hooks;
    return hooks;
}
