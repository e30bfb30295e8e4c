// What our writers write, read by assimp (a test-only oracle): the same faces and positions come back.
#include "ExchangeTestSupport.h"
#include "exchange/DxfExport.h"
#include "exchange/ObjExport.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace {

using Point = std::array<double, 3>;

struct Reading {
    unsigned faces = 0, corners = 0;
    std::set<Point> positions;
};

Reading readWithAssimp(const char* path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    Reading out;
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    if (!scene) return out;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        out.faces += mesh->mNumFaces;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            out.corners += mesh->mFaces[f].mNumIndices;
            for (unsigned k = 0; k < mesh->mFaces[f].mNumIndices; ++k) {
                const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[k]];
                out.positions.insert({v.x, v.y, v.z});
            }
        }
    }
    return out;
}

// Every point of one set lies within the tolerance of some point of the other (the sets sort by x first, so
// only the points with an x near enough are looked at).
void expectSameSets(const std::set<Point>& a, const std::set<Point>& b, double tolerance) {
    auto near = [tolerance](const Point& p, const std::set<Point>& in) {
        for (auto q = in.lower_bound({p[0] - tolerance, -HUGE_VAL, -HUGE_VAL});
             q != in.end() && (*q)[0] <= p[0] + tolerance; ++q)
            if (std::fabs(p[1] - (*q)[1]) <= tolerance && std::fabs(p[2] - (*q)[2]) <= tolerance) return true;
        return false;
    };
    for (const Point& p : a) EXPECT_TRUE(near(p, b)) << p[0] << " " << p[1] << " " << p[2];
    for (const Point& p : b) EXPECT_TRUE(near(p, a)) << p[0] << " " << p[1] << " " << p[2];
}

// A scene of a quad-and-triangle mesh moved away from the origin and a cube primitive.
struct TwoObjects {
    SceneX scene;
    std::vector<Object*> objects;
    std::set<Point> worldPositions;
    int polygons = 0;

    TwoObjects() {
        ObjectP* mesh =
            makeMeshObject(scene, "Mesh Piece", {{0, 0, 0}, {1.25, 0, 0}, {1.25, 1, 0}, {0, 1, 0.5}, {2, 3, 4}},
                           {{{0, 1, 2, 3}, 0}, {{1, 4, 2}, 1}});
        mesh->transform().setTranslate(Vector3(0.5, -2, 3));
        ObjectP* cube = ObjectP::createCubeObject(&scene, "Box", 2, 3, 4);
        cube->setParentByName(scene.root()->name());
        objects = {mesh, cube};
        for (Object* object : objects) {
            polygons += object->evaluateGeometry(1, nullptr)->polygonCount();
            for (const Vector3& p : ::worldPositions(object)) worldPositions.insert({p.x, p.y, p.z});
        }
    }
    DynArray<Object*> list() const {
        DynArray<Object*> out;
        for (Object* o : objects) out.append(o);
        return out;
    }
};

TEST(AssimpReadsExports, ObjWithBakedTransforms) {
    TwoObjects two;
    ExchangeTempFile file(".obj");
    DynArray<Object*> list = two.list();
    ASSERT_EQ(exportOBJ(file.path(), list, 1, true, "\r\n"), 0);
    const Reading theirs = readWithAssimp(file.path());
    EXPECT_EQ(static_cast<int>(theirs.faces), two.polygons);
    expectSameSets(theirs.positions, two.worldPositions, 1e-6);
}

TEST(AssimpReadsExports, DxfWithBakedTransforms) {
    TwoObjects two;
    ExchangeTempFile file(".dxf");
    DynArray<Object*> list = two.list();
    ASSERT_EQ(exportDXF(file.path(), list, true, 1, "\r\n"), 0);
    const Reading theirs = readWithAssimp(file.path());
    int pieces = 0;
    for (Object* object : two.objects) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        // A fan of quadrilaterals: n corners give (n - 1) / 2 pieces.
        for (int i = 0; i < mesh->polygonCount(); ++i) pieces += (mesh->polygonRecord(i)->vertexCount - 1) / 2;
    }
    EXPECT_EQ(static_cast<int>(theirs.faces), pieces);
    // DXF is z-up: assimp's (x, y, z) is our (x, z, -y).
    std::set<Point> turned;
    for (const Point& p : theirs.positions) turned.insert({p[0], p[2], -p[1]});
    expectSameSets(turned, two.worldPositions, 1e-6);
}

} // namespace
