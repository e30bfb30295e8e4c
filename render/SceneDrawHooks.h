// The aids and overlays a scene draw calls around the objects: grids, motion paths, icons, pivots,
// markers, borders, guides and texts. The scene draw fixes when and in which order they are called and the
// OpenGL state around them; the routines themselves sit in this table, so that a view or a test can replace
// one, and a slot left empty draws nothing.
#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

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
    using PivotCross = void (*)(const ViewDisplayState& state, const Matrix4& matrix, const Vector3& pivot, bool large,
                                bool selected, bool parentSelected);
    using TargetMarker = void (*)(const ViewDisplayState& state, const Vector3& point);

    SceneAid drawOrthoGrid = nullptr;
    CameraAid drawOutlineEditGrid = nullptr;
    SceneAid drawMotionPaths = nullptr;
    SceneAid drawDebugPoints = nullptr;
    CameraAid drawDefaultCameraIcon = nullptr;
    ObjectAid drawSelectionBox = nullptr;
    ProfileAid drawEditProfile = nullptr;
    PivotCross drawPivotCross = nullptr;
    TargetMarker drawTargetMarker = nullptr;
    SceneAid drawLightIcons = nullptr;
    SceneAid drawFlatTransformBox = nullptr;
    SceneAid drawViewBorder = nullptr;
    SceneAid drawOfflineBanner = nullptr;
    SceneAid drawFrameGuides = nullptr;
    SceneAid drawPointPathOverlay = nullptr;
    SceneAid drawColouredPolyline = nullptr;
    SceneAid drawRegionMarks = nullptr;
    SceneAid drawLetterboxMasks = nullptr;
    SceneAid drawInfoText = nullptr;
};

// The routines the program draws with: the views' grids, icons, boxes, axis crosses, overlays and texts.
// Slots without a routine of their own (motion paths, debug points, the edit profiles, the target marker, the
// flat transform box) stay empty.
SceneDrawHooks defaultSceneDrawHooks();
// The process's routines, the defaults until replaced (on the user-interface thread).
SceneDrawHooks& sceneDrawHooks();
