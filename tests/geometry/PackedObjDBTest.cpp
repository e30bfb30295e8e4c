// Tests of PackedObjDB: packs one vertex per used combination.
#include "geometry/PackedObjDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Corner order sets the winding, which decides the side the face normal points to. Zero counts
// with null lists mean the quad brings neither texture coordinates nor normals, so the corners can
// share a vertex wherever they share a position.
void addQuad(PackedObjDB& mesh, int a, int b, int c, int d, int material = 0) {
    const int corners[] = {a, b, c, d};
    mesh.addPolygon(0, material, 4, corners, 0, nullptr, 0, nullptr, -1);
}

// A unit cube of 6 quads over 8 shared positions, wound outward, without normals.
void buildCube(PackedObjDB& mesh) {
    // The bits of i are the coordinates: corner 5 is binary 101, so x = 1, y = 0, z = 1. The index
    // lists below depend on this numbering.
    for (int i = 0; i < 8; ++i) mesh.addPosition(Vector3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    // From corner 0 the quad goes to 2 along y and then to 3 along x. The cross product of y and x
    // is -z, which points out of the cube at z = 0.
    addQuad(mesh, 0, 2, 3, 1); // z = 0
    addQuad(mesh, 4, 5, 7, 6); // z = 1
    addQuad(mesh, 0, 1, 5, 4); // y = 0
    addQuad(mesh, 2, 6, 7, 3); // y = 1
    addQuad(mesh, 0, 4, 6, 2); // x = 0
    addQuad(mesh, 1, 3, 7, 5); // x = 1
}

// Two triangles over the square (0,0)-(1,1) sharing the diagonal 0-2, tilted about it by the given angle
// between their normals.
void buildHinge(PackedObjDB& mesh, double degrees) {
    const double t = degrees * M_PI / 180;
    mesh.addPosition(Vector3(0, 0, 0));
    mesh.addPosition(Vector3(1, 0, 0));
    mesh.addPosition(Vector3(1, 1, 0));
    // The fourth corner turned about the diagonal by t.
    const Vector3 axis = Vector3(1, 1, 0) / std::sqrt(2.0);
    // What is left of (0,1,0) after taking away its part along the diagonal: (0,1,0) - (0.5,0.5,0)
    // = (-0.5,0.5,0), of length about 0.707. This is the arm that swings about the hinge.
    const Vector3 offset = Vector3(0, 1, 0) - axis * axis.dot(Vector3(0, 1, 0));
    const Vector3 up(0, 0, 1);
    const double length = offset.length();
    const Vector3 side = offset / length;
    // The foot on the diagonal, (0.5,0.5,0), plus the swung arm. At 0 degrees this gives back
    // (0,1,0), a flat square. At 90 it is (0.5,0.5,0.707), and at 180 it lands on corner 1 at
    // (1,0,0), up to rounding, so the two triangles lie back to back.
    const Vector3 turned = axis * axis.dot(Vector3(0, 1, 0)) + (side * std::cos(t) + up * std::sin(t)) * length;
    mesh.addPosition(turned);
    // The triangles run along the diagonal in opposite directions, 2 to 0 here and 0 to 2 in the
    // second. That keeps their windings consistent, so the angle between the normals equals the
    // hinge angle.
    const int first[] = {0, 1, 2};
    const int second[] = {0, 2, 3};
    mesh.addPolygon(0, 0, 3, first, 0, nullptr, 0, nullptr, -1);
    mesh.addPolygon(0, 0, 3, second, 0, nullptr, 0, nullptr, -1);
}

} // namespace

TEST(PackedObjDB, PacksOneVertexPerUsedCombination) {
    PackedObjDB mesh;
    for (int i = 0; i < 4; ++i) mesh.addPosition(Vector3(i, i % 2, 0));
    EXPECT_EQ(mesh.positionCount(), 0); // no vertex exists before a polygon uses it
    mesh.addNormal(Vector3(0, 0, 1));
    const int corners[] = {0, 1, 2, 3};
    const int normals[] = {0, 0, 0, 0};
    mesh.addPolygon(0, 3, 4, corners, 0, nullptr, 4, normals, -1);
    EXPECT_EQ(mesh.positionCount(), 4);
    // One normal was added but four are counted: once vertices are packed the count follows the
    // vertices, each holding its own copy of the normal.
    EXPECT_EQ(mesh.normalCount(), 4);
    EXPECT_EQ(mesh.texCoordCount(), 0);
    EXPECT_EQ(mesh.normal(2).z, 1.0);
    EXPECT_EQ(mesh.position(3).x, 3.0);
}

TEST(PackedObjDB, SharedCornersShareAVertexOnlyWithTheSameIndices) {
    struct Case {
        int secondNormals[3];
        int vertices;
    };
    // Positions 0 and 3 belong to both triangles. With equal normals both are shared, giving 4
    // vertices. With normal 1 throughout the second triangle shares none, 3 + 3 = 6. With {0, 1,
    // 0} corner 0 is shared while 3 is packed again and 2 is new, 3 + 2 = 5.
    for (const Case& c : {Case{{0, 0, 0}, 4}, Case{{1, 1, 1}, 6}, Case{{0, 1, 0}, 5}}) {
        PackedObjDB mesh;
        for (int i = 0; i < 4; ++i) mesh.addPosition(Vector3(i & 1, i >> 1, 0));
        mesh.addNormal(Vector3(0, 0, 1));
        mesh.addNormal(Vector3(0, 0.1, 1));
        const int first[] = {0, 1, 3}, firstNormals[] = {0, 0, 0};
        const int second[] = {0, 3, 2};
        mesh.addPolygon(0, 0, 3, first, 0, nullptr, 3, firstNormals, -1);
        mesh.addPolygon(0, 0, 3, second, 0, nullptr, 3, c.secondNormals, -1);
        EXPECT_EQ(mesh.positionCount(), c.vertices);
    }
}

TEST(PackedObjDB, TextureIndexBeyondTheListGivesZeroAndStillCountsAsPresent) {
    PackedObjDB mesh;
    for (int i = 0; i < 3; ++i) {
        mesh.addPosition(Vector3(i, 1, 0));
        mesh.addTexCoord(Vector3(0.5, 0.5, 0));
    }
    // Index 7 is past the three coordinates added. The polygon is still accepted; that corner
    // reads as zero and the other two keep their own values.
    const int corners[] = {0, 1, 2}, textures[] = {7, 1, 2};
    mesh.addPolygon(0, 0, 3, corners, 3, textures, 0, nullptr, -1);
    EXPECT_EQ(mesh.texCoord(0).x, 0.0);
    EXPECT_EQ(mesh.texCoord(1).x, 0.5);
    EXPECT_EQ(mesh.flags & PackedObjDB::kHasTexCoords, PackedObjDB::kHasTexCoords);
    EXPECT_EQ(mesh.texCoordCount(), 3);
}

TEST(PackedObjDB, RefusesPolygonsItCannotHold) {
    PackedObjDB mesh;
    for (int i = 0; i < 3; ++i) mesh.addPosition(Vector3(i, 0, 0));
    // With three positions the valid indices are 0 to 2, so 3 is the first one past the end. The
    // huge index would ask for an enormous table if storage were grown to fit it before the check.
    const int beyond[] = {0, 1, 3}, negative[] = {0, -1, 2}, huge[] = {0, 1, 2000000000};
    for (const int* corners : {beyond, negative, huge})
        EXPECT_EQ(mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1), -1);
    // Every index here is the valid position 0, so the number of corners alone is the reason for
    // refusal.
    std::vector<int> tooMany(70000, 0);
    EXPECT_EQ(mesh.addPolygon(0, 0, 70000, tooMany.data(), 0, nullptr, 0, nullptr, -1), -1);
    EXPECT_EQ(mesh.polygonCount(), 0);
    // A refusal must leave no half-written polygon: no indices appended, and still one head for
    // each of the three positions.
    EXPECT_EQ(mesh.indices.count(), 0);
    EXPECT_EQ(mesh.heads.count(), 3);
    EXPECT_EQ(mesh.packCorner(5, -1, -1), -1);

    // addFaceOfVertices takes numbers of packed vertices rather than of added positions, so
    // vertices have to exist before its range check can be tried.
    for (int i = 0; i < 3; ++i) mesh.appendVertex(float(i), 0, 0, 0, 0, 0, 0, 1);
    const int missing[] = {0, 1, 3};
    mesh.addFaceOfVertices(3, missing, 0, 0, -1);
    mesh.addFaceOfVertices(70000, tooMany.data(), 0, 0, -1);
    EXPECT_EQ(mesh.polygonCount(), 0);
    // The same call with vertices 0 to 2 succeeds, which shows that the refusals above came from
    // their arguments and left the mesh usable.
    const int present[] = {0, 1, 2};
    mesh.addFaceOfVertices(3, present, 0, 0, -1);
    EXPECT_EQ(mesh.polygonCount(), 1);
}

TEST(PackedObjDB, WeldsVerticesEqualInAllEightValues) {
    PackedObjDB mesh;
    // A packed vertex has room for u and v but no third texture value, so the 99 takes no part in
    // the comparison.
    const double p[3] = {1, 2, 3}, n[3] = {0, 0, 1}, t[3] = {0.25, 0.5, 99};
    const double otherT[3] = {0.25, 0.75, 0};
    const double negativeZero[3] = {-0.0, 0, 1};
    const double nan[3] = {NAN, 0, 0};
    EXPECT_EQ(mesh.addWeldedVertex(p, n, t), 0);
    EXPECT_EQ(mesh.addWeldedVertex(p, n, t), 0);
    EXPECT_EQ(mesh.addWeldedVertex(p, n, otherT), 1);
    EXPECT_EQ(mesh.addWeldedVertex(p, negativeZero, t), 0); // -0 equals 0
    EXPECT_EQ(mesh.addWeldedVertex(nan, n, t), 2);
    // Because NaN differs from itself, the same input gets a new number at each call: 2, then 3.
    // The two vertices bring the count to 4, along with the two finite ones numbered 0 and 1.
    EXPECT_EQ(mesh.addWeldedVertex(nan, n, t), 3); // NaN never equals
    EXPECT_EQ(mesh.vertexCount(), 4);
    // The highest z comes from p. The vertices with a NaN x have z = 0 and must not spoil this
    // bound.
    EXPECT_EQ(mesh.bounds.zmax, 3);
    mesh.clear();
    EXPECT_EQ(mesh.addWeldedVertex(p, n, t), 0);
}

TEST(PackedObjDB, WeldingManyVerticesKeepsEveryDistinctOne) {
    PackedObjDB mesh;
    const double n[3] = {0, 0, 1}, t[3] = {0, 0, 0};
    // The first round creates vertices 0 to 19999 in order. The second must find each of them
    // again under its old number, so the lookup has to survive its own growth without losing or
    // merging entries.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20000; ++i) {
            // A step of 0.001 up to x = 20 stays far above single precision spacing there, about
            // 0.000002, so neighbours remain distinct even when stored as floats.
            const double p[3] = {i * 0.001, (i % 7) * 0.5, 0};
            ASSERT_EQ(mesh.addWeldedVertex(p, n, t), i);
        }
    EXPECT_EQ(mesh.vertexCount(), 20000);
}

TEST(PackedObjDB, CubeSplitsAtThirtyDegreesAndStaysWholeAtOneEighty) {
    PackedObjDB sharp;
    buildCube(sharp);
    EXPECT_EQ(sharp.positionCount(), 8);
    sharp.smoothNormals(30);
    // Adjacent cube faces differ by 90 degrees, more than the limit of 30, so each corner needs
    // one vertex for each of its three faces: 8 * 3 = 24.
    ASSERT_EQ(sharp.positionCount(), 24);
    for (int p = 0; p < sharp.polygonCount(); ++p) {
        const Vector3 face = sharp.polygonPlane(p).normal();
        const PackedPolygon& record = sharp.polygons[p];
        for (int c = 0; c < 4; ++c) {
            // A polygon's corners are a run in the shared index list starting at firstIndex. After
            // the split each of them must name a vertex whose normal is that of the face itself.
            const Vector3 n = sharp.normal(sharp.indices[record.firstIndex + c]);
            EXPECT_NEAR(n.dot(face), 1.0, 1e-6);
        }
    }

    PackedObjDB smooth;
    buildCube(smooth);
    smooth.smoothNormals(180);
    ASSERT_EQ(smooth.positionCount(), 8);
    for (int v = 0; v < 8; ++v) {
        const Vector3 n = smooth.normal(v), p = smooth.position(v);
        // A whole corner averages three perpendicular unit normals, giving 1 / sqrt(3) = 0.57735
        // on each axis. Positions are 0 or 1, so a zero coordinate means the normal points to the
        // negative side.
        EXPECT_NEAR(n.x, p.x ? 0.57735 : -0.57735, 1e-5);
        EXPECT_NEAR(n.y, p.y ? 0.57735 : -0.57735, 1e-5);
        EXPECT_NEAR(n.z, p.z ? 0.57735 : -0.57735, 1e-5);
    }
    EXPECT_EQ(smooth.normalCount(), 8);
}

TEST(PackedObjDB, AngleLimitsAtExactlyNinetyAndOneEightyDegrees) {
    struct Case {
        double hinge;
        double angle;
        int vertices;
    };
    // The hinge's faces meet at the given angle between normals; split corners become extra vertices.
    for (const Case& c :
         {Case{90, -1, 6}, Case{90, 90, 4}, Case{89, 89.9, 4}, Case{20, 30, 4}, Case{40, 30, 6}, Case{180, 180, 6}}) {
        // An angle equal to the limit still joins, as 90 at 90 shows, while a negative limit
        // splits. Faces turned fully against each other stay split even at 180, although the same
        // limit leaves a cube whole.
        PackedObjDB mesh;
        buildHinge(mesh, c.hinge);
        mesh.smoothNormals(c.angle);
        EXPECT_EQ(mesh.positionCount(), c.vertices) << c.hinge << " at " << c.angle;
    }
}

TEST(PackedObjDB, NearbyPositionsGroupAcrossSeparateVertices) {
    // Two triangles meeting along an edge whose shared positions are separate vertices (different texture
    // coordinates), a little apart: smoothing still joins them through the position grouping.
    PackedObjDB mesh;
    // The differing texture coordinates keep the welding from merging the two sides, and the zero
    // normals leave the directions to smoothing.
    const double t0[3] = {0, 0, 0}, t1[3] = {1, 0, 0}, n[3] = {0, 0, 0};
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0.2};
    const double a2[3] = {0.00003, 0, 0}, b2[3] = {1, 0.00002, 0}, d[3] = {0, -1, 0.2};
    const int first[] = {mesh.addWeldedVertex(a, n, t0), mesh.addWeldedVertex(b, n, t0),
                         mesh.addWeldedVertex(c, n, t0)};
    // The second triangle runs along the shared edge from b2 to a2, against the first, so both
    // face upward. Their normals are along (0,-0.2,1) and (0,0.2,1), about 22.6 degrees apart and
    // well below the limit of 60.
    const int second[] = {mesh.addWeldedVertex(b2, n, t1), mesh.addWeldedVertex(a2, n, t1),
                          mesh.addWeldedVertex(d, n, t1)};
    mesh.addFaceOfVertices(3, first, 0, 0, -1);
    mesh.addFaceOfVertices(3, second, 0, 0, -1);
    mesh.smoothNormals(60);
    // Grouping affects the normals alone: the six vertices are neither merged nor split.
    EXPECT_EQ(mesh.positionCount(), 6);
    // The shared edge's corners carry the averaged normal, pointing straight up.
    for (const int v : {first[0], first[1], second[0], second[1]}) {
        EXPECT_NEAR(mesh.normal(v).z, 1.0, 1e-6) << v;
    }
    // The tip belongs to one face and keeps its normal, whose z is 1 / sqrt(1.04), about 0.981.
    EXPECT_LT(mesh.normal(first[2]).z, 0.99);
}

TEST(PackedObjDB, ReadsBackThroughTheInterfaceUpTo4096Corners) {
    for (const int corners : {4096, 4097}) {
        PackedObjDB mesh;
        std::vector<int> list(corners);
        for (int i = 0; i < corners; ++i) {
            mesh.addPosition(Vector3(std::cos(i), std::sin(i), 0));
            list[i] = i;
        }
        ASSERT_EQ(mesh.addPolygon(0, 0, corners, list.data(), 0, nullptr, 0, nullptr, 4), 0);
        // The caller's buffers hold 4096 entries, so a larger polygon must report no corners
        // rather than write past them or return part of the list. Its group is still read back.
        std::vector<int> p(4096), t(4096), m(4096);
        int kind, material, n, nt, nn, group;
        mesh.polygon(0, &kind, &material, &n, p.data(), &nt, t.data(), &nn, m.data(), &group);
        EXPECT_EQ(n, corners == 4096 ? 4096 : 0);
        EXPECT_EQ(group, 4);
        DynArray<int> collected;
        mesh.polygonPositionIndices(0, &kind, &material, collected, nullptr);
        EXPECT_EQ(collected.count(), corners == 4096 ? 4096 : 0);
    }
}

TEST(PackedObjDB, ClearKeepsFlagsAndCoordinateSets) {
    PackedObjDB mesh;
    buildCube(mesh);
    mesh.smoothNormals(180);
    mesh.coordinateSets.append(DynArray<CoordinateTriple>());
    mesh.clear();
    // Smoothing set the normals flag, and clearing the mesh leaves it set even though no vertex
    // remains.
    EXPECT_EQ(mesh.flags, PackedObjDB::kHasNormals);
    EXPECT_EQ(mesh.coordinateSets.count(), 1);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.polygonCount(), 0);
    EXPECT_EQ(mesh.workingPositionCount(), 0);
}

TEST(PackedObjDB, AssignCopiesTheMeshButNotTheWorkingLists) {
    PackedObjDB source;
    buildCube(source);
    DynArray<CoordinateTriple> set;
    for (int i = 0; i < 8; ++i) set.append(CoordinateTriple{0.125f * i, 1.0f - 0.125f * i, 0});
    source.coordinateSets.append(set);

    PackedObjDB target;
    target.addPosition(Vector3(9, 9, 9));
    target.assign(source);
    EXPECT_EQ(target.vertexCount(), 8);
    EXPECT_EQ(target.polygonCount(), 6);
    // The one position is the target's own, added before the assignment. The copy constructor
    // further down differs: it takes over the source's eight working positions too.
    EXPECT_EQ(target.workingPositionCount(), 1);
    target.selectCoordinateSet(0);
    // Selecting a set writes its entries into the vertices by number: entry 3 is u = 0.125 * 3 =
    // 0.375 and v = 1 - 0.375 = 0.625.
    EXPECT_FLOAT_EQ(target.vertex(3).u, 0.375f);
    EXPECT_FLOAT_EQ(target.vertex(3).v, 0.625f);
    target.selectCoordinateSet(1); // no such set: nothing changes
    EXPECT_FLOAT_EQ(target.vertex(3).u, 0.375f);

    const PackedObjDB copy(source);
    EXPECT_EQ(copy.workingPositionCount(), 8);
    EXPECT_EQ(copy.vertexCount(), 8);
}

TEST(PackedObjDB, ExpandPositionHeadsTreatsIndexZeroAsNone) {
    PackedObjDB mesh;
    for (int i = 0; i < 3; ++i) mesh.addPosition(Vector3(i, 0, 0));
    mesh.addNormal(Vector3(0, 0, 1));
    mesh.addNormal(Vector3(0, 1, 0));
    mesh.heads[1].normalIndex = 1;
    // Normal 0 exists and is (0,0,1), yet a head holding 0 gets a zero normal, so the first normal
    // in the list cannot be reached through a head.
    mesh.heads[2].normalIndex = 0;
    mesh.expandPositionHeads();
    ASSERT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.vertex(1).ny, 1.0f);
    EXPECT_EQ(mesh.vertex(2).nz, 0.0f);
    EXPECT_EQ(mesh.vertex(2).x, 2.0f);
}

TEST(PackedObjDB, PolygonRecordIsNullOutsideTheList) {
    PackedObjDB mesh;
    buildCube(mesh);
    EXPECT_NE(mesh.polygonRecord(5), nullptr);
    EXPECT_EQ(mesh.polygonRecord(6), nullptr);
    EXPECT_EQ(mesh.polygonRecord(-1), nullptr);
}

TEST(PackedObjDB, ManyVerticesAtOneXStillGroupByPosition) {
    // An open tube along x whose quads each have vertices of their own (their texture coordinates differ):
    // 128 vertices share x = 0, more than a plain walk of the x order looks at, so the grouping goes through
    // its grid. Smoothing must still join the corners at every position and give radial normals.
    PackedObjDB mesh;
    const int segments = 64;
    const double normal[3] = {0, 0, 0};
    for (int s = 0; s < segments; ++s) {
        int corners[4];
        const int around[4] = {s, s, s + 1, s + 1};
        const double xs[4] = {0, 1, 1, 0};
        for (int c = 0; c < 4; ++c) {
            // The last segment ends at 2 * pi, where the computed sine is not exactly zero, so the
            // tube closes through nearly equal positions rather than identical ones.
            const double a = 2 * M_PI * around[c] / segments;
            const double position[3] = {xs[c], std::cos(a), std::sin(a)}, uv[3] = {double(s), double(c), 0};
            corners[c] = mesh.addWeldedVertex(position, normal, uv);
        }
        mesh.addFaceOfVertices(4, corners, 0, 0, -1);
    }
    // Neighbouring quads turn by 360 / 64 = 5.625 degrees, below the limit, so no corner splits.
    // Averaging the two faces at a position gives the direction halfway between them, which is
    // radial.
    mesh.smoothNormals(30);
    ASSERT_EQ(mesh.vertexCount(), 4 * segments);
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        const PackedVertex& p = mesh.vertex(v);
        EXPECT_NEAR(p.nx, 0, 1e-5);
        EXPECT_NEAR(p.ny * p.y + p.nz * p.z, -1.0, 1e-5) << v; // the quads wind inward
    }
}

namespace {

// Elements collected without polygons pack one vertex each, with the texture coordinate and normal of the same
// number; once vertices exist the call changes nothing.
TEST(PackedObjDB, BuildsPackedVerticesFromCollectedElementsOnce) {
    PackedObjDB mesh;
    mesh.addPosition(Vector3(1, 2, 3));
    mesh.addPosition(Vector3(4, 5, 6));
    mesh.addNormal(Vector3(0, 0, 1));
    mesh.buildPackedVertices();
    ASSERT_EQ(mesh.vertexCount(), 2);
    EXPECT_EQ(mesh.vertex(1).y, 5.0f);
    EXPECT_EQ(mesh.vertex(0).nz, 1.0f);
    // There is no second normal to pair with the second position, so that vertex gets zeros.
    EXPECT_EQ(mesh.vertex(1).nz, 0.0f);
    mesh.addPosition(Vector3(7, 8, 9));
    mesh.buildPackedVertices();
    EXPECT_EQ(mesh.vertexCount(), 2);
}

// Reading a polygon in place has no corner limit; copying into the interface's buffers keeps its limit.
TEST(PackedObjDB, PolygonsOfMoreCornersThanTheCopyBuffersReadInPlace) {
    PackedObjDB mesh;
    std::vector<int> corners(PackedObjDB::kMaxReadCorners + 1);
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) corners[i] = mesh.addPosition(Vector3(i, 0, 0));
    ASSERT_EQ(mesh.addPolygon(0, 0, static_cast<int>(corners.size()), corners.data(), 0, nullptr, 0, nullptr, -1), 0);
    int kind, material, n, nt, nn, group;
    const int *positions, *texCoords, *normals;
    // The lists come back as pointers into the mesh instead of copies, so no buffer size limits
    // them.
    mesh.polygonRef(0, &kind, &material, &n, &positions, &nt, &texCoords, &nn, &normals, &group);
    EXPECT_EQ(n, PackedObjDB::kMaxReadCorners + 1);
    EXPECT_EQ(mesh.position(positions[n - 1]).x, PackedObjDB::kMaxReadCorners);
    std::vector<int> buffer(PackedObjDB::kMaxReadCorners);
    // One buffer can stand in for all three lists because the count alone is checked here.
    mesh.polygon(0, &kind, &material, &n, buffer.data(), &nt, buffer.data(), &nn, buffer.data(), &group);
    EXPECT_EQ(n, 0);
}

} // namespace

TEST(PackedObjDB, SmoothingVerticesThatNoFaceUsesSplitsNothing) {
    // A file may list vertices and no face that uses them: smoothing has no corner to order or split.
    PackedObjDB mesh;
    const double up[3] = {0, 0, 1}, t[3] = {0, 0, 0};
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    mesh.addWeldedVertex(a, up, t);
    mesh.addWeldedVertex(b, up, t);
    mesh.smoothNormals(30);
    EXPECT_EQ(mesh.vertexCount(), 2);
    EXPECT_EQ(mesh.positionCount(), 2);
}
