#pragma once
// What lib3ds 1.3 (a test-only oracle) reads from a 3DS file: meshes with their points in the file's z-up axes,
// faces with their material names, and the material entries.

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <array>
#include <set>
#include <string>
#include <vector>

struct Lib3dsMeshReading {
    std::string name;
    int points = 0, faces = 0, texels = 0;
    std::vector<std::string> faceMaterials;
    std::vector<std::array<float, 3>> pointList;
};

struct Lib3dsReading {
    bool readable = false;
    std::vector<Lib3dsMeshReading> meshes;
    std::vector<std::string> materials;
    // Every point a face uses, in the file's axes.
    std::set<std::array<float, 3>> usedPoints;
};

inline Lib3dsReading readWithLib3ds(const char* path) {
    Lib3dsReading out;
    Lib3dsFile* file = lib3ds_file_load(path);
    if (file == nullptr) return out;
    out.readable = true;
    for (Lib3dsMaterial* m = file->materials; m; m = m->next) out.materials.push_back(m->name);
    for (Lib3dsMesh* m = file->meshes; m; m = m->next) {
        Lib3dsMeshReading mesh;
        mesh.name = m->name;
        mesh.points = static_cast<int>(m->points);
        mesh.faces = static_cast<int>(m->faces);
        mesh.texels = static_cast<int>(m->texels);
        for (unsigned p = 0; p < m->points; ++p)
            mesh.pointList.push_back({m->pointL[p].pos[0], m->pointL[p].pos[1], m->pointL[p].pos[2]});
        for (unsigned f = 0; f < m->faces; ++f) {
            mesh.faceMaterials.push_back(m->faceL[f].material);
            for (int k = 0; k < 3; ++k) {
                const unsigned p = m->faceL[f].points[k];
                if (p < m->points) out.usedPoints.insert(mesh.pointList[p]);
            }
        }
        out.meshes.push_back(std::move(mesh));
    }
    lib3ds_file_free(file);
    return out;
}
