// LoopBuilder: the PolygonBuilder of two-dimensional shapes.
#include "geometry/LoopBuilder.h"

#include "geometry/Geo2Interface.h"

// Corner indices gather in three lists that submit() hands over without clearing, so reset() must
// come before the next loop; reset() drops the material but keeps the kind.
LoopBuilder::LoopBuilder(Geo2Interface* geometry, int32_t kind) : geometry_(geometry), kind_(kind) {}

void LoopBuilder::reset() {
    material_ = -1;
    positions_.setCount(0);
    normals_.setCount(0);
    texCoords_.setCount(0);
}

int32_t LoopBuilder::submit() {
    return geometry_->addLoop(kind_, material_, positions_.count(), positions_.data(), normals_.count(),
                              normals_.data(), texCoords_.count(), texCoords_.data());
}
