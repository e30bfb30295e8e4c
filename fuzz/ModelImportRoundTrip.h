#pragma once

// The check the model-reader fuzz targets end with, after a reader made objects from the input: the objects are
// evaluated as a view would (both variants, bounds), the scene is saved and reopened and must hold the same
// objects with the same polygons and positions, and then the objects are exported and the export read again,
// which must give back every polygon. Files of the export live in a folder of this process, removed at exit.

#include "fuzz/FuzzScratchFolder.h"
#include "foundation/DynArray.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "geometry/MeshConversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <numeric>
#include <vector>

// An object's polygons as their corners' positions: project files renumber the vertices, the corners stay.
struct ImportedObjectSummary {
    std::string name;
    int polygons = 0;
    std::vector<Vector3> corners;
};

inline std::vector<Vector3> cornerPositions(PackedObjDB& mesh) {
    std::vector<Vector3> out;
    for (int i = 0; i < mesh.polygonCount(); ++i) {
        const PackedPolygon& polygon = *mesh.polygonRecord(i);
        for (int c = 0; c < polygon.vertexCount; ++c)
            out.push_back(mesh.position(mesh.indices[polygon.firstIndex + c]));
    }
    return out;
}

inline std::vector<ImportedObjectSummary> summarizeImport(const DynArray<Object*>& objects) {
    std::vector<ImportedObjectSummary> out;
    for (Object* object : objects) {
        object->evaluateGeometry(0, nullptr);
        object->worldLocalBounds(1);
        object->boundsInParent(0);
        PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
        if (!mesh || mesh->polygonCount() == 0 || mesh->positionCount() == 0) {
            std::fprintf(stderr, "imported object '%s' without a mesh\n", object->name());
            std::abort();
        }
        out.push_back({object->name(), mesh->polygonCount(), cornerPositions(*mesh)});
    }
    return out;
}

inline bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The folder for this process's export files.
inline const std::string& exportFolder() {
    static const std::string folder = makeFuzzScratchFolder("export");
    return folder;
}

// Saves and reopens the scene; aborts unless every summarized object is back with its polygons and positions.
// Answers the reopened scene and its objects in the summary's order.
inline std::unique_ptr<SceneX> reopenAndCompare(std::unique_ptr<SceneX> scene,
                                                const std::vector<ImportedObjectSummary>& before,
                                                DynArray<Object*>& objects) {
    std::unique_ptr<SceneX> again = checkSceneTextRoundTrip(std::move(scene));
    for (const ImportedObjectSummary& summary : before) {
        Object* object = again->findObject(summary.name.c_str());
        PackedObjDB* mesh = object ? object->evaluateGeometry(1, nullptr) : nullptr;
        const std::vector<Vector3> corners = mesh ? cornerPositions(*mesh) : std::vector<Vector3>();
        if (!mesh || mesh->polygonCount() != summary.polygons || corners.size() != summary.corners.size()) {
            std::fprintf(stderr, "object '%s' did not come back whole from the project file\n", summary.name.c_str());
            std::abort();
        }
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vector3 p = corners[i], q = summary.corners[i];
            if (!nearlyEqual(p.x, q.x) || !nearlyEqual(p.y, q.y) || !nearlyEqual(p.z, q.z)) {
                std::fprintf(stderr, "object '%s' corner %zu moved in the project file\n", summary.name.c_str(), i);
                std::abort();
            }
        }
        objects.append(object);
    }
    return again;
}

// The faces a writer of faces alone writes of each object: without repeated corners and with an area, cut into
// pieces of at most `corners` corners. An object left with none fails the export, as the writers say.
inline std::vector<int> writtenFaces(const DynArray<Object*>& objects, int corners) {
    std::vector<int> faces;
    for (Object* object : objects) {
        PackedObjDB clean, pieces;
        cleanFaceCorners(*object->evaluateGeometry(1, nullptr), clean, KeptPolygons::kFacesOnly);
        quadrangulate(clean, pieces, corners);
        faces.push_back(pieces.polygonCount());
    }
    return faces;
}

inline int totalPolygons(const DynArray<Object*>& objects) {
    int total = 0;
    for (Object* object : objects) total += object->evaluateGeometry(1, nullptr)->polygonCount();
    return total;
}
