#pragma once
// What a model file of the exchange corpus holds, as our readers and as assimp (a test-only oracle) read it:
// the triangles its faces make, the box around their corners in the scene's axes (y up) and its objects.

#include "ExchangeTestSupport.h"
#include "HeapCounter.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct CorpusReading {
    bool readable = false;
    long triangles = 0;
    int objects = 0;
    // The bytes of the meshes the objects hold, working and stored copies.
    long meshBytes = 0;
    // Of the triangles: those of faces whose corners all lie on one line, and the pieces without area of the
    // fans from each face's first corner (those of the faces on one line among them). Writers write neither.
    long trianglesOnALine = 0, fanPiecesWithoutArea = 0;
    // Of assimp's triangles, those without area.
    long trianglesWithoutArea = 0;
    std::array<double, 3> low{DBL_MAX, DBL_MAX, DBL_MAX}, high{-DBL_MAX, -DBL_MAX, -DBL_MAX};

    void include(double x, double y, double z) {
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    double size() const {
        double largest = 0;
        for (int k = 0; k < 3; ++k) largest = std::max(largest, high[k] - low[k]);
        return largest;
    }
};

// The corpus folder: $KINEMORA_EXCHANGE_CORPUS, else shared/exchange_corpus beside the checkout (or beside the
// folder of worktrees that holds it). Empty when none is there.
inline std::string exchangeCorpusFolder() {
    std::vector<std::string> candidates;
    if (const char* named = std::getenv("KINEMORA_EXCHANGE_CORPUS")) candidates.push_back(named);
    candidates.push_back(std::string(KINEMORA_SOURCE_DIR) + "/../shared/exchange_corpus");
    candidates.push_back(std::string(KINEMORA_SOURCE_DIR) + "/../../shared/exchange_corpus");
    for (const std::string& folder : candidates)
        if (std::filesystem::is_directory(folder)) return folder;
    return {};
}

inline bool samePoint(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The fan pieces without area of one face, in its mesh's own positions as the writers see them.
inline void countPiecesWithoutArea(PackedObjDB& mesh, const PackedPolygon& polygon, CorpusReading& out) {
    std::vector<Vector3> corners;
    for (int c = 0; c < polygon.vertexCount; ++c) {
        const Vector3 p = mesh.position(mesh.indices[polygon.firstIndex + c]);
        if (corners.empty() || !samePoint(corners.back(), p)) corners.push_back(p);
    }
    while (corners.size() > 1 && samePoint(corners.front(), corners.back())) corners.pop_back();
    long flat = 0;
    for (size_t k = 1; k + 1 < corners.size(); ++k)
        flat += (corners[k] - corners[0]).cross(corners[k + 1] - corners[0]).lengthSquared() > 0 ? 0 : 1;
    out.fanPiecesWithoutArea += flat;
    if (corners.size() >= 3 && flat == static_cast<long>(corners.size()) - 2) out.trianglesOnALine += flat;
}

// Our triangles: each face's corners after repeated neighbours are dropped, less two.
inline CorpusReading summarizeObjects(const DynArray<Object*>& list) {
    CorpusReading out;
    out.readable = true;
    for (Object* object : list) {
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        if (mesh == nullptr) continue;
        ++out.objects;
        const long bytes = mesh->positions.count() * long(sizeof(Float3)) +
                           mesh->normals.count() * long(sizeof(Float3)) +
                           mesh->texCoords.count() * long(sizeof(Float2)) +
                           (mesh->heads.count() + mesh->combos.count()) * long(sizeof(CornerCombo)) +
                           mesh->vertices.count() * long(sizeof(PackedVertex)) + mesh->indices.count() * 4L +
                           mesh->polygons.count() * long(sizeof(PackedPolygon)) + mesh->shadingGroups.count() * 4L;
        out.meshBytes += 2 * bytes;
        const std::vector<Vector3> world = worldPositions(object);
        for (int i = 0; i < mesh->polygonCount(); ++i) {
            const PackedPolygon& polygon = *mesh->polygonRecord(i);
            if (polygon.kind != 0) continue;
            std::vector<Vector3> corners;
            for (int c = 0; c < polygon.vertexCount; ++c) {
                const Vector3& p = world[mesh->indices[polygon.firstIndex + c]];
                if (corners.empty() || !samePoint(corners.back(), p)) corners.push_back(p);
            }
            while (corners.size() > 1 && samePoint(corners.front(), corners.back())) corners.pop_back();
            if (corners.size() < 3) continue;
            out.triangles += static_cast<long>(corners.size()) - 2;
            countPiecesWithoutArea(*mesh, polygon, out);
            for (const Vector3& p : corners) out.include(p.x, p.y, p.z);
        }
    }
    return out;
}

inline void includeNode(const aiScene* scene, const aiNode* node, const aiMatrix4x4& parent, CorpusReading& out) {
    const aiMatrix4x4 world = parent * node->mTransformation;
    for (unsigned m = 0; m < node->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[node->mMeshes[m]];
        bool counted = false;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices < 3) continue;
            out.triangles += face.mNumIndices - 2;
            counted = true;
            if (face.mNumIndices == 3) {
                const aiVector3D a = mesh->mVertices[face.mIndices[0]], b = mesh->mVertices[face.mIndices[1]],
                                 c = mesh->mVertices[face.mIndices[2]];
                if (((b - a) ^ (c - a)).SquareLength() == 0) ++out.trianglesWithoutArea;
            }
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                const aiVector3D p = world * mesh->mVertices[face.mIndices[k]];
                out.include(p.x, p.y, p.z);
            }
        }
        if (counted) ++out.objects;
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c) includeNode(scene, node->mChildren[c], world, out);
}

// What assimp reads, with the placement of its nodes applied (it turns DXF and 3DS into y-up axes as our
// readers do). Counting triangles alone needs no joined vertices.
enum class AssimpVertices { kJoined, kAsRead };
inline CorpusReading readCorpusWithAssimp(const std::string& path, AssimpVertices vertices = AssimpVertices::kJoined) {
    Assimp::Importer importer;
    const unsigned steps =
        aiProcess_Triangulate | (vertices == AssimpVertices::kJoined ? unsigned(aiProcess_JoinIdenticalVertices) : 0u);
    const aiScene* scene = importer.ReadFile(path, steps);
    CorpusReading out;
    if (scene == nullptr || scene->mRootNode == nullptr) return out;
    out.readable = true;
    includeNode(scene, scene->mRootNode, aiMatrix4x4(), out);
    return out;
}
