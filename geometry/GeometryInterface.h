#pragma once

#include <cstdint>

#include "foundation/Vector3.h"

// A three-dimensional mesh as producers and consumers see it: three element arrays (positions, normals,
// texture coordinates) and polygons whose corners index them. The indexed and the packed mesh databases
// implement it, so that readers, writers and conversions work on either.
//
// Meshes are created and destroyed through their concrete types, hence no virtual destructor.
class GeometryInterface {
public:
    // Copying reads hand out at most this many indices per list.
    static constexpr int32_t kMaxCopiedIndices = 4096;

    virtual int32_t addPosition(const Vector3& p);
    virtual int32_t addNormal(const Vector3& n);
    virtual int32_t addTexCoord(const Vector3& t);
    virtual int32_t addPolygon(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                               int32_t texCoordCount, const int32_t* texCoords, int32_t normalCount,
                               const int32_t* normals, int32_t group);
    virtual int32_t positionCount();
    virtual int32_t texCoordCount();
    virtual int32_t normalCount();
    virtual int32_t polygonCount();
    virtual Vector3 position(int32_t index);
    virtual Vector3 texCoord(int32_t index);
    virtual Vector3 normal(int32_t index);
    // Copies the polygon's lists into caller buffers of kMaxCopiedIndices entries each; a polygon with more
    // corners reports all three counts as 0. group may be null.
    virtual void polygon(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t* positions,
                         int32_t* texCoordCount, int32_t* texCoords, int32_t* normalCount, int32_t* normals,
                         int32_t* group);
    // Points at the stored lists instead; they stay valid until the mesh changes.
    virtual void polygonRef(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount,
                            const int32_t** positions, int32_t* texCoordCount, const int32_t** texCoords,
                            int32_t* normalCount, const int32_t** normals, int32_t* group);

protected:
    GeometryInterface() = default;
    ~GeometryInterface() = default;
};
