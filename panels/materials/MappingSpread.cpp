/*
 * Works out how one mapping covers a whole selection and writes the result into each object's
 * material item. prepare fills the shared values: extents and centre of the common box, or the
 * inverted camera matrix and projection numbers for the camera view. applyTo then adds the one
 * value that differs per object, its matrix. It may only follow a prepare that returned true,
 * because a failed one leaves its output partly filled.
 */
#include "panels/materials/MappingSpread.h"

#include "scene/MaterialStackItem.h"
#include "shading/Camera.h"

#include <cmath>

bool MappingSpread::prepare(int mapping, bool spread, const Bounds3& box, const Frame& frame, MappingSpread& out) {
    out = MappingSpread();
    out.spread = spread;
    if (!spread) return true;
    int width = 0, height = 0;
    MaterialStackItem::mappingExtents(mapping, box, &width, &height);
    out.width = width;
    out.height = height;
    out.center = Vector3((box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0, (box.zmin + box.zmax) / 2.0);
    if (mapping != MaterialStackItem::kProjection) return true;
    out.cameraView = true;
    const Camera* camera = frame.camera;
    if (camera == nullptr || frame.renderHeight <= 0) return false;
    // The camera's own matrix is not changed: a copy is inverted.
    Matrix4 cameraMatrix = const_cast<Camera*>(camera)->worldMatrix();
    if (Matrix4::inverse(out.inverseCamera, cameraMatrix) != 0) return false;
    // The double in the middle keeps the division from being an integer one: 1920 by 1080 with
    // pixel aspect 1.0 gives about 1.78.
    const double aspect = frame.renderWidth * frame.pixelAspect / frame.renderHeight;
    if (camera->projection() == Camera::kOrthographic) {
        if (!(camera->orthoWidth() != 0.0)) return false;
        out.center = Vector3(1.0 / camera->orthoWidth(), aspect, 0.0);
    } else {
        if (!(camera->aperture() != 0.0)) return false;
        // For the camera view the centre is no point: x is the scale, y the aspect, z tells
        // perspective (1) from orthographic (0). A lens of 50 with an aperture of 25 gives x = 2.
        out.center = Vector3(camera->lens() / camera->aperture(), aspect, 1.0);
    }
    // The zero tests above let NaN through, so it is caught here; z is a constant and needs no
    // test.
    return std::isfinite(out.center.x) && std::isfinite(out.center.y);
}

void MappingSpread::applyTo(MaterialStackItem& item, const Matrix4& objectWorld) const {
    item.applySpread = spread ? 1 : 0;
    // Without a spread the item's matrix stays as it was, while the extents below are still
    // overwritten with zeros.
    if (spread) item.applyObjectMatrix = cameraView ? objectWorld * inverseCamera : objectWorld;
    item.applyWidth = width;
    item.applyHeight = height;
    item.applyCenter = center;
}
