#pragma once

#include "foundation/DynArray.h"

#include <cstdint>

class Matrix4;
class MaterialStack;
class Object;
class PackedObjDB;

// What element interpolation reads of an object: the object, its final mesh, its world-space vertices and
// normals (DynArray<Float3>, one per packed vertex) and its gradients (a Gradients record).
struct ElementInterpValue {
    Object* object = nullptr;
    PackedObjDB* mesh = nullptr;
    void* worldVertices = nullptr;
    void* worldNormals = nullptr;
    void* gradients = nullptr;
};

// What the element interpolation of one object reads during a render, made by Object::pushWorldSettings before
// the workers start and kept by the renderer with the object's other prepared values, so that the object itself
// holds nothing of the render: the value of the variant's element interpolation port (null when there is none)
// and the material stacks the object's polygons pick from on the front and on the back (null: none).
struct WorldElements {
    ElementInterpValue* value = nullptr;
    DynArray<MaterialStack>* frontStacks = nullptr;
    DynArray<MaterialStack>* backStacks = nullptr;

    // The stacks of a side, a back without stacks of its own taking the front's; null when neither has any.
    DynArray<MaterialStack>* stacksOf(bool front) const {
        DynArray<MaterialStack>* list = front ? frontStacks : backStacks;
        if (!front && (list == nullptr || list->count() == 0)) list = frontStacks;
        return list && list->count() > 0 ? list : nullptr;
    }
};

// The part of the renderer's shading sample that says which triangle a sample lies on and what its material
// stack needs prepared. The renderer's sample derives from it, so the scene fills it without knowing shading.
struct ElementSample {
    // Render needs: 1 texture coordinates, 2 surface derivative vectors, 4 pixel-corner points and normals.
    static constexpr int kNeedsTexCoords = 1;
    static constexpr int kNeedsGradients = 2;
    static constexpr int kNeedsCorners = 4;

    // The polygon of the mesh, and triangle k of its fan from vertex 0 (vertices 0, k + 1, k + 2).
    int element = 0;
    int triangle = 0;
    // Not 0: the sample lies on the polygon's back side.
    int backSide = 0;
    int needs = 0;
    // 8: the sample's point is needed for a projected mapping.
    uint8_t needsFlags = 0;
};

// Linear maps from a triangle's two weights (u for its first corner, v for its second) to the values a sample
// shades with: value = U * u + V * v + C, with C the value at the third corner. One per rasterised triangle,
// owned by the renderer and filled by Object::interpolateElements.
struct ElementRecord {
    static constexpr int kU = 0, kV = 1, kC = 2;
    // The maps' request bits (the sample's needs): texture extents over the footprint, extra vectors, footprint
    // corners (the same bits as ElementSample::kNeeds*).
    static constexpr int kTextureExtents = 0x1;
    static constexpr int kExtraVectors = 0x2;
    static constexpr int kFootprintCorners = 0x4;

    float positionMap[3][3] = {};  // world space
    float normalMap[3][3] = {};    // world space, before normalisation
    float position2Map[3][3] = {}; // object space
    float normal2Map[3][3] = {};   // object space, before normalisation
    // 1 for a back-side sample.
    uint8_t tag = 0;
    float textureMap[3][4] = {}; // (s, t, 0, spare)
    float vectorAMap[3][3] = {};
    float vectorBMap[3][3] = {};
    // A per-vertex scalar; U of -1 marks the map as empty, which every mesh's is.
    double scalarMap[3] = {-1.0, 0.0, 0.0};
    // The sample's needs after the stack lookup (ElementSample::kNeeds*).
    int flags = 0;
    MaterialStack* materialStack = nullptr;
    Object* object = nullptr;
};

// Fills the record of the sample's triangle from the object's element value, given the polygon's material stack (or
// null). Object-space normals of a mesh without normals are the face normal of the object-space corners; the
// back side negates the object-space normals only when flipObjectNormals is set. 0 when filled; -1 when the
// value has no world-space vertices or the sample names no triangle of the mesh (the stack, needs, object and
// tag are set even then). Reads only: any number of workers may fill records from one value at once.
int fillElementRecord(const ElementInterpValue& value, MaterialStack* stack, bool flipObjectNormals,
                      ElementSample& sample, ElementRecord& record);

// Fills the record for triangle k of the polygon (its fan from the first corner: corners 0, k + 1, k + 2) of the
// mesh placed in the world by the matrix (its inverse given too: normals go through its transpose), as the
// software renderer prepares the triangles it files itself. A mesh without normals takes the triangle's plane
// normal; the back side reverses the normals. Texture maps and extra vectors are filled only when the needs ask
// for them and the mesh has texture coordinates. Answers -1 (only object, tag and flags written) for an element
// or triangle the mesh does not have, else 0.
int fillElementRecord(Object* object, const PackedObjDB& mesh, const Matrix4& world, const Matrix4& inverseWorld,
                      int element, int triangle, bool backSide, int needs, ElementRecord& record);
