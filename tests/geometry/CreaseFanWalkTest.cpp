// The crease walk at a position shared by many faces reaches exactly the outcome of comparing every pair of
// corners in order: the same vertices moved to the same copies made in the same order, and the same shading
// groups, for fans of shared, separate and mixed vertices, ordered, scattered and clustered faces.

#include "geometry/CreaseFanWalk.h"
#include "geometry/MeshHelpers.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PositionRepresentatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace {

// The pairwise walk: r before q in corner order. Across the crease, a corner naming r's vertex moves to the
// first copy of that vertex made by a face within the angle of its own, else to a new copy; within the angle,
// q's vertex takes the group of r's.
struct PairwiseWalk {
    // The vertex of each corner after the walk. Numbers from vertexTotal upwards are copies.
    std::vector<int> vertexOf;
    // Entry k names the vertex that copy vertexTotal + k was made from, which can itself be a
    // copy.
    std::vector<int> copiedFrom;
    std::vector<int> group; // of every vertex, the copies after the original ones

    // vertex is taken by value because the walk rewrites it. limit is compared with dot products,
    // so it is a cosine and the normals must have unit length.
    PairwiseWalk(std::vector<int> vertex, const std::vector<Vector3>& normal, double limit, int vertexTotal) {
        struct Copy {
            int original, copy;
            Vector3 faceNormal;
        };
        std::vector<Copy> copies;
        group.resize(vertexTotal);
        for (int i = 0; i < vertexTotal; ++i) group[i] = i;
        const int count = int(normal.size());
        // Example with limit 0.5, one vertex 0 and normals z, x, x: pair (0, 1) makes copy 1 for
        // corner 1, pair (0, 2) finds that copy for corner 2, and pair (1, 2) agrees. The result
        // is vertexOf {0, 1, 1} and copiedFrom {0}.
        for (int r = 0; r < count; ++r)
            for (int q = r + 1; q < count; ++q) {
                // Read anew for each pair, since an earlier r may already have moved corner q to a
                // copy.
                const int vr = vertex[r], vq = vertex[q];
                if (normal[q].dot(normal[r]) < limit) {
                    // The two corners already use different vertices, so the crease needs no
                    // further split.
                    if (vr != vq) continue;
                    int target = -1;
                    // The oldest copy that fits wins, even when a later one lies closer in angle.
                    for (const Copy& c : copies)
                        if (c.original == vq && c.faceNormal.dot(normal[q]) >= limit) {
                            target = c.copy;
                            break;
                        }
                    if (target < 0) {
                        // group holds one entry per vertex, copies included, so its size is the
                        // next free vertex number.
                        target = int(group.size());
                        group.push_back(target);
                        copiedFrom.push_back(vq);
                        // The copy keeps the normal of the corner that caused it; later corners
                        // are measured against that one and not against an average.
                        copies.push_back(Copy{vq, target, normal[q]});
                    }
                    vertex[q] = target;
                } else if (group[vq] != group[vr]) {
                    // The vertex of q alone changes group. Others that took its old group earlier
                    // keep it, so the result depends on the order of the pairs.
                    group[vq] = group[vr];
                }
            }
        vertexOf = vertex;
    }
};

Vector3 unit(const Vector3& v) {
    Vector3 n;
    Vector3::normalize(n, v);
    return n;
}

// The test picks a kind by casting trial % 5 and, for Sharing, trial / 5 % 4, so the counts of
// enumerators must match those numbers.
enum class Directions { Cone, ShuffledCone, Scattered, Clustered, Repeated };
enum class Sharing { One, Separate, Few, Runs };

std::vector<Vector3> directions(Directions kind, int count, std::mt19937& random) {
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::vector<Vector3> normals(count);
    // uniform gives -1 up to 1, so the tilt lies between 0.1 and 1.1.
    const double tilt = 0.1 + 0.5 * (uniform(random) + 1);
    for (int i = 0; i < count; ++i) {
        // Cone stretches each angle by its own factor between 1 and 1.6, which makes the steps
        // uneven and can carry a normal past neighbours. The other kinds that use the angle keep
        // even steps.
        const double a = 2 * M_PI * i / count * (kind == Directions::Cone ? 1.0 + 0.3 * (uniform(random) + 1) : 1.0);
        switch (kind) {
        case Directions::Cone:
        case Directions::ShuffledCone: normals[i] = unit(Vector3(std::cos(a), std::sin(a), tilt)); break;
        case Directions::Scattered:
            normals[i] = unit(Vector3(uniform(random), uniform(random), uniform(random)) + Vector3(0, 0, 1e-3));
            break;
        case Directions::Clustered: {
            // Five centres with at most 0.15 of noise per axis: small angles inside a cluster,
            // larger ones between clusters.
            const int cluster = int(random() % 5);
            const Vector3 centre(std::cos(cluster * 1.3), std::sin(cluster * 1.3), 0.2 * cluster - 0.4);
            normals[i] = unit(centre + Vector3(uniform(random), uniform(random), uniform(random)) * 0.15);
            break;
        }
        // Small whole numbers make exactly equal normals common. z is at least 1, so the vector
        // cannot be zero.
        case Directions::Repeated: normals[i] = unit(Vector3(random() % 3, random() % 2, 1.0 + random() % 2)); break;
        }
    }
    if (kind == Directions::ShuffledCone) std::shuffle(normals.begin(), normals.end(), random);
    return normals;
}

std::vector<int> sharing(Sharing kind, int count, std::mt19937& random, int& vertexTotal) {
    std::vector<int> vertex(count);
    const int few = 2 + int(random() % 6);
    for (int i = 0; i < count; ++i) switch (kind) {
        // Leaves vertices 0 to 2 without a corner; the odd numbers of Separate leave gaps as well.
        case Sharing::One: vertex[i] = 3; break;
        case Sharing::Separate: vertex[i] = 2 * i + 1; break;
        case Sharing::Few: vertex[i] = int(random() % few); break;
        // Evaluated from left to right: corner 100 with a divisor of 25 gives 4, with a divisor of
        // 1 it gives 100 % 50 = 0. The divisor is drawn again for each corner, so the runs are
        // broken up.
        case Sharing::Runs: vertex[i] = i / (1 + int(random() % 40)) % 50; break;
        }
    // One past the highest number used, so numbers without a corner count as vertices too and
    // copies start after them.
    vertexTotal = *std::max_element(vertex.begin(), vertex.end()) + 1;
    return vertex;
}

} // namespace

TEST(CreaseFanWalk, MatchesEveryPairComparedInOrder) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> angleOf(1, 179);
    for (int trial = 0; trial < 1200; ++trial) {
        const auto directionKind = Directions(trial % 5);
        // Taken together, the two lines go through all 20 pairings of direction and sharing in 20
        // trials, 60 times over the test.
        const auto sharingKind = Sharing(trial / 5 % 4);
        // From 33 to 182 corners, and up to 732 in each seventh trial.
        const int count = 33 + int(random() % (trial % 7 == 0 ? 700 : 150));
        // The first match decides: trial 143 is a multiple of 11 and of 13 and gets -1, not 0.
        const double angle = trial % 11 == 0 ? -1.0 : trial % 13 == 0 ? 0.0 : trial % 17 == 0 ? 180.0 : angleOf(random);
        const double limit = creaseLimit(angle);
        int vertexTotal = 0;
        const std::vector<int> vertex = sharing(sharingKind, count, random, vertexTotal);
        const std::vector<Vector3> normal = directions(directionKind, count, random);

        const PairwiseWalk expected(vertex, normal, limit, vertexTotal);
        CreaseFanOutcome outcome;
        ASSERT_TRUE(walkCreaseFan(vertex, normal, limit, vertexTotal, outcome));
        SCOPED_TRACE(testing::Message() << "trial " << trial << " angle " << angle << " corners " << count);
        ASSERT_EQ(outcome.vertexOf, expected.vertexOf);
        ASSERT_EQ(outcome.copiedFrom, expected.copiedFrom);
        // The outcome lists vertex and group pairs, so the full table starts with each vertex in
        // its own group and then applies them in order.
        std::vector<int> group(vertexTotal + outcome.copiedFrom.size());
        for (size_t i = 0; i < group.size(); ++i) group[i] = int(i);
        for (const auto& [v, g] : outcome.shadingGroups) group[v] = g;
        ASSERT_EQ(group, expected.group);
    }
}

TEST(CreaseFanWalk, LeavesNormalsItCannotAnswerToThePairs) {
    CreaseFanOutcome outcome;
    const std::vector<int> vertex = {0, 0};
    // A normal of length 2, a NaN in a normal and a NaN limit are each refused with false.
    EXPECT_FALSE(walkCreaseFan(vertex, {Vector3(0, 0, 1), Vector3(0, 0, 2)}, 0.5, 1, outcome));
    EXPECT_FALSE(walkCreaseFan(vertex, {Vector3(0, 0, 1), Vector3(0, 0, NAN)}, 0.5, 1, outcome));
    EXPECT_FALSE(walkCreaseFan(vertex, {Vector3(0, 0, 1), Vector3(0, 0, 1)}, NAN, 1, outcome));
}

namespace {

// The packed mesh's smoothing as every pair of corners at each position compared in order.
struct PackedPairwise {
    std::vector<PackedVertex> vertices;
    std::vector<int> indices, groups;

    PackedPairwise(const PackedObjDB& mesh, double angle) {
        vertices.assign(mesh.vertices.data(), mesh.vertices.data() + mesh.vertexCount());
        indices.assign(mesh.indices.data(), mesh.indices.data() + mesh.indices.count());
        for (int v = 0; v < int(vertices.size()); ++v) groups.push_back(v);
        // Vertices at one position share a representative even when their other values differ, so
        // they are smoothed together.
        const std::vector<int> representative = positionRepresentatives(vertices.data(), int(vertices.size()));
        std::vector<std::tuple<int, int, int, int>> records; // representative, corner, polygon, slot
        for (int p = 0; p < mesh.polygons.count(); ++p)
            for (int c = 0; c < mesh.polygons[p].vertexCount; ++c) {
                const int slot = mesh.polygons[p].firstIndex + c;
                records.emplace_back(representative[indices[slot]], c, p, slot);
            }
        // Within a position the order is corner number first, then polygon: corner 0 of polygon 9
        // comes before corner 1 of polygon 2. The walk depends on this order.
        std::sort(records.begin(), records.end());
        std::vector<Vector3> faceNormal(mesh.polygons.count());
        for (int p = 0; p < mesh.polygons.count(); ++p) faceNormal[p] = mesh.polygonPlane(p).normal();
        const double limit = creaseLimit(angle);
        // Each pass handles the records from begin up to end, those of one position.
        for (size_t begin = 0, end; begin < records.size(); begin = end) {
            for (end = begin + 1; end < records.size() && std::get<0>(records[end]) == std::get<0>(records[begin]);)
                ++end;
            std::vector<int> vertex;
            std::vector<Vector3> normal;
            std::vector<int> slots;
            for (size_t r = begin; r < end; ++r) {
                const Vector3& n = faceNormal[std::get<2>(records[r])];
                // A face without area has no direction to compare; its corner keeps the vertex it
                // has.
                if (n.x == 0 && n.y == 0 && n.z == 0) continue;
                vertex.push_back(indices[std::get<3>(records[r])]);
                normal.push_back(n);
                slots.push_back(std::get<3>(records[r]));
            }
            // Includes the copies made at earlier positions, so copy k of this walk becomes vertex
            // before + k.
            const int before = int(vertices.size());
            const PairwiseWalk walk(vertex, normal, limit, before);
            // Each vertex lies at one position: only this position's walk changes its group.
            for (int v = 0; v < before; ++v)
                if (walk.group[v] != v) groups[v] = walk.group[v];
            for (size_t k = 0; k < walk.copiedFrom.size(); ++k) {
                // copiedFrom[k] can name a copy appended earlier in this same loop, so the copies
                // must be added in order.
                vertices.push_back(vertices[walk.copiedFrom[k]]);
                groups.push_back(walk.group[before + k]);
            }
            for (size_t i = 0; i < slots.size(); ++i) indices[slots[i]] = walk.vertexOf[i];
        }
    }
};

} // namespace

// Whole meshes: a fan's centre shared by every face under each way of sharing its vertices, with degenerate
// faces (no normal) among them, smoothed as every pair compared.
TEST(CreaseFanWalk, PackedMeshesSmoothAsEveryPairCompared) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (int trial = 0; trial < 120; ++trial) {
        const int count = 40 + int(random() % 300);
        const auto sharingKind = Sharing(trial % 4);
        // Changes after each four trials, so both shapes meet all four kinds of sharing.
        const bool scattered = trial / 4 % 2 == 1;
        // On a regular fan the normals of opposite faces are about 143 degrees apart at height 3
        // and about 33 at height 0.3, so the angle limits cut them differently.
        const double height = trial % 3 == 0 ? 3.0 : 0.3;
        PackedObjDB mesh;
        for (int i = 0; i < count; ++i) {
            // The apex keeps its position while u follows the sharing kind: equal u makes equal
            // apex vertices, a different u sets them apart.
            float apexU = 0;
            switch (sharingKind) {
            case Sharing::One: break;
            case Sharing::Separate: apexU = float(i); break;
            case Sharing::Few: apexU = float(random() % 4); break;
            case Sharing::Runs: apexU = float(i / 17); break;
            }
            const double a = 2 * M_PI * i / count, b = 2 * M_PI * (i + 1) / count;
            Vector3 p(std::cos(a), std::sin(a), 0), q(std::cos(b), std::sin(b), 0);
            if (scattered) {
                p = Vector3(uniform(random), uniform(random), uniform(random));
                q = Vector3(uniform(random), uniform(random), uniform(random));
            }
            if (i % 9 == 4) q = p; // no normal
            const int corners[] = {mesh.appendVertex(0, 0, float(height), apexU, 0, 0, 0, 0),
                                   mesh.appendVertex(float(p.x), float(p.y), float(p.z), 0, 0, 0, 0, 0),
                                   mesh.appendVertex(float(q.x), float(q.y), float(q.z), 0, 0, 0, 0, 0)};
            mesh.addFaceOfVertices(3, corners, 0, 0, -1);
        }
        const double angle = trial % 10 == 0 ? -1 : 1 + double(random() % 179);
        // Must be built before the split below, because it copies the vertices and indices of the
        // mesh as they still are.
        const PackedPairwise expected(mesh, angle);
        mesh.splitByShadingAngle(angle);
        SCOPED_TRACE(testing::Message() << "trial " << trial << " angle " << angle);
        // Checked first, since the loop below indexes the expected vertices by the mesh's own
        // count.
        ASSERT_EQ(mesh.vertexCount(), int(expected.vertices.size()));
        for (int v = 0; v < mesh.vertexCount(); ++v) ASSERT_TRUE(mesh.vertex(v).equals(expected.vertices[v]));
        ASSERT_EQ(std::vector<int>(mesh.indices.data(), mesh.indices.data() + mesh.indices.count()), expected.indices);
        ASSERT_EQ(std::vector<int>(mesh.shadingGroups.data(), mesh.shadingGroups.data() + mesh.shadingGroups.count()),
                  expected.groups);
    }
}
