// Tests of ObjDB: stores a list of the wrong length as absent; refuses corners that name missing positions.
#include "geometry/ObjDB.h"

#include "foundation/Matrix4.h"
#include "geometry/MeshHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Two unit squares meeting at a right angle along the edge x = 0..1, y = 0, z = 0: one in the floor (z = 0),
// one in the wall (y = 0). Positions 0 and 1 are shared.
void addFoldedPair(ObjDB& mesh) {
    for (const Vector3& p :
         {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0), Vector3(1, 0, 1), Vector3(0, 0, 1)})
        mesh.addPosition(p);
    // The floor runs along the shared edge from 0 to 1 and the wall from 1 to 0, as two
    // consistently wound neighbours do. By the right-hand rule the floor's normal is +z and the
    // wall's +y.
    const int floor[] = {0, 1, 2, 3};
    const int wall[] = {1, 0, 5, 4};
    mesh.addPolygon(0, 0, 4, floor, 0, nullptr, 0, nullptr, -1);
    mesh.addPolygon(0, 0, 4, wall, 0, nullptr, 0, nullptr, -1);
}

// Gives the normal index at the first corner of the polygon that uses the position, or -2 if no
// corner does. The record must already have a normal list, because it is read without a null
// check; the fold test therefore runs computeVertexNormals first.
int normalIndexAt(ObjDB& mesh, int polygon, int position) {
    const ObjDB::PolygonRecord& record = mesh.polygonRecord(polygon);
    for (int c = 0; c < record.count; ++c)
        if (record.positions[c] == position) return record.normals[c];
    return -2;
}

void addSquareAt(ObjDB& mesh, double x) {
    // Taking the count first makes the corner indices follow what the mesh already holds, so two
    // squares never share a position, even where their coordinates coincide.
    const int base = mesh.positionCount();
    for (const Vector3& p : {Vector3(x, 0, 0), Vector3(x + 1, 0, 0), Vector3(x + 1, 1, 0), Vector3(x, 1, 0)})
        mesh.addPosition(p);
    const int corners[] = {base, base + 1, base + 2, base + 3};
    mesh.addPolygon(0, 0, 4, corners, 0, nullptr, 0, nullptr, -1);
}

// A 2 x 2 square face with texture coordinates running from 0 to 1 across it.
void addTexturedSquare(ObjDB& mesh, int material) {
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0), Vector3(0, 2, 0)}) {
        mesh.addPosition(p);
        mesh.addTexCoord(Vector3(p.x / 2, p.y / 2, 0));
    }
    // One list serves for positions and texture coordinates because the loop adds them in step.
    // This holds only when the mesh starts empty, since the indices begin at 0.
    const int corners[] = {0, 1, 2, 3};
    mesh.addPolygon(0, material, 4, corners, 4, corners, 0, nullptr, -1);
}

} // namespace

TEST(ObjDB, StoresAListOfTheWrongLengthAsAbsent) {
    ObjDB mesh;
    for (int i = 0; i < 3; ++i) {
        mesh.addPosition(Vector3(i, i * i, 0));
        mesh.addTexCoord(Vector3(i, 0, 0));
        mesh.addNormal(Vector3(0, 0, 1));
    }
    const int corners[] = {0, 1, 2};
    // Two texture indices for three corners: that list is dropped, while the normals, whose count
    // matches, stay. The 0 returned is the index the polygon is read back with below.
    EXPECT_EQ(mesh.addPolygon(0, 4, 3, corners, 2, corners, 3, corners, 9), 0);
    int kind, material, n, nt, nn, group;
    int p[4096], t[4096], m[4096];
    mesh.polygon(0, &kind, &material, &n, p, &nt, t, &nn, m, &group);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(nt, 0);
    EXPECT_EQ(nn, 3);
    EXPECT_EQ(material, 4);
    EXPECT_EQ(group, 9);
    EXPECT_EQ(m[2], 2);
}

TEST(ObjDB, RefusesCornersThatNameMissingPositions) {
    ObjDB mesh;
    mesh.addPosition(Vector3());
    mesh.addPosition(Vector3(1, 0, 0));
    mesh.addNormal(Vector3(0, 0, 1));
    // Two positions exist, so index 2 equals the count and is the first one missing.
    const int bad[] = {0, 1, 2};
    EXPECT_EQ(mesh.addPolygon(0, 0, 3, bad, 0, nullptr, 0, nullptr, -1), -1);
    const int negative[] = {0, -1, 1};
    EXPECT_EQ(mesh.addPolygon(0, 0, 3, negative, 0, nullptr, 0, nullptr, -1), -1);
    EXPECT_EQ(mesh.polygonCount(), 0);
    // A normal list naming a missing normal is dropped; the polygon stays.
    const int good[] = {0, 1, 0};
    // The mesh has a single normal, so 5 is missing. One bad index costs the whole list, including
    // the two valid zeros.
    const int normals[] = {0, 5, 0};
    EXPECT_EQ(mesh.addPolygon(0, 0, 3, good, 0, nullptr, 3, normals, -1), 0);
    EXPECT_EQ(mesh.polygonRecord(0).normals, nullptr);
}

TEST(ObjDB, CopyingReadsStopAt4096Corners) {
    for (const int corners : {4096, 4097}) {
        ObjDB mesh;
        std::vector<int> list(corners);
        for (int i = 0; i < corners; ++i) {
            mesh.addPosition(Vector3(i, 0, 0));
            list[i] = i;
        }
        mesh.addPolygon(0, 0, corners, list.data(), corners, list.data(), 0, nullptr, -1); // no texture coords
        // No index in the list is -7, so finding it afterwards shows that the read left the buffer
        // alone.
        std::vector<int> p(4096, -7), t(4096, -7), m(4096, -7);
        int kind, material, n, nt, nn;
        mesh.polygon(0, &kind, &material, &n, p.data(), &nt, t.data(), &nn, m.data(), nullptr);
        // Past the limit the count comes back as 0 and nothing is copied; the list is not cut to
        // its first 4096 corners.
        EXPECT_EQ(n, corners == 4096 ? 4096 : 0);
        EXPECT_EQ(p[4095], corners == 4096 ? 4095 : -7);
        // polygonRef is not limited.
        const int *rp, *rt, *rm;
        mesh.polygonRef(0, &kind, &material, &n, &rp, &nt, &rt, &nn, &rm, nullptr);
        EXPECT_EQ(n, corners);
        EXPECT_EQ(rp[corners - 1], corners - 1);
    }
}

TEST(ObjDB, ListsLongerThanAPoolBlockSurviveCopyAndAssignment) {
    ObjDB mesh;
    std::vector<int> list(3000);
    for (int i = 0; i < 3000; ++i) {
        mesh.addPosition(Vector3(std::cos(i * 0.002), std::sin(i * 0.002), 0));
        list[i] = i;
    }
    const int small[] = {0, 1, 2};
    mesh.addPolygon(0, 1, 3, small, 0, nullptr, 0, nullptr, 5);
    mesh.addPolygon(0, 2, 3000, list.data(), 0, nullptr, 0, nullptr, 6);
    // A short list after the long one shows that the records behind a 3000-corner list still point
    // at their own corners.
    mesh.addPolygon(0, 3, 3, small, 0, nullptr, 0, nullptr, 7);

    const ObjDB copy(mesh);
    ObjDB assigned;
    // The target starts with four positions and a polygon of its own, so the counts below, 3
    // polygons and 3000 positions, show that assignment replaces the contents and does not append
    // to them.
    addSquareAt(assigned, 5);
    assigned = mesh;
    // The casts give both pointers one type, which the braced list needs: &assigned alone would be
    // a pointer to non-const.
    for (const ObjDB* other : {static_cast<const ObjDB*>(&copy), static_cast<const ObjDB*>(&assigned)}) {
        ASSERT_EQ(other->polygons.count(), 3);
        EXPECT_EQ(other->polygons[1].count, 3000);
        EXPECT_EQ(other->polygons[1].positions[2999], 2999);
        EXPECT_EQ(other->polygons[2].positions[2], 2);
        EXPECT_EQ(other->polygons[2].material, 3);
    }
    EXPECT_EQ(copy.polygons[1].group, -1);    // the copy constructor drops groups
    EXPECT_EQ(assigned.polygons[1].group, 6); // assignment keeps them
    EXPECT_EQ(assigned.positions.count(), 3000);
}

TEST(ObjDB, VertexNormalsSplitOrShareAtAFoldByTheAngle) {
    struct Case {
        double angle;
        int allSmooth;
        bool shared;
    };
    // The faces meet at 90 degrees. A limit of 60 or -1 splits the normals, a limit of exactly 90
    // still shares them, and allSmooth shares them even though 60 alone would not.
    for (const Case& c : {Case{60, 0, false}, Case{-1, 0, false}, Case{60, 1, true}, Case{90, 0, true}}) {
        ObjDB mesh;
        addFoldedPair(mesh);
        mesh.computeVertexNormals(c.angle, c.allSmooth);
        const int floorCorner = normalIndexAt(mesh, 0, 0);
        const int wallCorner = normalIndexAt(mesh, 1, 0);
        EXPECT_EQ(floorCorner == wallCorner, c.shared) << c.angle;
        const Vector3 n = mesh.normal(floorCorner);
        if (c.shared) {
            // The shared normal is the unit vector halfway between the two face normals: (0, 1, 1)
            // scaled to length 1 has y and z of about 0.7071.
            EXPECT_NEAR(n.z, std::sqrt(0.5), 1e-9);
            EXPECT_NEAR(std::fabs(n.y), std::sqrt(0.5), 1e-9);
        } else {
            EXPECT_NEAR(n.z, 1.0, 1e-12);
        }
        // Corners used by one face only keep that face's normal.
        EXPECT_NEAR(mesh.normal(normalIndexAt(mesh, 0, 2)).z, 1.0, 1e-12);
    }
}

TEST(ObjDB, SmoothingGroupsJoinFacesThatMeetWithinTheAngle) {
    ObjDB apart;
    addSquareAt(apart, 0);
    addSquareAt(apart, 5);
    addSquareAt(apart, 10);
    apart.computeSmoothingGroups(30);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(apart.polygons[p].group, p);

    ObjDB folded;
    addFoldedPair(folded); // polygons 0 and 1 share an edge at 90 degrees
    addSquareAt(folded, 7);
    folded.computeSmoothingGroups(100);
    EXPECT_EQ(folded.polygons[0].group, 0);
    EXPECT_EQ(folded.polygons[1].group, 0);
    // Group numbers are not packed: polygons 0 and 1 share group 0, yet the lone square gets 2,
    // its own index, not 1.
    EXPECT_EQ(folded.polygons[2].group, 2);
    // Grouping again replaces the earlier result: 45 is below the fold's 90 degrees, so polygon 1
    // leaves group 0.
    folded.computeSmoothingGroups(45);
    EXPECT_EQ(folded.polygons[1].group, 1);
}

TEST(ObjDB, SortsPolygonsFarToNearWithEqualKeysInTheirOldOrder) {
    ObjDB mesh;
    for (const double x : {3.0, -20.0, 10.0, 3.0, 3.0}) addSquareAt(mesh, x);
    // Sorting reorders the records, so the material carries the old index along to identify them.
    for (int p = 0; p < mesh.polygonCount(); ++p) mesh.polygons[p].material = p;
    Matrix4 identity;
    mesh.sortPolygonsByDistance(Vector3(0, 0, 0), identity);
    // The centres lie at x + 0.5, y = 0.5, so their distances from the origin are about 3.54,
    // 19.51, 10.51, 3.54 and 3.54. The three equal ones, 0, 3 and 4, keep their order.
    const int expected[] = {1, 2, 0, 3, 4};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(mesh.polygons[p].material, expected[p]);
    EXPECT_NEAR(mesh.polygons[0].sortKey, std::sqrt(19.5 * 19.5 + 0.25), 1e-9);

    // A translation moves the centres before the distances are taken.
    Matrix4 shift;
    // The shifted centres have x = -30 for material 1, 0 for material 2 and -7 for the rest, all
    // with y = 0, so material 2 is now nearest and comes last.
    shift.makeTranslation(-10.5, -0.5, 0);
    mesh.sortPolygonsByDistance(Vector3(0, 0, 0), shift);
    EXPECT_EQ(mesh.polygons[0].material, 1);
    EXPECT_EQ(mesh.polygons[4].material, 2);
}

TEST(ObjDB, PolygonGeometry) {
    ObjDB mesh;
    addSquareAt(mesh, 2);
    mesh.addPolygon(0, 0, 0, nullptr, 0, nullptr, 0, nullptr, -1);
    // The repeated corner leaves the triangle without area, which makes it degenerate.
    const int collinear[] = {0, 1, 1};
    mesh.addPolygon(0, 0, 3, collinear, 0, nullptr, 0, nullptr, -1);

    const Bounds3 box = mesh.polygonBounds(0);
    EXPECT_EQ(box.xmin, 2);
    EXPECT_EQ(box.xmax, 3);
    EXPECT_EQ(box.zmax, 0);
    const Bounds3 empty = mesh.polygonBounds(1);
    // With no corners the box stays inside out, its minimum above its maximum.
    EXPECT_EQ(empty.xmin, 1e20);
    EXPECT_EQ(empty.xmax, -1e20);
    EXPECT_NEAR(mesh.polygonNormal(0).z, 1.0, 1e-12);
    EXPECT_EQ(mesh.isPolygonDegenerate(0, 1e-9), 0);
    EXPECT_EQ(mesh.isPolygonDegenerate(2, 1e-9), 1);
}

TEST(ObjDB, FlatBoxes) {
    struct Case {
        Bounds3 box;
        int flat;
    };
    Bounds3 flatZ{0, 1, 0, 1, 0, 0};
    Bounds3 flatYZ{0, 1, 0, 0.00005, 2, 2};
    Bounds3 solid{0, 1, 0, 1, 0, 1};
    // One thin axis is not enough: flatZ is thin in z alone and is not flat, while flatYZ, 0.00005
    // in y and 0 in z, is. A default box counts as flat too.
    for (const Case& c : {Case{flatZ, 0}, Case{flatYZ, 1}, Case{solid, 0}, Case{Bounds3(), 1}})
        EXPECT_EQ(isFlat(c.box), c.flat);
}

TEST(ObjDB, DicesFacesIntoTheTargetAndSkipsLines) {
    ObjDB mesh;
    addTexturedSquare(mesh, 4);
    const int corners[] = {0, 1, 2, 3};
    // Two corners make a line, which must add nothing to the target.
    mesh.addPolygon(1, 4, 2, corners, 0, nullptr, 0, nullptr, -1);

    ObjDB target;
    const double cell[3] = {1, 1, 0}, origin[3] = {0, 0, 0};
    mesh.diceFaces(target, cell, origin);
    ASSERT_EQ(target.polygonCount(), 4);
    // The 2 x 2 face gives four unit cells with four corners apiece. Cells do not share corners,
    // so there are 16 positions, not the 9 of a joined grid.
    EXPECT_EQ(target.positionCount(), 16);
    EXPECT_EQ(target.texCoordCount(), 16);
    EXPECT_EQ(target.normalCount(), 0);
    for (int p = 0; p < 4; ++p) {
        const ObjDB::PolygonRecord& record = target.polygons[p];
        EXPECT_EQ(record.material, 4);
        ASSERT_NE(record.texCoords, nullptr);
        for (int c = 0; c < 4; ++c) {
            const Vector3 position = target.position(record.positions[c]);
            const Vector3 uv = target.texCoord(record.texCoords[c]);
            // Texture coordinates are interpolated at the cuts: a corner at x = 1 gets u = 0.5.
            EXPECT_DOUBLE_EQ(uv.x, position.x / 2);
            EXPECT_DOUBLE_EQ(uv.y, position.y / 2);
        }
    }
}

TEST(ObjDB, SetPolygonTexCoordsDropsAListNamingMissingCoordinates) {
    ObjDB mesh;
    addTexturedSquare(mesh, 0);
    struct Case {
        int list[4];
        bool kept;
    };
    // Four coordinates exist, so 4 is the first missing index. The mesh is kept between cases, so
    // the second case must also remove the list that the first one stored.
    for (const Case& c : {Case{{3, 2, 1, 0}, true}, Case{{0, 1, 2, 4}, false}, Case{{0, -1, 2, 3}, false},
                          Case{{0, 1, 2, 1 << 30}, false}}) {
        ObjDB::PolygonRecord& record = mesh.polygonRecord(0);
        // The result is 0 even when the list is dropped, so callers must look at record.texCoords
        // to learn whether it was kept.
        EXPECT_EQ(mesh.setPolygonTexCoords(record, 4, c.list), 0);
        ASSERT_EQ(record.texCoords != nullptr, c.kept) << c.list[3];
        if (c.kept) {
            EXPECT_EQ(record.texCoords[0], 3);
        }
        // Dicing reads the coordinates the record names; it must find them all in the mesh.
        ObjDB target;
        const double cell[3] = {1, 1, 0}, origin[3] = {0, 0, 0};
        mesh.diceFaces(target, cell, origin);
        EXPECT_EQ(target.polygonCount(), 4);
        EXPECT_EQ(target.texCoordCount(), c.kept ? 16 : 0);
    }
}

TEST(ObjDB, ClearEmptiesTheMeshForReuse) {
    ObjDB mesh;
    addFoldedPair(mesh);
    mesh.clear();
    EXPECT_EQ(mesh.positionCount(), 0);
    EXPECT_EQ(mesh.polygonCount(), 0);
    addSquareAt(mesh, 1);
    // Indices start again from 0 after clear; with the six old positions still counted, this
    // corner would be 9.
    EXPECT_EQ(mesh.polygons[0].positions[3], 3);
}
