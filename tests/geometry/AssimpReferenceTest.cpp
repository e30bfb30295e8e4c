// Vertex counts and smooth normals against assimp's JoinIdenticalVertices and GenSmoothNormals on the same OBJ
// meshes (tests/data/mesh; tools/assimp_mesh_reference.cpp wrote the reference tables).

#include "geometry/GeometryInterface.h"
#include "geometry/ObjDB.h"
#include "geometry/PackedObjDB.h"
#include "geometry/VertexUnification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads OBJ meshes through GeometryInterface and compares the resulting vertices with tables kept
// in the same folder. Each table row names a mesh, a mode, an angle and a vertex count. Rows of
// mode "jiv" check the count after joining equal vertices, both by unifyVertices on an ObjDB and
// by loading into a PackedObjDB. Rows of mode "gsn" smooth a PackedObjDB at the row's angle and
// pair its distinct vertices with those listed in a second file.
const std::string kFolder = std::string(KINEMORA_TEST_DATA) + "/mesh/";

// Reads the v, vt, vn and f lines of an OBJ file (1-based indices, forms p, p/t, p//n, p/t/n) into a mesh.
void readObj(const std::string& name, GeometryInterface& mesh) {
    std::ifstream in(kFolder + name);
    // A failed assertion leaves readObj alone; the calling test goes on with an empty mesh.
    ASSERT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "v" || keyword == "vt" || keyword == "vn") {
            Vector3 value;
            words >> value.x >> value.y;
            // With two numbers on the line the third read fails at the end of the text, so z is
            // set here.
            if (!(words >> value.z)) value.z = 0;
            if (keyword == "v") mesh.addPosition(value);
            if (keyword == "vt") mesh.addTexCoord(value);
            if (keyword == "vn") mesh.addNormal(value);
        } else if (keyword == "f") {
            std::vector<int> p, t, n;
            std::string corner;
            while (words >> corner) {
                const size_t first = corner.find('/');
                // stoi stops at the first slash, so "12/3/4" gives 12, stored as the 0-based index
                // 11.
                p.push_back(std::stoi(corner) - 1);
                if (first == std::string::npos) continue;
                const size_t second = corner.find('/', first + 1);
                // For "7/5" second is npos, the length becomes huge and substr stops at the end of
                // the word, giving "5". For "7//2" the length is 0 and no texture index is added.
                const std::string texture = corner.substr(first + 1, second - first - 1);
                if (!texture.empty()) t.push_back(std::stoi(texture) - 1);
                if (second != std::string::npos && second + 1 < corner.size())
                    n.push_back(std::stoi(corner.substr(second + 1)) - 1);
            }
            mesh.addPolygon(0, 0, int(p.size()), p.data(), int(t.size()), t.data(), int(n.size()), n.data(), -1);
        }
    }
}

struct Reference {
    std::string file, mode;
    double angle;
    int vertices;
};

std::vector<Reference> references() {
    std::ifstream in(kFolder + "assimp_reference.txt");
    std::vector<Reference> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Reference r;
        // A jiv row needs a number in the angle column too, because the vertex count is read after
        // it.
        words >> r.file >> r.mode >> r.angle >> r.vertices;
        table.push_back(r);
    }
    return table;
}

struct ReferenceVertex {
    // Position in 0 to 2, texture coordinates in 3 and 4, normal in 5 to 7, the order in which
    // sameVertex reads them.
    double value[8];
};

std::vector<ReferenceVertex> referenceNormals(const Reference& r) {
    // Drops the four characters of ".obj" and the fraction of the angle: cube.obj at 30 becomes
    // cube.gsn30.txt.
    const std::string name = r.file.substr(0, r.file.size() - 4) + ".gsn" + std::to_string(int(r.angle)) + ".txt";
    std::ifstream in(kFolder + name);
    std::vector<ReferenceVertex> vertices;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ReferenceVertex v;
        for (double& value : v.value) words >> value;
        vertices.push_back(v);
    }
    return vertices;
}

bool sameVertex(const PackedVertex& ours, const ReferenceVertex& theirs) {
    const double* t = theirs.value;
    const double position = std::fabs(ours.x - t[0]) + std::fabs(ours.y - t[1]) + std::fabs(ours.z - t[2]);
    const double uv = std::fabs(ours.u - t[3]) + std::fabs(ours.v - t[4]);
    // The dot product of two unit normals; the bound below allows them to differ by about a
    // quarter of a degree.
    const double alignment = ours.nx * t[5] + ours.ny * t[6] + ours.nz * t[7];
    return position < 1e-5 && uv < 1e-5 && alignment > 1 - 1e-5;
}

} // namespace

TEST(AssimpReference, TableIsPresent) {
    // The loops of the next two tests check nothing when the table is empty, so its size is pinned
    // here.
    EXPECT_EQ(references().size(), 13u);
}

TEST(AssimpReference, UnifiedAndPackedVertexCountsMatchJoinIdenticalVertices) {
    for (const Reference& r : references()) {
        if (r.mode != "jiv") continue;
        ObjDB source, unified;
        readObj(r.file, source);
        unifyVertices(source, unified);
        EXPECT_EQ(unified.positionCount(), r.vertices) << r.file;
        PackedObjDB packed;
        readObj(r.file, packed);
        EXPECT_EQ(packed.positionCount(), r.vertices) << r.file;
    }
}

TEST(AssimpReference, SmoothNormalsMatchGenSmoothNormals) {
    for (const Reference& r : references()) {
        if (r.mode != "gsn") continue;
        PackedObjDB mesh;
        readObj(r.file, mesh);
        mesh.smoothNormals(r.angle);
        const std::vector<ReferenceVertex> theirs = referenceNormals(r);
        ASSERT_EQ(int(theirs.size()), r.vertices);
        // Splitting corner by corner can still leave two copies of a vertex that end up equal in every value;
        // the distinct vertices must be assimp's, and such repeats stay rare.
        std::vector<int> distinct;
        for (int v = 0; v < mesh.vertexCount(); ++v) {
            bool repeated = false;
            for (int d : distinct) repeated = repeated || mesh.vertex(d).equals(mesh.vertex(v));
            if (!repeated) distinct.push_back(v);
        }
        EXPECT_EQ(int(distinct.size()), r.vertices) << r.file << " at " << r.angle;
        // Integer arithmetic: 24 vertices allow up to 26, and 8 allow no repeat at all.
        EXPECT_LE(mesh.vertexCount(), r.vertices * 11 / 10) << r.file << " at " << r.angle;
        // A reference vertex can be taken once, so two of our vertices cannot both pass on the
        // same one.
        std::vector<bool> matched(theirs.size(), false);
        for (int v : distinct) {
            bool found = false;
            for (size_t k = 0; k < theirs.size() && !found; ++k)
                if (!matched[k] && sameVertex(mesh.vertex(v), theirs[k])) found = matched[k] = true;
            EXPECT_TRUE(found) << r.file << " at " << r.angle << ": vertex " << v;
        }
    }
}

TEST(AssimpReference, CubeCountsAreExact) {
    // The faces of a cube meet at 90 degrees. At 30 each of the 6 faces keeps its own 4 vertices,
    // 24 in all; at 180 the 8 corners stay shared.
    for (const auto& [angle, vertices] : {std::pair{30.0, 24}, std::pair{180.0, 8}}) {
        PackedObjDB mesh;
        readObj("cube.obj", mesh);
        mesh.smoothNormals(angle);
        EXPECT_EQ(mesh.positionCount(), vertices);
    }
}
