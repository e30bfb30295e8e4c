/*
 * Fills the table of drawing routines and keeps one shared copy. sceneDrawHooks returns that copy
 * by reference, so a replaced slot stays replaced, while defaultSceneDrawHooks builds a fresh
 * table that can restore it.
 */
#include "render/SceneDrawHooks.h"

#include "render/CameraIconGL.h"
#include "render/LightIconsGL.h"
#include "render/SceneAidsGL.h"
#include "render/ScreenOverlaysGL.h"
#include "render/ViewTextGL.h"
#include "shading/Camera.h"

SceneDrawHooks defaultSceneDrawHooks() {
    SceneDrawHooks hooks;
    hooks.drawOrthoGrid = glDrawGrid2D;
    // Adapts a routine whose parameters differ from the slot's. The lambda must capture nothing,
    // or it would not convert to a plain function pointer.
    hooks.drawOutlineEditGrid = [](SceneX& scene, const ViewDisplayState& state, Camera&) {
        glDrawProfileGrid(scene, state, 0.0);
    };
    hooks.drawDefaultCameraIcon = [](SceneX& scene, const ViewDisplayState& state, Camera& camera) {
        glDrawCameraIcon(scene, state, &camera);
    };
    hooks.drawSelectionBox = glDrawSelectionBox;
    hooks.drawPivotCross = glDrawAxisCross;
    hooks.drawLightIcons = glDrawLightIcons;
    hooks.drawViewBorder = glDrawViewBorder;
    hooks.drawOfflineBanner = [](SceneX&, const ViewDisplayState& state) { glDrawOfflineBorder(state); };
    hooks.drawFrameGuides = glDrawFrameGuides;
    hooks.drawPointPathOverlay = glDrawSketch;
    hooks.drawColouredPolyline = glDrawPath3D;
    hooks.drawRegionMarks = glDrawCursorBoxes;
    hooks.drawLetterboxMasks = glDrawLetterbox;
    hooks.drawInfoText = glDrawViewText;
    return hooks;
}

SceneDrawHooks& sceneDrawHooks() {
    static SceneDrawHooks hooks = defaultSceneDrawHooks();
    return hooks;
}
