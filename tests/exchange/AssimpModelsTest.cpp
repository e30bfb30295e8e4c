// Files written by other programs (Debian's assimp-testmodels), read by our readers and compared with what
// assimp reads from them (tests/data/exchange/assimp_models.txt, from tools/assimp_mesh_reference.cpp).
#include "ExchangeTestSupport.h"
#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ObjImport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Reads OBJ and DXF models with our importers and checks the results against figures taken from
// assimp. readReference parses the reference text into one AssimpFile for each model, summarize
// boils the imported objects down to an OurReading, and expectSamePositions walks the two lists of
// positions in step. Each test skips itself if the model it looks for first can't be read. The OBJ
// file that assimp refuses is held against fixed counts and notes instead.
const std::string kModels = "/usr/share/assimp/models/";

// Serves for assimp's meshes and for our own objects alike, so that names and face counts can be
// compared pair by pair.
struct AssimpMesh {
    std::string name;
    int faces = 0;
};

struct AssimpFile {
    int faces = 0, corners = 0;
    std::vector<AssimpMesh> meshes;
    std::vector<std::array<double, 3>> positions;
    bool readable = false;
};

std::map<std::string, AssimpFile> readReference() {
    std::map<std::string, AssimpFile> files;
    // If the file can't be opened the map stays empty, and the at() calls in the tests then throw
    // instead of comparing with nothing.
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/exchange/assimp_models.txt");
    std::string line;
    AssimpFile* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "file") {
            std::string name, word;
            words >> name;
            current = &files[name];
            int meshes = 0;
            // The whole chain has to succeed: word swallows the label before each number, and a
            // line without the numbers makes the stream fail, which leaves the file marked as
            // unreadable.
            current->readable =
                static_cast<bool>(words >> word >> meshes >> word >> current->faces >> word >> current->corners);
        } else if (key == "mesh" && current) {
            AssimpMesh mesh;
            std::string word;
            // The name is read as a single word, so a mesh name in the reference must not contain
            // blanks.
            words >> mesh.name >> word >> mesh.faces;
            current->meshes.push_back(mesh);
        } else if (key == "p" && current) {
            std::array<double, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            current->positions.push_back(p);
        }
    }
    return files;
}

struct OurReading {
    int faces = 0, corners = 0;
    std::vector<AssimpMesh> objects;
    // Distinct positions sorted by x, then y, then z, the order that expectSamePositions relies
    // on.
    std::set<std::array<float, 3>> positions;
};

OurReading summarize(const DynArray<Object*>& list) {
    OurReading out;
    for (Object* object : list) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        out.objects.push_back({object->name(), mesh->polygonCount()});
        out.faces += mesh->polygonCount();
        // The mesh's own vertex indices are used on this list, so it has to hold the points in the
        // order of the mesh.
        const std::vector<Vector3> world = worldPositions(object);
        for (int i = 0; i < mesh->polygonCount(); ++i) {
            const PackedPolygon& polygon = *mesh->polygonRecord(i);
            // Corners count every use of a point, positions each place once: a closed cube of six
            // quads has 24 corners and 8 positions.
            out.corners += polygon.vertexCount;
            for (int c = 0; c < polygon.vertexCount; ++c) {
                const Vector3& p = world[mesh->indices[polygon.firstIndex + c]];
                out.positions.insert({float(p.x), float(p.y), float(p.z)});
            }
        }
    }
    return out;
}

// Compares the n-th point of one side with the n-th of the other, so the reference has to list
// distinct points in the sorted order of our set.
void expectSamePositions(const OurReading& ours, const AssimpFile& theirs, const std::string& file) {
    // Keeps the iterator below from running past the end. A failure leaves only this function, and
    // the calling test goes on.
    ASSERT_EQ(ours.positions.size(), theirs.positions.size()) << file;
    auto mine = ours.positions.begin();
    for (const auto& p : theirs.positions) {
        // The margin grows with coordinates beyond 1: 0.5 may differ by 0.00001, 50 by 0.0005.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR((*mine)[k], p[k], 1e-5 * std::max(1.0, std::fabs(p[k]))) << file;
        ++mine;
    }
}

struct ObjCase {
    const char* file;
    bool namedGroups; // "g" lines name the meshes assimp reports
};

TEST(AssimpModels, ObjFilesReadAsAssimpReadsThem) {
    if (access((kModels + "OBJ/box.obj").c_str(), R_OK) != 0) GTEST_SKIP() << "assimp-testmodels not installed";
    const auto reference = readReference();
    const ObjCase cases[] = {{"OBJ/box.obj", false},
                             {"OBJ/box_longline.obj", false},
                             {"OBJ/box_without_lineending.obj", false},
                             {"OBJ/multiple_spaces.obj", false},
                             {"OBJ/number_formats.obj", false},
                             {"OBJ/concave_polygon.obj", true},
                             {"OBJ/spider.obj", true},
                             {"OBJ/WusonOBJ.obj", true}};
    for (const ObjCase& c : cases) {
        const AssimpFile& theirs = reference.at(c.file);
        ASSERT_TRUE(theirs.readable) << c.file;
        SceneX scene;
        DynArray<Object*> list;
        ASSERT_EQ(importOBJ((kModels + c.file).c_str(), scene.root(), list), 0) << c.file;
        const OurReading ours = summarize(list);
        EXPECT_EQ(ours.faces, theirs.faces) << c.file;
        EXPECT_EQ(ours.corners, theirs.corners) << c.file;
        expectSamePositions(ours, theirs, c.file);
        if (c.namedGroups) {
            // Both lists are indexed together below, so their lengths must agree first. A failed
            // ASSERT ends the whole test, and the remaining files are then not looked at.
            ASSERT_EQ(ours.objects.size(), theirs.meshes.size()) << c.file;
            // Objects are matched by place and not by name, so the importer also has to keep the
            // order of assimp's meshes.
            for (size_t m = 0; m < ours.objects.size(); ++m) {
                EXPECT_EQ(ours.objects[m].name, theirs.meshes[m].name) << c.file;
                EXPECT_EQ(ours.objects[m].faces, theirs.meshes[m].faces) << c.file;
            }
        } else {
            ASSERT_EQ(ours.objects.size(), 1u) << c.file;
            // Without named groups all faces land in one object, which gets this fixed name.
            EXPECT_EQ(ours.objects[0].name, "OBJ default");
        }
    }
}

// assimp refuses this file; we keep the faces whose corners we can resolve and note the others.
TEST(AssimpModels, MalformedObjKeepsResolvableCornersAndNotesTheRest) {
    if (access((kModels + "invalid/malformed.obj").c_str(), R_OK) != 0)
        GTEST_SKIP() << "assimp-testmodels not installed";
    EXPECT_FALSE(readReference().at("invalid/malformed.obj").readable);
    SceneX scene;
    DynArray<Object*> list;
    ExchangeNotes notes;
    ASSERT_EQ(importOBJ((kModels + "invalid/malformed.obj").c_str(), scene.root(), list, &notes), 0);
    ASSERT_EQ(list.count(), 1);
    const OurReading ours = summarize(list);
    // The reference has no counts for a file assimp refuses, so the expected numbers stand here.
    EXPECT_EQ(ours.faces, 6);
    EXPECT_EQ(ours.corners, 22);
    EXPECT_TRUE(notes.contains("OBJ Import: vertex reference 11 out of range !"));
    EXPECT_TRUE(notes.contains("OBJ Import: vertex reference 8 out of range !"));
}

// PinkEggFromLW.dxf ends its lines with line feeds alone and gives every face a group 70: all 288 faces must come
// in. lineTest.dxf holds a LINE after its 3DFACEs: the reader skips it and says so (assimp reads the LINE as a
// third face).
TEST(AssimpModels, DxfFilesReadAsAssimpReadsThem) {
    if (access((kModels + "DXF/PinkEggFromLW.dxf").c_str(), R_OK) != 0)
        GTEST_SKIP() << "assimp-testmodels not installed";
    const auto reference = readReference();
    const AssimpFile& egg = reference.at("DXF/PinkEggFromLW.dxf");
    SceneX scene;
    DynArray<Object*> list;
    ASSERT_EQ(importDXF((kModels + "DXF/PinkEggFromLW.dxf").c_str(), scene.root(), list), 0);
    const OurReading ours = summarize(list);
    EXPECT_EQ(ours.faces, 288);
    EXPECT_EQ(ours.faces, egg.faces);
    EXPECT_EQ(ours.corners, egg.corners);
    // assimp keeps DXF's z-up axes; ours are y-up: (x, y, z) here is (x, -z, y) there.
    OurReading turned;
    // The point (1, 2, 3) becomes (1, -3, 2). Putting the turned points into a new set also sorts
    // them anew, which the walk in step needs because the order by y and z has changed.
    for (const auto& p : ours.positions) turned.positions.insert({p[0], -p[2], p[1]});
    expectSamePositions(turned, egg, "DXF/PinkEggFromLW.dxf");

    // The reference counts the LINE as a face, so it has 3 where our reader must give 2 and one
    // note.
    EXPECT_EQ(reference.at("DXF/lineTest.dxf").faces, 3);
    SceneX lines;
    DynArray<Object*> faces;
    ExchangeNotes notes;
    EXPECT_EQ(importDXF((kModels + "DXF/lineTest.dxf").c_str(), lines.root(), faces, &notes), 0);
    EXPECT_EQ(summarize(faces).faces, 2);
    // Makes sure that there is a note before kept(0) is read.
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("1 LINE left out of"), std::string::npos) << notes.kept(0);
}

} // namespace
