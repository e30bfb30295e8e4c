// GeometryInterface: a three-dimensional mesh as producers and consumers see it.
#include "geometry/GeometryInterface.h"

// The base answers "nothing here": every concrete mesh overrides all of these.

int32_t GeometryInterface::addPosition(const Vector3&) {
    return -1;
}
int32_t GeometryInterface::addNormal(const Vector3&) {
    return -1;
}
int32_t GeometryInterface::addTexCoord(const Vector3&) {
    return -1;
}

// The arguments are ignored and no list is read, so the -1 is the caller's only sign that no
// polygon was stored.
int32_t GeometryInterface::addPolygon(int32_t, int32_t, int32_t, const int32_t*, int32_t, const int32_t*, int32_t,
                                      const int32_t*, int32_t) {
    return -1;
}

int32_t GeometryInterface::positionCount() {
    return 0;
}
int32_t GeometryInterface::texCoordCount() {
    return 0;
}
int32_t GeometryInterface::normalCount() {
    return 0;
}
int32_t GeometryInterface::polygonCount() {
    return 0;
}

// Returned by value, so changing the result does not reach the mesh, unlike the references
// Geo2Interface hands out.
Vector3 GeometryInterface::position(int32_t) {
    return Vector3();
}
Vector3 GeometryInterface::texCoord(int32_t) {
    return Vector3();
}
Vector3 GeometryInterface::normal(int32_t) {
    return Vector3();
}

// Neither the index buffers nor group are written, so a caller that reads group must set it
// beforehand. The kind, material and count pointers must not be null.
void GeometryInterface::polygon(int32_t, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t*,
                                int32_t* texCoordCount, int32_t*, int32_t* normalCount, int32_t*, int32_t*) {
    *kind = -1;
    *material = -1;
    *positionCount = 0;
    *texCoordCount = 0;
    *normalCount = 0;
}

// The list pointers are not set, not even to null: a caller must check the counts before following
// them, or it would read through whatever the pointers held before the call.
void GeometryInterface::polygonRef(int32_t, int32_t* kind, int32_t* material, int32_t* positionCount, const int32_t**,
                                   int32_t* texCoordCount, const int32_t**, int32_t* normalCount, const int32_t**,
                                   int32_t*) {
    *kind = -1;
    *material = -1;
    *positionCount = 0;
    *texCoordCount = 0;
    *normalCount = 0;
}
