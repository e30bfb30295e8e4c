// The 3DS converter: read records and materials into scene materials and one object per mesh and material.
#include "exchange/Import3DS.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/File3DS.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportBudget.h"
#include "exchange/ImportedObjects.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 3D Studio's shininess is the brightness of a highlight of this sharpness.
constexpr double kSpecularSharpness = 50;

// Which material indices faces use, and how many objects they make: one per mesh and material its faces use.
struct UsedMaterials {
    std::vector<bool> used;
    long objects = 0, materials = 0;
};

UsedMaterials usedMaterials(const File3DS& file, int materialCount) {
    UsedMaterials out;
    out.used.assign(static_cast<size_t>(materialCount), false);
    std::vector<int> seenIn(static_cast<size_t>(materialCount), -1);
    for (int r = 0; r < static_cast<int>(file.records.size()); ++r)
        for (const MeshFace& face : file.records[r].mesh.faces) {
            if (face.group < 0 || face.group >= materialCount || seenIn[face.group] == r) continue;
            seenIn[face.group] = r;
            ++out.objects;
            if (!out.used[face.group] && face.group < static_cast<int>(file.materials.size())) ++out.materials;
            out.used[face.group] = true;
        }
    return out;
}

// Only the entries that faces use become materials: a file of many material entries and few faces costs no more
// than what it shows.
void createMaterials(const File3DS& file, const std::vector<bool>& used, SceneX* scene) {
    for (size_t i = 0; i < file.materials.size(); ++i) {
        if (i >= used.size() || !used[i]) continue;
        const Material3DS& read = file.materials[i];
        const std::string name = uniqueSceneName(scene, sanitizedMemberName(read.name));
        auto* material = new MaterialX(scene, name.c_str());
        material->setBaseColor(read.diffuse.r, read.diffuse.g, read.diffuse.b, read.diffuse.a);
        material->setTransparency(read.transparency);
        material->setSpecular(kSpecularSharpness, read.shininess);
    }
}

struct ObjectRequest {
    SceneMember* target;
    const char* path;
    double defaultAngle;
};

// The object of one record's faces of material j, its mesh filled but not yet shaded.
FilledObject objectForMaterial(const File3DS& file, const ImportObjectRecord& record, GroupedMeshSplitter& splitter,
                               int material, const ObjectRequest& request, int& counter) {
    const std::string name = record.name.empty() ? "Object " + std::to_string(counter) : record.name;
    ++counter;
    ObjectP* object = createImportedObject(request.target, name.c_str(), request.path);
    object->setOrigName(name.c_str());
    const int tableSize = static_cast<int>(file.materialNames.size());
    const FilledObject filled{object, material < tableSize && !file.materialNames[material].empty()};
    if (filled.materialAssigned)
        object->assignMaterial(0, sanitizedMemberName(file.materialNames[material]).c_str(), true);
    PackedObjDB& mesh = meshToFinish(object);
    // Every face is a triangle: the mesh's lists are sized once.
    mesh.polygons.reserve(splitter.faceCount(material));
    mesh.indices.reserve(3 * splitter.faceCount(material));
    splitter.fill(material, mesh, 0);
    return filled;
}

} // namespace

int import3DS(const char* path, SceneMember* target, DynArray<Object*>& objects, const float* defaultAngle,
              ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    File3DS file(notes, &cursor);
    file.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const size_t fileSize = bytes.size();
    releaseModelFileBytes(bytes);

    const int materialCount = std::max(1, static_cast<int>(file.materialNames.size()));
    const UsedMaterials used = usedMaterials(file, materialCount);
    if (!ImportBudget(fileSize).allows(used.objects, used.materials, "3DS", path, notes)) {
        restoreArrowCursor();
        return -1;
    }
    SceneX* scene = target->scene();
    createMaterials(file, used.used, scene);
    // Every mesh takes its name before any object is made, so that meshes of one name come out alike.
    for (ImportObjectRecord& record : file.records) record.name = uniqueSceneName(scene, record.name);

    const ObjectRequest request{target, path, defaultAngle ? *defaultAngle : Object::defaultHardShadingAngle()};
    int counter = 1;
    for (ImportObjectRecord& record : file.records) {
        // The record's faces are copied into its objects first and then let go, so that the file's copy of a
        // mesh and the shading of the objects' copies never take memory at the same time.
        std::vector<FilledObject> filled;
        {
            GroupedMeshSplitter splitter(record.mesh, materialCount);
            for (int material = 0; material < materialCount; ++material)
                if (splitter.faceCount(material) > 0)
                    filled.push_back(objectForMaterial(file, record, splitter, material, request, counter));
        }
        record.mesh = GroupedMeshData();
        const double angle = record.hardShadingAngle >= 0 ? record.hardShadingAngle : request.defaultAngle;
        for (const FilledObject& object : filled)
            if (finishImportedObject(object, angle)) objects.append(object.object);
    }
    restoreArrowCursor();
    return 0;
}
