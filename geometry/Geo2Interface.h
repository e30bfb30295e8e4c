#pragma once

#include <cstdint>

#include "foundation/Point2D.h"

// The two-dimensional counterpart of GeometryInterface: Point2D positions, normals and texture coordinates,
// and loops whose corners index them. Unlike a mesh polygon, a loop lists its indices as positions, normals,
// texture coordinates.
class Geo2Interface {
public:
    static constexpr int32_t kMaxCopiedIndices = 4096;

    virtual void clear();
    virtual int32_t addPosition(const Point2D& p);
    virtual int32_t addNormal(const Point2D& n);
    virtual int32_t addTexCoord(const Point2D& t);
    // The corners of one loop at once: what addPosition and addNormal of each corner in turn, then addTexCoord
    // of each, would add and answer, with the answers in the three index lists. Stores override it to append
    // whole runs.
    virtual void addCorners(int32_t count, const Point2D* positions, const Point2D* normals, const Point2D* texCoords,
                            int32_t* positionIndices, int32_t* normalIndices, int32_t* texCoordIndices);
    virtual int32_t addLoop(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                            int32_t normalCount, const int32_t* normals, int32_t texCoordCount,
                            const int32_t* texCoords);
    virtual int32_t positionCount();
    virtual int32_t texCoordCount();
    virtual int32_t normalCount();
    virtual int32_t loopCount();
    virtual Point2D& position(int32_t index);
    virtual Point2D& texCoord(int32_t index);
    virtual Point2D& normal(int32_t index);
    // Copies the loop's lists into caller buffers of kMaxCopiedIndices entries each.
    virtual void loop(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t* positions,
                      int32_t* normalCount, int32_t* normals, int32_t* texCoordCount, int32_t* texCoords);
    virtual ~Geo2Interface();
};
