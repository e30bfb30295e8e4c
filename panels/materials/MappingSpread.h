#pragma once

#include "foundation/Bounds3.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class Camera;
class MaterialStackItem;

// How a mapping chosen in the Material Docks panel is spread over the selected objects: one box round all of
// them gives the centre and the two extents the mapping covers, so that a picture runs across the objects
// instead of repeating on each. "Camera View" projects through the scene camera instead: each object keeps its
// place relative to the camera and the centre holds the projection's three numbers.
struct MappingSpread {
    // What the camera projection needs of the render settings.
    struct Frame {
        const Camera* camera = nullptr;
        int renderWidth = 0;
        int renderHeight = 0;
        double pixelAspect = 1.0;
    };

    bool spread = false;
    bool cameraView = false;
    double width = 0.0;
    double height = 0.0;
    Vector3 center;
    Matrix4 inverseCamera;

    // False when the Camera View projection cannot be made (no camera, a zero render height, lens aperture or
    // orthographic width, a singular camera matrix): the mapping is then left as it is.
    static bool prepare(int mapping, bool spread, const Bounds3& box, const Frame& frame, MappingSpread& out);
    // Writes the spread into the item of an object with that world matrix.
    void applyTo(MaterialStackItem& item, const Matrix4& objectWorld) const;
};
