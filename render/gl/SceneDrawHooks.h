// The aids and overlays a scene draw calls around the objects: grids, motion paths, icons, pivots,
// markers, borders, guides and texts. The scene draw fixes when and in which order they are called and the
// OpenGL state around them. A new table holds the view drawing's own routines; the slots whose drawing
// comes with the editors (debugging points, the target marker and the edit profiles) start empty and are
// installed by that drawing. A slot left empty draws nothing; tests put recorders in the slots to see the order.
#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

struct AxisCrossStyle;
class Camera;
class Object;
class SceneX;
class ViewDisplayState;

struct SceneDrawHooks {
    using SceneAid = void (*)(SceneX& scene, const ViewDisplayState& state);
    using CameraAid = void (*)(SceneX& scene, const ViewDisplayState& state, Camera& camera);
    using ObjectAid = void (*)(Object& object, const ViewDisplayState& state);
    // The outline-edit profiles of the selected extruded object: second is the state's second edit profile.
    using ProfileAid = void (*)(SceneX& scene, const ViewDisplayState& state, Object& object, bool second);
    // A pivot's cross: large and thick where the member is selected, marked where its parent is.
    using PivotCross = void (*)(const ViewDisplayState& state, const Matrix4& matrix, const Vector3& pivot,
                                const AxisCrossStyle& style);
    using TargetMarker = void (*)(const ViewDisplayState& state, const Vector3& point);

    // Every slot holds the view drawing's routine, or nothing where that drawing lives elsewhere.
    SceneDrawHooks();

    SceneAid drawOrthoGrid;
    CameraAid drawOutlineEditGrid;
    SceneAid drawMotionPaths;
    SceneAid drawFloorGrid;
    SceneAid drawDebugPoints;
    CameraAid drawDefaultCameraIcon;
    ObjectAid drawSelectionBox;
    ProfileAid drawEditProfile;
    PivotCross drawPivotCross;
    TargetMarker drawTargetMarker;
    // The wind arrow along the state's wind direction.
    SceneAid drawWindArrow;
    SceneAid drawLightIcons;
    SceneAid drawFlatTransformBox;
    SceneAid drawViewBorder;
    SceneAid drawOfflineBanner;
    SceneAid drawFrameGuides;
    SceneAid drawPointPathOverlay;
    SceneAid drawColouredPolyline;
    // The track manager's warp guides over the scene they were built for.
    SceneAid drawWarpGuides;
    SceneAid drawRegionMarks;
    SceneAid drawLetterboxMasks;
    SceneAid drawInfoText;
};

// The process's routines, filled in once at start-up on the user-interface thread.
SceneDrawHooks& sceneDrawHooks();
