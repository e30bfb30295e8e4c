// The bevel profile view of the material splits panel: the cross-sections of the edited extrusion style,
// labelled FRONT / BACK and OUTSIDE / HOLES, with guide lines, the profiles' points, the material intervals
// along each shape (boundary markers and numbered badges) and the feedback of a boundary drag or a material
// being placed. The perimeter profile is shown mirrored to the left of x = -33.
#pragma once

class Camera;
class ObjectX;
class Profile;
class SceneX;
class ViewDisplayState;
struct Point2D;
struct ProfileViewEdit;

// The whole view through the camera (orthographic, the panel's "profile_cam"); the object and the edit state
// may be absent. Writes the view extents into the state and the vertical range into the edit state. Returns 0.
int drawBevelProfileView(SceneX& scene, ViewDisplayState& state, Camera& camera, ObjectX* object,
                         ProfileViewEdit* edit);
// Points, interval markers, badges and drag feedback of one profile, u world units to the pixel, d the offset
// of the face badges from the mirror line.
void drawBevelProfileMarks(Profile* profile, ProfileViewEdit& edit, double u, int flags, double minY, double maxY,
                           double d);
// Side flags are those of the profile marks: perimeter (mirrored), unmirrored (the hole), full colour, dashed,
// shifted copy.
// A badge with its lower left corner at the position, and at level 1 or more the stretch of profile or the face
// line it stands for.
void drawMaterialBadge(Profile* profile, ProfileViewEdit& edit, const Point2D& position, int material, int level,
                       int flags, double minY, double maxY);
// The badge following the pointer while a face material is placed.
void drawPlacingBadge(Profile* profile, ProfileViewEdit& edit, double u, double minY, double maxY);
