// Writes the assimp reference values of the mesh tests (tests/data/mesh/assimp_reference.txt and one normal
// table per smoothing case). Run once; the output is committed, CI does not build this program.
//
//   g++ -std=c++20 -O2 tools/assimp_mesh_reference.cpp -lassimp -o /tmp/assimp_mesh_reference
//   /tmp/assimp_mesh_reference tests/data/mesh
//
// "jiv": assimp's JoinIdenticalVertices alone: the distinct (position, texture coordinate, normal) values.
// "gsn <angle>": GenSmoothNormals at that maximum smoothing angle, then JoinIdenticalVertices.
//
// With "exchange" first it writes instead the model-exchange table (tests/data/exchange/assimp_models.txt): what
// assimp reads, without post-processing, from the OBJ and DXF files of Debian's assimp-testmodels:
//
//   /tmp/assimp_mesh_reference exchange /usr/share/assimp/models tests/data/exchange/assimp_models.txt
//
// Per file: "file <path> meshes <n> faces <n> corners <n>", then "mesh <name> faces <n>" per mesh and
// "p <x> <y> <z>" for every distinct position a face uses, sorted.
//
// With "3ds" first it writes 3DS files made by assimp's exporter from OBJ fixtures into the output folder, and
// the same table (tests/data/exchange/assimp_3ds_models.txt) for them and for the 3DS files of assimp-testmodels,
// read with PreTransformVertices so that the positions are those of the whole scene, as our reader keeps them
// (where the keyframer does not move the meshes), and "raw <n> faces <n>" for every mesh assimp makes without
// post-processing (one per named mesh and material, as ours):
//
//   /tmp/assimp_mesh_reference 3ds /usr/share/assimp/models tests/data/exchange
//
// With "lwo" first it writes the table of the LightWave files of assimp-testmodels
// (tests/data/exchange/assimp_lwo_models.txt), read with Triangulate and PreTransformVertices, and
// "surface <name>" for every material assimp makes of them:
//
//   /tmp/assimp_mesh_reference lwo /usr/share/assimp/models tests/data/exchange/assimp_lwo_models.txt

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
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

void writeFileEntry(FILE* out, const char* file, const aiScene* scene) {
    if (!scene) {
        std::fprintf(out, "file %s unreadable\n", file);
        return;
    }
    unsigned faces = 0, corners = 0;
    std::set<std::array<float, 3>> positions;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        faces += mesh->mNumFaces;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            corners += mesh->mFaces[f].mNumIndices;
            for (unsigned k = 0; k < mesh->mFaces[f].mNumIndices; ++k) {
                const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[k]];
                positions.insert({v.x, v.y, v.z});
            }
        }
    }
    std::fprintf(out, "file %s meshes %u faces %u corners %u\n", file, scene->mNumMeshes, faces, corners);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const char* name = scene->mMeshes[m]->mName.length ? scene->mMeshes[m]->mName.C_Str() : "-";
        std::fprintf(out, "mesh %s faces %u\n", name, scene->mMeshes[m]->mNumFaces);
    }
    for (const auto& p : positions) std::fprintf(out, "p %.9g %.9g %.9g\n", p[0], p[1], p[2]);
}

int write3dsTable(const std::string& models, const std::string& folder) {
    const char* made[][2] = {{"OBJ/box.obj", "assimp_box.3ds"}, {"OBJ/spider.obj", "assimp_spider.3ds"}};
    for (const auto& pair : made) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(models + "/" + pair[0], aiProcess_Triangulate);
        Assimp::Exporter exporter;
        if (!scene || exporter.Export(scene, "3ds", folder + "/" + pair[1]) != AI_SUCCESS) return 1;
    }
    const std::string files[] = {models + "/3DS/test1.3ds",
                                 models + "/3DS/fels.3ds",
                                 models + "/3DS/cubes_with_alpha.3DS",
                                 models + "/3DS/cube_with_diffuse_texture.3DS",
                                 models + "/3DS/RotatingCube.3DS",
                                 folder + "/assimp_box.3ds",
                                 folder + "/assimp_spider.3ds"};
    FILE* out = std::fopen((folder + "/assimp_3ds_models.txt").c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "# assimp 5.2 with PreTransformVertices (tools/assimp_mesh_reference.cpp 3ds)\n");
    for (const std::string& path : files) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, aiProcess_PreTransformVertices);
        writeFileEntry(out, path.substr(path.rfind('/') + 1).c_str(), scene);
        // The meshes as the file names them, one per named mesh and material, before they are merged.
        Assimp::Importer raw;
        const aiScene* meshes = raw.ReadFile(path, 0);
        for (unsigned m = 0; meshes && m < meshes->mNumMeshes; ++m)
            std::fprintf(out, "raw %u faces %u\n", m, meshes->mMeshes[m]->mNumFaces);
    }
    std::fclose(out);
    return 0;
}

int writeLwoTable(const std::string& models, const char* outPath) {
    const char* files[] = {"LWO/LWO2/boxuv.lwo",
                           "LWO/LWO2/box_2uv_1unused.lwo",
                           "LWO/LWO2/box_2vc_1unused.lwo",
                           "LWO/LWO2/concave_polygon.lwo",
                           "LWO/LWO2/hierarchy.lwo",
                           "LWO/LWO2/hierarchy_smoothed.lwo",
                           "LWO/LWO2/nonplanar_polygon.lwo",
                           "LWO/LWO2/sphere_with_gradient.lwo",
                           "LWO/LWO2/sphere_with_mat_gloss_10pc.lwo",
                           "LWO/LWO2/transparency.lwo",
                           "LWO/LWO2/uvtest.lwo",
                           "LWO/LWO2/Subdivision.lwo",
                           "LWO/LWO2/ModoExport_vertNormals.lwo",
                           "LWO/LWO2/UglyVertexColors.lwo",
                           "LWO/LWO2/MappingModes/earth_planar_x.lwo",
                           "LWO/LWO2/shader_test/CellShader.lwo",
                           "LWO/LWOB/ConcavePolygon.lwo",
                           "LWO/LWOB/sphere_with_mat_gloss_10pc.lwo",
                           "LWO/LWOB/sphere_with_mat_gloss_50pc.lwo",
                           "LWO/LWOB/MappingModes/bluewithcylindrictexz.lwo"};
    FILE* out = std::fopen(outPath, "w");
    if (!out) return 1;
    std::fprintf(out, "# assimp 5.2 with Triangulate and PreTransformVertices (tools/assimp_mesh_reference.cpp lwo)\n");
    for (const char* file : files) {
        Assimp::Importer importer;
        const aiScene* scene =
            importer.ReadFile(models + "/" + file, aiProcess_Triangulate | aiProcess_PreTransformVertices);
        writeFileEntry(out, file, scene);
        for (unsigned m = 0; scene && m < scene->mNumMaterials; ++m) {
            aiString name;
            if (scene->mMaterials[m]->Get(AI_MATKEY_NAME, name) == AI_SUCCESS)
                std::fprintf(out, "surface %s\n", name.C_Str());
        }
    }
    std::fclose(out);
    return 0;
}

int writeExchangeTable(const std::string& models, const char* outPath) {
    const char* files[] = {"OBJ/box.obj",
                           "OBJ/box_longline.obj",
                           "OBJ/box_without_lineending.obj",
                           "OBJ/multiple_spaces.obj",
                           "OBJ/number_formats.obj",
                           "OBJ/concave_polygon.obj",
                           "OBJ/spider.obj",
                           "OBJ/WusonOBJ.obj",
                           "invalid/malformed.obj",
                           "DXF/PinkEggFromLW.dxf",
                           "DXF/lineTest.dxf"};
    FILE* out = std::fopen(outPath, "w");
    if (!out) return 1;
    std::fprintf(out, "# assimp 5.2 without post-processing (tools/assimp_mesh_reference.cpp exchange)\n");
    for (const char* file : files) {
        Assimp::Importer importer;
        writeFileEntry(out, file, importer.ReadFile(models + "/" + file, 0));
    }
    std::fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "exchange") == 0) return writeExchangeTable(argv[2], argv[3]);
    if (argc > 3 && std::strcmp(argv[1], "lwo") == 0) return writeLwoTable(argv[2], argv[3]);
    if (argc > 3 && std::strcmp(argv[1], "3ds") == 0) return write3dsTable(argv[2], argv[3]);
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
