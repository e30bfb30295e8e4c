// Pins the outcome of packing, welding and smoothing (every vertex, index and shading group) and of the
// indexed mesh's smoothing groups and vertex normals on meshes whose positions are shared by many faces, so
// that the fast paths of these operations keep every result exactly.

#include "geometry/MeshHelpers.h"
#include "geometry/ObjDB.h"
#include "geometry/PackedObjDB.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

class Fingerprint {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void add(int value) { add(&value, sizeof value); }
    void add(double value) { add(&value, sizeof value); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

uint64_t fingerprintOf(const PackedObjDB& mesh) {
    Fingerprint f;
    f.add(mesh.vertexCount());
    for (int i = 0; i < mesh.vertexCount(); ++i) f.add(&mesh.vertex(i), sizeof(PackedVertex));
    f.add(mesh.indices.count());
    f.add(mesh.indices.data(), sizeof(int) * mesh.indices.count());
    f.add(mesh.shadingGroups.count());
    f.add(mesh.shadingGroups.data(), sizeof(int) * mesh.shadingGroups.count());
    for (const PackedPolygon& p : mesh.polygons) f.add(&p, sizeof p);
    return f.value();
}

uint64_t fingerprintOf(const ObjDB& mesh) {
    Fingerprint f;
    f.add(mesh.normals.count());
    for (const Vector3& n : mesh.normals) f.add(&n, sizeof n);
    for (const ObjDB::PolygonRecord& record : mesh.polygons) {
        f.add(record.group);
        f.add(record.count);
        if (record.normals) f.add(record.normals, sizeof(int) * record.count);
    }
    return f.value();
}

// A fan of n triangles around a centre raised by height over a unit circle (a disc at height 0, a cone
// above), wound so that the faces look up. With shared set, every triangle names one centre position;
// otherwise each triangle has corners of its own, which smoothing groups by position. Every seventh triangle
// is made degenerate when degenerate is set. A tilted fan is turned off the axes, so that its normals are
// not exact.
template <class Mesh>
void buildFan(Mesh& mesh, int n, double height, bool shared, bool degenerate, bool tilted) {
    auto turned = [tilted](const Vector3& p) {
        if (!tilted) return p;
        const double c = std::cos(0.7), s = std::sin(0.7), c2 = std::cos(0.3), s2 = std::sin(0.3);
        const Vector3 q(p.x, c * p.y - s * p.z, s * p.y + c * p.z);
        return Vector3(c2 * q.x + s2 * q.z, q.y, -s2 * q.x + c2 * q.z);
    };
    auto rim = [n, turned](int i) {
        const double a = 2 * M_PI * (i % n) / n;
        return turned(Vector3(std::cos(a), std::sin(a), 0));
    };
    const Vector3 centre = turned(Vector3(0, 0, height));
    if (shared) {
        mesh.addPosition(centre);
        for (int i = 0; i < n; ++i) mesh.addPosition(rim(i));
    }
    for (int i = 0; i < n; ++i) {
        int corners[3];
        if (shared) {
            corners[0] = 0;
            corners[1] = 1 + i;
            corners[2] = 1 + (degenerate && i % 7 == 3 ? i : (i + 1) % n);
        } else {
            corners[0] = mesh.addPosition(centre);
            corners[1] = mesh.addPosition(rim(i));
            corners[2] = mesh.addPosition(degenerate && i % 7 == 3 ? rim(i) : rim(i + 1));
        }
        mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    }
}

// A sphere of rings x segments quads (triangles at the poles), welded from corners that carry texture
// coordinates, so that the seam and the poles hold several vertices at one position.
void buildWeldedSphere(PackedObjDB& mesh, int rings, int segments) {
    const double noNormal[3] = {0, 0, 0};
    auto corner = [&](int ring, int segment) {
        const double theta = M_PI * ring / rings, phi = 2 * M_PI * segment / segments;
        const double p[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        const double uv[3] = {double(segment) / segments, double(ring) / rings, 0};
        return mesh.addWeldedVertex(p, noNormal, uv);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment) {
            const int a = corner(ring, segment), b = corner(ring + 1, segment), c = corner(ring + 1, segment + 1),
                      d = corner(ring, segment + 1);
            if (ring == 0) {
                const int triangle[] = {a, b, c};
                mesh.addFaceOfVertices(3, triangle, 0, 0, -1);
            } else if (ring == rings - 1) {
                const int triangle[] = {a, b, d};
                mesh.addFaceOfVertices(3, triangle, 0, 0, -1);
            } else {
                const int quad[] = {a, b, c, d};
                mesh.addFaceOfVertices(4, quad, 0, 0, -1);
            }
        }
}

// A torus of around x tube quads, two triangles each, welded from corners given triangle by triangle; with
// shuffled set the triangles come in a scrambled order.
void buildWeldedTorus(PackedObjDB& mesh, int around, int tube, bool shuffled) {
    const double noNormal[3] = {0, 0, 0};
    const int triangles = 2 * around * tube;
    for (int k = 0; k < triangles; ++k) {
        const int t = shuffled ? int((k * 7919LL) % triangles) : k;
        const int quad = t / 2, i = quad / tube, j = quad % tube;
        const int di[2][3] = {{0, 1, 1}, {0, 1, 0}}, dj[2][3] = {{0, 0, 1}, {0, 1, 1}};
        int corners[3];
        for (int c = 0; c < 3; ++c) {
            const int ci = i + di[t % 2][c], cj = j + dj[t % 2][c];
            const double a = 2 * M_PI * ci / around, b = 2 * M_PI * cj / tube, r = 3 + std::cos(b);
            const double p[3] = {r * std::cos(a), r * std::sin(a), std::sin(b)};
            const double uv[3] = {double(ci) / around, double(cj) / tube, 0};
            corners[c] = mesh.addWeldedVertex(p, noNormal, uv);
        }
        mesh.addFaceOfVertices(3, corners, t % 3, 0, -1);
    }
}

// A wall of n x n quads in the plane x = 0, each with corners of its own, so that every vertex shares its x.
void buildSeparateQuadWall(PackedObjDB& mesh, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int corners[4];
            const int dy[] = {0, 1, 1, 0}, dz[] = {0, 0, 1, 1};
            for (int c = 0; c < 4; ++c)
                corners[c] =
                    mesh.appendVertex(0, float(i + dy[c]), float(j + dz[c]) * (1 + 0.1f * float(i % 3)), 0, 0, 0, 0, 0);
            mesh.addFaceOfVertices(4, corners, 0, 0, -1);
        }
}

const double kAngles[] = {0, 15, 30, -1, 90, 175, 180};

struct FanCase {
    int n;
    double height;
    bool shared, degenerate, tilted;
};
const FanCase kFans[] = {{200, 0, true, false, false}, {200, 0, false, false, false}, {200, 0, true, false, true},
                         {200, 0, false, false, true}, {200, 0.2, true, false, true}, {200, 0.2, false, true, false},
                         {150, 3, true, false, false}, {150, 3, false, false, true},  {90, 0, true, true, true},
                         {20, 0.5, true, false, false}};

// Prints the table of fingerprints in the form of the expectations below, to pin a deliberate change.
void report(const std::vector<uint64_t>& actual) {
    for (uint64_t v : actual) std::printf("0x%016" PRIx64 "ull, ", v);
    std::printf("\n");
}

} // namespace

TEST(MeshSmoothingFingerprint, PackedMeshes) {
    std::vector<uint64_t> actual;
    for (const FanCase& fan : kFans)
        for (double angle : kAngles) {
            PackedObjDB mesh;
            buildFan(mesh, fan.n, fan.height, fan.shared, fan.degenerate, fan.tilted);
            mesh.smoothNormals(angle);
            actual.push_back(fingerprintOf(mesh));
        }
    for (double angle : kAngles) {
        PackedObjDB mesh;
        buildWeldedSphere(mesh, 24, 48);
        mesh.smoothNormals(angle);
        actual.push_back(fingerprintOf(mesh));
    }
    for (bool shuffled : {false, true})
        for (double angle : {30.0, 175.0}) {
            PackedObjDB mesh;
            buildWeldedTorus(mesh, 120, 60, shuffled);
            mesh.smoothNormals(angle);
            actual.push_back(fingerprintOf(mesh));
        }
    for (double angle : {30.0, 100.0}) {
        PackedObjDB mesh;
        buildSeparateQuadWall(mesh, 70);
        mesh.smoothNormals(angle);
        actual.push_back(fingerprintOf(mesh));
    }
    const std::vector<uint64_t> expected = {
        0x84cc1e1dc8e2a4c1ull, 0x84cc1e1dc8e2a4c1ull, 0x84cc1e1dc8e2a4c1ull, 0x84cc1e1dc8e2a4c1ull,
        0x84cc1e1dc8e2a4c1ull, 0x84cc1e1dc8e2a4c1ull, 0x84cc1e1dc8e2a4c1ull, 0xd1b69d7efa27a82aull,
        0xd1b69d7efa27a82aull, 0xd1b69d7efa27a82aull, 0xd1b69d7efa27a82aull, 0xd1b69d7efa27a82aull,
        0xd1b69d7efa27a82aull, 0xd1b69d7efa27a82aull, 0x749a3faf2d91b846ull, 0xd23e332325e705f2ull,
        0xd23e332325e705f2ull, 0xd23e332325e705f2ull, 0xd23e332325e705f2ull, 0xd23e332325e705f2ull,
        0xd23e332325e705f2ull, 0xdbf9de0b1c5c8115ull, 0x0dfe0bb1dfe3e9aaull, 0x0dfe0bb1dfe3e9aaull,
        0x0dfe0bb1dfe3e9aaull, 0x0dfe0bb1dfe3e9aaull, 0x0dfe0bb1dfe3e9aaull, 0x0dfe0bb1dfe3e9aaull,
        0x2840cf9a472d5486ull, 0xae0136c76bc17267ull, 0x40fc9f6e306e284full, 0x40fc9f6e306e284full,
        0x40fc9f6e306e284full, 0x40fc9f6e306e284full, 0x40fc9f6e306e284full, 0x90fc3c1355b719f2ull,
        0x5831a0690d76fb00ull, 0x5831a0690d76fb00ull, 0x5831a0690d76fb00ull, 0x5831a0690d76fb00ull,
        0x5831a0690d76fb00ull, 0x5831a0690d76fb00ull, 0x164a104ec69d3da3ull, 0x9baf7d520937b4b0ull,
        0xdbe8dc4c45fd82f3ull, 0x9371e179eacb80d5ull, 0x9371e179eacb80d5ull, 0x9f6617268038718bull,
        0x9f6617268038718bull, 0x4da4a23ef798fa52ull, 0x5caed135282f2212ull, 0x5caed135282f2212ull,
        0x5caed135282f2212ull, 0x5caed135282f2212ull, 0x5caed135282f2212ull, 0x5caed135282f2212ull,
        0xa4e954633d64c933ull, 0x16f4babcec811f9dull, 0x16f4babcec811f9dull, 0x16f4babcec811f9dull,
        0x16f4babcec811f9dull, 0x16f4babcec811f9dull, 0x16f4babcec811f9dull, 0xeaaf6c790c55e99dull,
        0x68e3c008a4aaccc7ull, 0x4bddf11c20dcd326ull, 0xc0c3864f412e440eull, 0xc0c3864f412e440eull,
        0xc0c3864f412e440eull, 0xc0c3864f412e440eull, 0x42b9916b8564522full, 0xe355c48a76507196ull,
        0xe355c48a76507196ull, 0xe355c48a76507196ull, 0xe355c48a76507196ull, 0xe355c48a76507196ull,
        0xe355c48a76507196ull, 0xe8580a7e5852e328ull, 0xe8580a7e5852e328ull, 0xbca4f1865ee37ce1ull,
        0xbca4f1865ee37ce1ull, 0x5d287f2dfc43e675ull, 0x5d287f2dfc43e675ull};
    if (actual != expected) report(actual);
    EXPECT_EQ(actual, expected);
}

TEST(MeshSmoothingFingerprint, IndexedMeshes) {
    std::vector<uint64_t> actual;
    for (const FanCase& fan : kFans)
        for (double angle : kAngles) {
            ObjDB mesh;
            buildFan(mesh, fan.n, fan.height, fan.shared, fan.degenerate, fan.tilted);
            mesh.computeSmoothingGroups(angle);
            mesh.computeVertexNormals(angle, 0);
            actual.push_back(fingerprintOf(mesh));
        }
    const std::vector<uint64_t> expected = {
        0xf3cb5b24e975c131ull, 0xf3cb5b24e975c131ull, 0xf3cb5b24e975c131ull, 0xf3cb5b24e975c131ull,
        0xf3cb5b24e975c131ull, 0xf3cb5b24e975c131ull, 0xf3cb5b24e975c131ull, 0x5e7f9c5529b8056bull,
        0x5e7f9c5529b8056bull, 0x5e7f9c5529b8056bull, 0x5e7f9c5529b8056bull, 0x5e7f9c5529b8056bull,
        0x5e7f9c5529b8056bull, 0x5e7f9c5529b8056bull, 0x5770431c28d474dbull, 0x5770431c28d474dbull,
        0x5770431c28d474dbull, 0x5770431c28d474dbull, 0x5770431c28d474dbull, 0x5770431c28d474dbull,
        0x5770431c28d474dbull, 0x724ab0123523f42cull, 0x724ab0123523f42cull, 0x724ab0123523f42cull,
        0x724ab0123523f42cull, 0x724ab0123523f42cull, 0x724ab0123523f42cull, 0x724ab0123523f42cull,
        0xf6461da335631affull, 0x5defa5b4d82fa307ull, 0x002cfc6c129dc154ull, 0x002cfc6c129dc154ull,
        0x002cfc6c129dc154ull, 0x002cfc6c129dc154ull, 0x002cfc6c129dc154ull, 0x5cbfef6eff02e025ull,
        0x5cbfef6eff02e025ull, 0x5cbfef6eff02e025ull, 0x5cbfef6eff02e025ull, 0x5cbfef6eff02e025ull,
        0x5cbfef6eff02e025ull, 0x5cbfef6eff02e025ull, 0xe4cb97b359cbae85ull, 0x949f2ece1c27537aull,
        0xf76dbfdf69db549cull, 0x1fab8af2a6df5084ull, 0x1fab8af2a6df5084ull, 0x6d80875dcaa28129ull,
        0x6d80875dcaa28129ull, 0x453fbcfef051e9c5ull, 0x453fbcfef051e9c5ull, 0x453fbcfef051e9c5ull,
        0x453fbcfef051e9c5ull, 0x453fbcfef051e9c5ull, 0x453fbcfef051e9c5ull, 0x453fbcfef051e9c5ull,
        0xa89bc85ff248a633ull, 0xa89bc85ff248a633ull, 0xa89bc85ff248a633ull, 0xa89bc85ff248a633ull,
        0x8eeff4771917a89dull, 0x8eeff4771917a89dull, 0x8eeff4771917a89dull, 0xc5786bb61e1160b1ull,
        0x5db0905dd2df3151ull, 0x219c467877c659bcull, 0xf24819198b0aeb9dull, 0xf24819198b0aeb9dull,
        0xf24819198b0aeb9dull, 0xf24819198b0aeb9dull};
    if (actual != expected) report(actual);
    EXPECT_EQ(actual, expected);
}

// One position shared by a hundred thousand faces: every face smooths into one group and one centre normal.
TEST(MeshSmoothingFingerprint, LargeFansSmoothIntoOneGroup) {
    constexpr int kTriangles = 100000;
    PackedObjDB packed;
    buildFan(packed, kTriangles, 0.2, true, false, false);
    packed.smoothNormals(30);
    EXPECT_EQ(packed.vertexCount(), kTriangles + 1);
    const PackedVertex& centre = packed.vertex(packed.indices[0]);
    EXPECT_NEAR(centre.nz, 1.0f, 1e-6f);

    ObjDB indexed;
    buildFan(indexed, kTriangles, 0.2, true, false, false);
    indexed.computeSmoothingGroups(30);
    for (const ObjDB::PolygonRecord& record : indexed.polygons) ASSERT_EQ(record.group, 0);
}

// Faces of every direction meeting at one position form the sets that comparing every pair of them forms.
TEST(MeshSmoothingFingerprint, SmoothingGroupsOfManyDirectionsMatchEveryPairCompared) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    for (const double angle : {5.0, 30.0, -1.0, 120.0}) {
        ObjDB mesh;
        mesh.addPosition(Vector3());
        constexpr int kFaces = 400;
        for (int f = 0; f < kFaces; ++f) {
            // Clustered directions, so that sets form and many pairs lie near the limit.
            const Vector3 a(coordinate(random), coordinate(random), coordinate(random));
            const Vector3 b = f % 4 == 0 ? a : Vector3(coordinate(random), coordinate(random), coordinate(random));
            const int corners[] = {0, mesh.addPosition(a), mesh.addPosition(b * (f % 3 + 1) + a * 0.5)};
            mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
        }
        mesh.computeSmoothingGroups(angle);

        std::vector<Vector3> normals(kFaces);
        for (int p = 0; p < kFaces; ++p) Vector3::normalize(normals[p], mesh.polygonNormal(p));
        std::vector<int> group(kFaces);
        for (int p = 0; p < kFaces; ++p) group[p] = p;
        const double limit = std::cos((angle < 0 ? 89.9 : angle) * 0.01745329278);
        for (bool changed = true; changed;) {
            changed = false;
            for (int p = 0; p < kFaces; ++p)
                for (int q = p + 1; q < kFaces; ++q)
                    if (normals[p].dot(normals[q]) >= limit && group[p] != group[q]) {
                        group[p] = group[q] = std::min(group[p], group[q]);
                        changed = true;
                    }
        }
        for (int p = 0; p < kFaces; ++p) ASSERT_EQ(mesh.polygons[p].group, group[p]) << angle << " face " << p;
    }
}

// The tip of a steep cone of a hundred thousand faces: neighbours meet within the angle, faces across the tip
// do not, and every face joins one set through its neighbours.
TEST(MeshSmoothingFingerprint, SteepFansLinkThroughNeighbours) {
    ObjDB indexed;
    buildFan(indexed, 100000, 3, true, false, true);
    indexed.computeSmoothingGroups(30);
    for (const ObjDB::PolygonRecord& record : indexed.polygons) ASSERT_EQ(record.group, 0);
}

// Faces of every direction meeting at one position take their vertex normals from seeds in corner order: the
// first corner not yet taken is a seed, and every later corner within the angle of it adds its face normal.
TEST(MeshSmoothingFingerprint, VertexNormalsOfManyDirectionsMatchSeedsTakenInOrder) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    for (const double angle : {2.0, 20.0, 60.0, 150.0}) {
        ObjDB mesh;
        mesh.addPosition(Vector3());
        constexpr int kFaces = 2000;
        for (int f = 0; f < kFaces; ++f) {
            const Vector3 a(coordinate(random), coordinate(random), coordinate(random));
            const Vector3 b = f % 5 == 0 ? a * -1.0 + Vector3(0, 0, 0.01)
                                         : Vector3(coordinate(random), coordinate(random), coordinate(random));
            const int corners[] = {0, mesh.addPosition(a), mesh.addPosition(b)};
            mesh.addPolygon(0, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
        }
        mesh.computeVertexNormals(angle, 0);

        std::vector<Vector3> faceNormal(kFaces);
        for (int p = 0; p < kFaces; ++p) Vector3::normalize(faceNormal[p], mesh.polygonNormal(p));
        const double limit = creaseLimit(angle);
        std::vector<int> seedOf(kFaces, -1);
        std::vector<Vector3> sums;
        for (int p = 0; p < kFaces; ++p) {
            if (seedOf[p] >= 0) continue;
            seedOf[p] = int(sums.size());
            Vector3 sum = faceNormal[p];
            for (int q = p + 1; q < kFaces; ++q)
                if (seedOf[q] < 0 && faceNormal[p].dot(faceNormal[q]) >= limit) {
                    seedOf[q] = seedOf[p];
                    sum += faceNormal[q];
                }
            sums.push_back(sum);
        }
        // The centre's normals come first (position 0), in seed order.
        for (int p = 0; p < kFaces; ++p) {
            const int index = mesh.polygons[p].normals[0];
            ASSERT_EQ(index, seedOf[p]) << angle << " face " << p;
            Vector3 expected;
            Vector3::normalize(expected, sums[seedOf[p]]);
            ASSERT_EQ(mesh.normals[index].x, expected.x);
            ASSERT_EQ(mesh.normals[index].y, expected.y);
            ASSERT_EQ(mesh.normals[index].z, expected.z);
        }
    }
}
