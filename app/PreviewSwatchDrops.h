#pragma once

#include "render/gl/ViewDisplayState.h"

class Camera;
class OrvalisApp;
struct SwatchControl;

// Where on a view a swatch is dropped: what the view shows and through which camera, its client size, and the
// point with y counted from the bottom.
struct ViewDropPoint {
    ViewDisplayState look;
    Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// A swatch dropped on a view of the 3D Preview goes to its library's manager: a material to the part under the
// point, an object style to the selection or the object under the point, a lighting style to the whole current
// scene. Alt shares the swatch's own style. The answer is what the drop reports: true for a material only.
bool applyDroppedSwatch(OrvalisApp& app, const SwatchControl& dragged, const ViewDropPoint& at, bool alt);
