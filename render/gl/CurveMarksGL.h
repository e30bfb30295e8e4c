// The marks the 2D drawing editor draws over an outline's curves, flat in the z = 0 plane of an
// orthographic view: squares on anchors and control points, handle lines, dots on marker
// points, circles of each point's radius and the open ends of a shape. Sizes are in pixels,
// turned into world units with the view's units per pixel.
#pragma once

class InputProfile2;
class Object;
class ViewDisplayState;

// Half the side of a point's square, in pixels.
constexpr int kCurveHandleSize = 3;
// The point kind of a point drawn without a handle line.
constexpr int kPointWithoutHandle = 3;

// Anchors, control points, handle lines and the end markers of open shapes. Draws nothing while
// the view hides curve handles; `noHandles` leaves out the handle lines and dots.
void glDrawCurveHandles(Object* object, const ViewDisplayState& state, InputProfile2* curves, bool noHandles);
// Anchor squares and radius circles; at half strength (blended, circles stippled) unless
// `fullStrength`. Circles of points outside the active point group are stippled too.
void glDrawCurveAnchors(Object* object, const ViewDisplayState& state, InputProfile2* curves, bool fullStrength);
// A filled disc of nine points.
void glFillDisc(double x, double y, double radius, double z);
// A circle of 34 points; nothing for a radius of 0 or less.
void glCircle(double x, double y, double radius, double z);
