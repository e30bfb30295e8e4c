// The scene's lights drawn in scene views as wireframe symbols of their type in their own
// colour: an arrow of rays for a directional light, the cone of a spot, a ringed star for a
// point light.
#pragma once

#include "foundation/RGBAColor.h"

class LightX;
class SceneX;
class ViewDisplayState;

// The colour of a light's icon: colour x intensity, but light grey for a near-white light and
// dark grey for a near-black one, so that the icon shows on any background.
RGBAColor lightIconColor(const LightX& light);
// The icons of every light visible through its ancestors, when the view shows light icons.
// Ends with lighting, the depth test and depth writes on.
void glDrawLightIcons(SceneX& scene, const ViewDisplayState& state);
