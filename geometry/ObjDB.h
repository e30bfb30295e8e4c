#pragma once
// The indexed mesh: separate arrays of positions, normals and texture coordinates, and polygons whose corners
// index each array independently, as in a Wavefront OBJ file.

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Plane.h"
#include "foundation/Vector3.h"
#include "geometry/GeometryInterface.h"
#include "geometry/IndexPool.h"

#include <vector>

class Matrix4;

class ObjDB : public GeometryInterface {
public:
    struct PolygonRecord {
        int kind = 0;
        int material = -1;
        int group = -1; // smoothing group, -1 for none
        int count = 0;
        int* positions = nullptr; // pooled lists; texture coordinates and normals may be absent (null)
        int* texCoords = nullptr;
        int* normals = nullptr;
        double sortKey = -1.0; // distance of the last far-to-near sort; -1 when not computed
    };

    ObjDB();
    ObjDB(const ObjDB& other);
    ObjDB& operator=(const ObjDB& other);
    ~ObjDB();

    // GeometryInterface
    int addPosition(const Vector3& p) override;
    int addNormal(const Vector3& n) override;
    int addTexCoord(const Vector3& t) override;
    int addPolygon(int kind, int material, int n, const int* positionIndices, int nt, const int* texCoordIndices,
                   int nn, const int* normalIndices, int group) override;
    int positionCount() override { return positions.count(); }
    int texCoordCount() override { return texCoords.count(); }
    int normalCount() override { return normals.count(); }
    int polygonCount() override { return polygons.count(); }
    Vector3 position(int i) override { return positions[i]; }
    Vector3 texCoord(int i) override { return texCoords[i]; }
    Vector3 normal(int i) override { return normals[i]; }
    void polygon(int i, int* kind, int* material, int* positionCount, int* positionIndices, int* texCoordCount,
                 int* texCoordIndices, int* normalCount, int* normalIndices, int* group) override;
    void polygonRef(int i, int* kind, int* material, int* positionCount, const int** positionIndices,
                    int* texCoordCount, const int** texCoordIndices, int* normalCount, const int** normalIndices,
                    int* group) override;

    // Empties the mesh and frees the pooled lists.
    void clear();
    int setPosition(int i, const Vector3& v);
    int setTexCoord(int i, const Vector3& v);
    int setPolygonTexCoords(PolygonRecord& record, int n, const int* list);

    Bounds3 polygonBounds(int i) const;
    Plane polygonPlane(int i) const;
    Vector3 polygonNormal(int i) const;
    // 1 when all corners are collinear within the tolerance (on the squared cross product), else 0.
    int isPolygonDegenerate(int i, double tolerance) const;

    // Groups polygons that meet within angle degrees at a shared position; each group is named by its
    // smallest polygon index. A negative angle means 89.9.
    void computeSmoothingGroups(double angle);
    // Rebuilds the normals: corners at one position share a normal when their faces meet within angle degrees
    // of the first such corner's face, or always when allSmooth is set.
    void computeVertexNormals(double angle, int allSmooth);
    // Orders the polygons far to near from eye, their centres taken through matrix.
    void sortPolygonsByDistance(const Vector3& eye, const Matrix4& matrix);
    void clearSortKeys();
    // Adds the faces of this mesh to target, cut at the planes of a grid (a cell size of 0 leaves an axis uncut).
    void diceFaces(ObjDB& target, const double cellSize[3], const double origin[3]) const;

    const PolygonRecord& polygonRecord(int i) const { return polygons[i]; }
    PolygonRecord& polygonRecord(int i) { return polygons[i]; }

    DynArray<Vector3> positions;
    DynArray<Vector3> normals;
    DynArray<Vector3> texCoords;
    DynArray<PolygonRecord> polygons{0, 20};

private:
    void addCopyOf(const PolygonRecord& record, int group);
    std::vector<Vector3> unitFaceNormals() const;

    IndexPool pool_;
};
