// PolygonBuilder: collects one polygon's corners and hands it to a mesh.
#include "geometry/PolygonBuilder.h"

#include "geometry/GeometryInterface.h"

PolygonBuilder::PolygonBuilder(GeometryInterface* geometry, int32_t kind) : geometry_(geometry), kind_(kind) {}

// The kind is kept, so one builder can submit several polygons of the same kind.
void PolygonBuilder::reset() {
    material_ = -1;
    positions_.setCount(0);
    texCoords_.setCount(0);
    normals_.setCount(0);
}

// The lists go out as pointers with their counts, and texture coordinates or normals never added
// are passed with count 0.
int32_t PolygonBuilder::submit() {
    return geometry_->addPolygon(kind_, material_, positions_.count(), positions_.data(), texCoords_.count(),
                                 texCoords_.data(), normals_.count(), normals_.data(), -1);
}
