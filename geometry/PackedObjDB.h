#pragma once
// The packed mesh: every vertex one record of eight floats (texture coordinate, normal, position), every
// polygon a run of vertex indices. It is the form in which object geometry travels to the renderers.

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Plane.h"
#include "foundation/Vector3.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PackedVertex.h"
#include "geometry/VertexHash.h"

#include <vector>

class Matrix4;
struct SlicePolygon;
class DisplayMaterials;

class PackedObjDB : public GeometryInterface {
public:
    // Values of flags.
    static constexpr int kHasTexCoords = 1;
    static constexpr int kHasNormals = 2;
    // polygon() copies into caller buffers of this many indices; polygonRef points at polygons of any size.
    static constexpr int kMaxReadCorners = 4096;

    PackedObjDB();
    PackedObjDB(const PackedObjDB& other);
    ~PackedObjDB();
    PackedObjDB& operator=(const PackedObjDB& other) { return assign(other); }

    // GeometryInterface
    int addPosition(const Vector3& p) override;
    int addNormal(const Vector3& n) override;
    int addTexCoord(const Vector3& t) override;
    int addPolygon(int kind, int material, int n, const int* positionIndices, int nt, const int* texCoordIndices,
                   int nn, const int* normalIndices, int group) override;
    int positionCount() override;
    int texCoordCount() override;
    int normalCount() override;
    int polygonCount() override;
    Vector3 position(int i) override;
    Vector3 texCoord(int i) override;
    Vector3 normal(int i) override;
    void polygon(int i, int* kind, int* material, int* positionCount, int* positionIndices, int* texCoordCount,
                 int* texCoordIndices, int* normalCount, int* normalIndices, int* group) override;
    void polygonRef(int i, int* kind, int* material, int* positionCount, const int** positionIndices,
                    int* texCoordCount, const int** texCoordIndices, int* normalCount, const int** normalIndices,
                    int* group) override;

    // Copies the mesh and its derived per-vertex data; this mesh's working lists stay as they are.
    PackedObjDB& assign(const PackedObjDB& other);
    // Empties the mesh (flags and coordinate sets stay) and the welding table.
    void clear();
    // Forgets the welded vertices and empties the working lists of the interface build.
    void clearVertexHash();

    // When no vertex is packed yet, packs one per collected position, with the texture coordinate and normal
    // of the same number where there is one; otherwise does nothing.
    void buildPackedVertices();
    // The vertex for position p with texture coordinate t and normal n (-1 for none), made on first use.
    int packCorner(int p, int t, int n) {
        // A position met again with its first combination (most corners of a mesh) is answered here; the rest
        // goes out of line.
        if (p >= 0 && p < heads.count()) {
            const CornerCombo& head = heads[p];
            if (head.vertex != -1 && head.texIndex == t && head.normalIndex == n && p < positions.count()) {
                if (t != -1) flags |= kHasTexCoords;
                if (n != -1) flags |= kHasNormals;
                return head.vertex;
            }
        }
        return packNewCorner(p, t, n);
    }
    // Returns an existing vertex equal in all eight floats, or appends a new one.
    int addWeldedVertex(const double position[3], const double normal[3], const double texCoord[3]);
    int appendVertex(float x, float y, float z, float u, float v, float nx, float ny, float nz);
    // Appends a face over existing vertices; a face of more than 65535 corners or naming a vertex the mesh
    // does not hold is left out.
    void addFaceOfVertices(int n, const int* vertexIndices, int material, int altMaterial, int group);
    void expandPositionHeads();

    int workingPositionCount() const { return positions.count(); }
    int workingNormalCount() const { return normals.count(); }
    int workingTexCoordCount() const { return texCoords.count(); }

    int setPosition(int i, const Vector3& p);
    int setVertexTexCoord(int i, const float uv[2]);
    int setWorldPosition(int i, const Vector3& p);
    int setWorldNormal(int i, const Vector3& n);
    void selectCoordinateSet(int s);
    PackedPolygon* polygonRecord(int i);
    void polygonPositionIndices(int i, int* kind, int* material, DynArray<int>& list, int* group);
    Plane polygonPlane(int i) const;

    // Smooth vertex normals: corners that meet within angle degrees share one normal, corners across a harder
    // edge get vertices of their own. A negative angle means 89.9. Returns 1.
    int smoothNormals(double angle);
    void splitByShadingAngle(double angle);
    int computeSmoothNormals();

    // Display builders (the display-geometry port derives its mesh with these).
    int rebuildTiled(PackedObjDB& source, const double cellSize[3], const double origin[3], DisplayMaterials* object,
                     const double* direction, const Matrix4* matrix);
    void addPolygonPiece(const SlicePolygon& piece);
    int applyCartoonCoordinates(DisplayMaterials* object, const double direction[3], const Matrix4& matrix);
    void sortPolygonsBackToFront(const Vector3& eye, const Matrix4& matrix);

    int vertexCount() const { return vertices.count(); }
    const PackedVertex& vertex(int i) const { return vertices[i]; }
    PackedVertex& vertex(int i) { return vertices[i]; }

    // Working lists of the interface build.
    DynArray<Float3> positions;
    DynArray<Float3> normals;
    DynArray<Float2> texCoords;
    DynArray<CornerCombo> heads;  // first combination used at each position
    DynArray<CornerCombo> combos; // further combinations, chained from their head
    // The mesh.
    DynArray<PackedVertex> vertices;
    DynArray<int> indices;
    DynArray<PackedPolygon> polygons;
    Bounds3 bounds; // box of the welded positions
    int flags = 0;
    double hardShadingAngle = -1; // the angle of the last smoothNormals
    DynArray<DynArray<CoordinateTriple>> coordinateSets;
    DynArray<PackedVertex> worldVertices;
    DynArray<unsigned char> worldMarks;
    DynArray<int> shadingGroups;

private:
    PackedVertex gatherVertex(int p, int t, int n) const;
    int packNewCorner(int p, int t, int n);
    // The unit normal of every polygon's plane (zero for a degenerate one).
    std::vector<Vector3> faceNormals() const;
    void splitByShadingAngle(double angle, const std::vector<Vector3>& faceNormals);
    int computeSmoothNormals(const std::vector<Vector3>& faceNormals);
    void copyMeshFrom(const PackedObjDB& other);

    VertexHash vertexHash_;
};
