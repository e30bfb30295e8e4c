// The LightWave object converter: surfaces into scene materials, and one object per layer and tag.
#include "exchange/LwoImport.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/GroupedMeshSplitter.h"
#include "exchange/ImportBudget.h"
#include "exchange/ImportedObjects.h"
#include "exchange/LwoReader.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"
#include "geometry/MeshConversions.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The scene name each surface name took.
using SurfaceNames = std::unordered_map<std::string, std::string>;

// Only the surfaces that faces use (by their tags) become materials: a file of many surfaces and few faces
// costs no more than what it shows.
SurfaceNames createMaterials(const LwoReader& file, const std::unordered_set<std::string>& usedTags, SceneX* scene) {
    SurfaceNames names;
    for (const LwoSurface& read : file.surfaces) {
        if (usedTags.count(read.name) == 0 || names.count(read.name) != 0) continue;
        const std::string name = uniqueSceneName(scene, sanitizedMemberName(read.name));
        auto* material = new MaterialX(scene, name.c_str());
        // A surface without a colour keeps the colour a new material starts with.
        RGBAColor color = material->baseColor();
        if (read.hasColor) color = RGBAColor{read.r, read.g, read.b, 1};
        material->setBaseColor(color.r * read.diffuse, color.g * read.diffuse, color.b * read.diffuse, 1);
        material->setReflectivity(read.reflectivity);
        material->setTransparency(read.transparency);
        material->setSpecular(read.sharpness, read.specular);
        names.try_emplace(read.name, name);
    }
    return names;
}

struct ObjectRequest {
    SceneMember* target;
    const char* path;
    double defaultAngle;
    const SurfaceNames* surfaces;
    // Whether every polygon of the record at hand is a triangle, which needs no cutting.
    bool onlyTriangles = false;
};

// The object of one record's polygons of tag j; null when they give no mesh.
// The tags of the mesh's faces in ascending order; each face's group becomes the position of its tag among them
// (-1 for a tag beyond the file's).
std::vector<int> tagsUsed(GroupedMeshData& mesh, int tagCount) {
    std::vector<int> used;
    const auto valid = [tagCount](int tag) { return tag >= 0 && tag < tagCount; };
    if (mesh.faces.size() >= static_cast<size_t>(tagCount)) {
        // More faces than tags: a mark for each tag finds the used ones in one pass over the faces.
        std::vector<int> placeOf(tagCount, -1);
        for (const MeshFace& face : mesh.faces)
            if (valid(face.group)) placeOf[face.group] = 0;
        for (int tag = 0; tag < tagCount; ++tag)
            if (placeOf[tag] == 0) {
                placeOf[tag] = static_cast<int>(used.size());
                used.push_back(tag);
            }
        for (MeshFace& face : mesh.faces) face.group = valid(face.group) ? placeOf[face.group] : -1;
        return used;
    }
    // Few faces among many tags: their own tags sorted, so that the cost follows the faces.
    for (const MeshFace& face : mesh.faces)
        if (valid(face.group)) used.push_back(face.group);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (MeshFace& face : mesh.faces) {
        const auto at = std::lower_bound(used.begin(), used.end(), face.group);
        face.group = at != used.end() && *at == face.group ? static_cast<int>(at - used.begin()) : -1;
    }
    return used;
}

// The faces of one tag: a group of the splitter.
struct TagFaces {
    GroupedMeshSplitter& splitter;
    int group;
    int tag;
};

// The object of one record's polygons of one tag, its mesh filled (cut into triangles) but not yet shaded; no object
// when they give no mesh.
FilledObject objectForTag(const LwoReader& file, const ImportObjectRecord& record, const TagFaces& faces,
                          const ObjectRequest& request, int& counter) {
    const std::string name = record.name.empty() ? "Object " + std::to_string(counter) : record.name;
    ++counter;
    ObjectP* object = createImportedObject(request.target, name.c_str(), request.path);
    object->setOrigName(name.c_str());
    FilledObject filled{object, true};
    const std::string& tagName = file.tags[faces.tag];
    const auto surface = request.surfaces->find(tagName);
    if (surface != request.surfaces->end())
        object->assignMaterial(0, surface->second.c_str(), true);
    else if (!tagName.empty() && object->scene()->findMaterial(tagName.c_str()))
        object->assignMaterial(0, tagName.c_str(), true);
    else
        filled.materialAssigned = false;
    PackedObjDB& mesh = meshToFinish(object);
    if (request.onlyTriangles) {
        faces.splitter.fill(faces.group, mesh, 0);
    } else {
        // Concave polygons are cut in their plane, convex ones fan; the object's mesh is sized once for the
        // triangles, as a mesh that grows step by step holds its old and new lists at once.
        PackedObjDB polygons;
        faces.splitter.fill(faces.group, polygons, 0);
        long triangles = 0;
        for (int i = 0; i < polygons.polygonCount(); ++i)
            triangles += std::max(0, polygons.polygonRecord(i)->vertexCount - 2);
        if (triangles < INT_MAX / 3) {
            mesh.polygons.reserve(static_cast<int>(triangles));
            mesh.indices.reserve(static_cast<int>(3 * triangles));
            mesh.vertices.reserve(polygons.vertexCount());
        }
        triangulateGeometry(polygons, mesh);
    }
    // An object without a mesh goes at once, so that the next one may take its name.
    if (!hasUsableMeshToFinish(object)) {
        object->scene()->destroyMember(object);
        return FilledObject{};
    }
    return filled;
}

// A LightWave file of a later version (LWO3) is named by its version, so the user knows to save it as LWO2.
void reportUnreadForm(const std::string& formType, const char* path, ExchangeNotes& notes) {
    const bool named = formType.size() == 4 && std::all_of(formType.begin(), formType.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) != 0;
                       });
    if (named && formType.compare(0, 3, "LWO") == 0)
        notes.add("LWO Import: '%s' is a %s file; only LWO2 and LWOB files are read.", path, formType.c_str());
    else
        notes.add("LWO Import: '%s' is no LightWave object file.", path);
}

} // namespace

int importLWO(const char* path, SceneMember* target, DynArray<Object*>& objects, const float* defaultAngle,
              ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    LwoReader file(notes, &cursor);
    const bool read = file.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const size_t fileSize = bytes.size();
    releaseModelFileBytes(bytes);
    if (!read) {
        if (notes) reportUnreadForm(file.formType(), path, *notes);
        restoreArrowCursor();
        return -1;
    }

    // Polygons of a file without tags take none: they still make objects, without a material.
    if (file.tags.empty()) file.tags.emplace_back();
    const int tagCount = static_cast<int>(file.tags.size());
    // Only the tags a layer uses are visited, so that many layers and many tags cost no more than their
    // polygons: the faces' groups become positions among the tags used.
    std::vector<std::vector<int>> usedByRecord;
    std::unordered_set<std::string> usedTags;
    long objectCount = 0;
    for (ImportObjectRecord& record : file.records) {
        usedByRecord.push_back(tagsUsed(record.mesh, tagCount));
        objectCount += static_cast<long>(usedByRecord.back().size());
        for (int tag : usedByRecord.back()) usedTags.insert(file.tags[tag]);
    }
    long materialCount = 0;
    for (const LwoSurface& surface : file.surfaces) materialCount += usedTags.count(surface.name) != 0;
    if (!ImportBudget(fileSize).allows(objectCount, materialCount, "LWO", path, notes)) {
        restoreArrowCursor();
        return -1;
    }

    SceneX* scene = target->scene();
    const SurfaceNames surfaces = createMaterials(file, usedTags, scene);
    // Every layer takes its name before any object is made, so that layers of one name come out alike.
    for (ImportObjectRecord& record : file.records)
        if (!record.name.empty()) record.name = uniqueSceneName(scene, record.name);

    ObjectRequest request{target, path, defaultAngle ? *defaultAngle : Object::defaultHardShadingAngle(), &surfaces};
    int counter = 1;
    for (size_t r = 0; r < file.records.size(); ++r) {
        ImportObjectRecord& record = file.records[r];
        const std::vector<int>& used = usedByRecord[r];
        // The layer's polygons are copied into its objects first and then let go, so that the file's copy of a
        // layer and the shading of the objects' copies never take memory at the same time.
        std::vector<FilledObject> filled;
        {
            GroupedMeshSplitter splitter(record.mesh, static_cast<int>(used.size()));
            request.onlyTriangles = std::all_of(record.mesh.faces.begin(), record.mesh.faces.end(),
                                                [](const MeshFace& face) { return face.positionCount == 3; });
            for (int group = 0; group < static_cast<int>(used.size()); ++group) {
                if (splitter.faceCount(group) == 0) continue;
                const TagFaces faces{splitter, group, used[group]};
                const FilledObject object = objectForTag(file, record, faces, request, counter);
                if (object.object) filled.push_back(object);
            }
        }
        record.mesh = GroupedMeshData();
        const double angle = record.hardShadingAngle >= 0 ? record.hardShadingAngle : request.defaultAngle;
        for (const FilledObject& object : filled)
            if (finishImportedObject(object, angle)) objects.append(object.object);
    }
    restoreArrowCursor();
    return 0;
}
