#pragma once

#include "extrude/ObjectX.h"

class PolyShape2;
class ProfileGeometry;

// The face of an extruded object: the flattened outline's loops in one region (counter-clockwise outside,
// clockwise holes), offset by the style's front face offset with its hard corners doubled and spikes blunted.
// Every point carries a 2D normal in the shape's attributes.
namespace faceoutline {

// Fills the face from the outline; a noodle's face keeps open and two-point loops and is not offset.
void buildFace(const ObjectX::FaceSettings& settings, bool noodle, ProfileGeometry& outline, PolyShape2& face);

// Offsets every loop by d (outer contours outward, holes into their holes) and doubles the corners that turn
// by more than the hard shading angle (degrees; every bent corner when it is 0 or below).
void offsetFaceShape(PolyShape2& face, double d, double hardShadingAngle, int repairMode);

} // namespace faceoutline
