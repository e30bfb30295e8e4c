// The working aids a scene view draws in world space beside the objects: the 2D grid of orthographic views
// and the bevel-profile grid with its labels, the ground grid, axis crosses, the boxes of selected objects,
// the particles and springs of flag simulations, the sketch and overlay polylines, and the wind arrow. All
// unlit lines or flat polygons; most keep depth testing off so that they stay visible.
#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

struct Bounds3;
class Object;
class SceneX;
class ViewDisplayState;

// The 2D grid and its axes of an orthographic view, when showGrid2D is set. Grid lines only when they
// would be at least five pixels apart and visible at all.
void glDrawGrid2D(SceneX& scene, const ViewDisplayState& state);
// The bevel-profile editor's grid with its band, ticks and labels; outside profileEditMode the 2D grid. The
// value is unused: the profile's width comes from the display state.
void glDrawProfileGrid(SceneX& scene, const ViewDisplayState& state, double value);
// The ground grid in the plane y = floorHeight, with showSceneAids and showFloor, not while the timeline plays.
void glDrawFloorGrid(SceneX& scene, const ViewDisplayState& state);

// An axis cross at a point in the space of the matrix: 10 units each way when big, else 2; wide lines when
// thick; the ancestor-selected mark colour when the ancestor flag is set.
struct AxisCrossStyle {
    bool big = false;
    bool thick = false;
    bool ancestorSelected = false;
};
void glDrawAxisCross(const ViewDisplayState& state, const Matrix4& matrix, const Vector3& point,
                     const AxisCrossStyle& style);
// The crosses of a scene draw at the pivots of the scene's selected objects: big ones at null objects that
// group something, small ones at every selected object (with showPivotAxes). Nothing while the timeline plays.
void glDrawAxisCrosses(SceneX& scene, const ViewDisplayState& state);

// The bounding box of a selected object, or of an object whose group is selected and that selects as a
// unit; with the object's spring system.
void glDrawSelectionBox(Object& object, const ViewDisplayState& state);
// A box from bounds or from eight corners (x varying fastest, then y, then z), raised by 0.05 in z and
// transformed by the matrix when one is given, in the current colour.
void glDrawBoundsBox(const ViewDisplayState& state, const Bounds3& bounds, const Vector3& center,
                     const Matrix4* matrix);
void glDrawBox(const ViewDisplayState& state, const Vector3 corners[8], const Vector3& center, const Matrix4* matrix);
// The particles and springs of the object's flag simulation; nothing without one.
void glDrawSpringSystem(const ViewDisplayState& state, Object& object);

// The overlay polyline (pairs of points as lines, each point in its own colour when every point has one)
// and the polyline being sketched, with a square at its first point.
void glDrawPath3D(SceneX& scene, const ViewDisplayState& state);
void glDrawSketch(SceneX& scene, const ViewDisplayState& state);
// The track manager's warp guides, for the scene they were built for and not in a final render.
void glDrawWarpGuides(SceneX& scene, const ViewDisplayState& state);

// The rotation whose z axis is the unit direction.
Matrix4 basisAlong(const Vector3& direction);
// The wind arrow: a wave of three periods along the direction ending in a four-pronged tip.
void glDrawWindArrow(const ViewDisplayState& state, const Vector3& direction);
