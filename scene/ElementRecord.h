#pragma once

#include <cstdint>

class Matrix4;
class MaterialStack;
class Object;
class PackedObjDB;

// What the software renderer shades one triangle of an object's polygon from: linear maps from the triangle's
// weights (u of corner 0, v of corner 1) to the surface values, each as U x u + V x v + C with U and V the
// differences of corners 0 and 1 from corner 2 and C the value at corner 2.
struct ElementRecord {
    // The maps' request bits (needs): texture extents over the footprint, extra vectors, footprint corners.
    static constexpr int kTextureExtents = 0x1;
    static constexpr int kExtraVectors = 0x2;
    static constexpr int kFootprintCorners = 0x4;

    float positionMap[3][3] = {};           // world-space position
    float normalMap[3][3] = {};             // world-space normal before normalisation
    float position2Map[3][3] = {};          // the mesh's own position
    float normal2Map[3][3] = {};            // the mesh's own normal before normalisation
    uint8_t tag = 0;                        // 1 on the back side
    float textureMap[3][4] = {};            // (s, t, 0, spare)
    float vectorAMap[3][3] = {};            // texture derivative along s
    float vectorBMap[3][3] = {};            // texture derivative along t
    double scalarMap[3] = {-1.0, 0.0, 0.0}; // U of -1: no scalar
    int flags = 0;
    MaterialStack* materialStack = nullptr;
    Object* object = nullptr;
};

// Fills the record for triangle k of the polygon (its fan from the first corner: corners 0, k + 1, k + 2) of the
// mesh placed in the world by the matrix (its inverse given too: normals go through its transpose). A mesh without normals takes the triangle's plane normal; the back
// side reverses the normals. Texture maps and extra vectors are filled only when the needs ask for them and the
// mesh has texture coordinates. Answers -1 (only object, tag and flags written) for an element or triangle the
// mesh does not have, else 0.
int fillElementRecord(Object* object, const PackedObjDB& mesh, const Matrix4& world, const Matrix4& inverseWorld,
                      int element, int triangle, bool backSide, int needs, ElementRecord& record);
