// LightWave files written by other programs (assimp-testmodels), read by our reader and compared with what
// assimp reads from them (tests/data/exchange/assimp_lwo_models.txt, from tools/assimp_mesh_reference.cpp):
// triangles, every distinct position and the surfaces; and our LWO2 exports as assimp reads them: layers,
// points, surface names and texture coordinates.
#include "ExchangeTestSupport.h"
#include "ExtrudedFixture.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/LwoExport.h"
#include "exchange/LwoImport.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Checks LightWave reading and writing against assimp in two tests. The first loads a reference
// text into ReferenceLwo records, imports each model listed there and compares face counts,
// positions and surface names. The second exports an extruded object, splits the written bytes
// into layers with pointsPerLayer and lets assimp read the same file. Our positions sit in sorted
// sets that are walked in step with the reference, so the reference points have to be distinct and
// sorted by x, then y, then z.
struct ReferenceLwo {
    bool readable = true;
    int faces = 0;
    std::set<std::string> surfaces;
    std::vector<std::array<double, 3>> positions;
};

std::map<std::string, ReferenceLwo> readLwoReference() {
    std::map<std::string, ReferenceLwo> files;
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/exchange/assimp_lwo_models.txt");
    std::string line;
    ReferenceLwo* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, name, word;
        words >> key;
        if (key == "file") {
            int meshes = 0;
            // The word after the name is either "unreadable" or the label in front of the mesh
            // count, so it has to be read before any number is.
            words >> name >> word;
            // The pointer stays good while further files are added, since a std::map doesn't move
            // its elements.
            current = &files[name];
            current->readable = word != "unreadable";
            if (current->readable) words >> meshes >> word >> current->faces;
        } else if (key == "surface" && current) {
            // A surface name may hold blanks, so the rest of the line is taken; std::ws drops the
            // blank after the keyword, which would otherwise become part of the name.
            std::getline(words >> std::ws, name);
            current->surfaces.insert(name);
        } else if (key == "p" && current) {
            std::array<double, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            current->positions.push_back(p);
        }
    }
    return files;
}

const std::string kModels = "/usr/share/assimp/models/";

TEST(AssimpLwoModels, FilesReadAsAssimpReadsThem) {
    if (access((kModels + "LWO/LWO2/boxuv.lwo").c_str(), R_OK) != 0) GTEST_SKIP() << "assimp-testmodels not installed";
    const auto reference = readLwoReference();
    // If the reference couldn't be opened the map would be empty and the loop below would pass
    // without checking anything; the count rules that out.
    ASSERT_EQ(reference.size(), 20u);
    for (const auto& [file, theirs] : reference) {
        SceneX scene;
        DynArray<Object*> list;
        ExchangeNotes notes;
        // The import has to succeed without notes and give objects even for files that assimp
        // can't read; only the comparison further down leaves those out.
        ASSERT_EQ(importLWO((kModels + file).c_str(), scene.root(), list, nullptr, &notes), 0) << file;
        EXPECT_EQ(notes.total(), 0) << file << ": " << (notes.keptCount() ? notes.kept(0) : "");
        EXPECT_GT(list.count(), 0) << file;
        // nonplanar_polygon.lwo is one polygon of 18 corners in two planes: each reader cuts it its own way.
        if (!theirs.readable || file == "LWO/LWO2/nonplanar_polygon.lwo") continue;
        int faces = 0;
        std::set<std::array<float, 3>> positions;
        std::set<std::string> surfaces;
        for (Object* object : list) {
            PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
            const std::vector<Vector3> world = worldPositions(object);
            faces += mesh->polygonCount();
            // Goes through the corner indices and not the points, so a point that no polygon uses
            // isn't counted.
            for (int i = 0; i < mesh->indices.count(); ++i) {
                const Vector3& p = world[mesh->indices[i]];
                positions.insert({float(p.x), float(p.y), float(p.z)});
            }
        }
        for (int m = 0; m < scene.materialCount(); ++m) surfaces.insert(scene.materialAt(m)->name());
        // UglyVertexColors.lwo holds a polygon of 24 corners all at one point: assimp cuts it into 22 triangles
        // without area, ours leaves it out (and with it its point, which no other polygon uses).
        const bool collapsed = file == "LWO/LWO2/UglyVertexColors.lwo";
        EXPECT_EQ(faces + (collapsed ? 22 : 0), theirs.faces) << file;
        // The sizes must agree before the walk below, or the iterator could run past the end of
        // our set.
        ASSERT_EQ(positions.size() + (collapsed ? 1 : 0), theirs.positions.size()) << file;
        // With one point missing on our side, the pairs would be shifted from that point on, so
        // only the counts are compared.
        if (collapsed) continue;
        auto mine = positions.begin();
        for (const auto& p : theirs.positions) {
            // The tolerance is absolute up to 1 and relative above it: 0.3 may differ by 0.0001,
            // 250 by 0.025.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR((*mine)[k], p[k], 1e-4 * std::max(1.0, std::fabs(p[k]))) << file;
            ++mine;
        }
        for (const std::string& surface : theirs.surfaces) {
            if (surface == "Default") continue;
            EXPECT_EQ(surfaces.count(surface), 1u) << file << " " << surface;
        }
    }
}

} // namespace

namespace {

// The distinct points of each layer of a written file.
std::vector<std::set<std::array<float, 3>>> pointsPerLayer(const std::string& bytes) {
    std::vector<std::set<std::array<float, 3>>> layers;
    // A PNTS chunk is its tag, a length of four bytes and then 12 bytes for each point, all
    // numbers with the high byte first. Each chunk found gives one entry, in file order.
    for (size_t at = bytes.find("PNTS"); at != std::string::npos; at = bytes.find("PNTS", at + 4)) {
        auto be32 = [&](size_t i) {
            // Each byte passes through uint8_t first, because char may be signed and a byte of
            // 0x80 or more would then fill the upper bits with ones.
            return uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
                   uint32_t(uint8_t(bytes[i + 2])) << 8 | uint8_t(bytes[i + 3]);
        };
        const uint32_t length = be32(at + 4);
        std::set<std::array<float, 3>> points;
        // With a length of 24 the points start at 8 and 20 bytes after the tag; at 32 another 12
        // bytes would exceed the chunk, and the loop ends.
        for (size_t p = at + 8; p + 12 <= at + 8 + length; p += 12) {
            std::array<float, 3> xyz{};
            for (int k = 0; k < 3; ++k) {
                const uint32_t bits = be32(p + 4 * k);
                std::memcpy(&xyz[k], &bits, 4);
            }
            points.insert(xyz);
        }
        layers.push_back(points);
    }
    return layers;
}

TEST(AssimpReadsLwoExports, LayersPointsSurfacesAndMaps) {
    SceneX scene("scene");
    squareProfile(scene, "Face", 10);
    ObjectX* object = extruded(scene, "Logo", "Face");
    object->transform().setTranslate(Vector3(3, 4, 5));
    ExchangeTempFile file(".lwo");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(exportLWO(file.path(), list, 40, true, 1), 0);
    const auto written = pointsPerLayer(file.contents());
    ASSERT_EQ(written.size(), 3u);

    Assimp::Importer importer;
    // The importer owns the scene it returns, so it has to live as long as the scene is used. The
    // 0 asks for no post-processing steps.
    const aiScene* read = importer.ReadFile(file.path(), 0);
    ASSERT_NE(read, nullptr) << importer.GetErrorString();
    // The loop below uses assimp's mesh number as an index into our layers, so both counts have to
    // be 3 first.
    ASSERT_EQ(read->mNumMeshes, 3u);
    std::set<std::string> surfaces, maps;
    for (unsigned m = 0; m < read->mNumMaterials; ++m) {
        aiString name;
        if (read->mMaterials[m]->Get(AI_MATKEY_NAME, name) == AI_SUCCESS) surfaces.insert(name.C_Str());
    }
    EXPECT_EQ(surfaces, (std::set<std::string>{"Part0", "Part1", "Part2"}));
    // Multisets of point counts compare equal in any order, so assimp's meshes needn't come in the
    // order of our layers.
    std::multiset<size_t> theirPoints, ourPoints;
    for (unsigned m = 0; m < read->mNumMeshes; ++m) {
        const aiMesh* mesh = read->mMeshes[m];
        std::set<std::array<float, 3>> points;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            points.insert({mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z});
        theirPoints.insert(points.size());
        ourPoints.insert(written[m].size());
        EXPECT_TRUE(mesh->HasTextureCoords(0)) << m;
        if (mesh->mTextureCoordsNames && mesh->mTextureCoordsNames[0])
            maps.insert(mesh->mTextureCoordsNames[0]->C_Str());
    }
    EXPECT_EQ(theirPoints, ourPoints);
    // assimp 5.2 takes the texture coordinates but keeps no map names of LightWave files; where a later one
    // does, they must be the layers' names with ".UVs".
    for (const std::string& map : maps) EXPECT_EQ(map.substr(map.size() - 4), ".UVs") << map;
}

} // namespace
