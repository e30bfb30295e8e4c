// Geo2Interface: the two-dimensional counterpart of GeometryInterface.
#include "geometry/Geo2Interface.h"

namespace {
// What the base hands out for an element it does not have. Callers may write through the reference, so it
// is reset on every use.
Point2D sharedOrigin;

// Every reference handed out names the same object, whichever instance or accessor it came from,
// so the next call wipes what was written through an earlier one.
Point2D& origin() {
    sharedOrigin = Point2D();
    return sharedOrigin;
}
} // namespace

void Geo2Interface::clear() {}
int32_t Geo2Interface::addPosition(const Point2D&) {
    return -1;
}
int32_t Geo2Interface::addNormal(const Point2D&) {
    return -1;
}
int32_t Geo2Interface::addTexCoord(const Point2D&) {
    return -1;
}

// Goes through the virtual single adds, so a store that overrides only those still gets its own
// indices into the three lists. With count 2 the calls run position, normal, position, normal,
// then both texture coordinates. A count of zero or less adds nothing and leaves the lists
// untouched.
void Geo2Interface::addCorners(int32_t count, const Point2D* positions, const Point2D* normals,
                               const Point2D* texCoords, int32_t* positionIndices, int32_t* normalIndices,
                               int32_t* texCoordIndices) {
    for (int32_t i = 0; i < count; ++i) {
        positionIndices[i] = addPosition(positions[i]);
        normalIndices[i] = addNormal(normals[i]);
    }
    for (int32_t i = 0; i < count; ++i) texCoordIndices[i] = addTexCoord(texCoords[i]);
}

int32_t Geo2Interface::addLoop(int32_t, int32_t, int32_t, const int32_t*, int32_t, const int32_t*, int32_t,
                               const int32_t*) {
    return -1;
}

int32_t Geo2Interface::positionCount() {
    return 0;
}
int32_t Geo2Interface::texCoordCount() {
    return 0;
}
int32_t Geo2Interface::normalCount() {
    return 0;
}
int32_t Geo2Interface::loopCount() {
    return 0;
}

Point2D& Geo2Interface::position(int32_t) {
    return origin();
}
Point2D& Geo2Interface::texCoord(int32_t) {
    return origin();
}
Point2D& Geo2Interface::normal(int32_t) {
    return origin();
}

// The three index buffers are left as they were, so a caller must go by the zero counts before
// reading them. The other five pointers are written unconditionally and must not be null.
void Geo2Interface::loop(int32_t, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t*,
                         int32_t* normalCount, int32_t*, int32_t* texCoordCount, int32_t*) {
    *kind = -1;
    *material = -1;
    *positionCount = 0;
    *normalCount = 0;
    *texCoordCount = 0;
}

Geo2Interface::~Geo2Interface() = default;
