// Writes the assimp reference values of the mesh tests (tests/data/mesh/assimp_reference.txt and one normal
// table per smoothing case). Run once; the output is committed, CI does not build this program.
//
//   g++ -std=c++20 -O2 tools/assimp_mesh_reference.cpp -lassimp -o /tmp/assimp_mesh_reference
//   /tmp/assimp_mesh_reference tests/data/mesh
//
// "jiv": assimp's JoinIdenticalVertices alone: the distinct (position, texture coordinate, normal) values.
// "gsn <angle>": GenSmoothNormals at that maximum smoothing angle, then JoinIdenticalVertices.

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <string>

namespace {

int countVertices(const aiScene* scene) {
    int total = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) total += static_cast<int>(scene->mMeshes[m]->mNumVertices);
    return total;
}

void writeNormals(const aiScene* scene, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "w");
    std::fprintf(out, "# x y z u v nx ny nz, from assimp GenSmoothNormals + JoinIdenticalVertices\n");
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            const aiVector3D t = mesh->HasTextureCoords(0) ? mesh->mTextureCoords[0][v] : aiVector3D();
            const aiVector3D& n = mesh->mNormals[v];
            std::fprintf(out, "%.7g %.7g %.7g %.7g %.7g %.7g %.7g %.7g\n", p.x, p.y, p.z, t.x, t.y, n.x, n.y, n.z);
        }
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "tests/data/mesh";
    FILE* table = std::fopen((folder + "/assimp_reference.txt").c_str(), "w");
    std::fprintf(table, "# file mode angle vertices (tools/assimp_mesh_reference.cpp, %s)\n", "assimp 5.2");
    struct Case {
        const char* file;
        bool smooth;
        float angle;
    };
    const Case cases[] = {{"cube.obj", false, 0},      {"cube_facets.obj", false, 0}, {"cylinder.obj", false, 0},
                          {"sphere_uv.obj", false, 0}, {"torus.obj", false, 0},       {"cube.obj", true, 30},
                          {"cube.obj", true, 180},     {"cylinder.obj", true, 30},    {"cylinder.obj", true, 180},
                          {"sphere_uv.obj", true, 30}, {"sphere_uv.obj", true, 180},  {"torus.obj", true, 20},
                          {"torus.obj", true, 180}};
    for (const Case& c : cases) {
        Assimp::Importer importer;
        importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, c.angle);
        const unsigned flags = aiProcess_JoinIdenticalVertices | (c.smooth ? aiProcess_GenSmoothNormals : 0);
        const aiScene* scene = importer.ReadFile(folder + "/" + c.file, flags);
        if (!scene) {
            std::fprintf(stderr, "%s: %s\n", c.file, importer.GetErrorString());
            return 1;
        }
        std::fprintf(table, "%s %s %g %d\n", c.file, c.smooth ? "gsn" : "jiv", c.angle, countVertices(scene));
        if (c.smooth) {
            std::string name = c.file;
            name = name.substr(0, name.size() - 4) + ".gsn" + std::to_string(static_cast<int>(c.angle)) + ".txt";
            writeNormals(scene, folder + "/" + name);
        }
    }
    std::fclose(table);
    return 0;
}
