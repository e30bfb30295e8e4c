// 3DS files written by other programs (assimp-testmodels, and files assimp's exporter made from OBJ fixtures),
// read by our reader and compared with what assimp reads from them (tests/data/exchange/assimp_3ds_models.txt,
// from tools/assimp_mesh_reference.cpp): faces, corners and every distinct position, where assimp leaves the
// meshes at their points (it places them by the keyframer, which ours keeps no account of); and the points
// themselves as lib3ds reads them.
#include "ExchangeTestSupport.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/Import3DS.h"
#include "Lib3dsReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

struct Reference3ds {
    int faces = 0, corners = 0;
    std::vector<int> meshFaces; // per mesh before merging, sorted
    std::vector<std::array<double, 3>> positions;
};

std::map<std::string, Reference3ds> readReference() {
    std::map<std::string, Reference3ds> files;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/exchange/assimp_3ds_models.txt");
    std::string line;
    Reference3ds* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, name, word;
        words >> key;
        if (key == "file") {
            int meshes = 0;
            words >> name;
            current = &files[name];
            words >> word >> meshes >> word >> current->faces >> word >> current->corners;
        } else if (key == "raw" && current) {
            int faces = 0;
            words >> name >> word >> faces;
            current->meshFaces.insert(std::upper_bound(current->meshFaces.begin(), current->meshFaces.end(), faces),
                                      faces);
        } else if (key == "p" && current) {
            std::array<double, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            current->positions.push_back(p);
        }
    }
    return files;
}

struct Case {
    std::string path;
    std::string key;
    // Whether the keyframer leaves the meshes where the file's points put them (assimp places them by it).
    bool placedByPoints;
};

TEST(Assimp3dsModels, FilesReadAsAssimpReadsThem) {
    const std::string models = "/usr/share/assimp/models/3DS/";
    if (access((models + "test1.3ds").c_str(), R_OK) != 0) GTEST_SKIP() << "assimp-testmodels not installed";
    const std::string data = std::string(KINEMORA_TEST_DATA) + "/exchange/";
    const auto reference = readReference();
    const Case cases[] = {{models + "test1.3ds", "test1.3ds", false},
                          {models + "fels.3ds", "fels.3ds", true},
                          {models + "cubes_with_alpha.3DS", "cubes_with_alpha.3DS", false},
                          {models + "cube_with_diffuse_texture.3DS", "cube_with_diffuse_texture.3DS", false},
                          {models + "RotatingCube.3DS", "RotatingCube.3DS", false},
                          {data + "assimp_box.3ds", "assimp_box.3ds", true},
                          {data + "assimp_spider.3ds", "assimp_spider.3ds", true}};
    for (const Case& c : cases) {
        const Reference3ds& theirs = reference.at(c.key);
        SceneX scene;
        DynArray<Object*> list;
        ExchangeNotes notes;
        ASSERT_EQ(import3DS(c.path.c_str(), scene.root(), list, nullptr, &notes), 0) << c.key;
        EXPECT_EQ(notes.total(), 0) << c.key << ": " << (notes.keptCount() ? notes.kept(0) : "");
        int faces = 0, corners = 0;
        std::vector<int> objectFaces;
        std::set<std::array<float, 3>> positions, filePoints;
        for (Object* object : list) {
            PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
            const std::vector<Vector3> world = worldPositions(object);
            faces += mesh->polygonCount();
            objectFaces.push_back(mesh->polygonCount());
            for (int i = 0; i < mesh->polygonCount(); ++i) {
                const PackedPolygon& polygon = *mesh->polygonRecord(i);
                corners += polygon.vertexCount;
                for (int k = 0; k < polygon.vertexCount; ++k) {
                    const Vector3& p = world[mesh->indices[polygon.firstIndex + k]];
                    positions.insert({float(p.x), float(p.y), float(p.z)});
                    filePoints.insert({float(p.x), float(-p.z), float(p.y)});
                }
            }
        }
        std::sort(objectFaces.begin(), objectFaces.end());
        EXPECT_EQ(objectFaces, theirs.meshFaces) << c.key;
        EXPECT_EQ(faces, theirs.faces) << c.key;
        EXPECT_EQ(corners, theirs.corners) << c.key;
        // The points exactly as lib3ds reads them from the file.
        EXPECT_EQ(filePoints, readWithLib3ds(c.path.c_str()).usedPoints) << c.key;
        if (!c.placedByPoints) continue;
        ASSERT_EQ(positions.size(), theirs.positions.size()) << c.key;
        auto mine = positions.begin();
        for (const auto& p : theirs.positions) {
            for (int k = 0; k < 3; ++k) EXPECT_NEAR((*mine)[k], p[k], 1e-4 * std::max(1.0, std::fabs(p[k]))) << c.key;
            ++mine;
        }
    }
}

} // namespace
