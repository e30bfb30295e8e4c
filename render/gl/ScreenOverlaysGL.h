// The overlays a scene view draws in window pixels over everything: the letterbox mask around the output
// frame, the view's border, the safe-area and composition guides, the cursor box and marquee, and the red
// border of the offline mode. Each sets up window coordinates over the viewport and restores what it changed.
#pragma once

class SceneX;
class ViewDisplayState;

// The mask outside the output frame with its edge lines; nothing when both margins are 0.
void glDrawLetterbox(SceneX& scene, const ViewDisplayState& state);
// The border along the viewport's edges: one ring, or viewBorderWidth rings with corner squares when thick;
// the outer ring yellow in the active view.
void glDrawViewBorder(SceneX& scene, const ViewDisplayState& state);
// Action- and title-safe rectangles, thirds, the twelfth fields and the 4:3 area inside 16:9, with a centre
// cross; nothing unless one of them is asked for.
void glDrawFrameGuides(SceneX& scene, const ViewDisplayState& state);
// The cursor box and the marquee rectangle, each when present.
void glDrawCursorBoxes(SceneX& scene, const ViewDisplayState& state);
// The red border with the offline banner at its top and bottom, while the scene manager works offline.
void glDrawOfflineBorder(const ViewDisplayState& state);
